// Input the player did not mean for the screen in front of them: a key or pad direction held
// from the screen before, a pointer that rests where a screen opens, a pad pulled out
// mid-run. (Steering by the side of the field is in ship_control_test.)
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "harness.h"

namespace {

void start_run(Harness& h) {
    h.tap_key(Key::Space);
    ASSERT_EQ(h.game->screen, Screen::Play);
}

// Something held down: a key by its place, a pad's d-pad, or the stick.
struct Hold {
    const char* name;
    std::function<void(Harness&)> down, up;
};

const Hold LEFT_HELD[] = {
    {"key Left", [](Harness& h) { h.key_down(Key::Left); }, [](Harness& h) { h.key_up(Key::Left); }},
    {"key A", [](Harness& h) { h.key_down(Key::A); }, [](Harness& h) { h.key_up(Key::A); }},
    {"d-pad left", [](Harness& h) { h.pad_down(PadButton::Left); }, [](Harness& h) { h.pad_up(PadButton::Left); }},
    {"stick left", [](Harness& h) { h.stick(-1, 0); }, [](Harness& h) { h.stick(0, 0); }},
};

}  // namespace

TEST(HeldAcrossAScreen, LeftHeldWhilePausingLeavesThePanelOnNo) {
    // Steering left, the player pauses; Enter then resumes, it does not quit the run.
    for (const Hold& held : LEFT_HELD) {
        for (const char* how : {"Escape", "Start", "back"}) {
            SCOPED_TRACE(std::string(held.name) + ", paused by " + how);
            Harness h({"--hangar", "--god"});
            Game& g = *h.game;
            h.pad_plug(true);
            start_run(h);
            held.down(h);
            h.steps(10);
            if (how[0] == 'E') h.tap_key(Key::Escape);
            if (how[0] == 'S') h.pad_tap(PadButton::Start);
            if (how[0] == 'b') { h.back(); h.step(); }
            ASSERT_TRUE(g.paused);
            int on_yes = 0;
            for (int i = 0; i < 60; ++i) {  // held past the menu repeat's delay
                on_yes += g.pause_panel.cursor == 0;
                h.step();
            }
            EXPECT_EQ(on_yes, 0) << "the panel stays on NO";
            h.tap_key(Key::Enter);
            EXPECT_EQ(g.screen, Screen::Play);
            EXPECT_FALSE(g.paused);
            held.up(h);
            h.step();
        }
    }
}

TEST(HeldAcrossAScreen, AKeyPressedOnTheNewScreenStillActs) {
    Harness h({"--hangar"});
    Game& g = *h.game;
    start_run(h);
    h.key_down(Key::Left);
    h.tap_key(Key::Escape);
    ASSERT_TRUE(g.paused);
    h.tap_key(Key::Right);  // pressed here: it moves to YES
    EXPECT_EQ(g.pause_panel.cursor, 0);
    h.key_up(Key::Left);
    h.step();
    h.tap_key(Key::Left);  // released and pressed again: it moves back
    EXPECT_EQ(g.pause_panel.cursor, 1);
}

TEST(HeldAcrossAScreen, DownHeldAtADeathLeavesTheHangarAlone) {
    Harness h({"--hangar"});
    Game& g = *h.game;
    g.prog.money = 100000;
    start_run(h);
    h.key_down(Key::Down);
    h.steps(10);
    g.run.invuln = 0;
    g.combat.hit_player(1000);
    ASSERT_EQ(g.screen, Screen::GameOver);
    h.run_until(g.time + 2);  // the caption is up
    h.tap_key(Key::Space);
    ASSERT_EQ(g.screen, Screen::Hangar);
    h.run_until(g.time + 1);
    EXPECT_EQ(g.hangar.cursor(), HangarScreen::START) << "the cursor did not walk";
    h.tap_key(Key::Space);
    EXPECT_EQ(g.prog.armor_lvl, 0) << "Space started the level, it bought nothing";
    EXPECT_EQ(g.screen, Screen::Play);
}

