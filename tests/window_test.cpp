// Any window: the tall-screen members follow a resize, every screen lays itself out again
// in place, a run goes on, and taps in the side bands of a wide window hit nothing.
#include <gtest/gtest.h>
#include <functional>
#include "harness.h"

namespace {

void resize(Harness& h, int w, int h_px) {
    h.plat->set_window(w, h_px);
    h.step();
}

}  // namespace

TEST(Window, TallScreenMembersFollowEveryResize) {
    struct Case { int w, h; double extra, band; };
    const Case cases[] = {
        {360, 800, 128, 0},        // taller than 9:16: 128 units more below
        {1280, 720, 0, 311.46667}, // wide: fitted to the height, bands beside
        {288, 512, 0, 0},          // and back
    };
    Harness h;
    for (const Case& c : cases) {
        resize(h, c.w, c.h);
        Game& g = *h.game;
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_DOUBLE_EQ(g.view.extra_y, c.extra);
        EXPECT_NEAR(g.view.side_band, c.band, 1e-3);
        EXPECT_DOUBLE_EQ(g.view.h, 512 + c.extra);
        EXPECT_DOUBLE_EQ(g.view.play_y_max, 468 + c.extra);
        EXPECT_DOUBLE_EQ(g.view.player_start_y, 440 + c.extra);
        EXPECT_DOUBLE_EQ(g.view.btn_y, 386 + c.extra);
        EXPECT_DOUBLE_EQ(g.view.lvl_y0, 104 + c.extra / 2);
        EXPECT_DOUBLE_EQ(g.view.deco_dy, c.extra / 2);
        // The full-field sprites sized at start-up follow, the backdrop over the bands too.
        EXPECT_FLOAT_EQ(g.ui_filter->scale.y, float(512 + c.extra));
        EXPECT_FLOAT_EQ(g.pause_panel.dim->scale.y, float(512 + c.extra));
        EXPECT_NEAR(g.look.bg->pos.x, -c.band, 1e-3);
        EXPECT_NEAR(double(g.look.bg->scale.x), 288 + 2 * c.band, 1e-2);
        EXPECT_NEAR(g.look.bg->scale.y * float(g.look.bg->texture->height()), 512 + c.extra, 1e-3);
        // The lines that mark where the field is cut show only beside a band, full height.
        for (Sprite* e : g.look.field_edge) {
            EXPECT_EQ(e->visible, c.band > 0);
            EXPECT_FLOAT_EQ(e->scale.y, float(512 + c.extra));
        }
        EXPECT_FLOAT_EQ(g.look.field_edge[0]->pos.x + g.look.field_edge[0]->scale.x, 0);
        EXPECT_FLOAT_EQ(g.look.field_edge[1]->pos.x, 288);
    }
}

TEST(Window, TheCurrentScreenIsLaidOutAgainInPlace) {
    // Each screen, a sprite it places from the tall-screen members, and where that sprite
    // must be once the window is 360 × 800 (view.extra_y 128).
    struct Case {
        const char* arg;
        Screen screen;
        std::function<float(Game&)> y;
        float want;
    };
    const Case cases[] = {
        {"", Screen::Title, [](Game& g) { return g.title.frames()[0]->pos.y; }, 280 + 128},
        {"--settings", Screen::Settings, [](Game& g) { return g.settings.frames()[0]->pos.y; }, 405 + 128},
        {"--hangar", Screen::Hangar, [](Game& g) { return g.hangar.menu_btn->pos.y; }, 386 + 128},
        {"--hangar", Screen::Hangar, [](Game& g) { return g.ship->pos.y; }, 360 + 128},
        {"--levels", Screen::Levels, [](Game& g) { return g.level_select.frames()[0]->pos.y; }, 104 + 64 - 28},
    };
    for (const Case& c : cases) {
        Harness h(*c.arg ? std::vector<std::string>{c.arg} : std::vector<std::string>{});
        Game& g = *h.game;
        ASSERT_EQ(g.screen, c.screen) << c.arg;
        const float before = c.y(g);
        resize(h, 360, 800);
        EXPECT_EQ(g.screen, c.screen);
        EXPECT_FLOAT_EQ(c.y(g), c.want) << c.arg << " was at " << before;
    }
}

