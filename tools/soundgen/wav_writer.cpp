/*
 * Converts float samples to 16-bit PCM, encodes them in memory and writes a temporary file,
 * renamed onto the target only after a complete write.
 */
#include "wav_writer.h"
#include "platform/wav.h"
#include <cmath>
#include <cstdint>
#include <cstdio>

bool write_wav(const std::string& path, const std::vector<float>& samples, int channels, int rate) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Clamping precedes scaling because 1.2 would give 39320, beyond int16_t.
        double v = std::fmax(-1.0, std::fmin(1.0, double(samples[i])));
        pcm[i] = int16_t(std::lround(v * 32767.0));
    }
    const std::string b = wav::encode(pcm.data(), pcm.size(), rate, channels);
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    // fclose comes first so it runs even after a short write; its flush can fail too.
    ok = std::fclose(f) == 0 && ok;
    return ok && std::rename(tmp.c_str(), path.c_str()) == 0;
}
