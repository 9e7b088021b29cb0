// Minions called by the boss, and the boss's defeat: coin rain, countdown, fly-off.
#include <gtest/gtest.h>
#include <algorithm>
#include "tables/levels.h"
#include "harness.h"

namespace {

// Each test builds its own Fight, since a kill leaves the run, the pickups and the log changed for
// good. Arguments passed as extra go last, after the level and difficulty.
struct Fight : Harness {
    explicit Fight(int level, int diff = 2, std::vector<std::string> extra = {})
        : Harness(args(level, diff, extra)) {}
    // Static because it runs while the Harness base is still being built, before any member of
    // Fight could be used.
    static std::vector<std::string> args(int level, int diff, const std::vector<std::string>& extra) {
        std::vector<std::string> a{"--boss", "--god", "--norhythm", "--noside", "--level=" + std::to_string(level),
                                   "--diff=" + std::to_string(diff)};
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }
};

}  // namespace

TEST(BossDefeat, RainsTheRewardAsTwelveCoins) {
    // values lists the coins in the order they are created. Level 1 pays 4 x 4 + 8 x 3 = 40, so
    // the four larger coins come first; level 24 pays 12 x 29 = 348 with nothing left over.
    struct Case { int level, diff; std::vector<int64_t> values; };
    const Case cases[] = {
        {1, 1, {4, 4, 4, 4, 3, 3, 3, 3, 3, 3, 3, 3}},
        {24, 3, std::vector<int64_t>(12, 29)},
    };
    for (const auto& c : cases) {
        Fight h(c.level, c.diff);
        Game& g = *h.game;
        // Ties the coin lists to the reward table: 4 x 12 - 8 = 40 on level 1, where eight coins
        // are one short of the first.
        ASSERT_EQ(levels::boss_money(c.level, c.diff), c.values[0] * 12 - (c.level == 1 ? 8 : 0));
        // Anything already lying on the field would spoil the count of twelve below.
        g._free_pickups();
        g.field.enemies.push_back(g.enemies.new_enemy(0));  // a minion outlives its boss
        g.boss_fight.bullet({0, 50}, {100, 200});
        // Copied before the blow, because boss() gives null once the boss is dead and the coins
        // are measured from where it stood.
        Vec2 p = g.boss_fight.boss()->pos;
        g.boss_fight.damage(1e7);
        EXPECT_FALSE(g.boss_fight.boss());
        EXPECT_TRUE(g.run.boss_dead);
        EXPECT_DOUBLE_EQ(g.run.boss_win_t, BossFight::WIN_TIME);
        EXPECT_TRUE(g.field.ebullets.empty());
        EXPECT_TRUE(g.field.bullets.empty());
        EXPECT_EQ(g.field.enemies.size(), 1u);
        EXPECT_FALSE(g.boss_fight.mask_hit(p)) << "the body no longer rams";
        ASSERT_EQ(g.field.pickups.size(), 12u) << c.level;
        std::vector<int64_t> got;
        for (auto& k : g.field.pickups) {
            got.push_back(k->value);
            EXPECT_EQ(k->src, CoinSource::Boss);
            // The coins scatter up to 36 units sideways and 18 up or down from the boss's last
            // place; the extra 0.001 absorbs float rounding.
            EXPECT_LE(std::abs(k->pos.x - p.x), 36.001f);
            EXPECT_LE(std::abs(k->pos.y - p.y), 18.001f);
            EXPECT_LE(std::abs(k->vel.x), 40.0f);
            EXPECT_GE(k->vel.y, 80.0f) << "falling like rain";
            EXPECT_LE(k->vel.y, 140.0f);
        }
        EXPECT_EQ(got, c.values);
        EXPECT_TRUE(h.saw("босс убит: награда " + std::to_string(levels::boss_money(c.level, c.diff)) +
                          " настоящим дождём, сбор 3.0 с, затем полёт вверх"));
        // With no boss the call must neither crash nor pay the reward a second time.
        g.boss_fight.damage(5);  // nothing left to hit
        EXPECT_EQ(g.field.pickups.size(), 12u);
    }
}

TEST(BossDefeat, StatsLine) {
    Fight h(1, 2, {"--stats"});
    Game& g = *h.game;
    // A fixed clock makes the line predictable: the rate is the boss's full hit points over 20
    // seconds, not the 1e7 dealt in the one blow.
    g.run.level_clock = 20;
    // Read now, since the boss is gone by the time the expected text is built.
    double hp_max = g.boss_fight.boss()->hp_max;
    g.boss_fight.damage(1e7);
    char want[128];
    std::snprintf(want, sizeof want, "босс убит: t=20.00 сек, hp_max=%d, DPS=%.1f", int(hp_max), hp_max / 20);
    EXPECT_TRUE(h.saw(want)) << want;
}

TEST(BossDefeat, TestDriverSeesCountdownFlyOffAndCompletion) {
    Harness h({"--bosstest", "--norhythm"});
    // The test itself deals no damage: the run started with --bosstest makes the kill, and only
    // its log and final screen are checked.
    h.run_until(8.2);
    EXPECT_TRUE(h.saw("сразу после убийства: деньги="));
    EXPECT_TRUE(h.saw("после сбора: экран play (ждём play — полёт)"));
    EXPECT_TRUE(h.saw("после полёта: экран complete (ждём complete)"));
    EXPECT_EQ(h.game->screen, Screen::Complete);
}

