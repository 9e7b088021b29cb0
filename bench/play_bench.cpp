// Whole frames of the real game through GL ES on the software rasteriser, at the default
// window size: the level-24 boss on hard in phase 3 against a maxed TESLA frame by frame,
// the title screen left alone as a player would leave it; and every boss's last phase at
// three window shapes, the worst of them reported.
#include <benchmark/benchmark.h>
#include <GLES2/gl2.h>
#include <sys/resource.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>
#include "bench_env.h"
#include "bench_window.h"
#include "core/game.h"
#include "platform/mixer.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_platform.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_between(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

double cpu_seconds() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);  // every thread of the process, the rasteriser's included
    return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + 1e-6 * double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec);
}

std::string scratch_dir(const char* name) {
    std::string dir = (std::filesystem::temp_directory_path() / name).string();
    std::filesystem::create_directories(dir + "/data");
    setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
    return dir;
}

// One frame as the game's own loop runs it, to the rasteriser's last pixel.
void play_frame(SdlPlatform& plat, Game& g, double dt) {
    plat.pump();
    g.pump_input();
    g.frame(dt);
    plat.present();
    glFinish();
    plat.scene().end_frame();
}

void BM_HeaviestSceneFrame(benchmark::State& state) {
    std::string dir = scratch_dir("tarvic_play_bench");
    SdlPlatform plat;
    if (!open_bench_window(plat, state, false)) return;
    Game g(plat, {"--boss", "--god", "--norhythm", "--level=24", "--diff=3", "--upg=10", "--wpn=10"}, 7);
    g.logger.out_sink = [](const std::string&) {};
    g.start();
    const double dt = 1.0 / 60.0;
    auto hold_phase3 = [&] {
        if (g.boss_fight.boss()) {
            g.boss_fight.boss()->hp_max = 1e9;
            g.boss_fight.boss()->hp = std::max(0.2e9, std::min(g.boss_fight.boss()->hp, 0.3e9));
        }
    };
    for (int i = 0; i < 600; ++i) {  // ten seconds in: the field is full
        hold_phase3();
        play_frame(plat, g, dt);
    }
    const Renderer& r = plat.renderer();
    const int64_t uploads0 = r.stats().uploads;
    const int bakes0 = r.stats().glow_bakes;
    std::vector<double> times;
    int max_calls = 0;
    double calls = 0, sprites = 0, fill = 0;
    const double cpu0 = cpu_seconds();
    for (auto _ : state) {
        hold_phase3();
        auto t0 = Clock::now();
        play_frame(plat, g, dt);
        double ms = ms_between(t0, Clock::now());
        state.SetIterationTime(ms / 1000.0);
        times.push_back(ms);
        calls += r.stats().draw_calls;
        sprites += r.stats().sprites;
        fill += r.fill_screens();
        max_calls = std::max(max_calls, r.stats().draw_calls);
    }
    const double n = double(std::max<size_t>(1, times.size()));
    const double seconds = n * dt;  // of play
    const double median = percentile(times, 0.5), p99 = percentile(times, 0.99);
    const double ups = double(r.stats().uploads - uploads0) / seconds;
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["uploads_per_s"] = ups;
    state.counters["bakes"] = r.stats().glow_bakes - bakes0;
    state.counters["draw_calls"] = calls / n;
    state.counters["max_draw_calls"] = max_calls;
    state.counters["sprites"] = sprites / n;
    // Every thread's processor time a frame (the rasteriser's two and the game's), steadier
    // than the wall clock on a busy machine.
    state.counters["cpu_ms"] = (cpu_seconds() - cpu0) * 1000.0 / n;
    state.counters["fill_screens"] = fill / n;
    char label[200];
    std::snprintf(label, sizeof label,
                  "median %.2f ms (goal <= 8), p99 %.2f ms (goal <= 12), uploads %.2f/s (goal <= 1), "
                  "draw calls %d at most (goal: a few)",
                  median, p99, ups, max_calls);
    state.SetLabel(label);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
// Twenty seconds of play, every frame timed on its own.
BENCHMARK(BM_HeaviestSceneFrame)->Iterations(1200)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same scene run as the game's own loop runs it headless: paced to the display rate,
// nothing waiting for the rasteriser. Queued frames would show as long gaps between frames.
void BM_HeadlessPacedPlay(benchmark::State& state) {
    std::string dir = scratch_dir("tarvic_paced_bench");
    SdlPlatform plat;
    if (!open_bench_window(plat, state, true)) return;
    Game g(plat, {"--boss", "--god", "--norhythm", "--level=24", "--diff=3", "--upg=10", "--wpn=10"}, 7);
    g.logger.out_sink = [](const std::string&) {};
    g.start();
    std::vector<double> gaps;
    double fps = 0;
    for (auto _ : state) {
        auto last = Clock::now(), begin = last;
        gaps.clear();
        while (ms_between(begin, Clock::now()) < 8000) {
            if (g.boss_fight.boss()) {
                g.boss_fight.boss()->hp_max = 1e9;
                g.boss_fight.boss()->hp = std::max(0.2e9, std::min(g.boss_fight.boss()->hp, 0.3e9));
            }
            plat.pump();
            g.pump_input();
            auto now = Clock::now();
            g.frame(std::min(0.1, ms_between(last, now) / 1000.0));
            gaps.push_back(ms_between(last, now));
            last = now;
            plat.present();
            plat.scene().end_frame();
        }
        gaps.erase(gaps.begin(), gaps.begin() + std::min<size_t>(gaps.size(), 60));  // the first second
        fps = double(gaps.size()) / (ms_between(begin, Clock::now()) / 1000.0 - 1.0);
        state.SetIterationTime(ms_between(begin, Clock::now()) / 1000.0);
    }
    const double worst = gaps.empty() ? 0 : *std::max_element(gaps.begin(), gaps.end());
    const double p99 = percentile(gaps, 0.99);
    state.counters["fps"] = fps;
    state.counters["p99_gap_ms"] = p99;
    state.counters["max_gap_ms"] = worst;
    char label[160];
    std::snprintf(label, sizeof label, "%.1f fps (goal: the display's %d), longest gap %.1f ms (goal < 2 frames)", fps,
                  plat.refresh_hz(), worst);
    state.SetLabel(label);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_HeadlessPacedPlay)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// Every boss held in its last phase on hard against a maxed TESLA, at one window size: the
// worst of them is the scene the renderer has to carry. Each boss fills its field without
// drawing (game logic only), settles for a few drawn frames, then is timed in processor time
// (the rasteriser's threads included). The worst boss is timed once more, its aura shown and
// hidden in turns, which gives the aura's share of that frame.
struct SweepResult {
    double cpu_ms = 0, fill = 0, sprites = 0;
    double bare_ms = 0;  // with `pair`: the same frames' neighbours drawn without the aura
};

// `pair`: blocks of frames with and without the aura take turns in one run, so both see the
// same field (two separate runs differ by a millisecond from one run to the next).
SweepResult time_boss(int level, int w, int h, int frames, bool pair, benchmark::State& state) {
    SweepResult out;
    SdlPlatform plat;
    if (!open_bench_window(plat, state, false, w, h)) return out;
    Game g(plat,
           {"--boss", "--god", "--norhythm", "--level=" + std::to_string(level), "--diff=3", "--upg=10", "--wpn=10"},
           7);
    g.logger.out_sink = [](const std::string&) {};
    g.start();
    const double dt = 1.0 / 60.0;
    auto hold_last_phase = [&] {
        if (g.boss_fight.boss()) {
            g.boss_fight.boss()->hp_max = 1e9;
            g.boss_fight.boss()->hp = std::max(0.2e9, std::min(g.boss_fight.boss()->hp, 0.3e9));
        }
    };
    bool hide_aura = false;
    auto step = [&](bool draw) {
        hold_last_phase();
        plat.pump();
        g.pump_input();
        g.frame(dt);
        if (hide_aura && g.combat.tesla_aura()) g.combat.tesla_aura()->visible = false;
        if (draw) {
            plat.present();
            glFinish();
        }
        plat.scene().end_frame();
    };
    for (int i = 0; i < 480; ++i) step(false);  // eight seconds in: the field is full
    for (int i = 0; i < 20; ++i) step(true);    // textures baked and uploaded
    const Renderer& r = plat.renderer();
    constexpr int BLOCK = 10;
    double with_s = 0, bare_s = 0;
    int with_n = 0, bare_n = 0;
    for (int i = 0; i < frames; i += BLOCK) {
        hide_aura = pair && (i / BLOCK) % 2 == 1;
        const double cpu0 = cpu_seconds();
        for (int k = 0; k < BLOCK; ++k) {
            step(true);
            if (!hide_aura) {
                out.fill += r.fill_screens();
                out.sprites += r.stats().sprites;
            }
        }
        (hide_aura ? bare_s : with_s) += cpu_seconds() - cpu0;
        (hide_aura ? bare_n : with_n) += BLOCK;
    }
    out.cpu_ms = with_s * 1000.0 / std::max(1, with_n);
    out.bare_ms = bare_s * 1000.0 / std::max(1, bare_n);
    out.fill /= std::max(1, with_n);
    out.sprites /= std::max(1, with_n);
    return out;
}

void BM_BossSweep(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    std::string dir = scratch_dir("tarvic_sweep_bench");
    int worst = 0;
    SweepResult top;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int level = 1; level <= 24; ++level) {
            SweepResult r = time_boss(level, w, h, 40, false, state);
            if (r.cpu_ms > top.cpu_ms) {
                top = r;
                worst = level;
            }
        }
        // The worst again, with and without its aura in turns.
        top = time_boss(worst, w, h, 240, true, state);
        state.SetIterationTime(ms_between(t0, Clock::now()) / 1000.0);
    }
    const double aura = top.cpu_ms > 0 ? std::max(0.0, 1.0 - top.bare_ms / top.cpu_ms) : 0;
    state.counters["worst_level"] = worst;
    state.counters["cpu_ms"] = top.cpu_ms;
    state.counters["fill_screens"] = top.fill;
    state.counters["sprites"] = top.sprites;
    state.counters["aura_pct"] = aura * 100.0;
    char label[200];
    std::snprintf(label, sizeof label, "%dx%d: worst boss %d, %.2f ms of CPU a frame, aura %.0f %% of it (goal < 10)",
                  w, h, worst, top.cpu_ms, aura * 100.0);
    state.SetLabel(label);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_BossSweep)
    ->Args({432, 768})
    ->Args({1080, 1920})
    ->Args({1920, 1080})
    ->ArgNames({"w", "h"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// One boss's last phase at one size, with and without its aura: a quick comparison of two
// builds, run in turns (--benchmark_filter=BossLastPhase).
void BM_BossLastPhase(benchmark::State& state) {
    const int level = int(state.range(0)), w = int(state.range(1)), h = int(state.range(2));
    std::string dir = scratch_dir("tarvic_last_phase_bench");
    SweepResult top;
    for (auto _ : state) {
        auto t0 = Clock::now();
        top = time_boss(level, w, h, 360, true, state);
        state.SetIterationTime(ms_between(t0, Clock::now()) / 1000.0);
    }
    state.counters["cpu_ms"] = top.cpu_ms;
    state.counters["cpu_ms_no_aura"] = top.bare_ms;
    state.counters["fill_screens"] = top.fill;
    state.counters["sprites"] = top.sprites;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_BossLastPhase)
    ->Args({17, 432, 768})
    ->Args({17, 1080, 1920})
    ->Args({17, 1920, 1080})
    ->ArgNames({"lvl", "w", "h"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

void BM_IdleTitle(benchmark::State& state) {
    std::string dir = scratch_dir("tarvic_idle_bench");
    SdlPlatform plat;
    if (!open_bench_window(plat, state, true)) return;  // paced to the display rate like a real window
    Mixer mixer;
    SdlAudio audio(mixer);
    if (audio.open()) plat.set_mixer(&mixer);
    Game g(plat, {}, 7);
    g.logger.out_sink = [](const std::string&) {};
    g.start();
    auto last = Clock::now();
    const Renderer& r = plat.renderer();
    double fill = 0, sprites = 0, calls = 0;
    uint64_t counted = 0;
    auto loop_for = [&](double secs) {
        auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(secs));
        while (Clock::now() < end) {
            auto now = Clock::now();
            double delta = std::min(0.1, ms_between(last, now) / 1000.0);
            last = now;
            plat.pump();
            g.pump_input();
            g.frame(delta);
            plat.present();
            plat.scene().end_frame();
            fill += r.fill_screens();
            sprites += r.stats().sprites;
            calls += r.stats().draw_calls;
            ++counted;
        }
    };
    loop_for(1.0);  // past the first frames
    fill = sprites = calls = 0;
    counted = 0;
    double pct = 0;
    uint64_t frames = 0;
    for (auto _ : state) {
        const double cpu0 = cpu_seconds();
        const uint64_t f0 = plat.frames_drawn();
        auto t0 = Clock::now();
        loop_for(4.0);
        const double wall = ms_between(t0, Clock::now()) / 1000.0;
        pct = (cpu_seconds() - cpu0) / wall * 100.0;
        frames = plat.frames_drawn() - f0;
        state.SetIterationTime(wall);
    }
    state.counters["core_pct"] = pct;
    state.counters["fps"] = double(frames) / 4.0;
    state.counters["fill_screens"] = counted ? fill / double(counted) : 0;
    state.counters["sprites"] = counted ? sprites / double(counted) : 0;
    state.counters["draw_calls"] = counted ? calls / double(counted) : 0;
    char label[120];
    std::snprintf(label, sizeof label, "%.1f %% of a core (goal <= 15), %s audio", pct,
                  audio.is_open() ? audio.driver().c_str() : "no");
    state.SetLabel(label);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_IdleTitle)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

TARVIC_BENCHMARK_MAIN();
