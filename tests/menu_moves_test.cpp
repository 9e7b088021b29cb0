// Movement keys on every menu: W A S D act exactly as the arrows do and are never a
// screen's shortcut; Left and Right turn the focused value in the settings.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <tuple>
#include "harness.h"

namespace {

// Everything a movement key or a stray shortcut could change on a menu.
auto state(const Game& g) {
    return std::make_tuple(g.screen, g.paused, g.title.cursor(), g.sel_level, g.hangar.cursor(), g.arsenal.cursor(),
                           g.settings.cursor(), g.results.cursor(), g.pause_panel.cursor, g.prog.sfx_on,
                           g.prog.music_on, g.prog.sfx_vol, g.prog.music_vol, g.lang, g.prog.diff_setting,
                           g.prog.reduce_fx, g.prog.gun_sel);
}

struct MenuCase {
    const char* name;
    std::vector<std::string> args;
    std::function<void(Harness&)> setup;
};

const MenuCase MENUS[] = {
    {"title", {}, [](Harness&) {}},
    {"levels", {"--levels"}, [](Harness& h) {
         h.game->prog.unlocked = 24;
         h.game->sel_level = 7;
         h.game->level_select.open();
     }},
    {"hangar", {"--hangar"}, [](Harness&) {}},
    {"arsenal", {"--arsenal"}, [](Harness& h) { h.game->arsenal.set_cursor(4); }},
    // On the language row A and D have a value to turn.
    {"settings language", {"--settings"}, [](Harness& h) {
         for (int i = 0; i < 3; ++i) h.tap_key(Key::Up);
     }},
    {"settings sound", {"--settings"}, [](Harness& h) {
         h.tap_key(Key::Down);
     }},
    {"result", {"--result"}, [](Harness&) {}},
    {"pause panel", {"--hangar"}, [](Harness& h) {
         h.tap_key(Key::Space);
         h.back();
         h.step();
     }},
};

}  // namespace

TEST(MenuMoves, WasdActAsTheArrowsOnEveryMenuAndTriggerNoShortcut) {
    const std::pair<Key, Key> pairs[] = {{Key::W, Key::Up}, {Key::A, Key::Left}, {Key::S, Key::Down}, {Key::D, Key::Right}};
    for (const MenuCase& m : MENUS) {
        for (auto [place, arrow] : pairs) {
            Harness by_arrow(m.args), by_place(m.args);
            m.setup(by_arrow);
            m.setup(by_place);
            const auto before = state(*by_place.game);
            ASSERT_EQ(before, state(*by_arrow.game)) << m.name;
            by_arrow.tap_key(arrow);
            // QWERTY: the key at the W A S D place also prints that letter.
            by_place.tap_key(place);
            EXPECT_EQ(state(*by_place.game), state(*by_arrow.game)) << m.name << " " << key_name(place);
            EXPECT_EQ(by_place.game->screen, std::get<0>(before)) << m.name << " " << key_name(place);
        }
    }
}

TEST(MenuMoves, UpAndDownByPlaceMoveTheCursorOnEveryMenu) {
    for (const MenuCase& m : MENUS) {
        for (Key k : {Key::W, Key::S}) {
            Harness h(m.args);
            m.setup(h);
            const auto before = state(*h.game);
            h.tap_key(k);
            EXPECT_NE(state(*h.game), before) << m.name << " " << key_name(k);
        }
    }
}

// A key printed with a shortcut's letter still works where it does not sit on a movement place.
TEST(MenuMoves, ShortcutsMovedOffTheMovementKeys) {
    {
        Harness h({"--hangar"});
        h.tap_key(Key::E);
        EXPECT_EQ(h.game->screen, Screen::Arsenal);
    }
    {
        Harness h({"--settings"});
        const bool music = h.game->prog.music_on;
        h.tap_key(Key::M);
        EXPECT_NE(h.game->prog.music_on, music);
        EXPECT_EQ(h.game->screen, Screen::Settings);
    }
    // A letter that lands on a movement place on some layout (AZERTY prints Q at the A place,
    // Dvorak E at the D place) moves there and is no shortcut.
    {
        Harness h({"--hangar"});
        h.key_as(Key::D, Key::E, true);
        h.step();
        h.key_as(Key::D, Key::E, false);
        h.step();
        EXPECT_EQ(h.game->screen, Screen::Hangar);
    }
}