TEST(BossDefeat, CountdownKeepsPlayGoingThenTheShipFliesOff) {
    Fight h(1);
    Game& g = *h.game;
    g.boss_fight.damage(1e7);
    // Sixty steps are one second. The countdown starts at 3.0 and stands still for DEATH_HOLD, so
    // 2.0 plus that hold is left.
    h.steps(60);
    EXPECT_EQ(g.screen, Screen::Play);
    EXPECT_FALSE(g.run.ship_fly);
    // The countdown runs on the field's clock, which the boss's end held for a moment.
    EXPECT_NEAR(g.run.boss_win_t, 2.0 + BossFight::DEATH_HOLD, 0.02);
    // About 2.18 seconds more, which covers the remaining 2.0 plus the hold only while DEATH_HOLD
    // stays below roughly 0.18. A longer hold needs more steps here.
    h.steps(131);
    EXPECT_TRUE(g.run.ship_fly);
    h.steps(200);
    EXPECT_EQ(g.screen, Screen::Complete);
}

TEST(BossMinions, ComeFromTheSideAwayFromTheBoss) {
    // A boss right of the middle (144) sends the minion in from x = -60, otherwise from 348; a
    // boss exactly in the middle counts as left. Homes keep 90 units from the boss where there is
    // room: 200 - 90 = 110, 60 + 90 = 150.
    struct Case { float boss_x; float p0_x; double lo, hi; };
    const Case cases[] = {{200, -60, 50, 110}, {144, 348, 228, 238}, {60, 348, 150, 238}, {260, -60, 50, 170}};
    for (const auto& c : cases) {
        for (int rep = 0; rep < 20; ++rep) {
            Fight h(1, 2, {"--attdebug"});
            Game& g = *h.game;
            g.field.enemies.clear();
            // guest() does nothing while the pause runs or the field is crowded, so both are reset
            // first.
            g.boss_fight.set_guest_cd_for_test(0);
            g.boss_fight.boss()->pos.x = c.boss_x;
            g.boss_fight.guest(1);
            ASSERT_EQ(g.field.enemies.size(), 1u);
            const Enemy& e = *g.field.enemies[0];
            EXPECT_FALSE(e.counted);
            EXPECT_TRUE(e.entering);
            EXPECT_FALSE(e.raid);
            EXPECT_LE(e.tier, 1);
            EXPECT_FLOAT_EQ(e.p0.x, c.p0_x);
            // The minion is placed at the start of its path and has not moved yet, as no update
            // has run.
            EXPECT_EQ(e.pos, e.p0);
            EXPECT_GE(e.p0.y, 20);
            EXPECT_LE(e.p0.y, 90);
            EXPECT_GE(e.home.x, c.lo) << c.boss_x;
            EXPECT_LE(e.home.x, c.hi) << c.boss_x;
            EXPECT_GE(e.home.y, 150);
            EXPECT_LE(e.home.y, 260);
            // y grows downwards, so p2 lies 70 units above the home.
            EXPECT_FLOAT_EQ(e.p2.y, e.home.y - 70);
            EXPECT_GE(e.enter_dur, 1.6);
            EXPECT_LE(e.enter_dur, 2.4);
            EXPECT_DOUBLE_EQ(g.boss_fight.guest_cd(), 7.0);
            EXPECT_TRUE(h.saw(std::string("гость босса: залетает ") + (c.p0_x < 0 ? "слева" : "справа")));
        }
    }
}

TEST(BossMinions, PauseByCallStrengthAndTheCrowdLimit) {
    struct Case { int64_t k; double cd; };
    const Case cases[] = {{0, 7.0}, {1, 7.0}, {2, 7.0}, {3, 5.9}, {4, 4.7}, {5, 4.0}, {9, 4.0}};
    Fight h(1);
    Game& g = *h.game;
    for (const auto& c : cases) {
        // The previous round left a minion behind and restarted the pause; either could make the
        // next call refuse.
        g.field.enemies.clear();
        g.boss_fight.set_guest_cd_for_test(0);
        g.boss_fight.guest(c.k);
        EXPECT_EQ(g.field.enemies.size(), 1u) << "one minion whatever k is";
        EXPECT_NEAR(g.boss_fight.guest_cd(), c.cd, 1e-9) << c.k;
    }
    // During the pause, or with two enemies alive, nobody comes and the pause is not restarted.
    g.boss_fight.set_guest_cd_for_test(1.0);
    // One minion is left from the last round, which is below the limit, so only the pause can be
    // what refuses this call.
    g.boss_fight.guest(1);
    EXPECT_EQ(g.field.enemies.size(), 1u);
    // Now the pause is over and the second enemy alone must stop the call.
    g.boss_fight.set_guest_cd_for_test(0);
    g.field.enemies.push_back(g.enemies.new_enemy(0));
    g.boss_fight.guest(1);
    EXPECT_EQ(g.field.enemies.size(), 2u);
    EXPECT_DOUBLE_EQ(g.boss_fight.guest_cd(), 0);
    g.field.enemies.back()->alive = false;  // the dead do not count
    g.boss_fight.guest(1);
    // Three entries in the list, but two alive: the dead one is still stored and must be skipped
    // when counting.
    EXPECT_EQ(g.field.enemies.size(), 3u);
    // The pause counts down during the fight.
    g.boss_fight.update(0.5);
    // The last accepted call, with k = 1, set 7.0, and half a second has passed.
    EXPECT_NEAR(g.boss_fight.guest_cd(), 6.5, 1e-9);
}
