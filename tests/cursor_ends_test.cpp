// Every menu cursor at both ends of its list, by keyboard and by pad: the short lists and the
// hangar and settings columns wrap round, the level grid and the arsenal stop. The pause
// panel opens on NO however the player left it last time.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <string>
#include "harness.h"
#include "tables/weapons_data.h"

namespace {

void start_run(Harness& h) {
    h.game->_goto_hangar();
    h.game->_start_level();
    h.step();
    ASSERT_EQ(h.game->screen, Screen::Play);
}

struct Menu {
    const char* name;
    std::vector<std::string> args;
    std::function<void(Harness&)> open;
    std::function<int64_t(const Game&)> cursor;
    int64_t first, last;  // the cursor's range
    bool wraps;
    Key further, back;    // the keys (and the pad's directions of the same name) that move it
    std::vector<int64_t> hidden = {};  // items in the range the screen does not show, passed over
};

PadButton pad_of(Key k) {
    switch (k) {
        case Key::Up: return PadButton::Up;
        case Key::Down: return PadButton::Down;
        case Key::Left: return PadButton::Left;
        default: return PadButton::Right;
    }
}

const std::vector<Menu>& menus() {
    static const std::vector<Menu> all = {
        // On the desktop QUIT is the title's last item.
        {"title", {}, [](Harness&) {}, [](const Game& g) { return g.title.cursor(); }, 0, TitleScreen::QUIT, true,
         Key::Down, Key::Up},
        {"levels", {"--levels"}, [](Harness& h) { h.game->prog.unlocked = LevelSelect::COUNT; h.step(); },
         [](const Game& g) { return g.sel_level; }, 1, LevelSelect::COUNT, false, Key::Right, Key::Left},
        {"levels, only some open", {"--levels"}, [](Harness& h) { h.game->prog.unlocked = 6; h.step(); },
         [](const Game& g) { return g.sel_level; }, 1, 6, false, Key::Right, Key::Left},
        {"hangar", {"--hangar"}, [](Harness&) {}, [](const Game& g) { return g.hangar.cursor(); }, 0, HangarScreen::START,
         true, Key::Down, Key::Up},
        {"arsenal", {"--arsenal"}, [](Harness&) {}, [](const Game& g) { return g.arsenal.cursor(); }, 0,
         weapons_data::WEAPON_COUNT - 1, false, Key::Down, Key::Up},
        // Without a window of its own (headless) the settings show no fullscreen row.
        {"settings", {"--settings"}, [](Harness&) {}, [](const Game& g) { return g.settings.cursor(); }, 0,
         SettingsScreen::BACK, true, Key::Down, Key::Up, {SettingsScreen::FULL}},
        {"settings in a desktop window", {"--settings"}, [](Harness& h) { h.plat->set_can_fullscreen(true); },
         [](const Game& g) { return g.settings.cursor(); }, 0, SettingsScreen::BACK, true, Key::Down, Key::Up},
        {"result", {"--hangar"},
         [](Harness& h) {
             start_run(h);
             h.game->_complete_level();
             h.step();
             ASSERT_EQ(h.game->screen, Screen::Complete);
         },
         [](const Game& g) { return g.results.cursor(); }, 0, 1, true, Key::Down, Key::Up},
        {"pause", {"--hangar", "--god"},
         [](Harness& h) {
             start_run(h);
             h.tap_key(Key::Escape);
             ASSERT_TRUE(h.game->paused);
         },
         [](const Game& g) { return g.pause_panel.cursor; }, 0, 1, true, Key::Right, Key::Left},
    };
    return all;
}

// Where one press from `at` should leave the cursor.
int64_t next(const Menu& m, int64_t at, bool further) {
    const int64_t n = m.last - m.first + 1;
    auto hidden = [&](int64_t i) { return std::find(m.hidden.begin(), m.hidden.end(), i) != m.hidden.end(); };
    int64_t to = at;
    do {
        if (m.wraps) to = m.first + ((to - m.first) + (further ? 1 : n - 1)) % n;
        else to = further ? std::min(m.last, to + 1) : std::max(m.first, to - 1);
    } while (hidden(to) && to != at);
    return to;
}

}  // namespace

TEST(CursorEnds, EveryMenuWrapsOrStopsAtBothEndsByKeyAndPad) {
    for (const Menu& m : menus()) {
        for (const bool pad : {false, true}) {
            SCOPED_TRACE(std::string(m.name) + (pad ? " by pad" : " by keys"));
            Harness h(m.args);
            Game& g = *h.game;
            if (pad) {
                h.pad_plug(true);
                h.step();
            }
            m.open(h);
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            auto press = [&](bool further) {
                const Key k = further ? m.further : m.back;
                if (pad) h.pad_tap(pad_of(k));
                else h.tap_key(k);
            };
            // Past the far end, then all the way back past the near one: every step of the
            // way is checked, so a wrap that skips a row or a stop that bounces shows.
            int64_t want = m.cursor(g);
            ASSERT_GE(want, m.first);
            ASSERT_LE(want, m.last);
            const int64_t n = m.last - m.first + 1;
            for (int i = 0; i < n + 1; ++i) {
                want = next(m, want, true);
                press(true);
                EXPECT_EQ(m.cursor(g), want) << "press " << i + 1 << " further";
                want = m.cursor(g);  // one fault is told once, not at every press after it
            }
            for (int i = 0; i < 2 * n + 2; ++i) {
                want = next(m, want, false);
                press(false);
                EXPECT_EQ(m.cursor(g), want) << "press " << i + 1 << " back";
                want = m.cursor(g);
            }
        }
    }
}

TEST(CursorEnds, ThePausePanelReopensOnNoHoweverItWasLeft) {
    // Moved to YES, the player leaves the panel without quitting; each way of opening it
    // again must show NO, so that Enter resumes rather than ends the run.
    struct Way {
        const char* name;
        std::function<void(Harness&)> act;
    };
    const Way leave[] = {
        {"N", [](Harness& h) { h.tap_key(Key::N); }},
        {"back", [](Harness& h) { h.back(); h.step(); }},
        {"tap on NO", [](Harness& h) {
             const PausePanel& p = h.game->pause_panel;
             const Vec2 no{190, float(p.row_y() + PausePanel::BTN_H / 2)};
             h.press(no);
             h.release(no);
             h.step();
         }},
    };
    const Way reopen[] = {
        {"Escape", [](Harness& h) { h.tap_key(Key::Escape); }},
        {"back", [](Harness& h) { h.back(); h.step(); }},
        {"Start", [](Harness& h) { h.pad_tap(PadButton::Start); }},
    };
    for (const Way& l : leave) {
        for (const Way& r : reopen) {
            SCOPED_TRACE(std::string("left by ") + l.name + ", reopened by " + r.name);
            Harness h({"--hangar", "--god"});
            Game& g = *h.game;
            h.pad_plug(true);
            start_run(h);
            h.tap_key(Key::Escape);
            ASSERT_TRUE(g.paused);
            ASSERT_EQ(g.pause_panel.cursor, 1);
            h.tap_key(Key::Left);
            ASSERT_EQ(g.pause_panel.cursor, 0) << "on YES";
            h.advance_ms(500);
            l.act(h);
            ASSERT_FALSE(g.paused);
            h.steps(5);
            h.advance_ms(500);
            r.act(h);
            ASSERT_TRUE(g.paused);
            EXPECT_EQ(g.pause_panel.cursor, 1);
            h.tap_key(Key::Enter);
            EXPECT_EQ(g.screen, Screen::Play) << "Enter ended the run";
            EXPECT_FALSE(g.paused);
        }
    }
}
