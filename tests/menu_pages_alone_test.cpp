// The title and the level grid on their own, without a game: what they hand back through
// their hooks at the edges of their rules (the quit window, keys that cancel, locked tiles,
// the difficulty a level allows).
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>
#include "economy/achievements.h"
#include "gfx/colors.h"
#include "l10n/l10n.h"
#include "l10n/l10n_data.h"
#include "screens/level_select.h"
#include "screens/title.h"
#include "services_bench.h"

namespace {

// Drives the title screen and the level grid from benches that stand in for the game: hooks append
// what the screens ask for to plain vectors and counters, and the tests read those. Input comes
// from a key set, a clock field or press events that a test sets before calling back(), update()
// or input(). A bench hands its own members to the screen it holds, so those are declared ahead of
// the screen, and the screen must be built before it is used.
struct Said { std::string text; Color col; double scale, y; };

// Keys down in the current frame; every look answers from the same set.
struct Keys {
    std::set<Key> down;
    // The lookups capture this and read the set when called, so a test can change the keys after
    // the screen is built; the Keys object must stay where it is.
    MenuKeys menu() {
        auto in = [this](Key k) { return down.count(k) > 0; };
        return {in, in, in};
    }
};

struct TitleBench : ServiceBench {
    View view;
    UiKit kit{scene, look, prog, view};
    Keys keys;
    int64_t now = 0;
    std::vector<int> quits;
    std::vector<Said> said;
    std::vector<std::string> opened;
    TitleScreen title{scene, look, kit, view, keys.menu(), hooks()};

    explicit TitleBench(double field_h = VIEW_H) {
        view.fit(field_h, 0);
        look.build_textures();
        title.build();
        title.open();
    }
    TitleHooks hooks() {
        TitleHooks h;
        h.sfx = [this](Sfx s, double pitch, double db) { sounds.push_back({s, pitch, db}); };
        h.open_levels = [this] { opened.push_back("levels"); };
        h.open_settings = [this] { opened.push_back("settings"); };
        h.hide_settings = [] {};
        // The clock is a plain field, so time passes only when a test adds to it.
        h.back_ms = [this] { return now; };
        h.quit = [this](int code) { quits.push_back(code); };
        h.banner = [this](const std::string& t, Color c, double sc, double y) { said.push_back({t, c, sc, y}); };
        return h;
    }
};

}  // namespace

TEST(TitleAlone, ASecondBackQuitsOnlyWithinTheWindow) {
    struct Case { int64_t gap; bool quits; };
    // The window is open-ended: 2499 ms after the first back still quits, exactly 2500 ms no
    // longer does.
    for (const Case c : {Case{1, true}, Case{2499, true}, Case{2500, false}, Case{4000, false}}) {
        TitleBench b(612);
        b.now = 10000;
        b.title.back();
        ASSERT_EQ(b.said.size(), 1u);
        EXPECT_EQ(b.said[0].text, l10n::tx("press_back_exit"));
        EXPECT_DOUBLE_EQ(b.said[0].y, 430 + 100) << "the warning moves down with a taller field";
        b.now += c.gap;
        b.title.back();
        EXPECT_EQ(b.quits, c.quits ? std::vector<int>{0} : std::vector<int>{}) << "gap " << c.gap;
        // A back that comes too late counts as a first one again and repeats the warning instead
        // of quitting.
        EXPECT_EQ(b.said.size(), c.quits ? 1u : 2u) << "gap " << c.gap;
    }
}

TEST(TitleAlone, KeysThatCancelLeaveTheCursorAndEnterChoosesIt) {
    struct Case { std::set<Key> down; int64_t cursor; std::vector<std::string> opened; };
    // Each key counts by itself: Down and S against W leave one step down, where folding Down and
    // S into one direction would leave none. Down with Space opens the settings, so the cursor
    // moves before the choice is made in the same frame.
    const Case cases[] = {
        {{Key::Down}, 1, {}},
        {{Key::Down, Key::Up}, 0, {}},
        {{Key::Down, Key::S, Key::W}, 1, {}},
        {{Key::Enter}, 0, {"levels"}},
        {{Key::Down, Key::Space}, 1, {"settings"}},
    };
    for (const auto& c : cases) {
        TitleBench b;
        b.keys.down = c.down;
        b.title.update(1.0 / 60);
        EXPECT_EQ(b.title.cursor(), c.cursor) << c.down.size() << " keys";
        EXPECT_EQ(b.opened, c.opened) << c.down.size() << " keys";
        // Only a choice sounds; moving the cursor is silent.
        EXPECT_EQ(b.sounds.size(), c.opened.size());
        // The item the cursor is on is lit, the other not.
        EXPECT_FLOAT_EQ(b.title.frames()[size_t(c.cursor)]->opacity, 1.0f);
        // With two items, 1 - cursor is the index of the other one.
        EXPECT_FLOAT_EQ(b.title.frames()[size_t(1 - c.cursor)]->opacity, 0.9f);
    }
}

namespace {

InputEvent event(InputEvent::Type t) {
    InputEvent e;
    e.type = t;
    return e;
}

struct GridBench : ServiceBench {
    View view;
    UiKit kit{scene, look, prog, view};
    Achievements ach{services, run, field, prog};
    Keys keys;
    // The grid writes the chosen level back here, so the tests read the selection from the bench.
    int64_t sel = 1;
    int64_t max_diff = 3;
    int hangars = 0, titles = 0;
    std::vector<Said> said;
    LevelSelect grid{scene, look, kit, view, prog, ach, sel, keys.menu(), hooks()};

