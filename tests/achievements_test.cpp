// Level achievements: records that are only ever raised, the icon row's layout, icons going
// out and blinking, losing all at death, the completion bonus and the level-select marks.
#include <gtest/gtest.h>
#include <cmath>
#include "gfx/colors.h"
#include "gfx/mask_data.h"
#include "harness.h"

namespace {

// Checks the achievement records, the three HUD icons, the completion bonus and the small level
// marks. The Ach fixture starts a real run on level 2 at difficulty 1 and empties the field; its
// tests then set the run counters by hand and call update_hud to see which icons go out. Tests
// that need another screen height or command-line switches build their own Harness instead.
struct Ach : ::testing::Test {
    Harness h{};
    Game& g = *h.game;
    void SetUp() override {
        g.sel_level = 2;
        g.prog.diff_setting = 1;
        g._start_level();
        g._clear_field();
        // Zeroed after the level has started, so the enemy icon is judged against the spawns a
        // test declares itself.
        g.run.run_spawn = 0;
    }
    // Returns a reference into the live row, so a test can hold it and watch the icon change from
    // one update_hud to the next. An absent kind gives a default icon, static so that the
    // reference outlives the call.
    const Achievements::Icon& icon(AchKind kind) {
        for (const auto& ic : g.ach.hud())
            if (ic.kind == kind) return ic;
        static Achievements::Icon none;
        return none;
    }
};

// Compares all four channels, alpha included, with one step of slack for rounding: an alpha of
// 0.45 is 114.75 of 255, rounds to 115, and passes as 114 to 116.
bool px_is(const Texture& t, int x, int y, const Color& c) {
    const uint8_t* p = t.image.at(x, y);
    auto b = [](float v) { return int(std::lround(v * 255)); };
    return std::abs(p[0] - b(c.r)) <= 1 && std::abs(p[1] - b(c.g)) <= 1 && std::abs(p[2] - b(c.b)) <= 1 &&
           std::abs(p[3] - b(c.a)) <= 1;
}

}  // namespace

TEST_F(Ach, RecordsAreRaisedNeverLoweredAndCounted) {
    EXPECT_EQ(g.ach.get(5), (std::array<int64_t, 3>{0, 0, 0}));
    EXPECT_EQ(g.ach.count(5), 0);
    g.ach.merge(5, {1, 0, 1});
    EXPECT_EQ(g.ach.key(5), "5");
    EXPECT_EQ(g.ach.count(5), 2);
    // The zeros in the second merge must not clear what the first one set; the result holds the
    // higher value in each slot.
    g.ach.merge(5, {0, 1, 0});
    EXPECT_EQ(g.ach.get(5), (std::array<int64_t, 3>{1, 1, 1}));
    EXPECT_EQ(g.ach.count(4), 0);  // other levels untouched
}

TEST(AchLayout, TheIconRowSitsInTheBottomRightCornerOnEveryHeight) {
    // Two heights, because the row hangs from the bottom edge and has to move with it.
    for (float vh : {512.0f, 640.0f}) {
        Harness h{{}, vh};
        Game& g = *h.game;
        ASSERT_EQ(g.ach.hud().size(), 3u);
        const double bottom = g.view.h - 8;
        struct Want { AchKind kind; double left; int px; const MaskRows* rows; };
        const Want want[] = {{AchKind::Shield, 215, 2, &SHIELD_ROWS}, {AchKind::Enemy, 240, 1, &ENEMY_BADGE_ROWS},
                             {AchKind::Dollar, 265, 3, &DOLLAR_ROWS}};
        for (size_t k = 0; k < 3; ++k) {
            const Achievements::Icon& ic = g.ach.hud()[k];
            EXPECT_EQ(ic.kind, want[k].kind);
            // The node is placed by its texture, which is larger than the visible drawing. The
            // dollar, drawn from 265 with 3-unit pixels, has a border of 9, so its node sits at
            // 256.
            const double border = 3.0 * want[k].px;  // the mask texture's transparent border
            EXPECT_FLOAT_EQ(ic.node->pos.x, float(want[k].left - border)) << name(ic.kind);
            EXPECT_FLOAT_EQ(ic.node->pos.y + float(border) + float(want[k].rows->size() * size_t(want[k].px)),
                            float(bottom))
                << name(ic.kind);
            EXPECT_EQ(ic.node->layer, Z_ACH);
        }
        // The dollar, the last icon, ends 8 units from the right edge.
        EXPECT_DOUBLE_EQ(265 + 5 * 3, VIEW_W - 8);
    }
}

