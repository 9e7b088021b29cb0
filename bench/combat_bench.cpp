// A busy frame of play as counted in real play: 25 player shots, 40 enemy shots, 22 enemies
// and 7 coins on the field, with a maxed gun and level-10 side rockets firing into enemies
// that never die and the dead records of earlier waves still in the list: firing, flight,
// steering and every contact. Game logic only, headless. The counts are held each frame.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include "bench_env.h"
#include "core/game.h"
#include "tables/weapons_data.h"
#include "gfx/fx.h"
#include "platform/headless_platform.h"

namespace {

void BM_CombatFrame(benchmark::State& state) {
    int64_t weapon = state.range(0);
    std::string dir = (std::filesystem::temp_directory_path() / "tarvic_combat_bench").string();
    std::filesystem::create_directories(dir + "/data");
    HeadlessPlatform plat(512, dir + "/data/", dir + "/");
    Game g(plat, {"--hangar", "--god", "--norhythm", "--upg=10", "--wpn=" + std::to_string(weapon + 1)}, 7);
    g.logger.out_sink = [](const std::string&) {};
    g.start();
    g._start_level();
    g._clear_field();
    for (int i = 0; i < 120; ++i) {  // earlier waves: dead records
        auto e = g.enemies.new_enemy(i % 3);
        e->alive = false;
        g.scene.free(e->node);
        e->node = nullptr;
        g.field.enemies.push_back(std::move(e));
    }
    constexpr size_t ENEMIES = 22, PLAYER_SHOTS = 25, ENEMY_SHOTS = 40, COINS = 7;
    for (size_t i = 0; i < ENEMIES; ++i) {  // rows of 8, 8 and 6
        const int r = int(i / 8), c = int(i % 8);
        auto e = g.enemies.new_enemy(r);
        e->pos = e->home = {float(25 + 34 * c + (r == 2 ? 34 : 0)), float(78 + 34 * r)};
        e->hp = 1e12;
        g.field.enemies.push_back(std::move(e));
    }
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> ux(16, 272), uy(150, 300);
    const bool travels = weapons_data::weapon(g.run.weapon_idx).kind == weapons_data::WeaponKind::Shot;
    // What the frame leaves missing is put back before the next one, as new waves of fire would.
    auto hold_counts = [&] {
        for (int k = 0; travels && g.field.bullets.size() < PLAYER_SHOTS && k < 8; ++k) g.combat.fire();
        while (g.field.ebullets.size() < ENEMY_SHOTS) g.enemies.ebullet({ux(rng), uy(rng) - 140}, {0, 150}, 1, enemy_data::ShotKind::Bolt);
        while (g.field.pickups.size() < COINS) g.coins.drop({ux(rng), uy(rng)}, 1, 1);
    };
    const double dt = 1.0 / 60.0;
    auto frame = [&] {
        g._update_player(dt);
        g.coins.update(dt, g.view.h);
        g.combat.update_bullets(dt);
        g.enemies.update_ebullets(dt);
        g.combat.check_collisions();
        g.combat.update_muzzle(dt);
        g.look.fx_front->update(dt);
        plat.scene().end_frame();
    };
    for (int i = 0; i < 120; ++i) {  // the field fills with projectiles
        hold_counts();
        frame();
    }
    size_t frames = 0, shots = 0, eshots = 0, alive = 0, coins = 0;
    for (auto _ : state) {
        hold_counts();
        shots += g.field.bullets.size();
        eshots += g.field.ebullets.size();
        coins += g.field.pickups.size();
        for (const auto& e : g.field.enemies) alive += e->alive ? 1 : 0;
        ++frames;
        auto t0 = std::chrono::steady_clock::now();
        frame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    const double n = double(std::max<size_t>(1, frames));
    state.counters["player_shots"] = double(shots) / n;
    state.counters["enemy_shots"] = double(eshots) / n;
    state.counters["enemies"] = double(alive) / n;
    state.counters["coins"] = double(coins) / n;
    char label[64];
    std::snprintf(label, sizeof label, "%s; goal: <= 1000 us of update", weapons_data::weapon(g.run.weapon_idx).name.c_str());
    state.SetLabel(label);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
// VULCAN, PLASMA, MISSILE, SMART, RAIL, CHAIN, FLAK, TESLA; ten seconds of play each.
BENCHMARK(BM_CombatFrame)->ArgName("weapon")->Arg(0)->Arg(2)->Arg(3)->Arg(4)->Arg(6)->Arg(7)->Arg(8)->Arg(9)
    ->Iterations(600)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

TARVIC_BENCHMARK_MAIN();