// Left and Right on each settings row with a value: the way it turns, and what it wraps to.
TEST(MenuMoves, LeftAndRightTurnEachSettingsValue) {
    struct Case {
        const char* name;
        int64_t row;  // reached by Up from BACK, where the screen opens
        Key key;
        std::function<void(Game&)> prepare;
        std::function<bool(const Game&)> want;
    };
    const Case cases[] = {
        {"sound down", SettingsScreen::SND, Key::Left, [](Game& g) { g.prog.sfx_vol = 50; }, [](const Game& g) { return g.prog.sfx_vol == 40; }},
        {"sound up", SettingsScreen::SND, Key::Right, [](Game& g) { g.prog.sfx_vol = 50; }, [](const Game& g) { return g.prog.sfx_vol == 60; }},
        {"sound stops at the top", SettingsScreen::SND, Key::Right, [](Game& g) { g.prog.sfx_vol = Progress::VOL_MAX; },
         [](const Game& g) { return g.prog.sfx_vol == Progress::VOL_MAX; }},
        {"music down", SettingsScreen::MUS, Key::Left, [](Game& g) { g.prog.music_vol = 50; }, [](const Game& g) { return g.prog.music_vol == 40; }},
        {"difficulty on", 2, Key::Right, [](Game& g) { g.prog.diff_setting = 1; }, [](const Game& g) { return g.prog.diff_setting == 2; }},
        {"difficulty back", 2, Key::Left, [](Game& g) { g.prog.diff_setting = 2; }, [](const Game& g) { return g.prog.diff_setting == 1; }},
        {"difficulty wraps back", 2, Key::Left, [](Game& g) { g.prog.diff_setting = 1; }, [](const Game& g) { return g.prog.diff_setting == 3; }},
        {"difficulty wraps on", 2, Key::Right, [](Game& g) { g.prog.diff_setting = 3; }, [](const Game& g) { return g.prog.diff_setting == 1; }},
        {"language on", SettingsScreen::LANG, Key::Right, [](Game&) {}, [](const Game& g) { return g.lang == "ru"; }},
        {"language back wraps", SettingsScreen::LANG, Key::Left, [](Game&) {}, [](const Game& g) { return g.lang == "id"; }},
        {"calm on by Right", SettingsScreen::CALM, Key::Right, [](Game& g) { g.prog.reduce_fx = false; }, [](const Game& g) { return g.prog.reduce_fx; }},
        {"calm off by Left", SettingsScreen::CALM, Key::Left, [](Game& g) { g.prog.reduce_fx = true; }, [](const Game& g) { return !g.prog.reduce_fx; }},
        {"reset is no value", SettingsScreen::RESET, Key::Right, [](Game& g) { g.prog.money = 500; },
         [](const Game& g) { return g.prog.money == 500 && !g.settings.armed(); }},
        {"a page button is no value", SettingsScreen::CONTROLS, Key::Right, [](Game&) {}, [](const Game& g) { return g.screen == Screen::Settings; }},
        {"back is no value", SettingsScreen::BACK, Key::Left, [](Game&) {}, [](const Game& g) { return g.screen == Screen::Settings; }},
    };
    for (const Case& c : cases) {
        Harness h({"--settings"});
        Game& g = *h.game;
        c.prepare(g);
        while (g.settings.cursor() != c.row) h.tap_key(Key::Up);
        h.tap_key(c.key);
        EXPECT_TRUE(c.want(g)) << c.name;
        EXPECT_EQ(g.screen, Screen::Settings) << c.name;
    }
}