TEST(HeldAcrossAScreen, EveryOverlayAndResultScreenStartsClean) {
    // Each key is one the old screen has no use for and the new one has.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        Key held;
        std::function<void(Harness&)> change;  // with the key held, to the next screen
        Screen want;
        std::function<int64_t(Game&)> what;    // what the key would change there
    };
    const Case cases[] = {
        {"Right into the arsenal", {"--hangar"}, Key::Right, [](Harness& h) { h.tap_key(Key::E); }, Screen::Arsenal,
         [](Game& g) { return g.arsenal.cursor(); }},
        {"3 back into the hangar", {"--arsenal"}, Key::Num3, [](Harness& h) { h.tap_key(Key::Escape); }, Screen::Hangar,
         [](Game& g) { return g.prog.magnet_lvl; }},
        {"Down into the result screen", {"--hangar"}, Key::Down,
         [](Harness& h) { h.game->_complete_level(); h.step(); }, Screen::Complete,
         [](Game& g) { return g.results.cursor(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(c.args);
        Game& g = *h.game;
        g.prog.money = 100000;
        if (c.want == Screen::Complete) start_run(h);
        h.key_down(c.held);
        h.steps(3);
        const int64_t before = c.what(g);
        c.change(h);
        ASSERT_EQ(g.screen, c.want);
        h.run_until(g.time + 1);
        EXPECT_EQ(c.what(g), before) << "held from the screen before";
        h.key_up(c.held);
        h.step();
        h.tap_key(c.held);
        EXPECT_NE(c.what(g), before) << "pressed on this screen, it acts";
    }
}

TEST(HeldAcrossAScreen, ALetterHeldOnTheTitleDoesNotToggleTheMusic) {
    // The title has no use for M; held there and into the settings it must not switch.
    Harness h;
    Game& g = *h.game;
    const bool music = g.prog.music_on;
    h.tap_key(Key::Down);  // SETTINGS
    h.key_down(Key::M);
    h.steps(5);
    h.tap_key(Key::Enter);
    ASSERT_EQ(g.screen, Screen::Settings);
    h.steps(30);
    EXPECT_EQ(g.prog.music_on, music);
    h.key_up(Key::M);
    h.step();
    h.tap_key(Key::M);
    EXPECT_NE(g.prog.music_on, music) << "pressed again on the settings, M switches";
}

TEST(HeldAcrossAScreen, SteeringAfterAPauseWaitsForAFreshPress) {
    // Resumed with a direction still held (by key or stick), the ship keeps still until
    // the player presses it again; a panel's arrow never lurches the ship.
    for (const Hold& held : LEFT_HELD) {
        SCOPED_TRACE(held.name);
        Harness h({"--hangar", "--god", "--noside"});
        Game& g = *h.game;
        h.pad_plug(true);
        start_run(h);
        h.tap_key(Key::Escape);
        ASSERT_TRUE(g.paused);
        held.down(h);  // on the panel
        h.steps(3);
        h.tap_key(Key::N);
        ASSERT_FALSE(g.paused);
        const double x = g.run.player_x;
        h.steps(30);
        EXPECT_DOUBLE_EQ(g.run.player_x, x);
        held.up(h);
        h.step();
        held.down(h);
        h.steps(30);
        EXPECT_LT(g.run.player_x, x - 30) << "pressed again, it steers";
    }
}

TEST(RestingPointer, PointsOnlyOnceItMovesOnTheOpenScreen) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::function<void(Harness&)> before;  // where the pointer already is, and how the screen opens
        Vec2 at;
        std::function<int64_t(Game&)> cursor;
    };
    const Case cases[] = {
        // The window opens under a resting pointer: its first report is where it rests.
        {"arsenal, window opening", {"--arsenal"}, [](Harness&) {}, {144, 44 + 3 * 42 + 5},
         [](Game& g) { return g.arsenal.cursor(); }},
        {"settings on RESET, window opening", {"--settings"}, [](Harness&) {}, {144, 260},
         [](Game& g) { return g.settings.cursor(); }},
        // Moved on the title, resting while the keys open the settings.
        {"settings on RESET, opened by keys", {},
         [](Harness& h) {
             h.hover({144, 250});
             h.step();
             h.hover({144, 260});
             h.step();
             h.tap_key(Key::Down);
             h.tap_key(Key::Enter);
             ASSERT_EQ(h.game->screen, Screen::Settings);
         },
         {144, 260}, [](Game& g) { return g.settings.cursor(); }},
        // Moved during play (hidden), resting on YES when the panel opens.
        {"pause panel on YES", {"--hangar"},
         [](Harness& h) {
             start_run(h);
             h.hover({80, float(h.game->pause_panel.row_y() + 20)});
             h.step();
             h.hover({90, float(h.game->pause_panel.row_y() + 20)});
             h.step();
             h.tap_key(Key::Escape);
             ASSERT_TRUE(h.game->paused);
         },
         {90, 0}, [](Game& g) { return g.pause_panel.cursor; }},  // y 0: on the panel's button row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(c.args);
        Game& g = *h.game;
        g.prog.money = 100000;
        c.before(h);
        Vec2 at = c.at;
        if (at.y == 0) at.y = float(g.pause_panel.row_y() + 20);
        const int64_t opened = c.cursor(g);
        // The platform may report the resting pointer again (focus, a redraw): no move.
        for (int i = 0; i < 3; ++i) {
            h.hover(at);
            h.step();
        }
        EXPECT_EQ(c.cursor(g), opened) << "a resting pointer takes no highlight";
        h.hover(at + Vec2{4, 0});
        h.step();
        EXPECT_NE(c.cursor(g), opened) << "moved over the item, it points";
    }
}

