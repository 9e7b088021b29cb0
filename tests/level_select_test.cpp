// The level grid: open and locked tiles, the highlight keys, the tap areas and the marks.
#include <gtest/gtest.h>
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "harness.h"
#include "l10n/l10n.h"

namespace {

// Progress and selection are written before _open_levels, and one step runs before anything is
// read, so tests look at the screen after a frame. With unlocked at 7, levels 1 to 7 are open. The
// harness passed in is changed in place; the return value is that same object.
Harness& open_levels(Harness& h, int64_t unlocked, int64_t sel) {
    h.game->prog.unlocked = unlocked;
    h.game->sel_level = sel;
    h.game->_open_levels();
    h.step();
    return h;
}

}  // namespace

// The widget lists are indexed from 0, so index i belongs to level i + 1. Tiles stand in four
// columns, centred at x 51, 113, 175 and 237, and six rows 68 apart from y 104.
TEST(LevelSelect, OnlyOpenLevelsShowMarksTheRestLocks) {
    Harness h;
    open_levels(h, 1, 1);
    Game& g = *h.game;
    ASSERT_EQ(g.screen, Screen::Levels);
    EXPECT_TRUE(g.level_select.marks()[0]->visible);
    EXPECT_FALSE(g.level_select.locks()[0]->visible);
    for (size_t i = 1; i < 24; ++i) {
        EXPECT_FALSE(g.level_select.marks()[i]->visible) << i;
        EXPECT_TRUE(g.level_select.locks()[i]->visible) << i;
    }
    EXPECT_EQ(g.level_select.numbers()[0]->texture, pixel_font::make_texture("01", COL_TEXT));
    EXPECT_EQ(g.level_select.numbers()[1]->texture, pixel_font::make_texture("02", LVL_DIM));
    EXPECT_FLOAT_EQ(g.level_select.numbers()[5]->pos.x, 113 - 7);   // level 6: column 1, row 1
    EXPECT_FLOAT_EQ(g.level_select.numbers()[5]->pos.y, 172 - 18);
    // Level 24 is column 3, row 5: 51 + 3 x 62 = 237 and 104 + 5 x 68 = 444, less half of the 54
    // by 56 frame.
    EXPECT_FLOAT_EQ(g.level_select.frames()[23]->pos.x, 237 - 27);
    EXPECT_FLOAT_EQ(g.level_select.frames()[23]->pos.y, 444 - 28);
    // Right would lead to level 2 and Down to level 5, both locked here, so the selection has to
    // stay on 1.
    h.tap_key(Key::Right);
    h.tap_key(Key::Down);
    EXPECT_EQ(g.sel_level, 1);
}

// Left and Right move by one level, Up and Down by a row of four. A move to a locked level or off
// the grid changes nothing: Down from 7 would reach 11. Left from 5 gives 4, so a sideways step
// also crosses from the start of a row to the end of the one above.
TEST(LevelSelect, KeysMoveTheHighlightOverOpenLevels) {
    struct Case { int64_t unlocked, from; Key key; int64_t want; };
    const Case cases[] = {
        {7, 7, Key::Down, 7}, {7, 7, Key::Up, 3}, {7, 7, Key::W, 3}, {7, 3, Key::S, 7}, {7, 2, Key::Down, 6},
        {7, 1, Key::Left, 1}, {7, 1, Key::Up, 1}, {7, 7, Key::Right, 7}, {7, 5, Key::Right, 6}, {7, 5, Key::Left, 4},
    };
    for (const auto& c : cases) {
        Harness h;
        open_levels(h, c.unlocked, c.from);
        h.tap_key(c.key);
        EXPECT_EQ(h.game->sel_level, c.want) << "from " << c.from << " key " << key_name(c.key);
        EXPECT_EQ(h.game->screen, Screen::Levels);
    }
}

// Level 1 is open here yet has the dim frame: the frame's colours tell the selection, not the
// lock. After the move the tile left behind must turn dim again, or two would look selected.
TEST(LevelSelect, HighlightFollowsTheSelection) {
    Harness h;
    open_levels(h, 7, 2);
    Game& g = *h.game;
    const Color cyan = Color::hex("7df9ff");
    EXPECT_EQ(g.level_select.frames()[1]->texture, g.kit.frame_tex(54, 56, COL_TEXT, cyan));
    EXPECT_EQ(g.level_select.frames()[0]->texture, g.kit.frame_tex(54, 56, LVL_DIM, LVL_DIM));
    h.tap_key(Key::Right);
    EXPECT_EQ(g.level_select.frames()[2]->texture, g.kit.frame_tex(54, 56, COL_TEXT, cyan));
    EXPECT_EQ(g.level_select.frames()[1]->texture, g.kit.frame_tex(54, 56, LVL_DIM, LVL_DIM));
}

