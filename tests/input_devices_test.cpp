// Every way in: keys on every screen (by place for movement, by printed letter for
// shortcuts), a press between two frames, held menu keys, the gamepad alone, the mouse
// pointing and hiding. All through injected events, as a player's would arrive.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "harness.h"

namespace {

// A key pressed and released before the next frame looks.
void flick(Harness& h, Key k) {
    h.key_down(k);
    h.key_up(k);
    h.step();
}

}  // namespace

TEST(Keys, APressAndReleaseBetweenTwoFramesStillCounts) {
    struct Case { const char* name; std::vector<std::string> args; std::function<void(Harness&)> setup; Key key;
                  Screen want; };
    const Case cases[] = {
        {"title Enter", {}, [](Harness&) {}, Key::Enter, Screen::Levels},
        {"hangar Space", {"--hangar"}, [](Harness&) {}, Key::Space, Screen::Play},
        {"hangar E", {"--hangar"}, [](Harness&) {}, Key::E, Screen::Arsenal},
        {"pause Y", {"--hangar"}, [](Harness& h) { h.tap_key(Key::Space); h.back(); h.step(); }, Key::Y, Screen::Hangar},
    };
    for (const Case& c : cases) {
        Harness h(c.args);
        c.setup(h);
        flick(h, c.key);
        EXPECT_EQ(h.game->screen, c.want) << c.name;
    }
}

TEST(Keys, ShortcutsFollowThePrintedLetterMovementThePlace) {
    // German: the key printed Y (where QWERTY has Z) quits from the pause panel; the key at
    // the Y place prints Z there and does nothing.
    {
        Harness h({"--hangar"});
        h.tap_key(Key::Space);
        h.back();
        h.step();
        ASSERT_TRUE(h.game->paused);
        h.key_as(Key::None, Key::None, true);  // Z on a German keyboard: none of ours
        h.step();
        EXPECT_TRUE(h.game->paused);
        h.key_as(Key::None, Key::Y, true);
        h.step();
        EXPECT_EQ(h.game->screen, Screen::Hangar);
    }
    // Colemak: the key printed E (at the QWERTY K place) opens the arsenal; the E place,
    // which prints F there, does not.
    {
        Harness h({"--hangar"});
        h.key_as(Key::None, Key::None, true);
        h.step();
        h.key_as(Key::None, Key::None, false);
        h.step();
        EXPECT_EQ(h.game->screen, Screen::Hangar);
        h.key_as(Key::None, Key::E, true);
        h.step();
        EXPECT_EQ(h.game->screen, Screen::Arsenal);
    }
    // French: the title moves with the W place (printed Z), not with the letter W.
    {
        Harness h;
        h.key_as(Key::None, Key::W, true);
        h.step();
        EXPECT_EQ(h.game->title.cursor(), 0);
        h.key_as(Key::W, Key::None, true);
        h.step();
        EXPECT_EQ(h.game->title.cursor(), h.game->title.items() - 1) << "up from the first goes round to the last";
    }
}

TEST(Keys, AHeldMenuKeyRepeatsOnItsOwnScreenOnly) {
    Harness h({"--levels"});
    Game& g = *h.game;
    g.prog.unlocked = 24;
    g.sel_level = 1;
    h.key_down(Key::Right);
    h.run_until(g.time + 1.0);
    h.key_up(Key::Right);
    h.step();
    // The press, then one every 0.1 s from 0.4 s on: 1 + 7 in a second.
    EXPECT_EQ(g.sel_level, 1 + 1 + 6);
    // Held across a screen change, it does not act on the next screen.
    h.key_down(Key::Down);
    h.steps(3);
    const int64_t lvl = g.sel_level;
    h.tap_key(Key::Enter);
    ASSERT_EQ(g.screen, Screen::Hangar);
    EXPECT_EQ(lvl, g.sel_level);
    h.run_until(g.time + 1.0);
    EXPECT_EQ(g.hangar.cursor(), HangarScreen::START) << "the hangar's cursor stayed put";
}

