// The rules that hang on the field's height, in the window shapes players have: a portrait
// window, two tall phones and a wide desktop window, each reached by a resize from another
// shape, so a rule that keeps the height it started with shows.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "harness.h"

namespace {

struct Shape {
    const char* name;
    int w, h;
};
const Shape SHAPES[] = {
    {"portrait 432x768", 432, 768},
    {"tall 390x844", 390, 844},
    {"tall 1080x2400", 1080, 2400},
    {"wide 1280x720", 1280, 720},
};

void resize(Harness& h, const Shape& s) {
    h.plat->set_window(s.w, s.h);
    h.step();
}

void start_run(Harness& h) {
    h.tap_key(Key::Space);
    ASSERT_EQ(h.game->screen, Screen::Play);
}

}  // namespace

TEST(WindowShapes, TheShapesAreTheOnesMeant) {
    // So that the tables below do cover a taller field and side bands.
    Harness h;
    const Game& g = *h.game;
    resize(h, SHAPES[1]);
    EXPECT_GT(g.view.extra_y, 100);
    resize(h, SHAPES[2]);
    EXPECT_DOUBLE_EQ(g.view.extra_y, 128);
    resize(h, SHAPES[3]);
    EXPECT_DOUBLE_EQ(g.view.extra_y, 0);
    EXPECT_GT(g.view.side_band, 300);
}

TEST(WindowShapes, ACoinIsLostOnlyPastTheBottomOfTheFieldInEveryShape) {
    for (const Shape& s : SHAPES) {
        SCOPED_TRACE(s.name);
        Harness h({"--hangar", "--noside"});
        Game& g = *h.game;
        start_run(h);
        resize(h, s);
        g._clear_field();
        g.run.run_spawn = 0;
        const float bottom = float(g.view.h);
        // A coin that sinks is lost once it is 14 units below the bottom edge, not before.
        struct Drop { float below; bool lost; };
        const Drop drops[] = {{-60, false}, {12.5f, false}, {15.5f, true}};
        for (const Drop& d : drops) {
            const int64_t lost = g.run.run_cash_lost;
            const size_t coins = g.field.pickups.size();
            g.coins.drop({20, bottom + d.below}, 3, 1, CoinSource::Kill, false);
            g.field.pickups.back()->vel = {0, 0};
            g.field.pickups.back()->delay = 99;
            h.step();
            EXPECT_EQ(g.run.run_cash_lost, lost + (d.lost ? 1 : 0)) << d.below << " below the bottom";
            EXPECT_EQ(g.field.pickups.size(), coins + (d.lost ? 0 : 1)) << d.below << " below the bottom";
        }
    }
}

TEST(WindowShapes, TheAchievementIconsKeepTheirCornerThroughEveryResize) {
    // Each icon's distance from the bottom edge and its place across, as laid out at the
    // start, in a run and on a menu, after every change of shape (and back to the first).
    for (const bool in_run : {false, true}) {
        SCOPED_TRACE(in_run ? "in a run" : "in the hangar");
        Harness h({"--hangar", "--noside"});
        Game& g = *h.game;
        if (in_run) start_run(h);
        std::vector<std::pair<float, float>> want;  // x, units above the bottom
        for (const auto& ic : g.ach.hud()) want.push_back({ic.node->pos.x, float(g.view.h) - ic.node->pos.y});
        ASSERT_EQ(want.size(), 3u);
        std::vector<Shape> walk(std::begin(SHAPES), std::end(SHAPES));
        walk.push_back(SHAPES[2]);  // tall after wide
        walk.push_back({"the start", 288, 512});
        for (const Shape& s : walk) {
            SCOPED_TRACE(s.name);
            resize(h, s);
            for (size_t k = 0; k < want.size(); ++k) {
                const Sprite* node = g.ach.hud()[k].node;
                EXPECT_FLOAT_EQ(node->pos.x, want[k].first) << k;
                EXPECT_FLOAT_EQ(float(g.view.h) - node->pos.y, want[k].second) << k;
            }
        }
    }
}

TEST(WindowShapes, APausedShipStaysInTheLaneOfTheNewShape) {
    // The ship on the floor of one shape, paused, the window changed: it is held inside the
    // new lane at once (drawn there too), it does not move where the lane only grew, and the
    // run is still paused with its panel.
    for (const Shape& from : SHAPES) {
        for (const Shape& to : SHAPES) {
            if (&from == &to) continue;
            SCOPED_TRACE(std::string(from.name) + " to " + to.name);
            Harness h({"--hangar", "--noside", "--god"});
            Game& g = *h.game;
            resize(h, from);
            start_run(h);
            h.key_down(Key::Down);
            h.run_until(g.time + 3);
            h.key_up(Key::Down);
            ASSERT_DOUBLE_EQ(g.run.player_y, g.view.play_y_max) << "on the floor";
            const double floor_before = g.run.player_y, x = g.run.player_x;
            h.tap_key(Key::Escape);
            ASSERT_TRUE(g.paused);
            resize(h, to);
            const double want = std::min(floor_before, g.view.play_y_max);
            EXPECT_DOUBLE_EQ(g.run.player_y, want);
            EXPECT_FLOAT_EQ(g.ship->pos.y, std::round(float(want))) << "drawn where it was";
            EXPECT_DOUBLE_EQ(g.run.player_x, x);
            EXPECT_TRUE(g.paused);
            EXPECT_TRUE(g.pause_panel.root->visible);
            EXPECT_FLOAT_EQ(g.pause_panel.plate->pos.y, float(std::round(g.view.h / 2 - 66)));
            h.steps(30);
            EXPECT_DOUBLE_EQ(g.run.player_y, want) << "moved while paused";
            h.tap_key(Key::N);
            ASSERT_FALSE(g.paused);
            h.steps(30);
            EXPECT_LE(g.run.player_y, g.view.play_y_max);
            EXPECT_NEAR(g.run.player_y, want, 1e-9) << "the ship drifted after the pause";
        }
    }
}
