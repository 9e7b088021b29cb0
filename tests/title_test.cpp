// The title screen: its tap bands, its keys, its swaying scene and its language.
#include <gtest/gtest.h>
#include "harness.h"
#include "gfx/pixel_font.h"
#include "l10n/l10n.h"

// Each band is 42 units tall with both ends included, 280 to 322 and 340 to 382, and a tap in the
// gap at 330 opens nothing. At height 612 both move down by the full extra 100; if they moved by
// only half, 330 there would open Levels.
TEST(Title, TapBandsOpenTheirScreens) {
    struct Case { float view_h; float y; Screen want; };
    const Case cases[] = {
        {512, 330, Screen::Title}, {512, 280, Screen::Levels}, {512, 322, Screen::Levels}, {512, 340, Screen::Settings},
        {512, 382, Screen::Settings}, {512, 279, Screen::Title}, {512, 383, Screen::Title},
        {612, 380, Screen::Levels}, {612, 422, Screen::Levels}, {612, 440, Screen::Settings}, {612, 482, Screen::Settings},
        {612, 330, Screen::Title},
    };
    for (const auto& c : cases) {
        // A tap that opens a screen leaves the title, so each case needs a new game.
        Harness h({}, c.view_h);
        h.press({144, c.y});
        h.step();
        EXPECT_EQ(h.game->screen, c.want) << "height " << c.view_h << " tap y " << c.y;
    }
}

TEST(Title, CursorKeys) {
    {
        Harness h;
        h.tap_key(Key::Down);
        h.tap_key(Key::Enter);
        EXPECT_EQ(h.game->screen, Screen::Settings);
    }
    {
        Harness h;
        // Down, then S round past QUIT to the first item.
        h.tap_key(Key::Down);
        // With three items, index 1 goes to 2 and then wraps to 0.
        h.tap_key(Key::S);
        h.tap_key(Key::S);
        h.tap_key(Key::Enter);
        EXPECT_EQ(h.game->screen, Screen::Levels);
    }
}

TEST(Title, SceneSwaysAroundItsPlace) {
    Harness h({}, 612);  // 100 units taller: the scene moves down by 50
    Game& g = *h.game;
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < 600; ++i) {
        h.step();
        lo = std::min<double>(lo, g.title.ship()->pos.y);
        hi = std::max<double>(hi, g.title.ship()->pos.y);
    }
    // The middle of the two extremes stands for the resting place, 236 + 50, which holds only if
    // the steps cover a full swing.
    EXPECT_NEAR((lo + hi) / 2, 286, 1.0);
    EXPECT_LE(hi - lo, 10.0 + 1e-9);
    EXPECT_TRUE(g.title.ship()->visible);
    EXPECT_TRUE(g.title.logo()->visible);
}

TEST(Title, ItemsAreFramedAndInTheCurrentLanguage) {
    Harness h({"--lang=ru"});
    Game& g = *h.game;
    const Sprite* start = g.title.nodes()[0];
    ASSERT_TRUE(start->visible);
    // This compares pointers, not pixels: make_texture must return the same texture for the same
    // text and colour.
    EXPECT_EQ(start->texture, pixel_font::make_texture(l10n::tx("start_game", "ru"), Color(1, 1, 1, 1)));
    EXPECT_FLOAT_EQ(g.title.frames()[0]->pos.y, 280);
    EXPECT_FLOAT_EQ(g.title.frames()[1]->pos.y, 340);
    EXPECT_FALSE(g.title.nodes()[3]->visible) << "only three text sprites are used";
    g._open_settings();
    EXPECT_FALSE(start->visible);
    EXPECT_FALSE(g.title.ship()->visible);
}
