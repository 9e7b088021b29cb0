// The pause panel: where it sits, its buttons and keys, and the frozen run behind it.
#include <gtest/gtest.h>
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "harness.h"
#include "l10n/l10n.h"
#include "platform/files.h"

namespace {

// Leaves the run on the pause panel after ten frames of play. It checks nothing itself, so a test
// that depends on the pause has to assert it.
void pause_run(Harness& h) {
    h.game->_goto_hangar();
    h.game->_start_level();
    h.steps(10);
    h.back();
    h.step();
}

// Press and release land in the same frame, so the panel has to notice a tap that is already over
// when the step runs.
void tap(Harness& h, Vec2 p) {
    h.press(p);
    h.release(p);
    h.step();
}

}  // namespace

TEST(Pause, PanelIsCentredOnEveryHeight) {
    for (float view_h : {512.0f, 612.0f}) {
        Harness h({}, view_h);
        Game& g = *h.game;
        pause_run(h);
        ASSERT_TRUE(g.paused);
        // Gives 190 on the 512 view and 240 on the 612 one; the vertical positions below are
        // offsets from it.
        const float top = std::round(view_h / 2 - 66);
        EXPECT_TRUE(g.pause_panel.root->visible);
        EXPECT_FLOAT_EQ(g.pause_panel.plate->pos.x, 24);
        EXPECT_FLOAT_EQ(g.pause_panel.plate->pos.y, top);
        EXPECT_FLOAT_EQ(g.pause_panel.title->pos.y, top + 16);
        EXPECT_FLOAT_EQ(g.pause_panel.yes_btn->pos.x, 44);
        EXPECT_FLOAT_EQ(g.pause_panel.no_btn->pos.x, 152);
        EXPECT_FLOAT_EQ(g.pause_panel.yes_btn->pos.y, top + 66);
        // The half unit is rounded away from zero: 190 + 66 + 13.5 = 269.5 becomes 270.
        EXPECT_FLOAT_EQ(g.pause_panel.no_txt->pos.y, std::round(top + 66 + 13.5));
        const float w = g.pause_panel.no_txt->texture->width() * g.pause_panel.no_txt->scale.x;
        // Centres the drawn word in a button 92 units wide: a word 20 wide would start at 152 + 36
        // = 188.
        EXPECT_FLOAT_EQ(g.pause_panel.no_txt->pos.x, std::round(152 + (92 - w) / 2));
        EXPECT_FLOAT_EQ(g.pause_panel.dim->scale.y, view_h);
        EXPECT_EQ(g.pause_panel.title->texture, pixel_font::make_texture(l10n::tx("quit"), COL_TEXT));
    }
}

TEST(Pause, ButtonsQuitOrResumeAndThePlateIgnoresTaps) {
    // YES spans x 44 to 136 and NO 152 to 244, edges included. So (136, 298) still quits, while
    // 43, 245, the gap at 144 and the rows at 255 and 299 leave the panel open.
    struct Case { Vec2 at; Screen screen; bool paused; };
    // On a 512-unit screen the buttons' row is 256 to 298.
    const Case cases[] = {
        {{90, 276}, Screen::Hangar, false}, {{44, 256}, Screen::Hangar, false}, {{136, 298}, Screen::Hangar, false},
        {{200, 276}, Screen::Play, false},  {{244, 256}, Screen::Play, false},  {{144, 276}, Screen::Play, true},
        {{90, 255}, Screen::Play, true},    {{90, 299}, Screen::Play, true},    {{144, 210}, Screen::Play, true},
        {{43, 276}, Screen::Play, true},    {{245, 276}, Screen::Play, true},
    };
    for (const auto& c : cases) {
        // A fresh game for each tap, since a quit or a resume ends the pause that the next case
        // needs.
        Harness h;
        Game& g = *h.game;
        pause_run(h);
        tap(h, c.at);
        EXPECT_EQ(g.screen, c.screen) << c.at.x << "," << c.at.y;
        EXPECT_EQ(g.paused, c.paused) << c.at.x << "," << c.at.y;
        EXPECT_EQ(g.pause_panel.root->visible, c.paused) << c.at.x << "," << c.at.y;
    }
}

TEST(Pause, KeysAndBack) {
    struct Case { Key key; Screen screen; };
    // Enter and Space confirm the button under the cursor, and the panel opens on NO, so both
    // resume just as N does.
    const Case cases[] = {{Key::Y, Screen::Hangar}, {Key::N, Screen::Play}, {Key::Enter, Screen::Play}, {Key::Space, Screen::Play}};
    for (const auto& c : cases) {
        Harness h;
        pause_run(h);
        h.tap_key(c.key);
        EXPECT_EQ(h.game->screen, c.screen) << key_name(c.key);
        EXPECT_FALSE(h.game->paused) << key_name(c.key);
    }
    Harness h;
    pause_run(h);
    h.advance_ms(500);
    h.back();
    h.step();
    EXPECT_FALSE(h.game->paused);
    EXPECT_FALSE(h.game->pause_panel.root->visible);
}

TEST(Pause, RunIsFrozenAndQuittingKeepsTheCoins) {
    Harness h;
    Game& g = *h.game;
    pause_run(h);
    // Taken once the pause is on, then compared exactly: a frozen run may not drift even by a
    // rounding error, though Left is held for thirty frames.
    const double clock = g.run.level_clock;
    const double x = g.run.player_x;
    h.key_down(Key::Left);
    h.steps(30);
    h.key_up(Key::Left);
    h.step();
    EXPECT_EQ(g.run.level_clock, clock);
    EXPECT_EQ(g.run.player_x, x);
    // Changed while paused, so the check after the quit shows that leaving the run does not put
    // back an older balance.
    g.prog.money = 77;
    tap(h, {90, 276});
    EXPECT_EQ(g.screen, Screen::Hangar);
    EXPECT_EQ(g.prog.money, 77);
}

TEST(Pause, QuittingARunPutsItsCoinsInTheFileAtOnce) {
    Harness h;
    Game& g = *h.game;
    pause_run(h);
    g.prog.money = 77;  // the run's coins, banked in memory
    tap(h, {90, 276});
    ASSERT_EQ(g.screen, Screen::Hangar);
    std::string text;
    // Read straight after the tap's single frame, with no later step that could have done the
    // saving.
    ASSERT_TRUE(files::read(h.save_path(), text));
    // The comma closes the number, so a balance of 770 would not pass for 77.
    EXPECT_NE(text.find("\"money\":77,"), std::string::npos) << text;
}
