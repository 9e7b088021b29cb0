// Formation and squadron spawners: slots, tiers, entry timing, routes, offsets and counts.
#include <gtest/gtest.h>
#include <cmath>
#include "tables/levels.h"
#include "enemy_fixture.h"

// Members are stored row by row, so index row * 6 + c finds a slot: index 8 is row 1, column 2, at
// home (122, 112).
TEST(SpawnWave, EighteenMembersFillTheSlotsRowByRow) {
    PlayRun r(1, 1);
    Game& g = r.g;
    g.enemies.set_form_scheme_for_test("klassika");
    g.enemies.spawn_wave();
    ASSERT_EQ(g.field.enemies.size(), 18u);
    EXPECT_EQ(g.run.run_spawn, 18);
    // Listed from the top row down, so the highest tier sits furthest from the player.
    const int64_t tiers[3] = {2, 1, 0};
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 6; ++c) {
            const Enemy& e = *g.field.enemies[size_t(row * 6 + c)];
            EXPECT_EQ(e.home, Vec2(float(34 + 44 * c), float(78 + 34 * row)));
            EXPECT_EQ(e.tier, tiers[row]);
            EXPECT_TRUE(e.entering);
            EXPECT_FALSE(e.raid);
            // Until its delay has passed a member stays at the start of its path.
            EXPECT_EQ(e.pos, e.p0);
            EXPECT_LT(e.p0.y, 0);  // above the screen
        }
    // Level 1 easy moves at speed 1: 1.15 s per flight, the last member starts after 0.96 s.
    ASSERT_DOUBLE_EQ(levels::enemy_speed(1, 1), 1.0);
    EXPECT_DOUBLE_EQ(g.field.enemies[0]->enter_dur, 1.15);
    EXPECT_NEAR(g.field.enemies[0]->enter_delay, 0.25, 1e-12);
    EXPECT_NEAR(g.field.enemies[17]->enter_delay, 0.96, 1e-12);
    double rate = levels::enemy_rate(1, 1);
    // Both timers shrink as the rate rises, down to their floors: 0.35 s is reached at a rate of
    // about 4.09, and 1.1 s for dives at about 2.88.
    EXPECT_DOUBLE_EQ(g.enemies.waves().shoot_timer, std::max(0.35, 1.43 / rate));
    EXPECT_DOUBLE_EQ(g.enemies.waves().dive_timer, std::max(1.1, 3.17 / rate));
}

TEST(SpawnWave, SurvivorsShareTheirSlotsWithTheNewFormation) {
    PlayRun r(5, 2);
    Game& g = r.g;
    g.enemies.spawn_wave();
    // Leaves the first five alive. The others are only marked dead, which is why the result is
    // read through alive() and not from the size of the vector.
    for (size_t i = 5; i < g.field.enemies.size(); ++i) g.field.enemies[i]->alive = false;
    g.enemies.spawn_wave();
    // Five survivors plus a full eighteen: an occupied slot does not hold back a new member.
    EXPECT_EQ(r.alive(), 23);
}

TEST(SpawnWave, ColumnFormationDropsInByColumns) {
    struct Case { const char* scheme; int64_t level, diff; int64_t rows[3]; };
    // rows lists the tiers from top to bottom. In both schemes the bottom row follows the
    // difficulty, 0, 1, 2 for dendi at difficulties 1 to 3.
    const Case cases[] = {
        {"dendi", 1, 1, {2, 1, 0}},
        {"dendi", 1, 2, {2, 1, 1}},
        {"dendi", 1, 3, {2, 1, 2}},
        {"dendi2", 1, 3, {0, 0, 2}},
        {"dendi2", 1, 2, {0, 1, 1}},
    };
    for (const auto& c : cases) {
        PlayRun r(c.level, c.diff);
        Game& g = r.g;
        g.enemies.set_form_scheme_for_test(c.scheme);
        g.enemies.spawn_wave();
        ASSERT_EQ(g.field.enemies.size(), 18u);
        double m = levels::enemy_speed(c.level, c.diff);
        for (int col = 0; col < 6; ++col)
            for (int row = 0; row < 3; ++row) {
                // This scheme spawns column by column, so the index is col * 3 + row, unlike the
                // row order of klassika.
                const Enemy& e = *g.field.enemies[size_t(col * 3 + row)];
                EXPECT_EQ(e.home, Vec2(float(34 + 44 * col), float(78 + 34 * row)));
                EXPECT_EQ(e.tier, c.rows[row]) << c.scheme << " diff " << c.diff << " row " << row;
                EXPECT_FLOAT_EQ(e.p0.x, e.home.x);  // straight down its column
                // At speed 1 the third member of a column starts at 0.12 s and lands at 0.38 s,
                // after the next column has set out at 0.3 s. The last of all starts at 1.62 s.
                EXPECT_NEAR(e.enter_delay, (0.3 * col + 0.06 * row) / m, 1e-12);
                EXPECT_NEAR(e.enter_dur, 0.26 / m, 1e-12);
            }
        EXPECT_EQ(g.run.run_spawn, 18);
    }
}

