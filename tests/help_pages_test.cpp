// The controls and about pages: where they open from, every way back to where they came
// from, and what they show.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "core/help.h"
#include "gfx/pixel_font.h"
#include "harness.h"
#include "l10n/l10n.h"
#include "l10n/l10n_data.h"

namespace {

// Press and release are queued together, so a single frame receives the whole tap.
void tap(Harness& h, Vec2 p) {
    h.press(p);
    h.release(p);
    h.step();
}

// A point inside the given settings row: 20 units in from its frame's left edge, halfway down its
// height. The frame of row 0 sits at index 1 of frames(), hence the 1 + row.
Vec2 settings_row(Game& g, int64_t row) {
    const Sprite* f = g.settings.frames()[size_t(1 + row)];
    return {f->pos.x + 20, float(g.settings.row_top(row) + SettingsScreen::ROW_H / 2)};
}

// The middle of the panel's CONTROLS button, whose top lies CTL_DY below the button row; 144 is
// half the 288-unit field width.
Vec2 pause_controls(Game& g) {
    return {144, float(g.pause_panel.row_y() + PausePanel::CTL_DY + PausePanel::CTL_H / 2)};
}

// Every way back a page answers to.
struct Way {
    const char* name;
    std::function<void(Harness&)> go;
};
// The tests run each entry on a fresh harness with a page already open. The caller plugs the pad
// in first, for the entry that uses a pad button.
const Way WAYS[] = {
    {"Escape", [](Harness& h) { h.tap_key(Key::Escape); }},
    {"the pad's B", [](Harness& h) { h.pad_tap(PadButton::B); }},
    {"the platform's back", [](Harness& h) { h.back(); h.step(); }},
    {"an edge swipe", [](Harness& h) {
         // The finger starts 5 units from the left edge and travels EDGE_DRAG + 2, just over the
         // swipe's length. All three events reach the game in one frame.
         h.press({5, 300});
         h.drag({5 + Controls::EDGE_DRAG + 2, 300});
         h.release({5 + Controls::EDGE_DRAG + 2, 300});
         h.step();
     }},
    {"Enter", [](Harness& h) { h.tap_key(Key::Enter); }},
    {"the corner's arrow", [](Harness& h) { tap(h, {20, 20}); }},
    {"a tap on BACK", [](Harness& h) {
         // Both pages share this list, so the shell is taken from whichever one is open, and BACK
         // is found from its frame's actual position.
         const HelpShell& s = h.game->screen == Screen::About ? h.game->about_page.shell() : h.game->controls_page.shell();
         tap(h, {144, s.back_frame->pos.y + 20});
     }},
};

}  // namespace

TEST(HelpPages, FromTheSettingsEachPageOpensAndEveryWayBackReturnsToItsButton) {
    for (int64_t row : {SettingsScreen::CONTROLS, SettingsScreen::ABOUT})
        for (const Way& way : WAYS) {
            const Screen page = row == SettingsScreen::CONTROLS ? Screen::Controls : Screen::About;
            SCOPED_TRACE(std::string(name(page)) + ", back by " + way.name);
            Harness h({"--settings"});
            Game& g = *h.game;
            h.pad_plug(true);
            while (g.settings.cursor() != row) h.tap_key(Key::Up);
            h.tap_key(Key::Enter);
            ASSERT_EQ(g.screen, page);
            EXPECT_FALSE(g.settings.nodes()[0]->visible) << "the settings make way";
            // Moves only the platform clock, with no frame run, so the way back is not timed close
            // to the key that opened the page.
            h.advance_ms(500);
            way.go(h);
            EXPECT_EQ(g.screen, Screen::Settings);
            EXPECT_TRUE(g.settings.nodes()[0]->visible);
            EXPECT_FALSE(g.controls_page.shell().dim->visible);
            EXPECT_FALSE(g.about_page.shell().dim->visible);
            EXPECT_EQ(g.settings.cursor(), row) << "the cursor stays on the button that opened it";
        }
}

TEST(HelpPages, ATapOnEitherPageButtonOpensItsPage) {
    for (int64_t row : {SettingsScreen::CONTROLS, SettingsScreen::ABOUT}) {
        Harness h({"--settings"});
        tap(h, settings_row(*h.game, row));
        EXPECT_EQ(h.game->screen, row == SettingsScreen::CONTROLS ? Screen::Controls : Screen::About);
    }
}

// The paused flag and the screen are separate: paused stays true while the screen changes from
// Play to Controls and back. A way back must therefore restore the panel with its cursor on
// CONTROLS, and must not resume the run.
TEST(HelpPages, FromThePausePanelTheControlsOpenOverTheHeldRunAndGoBackToThePanel) {
    for (const Way& way : WAYS) {
        SCOPED_TRACE(std::string("back by ") + way.name);
        Harness h({"--hangar"});
        Game& g = *h.game;
        h.pad_plug(true);
        h.tap_key(Key::Space);
        ASSERT_EQ(g.screen, Screen::Play);
        h.tap_key(Key::Escape);
        ASSERT_TRUE(g.paused);
        const double clock = g.run.level_clock;
        tap(h, pause_controls(g));
        ASSERT_EQ(g.screen, Screen::Controls);
        EXPECT_TRUE(g.paused);
        EXPECT_FALSE(g.pause_panel.shown());
        h.steps(30);
        // Compared exactly, since over these 30 frames, half a second of play, a held run's clock
        // may not move at all.
        EXPECT_EQ(g.run.level_clock, clock) << "the run stays held under the page";
        h.advance_ms(500);
        way.go(h);
        EXPECT_EQ(g.screen, Screen::Play);
        EXPECT_TRUE(g.paused) << "back on the panel, not in the run";
        EXPECT_TRUE(g.pause_panel.shown());
        EXPECT_EQ(g.pause_panel.cursor, PausePanel::CONTROLS);
        EXPECT_FALSE(g.controls_page.shell().dim->visible);
    }
}