TEST(Keys, EveryActionOfTheSettingsAndTheHangar) {
    {
        Harness h({"--settings"});
        Game& g = *h.game;
        ASSERT_EQ(g.settings.cursor(), SettingsScreen::BACK);
        const int64_t diff = g.prog.diff_setting;
        // BACK, ABOUT, CONTROLS, RESET, CALM, LANGUAGE, DIFFICULTY (no fullscreen row headless)
        for (int i = 0; i < 6; ++i) h.tap_key(Key::Up);
        EXPECT_EQ(g.settings.cursor(), 2);
        h.tap_key(Key::Enter);
        EXPECT_EQ(g.prog.diff_setting, diff % 3 + 1);
        // The reset by keys: two presses on its row.
        g.prog.money = 999;
        h.tap_key(Key::Down);
        h.tap_key(Key::Down);
        h.tap_key(Key::Down);
        EXPECT_EQ(g.settings.cursor(), SettingsScreen::RESET);
        h.tap_key(Key::Enter);
        EXPECT_TRUE(g.settings.armed());
        EXPECT_EQ(g.prog.money, 999);
        h.tap_key(Key::Space);
        EXPECT_EQ(g.prog.money, 0);
        // The lit frame follows the cursor (the BACK frame is frames()[0]).
        EXPECT_FLOAT_EQ(g.settings.frames()[1 + SettingsScreen::RESET]->tint.r, 1.0f);
        EXPECT_LT(g.settings.frames()[0]->tint.r, 1.0f);
        for (int i = 0; i < 3; ++i) h.tap_key(Key::Down);  // over CONTROLS and ABOUT to BACK
        ASSERT_EQ(g.settings.cursor(), SettingsScreen::BACK);
        h.tap_key(Key::Enter);
        EXPECT_EQ(g.screen, Screen::Title);
    }
    {
        Harness h({"--shop"});
        Game& g = *h.game;
        ASSERT_EQ(g.hangar.cursor(), HangarScreen::START);
        h.tap_key(Key::Num4);
        EXPECT_EQ(g.prog.rocket_lvl, 1);
        const int64_t gun = g.combat.gun_lvl(g.prog.gun_sel);
        h.tap_key(Key::Num5);
        EXPECT_EQ(g.combat.gun_lvl(g.prog.gun_sel), gun + 1);
        // By the cursor: up from START to the rockets row, three steps.
        for (int i = 0; i < 3; ++i) h.tap_key(Key::Up);
        EXPECT_EQ(g.hangar.cursor(), 3);
        EXPECT_TRUE(g.hangar.rows[3][RowPart::Frame]->visible);
        h.tap_key(Key::Enter);
        EXPECT_EQ(g.prog.rocket_lvl, 2);
        h.tap_key(Key::Down);  // the weapon row
        h.tap_key(Key::Space);
        EXPECT_EQ(g.combat.gun_lvl(g.prog.gun_sel), gun + 2);
        EXPECT_EQ(g.screen, Screen::Hangar);
    }
}

TEST(Pad, EveryScreenWithAPadAlone) {
    Harness h;
    Game& g = *h.game;
    h.pad_plug(true);
    h.step();
    // Title → settings: down, A; difficulty: up six times (over ABOUT, CONTROLS, RESET, CALM
    // and LANGUAGE; no fullscreen row without a window), A; back with B.
    h.pad_tap(PadButton::Down);
    h.pad_tap(PadButton::A);
    ASSERT_EQ(g.screen, Screen::Settings);
    const int64_t diff = g.prog.diff_setting;
    for (int i = 0; i < 6; ++i) h.pad_tap(PadButton::Up);
    h.pad_tap(PadButton::A);
    EXPECT_EQ(g.prog.diff_setting, diff % 3 + 1);
    h.advance_ms(500);
    h.pad_tap(PadButton::B);
    ASSERT_EQ(g.screen, Screen::Title);
    // Title → levels → hangar → arsenal and back → play.
    h.pad_tap(PadButton::Up);
    h.pad_tap(PadButton::A);
    ASSERT_EQ(g.screen, Screen::Levels);
    h.pad_tap(PadButton::A);
    ASSERT_EQ(g.screen, Screen::Hangar);
    h.pad_tap(PadButton::Up);  // CHANGE WEAPON
    h.pad_tap(PadButton::A);
    ASSERT_EQ(g.screen, Screen::Arsenal);
    // X upgrades the highlighted weapon in place, as its price chip does.
    g.prog.money = 100000;
    const int64_t lvl = g.prog.owned.at(0);
    h.pad_tap(PadButton::X);
    EXPECT_EQ(g.prog.owned.at(0), lvl + 1);
    EXPECT_EQ(g.screen, Screen::Arsenal);
    h.pad_tap(PadButton::A);   // picks the owned first weapon and returns
    ASSERT_EQ(g.screen, Screen::Hangar);
    h.pad_tap(PadButton::Down);  // back to START
    h.pad_tap(PadButton::A);
    ASSERT_EQ(g.screen, Screen::Play);
    // The stick steers.
    const double x0 = g.run.player_x;
    h.stick(1, 0);
    h.steps(30);
    EXPECT_GT(g.run.player_x, x0 + 30);
    h.stick(0, 0);
    // Start pauses; left to YES; A quits to the hangar; B goes back to the levels.
    h.pad_tap(PadButton::Start);
    ASSERT_TRUE(g.paused);
    h.pad_tap(PadButton::Left);
    EXPECT_EQ(g.pause_panel.cursor, 0);
    h.pad_tap(PadButton::A);
    ASSERT_EQ(g.screen, Screen::Hangar);
    h.advance_ms(500);
    h.pad_tap(PadButton::B);
    EXPECT_EQ(g.screen, Screen::Levels);
}