TEST_F(Ach, ABrokenConditionBlinksForOnePointOneSecondsThenStaysDim) {
    const Achievements::Icon& shield = icon(AchKind::Shield);
    ASSERT_TRUE(shield.node);
    EXPECT_TRUE(shield.node->visible);
    // One point of damage is enough to break the shield's condition.
    g.run.run_dmg = 1;
    g.ach.update_hud(Harness::DT);
    EXPECT_FALSE(shield.alive);
    EXPECT_DOUBLE_EQ(shield.blink, 1.1);
    int on = 0, off = 0;
    // A blink of 1.1 s takes about 66 steps of 1/60 s, so 80 leaves room to see its end.
    for (int i = 0; i < 80; ++i) {
        g.ach.update_hud(Harness::DT);
        // Leaves before counting the step on which the blink runs out, since the lit texture is
        // required just while blinking; until then visibility alone flips.
        if (shield.blink <= 0) break;
        EXPECT_EQ(shield.node->texture, shield.tex_on);
        (shield.node->visible ? on : off)++;
    }
    EXPECT_GT(on, 20);  // half on, half off, every 0.11 s
    EXPECT_GT(off, 20);
    g.ach.update_hud(Harness::DT);
    EXPECT_EQ(shield.node->texture, shield.tex_dim);
    EXPECT_TRUE(shield.node->visible);
    g.run.run_dmg = 0;  // lost for the rest of the run even when the condition clears
    g.ach.update_hud(Harness::DT);
    EXPECT_FALSE(shield.alive);
    EXPECT_TRUE(icon(AchKind::Enemy).alive);
    EXPECT_TRUE(icon(AchKind::Dollar).alive);
}

TEST_F(Ach, AnEscapedEnemyDimsTheEnemyIconAndOneStillFlyingDoesNot) {
    auto e = g.enemies.new_enemy(0);
    e->counted = true;
    g.field.enemies.push_back(std::move(e));
    // One spawned, none killed, one counted enemy still flying: the numbers balance and the icon
    // stays lit. Once that enemy is no longer alive and was not killed, nothing accounts for the
    // spawn.
    g.run.run_spawn = 1;
    g.ach.update_hud(Harness::DT);
    EXPECT_TRUE(icon(AchKind::Enemy).alive);
    g.field.enemies.back()->alive = false;  // flew off without being killed
    g.ach.update_hud(Harness::DT);
    EXPECT_FALSE(icon(AchKind::Enemy).alive);
    // The boss's escorts are not counted either way.
    EXPECT_FALSE(g.ach.hud_lost(AchKind::Shield));
}

TEST_F(Ach, ALostCoinDimsTheDollarIcon) {
    // The coin starts 13.9 units below the field, and one step at 100 units per second carries it
    // about 1.7 further, which is enough for it to count as lost.
    g.coins.drop({100, float(g.view.h) + 13.9f}, 4);
    g.field.pickups.back()->vel = {0, 100};
    g.coins.update(Harness::DT, g.view.h);
    g.ach.update_hud(Harness::DT);
    EXPECT_FALSE(icon(AchKind::Dollar).alive);
    EXPECT_TRUE(icon(AchKind::Shield).alive);
}

