// Any bytes as a WAV file: the reader never reads out of bounds, and whatever clip it gives
// loops through the mixer at several pitches without a bad read or a sample that is not finite.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include "platform/wav.h"
#include "platform/mixer.h"

namespace {

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "wav fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::shared_ptr<AudioClip> clip = wav::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!clip) return 0;
    require(clip->channels == 1 || clip->channels == 2, "channels not 1 or 2");
    require(clip->rate > 0 && clip->frames() > 0, "an empty clip or no rate");
    require(clip->samples.size() == size_t(clip->frames() * clip->channels), "samples not whole frames");
    const int64_t n = clip->frames();
    for (int part = 0; part < 2; ++part) {
        auto c = std::make_shared<AudioClip>(*clip);
        c->loop = true;
        // The whole clip, then a loop inside it that may be a single frame.
        c->loop_begin = part == 0 ? 0 : n / 3;
        c->loop_end = part == 0 ? n : std::max(c->loop_begin + 1, n - n / 4);
        for (double pitch : {0.25, 1.0, 1.7, 3.9}) {
            Mixer m;
            int p = m.add_player();
            m.set_clip(p, c);
            m.set_pitch(p, pitch);
            m.play(p);
            float out[2 * 256];
            for (int block = 0; block < 6; ++block) {
                m.render(out, 256);
                for (float v : out) require(std::isfinite(v), "a sample that is not finite");
            }
        }
    }
    return 0;
}
