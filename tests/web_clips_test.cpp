// The browser build's sounds: encoded as Ogg Vorbis by tools/webclips, decoded by the page's
// decoder (run natively here). Lengths exact to the frame, no shift in time, loops that join.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>
#include "platform/wav.h"
#include "platform/files.h"
#include "platform/web/clip_list.h"
#include "platform/web/web_clips.h"

namespace fs = std::filesystem;

namespace {

constexpr double TAU = 6.283185307179586;

struct Dir {
    std::string path;
    Dir() {
        std::random_device rd;
        path = (fs::temp_directory_path() / ("tarvic_clips_" + std::to_string(rd()))).string();
        fs::create_directories(path + "/in");
    }
    ~Dir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void write_clip(const std::string& path, const std::vector<int16_t>& pcm, int rate, int ch) {
    ASSERT_TRUE(files::write_atomic(path, wav::encode(pcm.data(), pcm.size(), rate, ch)));
}

// A stereo loop of whole periods (it joins itself seamlessly) with a click a few frames in,
// so a shift in time would show.
std::vector<int16_t> loop_signal(long frames) {
    std::vector<int16_t> s(size_t(frames) * 2);
    for (long i = 0; i < frames; ++i) {
        double t = double(i) / 44100.0;
        double l = 0.3 * std::sin(TAU * 220 * t) + 0.2 * std::sin(TAU * 1250 * t) + 0.1 * std::sin(TAU * 3300 * t);
        double r = 0.3 * std::sin(TAU * 330 * t + 1) + 0.2 * std::sin(TAU * 880 * t);
        s[size_t(2 * i)] = int16_t(std::lround(l * 32767));
        s[size_t(2 * i + 1)] = int16_t(std::lround(r * 32767));
    }
    return s;
}

// Silence, then a decaying tone burst from `onset` on.
std::vector<int16_t> shot_signal(long frames, long onset) {
    std::vector<int16_t> s(size_t(frames), 0);
    for (long i = onset; i < frames; ++i) {
        double t = double(i - onset) / 44100.0;
        s[size_t(i)] = int16_t(std::lround(0.7 * 32767 * std::exp(-t * 30) * std::sin(TAU * 660 * t)));
    }
    return s;
}

struct Encoded {
    std::vector<clip_list::Entry> entries;
    std::string out;
};

Encoded encode(const Dir& d, const std::string& loops) {
    Encoded e;
    e.out = d.path + "/out";
    std::string cmd = std::string(WEBCLIPS_BIN) + " --loops=" + loops + " " + d.path + "/in " + e.out;
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::string list;
    EXPECT_TRUE(files::read(e.out + "/clips.txt", list));
    size_t at = 0;
    while (at < list.size()) {
        size_t end = list.find('\n', at);
        std::string line = list.substr(at, end - at);
        clip_list::Entry x;
        if (clip_list::parse_line(line, x)) e.entries.push_back(x);
        at = end == std::string::npos ? list.size() : end + 1;
    }
    return e;
}

std::shared_ptr<AudioClip> decoded(const Encoded& e, const std::string& name) {
    for (const clip_list::Entry& x : e.entries)
        if (x.name == name) {
            std::string ogg;
            if (!files::read(e.out + "/" + name + ".ogg", ogg)) return nullptr;
            return wav::parse(web_clips::decode(ogg, x));
        }
    return nullptr;
}

// Signal to error in dB over frames [a, b) (wrapping), both channels.
double snr_db(const AudioClip& ref, const AudioClip& got, long a, long b) {
    const long n = long(ref.frames());
    double sig = 0, err = 0;
    for (long i = a; i < b; ++i) {
        long k = ((i % n) + n) % n;
        for (int c = 0; c < ref.channels; ++c) {
            double x = ref.samples[size_t(k * ref.channels + c)], y = got.samples[size_t(k * ref.channels + c)];
            sig += x * x;
            err += (x - y) * (x - y);
        }
    }
    return 10 * std::log10(sig / std::max(err, 1.0));
}

// The shift (in frames, -40..40) at which the decoded clip matches the original best.
long best_lag(const AudioClip& ref, const AudioClip& got, long a, long b) {
    long best = 0;
    double top = -1e300;
    for (long lag = -40; lag <= 40; ++lag) {
        double s = 0;
        for (long i = a; i < b; ++i)
            s += double(ref.samples[size_t(i * ref.channels)]) * double(got.samples[size_t((i + lag) * ref.channels)]);
        if (s > top) { top = s; best = lag; }
    }
    return best;
}

}  // namespace

TEST(WebClips, ListLinesRoundTripAndBadLinesAreRefused) {
    clip_list::Entry e{"music_bass", 44100, 2, 1227130, 4096};
    clip_list::Entry back;
    ASSERT_TRUE(clip_list::parse_line(clip_list::format_line(e), back));
    EXPECT_EQ(back.name, e.name);
    EXPECT_EQ(back.frames, e.frames);
    EXPECT_EQ(back.lead, e.lead);
    for (const char* bad : {"", "x 44100 2 10", "x 44100 3 10 0", "x 0 1 10 0", "x 44100 1 -1 0",
                            "../x 44100 1 10 0", "x 44100 1 10 0 extra", "x 44100 1 ten 0"})
        EXPECT_FALSE(clip_list::parse_line(bad, back)) << bad;
}

TEST(WebClips, LoopsJoinAndOneShotsKeepTheirLengthAndTiming) {
    Dir d;
    const long loop_frames = 44100, shot_frames = 30001, onset = 5003;
    write_clip(d.path + "/in/loop.wav", loop_signal(loop_frames), 44100, 2);
    write_clip(d.path + "/in/shot.wav", shot_signal(shot_frames, onset), 44100, 1);
    Encoded e = encode(d, "loop");
    ASSERT_EQ(e.entries.size(), 2u);

    bool opened = false;
    auto loop_ref = wav::load(d.path + "/in/loop.wav", opened);
    auto loop = decoded(e, "loop");
    ASSERT_TRUE(loop_ref && loop);
    EXPECT_EQ(loop->frames(), loop_frames);
    EXPECT_EQ(loop->channels, 2);
    EXPECT_EQ(loop->rate, 44100);
    EXPECT_EQ(best_lag(*loop_ref, *loop, 2000, 40000), 0);
    // Across the loop point (its last and first 2048 frames) the decoded clip is as faithful
    // as in the middle: no click where it wraps.
    double middle = snr_db(*loop_ref, *loop, 20000, 24096);
    double seam = snr_db(*loop_ref, *loop, loop_frames - 2048, loop_frames + 2048);
    EXPECT_GT(middle, 15.0);
    EXPECT_GT(seam, middle - 3.0) << "seam " << seam << " dB, middle " << middle << " dB";

    auto shot_ref = wav::load(d.path + "/in/shot.wav", opened);
    auto shot = decoded(e, "shot");
    ASSERT_TRUE(shot_ref && shot);
    EXPECT_EQ(shot->frames(), shot_frames);
    EXPECT_EQ(shot->channels, 1);
    EXPECT_EQ(best_lag(*shot_ref, *shot, onset, onset + 8000), 0);
}

TEST(WebClips, TheGamesStemsStayAlignedAndSeamless) {
    // Two of the four music stems as the build synthesised them: each decodes to its exact
    // length with no shift, so they still play in lock-step, and each loops cleanly.
    const std::string audio = fs::path(TARVIC_BIN).parent_path().string() + "/audio";
    Dir d;
    for (const char* n : {"music_drums", "music_bass"})
        fs::copy_file(audio + "/" + n + ".wav", d.path + "/in/" + n + ".wav");
    Encoded e = encode(d, "music_drums,music_bass");
    for (const char* n : {"music_drums", "music_bass"}) {
        bool opened = false;
        auto ref = wav::load(d.path + "/in/" + n + ".wav", opened);
        auto got = decoded(e, n);
        ASSERT_TRUE(ref && got) << n;
        const long frames = long(ref->frames());
        EXPECT_EQ(got->frames(), frames) << n;
        EXPECT_EQ(best_lag(*ref, *got, frames / 2, frames / 2 + 20000), 0) << n;
        double middle = snr_db(*ref, *got, frames / 2 - 2048, frames / 2 + 2048);
        double seam = snr_db(*ref, *got, frames - 2048, frames + 2048);
        EXPECT_GT(seam, middle - 3.0) << n << ": seam " << seam << " dB, middle " << middle << " dB";
    }
}

TEST(WebClips, DecodeAllTurnsTheListIntoWavFilesAndReportsTheRest) {
    Dir d;
    write_clip(d.path + "/in/shot.wav", shot_signal(4000, 100), 44100, 1);
    Encoded e = encode(d, "");
    // A listed clip whose file is missing and a damaged line are skipped; the good one is made.
    std::string list;
    ASSERT_TRUE(files::read(e.out + "/clips.txt", list));
    list += "gone 44100 1 100 0\nnot a line\n";
    ASSERT_TRUE(files::write_atomic(e.out + "/clips.txt", list));
    EXPECT_EQ(web_clips::decode_all(e.out), 1);
    bool opened = false;
    auto clip = wav::load(e.out + "/shot.wav", opened);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 4000);
    EXPECT_FALSE(files::exists(e.out + "/shot.ogg"));  // its memory goes to the decoded clip
}