TEST_F(Ach, DeathPutsOutEveryIconAndANewRunLightsThemAgain) {
    g.run.run_dmg = 1;
    // The update that notices the damage starts the full 1.1 s and takes nothing off it, however
    // long the step, so the shield still reads 1.1 below.
    g.ach.update_hud(0.5);
    g.ach.lose_all();
    for (const auto& ic : g.ach.hud()) EXPECT_FALSE(ic.alive) << name(ic.kind);
    EXPECT_NEAR(icon(AchKind::Enemy).blink, 1.1, 1e-9);
    EXPECT_NEAR(icon(AchKind::Shield).blink, 1.1, 1e-9);  // already blinking: its blink goes on
    for (int i = 0; i < 80; ++i) g.ach.update_hud(Harness::DT);
    for (const auto& ic : g.ach.hud()) EXPECT_EQ(ic.node->texture, ic.tex_dim);
    EXPECT_EQ(g.ach.hud_state(), "shield=погас enemy=погас dollar=погас");
    // Starting again must undo all of it: alive flags, lit textures and visibility.
    g._start_level();
    for (const auto& ic : g.ach.hud()) {
        EXPECT_TRUE(ic.alive);
        EXPECT_EQ(ic.node->texture, ic.tex_on);
        EXPECT_TRUE(ic.node->visible);
    }
}

TEST_F(Ach, CompletionRecordsTheRunAndPaysHalfACoinPerCoinPerAchievement) {
    g.prog.ach["2"] = {1, 0, 0};  // NO DAMAGE earned on an earlier run
    // This run does not earn the shield, so the record of 1 checked below comes from the earlier
    // run.
    g.run.run_dmg = 1;
    g.run.run_spawn = 10;
    g.run.run_killed = 10;
    g.run.run_cash_lost = 0;
    g.run.run_cash_taken = 29;
    const int64_t before = g.prog.money;
    g._complete_level();
    EXPECT_EQ(g.ach.get(2), (std::array<int64_t, 3>{1, 1, 1}));
    // Two achievements were earned in this run, so 29 coins * 0.5 * 2 = 29. Counting the older
    // shield record too would have given 43.5.
    EXPECT_EQ(g.run.ach_bonus_money, 29);
    EXPECT_EQ(g.prog.money, before + 29);
    for (const auto& ic : g.ach.hud()) EXPECT_FALSE(ic.node->visible);  // hidden with the HUD
}

TEST_F(Ach, LevelMarksLightTheFirstEarnedCount) {
    // Three marks 6 units wide, one every 10 units: 2 * 10 + 6 = 26.
    EXPECT_EQ(g.ach.marks_w(), 26);
    TexturePtr t = g.ach.marks_tex(2);
    ASSERT_EQ(t->width(), 26);
    ASSERT_EQ(t->height(), 6);
    EXPECT_EQ(g.ach.marks_tex(2), t);  // cached
    for (int k = 0; k < 3; ++k) {
        const Color want = k < 2 ? TROPHY_GOLD : BADGE_DIM.with_alpha(0.45f);
        // Opposite corners of a mark, (0, 0) and (5, 5), are probed to show that it fills its full
        // 6 by 6 square.
        EXPECT_TRUE(px_is(*t, 10 * k, 0, want)) << k;
        EXPECT_TRUE(px_is(*t, 10 * k + 5, 5, want)) << k;
        if (k < 2) {
            EXPECT_EQ(t->image.at(10 * k + 6, 2)[3], 0) << k;  // the gap between marks
        }
    }
    // With nothing earned the marks are still drawn, all dim.
    TexturePtr none = g.ach.marks_tex(0);
    EXPECT_TRUE(px_is(*none, 0, 0, BADGE_DIM.with_alpha(0.45f)));
}

TEST(AchDriver, TheAchTestDriverReportsEachIconGoingOut) {
    // The switches make the game play the scenario by itself, so the test just runs the clock and
    // looks for the printed lines: the shield going out, then the dollar after one coin is lost.
    Harness h{{"--achtest", "--achlog"}};
    h.run_until(6.2);
    EXPECT_TRUE(h.saw("achtest: в начале: shield=горит"));
    EXPECT_TRUE(h.saw("достижение погасло: shield"));
    EXPECT_TRUE(h.saw("achtest: после потери монеты (потеряно 1)"));
    EXPECT_TRUE(h.saw("достижение погасло: dollar"));
}
