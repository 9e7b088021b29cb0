// The boss's arrival, its hit mask and beam test, phases, movement, armour, the fight's
// pay and the ram of its body.
#include <gtest/gtest.h>
#include <cmath>
#include "tables/boss_data.h"
#include "tables/levels.h"
#include "harness.h"

namespace {

// Leaves out --god on purpose, so that a test can ask for a ship that can be hurt.
std::vector<std::string> boss_args(int level, int diff, std::vector<std::string> extra = {}) {
    std::vector<std::string> a{"--boss", "--norhythm", "--noside", "--level=" + std::to_string(level),
                               "--diff=" + std::to_string(diff)};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
}

// A run whose boss has just arrived; the ship cannot be hurt unless a test says so.
struct Fight : Harness {
    // A list given for extra replaces the default instead of adding to it: passing {} drops --god,
    // which the ram test relies on.
    explicit Fight(int level, int diff = 2, std::vector<std::string> extra = {"--god"})
        : Harness(boss_args(level, diff, extra)) {}
    // Dereferences without a check, so call it only while a boss exists, not after a defeat or
    // drop_for_test().
    Boss& b() { return *game->boss_fight.boss(); }
    // Keeps the ship's own fire from deciding the phase.
    void tough() { b().hp = b().hp_max = 1e9; }
};

}  // namespace

TEST(BossArrival, BringsTheLevelsBossOntoAClearedField) {
    Fight h(5, 3);
    Game& g = *h.game;
    ASSERT_TRUE(g.boss_fight.boss());
    const auto& rec = boss_data::get_boss(5);
    // The level's hit points times the boss's own factor, rounded, and never below 1.
    int64_t want = std::max<int64_t>(1, levels::rounded(double(levels::boss_hp(5, 3)) * rec.hp));
    EXPECT_EQ(g.boss_fight.boss()->hp_max, double(want));
    EXPECT_EQ(g.boss_fight.boss()->hp, g.boss_fight.boss()->hp_max);
    EXPECT_EQ(g.boss_fight.boss()->phase, 1);
    EXPECT_FLOAT_EQ(g.boss_fight.boss()->pos.x, 144);
    EXPECT_FLOAT_EQ(g.boss_fight.boss()->pos.y, 118);  // the record's "y"
    ASSERT_NE(g.boss_fight.boss()->node, nullptr);
    EXPECT_EQ(g.boss_fight.boss()->node->layer, Z_BOSS);
    EXPECT_FLOAT_EQ(g.boss_fight.boss()->node->scale.x, 3);
    // Arrival draws the mask into a texture and keeps it in the cache under the boss's level.
    EXPECT_EQ(g.look.tex_cache.count("boss5"), 1u);
    EXPECT_TRUE(h.saw("босс 5: " + boss_data::boss_name(5, g.lang) + ", hp=" + std::to_string(want) +
                      ", движение sweep, фаза 1: fan, приёмы [spin, echo]"));

    // A second arrival sweeps the field and replaces the boss.
    g.field.enemies.push_back(g.enemies.new_enemy(0));
    // Low hit points and a clock of 42 mark the old fight, so the checks below can tell a new boss
    // from one left in place.
    g.boss_fight.boss()->hp = 3;
    g.time = 42;
    g.boss_fight.start(g.lang);
    EXPECT_TRUE(g.field.enemies.empty());
    EXPECT_EQ(g.boss_fight.boss()->hp, g.boss_fight.boss()->hp_max);
    EXPECT_DOUBLE_EQ(g.boss_fight.boss_spawn_t(), 42);
    EXPECT_FALSE(g.run.boss_dead);
    EXPECT_EQ(g.boss_fight.boss_hits(), 0);
}

