#include "wav_writer.h"
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {
void put16(std::string& b, uint16_t v) { b += char(v & 0xff); b += char(v >> 8); }
void put32(std::string& b, uint32_t v) { put16(b, uint16_t(v & 0xffff)); put16(b, uint16_t(v >> 16)); }
}  // namespace

bool write_wav(const std::string& path, const std::vector<float>& samples, int channels, int rate) {
    const uint32_t data = uint32_t(samples.size() * 2);
    std::string b;
    b.reserve(44 + data);
    b += "RIFF";
    put32(b, 36 + data);
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, 1);
    put16(b, uint16_t(channels));
    put32(b, uint32_t(rate));
    put32(b, uint32_t(rate * channels * 2));
    put16(b, uint16_t(channels * 2));
    put16(b, 16);
    b += "data";
    put32(b, data);
    for (float s : samples) {
        double v = std::fmax(-1.0, std::fmin(1.0, double(s)));
        put16(b, uint16_t(int16_t(std::lround(v * 32767.0))));
    }
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    ok = std::fclose(f) == 0 && ok;
    return ok && std::rename(tmp.c_str(), path.c_str()) == 0;
}
