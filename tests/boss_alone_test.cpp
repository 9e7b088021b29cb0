// The boss fight on its own, without a game: it clears the field, sounds and refreshes the
// HUD through its hooks on arrival; a due shot waits for the grid line the root reports;
// and its end pays the whole reward as boss coins and hands the removal back to the root.
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>
#include "boss_bench.h"
#include "tables/levels.h"

TEST(BossAlone, ArrivalClearsTheFieldSoundsAndRefreshesTheHudThroughItsHooks) {
    BossBench b;
    b.run.level = 3;
    b.fight.start("en");
    ASSERT_NE(b.fight.boss(), nullptr);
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
    BossBench b;
    b.fight.start("en");
    b.music = 1.0;  // music plays: shots lock to the grid
    size_t before = b.field.ebullets.size();
    b.fight.boss()->shoot_cd = 0.01;
    b.fight.attack_timers(0.02);
    EXPECT_TRUE(b.fight.shot_pending());
    EXPECT_EQ(b.field.ebullets.size(), before) << "fired off the grid";
    b.on_grid = true;
    b.fight.attack_timers(0.001);
    EXPECT_FALSE(b.fight.shot_pending());
    EXPECT_GT(b.field.ebullets.size(), before);
}

TEST(BossAlone, TheEndPaysTheWholeRewardAsBossCoinsAndHandsTheRemovalToTheRoot) {
    BossBench b;
    b.run.level = 7;
    b.run.diff = 2;
    b.fight.start("en");
    b.sounds.clear();
    b.fight.damage(b.fight.boss()->hp_max * 2);
    EXPECT_EQ(b.fight.boss(), nullptr);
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
