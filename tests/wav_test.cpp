// The WAV reader on small hand-made files.
#include <gtest/gtest.h>
#include "platform/wav.h"
#include "audio_fixture.h"

namespace {

// Stores v low byte first, as RIFF files do, whatever the host's byte order: 8000 (0x1F40) becomes
// 40 1F 00 00. The string must already reach at + 4, because indexing does not grow it.
void put32(std::string& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xff);
}

// The declared size is passed apart from the body, so a test can state one the bytes do not back
// up. The id must be four characters, as resize then leaves four bytes for the size. No pad byte
// is added; a caller with an odd size puts it in the body.
std::string chunk(const std::string& id, const std::string& body, uint32_t size_field) {
    std::string c = id;
    c.resize(8);
    put32(c, 4, size_field);
    return c + body;
}

std::string fmt_body(int channels, uint32_t rate) {
    // Byte rate (offset 8) and block size (offset 12) stay 0, so a clip accepted with this format
    // shows that parse does not need them.
    std::string b(16, '\0');
    b[0] = 1;
    b[2] = char(channels);
    put32(b, 4, rate);
    b[14] = 16;
    return b;
}

// The explicit length keeps the zero bytes, at which a plain literal would end. The RIFF size
// itself stays 0.
std::string riff_wave() { return std::string("RIFF\0\0\0\0WAVE", 12); }

std::string samples(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        // A ramp that makes a shifted read visible: 20 samples run from -1000 to 900.
        int16_t v = int16_t(i * 100 - 1000);
        s += char(v & 0xff);
        s += char((v >> 8) & 0xff);
    }
    return s;
}

}  // namespace

TEST(Wav, ReadsWhatTheGameWrites) {
    ClipPtr c = wav::parse(wav_bytes(44100, 2, {1, -2, 3, -4, 32767, -32768}));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->rate, 44100);
    EXPECT_EQ(c->channels, 2);
    EXPECT_EQ(c->frames(), 3);
    EXPECT_EQ(c->samples.back(), -32768);
}

TEST(Wav, OddSizedChunkBeforeDataIsSkippedWithItsPadByte) {
    // The size says 3 but the body holds 4 bytes. Stepping over 3 would land on the pad byte, and
    // the "data" id would be read one byte off.
    std::string b = riff_wave() + chunk("fmt ", fmt_body(1, 8000), 16) + chunk("LIST", std::string("abc\0", 4), 3) +
                    chunk("data", samples(20), 40);
    ClipPtr c = wav::parse(b);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->rate, 8000);
    ASSERT_EQ(c->frames(), 20);
    EXPECT_EQ(c->samples[0], -1000);
    EXPECT_EQ(c->samples[19], 900);
}

TEST(Wav, RefusedInputs) {
    struct Case { const char* what; std::string bytes; };
    std::string forty = wav_bytes(22050, 1, {1, 2});
    forty.resize(40);
    // The empty-data file gets 16 trailing bytes, which makes it 60 long, so it is not merely
    // short. In the last case 0xFFFFFFF8 plus the 8-byte header is 0 in 32 bits: a position kept
    // that way would never leave the chunk.
    std::vector<Case> cases = {
        {"40-byte file", forty},
        {"no data chunk", riff_wave() + chunk("fmt ", fmt_body(1, 8000), 16) + chunk("junk", std::string(40, 'x'), 40)},
        {"empty data chunk", riff_wave() + chunk("fmt ", fmt_body(1, 8000), 16) + chunk("data", "", 0) + std::string(16, '\0')},
        {"rate of 0", riff_wave() + chunk("fmt ", fmt_body(1, 0), 16) + chunk("data", samples(20), 40)},
        {"huge chunk size before data", riff_wave() + chunk("fmt ", fmt_body(1, 8000), 16) +
                                            chunk("junk", "", 0xFFFFFFF8u) + chunk("data", samples(20), 40)},
    };
    for (const auto& c : cases) EXPECT_FALSE(wav::parse(c.bytes)) << c.what;
}

TEST(Wav, ShortOrTruncatedFormatChunkKeepsTheDefaults) {
    // 6 bytes of format: too short to hold a rate.
    std::string shorter = riff_wave() + chunk("fmt ", std::string("\1\0\2\0\x40\x1f", 6), 6) +
                          chunk("data", samples(20), 40);
    ClipPtr c = wav::parse(shorter);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->rate, 22050);
    // The six bytes do hold a channel count of 2, yet the result is mono: a short format chunk is
    // ignored whole, not field by field.
    EXPECT_EQ(c->channels, 1);
    EXPECT_EQ(c->frames(), 20);
}

