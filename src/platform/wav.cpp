#include "platform/wav.h"
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include "platform/files.h"

namespace wav {

namespace {

uint32_t u32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// Bytes in memory.
struct MemSource {
    const std::string& b;
    uint64_t size() const { return b.size(); }
    bool get(uint64_t at, void* out, size_t n) {
        if (at + n > b.size()) return false;
        std::memcpy(out, b.data() + at, n);
        return true;
    }
};

// Bytes in a file, read only where the walk looks.
struct FileSource {
    FILE* f;
    uint64_t n;
    uint64_t size() const { return n; }
    bool get(uint64_t at, void* out, size_t len) {
        if (at + len > n || std::fseek(f, long(at), SEEK_SET) != 0) return false;
        return std::fread(out, 1, len, f) == len;
    }
};

template <class Source>
std::shared_ptr<AudioClip> read(Source& src, std::string& why) {
    const uint64_t n = src.size();
    if (n < 44) {
        why = "too short to be a WAV file";
        return nullptr;
    }
    int channels = 1;
    uint32_t rate = 22050;
    uint64_t data_at = 0, data_len = 0;
    uint32_t data_size = 0;
    bool have_data = false;
    // 64-bit offsets: a huge chunk size moves past the end instead of wrapping round.
    for (uint64_t off = 12; off + 8 <= n;) {
        uint8_t h[8];
        if (!src.get(off, h, 8)) {
            why = "cannot be read";
            return nullptr;
        }
        const uint32_t size = u32(h + 4);
        const uint64_t body = off + 8;
        if (std::memcmp(h, "fmt ", 4) == 0) {
            // A short or truncated format chunk tells us nothing we can trust.
            uint8_t f[16];
            if (size >= 8 && body + size <= n && src.get(body, f, size >= 16 ? 16 : 8)) {
                channels = u16(f + 2);
                rate = u32(f + 4);
                // The sample format is known only from a whole chunk; 0xFFFE is the extended
                // header, PCM too when its samples are 16 bits.
                const int tag = size >= 16 ? u16(f) : 1, bits = size >= 16 ? u16(f + 14) : 16;
                if ((tag != 1 && tag != 0xFFFE) || bits != 16 || channels < 1 || channels > 2) {
                    why = "not 16-bit PCM in one or two channels (format " + std::to_string(tag) + ", " +
                          std::to_string(bits) + " bits, " + std::to_string(channels) + " channels)";
                    return nullptr;
                }
            }
        } else if (std::memcmp(h, "data", 4) == 0) {
            data_at = body;
            data_size = size;
            data_len = std::min<uint64_t>(size, n - body);
            have_data = true;
            break;
        }
        off = body + uint64_t(size) + (size & 1u);
    }
    if (!have_data || data_len == 0) {
        why = "no sound data in it";
        return nullptr;
    }
    if (rate == 0) {
        why = "a rate of 0 Hz";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->channels = channels;
    // Rates beyond any real device would only make the resampler crawl through nothing.
    clip->rate = int(std::min<uint32_t>(rate, 768000));
    const uint64_t frames = data_len / (2u * uint64_t(clip->channels));
    if (frames == 0) {
        why = "no whole frame of sound in it";
        return nullptr;
    }
    clip->samples.resize(frames * clip->channels);
    if (!src.get(data_at, clip->samples.data(), clip->samples.size() * 2)) {
        why = "cannot be read";
        return nullptr;
    }
    if (data_len < data_size)
        why = "cut off (" + std::to_string(data_len) + " of " + std::to_string(data_size) + " bytes of sound)";
    const uint16_t probe = 1;
    uint8_t first;
    std::memcpy(&first, &probe, 1);
    if (first != 1)  // a big-endian machine: the file is little-endian
        for (int16_t& s : clip->samples) {
            uint16_t v = uint16_t(s);
            s = int16_t(uint16_t(v >> 8 | v << 8));
        }
    return clip;
}

}  // namespace

std::shared_ptr<AudioClip> parse(const std::string& bytes, std::string* why) {
    MemSource m{bytes};
    std::string w;
    auto clip = read(m, w);
    if (why) *why = w;
    return clip;
}

std::shared_ptr<AudioClip> load(const std::string& path, bool& opened, std::string* why) {
    std::string w;
    bool not_file = false;
    FILE* f = files::open_read(path, &not_file);
    const int err = f ? 0 : errno;
    // Only what is not there is missing: a pipe, a folder, a file the player may not read
    // and a link that leads back to itself are named as what they are.
    const bool absent = !f && !not_file && (err == ENOENT || err == ENOTDIR);
    opened = !absent;
    std::shared_ptr<AudioClip> clip;
    if (!f) {
        if (not_file) w = "not a regular file";
        else if (absent) w = "missing";
        else if (err == EACCES || err == EPERM) w = "not readable (permission denied)";
        else if (err == ELOOP) w = "a symbolic link loop";
        else w = std::string("cannot be opened (") + std::strerror(err) + ")";
    } else {
        if (std::fseek(f, 0, SEEK_END) == 0) {
            long size = std::ftell(f);
            if (size >= 0) {
                FileSource s{f, uint64_t(size)};
                clip = read(s, w);
            }
        }
        if (!clip && w.empty()) w = "cannot be read";
        std::fclose(f);
    }
    if (why) *why = w;
    return clip;
}

std::string encode(const int16_t* samples, size_t count, int rate, int channels) {
    auto put16 = [](std::string& b, uint16_t v) {
        b += char(v & 0xff);
        b += char(v >> 8);
    };
    auto put32 = [&](std::string& b, uint32_t v) {
        put16(b, uint16_t(v & 0xffff));
        put16(b, uint16_t(v >> 16));
    };
    std::string s;
    const uint32_t data = uint32_t(count * 2);
    s.reserve(44 + data);
    s += "RIFF";
    put32(s, 36 + data);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);  // PCM
    put16(s, uint16_t(channels));
    put32(s, uint32_t(rate));
    put32(s, uint32_t(rate * channels * 2));
    put16(s, uint16_t(channels * 2));
    put16(s, 16);
    s += "data";
    put32(s, data);
    for (size_t i = 0; i < count; ++i) put16(s, uint16_t(samples[i]));
    return s;
}

}  // namespace wav