TEST(SpawnGroup, DugaAtHardAddsItsExtrasAndChainsThreeSegments) {
    PlayRun r(5, 3);
    Game& g = r.g;
    g.enemies.spawn_group("duga");
    ASSERT_EQ(g.field.enemies.size(), 5u);
    // Three of tier 0 come first, and the extras follow as tiers 1 and 2 at the end of the list.
    const int64_t tiers[] = {0, 0, 0, 1, 2};
    double s = levels::raid_speed(5, 3);
    for (size_t i = 0; i < 5; ++i) {
        const Enemy& e = *g.field.enemies[i];
        EXPECT_EQ(e.tier, tiers[i]);
        EXPECT_TRUE(e.raid);
        // Only the follow-on segments are kept in segs; the first is held in the enemy's own
        // points, which makes three in all.
        EXPECT_EQ(e.segs.size(), 2u);
        EXPECT_DOUBLE_EQ(e.enter_dur, std::max(0.6, 1.7 / s));
        EXPECT_NEAR(e.enter_delay, 0.08 * double(i), 1e-12);
    }
    // The last extra sits 136 units behind the leader on every segment.
    EXPECT_EQ(g.field.enemies[4]->p0, Vec2(58, -40 - 136));
    // Index 3 is the end point of a segment. It carries the same shift of -136 as the start, so
    // the member flies a parallel copy of the leader's route.
    EXPECT_EQ(g.field.enemies[4]->segs[1][3], Vec2(244, -46 - 136));
    EXPECT_EQ(g.run.run_spawn, 5);
    // A launched group parks the dive timer at 99 s, while the shoot timer gets a normal value
    // with a floor of 0.5 s.
    EXPECT_DOUBLE_EQ(g.enemies.waves().dive_timer, 99.0);
    EXPECT_DOUBLE_EQ(g.enemies.waves().shoot_timer, std::max(0.5, 1.6 / levels::enemy_rate(5, 3)));
}

TEST(SpawnGroup, MirroredSchemeFliesTheOtherSide) {
    PlayRun r(5, 1);
    Game& g = r.g;
    g.enemies.spawn_group("duga_r");
    ASSERT_EQ(g.field.enemies.size(), 3u);
    // Mirrored across the field width of 288: the start x of 58 becomes 230 and the end x of 244
    // becomes 44, with y unchanged.
    EXPECT_EQ(g.field.enemies[0]->p0, Vec2(230, -40));
    EXPECT_EQ(g.field.enemies[0]->segs.back()[3], Vec2(44, -46));
}

TEST(SpawnGroup, TwoPartsShareTheRepeatingTierList) {
    PlayRun r(5, 2);
    Game& g = r.g;
    g.enemies.spawn_group("skhod");
    ASSERT_EQ(g.field.enemies.size(), 6u);
    // The list 1, 1, 2 starts over for the second part, but the delay keeps counting across both,
    // so member 3 leaves at 0.15 s.
    const int64_t tiers[] = {1, 1, 2, 1, 1, 2};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(g.field.enemies[i]->tier, tiers[i]);
        EXPECT_NEAR(g.field.enemies[i]->enter_delay, 0.05 * double(i), 1e-12);
    }
    EXPECT_FLOAT_EQ(g.field.enemies[3]->p0.y, 260);  // the second part's route
}

TEST(SpawnGroup, AimedSchemeShiftsItsWholeRouteToTheShip) {
    PlayRun r(5, 2);
    Game& g = r.g;
    // Set before the spawn, because the route takes the ship's x at launch.
    g.run.player_x = 60;
    g.enemies.spawn_group("taran");
    ASSERT_EQ(g.field.enemies.size(), 4u);
    const Enemy& e = *g.field.enemies[0];  // offset (-23, -18)
    // The ship's x and the member's offset are added to each point alike, so x is 37 at the start,
    // the middle and the end.
    EXPECT_EQ(e.p0, Vec2(60 - 23, -60 - 18));
    EXPECT_EQ(e.p2, Vec2(60 - 23, 300 - 18));
    EXPECT_EQ(e.home, Vec2(60 - 23, 470 - 18));
}