TEST(RestingPointer, EnterUnderAPointerOnResetNeverWipes) {
    Harness h({"--settings"});
    Game& g = *h.game;
    g.prog.money = 999;
    g.prog.speed_lvl = 3;
    h.hover({144, 260});  // the RESET row, where the pointer rests
    h.step();
    h.tap_key(Key::Enter);
    EXPECT_EQ(g.screen, Screen::Title) << "Enter chose BACK, where the settings open";
    h.tap_key(Key::Enter);
    EXPECT_EQ(g.prog.money, 999);
    EXPECT_EQ(g.prog.speed_lvl, 3);
}

TEST(RestingPointer, ATinyTremorIsNoMove) {
    Harness h({"--arsenal"});
    Game& g = *h.game;
    const Vec2 at{144, 44 + 3 * 42 + 5};
    h.hover(at);
    h.step();
    h.hover(at + Vec2{1, 1});
    h.step();
    EXPECT_EQ(g.arsenal.cursor(), 0);
    h.tap_key(Key::Space);
    EXPECT_EQ(g.prog.money, 0) << "nothing bought";
    EXPECT_EQ(g.screen, Screen::Hangar) << "the owned first weapon was chosen";
}

TEST(PadPulledOut, ARunPausesAMenuStaysAsItIs) {
    struct Case { const char* name; std::vector<std::string> args; std::function<void(Harness&)> set; Screen screen;
                  bool paused; };
    const Case cases[] = {
        {"playing", {"--hangar", "--god"}, [](Harness& h) { start_run(h); }, Screen::Play, true},
        {"countdown", {"--hangar", "--god"}, [](Harness& h) { start_run(h); h.game->run.boss_win_t = 2; }, Screen::Play, true},
        {"fly-off", {"--hangar", "--god"}, [](Harness& h) { start_run(h); h.game->run.ship_fly = true; }, Screen::Play, true},
        {"already paused", {"--hangar", "--god"}, [](Harness& h) { start_run(h); h.tap_key(Key::Escape); },
         Screen::Play, true},
        {"hangar", {"--hangar"}, [](Harness&) {}, Screen::Hangar, false},
        {"title", {}, [](Harness&) {}, Screen::Title, false},
        {"arsenal", {"--arsenal"}, [](Harness&) {}, Screen::Arsenal, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(c.args);
        Game& g = *h.game;
        h.pad_plug(true);
        h.step();
        c.set(h);
        h.stick(1, 0);
        h.steps(2);
        const double y = g.run.player_y;
        h.pad_plug(false);
        h.step();
        EXPECT_EQ(g.screen, c.screen);
        EXPECT_EQ(g.paused, c.paused);
        EXPECT_EQ(g.pause_panel.root->visible, c.paused);
        if (c.paused) {
            const double x = g.run.player_x;
            h.steps(30);
            EXPECT_DOUBLE_EQ(g.run.player_x, x);
            EXPECT_DOUBLE_EQ(g.run.player_y, y) << "the fly-off waits too";
            EXPECT_TRUE(g.paused) << "nothing resumes by itself";
        }
    }
}

TEST(HeldAcrossAScreen, AMovementHeldThroughEachMenuStepMovesNothingThere) {
    // Direction keys both screens use, held by key or d-pad while the player goes on: the new
    // screen's cursor stays where it opened, past the menu repeat's delay, until a new press.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        Key held;
        std::function<void(Harness&)> change;
        Screen want;
        std::function<int64_t(const Game&)> cursor;
    };
    const Case cases[] = {
        {"Right from the title into the level grid", {}, Key::Right, [](Harness& h) { h.tap_key(Key::Enter); },
         Screen::Levels, [](const Game& g) { return g.sel_level; }},
        {"Down from the title into the settings", {}, Key::Down, [](Harness& h) { h.tap_key(Key::Enter); },
         Screen::Settings, [](const Game& g) { return g.settings.cursor(); }},
        {"Down from the level grid into the hangar", {"--levels"}, Key::Down, [](Harness& h) { h.tap_key(Key::Enter); },
         Screen::Hangar, [](const Game& g) { return g.hangar.cursor(); }},
        {"Down from the hangar into the arsenal", {"--hangar"}, Key::Down, [](Harness& h) { h.tap_key(Key::E); },
         Screen::Arsenal, [](const Game& g) { return g.arsenal.cursor(); }},
        {"Up from the arsenal back into the hangar", {"--arsenal"}, Key::Up, [](Harness& h) { h.tap_key(Key::Escape); },
         Screen::Hangar, [](const Game& g) { return g.hangar.cursor(); }},
        {"Down from the settings back to the title", {"--settings"}, Key::Down,
         [](Harness& h) { h.tap_key(Key::Escape); }, Screen::Title, [](const Game& g) { return g.title.cursor(); }},
    };
    for (const Case& c : cases) {
        for (const bool pad : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (pad ? ", d-pad" : ", key"));
            Harness h(c.args);
            Game& g = *h.game;
            g.prog.unlocked = 24;
            h.pad_plug(true);
            h.step();
            const PadButton b = c.held == Key::Right ? PadButton::Right : c.held == Key::Up ? PadButton::Up
                                                                                             : PadButton::Down;
            auto down = [&] { pad ? h.pad_down(b) : h.key_down(c.held); };
            auto up = [&] { pad ? h.pad_up(b) : h.key_up(c.held); };
            down();
            h.steps(3);
            c.change(h);
            ASSERT_EQ(g.screen, c.want);
            const int64_t opened = c.cursor(g);
            h.run_until(g.time + 1);
            EXPECT_EQ(c.cursor(g), opened) << "held from the screen before";
            up();
            h.step();
            down();
            h.step();
            up();
            h.step();
            EXPECT_NE(c.cursor(g), opened) << "pressed on this screen, it acts";
        }
    }
}
