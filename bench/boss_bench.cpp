// One frame update of the heaviest fight: the level-24 boss on hard in phase 3 (walls,
// echoed rings, rocket salvos, minions) against a maxed LASER or TESLA. Game logic only,
// on the headless platform: the draw batches are measured by renderer_bench.
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include "bench_env.h"
#include "core/game.h"
#include "platform/headless_platform.h"

namespace {

void BM_BossPhase3Frame(benchmark::State& state) {
    const int wpn = int(state.range(0));
    std::string dir = (std::filesystem::temp_directory_path() / "tarvic_boss_bench").string();
    std::filesystem::create_directories(dir + "/data");
    HeadlessPlatform plat(512, dir + "/data/", dir + "/");
    Game g(plat,
           {"--boss", "--god", "--norhythm", "--level=24", "--diff=3", "--upg=10", "--wpn=" + std::to_string(wpn)},
           7);
    g.logger.out_sink = [](const std::string&) {};
    g.start();
    const double dt = 1.0 / 60.0;
    auto frame = [&] {
        if (g.boss_fight.boss()) {  // held in phase 3 for the whole run
            g.boss_fight.boss()->hp_max = 1e9;
            g.boss_fight.boss()->hp = 0.2e9;
        }
        g.pump_input();
        g.frame(dt);
        plat.frame_drawn();
        plat.scene().end_frame();
        plat.advance_ms(17);
    };
    for (int i = 0; i < 600; ++i) frame();  // ten seconds in: the field is full
    size_t shots = 0, frames = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        frame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        shots += g.field.ebullets.size();
        ++frames;
    }
    state.counters["enemy_shots"] = double(shots) / double(std::max<size_t>(1, frames));
    state.counters["sprites"] = double(plat.scene().count());
    state.SetLabel("goal: <= 1000 us of update");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_BossPhase3Frame)->Arg(6)->Arg(10)->ArgName("wpn")->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

TARVIC_BENCHMARK_MAIN();
