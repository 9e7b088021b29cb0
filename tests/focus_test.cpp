// When the player is taken away (focus lost, minimised, in the background): a run pauses
// with its panel, everything goes quiet, progress is saved; nothing resumes by itself.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include "audio_fixture.h"
#include "harness.h"

namespace {

void away(Harness& h) {
    InputEvent e;
    e.type = InputEvent::Type::Away;
    h.plat->input().push(e);
    h.step();
}

void back_again(Harness& h) {
    InputEvent e;
    e.type = InputEvent::Type::Return;
    h.plat->input().push(e);
    h.step();
}

std::string save_text(const Harness& h) {
    std::ifstream f(h.save_path());
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(Focus, ARunPausesInEveryStateAndWaitsForThePlayer) {
    // Playing, the boss-win countdown, the fly-off: each pauses and stays paused.
    struct Case { const char* state; std::function<void(Game&)> set; };
    const Case cases[] = {
        {"playing", [](Game&) {}},
        {"countdown", [](Game& g) { g.run.boss_win_t = 2.0; }},
        {"fly-off", [](Game& g) { g.run.ship_fly = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Harness h({"--hangar", "--god"});
        Game& g = *h.game;
        h.tap_key(Key::Space);
        ASSERT_EQ(g.screen, Screen::Play);
        c.set(g);
        h.steps(3);
        const double clock = g.run.level_clock, countdown = g.run.boss_win_t, y = g.run.player_y;
        away(h);
        EXPECT_TRUE(g.paused);
        EXPECT_TRUE(g.pause_panel.root->visible);
        h.steps(120);
        back_again(h);
        h.steps(120);
        EXPECT_TRUE(g.paused) << "nothing resumes without the player";
        EXPECT_EQ(g.screen, Screen::Play);
        EXPECT_DOUBLE_EQ(g.run.level_clock, clock);
        EXPECT_DOUBLE_EQ(g.run.boss_win_t, countdown);
        EXPECT_DOUBLE_EQ(g.run.player_y, y);
        // The player resumes it.
        h.back();
        h.step();
        EXPECT_FALSE(g.paused);
    }
}

TEST(Focus, ProgressIsSavedTheMomentThePlayerIsAway) {
    // On a menu and in a run: the file holds what the game holds at that moment.
    for (const char* start : {"--hangar", "--settings"}) {
        Harness h({start});
        Game& g = *h.game;
        if (g.screen == Screen::Hangar) h.tap_key(Key::Space);
        g.prog.money = 4321;  // coins picked up in the run, or anywhere
        g.prog.magnet_lvl = 3;
        const Screen screen = g.screen;
        away(h);
        const std::string text = save_text(h);
        EXPECT_NE(text.find("\"money\":4321"), std::string::npos) << start << ": " << text;
        EXPECT_NE(text.find("\"magnet\":3"), std::string::npos) << text;
        EXPECT_EQ(g.screen, screen) << "a menu stays where it is";
        // A second away event (minimised after losing the focus) changes nothing.
        g.prog.money = 1;
        away(h);
        EXPECT_NE(save_text(h).find("\"money\":4321"), std::string::npos);
    }
}

TEST(Focus, EverythingIsQuietUntilThePlayerReturns) {
    AudioRig rig(all_clips(), {"--hangar"});
    Harness& h = rig.h;
    Game& g = *h.game;
    h.tap_key(Key::Space);
    ASSERT_EQ(g.screen, Screen::Play);
    rig.snd().enable_capture();
    // The loudest sample of 0.2 s with a coin sounding, once any fade of the bus is over.
    auto peak = [&] {
        rig.render(0.05);
        rig.snd().capture_peak();
        h.advance_ms(1000);  // clear of the effect's minimum gap
        g._sfx(Sfx::Coin);
        rig.render(0.2);
        return rig.snd().capture_peak();
    };
    ASSERT_GT(peak(), 0.01) << "the rig makes sound to begin with";
    away(h);
    EXPECT_TRUE(rig.mixer.bus_muted(0));
    EXPECT_LT(peak(), 1e-6) << "effects and music are silent while away";
    back_again(h);
    EXPECT_FALSE(rig.mixer.bus_muted(0));
    EXPECT_GT(peak(), 0.01);
    EXPECT_TRUE(g.paused);
    // The sound settings still hold after the return: music off stays off.
    g.settings.toggle_music();
    away(h);
    back_again(h);
    EXPECT_TRUE(rig.mixer.bus_muted(rig.snd().music_bus));
}

TEST(Focus, AMenuPausesNothingAndShowsNoPanel) {
    // Away and back on every screen that is not a run: the screen stays, nothing is paused,
    // no QUIT? panel shows, and the screen's own keys still work.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::function<void(Harness&)> set;
        Screen screen;
        std::function<int64_t(const Game&)> cursor;
    };
    auto to_result = [](Harness& h) {
        h.game->_goto_hangar();
        h.game->_start_level();
        h.step();
        h.game->_complete_level();
        h.step();
    };
    const Case cases[] = {
        {"title", {}, [](Harness&) {}, Screen::Title, [](const Game& g) { return g.title.cursor(); }},
        {"levels", {"--levels"}, [](Harness& h) { h.game->prog.unlocked = 5; }, Screen::Levels,
         [](const Game& g) { return g.sel_level; }},
        {"hangar", {"--hangar"}, [](Harness&) {}, Screen::Hangar, [](const Game& g) { return g.hangar.cursor(); }},
        {"arsenal", {"--arsenal"}, [](Harness&) {}, Screen::Arsenal, [](const Game& g) { return g.arsenal.cursor(); }},
        {"settings", {"--settings"}, [](Harness&) {}, Screen::Settings,
         [](const Game& g) { return g.settings.cursor(); }},
        {"result", {}, to_result, Screen::Complete, [](const Game& g) { return g.results.cursor(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(c.args);
        Game& g = *h.game;
        c.set(h);
        h.step();
        ASSERT_EQ(g.screen, c.screen);
        for (int twice = 0; twice < 2; ++twice) {  // minimised after losing the focus, too
            away(h);
            h.steps(30);
            EXPECT_EQ(g.screen, c.screen);
            EXPECT_FALSE(g.paused);
            EXPECT_FALSE(g.pause_panel.root && g.pause_panel.root->visible) << "a QUIT? panel on a menu";
        }
        back_again(h);
        h.steps(30);
        EXPECT_FALSE(g.paused);
        EXPECT_FALSE(g.pause_panel.root && g.pause_panel.root->visible);
        const int64_t before = c.cursor(g);
        h.tap_key(c.screen == Screen::Levels ? Key::Right : Key::Down);
        EXPECT_NE(c.cursor(g), before) << "the menu no longer answers its keys";
        EXPECT_EQ(g.screen, c.screen);
    }
}
