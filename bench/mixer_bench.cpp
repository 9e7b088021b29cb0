// The mixer's cost for one 10 ms block (480 frames) with a full game's worth of sound:
// ten effects, the four stems, both hums and the boss track, all audible and resampled.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>
#include "platform/mixer.h"

namespace {

ClipPtr tone(int rate, int channels, double secs, double hz) {
    auto c = std::make_shared<AudioClip>();
    c->rate = rate;
    c->channels = channels;
    size_t frames = size_t(secs * rate);
    c->samples.resize(frames * channels);
    for (size_t i = 0; i < frames; ++i)
        for (int ch = 0; ch < channels; ++ch)
            c->samples[i * channels + ch] = int16_t(8000 * std::sin(2 * M_PI * hz * (1 + 0.01 * ch) * i / rate));
    c->loop_whole();  // looping, so every voice keeps sounding for the whole run
    return c;
}

void BM_MixerBlock10ms(benchmark::State& state) {
    Mixer m;
    int sfx = m.add_bus("SFX"), music = m.add_bus("Music");
    m.enable_capture(0.5);
    for (int i = 0; i < 10; ++i) {
        int p = m.add_player(sfx);
        m.set_clip(p, tone(44100, 1, 0.7, 300 + 50 * i));
        m.set_pitch(p, 0.92 + 0.016 * i);
        m.set_volume_db(p, -9.0);
        m.play(p);
    }
    int stems = m.add_player(music);
    m.set_stream(stems, {tone(44100, 2, 27.8, 55), tone(44100, 2, 27.8, 110), tone(44100, 2, 27.8, 440),
                         tone(44100, 2, 27.8, 220)});
    for (int i = 0; i < 4; ++i) m.set_stream_volume_db(stems, i, -13.0 - i);
    m.play(stems);
    ClipPtr hum = tone(44100, 1, 0.5, 100);
    for (double pitch : {1.0, 1.8}) {
        int p = m.add_player(sfx);
        m.set_clip(p, hum);
        m.set_pitch(p, pitch);
        m.set_volume_db(p, -24.0);
        m.play(p);
    }
    int boss = m.add_player(music);
    m.set_clip(boss, tone(44100, 2, 30.5, 65));
    m.set_volume_db(boss, -9.0);
    m.play(boss);
    std::vector<float> out(480 * 2);
    int64_t blocks = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        m.render(out.data(), 480);
        benchmark::DoNotOptimize(out.data());
        // A level moving every block, as the game's fades and ramps do.
        m.set_stream_volume_db(stems, int(blocks & 3), -13.0 - double(blocks % 5));
        ++blocks;
    }
    // Share of one core: wall time per block over the block's 10 ms of audio, in percent.
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double pct = secs / double(std::max<int64_t>(1, blocks)) / 0.010 * 100.0;
    state.counters["core_pct"] = pct;
    char label[80];
    std::snprintf(label, sizeof label, "%.2f %% of a core (goal <= 10, room beside the frame loop)", pct);
    state.SetLabel(label);
}
BENCHMARK(BM_MixerBlock10ms);

}  // namespace

BENCHMARK_MAIN();
