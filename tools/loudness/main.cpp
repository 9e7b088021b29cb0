// Prints the loudness of WAV files: integrated LUFS, the loudest 400 ms block, and the loss
// through a 400 Hz high-pass (how much of it a phone speaker keeps).
//   loudness FILE.wav...
#include <cstdio>
#include "loudness.h"
#include "platform/wav.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: loudness FILE.wav...\n");
        return 2;
    }
    int bad = 0;
    for (int i = 1; i < argc; ++i) {
        bool opened = false;
        std::string why;
        auto clip = wav::load(argv[i], opened, &why);
        if (!clip) {
            std::printf("%s: unreadable%s%s\n", argv[i], why.empty() ? "" : ": ", why.c_str());
            ++bad;
            continue;
        }
        std::vector<float> x(clip->samples.size());
        for (size_t k = 0; k < x.size(); ++k) x[k] = float(clip->samples[k]) / 32768.0f;
        loudness::Result r = loudness::measure(x, clip->channels, clip->rate);
        loudness::filter_all(x, clip->channels, loudness::butter_highpass(400.0, clip->rate));
        loudness::Result hp = loudness::measure(x, clip->channels, clip->rate);
        std::printf("%s: %.1f LUFS (loudest block %.1f), above 400 Hz %.1f LUFS\n", argv[i], r.integrated,
                    r.max_momentary, hp.integrated);
    }
    return bad ? 1 : 0;
}