TEST(BossMask, PointProbesFollowTheMask) {
    // centre, (-30, 0), (0, -24), (0, +24), (-40, -26) from a boss at (144, 120)
    struct Case { int level; std::array<bool, 5> hit; };
    // The five flags follow the order of probes. The mask is 84 x 60 units in cells of 6, centred
    // on the boss, so (-40, -26) falls in column (42 - 40) / 6 = 0 and row (30 - 26) / 6 = 0, its
    // top left corner cell. Of these bosses only level 20 fills it.
    const Case cases[] = {
        {1, {true, false, true, false, false}},  {2, {false, true, false, false, false}},
        {5, {true, true, true, false, false}},   {10, {true, true, false, false, false}},
        {18, {true, true, false, false, false}}, {20, {true, false, true, false, true}},
    };
    const Vec2 probes[] = {{0, 0}, {-30, 0}, {0, -24}, {0, 24}, {-40, -26}};
    for (const auto& c : cases) {
        Fight h(c.level);
        Game& g = *h.game;
        // Set by hand because bosses arrive at different heights, and nothing moves them before
        // the probes.
        g.boss_fight.boss()->pos = {144, 120};
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(g.boss_fight.mask_hit(Vec2{144, 120} + probes[i]), c.hit[i]) << "level " << c.level << " probe " << i;
    }
}

TEST(BossMask, EdgesSlackAndADeadBoss) {
    Fight h(1);
    Game& g = *h.game;
    g.boss_fight.boss()->pos = {144, 120};
    int c = -1, r = -1;
    // The mask's left edge is 144 - 42 = 102 and its top 120 - 30 = 90, so this point gives column
    // 0 and row (120 - 90) / 6 = 5.
    ASSERT_TRUE(g.boss_fight.mask_cell({102, 120}, c, r));  // exactly on the left edge
    EXPECT_EQ(c, 0);
    EXPECT_EQ(r, 5);
    // Left and top edges belong to the mask, right and bottom ones do not, so a point never lands
    // in column 14.
    EXPECT_FALSE(g.boss_fight.mask_cell({186, 120}, c, r));  // x + 42 is outside
    EXPECT_FALSE(g.boss_fight.mask_cell({144, 90 - 0.01f}, c, r));
    // NaN has to be turned away before it becomes an index, since converting it to an integer is
    // undefined.
    EXPECT_FALSE(g.boss_fight.mask_cell({NAN, 120}, c, r));
    // Row 6 of level 1 is empty in columns 6 and 7; a point there misses unless widened.
    Vec2 gap{144, 120 + 7};
    EXPECT_FALSE(g.boss_fight.mask_hit(gap));
    // y = 127 lies in row 6, which starts at 126. A slack of 4 reaches up to 123, in row 5, which
    // is filled in these columns.
    EXPECT_TRUE(g.boss_fight.mask_hit(gap, 4.0));
    // The boss object still exists here; being dead is enough to stop hits, as opposed to having
    // no boss at all.
    g.boss_fight.boss()->alive = false;
    EXPECT_FALSE(g.boss_fight.mask_hit({144, 120}));
    EXPECT_LT(g.boss_fight.beam_hit(144, 4), -9000);
}