TEST(LevelSelect, EnterGoesToTheHangarWithTheSelectedLevel) {
    Harness h;
    open_levels(h, 7, 5);
    h.tap_key(Key::Enter);
    EXPECT_EQ(h.game->screen, Screen::Hangar);
    EXPECT_EQ(h.game->sel_level, 5);
}

// A tile's tap area is its 54 by 56 frame: tile 1 spans x from 24 and y from 76, and ends near 78
// and 132, so x 82 and y 138 fall in gaps. At height 612 the grid moves down by half the extra
// 100, which puts tile 1 at y 154 and leaves y 104 above it.
TEST(LevelSelect, TapsHitTilesAndNotTheGaps) {
    struct Case { float view_h; Vec2 at; Screen screen; int64_t sel; };
    const Case cases[] = {
        {512, {51, 104}, Screen::Hangar, 1},   {512, {82, 104}, Screen::Levels, 1},  // the gap between columns
        {512, {24, 76}, Screen::Hangar, 1},    {512, {23, 104}, Screen::Levels, 1},  // edge of tile 1, and just beside it
        {512, {113, 172}, Screen::Hangar, 6},  {512, {175, 138}, Screen::Levels, 1}, // tile 7, and the gap between rows
        {512, {144, 30}, Screen::Levels, 1},   {612, {51, 154}, Screen::Hangar, 1},  // above the grid; a taller screen
        {612, {51, 104}, Screen::Levels, 1},
    };
    for (const auto& c : cases) {
        // Each case has its own harness, since a tap that hits leaves the level screen and changes
        // the selection.
        Harness h({}, c.view_h);
        open_levels(h, 7, 1);
        h.press(c.at);
        h.step();
        EXPECT_EQ(h.game->screen, c.screen) << c.at.x << "," << c.at.y << " on " << c.view_h;
        EXPECT_EQ(h.game->sel_level, c.sel) << c.at.x << "," << c.at.y;
    }
}

TEST(LevelSelect, LockedTileShowsLockedBelowTheGrid) {
    for (float view_h : {512.0f, 612.0f}) {
        Harness h({}, view_h);
        open_levels(h, 1, 1);
        // Column 2, row 2 gives 175 and 104 + 2 x 68 = 240. The tap point shifts with the grid on
        // the taller screen, and so must the banner.
        h.press({175, 240 + (view_h - 512) / 2});  // level 11
        h.step();
        Game& g = *h.game;
        EXPECT_EQ(g.screen, Screen::Levels);
        EXPECT_EQ(g.hud.banner_msg(), l10n::tx("locked"));
        EXPECT_TRUE(g.hud.parts().banner_text->visible);
        EXPECT_FLOAT_EQ(g.hud.parts().banner_text->pos.y, 488 + (view_h - 512) / 2);
    }
}

TEST(LevelSelect, MarksLightTheFirstAsManyAsEarned) {
    Harness h;
    Game& g = *h.game;
    // The first of the three goals is missing and two are earned, yet the texture expected is the
    // one for a count of 2: marks show how many, not which. Level 4 has no entry set here and gets
    // the texture for 0.
    g.prog.ach["3"] = {0, 1, 1};
    open_levels(h, 7, 1);
    EXPECT_EQ(g.level_select.marks()[2]->texture, g.ach.marks_tex(2));
    EXPECT_EQ(g.level_select.marks()[3]->texture, g.ach.marks_tex(0));
    EXPECT_FLOAT_EQ(g.level_select.marks()[2]->pos.x, 162);  // even of 175 - 13
    EXPECT_FLOAT_EQ(g.level_select.marks()[2]->pos.y, 112);
}

TEST(LevelSelect, HeadingInTheCurrentLanguageAndBackToTitle) {
    // The taller view also checks that the heading moves down with the grid, by 50.
    Harness h({"--lang=de"}, 612);
    open_levels(h, 1, 1);
    Game& g = *h.game;
    EXPECT_EQ(g.level_select.hints()[0]->texture, pixel_font::make_texture(l10n::tx("select_level", "de"), COL_GOLD));
    EXPECT_FLOAT_EQ(g.level_select.hints()[0]->pos.y, 32 + 50);
    EXPECT_FALSE(g.level_select.hints()[1]->visible);
    h.back();
    h.step();
    EXPECT_EQ(g.screen, Screen::Title);
    EXPECT_FALSE(g.level_select.numbers()[0]->visible);
}
