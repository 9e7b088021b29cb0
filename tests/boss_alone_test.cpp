// The boss fight on its own, without a game: it clears the field, sounds and refreshes the
// HUD through its hooks on arrival; a due shot waits for the grid line the root reports;
// and its end pays the whole reward as boss coins and hands the removal back to the root.
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>
#include "boss/boss_fight.h"
#include "services_bench.h"
#include "tables/levels.h"

namespace {

struct Bench : ServiceBench {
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
            scene.free(fight.boss->node);
            fight.boss.reset();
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
    Bench() {
        look.build_textures();
        log.out_sink = [this](const std::string& l) { lines.push_back(l); };
    }
};

}  // namespace

TEST(BossAlone, ArrivalClearsTheFieldSoundsAndRefreshesTheHudThroughItsHooks) {
    Bench b;
    b.run.level = 3;
    b.fight.start("en");
    ASSERT_NE(b.fight.boss, nullptr);
    EXPECT_EQ(b.clears, 1);
    EXPECT_EQ(b.bar_refreshes, 1);
    EXPECT_EQ(b.hud_refreshes, 1);
    ASSERT_EQ(b.sounds.size(), 1u);
    EXPECT_EQ(b.sounds[0].sfx, Sfx::Boss);
    EXPECT_DOUBLE_EQ(b.sounds[0].db, -3);
    ASSERT_FALSE(b.lines.empty());
    EXPECT_EQ(b.lines.back().rfind("босс 3: ", 0), 0u) << b.lines.back();
}

TEST(BossAlone, ADueShotWaitsForTheGridLineTheRootReports) {
    Bench b;
    b.fight.start("en");
    b.music = 1.0;  // music plays: shots lock to the grid
    size_t before = b.field.ebullets.size();
    b.fight.boss->shoot_cd = 0.01;
    b.fight.attack_timers(0.02);
    EXPECT_TRUE(b.fight.boss_shot_pending);
    EXPECT_EQ(b.field.ebullets.size(), before) << "fired off the grid";
    b.on_grid = true;
    b.fight.attack_timers(0.001);
    EXPECT_FALSE(b.fight.boss_shot_pending);
    EXPECT_GT(b.field.ebullets.size(), before);
}

TEST(BossAlone, TheEndPaysTheWholeRewardAsBossCoinsAndHandsTheRemovalToTheRoot) {
    Bench b;
    b.run.level = 7;
    b.run.diff = 2;
    b.fight.start("en");
    b.sounds.clear();
    b.fight.damage(b.fight.boss->hp_max * 2);
    EXPECT_EQ(b.fight.boss, nullptr);
    EXPECT_EQ(b.removals, 1);
    EXPECT_TRUE(b.run.boss_dead);
    EXPECT_DOUBLE_EQ(b.run.boss_win_t, BossFight::WIN_TIME);
    ASSERT_EQ(b.coins.size(), 12u);
    int64_t sum = 0;
    for (const auto& c : b.coins) {
        sum += c.value;
        EXPECT_EQ(c.src, CoinSource::Boss);
    }
    EXPECT_EQ(sum, levels::boss_money(7, 2));
    ASSERT_FALSE(b.sounds.empty());
    EXPECT_EQ(b.sounds[0].sfx, Sfx::BoomL);
}