TEST(Window, TheArsenalListGrowsAndShrinksWithTheWindow) {
    Harness h({"--arsenal"});
    Game& g = *h.game;
    ASSERT_EQ(g.screen, Screen::Arsenal);
    EXPECT_EQ(g.arsenal.visible_rows, 11);
    resize(h, 360, 800);  // 640 units: (640 - 50) / 42 rows
    EXPECT_EQ(g.arsenal.visible_rows, 14);
    EXPECT_EQ(g.arsenal.rows.size(), 15u);
    // Every weapon fits: the rows spread by the most gap, and the list ends above the bottom.
    EXPECT_DOUBLE_EQ(g.arsenal.pitch(), 42.0 + ArsenalScreen::MAX_GAP);
    EXPECT_FLOAT_EQ(g.arsenal.track->scale.y, 10 * float(g.arsenal.pitch()));
    EXPECT_LE(g.arsenal.list_bottom(), g.view.h - 42);
    resize(h, 288, 512);
    EXPECT_EQ(g.arsenal.visible_rows, 11);
    EXPECT_EQ(g.arsenal.rows.size(), 12u);
    // Every row that shows lies inside the list.
    for (const auto& r : g.arsenal.rows) {
        if (r[RowPart::Plate]->visible) {
            EXPECT_LT(r[RowPart::Plate]->pos.y, 44 + 11 * 42.0f);
        }
    }
}

TEST(Window, ARunGoesOnThroughAResize) {
    Harness h({"--hangar", "--noside"}, 640);
    Game& g = *h.game;
    h.tap_key(Key::Space);
    ASSERT_EQ(g.screen, Screen::Play);
    h.key_down(Key::Down);
    h.run_until(g.time + 3);
    ASSERT_DOUBLE_EQ(g.run.player_y, 596);  // on the floor of the tall window
    h.key_up(Key::Down);
    const double clock = g.run.level_clock;
    const int64_t wave = g.run.wave, spawned = g.run.run_spawn;
    resize(h, 1280, 720);
    EXPECT_EQ(g.screen, Screen::Play);
    EXPECT_FALSE(g.paused);
    EXPECT_DOUBLE_EQ(g.run.player_y, 468);  // the new floor
    EXPECT_FLOAT_EQ(g.ship->pos.y, 468);
    EXPECT_EQ(g.run.wave, wave);
    EXPECT_GE(g.run.run_spawn, spawned);
    h.steps(60);
    EXPECT_NEAR(g.run.level_clock, clock + 61 * Harness::DT, 1e-9);
    // Pausing in the wide window centres the panel on the 512-unit field.
    h.back();
    h.step();
    ASSERT_TRUE(g.paused);
    resize(h, 360, 800);
    EXPECT_FLOAT_EQ(g.pause_panel.plate->pos.y, float(std::round(640 / 2 - 66)));
    EXPECT_TRUE(g.paused);
}

TEST(Window, TapsInTheSideBandsHitNothing) {
    Harness h;
    Game& g = *h.game;
    resize(h, 1280, 720);
    const float start_y = 280 + 21;  // the middle of START GAME
    // Level with START GAME, but beside the field: nothing happens.
    for (float x : {-4.0f, -150.0f, 292.0f, 450.0f}) {
        h.press({x, start_y});
        h.step();
        h.release({x, start_y});
        h.step();
        EXPECT_EQ(g.screen, Screen::Title) << x;
    }
    h.press({144, start_y});
    h.step();
    EXPECT_EQ(g.screen, Screen::Levels);

    // In play a press in a band does not steer either, nor start an edge swipe.
    Harness p({"--hangar", "--noside"});
    resize(p, 1280, 720);
    p.tap_key(Key::Space);
    ASSERT_EQ(p.game->screen, Screen::Play);
    p.press({-10, 300});
    p.step();
    EXPECT_FALSE(p.game->controls.finger_follow);
    EXPECT_EQ(p.game->controls.touch_id, -1);
    p.drag({60, 300});
    p.step();
    EXPECT_FALSE(p.game->paused) << "no swipe began in the band";
    p.press({10, 300});
    p.step();
    EXPECT_TRUE(p.game->controls.finger_follow);
}
