// One frame of play in the busiest part of a level before its boss: level 24 on hard from
// wave 18, the formation diving, lone attackers firing and the dead records of earlier waves
// still in the enemy list. Game logic only, on the headless platform.
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include "bench_env.h"
#include "core/game.h"
#include "platform/headless_platform.h"

namespace {

void BM_LateWaveFrame(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "tarvic_waves_bench").string();
    std::filesystem::create_directories(dir + "/data");
    HeadlessPlatform plat(512, dir + "/data/", dir + "/");
    Game g(plat, {"--auto", "--god", "--norhythm", "--level=24", "--diff=3", "--wave=18"}, 11);
    g.logger.out_sink = [](const std::string&) {};
    g.start();
    const double dt = 1.0 / 60.0;
    auto frame = [&] {
        if (g.run.wave >= 20) g.run.wave = 18;  // never the last wave: the boss would clear the field
        g.pump_input();
        g.frame(dt);
        plat.frame_drawn();
        plat.scene().end_frame();
        plat.advance_ms(17);
    };
    for (int i = 0; i < 60 * 20; ++i) frame();  // twenty seconds in
    size_t frames = 0, records = 0, alive = 0, shots = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        frame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        records += g.field.enemies.size();
        for (const auto& e : g.field.enemies) alive += e->alive ? 1 : 0;
        shots += g.field.ebullets.size();
        ++frames;
    }
    double n = double(std::max<size_t>(1, frames));
    state.counters["enemy_records"] = double(records) / n;
    state.counters["alive"] = double(alive) / n;
    state.counters["enemy_shots"] = double(shots) / n;
    state.SetLabel("goal: <= 1000 us of update");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
// 100 s of play: the list of records grows as it does in a real level.
BENCHMARK(BM_LateWaveFrame)->Iterations(6000)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

TARVIC_BENCHMARK_MAIN();
