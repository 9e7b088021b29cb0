// Synthesises every clip the game loads into the folder given on the command line:
// the 25 effects, the four music stems, their single mix and the boss track.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <thread>
#include "dsp.h"
#include "effects.h"
#include "music.h"
#include "wav_writer.h"

namespace {

// Puts left and right side by side, as put expects for two channels: frame 3 lands at indexes 6
// and 7.
std::vector<float> interleave(const dsp::Stereo& s) {
    std::vector<float> out(s.size() * 2);
    for (size_t i = 0; i < s.size(); ++i) {
        out[2 * i] = s.l[i];
        out[2 * i + 1] = s.r[i];
    }
    return out;
}

// Writes one clip and reports its length and peak. A peak above 1.0 also returns false, but the
// file has been written by then, so it can still be listened to.
bool put(const std::string& dir, const std::string& name, const std::vector<float>& x, int channels) {
    float peak = 0;
    for (float v : x) peak = std::fmax(peak, std::fabs(v));
    if (!write_wav(dir + "/" + name + ".wav", x, channels, dsp::RATE)) {
        std::fprintf(stderr, "soundgen: cannot write %s/%s.wav\n", dir.c_str(), name.c_str());
        return false;
    }
    std::printf("soundgen: %-14s %6.2f s  peak %.3f%s\n", name.c_str(), double(x.size()) / channels / dsp::RATE,
                peak, peak > 1.0f ? "  CLIPPED" : "");
    return peak <= 1.0f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: soundgen <output folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    // The result is ignored because the folder may already exist. Parent folders are not created;
    // if the folder is unusable, the writes in put fail and report it.
    mkdir(dir.c_str(), 0755);
    auto t0 = std::chrono::steady_clock::now();
    // The three big jobs are independent; run them side by side.
    Stems stems;
    dsp::Stereo boss;
    std::vector<Effect> fx;
    // Each thread fills its own variable, and neither stems nor boss may be read until the joins
    // below.
    std::thread a([&] { stems = make_stems(); });
    std::thread b([&] { boss = make_boss_track(); });
    fx = make_effects();
    a.join();
    b.join();
    bool ok = true;
    // put stands before && so that it still runs after an earlier failure; swapped round, the
    // first bad clip would stop the rest.
    for (const Effect& e : fx) ok = put(dir, e.name, e.samples, 1) && ok;
    // Added at full gain, since make_stems has already scaled the four stems so that their sum
    // peaks at 0.89.
    dsp::Stereo mix(stems.drums.size());
    for (const dsp::Stereo* s : {&stems.drums, &stems.bass, &stems.lead, &stems.pad}) mix.mix(*s, 1.0);
    ok = put(dir, "music_drums", interleave(stems.drums), 2) && ok;
    ok = put(dir, "music_bass", interleave(stems.bass), 2) && ok;
    ok = put(dir, "music_lead", interleave(stems.lead), 2) && ok;
    ok = put(dir, "music_pad", interleave(stems.pad), 2) && ok;
    ok = put(dir, "music", interleave(mix), 2) && ok;
    ok = put(dir, "boss_s16", interleave(boss), 2) && ok;
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The 6 stands for the four stems, the mix and the boss track, so it must change if another
    // music file is added.
    std::printf("soundgen: %zu clips in %.2f s\n", fx.size() + 6, secs);
    return ok ? 0 : 1;
}