TEST(Pad, StartResumesAndConfirmsOnMenusTheResultAndGameOverScreens) {
    {
        Harness h({"--hangar"});
        h.pad_tap(PadButton::Start);  // on a menu Start is A
        ASSERT_EQ(h.game->screen, Screen::Play);
        h.pad_tap(PadButton::Start);
        EXPECT_TRUE(h.game->paused);
        h.advance_ms(500);
        h.pad_tap(PadButton::Start);
        EXPECT_FALSE(h.game->paused);
    }
    {
        Harness h({"--result"});
        ASSERT_EQ(h.game->screen, Screen::Complete);
        h.pad_tap(PadButton::Down);
        EXPECT_EQ(h.game->results.cursor(), 1);
        h.pad_tap(PadButton::A);
        EXPECT_EQ(h.game->screen, Screen::Hangar);
    }
    {
        Harness h({"--hangar"});
        Game& g = *h.game;
        h.tap_key(Key::Space);
        g.run.invuln = 0;
        g.combat.hit_player(1000);
        ASSERT_EQ(g.screen, Screen::GameOver);
        h.run_until(g.time + 2);  // the caption is up
        h.pad_tap(PadButton::A);
        EXPECT_EQ(g.screen, Screen::Hangar);
    }
}

TEST(Pad, AStickWithinItsDeadZoneOrPulledOutDoesNotSteer) {
    Harness h({"--hangar", "--noside"});
    Game& g = *h.game;
    h.tap_key(Key::Space);
    g.run.player_x = 144;
    h.pad_plug(true);
    struct Case { float x; double speed; };
    // Dead zone 0.2; full speed at the rim; between, in proportion.
    const Case cases[] = {{0.15f, 0}, {0.6f, 0.5}, {1.0f, 1.0}, {-1.0f, -1.0}};
    for (const Case& c : cases) {
        g.run.player_x = 144;
        h.stick(c.x, 0);
        h.step();
        const double x = g.run.player_x;
        h.step();
        EXPECT_NEAR(g.run.player_x - x, c.speed * g.controls.move_speed() * Harness::DT, 1e-6) << c.x;
    }
    h.stick(1, 0);
    h.step();
    h.pad_plug(false);
    h.step();
    const double x = g.run.player_x;
    h.steps(10);
    EXPECT_DOUBLE_EQ(g.run.player_x, x) << "a pad pulled out mid-steer lets go";
}

TEST(Mouse, ThePointerHidesInPlayAndShowsOnMenusAndThePanel) {
    Harness h({"--hangar"});
    Game& g = *h.game;
    h.step();
    EXPECT_TRUE(h.plat->pointer_shown());
    h.tap_key(Key::Space);
    EXPECT_FALSE(h.plat->pointer_shown());
    h.back();
    h.step();
    EXPECT_TRUE(h.plat->pointer_shown()) << "the pause panel is a menu";
    h.advance_ms(500);
    h.back();
    h.step();
    EXPECT_FALSE(g.paused);
    EXPECT_FALSE(h.plat->pointer_shown());
}

TEST(Mouse, WhatThePointerIsOverTakesTheKeyboardCursor) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        Vec2 at;
        std::function<int64_t(Game&)> cursor;
        int64_t want;
    };
    const Case cases[] = {
        {"title SETTINGS", {}, {144, 280 + 60 + 20}, [](Game& g) { return g.title.cursor(); }, 1},
        {"settings MUSIC", {"--settings"}, {144, 160}, [](Game& g) { return g.settings.cursor(); }, 1},
        {"hangar magnet", {"--hangar"}, {144, 160}, [](Game& g) { return g.hangar.cursor(); }, 2},
        {"hangar CHANGE WEAPON", {"--hangar"}, {144, 310}, [](Game& g) { return g.hangar.cursor(); }, 5},
        {"arsenal third", {"--arsenal"}, {144, 44 + 2 * 42 + 5}, [](Game& g) { return g.arsenal.cursor(); }, 2},
        {"result REPLAY", {"--result"}, {144, 440}, [](Game& g) { return g.results.cursor(); }, 1},
    };
    // The pointer comes in from the corner: only a pointer that moves points.
    auto point = [](Harness& h, Vec2 at) {
        h.hover({4, 4});
        h.step();
        h.hover(at);
        h.step();
    };
    for (const Case& c : cases) {
        Harness h(c.args);
        point(h, c.at);
        EXPECT_EQ(c.cursor(*h.game), c.want) << c.name;
        EXPECT_EQ(h.game->screen, Harness(c.args).game->screen) << c.name << ": pointing is no tap";
    }
    // The level grid: an open tile is selected, a locked one is not.
    Harness h({"--levels"});
    Game& g = *h.game;
    g.prog.unlocked = 3;
    point(h, g.level_select.center(3));
    EXPECT_EQ(g.sel_level, 3);
    h.hover(g.level_select.center(9));
    h.step();
    EXPECT_EQ(g.sel_level, 3);
    // The pause panel: YES lights, and Enter then quits.
    Harness p({"--hangar"});
    p.tap_key(Key::Space);
    p.back();
    p.step();
    point(p, {90, float(p.game->pause_panel.row_y() + 20)});
    EXPECT_EQ(p.game->pause_panel.cursor, 0);
    EXPECT_FLOAT_EQ(p.game->pause_panel.yes_btn->tint.r, 1.0f);
    p.tap_key(Key::Enter);
    EXPECT_EQ(p.game->screen, Screen::Hangar);
}