    GridBench() {
        look.build_textures();
        grid.build();
    }
    LevelSelectHooks hooks() {
        LevelSelectHooks h;
        h.sfx = [this](Sfx s, double pitch, double db) { sounds.push_back({s, pitch, db}); };
        h.goto_hangar = [this] { ++hangars; };
        h.goto_title = [this] { ++titles; };
        h.banner = [this](const std::string& t, Color c, double sc, double y) { said.push_back({t, c, sc, y}); };
        h.max_diff_for = [this](int64_t) { return max_diff; };
        return h;
    }
};

}  // namespace

TEST(LevelSelectAlone, ALockedTileSaysSoAndAnOpenOneLeadsOnWithinItsDifficulty) {
    GridBench b;
    // With five levels open, tile 6 is the first locked one and tile 5 the last that leads on.
    b.prog.unlocked = 5;
    b.prog.diff_setting = 3;
    b.max_diff = 2;
    b.sel = 2;
    b.grid.open();
    b.grid.input(event(InputEvent::Type::Press), b.grid.center(6));
    ASSERT_EQ(b.said.size(), 1u);
    EXPECT_EQ(b.said[0].text, l10n::tx("locked"));
    EXPECT_DOUBLE_EQ(b.said[0].y, 104 + 5 * 68 + 44) << "below the last row";
    EXPECT_EQ(b.sel, 2);
    EXPECT_EQ(b.hangars, 0);
    EXPECT_EQ(b.prog.diff_setting, 3) << "a locked tile changes nothing";

    b.grid.input(event(InputEvent::Type::Release), b.grid.center(5));
    EXPECT_EQ(b.hangars, 0) << "a menu acts on a press only";
    b.grid.input(event(InputEvent::Type::Press), b.grid.center(5));
    EXPECT_EQ(b.sel, 5);
    // The setting of 3 is lowered to the 2 that max_diff_for allows, and only once an open tile is
    // pressed.
    EXPECT_EQ(b.prog.diff_setting, 2);
    EXPECT_EQ(b.hangars, 1);
    // The locked press and the open press give one sound each, the release between them none.
    EXPECT_EQ(b.sounds.size(), 2u) << "both taps on a tile sound";

    b.grid.back();
    EXPECT_EQ(b.titles, 1);
}

TEST(LevelSelectAlone, KeysStopAtTheFirstAndTheHighestOpenLevel) {
    struct Case { int64_t unlocked, from; Key key; int64_t want; };
    // Up and Down move by a row of four, then clamp: 2 + 4 = 6 stops at 5 when five are open, 22 +
    // 4 = 26 at 24, and 3 - 4 = -1 at 1. From 7, W lands on 3 unclamped.
    const Case cases[] = {
        {5, 5, Key::Right, 5}, {5, 1, Key::Left, 1}, {5, 2, Key::Down, 5},
        {24, 22, Key::Down, 24}, {24, 3, Key::Up, 1}, {24, 7, Key::W, 3},
    };
    for (const auto& c : cases) {
        GridBench b;
        b.prog.unlocked = c.unlocked;
        b.sel = c.from;
        b.grid.open();
        b.keys.down = {c.key};
        b.grid.update(1.0 / 60);
        EXPECT_EQ(b.sel, c.want) << "from " << c.from << " of " << c.unlocked;
        EXPECT_EQ(b.hangars, 0);
    }
}

TEST(TitleAlone, TheGoldSubtitleShowsOnlyWhereItReadsOtherwiseThanTheLogo) {
    // A copy, since set_lang changes the language for the whole process; it is put back below so
    // that later tests start from the same one.
    const std::string was = l10n::current;
    for (const std::string& l : l10n_data::LANG_ORDER) {
        l10n::set_lang(l);
        // Built after the switch, so the title is set up in the language under test.
        TitleBench b;
        const bool other = l10n::tx("title") != "TARVIC";
        EXPECT_EQ(b.title.nodes()[2]->visible, other) << l;
    }
    l10n::set_lang(was);
    EXPECT_FALSE(TitleScreen::subtitle_says_more("TARVIC"));
    EXPECT_TRUE(TitleScreen::subtitle_says_more("ТАРВИК"));
    EXPECT_FALSE(TitleScreen::subtitle_says_more("")) << "nothing to say";
}

// Where the game cannot end itself (a browser tab) the title has no QUIT: two items, going round.
TEST(TitleAlone, WithoutAWayToQuitThereIsNoQuitItem) {
    // The bench does set a quit hook, which the back key uses, so the hook alone does not bring
    // the item.
    TitleBench b;
    EXPECT_EQ(b.title.items(), 2);
    EXPECT_FALSE(b.title.quit_frame()->visible);
    EXPECT_FALSE(b.title.quit_text()->visible);
    b.keys.down = {Key::Up};
    b.title.update(1.0 / 60);
    EXPECT_EQ(b.title.cursor(), 1) << "up from the first goes round to SETTINGS";
    // Replacing the set also lets go of Up; otherwise the cursor would move on again before Enter
    // chose.
    b.keys.down = {Key::Enter};
    b.title.update(1.0 / 60);
    EXPECT_EQ(b.opened, std::vector<std::string>{"settings"});
    EXPECT_TRUE(b.quits.empty());
}
