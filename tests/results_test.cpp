// The result screen and the game-over overlay.
#include <gtest/gtest.h>
#include "gfx/colors.h"
#include "gfx/fx.h"
#include "gfx/pixel_font.h"
#include "harness.h"
#include "l10n/l10n.h"

namespace {

// Each test runs a whole game through Harness, puts figures into its run state, opens the result
// or game-over screen and steps a frame before looking. What is drawn is read back from the
// sprites in parts(). Texts are compared as textures, which works because make_texture gives an
// equal TexturePtr for the same text and colour. Taps and keys go in through the harness, and the
// outcome is read from the screen, the selected level and the difficulty setting.
const Color RED = Color::hex("ff3b3b");
const Color ACH_GREY = Color::hex("6b7689");
const Color CYAN = Color::hex("7df9ff");

// A cleared level's screen with the given run counters.
void show(Harness& h, int64_t lvl, int64_t dmg, int64_t killed, int64_t spawned, int64_t lost, int64_t bonus) {
    Game& g = *h.game;
    g.run.level = lvl;
    // The unlocked level never goes down here and stops at 24: clearing level 3 unlocks 4,
    // clearing 24 leaves 24.
    g.prog.unlocked = std::max<int64_t>(g.prog.unlocked, std::min<int64_t>(24, lvl + 1));
    // The next level is already selected before the screen opens, so a tap that chooses nothing
    // still leaves level 4 selected after level 3.
    g.sel_level = std::min<int64_t>(24, lvl + 1);
    g.run.run_dmg = dmg;
    g.run.run_killed = killed;
    g.run.run_spawn = spawned;
    g.run.run_cash_lost = lost;
    // The two money figures are fixed, so the total row is 26 + 40 + bonus: 66 without a bonus.
    g.run.run_money_kills = 26;
    g.run.run_money_boss = 40;
    g.run.ach_bonus_money = bonus;
    // The cursor goes back to NEXT LEVEL before the screen opens, so its button is the lit one at
    // the start.
    g.results.set_cursor(0);
    g.screen = Screen::Complete;
    g.hud.hide();
    g.results.open();
    h.step();
}

TexturePtr tx(const std::string& s, Color c) { return pixel_font::make_texture(s, c); }

// The figures are aligned on their right edge, so pos.x changes with the number of digits and only
// this sum stays constant.
double right(const Sprite* s) { return s->pos.x + s->texture->width() * s->scale.x; }

}  // namespace

TEST(Results, RunFiguresWithTheirColours) {
    Harness h;
    Game& g = *h.game;
    g.run.diff = 2;
    show(h, 3, 2, 42, 44, 2, 0);
    EXPECT_EQ(g.results.parts().head[0]->texture, tx("LEVEL 3 CLEARED", COL_GOLD));
    EXPECT_EQ(g.results.parts().head[1]->texture, tx(l10n::tx("normal"), COL_GOLD));
    EXPECT_EQ(g.results.parts().rows[0][1]->texture, tx("2", COL_TEXT));
    EXPECT_EQ(g.results.parts().rows[1][1]->texture, tx("42 / 44", COL_TEXT));
    // Lost money is red when above zero; the French test below has a zero here in the plain text
    // colour.
    EXPECT_EQ(g.results.parts().rows[2][1]->texture, tx("2", RED));
    EXPECT_EQ(g.results.parts().rows[3][1]->texture, tx("x1.3", COL_TEXT));
    // Damage 2, 42 kills of 44 and 2 lost miss all three achievements, so every line is grey but
    // still names its factor.
    for (int k = 0; k < 3; ++k) {
        const char* keys[3] = {"ach_no_damage", "ach_all_enemies", "ach_all_money"};
        EXPECT_EQ(g.results.parts().ach_text[size_t(k)]->texture, tx(l10n::tx(keys[k]) + " x1.5", ACH_GREY)) << k;
        EXPECT_FLOAT_EQ(g.results.parts().ach_text[size_t(k)]->pos.y, 180 + 22 * k);
    }
    EXPECT_EQ(g.results.parts().rows[6][1]->texture, tx("0", COL_TEXT)) << "a zero in a money row is white";
    EXPECT_EQ(g.results.parts().rows[4][1]->texture, tx("26", COL_CASH));
    // 26 from kills + 40 from the boss + 0 bonus.
    EXPECT_EQ(g.results.parts().rows[7][1]->texture, tx("66", COL_CASH));
    // The wide step from 150 to 256 leaves room for the achievement lines at 180, 202 and 224.
    const double ys[8] = {78, 102, 126, 150, 256, 280, 304, 332};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(g.results.parts().rows[i][0]->pos.x, 18) << i;
        EXPECT_FLOAT_EQ(g.results.parts().rows[i][0]->pos.y, float(ys[i])) << i;
        // 270 leaves the same 18 units at the right of the 288-wide view as the labels have at the
        // left.
        EXPECT_FLOAT_EQ(right(g.results.parts().rows[i][1]), 270) << i;
    }
    EXPECT_TRUE(g.results.parts().cash->visible);
    EXPECT_FLOAT_EQ(g.results.parts().cash->pos.y, 346);
}