TEST(SpawnGroup, UnknownIdLaunchesNothing) {
    PlayRun r(5, 2, {"--norhythm", "--attdebug"});
    Game& g = r.g;
    g.enemies.set_dive_timer_for_test(3);
    g.enemies.spawn_group("no-such-squadron");
    g.enemies.spawn_group("");
    EXPECT_TRUE(g.field.enemies.empty());
    EXPECT_EQ(g.run.run_spawn, 0);
    // A failed launch must not touch the timer either, or a wrong id would put off the next dive.
    EXPECT_DOUBLE_EQ(g.enemies.waves().dive_timer, 3);
    g.enemies.spawn_group("klin");
    EXPECT_TRUE(r.h.saw("звено klin: 6 машин, классы 2,1,1,1,1,1"));
}

TEST(SpawnMeteor, FallsThroughTheShipsColumn) {
    PlayRun r(5, 2);
    Game& g = r.g;
    g.run.player_x = 200;
    g.enemies.spawn_meteor();
    ASSERT_EQ(g.field.enemies.size(), 1u);
    const Enemy& e = *g.field.enemies[0];
    EXPECT_TRUE(e.raid);
    EXPECT_EQ(e.tier, 1);
    // The start x is checked only as a range, while the later points are tied exactly to the
    // ship's column.
    EXPECT_GE(e.p0.x, 70);
    EXPECT_LE(e.p0.x, 218);
    EXPECT_EQ(e.p1, Vec2(200, 140));
    // The end lies far below the ship, so the meteor crosses its column instead of stopping there.
    EXPECT_EQ(e.home, Vec2(200, 575));
    // The floor of 0.8 s applies from an enemy speed of 2.5 upward.
    EXPECT_DOUBLE_EQ(e.enter_dur, std::max(0.8, 2.0 / levels::enemy_speed(5, 2)));
    EXPECT_EQ(g.run.run_spawn, 1);
}

TEST(SpawnReinforcement, JoinsASlotWithItsFloorOnFastLevels) {
    struct Case { int64_t level, diff; double dur; };
    // At speed 1 the flight takes the full 1.15 s; the two fast cases both end at the floor of 0.7
    // s.
    const Case cases[] = {{1, 1, 1.15}, {24, 3, 0.7}, {12, 3, 0.7}};
    for (const auto& c : cases) {
        PlayRun r(c.level, c.diff);
        Game& g = r.g;
        g.enemies.spawn_reinforcement();
        ASSERT_EQ(g.field.enemies.size(), 1u);
        const Enemy& e = *g.field.enemies[0];
        EXPECT_FALSE(e.raid);
        EXPECT_NEAR(e.enter_dur, c.dur, 1e-9) << c.level;
        // Works the slot back from the home position, since the test does not choose it. Rounding
        // always gives some column and row, so the next check rebuilds the position and demands an
        // exact match.
        int col = int(std::lround((e.home.x - 34) / 44)), row = int(std::lround((e.home.y - 78) / 34));
        EXPECT_EQ(e.home, Vec2(float(34 + 44 * col), float(78 + 34 * row)));
        // The tier follows the row as in the klassika formation: home (122, 112) gives row 1 and
        // tier 1.
        EXPECT_EQ(e.tier, 2 - row);
        EXPECT_EQ(e.p0, Vec2(e.home.x, -70));
    }
}

TEST(SpawnSquadron, CountsOnlyWhenAsked) {
    PlayRun r(5, 2);
    Game& g = r.g;
    Enemies::SquadUnit u;
    u.p0 = {0, -40};
    u.p3 = {288, 300};
    u.delay = 0.4;
    u.dur = 2.0;
    g.enemies.spawn_squadron({u, u, u}, false);
    ASSERT_EQ(g.field.enemies.size(), 3u);
    EXPECT_EQ(g.run.run_spawn, 0);
    EXPECT_FALSE(g.field.enemies[0]->counted);
    // Flight time is divided by the enemy speed, but the delay below is used as given.
    EXPECT_DOUBLE_EQ(g.field.enemies[0]->enter_dur, 2.0 / levels::enemy_speed(5, 2));
    EXPECT_DOUBLE_EQ(g.field.enemies[0]->enter_delay, 0.4);
    // Without the second argument the members are counted, so run_spawn becomes 2 although five
    // are in the field.
    g.enemies.spawn_squadron({u, u});
    EXPECT_EQ(g.run.run_spawn, 2);
    EXPECT_TRUE(g.field.enemies.back()->counted);
}
