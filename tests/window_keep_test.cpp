// The window between starts: the save's fullscreen and place keys, the check that a kept place
// still shows on a display, and what a start keeps of the window it had.
#include <gtest/gtest.h>
#include <string>
#include "core/save_file.h"
#include "platform/files.h"
#include "platform/window_place.h"
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "l10n/l10n.h"
#include "save_fixture.h"

using save_fixture::Loaded;

// Each JSON text goes through two readers, the full load and saved_window, and both must give the
// same answer. A place is taken whole or not at all: one part missing, non-numeric or out of range
// drops all four and leaves the default rectangle. The fullscreen key is judged apart from it.
TEST(WindowKeep, TheKeysLoadWhenWholeAndAreIgnoredOtherwise) {
    const WindowRect none{}, kept{120, 80, 540, 960};
    struct Case { const char* what; std::string json; bool full; WindowRect place; };
    // Numbers written as text still count. x and y may be negative, but w and h have limits at
    // both ends: 540 and 960 pass, 8 and 99999 do not. The x of 9000000000 is more than a 32-bit
    // integer can hold.
    const Case cases[] = {
        {"an older file", R"({"money":5})", false, none},
        {"fullscreen, no place", R"({"fullscreen":1})", true, none},
        {"a whole place", R"({"window":{"x":120,"y":80,"w":540,"h":960}})", false, kept},
        {"numbers as text", R"({"fullscreen":"1","window":{"x":"120","y":"80","w":"540","h":"960"}})", true, kept},
        {"a negative place (a display left of the first)", R"({"window":{"x":-1500,"y":-20,"w":540,"h":960}})", false,
         {-1500, -20, 540, 960}},
        {"a part missing", R"({"window":{"x":120,"y":80,"w":540}})", false, none},
        {"a part not a number", R"({"window":{"x":120,"y":"top","w":540,"h":960}})", false, none},
        {"too small", R"({"window":{"x":120,"y":80,"w":8,"h":960}})", false, none},
        {"too large", R"({"window":{"x":120,"y":80,"w":540,"h":99999}})", false, none},
        {"beyond any desktop", R"({"window":{"x":9000000000,"y":80,"w":540,"h":960}})", false, none},
        {"not an object", R"({"fullscreen":"yes","window":[120,80,540,960]})", false, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded l(c.json);
        EXPECT_EQ(l.game->prog.fullscreen, c.full);
        EXPECT_EQ(l.game->prog.window, c.place);
        // The desktop reads the same before its window opens, and touches nothing else.
        const WindowState early = saved_window(l.data());
        EXPECT_EQ(early.fullscreen, c.full);
        EXPECT_EQ(early.windowed, c.place);
    }
}

TEST(WindowKeep, AKeptWindowIsWrittenAndReadBackAndANewGameWritesNoWindowKeys) {
    Progress p;
    // An exact match, so a key written for a default Progress, even a harmless one, fails here.
    EXPECT_EQ(save_text(p), save_fixture::NEW_GAME);
    p.fullscreen = true;
    // The negative x shows that the sign survives the trip through the text.
    p.window = {-300, 40, 720, 1280};
    Loaded l(save_text(p));
    EXPECT_TRUE(l.game->prog.fullscreen);
    EXPECT_EQ(l.game->prog.window, p.window);
    EXPECT_FALSE(saved_window("").fullscreen) << "no folder: the default window";
}

TEST(WindowKeep, AKeptPlaceIsUsedOnlyWhereItStillShowsOnADisplay) {
    const std::vector<WindowRect> one{{0, 0, 1920, 1080}}, two{{-1280, 0, 1280, 1024}, {0, 0, 1920, 1080}};
    struct Case { const char* what; WindowRect win; const std::vector<WindowRect>& displays; bool shows; };
    // With x = 1920 - WINDOW_GRIP exactly WINDOW_GRIP columns remain on the display, which is
    // enough; one unit further right is not. The window at y = -960 is 960 high, so it ends at 0
    // and only touches the display. The 20 by 20 window passes because it is wholly visible. The
    // displays member is a reference: the {} row binds it to a temporary that lives as long as the
    // array, thanks to the brace initialization.
    const Case cases[] = {
        {"inside", {100, 100, 540, 960}, one, true},
        {"hanging off the right, a grip still on", {1920 - WINDOW_GRIP, 100, 540, 960}, one, true},
        {"less than a grip on", {1920 - WINDOW_GRIP + 1, 100, 540, 960}, one, false},
        {"above the top", {100, -960, 540, 960}, one, false},
        {"on a display that was unplugged", {-1000, 100, 540, 960}, one, false},
        {"on that display while it is there", {-1000, 100, 540, 960}, two, true},
        {"in the gap below the left display", {-1000, 1030, 540, 300}, two, false},
        {"a window smaller than a grip, wholly on", {10, 10, 20, 20}, one, true},
        {"no size", {10, 10, 0, 0}, one, false},
        {"no displays known", {100, 100, 540, 960}, {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(on_a_display(c.win, c.displays), c.shows) << c.what;
}

namespace {

// A game on a desktop-like window at `place`, started.
struct Desk : Harness {
    // The place and the fullscreen ability are set before game->start(), so the start finds the
    // window as it was left; whatever a test changes afterwards counts as the player's doing.
    explicit Desk(WindowRect place, std::vector<std::string> args = {}) : Harness(std::move(args), 512, false) {
        plat->set_can_fullscreen(true);
        plat->set_window_place(place);
        game->start();
        step();
    }
    std::string saved() const { return save_fixture::read(save_path()); }
};

}  // namespace

TEST(WindowKeep, AStartKeepsTheWindowOnlyWhenThePlayerChangedIt) {
    {
        Desk d({50, 60, 540, 960});
        d.game->finish();
        // Checks that no file exists at all, since even a save holding only defaults would be a
        // write.
        EXPECT_FALSE(files::exists(d.save_path())) << "a start that only looked writes nothing: " << d.saved();
    }
    {
        Desk d({50, 60, 540, 960});
        d.plat->set_window_place({300, 20, 600, 1000});  // moved and sized by the player
        d.game->finish();
        const WindowState w = saved_window(d.dir + "/data");
        EXPECT_FALSE(w.fullscreen);
        EXPECT_EQ(w.windowed, (WindowRect{300, 20, 600, 1000}));
    }
    {
        // F11 outside the settings: the next start opens fullscreen too.
        Desk d({50, 60, 540, 960});
        d.plat->set_fullscreen(true);
        d.game->finish();
        const WindowState w = saved_window(d.dir + "/data");
        EXPECT_TRUE(w.fullscreen);
        // Going fullscreen must not overwrite the windowed rectangle with the size of the screen.
        EXPECT_EQ(w.windowed, (WindowRect{50, 60, 540, 960})) << "the windowed place to come back to";
    }
}

// finish() is not called here, so what saved_window reads was written while the game was still
// running.
TEST(WindowKeep, TheFullscreenRowSwitchesThePlatformAndIsSavedAtOnce) {
    Desk d({50, 60, 540, 960}, {"--settings"});
    Game& g = *d.game;
    ASSERT_EQ(g.screen, Screen::Settings);
    // frames() and nodes() are indexed by the row number plus one, vals() by the row number
    // itself.
    ASSERT_TRUE(g.settings.frames()[1 + SettingsScreen::FULL]->visible);
    const Vec2 row{144, float(g.settings.row_top(SettingsScreen::FULL) + SettingsScreen::ROW_H / 2)};
    d.press(row);
    d.release(row);
    d.step();
    EXPECT_TRUE(d.plat->fullscreen());
    // Counting the calls catches a press and release that both act, which the final state alone
    // could miss.
    EXPECT_EQ(d.plat->fullscreen_calls(), 1);
    EXPECT_TRUE(g.prog.fullscreen);
    EXPECT_TRUE(saved_window(d.dir + "/data").fullscreen) << d.saved();
    // Comparing textures relies on make_texture giving an equal one for the same text and colour.
    EXPECT_EQ(g.settings.vals()[SettingsScreen::FULL]->texture, pixel_font::make_texture(l10n::tx("on"), COL_CASH));
    // By keys: the cursor reaches the row, Enter turns it off again.
    while (g.settings.cursor() != SettingsScreen::FULL) d.tap_key(Key::Up);
    d.tap_key(Key::Enter);
    EXPECT_FALSE(d.plat->fullscreen());
    EXPECT_FALSE(saved_window(d.dir + "/data").fullscreen);
    // Right on the row turns it as on any switch row.
    d.tap_key(Key::Right);
    EXPECT_TRUE(d.plat->fullscreen());
    d.tap_key(Key::Left);
    EXPECT_FALSE(d.plat->fullscreen());
    // F11 while the settings show: the row follows the window.
    d.plat->set_fullscreen(true);
    // The switch went straight to the platform, so the row needs a frame to pick it up.
    d.step();
    EXPECT_EQ(g.settings.vals()[SettingsScreen::FULL]->texture, pixel_font::make_texture(l10n::tx("on"), COL_CASH));
}

// A plain Harness, unlike Desk, never calls set_can_fullscreen(true), and here the row must be
// hidden in all three lists.
TEST(WindowKeep, WithoutAWindowThereIsNoFullscreenRowAndTheCursorPassesItsPlace) {
    Harness h({"--settings"});
    Game& g = *h.game;
    EXPECT_FALSE(g.settings.frames()[1 + SettingsScreen::FULL]->visible);
    EXPECT_FALSE(g.settings.nodes()[1 + SettingsScreen::FULL]->visible);
    EXPECT_FALSE(g.settings.vals()[SettingsScreen::FULL]->visible);
    // The page buttons sit where the row would be.
    EXPECT_FLOAT_EQ(g.settings.frames()[1 + SettingsScreen::CONTROLS]->pos.y, float(SettingsScreen::FULL_Y));
    // Presses Down BACK + 1 times and checks after each one, so even a brief stop on the hidden
    // row fails.
    for (int i = 0; i <= SettingsScreen::BACK; ++i) {
        h.tap_key(Key::Down);
        EXPECT_NE(g.settings.cursor(), SettingsScreen::FULL);
    }
    const Vec2 at{144, float(SettingsScreen::FULL_Y + 4)};
    h.press(at);
    h.release(at);
    h.step();
    // Covers the key presses as well as the click: neither may reach the platform.
    EXPECT_EQ(h.plat->fullscreen_calls(), 0);
}