TEST(Results, EarnedAchievementsAreWhiteAndTheBonusGreen) {
    Harness h({"--lang=fr"});
    Game& g = *h.game;
    g.run.diff = 3;
    show(h, 5, 0, 44, 44, 0, 30);
    // French swaps the decimal point for a comma in the factors as well as translating the words.
    EXPECT_EQ(g.results.parts().ach_text[0]->texture, tx(l10n::tx("ach_no_damage", "fr") + " x1,5", COL_TEXT));
    EXPECT_EQ(g.results.parts().rows[2][1]->texture, tx("0", COL_TEXT));
    EXPECT_EQ(g.results.parts().rows[3][1]->texture, tx("x1,6", COL_TEXT));
    EXPECT_EQ(g.results.parts().rows[6][1]->texture, tx("30", COL_CASH));
    EXPECT_EQ(g.results.parts().rows[0][0]->texture, tx(l10n::tx("damage_taken", "fr"), COL_TEXT));
    EXPECT_EQ(g.results.parts().btn_texts[0]->texture, tx(l10n::tx("next_level", "fr"), CYAN));
    EXPECT_EQ(g.results.parts().btn_texts[1]->texture, tx(l10n::tx("replay", "fr"), COL_TEXT));
}

TEST(Results, ButtonsAndTheirBandsMoveDownOnTallScreens) {
    Harness h({}, 612);
    Game& g = *h.game;
    show(h, 3, 0, 1, 1, 0, 0);
    // 100 units more height than the default 512 moves the buttons down by 100, while the rows
    // keep their places, as the check on the total row shows.
    EXPECT_FLOAT_EQ(g.results.parts().btn_frame->pos.y, 480);
    EXPECT_FLOAT_EQ(g.results.parts().btn_frame->pos.x, 60);
    EXPECT_FLOAT_EQ(g.results.parts().btn_texts[0]->pos.y, 494);
    EXPECT_FLOAT_EQ(g.results.parts().btn_texts[1]->pos.y, 544);
    EXPECT_FLOAT_EQ(g.results.parts().rows[7][0]->pos.y, 332);
    // At the default height this would be 450, inside REPLAY's band; the bands have to move with
    // the drawn buttons.
    h.press({144, 550});
    h.step();
    EXPECT_EQ(g.screen, Screen::Hangar);
    EXPECT_EQ(g.sel_level, 3) << "REPLAY";
}

TEST(Results, DebugResultScreenShowsNoPodsOrFlames) {
    // A real completion leaves the ship above the top after its fly-off; the debug screen
    // must look the same, with nothing of the ship drawn over REPLAY.
    Harness h({"--result"});
    Game& g = *h.game;
    h.steps(30);
    ASSERT_EQ(g.screen, Screen::Complete);
    EXPECT_FALSE(g.combat.pod_a()->visible || g.combat.pod_b()->visible);
    // A flame's own flag may stay set as long as the ship is hidden.
    EXPECT_FALSE(g.ship->visible && (g.combat.flame_a()->visible || g.combat.flame_b()->visible));
    EXPECT_TRUE(g.look.fx_front->sparks.empty()) << "engine sparks";
}

TEST(Results, TapBands) {
    // A tap between or outside the bands leaves too, but keeps the selected level and plays no
    // sound. REPLAY also copies the run's difficulty, 3, into the setting.
    struct Case { float y; int64_t sel; int64_t diff_setting; bool sound; };
    // Level 3 played on HARD while the setting says EASY; the completion selected level 4.
    const Case cases[] = {
        {380, 4, 1, true}, {422, 4, 1, true}, {450, 3, 3, true}, {470, 3, 3, true},
        {425, 4, 1, false}, {200, 4, 1, false}, {480, 4, 1, false},
    };
    for (const auto& c : cases) {
        Harness h({"--sndlog"});
        Game& g = *h.game;
        g.run.diff = 3;
        g.prog.diff_setting = 1;
        show(h, 3, 0, 1, 1, 0, 0);
        // Sounds logged while the screen was opening must not count as the tap's.
        h.out.clear();
        h.press({144, c.y});
        h.step();
        EXPECT_EQ(g.screen, Screen::Hangar) << c.y;
        EXPECT_EQ(g.sel_level, c.sel) << c.y;
        EXPECT_EQ(g.prog.diff_setting, c.diff_setting) << c.y;
        EXPECT_EQ(h.saw("sfx tap"), c.sound) << c.y;
    }
}