TEST(HelpPages, ThePanelsCursorReachesControlsByKeysAndLeavesThemForNo) {
    Harness h({"--hangar"});
    Game& g = *h.game;
    h.tap_key(Key::Space);
    h.tap_key(Key::Escape);
    ASSERT_EQ(g.pause_panel.cursor, PausePanel::NO);
    h.tap_key(Key::Down);
    EXPECT_EQ(g.pause_panel.cursor, PausePanel::CONTROLS);
    EXPECT_FLOAT_EQ(g.pause_panel.ctl_btn->tint.r, 1.0f) << "its frame is lit";
    h.tap_key(Key::Right);
    EXPECT_EQ(g.pause_panel.cursor, PausePanel::CONTROLS) << "nothing beside it";
    h.tap_key(Key::Up);
    EXPECT_EQ(g.pause_panel.cursor, PausePanel::NO);
    h.tap_key(Key::Down);
    h.tap_key(Key::Enter);
    EXPECT_EQ(g.screen, Screen::Controls);
    h.advance_ms(500);  // past the pause's own Escape, which a second one within is taken for
    h.tap_key(Key::Escape);
    EXPECT_EQ(g.screen, Screen::Play);
    // The panel comes back with its cursor on CONTROLS, so Up has to move it to NO first; Enter
    // alone would open the page again.
    h.tap_key(Key::Up);
    h.tap_key(Key::Enter);
    EXPECT_FALSE(g.paused) << "NO goes on with the run";
}

// A switch opens its page directly, yet Escape must land on the settings, as if the page had been
// opened from there.
TEST(HelpPages, TheSwitchesOpenEachPageOverTheSettings) {
    for (const auto& [sw, page] : {std::pair{"--controls", Screen::Controls}, std::pair{"--about", Screen::About}}) {
        Harness h({sw});
        EXPECT_EQ(h.game->screen, page) << sw;
        h.tap_key(Key::Escape);
        EXPECT_EQ(h.game->screen, Screen::Settings) << sw;
    }
}

TEST(HelpPages, TheAboutPageShowsTheBuildsVersionAndTheLicence) {
    Harness h({"--about"});
    const auto& lines = h.game->about_page.lines();
    // Fatal on purpose: the lines are indexed below, and a shorter list would be read past its
    // end.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(help::version_line(), std::string("tarvic ") + help::version() + "\n");
    EXPECT_EQ(pixel_font::text_of(*lines[1]->texture), std::string("VERSION ") + help::version());
    EXPECT_EQ(pixel_font::text_of(*lines[2]->texture), "LICENCE: MIT");
    EXPECT_NE(pixel_font::text_of(*lines.back()->texture).find("DEVELOPERS"), std::string::npos);
}

// Checks the tables by language: each group heading has an entry, each translatable word of a line
// has one, and the finished line uses only characters the pixel font can draw.
TEST(HelpPages, EveryWordOfTheControlsIsTranslatedAndDrawable) {
    for (const std::string& lang : l10n_data::LANG_ORDER)
        for (const auto& g : controls_page::groups()) {
            EXPECT_TRUE(l10n_data::DATA().at(lang).count(g.head)) << lang << " " << g.head;
            for (const auto& b : g.lines)
                for (const char* line : {b.keys, b.does}) {
                    std::string w;
                    // The loop also visits the terminating zero, so the last word is checked like
                    // the others before the break. Only words starting with a lower-case letter
                    // count as translation keys: in "hold F11", hold is looked up and F11 is
                    // passed over.
                    for (const char* c = line;; ++c) {
                        if (*c && *c != ' ') { w += *c; continue; }
                        if (!w.empty() && w[0] >= 'a' && w[0] <= 'z') {
                            EXPECT_TRUE(l10n_data::DATA().at(lang).count(w)) << lang << ": " << w;
                        }
                        w.clear();
                        if (!*c) break;
                    }
                    // The language is set before words() builds the text, so the font is tested
                    // against each language's own letters.
                    l10n::set_lang(lang);
                    EXPECT_TRUE(pixel_font::drawable(controls_page::words(line))) << lang << ": " << line;
                }
        }
    // The language is shared by the whole process, so English is put back for the tests that
    // follow.
    l10n::set_lang("en");
}

TEST(HelpPages, TheFullscreenKeyIsListedOnlyWhereThereIsAWindow) {
    for (bool desk : {false, true}) {
        // Built without starting, because the platform's fullscreen ability has to be set before
        // start().
        Harness h({}, 512, false);
        h.plat->set_can_fullscreen(desk);
        h.game->start();
        h.game->_goto_title();
        h.game->_open_settings();
        h.game->_open_controls();
        bool f11 = false;
        for (const Sprite* k : h.game->controls_page.key_texts())
            f11 = f11 || (k->visible && pixel_font::text_of(*k->texture) == "F11");
        EXPECT_EQ(f11, desk);
    }
}