TEST(WebClips, AClipThatDisagreesWithItsListIsRefused) {
    // A list that does not describe its files (a stale list beside new clips, a damaged
    // download) must not give the game a sound of another length: stems would drift apart and
    // a loop would no longer close on its bar.
    Dir d;
    write_clip(d.path + "/in/shot.wav", shot_signal(4000, 100), 44100, 1);
    write_clip(d.path + "/in/loop.wav", loop_signal(9000), 44100, 2);
    Encoded e = encode(d, "loop");
    ASSERT_EQ(e.entries.size(), 2u);
    struct Case {
        const char* what;
        const char* name;
        int rate, channels;
        long frames, lead;
        bool ok;
    };
    const Case cases[] = {
        {"as listed", "shot", 44100, 1, 4000, 0, true},
        {"a loop as listed", "loop", 44100, 2, 9000, 4096, true},
        {"one frame longer than the file", "shot", 44100, 1, 4001, 0, false},
        {"one frame shorter than the file", "shot", 44100, 1, 3999, 0, false},
        {"another rate", "shot", 22050, 1, 4000, 0, false},
        {"another channel count", "shot", 44100, 2, 4000, 0, false},
        {"a lead the one-shot lacks", "shot", 44100, 1, 3500, 500, false},
        {"a loop with a shorter lead", "loop", 44100, 2, 9000, 4000, false},
        {"a loop one frame longer", "loop", 44100, 2, 9001, 4096, false},
    };
    for (const Case& c : cases) {
        std::string ogg;
        ASSERT_TRUE(files::read(e.out + "/" + c.name + ".ogg", ogg));
        std::string wav = web_clips::decode(ogg, clip_list::Entry{c.name, c.rate, c.channels, c.frames, c.lead});
        if (!c.ok) {
            EXPECT_TRUE(wav.empty()) << c.what << ": decoded into " << wav.size() << " bytes";
            continue;
        }
        auto clip = wav::parse(wav);
        ASSERT_TRUE(clip) << c.what;
        EXPECT_EQ(long(clip->frames()), c.frames) << c.what;
    }
}

TEST(WebClips, DecodingInSlicesGivesTheSameClipAsAtOnce) {
    // The page decodes the music a few thousand frames between two frames of the game; the
    // slices must join into exactly the clip one call makes, the lead cut at any boundary.
    Dir d;
    write_clip(d.path + "/in/loop.wav", loop_signal(20000), 44100, 2);
    Encoded e = encode(d, "loop");
    ASSERT_EQ(e.entries.size(), 1u);
    std::string ogg;
    ASSERT_TRUE(files::read(e.out + "/loop.ogg", ogg));
    const std::string whole = web_clips::decode(ogg, e.entries[0]);
    ASSERT_FALSE(whole.empty());
    for (long slice : {1L, 777L, 4096L}) {
        web_clips::Decoder dec(ogg, e.entries[0]);
        int calls = 0;
        while (dec.more(slice)) ++calls;
        EXPECT_GT(calls, 2) << slice;
        EXPECT_TRUE(dec.wav() == whole) << "slices of " << slice << " frames";
    }
}
