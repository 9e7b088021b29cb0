// The player's side of a busy frame: a maxed gun and level-10 side rockets firing into a
// full formation (enemies that never die) with the dead records of earlier waves still in
// the list: firing, flight, steering and every contact. Game logic only, headless.
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include "bench_env.h"
#include "core/game.h"
#include "gfx/fx.h"
#include "platform/headless_platform.h"

namespace {

void BM_CombatFrame(benchmark::State& state) {
    int64_t weapon = state.range(0);
    std::string dir = (std::filesystem::temp_directory_path() / "tarvic_combat_bench").string();
    std::filesystem::create_directories(dir + "/data");
    HeadlessPlatform plat(512, dir + "/data/", dir + "/");
    Game g(plat, {"--hangar", "--god", "--norhythm", "--upg=10", "--wpn=" + std::to_string(weapon + 1)}, 7);
    g.out_sink = [](const std::string&) {};
    g.start();
    g._start_level();
    g._clear_field();
    for (int i = 0; i < 120; ++i) {  // earlier waves: dead records
        auto e = g._new_enemy(i % 3);
        e->alive = false;
        g.scene.free(e->node);
        e->node = nullptr;
        g.enemies.push_back(std::move(e));
    }
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c) {
            auto e = g._new_enemy(r);
            e->pos = e->home = {float(34 + 44 * c), float(78 + 34 * r)};
            e->hp = 1e12;
            g.enemies.push_back(std::move(e));
        }
    const double dt = 1.0 / 60.0;
    auto frame = [&] {
        g._update_player(dt);
        g._update_bullets(dt);
        g._check_collisions();
        g._update_muzzle(dt);
        g.fx_front->update(dt);
        plat.scene().end_frame();
    };
    for (int i = 0; i < 120; ++i) frame();  // the field fills with projectiles
    size_t frames = 0, shots = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        frame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        shots += g.bullets.size();
        ++frames;
    }
    state.counters["projectiles"] = double(shots) / double(std::max<size_t>(1, frames));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
// VULCAN, PLASMA, MISSILE, SMART, RAIL, CHAIN, FLAK, TESLA; ten seconds of play each.
BENCHMARK(BM_CombatFrame)->ArgName("weapon")->Arg(0)->Arg(2)->Arg(3)->Arg(4)->Arg(6)->Arg(7)->Arg(8)->Arg(9)
    ->Iterations(600)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

TARVIC_BENCHMARK_MAIN();
