// A boss fight on its own, without a game: the shared services, a clock the test sets, and
// hooks that record what the fight sent back.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "boss/boss_fight.h"
#include "services_bench.h"

struct BossBench : ServiceBench {
    double clock = 0;
    double music = -1;  // no music clock: nothing waits for the grid
    bool on_grid = false;
    int clears = 0, bar_refreshes = 0, hud_refreshes = 0, removals = 0;
    struct Coin { int64_t value; CoinSource src; };
    std::vector<Coin> coins;
    BossFight fight{services, run, field, prog, clock, hooks()};

    BossHooks hooks() {
        BossHooks h;
        h.sfx = [this](Sfx s, double pitch, double db) { sounds.push_back({s, pitch, db}); };
        h.ram_player = [] {};
        h.drop_money = [this](Vec2, int64_t value, int64_t, CoinSource src) { coins.push_back({value, src}); };
        h.ebullet = [](Vec2, Vec2, double, enemy_data::ShotKind) { return nullptr; };
        h.new_enemy = [](int64_t, bool, enemy_data::Shape) { return nullptr; };
        h.clear_field = [this] { ++clears; };
        h.clear_bullets = [] {};
        h.remove_boss = [this] {
            ++removals;
            fight.remove();
        };
        h.refresh_boss_bar = [this] { ++bar_refreshes; };
        h.refresh_hud = [this] { ++hud_refreshes; };
        h.metric_line = [](const std::string&) {};
        h.music_t = [this] { return music; };
        h.beat_pulse = [] { return 0.0; };
        h.rhythm_ready = [this](double) { return on_grid; };
        h.field_h = [] { return VIEW_H; };
        return h;
    }
    BossBench() {
        look.build_textures();
        log.out_sink = [this](const std::string& l) { lines.push_back(l); };
    }
};

