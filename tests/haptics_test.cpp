// A hit on the ship and a boss's death are felt: the platform is asked for a short rumble.
#include <gtest/gtest.h>
#include "harness.h"

TEST(Haptics, AHitIsFeltAndTheShipsLossHarder) {
    Harness h({"--level=3", "--norhythm"});
    Game& g = *h.game;
    g._start_level();
    g.run.invuln = 0;
    const int before = h.plat->last_rumble().count;
    g.combat.hit_player(1);
    ASSERT_EQ(h.plat->last_rumble().count, before + 1);
    const double hit = h.plat->last_rumble().strength;
    EXPECT_GT(hit, 0);
    EXPECT_GT(h.plat->last_rumble().ms, 0);
    g.run.invuln = 0;
    g.combat.hit_player(g.run.hp);  // the last hit points
    ASSERT_EQ(h.plat->last_rumble().count, before + 2);
    EXPECT_GT(h.plat->last_rumble().strength, hit);
}

TEST(Haptics, NothingIsFeltWithoutAHit) {
    Harness h({"--level=3", "--norhythm", "--god"});
    Game& g = *h.game;
    g._start_level();
    const int before = h.plat->last_rumble().count;
    g.combat.hit_player(1);  // no damage under --god
    EXPECT_EQ(h.plat->last_rumble().count, before);
}

TEST(Haptics, ABossDeathIsTheStrongest) {
    Harness h({"--boss", "--level=4", "--norhythm", "--god"});
    Game& g = *h.game;
    ASSERT_TRUE(g.boss_fight.boss());
    const int before = h.plat->last_rumble().count;
    g.boss_fight.die();
    ASSERT_EQ(h.plat->last_rumble().count, before + 1);
    EXPECT_DOUBLE_EQ(h.plat->last_rumble().strength, 1.0);
}