TEST(Results, NextLevelAfterTheLastLevelReplaysIt) {
    Harness h;
    Game& g = *h.game;
    // With 24 as the highest level, show() selects 24 again and NEXT LEVEL has nowhere further to
    // go.
    g.prog.unlocked = 24;
    show(h, 24, 0, 1, 1, 0, 0);
    h.tap_key(Key::Enter);
    EXPECT_EQ(g.screen, Screen::Hangar);
    EXPECT_EQ(g.sel_level, 24);
}

TEST(Results, KeysToggleTheChoice) {
    Harness h;
    Game& g = *h.game;
    show(h, 2, 0, 1, 1, 0, 0);
    h.tap_key(Key::Down);
    EXPECT_EQ(g.results.cursor(), 1);
    EXPECT_EQ(g.results.parts().btn_texts[1]->texture, tx(l10n::tx("replay"), CYAN));
    EXPECT_EQ(g.results.parts().btn_texts[0]->texture, tx(l10n::tx("next_level"), COL_TEXT));
    EXPECT_TRUE(g.results.parts().btn_frame->visible) << "the frame stays around NEXT LEVEL";
    // Down, W and S move the cursor 0 to 1, 0 and 1 again, so the choice stands on REPLAY when R
    // is pressed. Level 3 was selected on opening, so ending on 2 proves the replay.
    h.tap_key(Key::W);
    EXPECT_EQ(g.results.cursor(), 0);
    h.tap_key(Key::S);
    h.tap_key(Key::R);
    EXPECT_EQ(g.screen, Screen::Hangar);
    EXPECT_EQ(g.sel_level, 2);
    EXPECT_FALSE(g.results.parts().rows[0][0]->visible);
}

namespace {

// Starts a real level first so that the HUD with its caption sprites exists, then forces the
// game-over screen with a fresh delay and a hidden caption.
void die(Harness& h) {
    Game& g = *h.game;
    g._goto_hangar();
    g._start_level();
    h.step();
    g.screen = Screen::GameOver;
    g.run.go_delay = 1.3;
    g.game_over.hide_caption();
}

}  // namespace

TEST(GameOver, CaptionShowsAfterTheDelayInItsPlace) {
    // The caption keeps the same height in a taller window, unlike the result buttons.
    for (float view_h : {512.0f, 612.0f}) {
        Harness h({}, view_h);
        Game& g = *h.game;
        die(h);
        // The 1.3 s delay is still running after these steps and is over after the next 30.
        h.steps(60);
        ASSERT_TRUE(g.hud.parts().go_title);
        EXPECT_FALSE(g.hud.parts().go_title->visible);
        h.steps(30);
        EXPECT_TRUE(g.hud.parts().go_title->visible);
        EXPECT_TRUE(g.hud.parts().go_btn->visible);
        EXPECT_TRUE(g.hud.parts().go_btn_text->visible);
        EXPECT_FLOAT_EQ(g.hud.parts().go_title->pos.y, 214);
        EXPECT_FLOAT_EQ(g.hud.parts().go_btn->pos.y, 252);
        const float tw = g.hud.parts().go_btn_text->texture->width() * g.hud.parts().go_btn_text->scale.x;
        const float th = g.hud.parts().go_btn_text->texture->height() * g.hud.parts().go_btn_text->scale.y;
        // "TO HANGAR" (135 units) is wider than the 124-unit frame: the frame grows round it.
        const float fw = float(g.hud.parts().go_btn->texture->width());
        // For a text 135 wide the frame is 135 + 16 = 151, and its left edge is round((288 - 151)
        // / 2) = 69.
        EXPECT_FLOAT_EQ(fw, std::round(tw) + 16);
        EXPECT_FLOAT_EQ(g.hud.parts().go_btn->pos.x, std::round((288 - fw) / 2));
        EXPECT_GE(g.hud.parts().go_btn_text->pos.x, g.hud.parts().go_btn->pos.x + 4) << "the text stays inside its frame";
        EXPECT_LE(g.hud.parts().go_btn_text->pos.x + tw, g.hud.parts().go_btn->pos.x + fw - 4);
        EXPECT_FLOAT_EQ(g.hud.parts().go_btn_text->pos.y, std::round(252 + (44 - th) / 2));
        h.tap_key(Key::Space);
        EXPECT_EQ(g.screen, Screen::Hangar);
        EXPECT_FALSE(g.hud.parts().go_title->visible);
    }
}

TEST(GameOver, EarlyTapLeavesEarlyKeyDoesNot) {
    {
        Harness h;
        die(h);
        h.steps(12);
        // A key inside the delay is ignored, so one still being pressed from the fight can't skip
        // the caption.
        h.tap_key(Key::Enter);
        EXPECT_EQ(h.game->screen, Screen::GameOver);
    }
    {
        Harness h;
        die(h);
        h.steps(12);
        // A tap at the same moment does leave, and the caption must not appear afterwards in the
        // hangar.
        h.press({144, 300});
        h.step();
        EXPECT_EQ(h.game->screen, Screen::Hangar);
        EXPECT_FALSE(h.game->hud.parts().go_title->visible);
    }
}