TEST(Wav, FormatChunkCutOffByTheEndOfTheFileIsNotReadPastIt) {
    // The header of "fmt " fits, its 16-byte body does not: nothing is read beyond the bytes.
    std::string b = riff_wave() + chunk("junk", std::string(24, 'x'), 24) + chunk("fmt ", "\1\0", 16);
    // Keeps the file long enough that its length alone does not explain the refusal.
    ASSERT_GE(b.size(), 44u);
    EXPECT_FALSE(wav::parse(b));
}

TEST(Wav, DataRunningPastTheEndIsCut) {
    std::string b = riff_wave() + chunk("fmt ", fmt_body(2, 48000), 16) + chunk("data", samples(21), 4000);
    ClipPtr c = wav::parse(b);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->channels, 2);
    EXPECT_EQ(c->frames(), 10);  // 21 samples: the odd one is not a whole frame
}

TEST(Wav, LoadReadsAFileTheSameWayAndTellsAMissingOne) {
    std::string path = (std::filesystem::temp_directory_path() / "tarvic_wav_test_odd.wav").string();
    std::string b = riff_wave() + chunk("fmt ", fmt_body(2, 8000), 16) + chunk("LIST", std::string("abc\0", 4), 3) +
                    chunk("data", samples(20), 40);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // load opens the file.
    std::ofstream(path, std::ios::binary) << b;
    bool opened = false;
    auto c = wav::load(path, opened);
    EXPECT_TRUE(opened);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->channels, 2);
    EXPECT_EQ(c->frames(), 10);
    EXPECT_EQ(c->samples[19], 900);
    std::filesystem::remove(path);
    // opened is still true from the first call, so load has to clear it itself.
    EXPECT_FALSE(wav::load(path, opened));
    EXPECT_FALSE(opened);
}

TEST(Wav, OnlySixteenBitPcmInOneOrTwoChannelsIsPlayed) {
    struct Case { const char* what; int tag, channels, bits; };
    const Case cases[] = {{"32-bit float", 3, 1, 32}, {"8-bit PCM", 1, 1, 8},  {"24-bit PCM", 1, 2, 24},
                          {"six channels", 1, 6, 16}, {"no channels", 1, 0, 16}, {"A-law", 6, 1, 16}};
    for (const Case& c : cases) {
        std::string f = fmt_body(c.channels, 44100);
        f[0] = char(c.tag);
        f[1] = char(c.tag >> 8);
        f[14] = char(c.bits);
        std::string why;
        EXPECT_FALSE(wav::parse(riff_wave() + chunk("fmt ", f, 16) + chunk("data", samples(24), 48), &why)) << c.what;
        // rfind from position 0 is a starts-with test; the reason may go on after this prefix.
        EXPECT_EQ(why.rfind("not 16-bit PCM in one or two channels", 0), 0u) << c.what << ": " << why;
    }
    // The extended header with 16-bit samples is PCM as well.
    std::string ext = fmt_body(2, 44100);
    ext[0] = char(0xFE);
    ext[1] = char(0xFF);
    // A non-empty start value shows that a successful parse clears the reason.
    std::string why = "unset";
    EXPECT_TRUE(wav::parse(riff_wave() + chunk("fmt ", ext, 16) + chunk("data", samples(24), 48), &why));
    EXPECT_EQ(why, "");
}

TEST(Wav, EachRefusalOrCutSaysWhy) {
    std::string why;
    ClipPtr cut = wav::parse(riff_wave() + chunk("fmt ", fmt_body(1, 8000), 16) + chunk("data", samples(30), 4000), &why);
    ASSERT_TRUE(cut) << "what is there still plays";
    EXPECT_EQ(cut->frames(), 30);
    // A reason can come with a usable clip, so callers must test the clip and not the text. Here
    // 30 mono samples give the 60 bytes.
    EXPECT_EQ(why, "cut off (60 of 4000 bytes of sound)");
    EXPECT_FALSE(wav::parse("RIFF", &why));
    EXPECT_EQ(why, "too short to be a WAV file");
    EXPECT_FALSE(wav::parse(riff_wave() + chunk("fmt ", fmt_body(1, 8000), 16) + chunk("junk", std::string(40, 'x'), 40), &why));
    EXPECT_EQ(why, "no sound data in it");
    bool opened = true;
    EXPECT_FALSE(wav::load("/nonexistent/tarvic/none.wav", opened, &why));
    EXPECT_EQ(why, "missing");
}