TEST(BossMask, BeamHitsTheLowestFilledCellUnderIt) {
    Fight h(1);
    Game& g = *h.game;
    g.boss_fight.boss()->pos = {144, 120};
    // want is the lower edge of the lowest filled cell in the columns the beam covers, or -9999
    // for a miss. Row 5 ends at 90 + 6 x 6 = 126; a beam at 110 reaches a cell in row 8, ending at
    // 90 + 9 x 6 = 144. Beams at 60 and 230 pass beside the mask, which spans 102 to 186.
    struct Case { double x, half_w, want; };
    const Case cases[] = {
        {144, 4, 126},    // columns 6-7 end with row 5
        {110, 4, 144},
        {60, 4, -9999},
        {230, 4, -9999},
        {144, 1e9, 150},  // every column: the bottom row
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(g.boss_fight.beam_hit(c.x, c.half_w), c.want) << c.x << " " << c.half_w;
    // Without any boss the beam must report the same miss value.
    g.boss_fight.drop_for_test();
    EXPECT_DOUBLE_EQ(g.boss_fight.beam_hit(144, 4), -9999);
}

TEST(BossPhase, FollowsTheShareOfHitPointsLeft) {
    struct Case { double share; int64_t phase; };
    // The pairs sit close to each threshold: 0.67 is still phase 1 and 0.66 already 2, 0.34 still
    // 2 and 0.33 already 3. Shares only fall from case to case, so nothing here covers a boss
    // regaining hit points.
    const Case cases[] = {{1.0, 1}, {0.67, 1}, {0.66, 2}, {0.34, 2}, {0.33, 3}, {0.01, 3}};
    Fight h(1);
    Game& g = *h.game;
    for (const auto& c : cases) {
        g.boss_fight.boss()->hp_max = 100;
        g.boss_fight.boss()->hp = 100 * c.share;
        // A step of zero length still works out the phase, without moving the boss or running down
        // its timers.
        g.boss_fight.update(0);
        EXPECT_EQ(g.boss_fight.boss()->phase, c.phase) << c.share;
    }
}

TEST(BossMove, SweepsBetweenTheWallsAndBobs) {
    Fight h(1);
    Game& g = *h.game;
    h.tough();
    // The bob follows the game's clock, which move() leaves alone, so at zero the height stays at
    // 124.
    g.time = 0;
    g.boss_fight.boss()->pos = {144, 124};
    g.boss_fight.boss()->dir = 1;
    g.boss_fight.move(0.5);
    EXPECT_NEAR(g.boss_fight.boss()->pos.x, 144 + 20 * 0.5, 1e-4);  // (14 + 6 x phase 1) units/s
    EXPECT_NEAR(g.boss_fight.boss()->pos.y, 124, 1e-4);             // sin(0) bob
    // One unit past the right limit of 240. The step of zero shows the clamp and the turn without
    // any travel; 240 + 42 = 282 keeps the mask's edge inside the field.
    g.boss_fight.boss()->pos.x = 241;
    g.boss_fight.move(0);
    EXPECT_FLOAT_EQ(g.boss_fight.boss()->pos.x, 240);
    EXPECT_EQ(g.boss_fight.boss()->dir, -1);
    g.boss_fight.boss()->pos.x = 10;
    g.boss_fight.move(0);
    EXPECT_FLOAT_EQ(g.boss_fight.boss()->pos.x, 48);
    EXPECT_EQ(g.boss_fight.boss()->dir, 1);
}

TEST(BossMove, KindsOfMovement) {
    // Each kind's first boss in the catalogue: where the path puts it.
    using boss_data::BossMove;
    using boss_data::Param;
    // Gives 0 when no boss moves that way, and the if around each check below then skips it.
    auto level_of = [](BossMove kind) {
        for (int l = 1; l <= 24; ++l)
            if (boss_data::get_boss(l).move_kind == kind) return l;
        return 0;
    };
    if (int l = level_of(BossMove::Hover)) {
        Fight h(l);
        Game& g = *h.game;
        // Hovering is worked out from the clock rather than added up step by step: at 1.0 the x is
        // 144 + sin(1.1) x 52, about 190.3, whatever the length of the step.
        g.time = 1.0;
        g.boss_fight.move(0.01);
        const auto& mv = boss_data::get_boss(l).move;
        EXPECT_NEAR(g.boss_fight.boss()->pos.x, 144 + std::sin(1.1) * 52, 1e-3);
        EXPECT_NEAR(g.boss_fight.boss()->pos.y, mv.get(Param::Y, 124) + std::sin(2.0) * mv.get(Param::Bob, 6), 1e-3);
    }
    if (int l = level_of(BossMove::Blink)) {
        Fight h(l);
        Game& g = *h.game;
        // Runs out within the 0.01 step, so the jump must happen in this one call and set the next
        // wait to 3.2.
        g.boss_fight.boss()->blink_cd = 0.001;
        g.boss_fight.move(0.01);
        EXPECT_DOUBLE_EQ(g.boss_fight.boss()->blink_cd, 3.2);
        EXPECT_GE(g.boss_fight.boss()->pos.x, 56);
        EXPECT_LE(g.boss_fight.boss()->pos.x, 232);
    }
    if (int l = level_of(BossMove::Rush)) {
        Fight h(l);
        Game& g = *h.game;
        h.tough();
        g.run.player_x = 144;
        g.run.player_y = 440;
        // Above and to the left of the ship, so a dive at it has to raise both coordinates.
        g.boss_fight.boss()->pos = {100, 120};
        g.boss_fight.boss()->rush_cd = 0;
        g.boss_fight.move(0.1);
        EXPECT_TRUE(g.boss_fight.boss()->rushing);
        EXPECT_GT(g.boss_fight.boss()->pos.y, 120);
        EXPECT_GT(g.boss_fight.boss()->pos.x, 100);
        // Capped at 200 steps, ten seconds, so a dive that never ends fails the next check instead
        // of hanging the test.
        for (int i = 0; i < 200 && g.boss_fight.boss()->rushing; ++i) g.boss_fight.move(0.05);
        EXPECT_FALSE(g.boss_fight.boss()->rushing);
        // The dive goes on until the boss is at most 46 units above the ship, here y = 394.
        EXPECT_GE(g.boss_fight.boss()->pos.y, 440 - 46 - 1e-3);
    }
}

TEST(BossArmour, QuartersDamageWhileClosed) {
    Fight h(18);
    Game& g = *h.game;
    h.tough();
    double t0 = g.boss_fight.boss_spawn_t();
    struct Case { double after; double taken; };
    // Times count from the boss's arrival. They fit a cycle of eight seconds whose second half is
    // closed: 4.5 and 7.9 are closed, 8.5 is open again, and 12.5 is 4.5 into the second cycle. A
    // closed hit of 10 takes 2.5.
    const Case cases[] = {{1.0, 10}, {4.5, 2.5}, {7.9, 2.5}, {8.5, 10}, {12.5, 2.5}};
    for (const auto& c : cases) {
        g.time = t0 + c.after;
        // Read anew for each case because the damage adds up. Near 1e9 doubles are about 1e-7
        // apart, but 10 and 2.5 subtract exactly, which is why so tight a tolerance holds.
        double before = g.boss_fight.boss()->hp;
        g.boss_fight.damage(10);
        EXPECT_NEAR(before - g.boss_fight.boss()->hp, c.taken, 1e-9) << c.after;
        EXPECT_DOUBLE_EQ(g.boss_fight.boss()->flash, 0.12);
    }
    // Without armour every hit is whole.
    Fight plain(1);
    plain.tough();
    // The same age at which the armoured boss was closed, so only the boss itself can explain the
    // difference.
    plain.game->time = plain.game->boss_fight.boss_spawn_t() + 4.5;
    plain.game->boss_fight.damage(10);
    EXPECT_DOUBLE_EQ(plain.b().hp, 1e9 - 10);
}

TEST(BossDamage, BrokenFiguresAreIgnored) {
    Fight h(1);
    Game& g = *h.game;
    double hp = g.boss_fight.boss()->hp;
    // A NaN in the hit points would compare false with everything, so the boss could never be
    // found dead; an infinite hit would end the fight at once.
    g.boss_fight.damage(NAN);
    g.boss_fight.damage(INFINITY);
    EXPECT_DOUBLE_EQ(g.boss_fight.boss()->hp, hp);
}

TEST(BossFight, PaysAHundredEveryHalfSecond) {
    Fight h(1);
    Game& g = *h.game;
    // The fight has to last the whole 30 seconds, and the defeat reward would spoil the sum.
    h.tough();
    int64_t before = g.prog.money;
    double t0 = g.time;
    h.run_until(t0 + 30);
    // Thirty seconds hold 60 payments of 100; the margin allows two more or fewer at the ends.
    EXPECT_NEAR(double(g.prog.money - before), 6000, 200);
}

TEST(BossFight, ItsBodyRamsTheShip) {
    Fight h(1, 2, {});
    Game& g = *h.game;
    h.tough();
    // The ship must be open to harm and stand on the boss's centre, or the first ram would not
    // count.
    g.run.invuln = 0;
    g.run.hp = g.run.hp_max = 10;
    g.run.player_x = g.boss_fight.boss()->pos.x;
    g.run.player_y = g.boss_fight.boss()->pos.y;
    g.boss_fight.update(0);
    // A ram costs 3 hit points. The second update takes no time either, so the protection gained
    // from the first has not run down.
    EXPECT_EQ(g.run.hp, 7);
    g.boss_fight.update(0);
    EXPECT_EQ(g.run.hp, 7) << "one ram per invulnerability";
}

TEST(BossFight, FlashesWhenHit) {
    Fight h(1);
    Game& g = *h.game;
    h.tough();
    g.boss_fight.damage(1);
    // damage() only starts the flash; the sprite changes on the next update.
    g.boss_fight.update(1.0 / 60);
    // Lit: the mask in its flash colours, a little larger.
    EXPECT_EQ(g.boss_fight.boss()->node->texture, g.boss_fight.flash_tex(1));
    EXPECT_NE(g.boss_fight.flash_tex(1), g.boss_fight.tex(1));
    // 6 percent larger than the resting scale: 3 x 1.06.
    EXPECT_NEAR(g.boss_fight.boss()->node->scale.x, 3.18, 1e-4);
    // With the update above this makes eleven frames, about 0.18 seconds, longer than the 0.12 a
    // flash lasts.
    for (int i = 0; i < 10; ++i) g.boss_fight.update(1.0 / 60);
    EXPECT_EQ(g.boss_fight.boss()->node->texture, g.boss_fight.tex(1));
    EXPECT_FLOAT_EQ(g.boss_fight.boss()->node->tint.r, 1.0f);
    EXPECT_FLOAT_EQ(g.boss_fight.boss()->node->scale.x, 3.0f);
}

TEST(BossFight, ImmunityReportsTheFightEveryFiveSeconds) {
    Fight h(1);
    Game& g = *h.game;
    h.tough();
    // Just past the second report, due at 10 seconds, and well short of a third.
    h.run_until(10.1);
    int n = 0;
    // rfind with position 0 can match only at the start of the line, so this counts lines that
    // begin with the title.
    for (const auto& l : h.out) n += l.rfind("босс " + g.boss_fight.boss_title() + " hp=", 0) == 0;
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(h.saw(" фаза=1 t=5.0 игрок.x="));
}

TEST(BossMove, EveryBossKeepsItsWholeMaskInsideTheField) {
    // The rushing bosses (levels 8 and 23) leave their home row on purpose and dive at the
    // ship, but like every other boss they never take a filled cell outside the field,
    // wherever the ship waits.
    const Vec2 ships[] = {{22, 468}, {266, 300}, {144, 40}};
    for (int lvl = 1; lvl <= 24; ++lvl)
        for (Vec2 ship : ships) {
            Fight h(lvl);
            Game& g = *h.game;
            h.tough();
            const auto& rec = boss_data::get_boss(lvl);
            // Inverted at first, so the first filled cell sets all four. They gather the extremes
            // of the whole run, which gives one failure per side instead of one per frame.
            double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
            for (int f = 0; f < 60 * 10 && g.boss_fight.boss(); ++f) {
                // Put back before every step so that the ship waits in the same place whatever the
                // step does to it.
                g.run.player_x = ship.x;
                g.run.player_y = ship.y;
                h.step();
                // The step may have ended the fight, so the pointer is checked again before it is
                // read.
                if (!g.boss_fight.boss()) break;
                const Vec2 c = g.boss_fight.boss()->pos;
                for (int row = 0; row < boss_data::BOSS_MASK_H; ++row)
                    for (int col = 0; col < boss_data::BOSS_MASK_W; ++col) {
                        // Only filled cells count: a mask with empty margins may bring its outline
                        // past the edge.
                        if (!boss_data::cell_filled(rec, col, row)) continue;
                        // The cell's left edge, measured from the centre: column 0 starts 7 x 6 =
                        // 42 units to the left of the boss.
                        const double x0 = c.x + (col - boss_data::BOSS_MASK_W / 2.0) * boss_data::BOSS_CELL;
                        const double y0 = c.y + (row - boss_data::BOSS_MASK_H / 2.0) * boss_data::BOSS_CELL;
                        left = std::min(left, x0);
                        right = std::max(right, x0 + boss_data::BOSS_CELL);
                        top = std::min(top, y0);
                        bottom = std::max(bottom, y0 + boss_data::BOSS_CELL);
                    }
            }
            const std::string at = "level " + std::to_string(lvl) + ", ship at " + std::to_string(int(ship.x)) + "," +
                                   std::to_string(int(ship.y));
            EXPECT_GE(left, 0) << at;
            EXPECT_LE(right, VIEW_W) << at;
            EXPECT_GE(top, 0) << at;
            EXPECT_LE(bottom, g.view.h) << at;
        }
}
