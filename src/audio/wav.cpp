#include "audio/wav.h"
#include <cstdint>
#include <memory>

namespace wav {

namespace {

uint32_t u32(const std::string& b, uint64_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

uint16_t u16(const std::string& b, uint64_t at) {
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

}  // namespace

ClipPtr parse(const std::string& b) {
    const uint64_t n = b.size();
    if (n < 44) return nullptr;
    int channels = 1;
    uint32_t rate = 22050;
    uint64_t data_at = 0, data_len = 0;
    bool have_data = false;
    // 64-bit offsets: a huge chunk size moves past the end instead of wrapping round.
    for (uint64_t off = 12; off + 8 <= n;) {
        const uint32_t size = u32(b, off + 4);
        const uint64_t body = off + 8;
        if (b.compare(off, 4, "fmt ") == 0) {
            // A short or truncated format chunk tells us nothing we can trust.
            if (size >= 8 && body + size <= n) {
                channels = u16(b, body + 2);
                rate = u32(b, body + 4);
            }
        } else if (b.compare(off, 4, "data") == 0) {
            data_at = body;
            data_len = std::min<uint64_t>(size, n - body);
            have_data = true;
            break;
        }
        off = body + uint64_t(size) + (size & 1u);
    }
    if (!have_data || data_len == 0 || rate == 0) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->channels = channels == 2 ? 2 : 1;
    // Rates beyond any real device would only make the resampler crawl through nothing.
    clip->rate = int(std::min<uint32_t>(rate, 768000));
    uint64_t frames = data_len / (2u * uint64_t(clip->channels));
    if (frames == 0) return nullptr;
    clip->samples.resize(frames * clip->channels);
    for (uint64_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = int16_t(u16(b, data_at + 2 * i));
    return clip;
}

}  // namespace wav
