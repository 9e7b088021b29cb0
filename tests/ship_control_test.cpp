// Steering the ship: finger following with the lift, keys, the autopilot, the edge swipe
// (back on the menus; in a run the sides are only lanes).
#include <gtest/gtest.h>
#include <cmath>
#include "harness.h"

namespace {

// A run under way, invulnerability and firing out of the way.
struct Play : Harness {
    explicit Play(float view_h = 512) : Harness({"--hangar", "--noside"}, view_h) {
        tap_key(Key::Space);
        EXPECT_EQ(game->screen, Screen::Play);
    }
};

}  // namespace

TEST(ShipControl, FingerTargetsAreLiftedAndClamped) {
    struct Case { Vec2 touch; Vec2 want; float view_h; };
    const Case cases[] = {
        {{144, 500}, {144, 448}, 512},
        {{5, 20}, {22, 40}, 512},
        {{300, 700}, {266, 596}, 640},   // a tall screen lowers the floor
        {{-50, 1000}, {22, 468}, 512},   // outside the field: clamped
    };
    for (const auto& c : cases) {
        Play h(c.view_h);
        h.press(c.touch, 1);
        h.step();
        EXPECT_FLOAT_EQ(h.game->controls.finger_target.x, c.want.x) << c.touch.x << "," << c.touch.y;
        EXPECT_FLOAT_EQ(h.game->controls.finger_target.y, c.want.y) << c.touch.x << "," << c.touch.y;
        EXPECT_TRUE(h.game->controls.finger_follow);
        EXPECT_EQ(h.game->controls.touch_id, 1);
    }
}

TEST(ShipControl, LandsOnTheTargetWithoutOvershoot) {
    Play h;
    Game& g = *h.game;
    g.run.player_x = 100;
    g.run.player_y = 300;
    h.press({100 + 10, 300 + 52});  // target 10 units to the right
    h.step();
    double step = 135.0 / 60.0;
    EXPECT_NEAR(g.run.player_x, 100 + step, 1e-9);
    for (int i = 0; i < 10; ++i) {
        h.step();
        EXPECT_LE(g.run.player_x, 110.0 + 1e-9) << "never past the target";
    }
    EXPECT_DOUBLE_EQ(g.run.player_x, 110);
    EXPECT_DOUBLE_EQ(g.run.player_y, 300);
    EXPECT_FLOAT_EQ(g.ship->pos.x, 110);
}

TEST(ShipControl, DiagonalKeysAreNotFaster) {
    Play h;
    Game& g = *h.game;
    g.run.player_x = 144;
    g.run.player_y = 300;
    h.key_down(Key::Left);
    h.key_down(Key::Up);
    h.step();
    double moved = std::hypot(g.run.player_x - 144, g.run.player_y - 300);
    EXPECT_NEAR(moved, g.controls.move_speed() / 60.0, 1e-9);
    EXPECT_NEAR(g.run.player_x - 144, g.run.player_y - 300, 1e-9);  // both axes alike
}

TEST(ShipControl, SpeedByUpgradeLevel) {
    struct Case { int64_t lvl; double speed; };
    for (auto c : {Case{0, 135}, Case{5, 216}, Case{10, 297}}) {
        Harness h;
        h.game->prog.speed_lvl = c.lvl;
        EXPECT_NEAR(h.game->controls.move_speed(), c.speed, 1e-9);
    }
}

TEST(ShipControl, KeysTakeOverFromTheFingerUntilTheNextPress) {
    Play h;
    Game& g = *h.game;
    h.press({40, 200});
    h.step();
    ASSERT_TRUE(g.controls.finger_follow);
    h.key_down(Key::Right);
    h.step();
    EXPECT_FALSE(g.controls.finger_follow);
    h.key_up(Key::Right);
    h.step();
    double x = g.run.player_x;
    h.drag({30, 200});  // still the same finger, but following was switched off
    h.steps(5);
    EXPECT_DOUBLE_EQ(g.run.player_x, x);
    h.press({30, 200}, 2);
    h.steps(5);
    EXPECT_TRUE(g.controls.finger_follow);
    EXPECT_LT(g.run.player_x, x);
}

TEST(ShipControl, ReleaseKeepsFlyingToTheLastTarget) {
    Play h;
    Game& g = *h.game;
    g.run.player_x = 144;
    g.run.player_y = 400;
    h.press({60, 452});
    h.release({60, 452});
    h.steps(120);
    EXPECT_EQ(g.controls.touch_id, -1);
    EXPECT_DOUBLE_EQ(g.run.player_x, 60);
    EXPECT_DOUBLE_EQ(g.run.player_y, 400);
}

TEST(ShipControl, DragsOfOtherFingersAreIgnored) {
    Play h;
    Game& g = *h.game;
    h.press({100, 300}, 0);
    h.step();
    Vec2 t = g.controls.finger_target;
    h.drag({200, 200}, 3);
    h.step();
    EXPECT_EQ(g.controls.finger_target, t);
}

TEST(EdgeSwipe, InPlayTheSidesAreLanesNotASwipe) {
    // From the left band inward by 30 units, then out to the leftmost lane; the same on
    // the right.
    struct Case { Vec2 from, in, out; double lane; };
    const Case cases[] = {
        {{10, 300}, {40, 300}, {4, 300}, Controls::PLAYER_W / 2},
        {{278, 300}, {240, 300}, {286, 300}, VIEW_W - Controls::PLAYER_W / 2},
    };
    for (const Case& c : cases) {
        Harness h({"--hangar", "--god"});
        Game& g = *h.game;
        h.tap_key(Key::Space);
        ASSERT_EQ(g.screen, Screen::Play);
        h.press(c.from);
        h.drag((c.from + c.in) * 0.5f);
        h.drag(c.in);
        h.step();
        EXPECT_FALSE(g.paused) << c.from.x;
        h.drag(c.out);
        h.steps(120);
        EXPECT_FALSE(g.paused) << c.from.x;
        EXPECT_DOUBLE_EQ(g.run.player_x, c.lane) << c.from.x;
        h.release(c.out);
        h.step();
    }
}

TEST(EdgeSwipe, AMenuSwipeCarriedIntoARunIsNoBack) {
    // Pressed in the band on the hangar, the run started by a key, then dragged inward.
    Harness h({"--hangar", "--god"});
    Game& g = *h.game;
    h.press({4, 236});
    h.step();
    h.tap_key(Key::Space);
    ASSERT_EQ(g.screen, Screen::Play);
    h.drag({40, 236});
    h.drag({60, 236});
    h.step();
    EXPECT_FALSE(g.paused);
    EXPECT_EQ(g.screen, Screen::Play);
    h.release({60, 236});
    h.step();
    EXPECT_FALSE(g.controls.finger_follow) << "nor is its lift a tap that steers";
}

TEST(EdgeSwipe, OutsideTheBandOrOutwardDoesNothing) {
    {
        Play h;
        h.press({30, 300});
        h.drag({60, 300});
        h.step();
        EXPECT_FALSE(h.game->paused) << "x 30 is not in the edge band";
    }
    {
        Play h;
        h.press({280, 300});
        h.drag({288, 300});
        h.drag({320, 300});
        h.step();
        EXPECT_FALSE(h.game->paused) << "outward travel never completes";
    }
}

TEST(EdgeSwipe, IgnoredWhilePaused) {
    Play h;
    Game& g = *h.game;
    h.back();
    h.step();
    ASSERT_TRUE(g.paused);
    Vec2 t = g.controls.finger_target;
    h.press({10, 300});
    h.drag({60, 300});
    h.drag({120, 200});
    h.step();
    EXPECT_TRUE(g.paused) << "a swipe cannot close the panel";
    EXPECT_EQ(g.controls.finger_target, t) << "drags are ignored while paused";
}

TEST(EdgeSwipe, ActsAsBackOnMenus) {
    Harness h({"--hangar"});
    h.press({280, 200});
    h.drag({240, 200});
    h.step();
    EXPECT_EQ(h.game->screen, Screen::Levels);
}

TEST(Autopilot, WandersAndParksUnderTheBoss) {
    Play h;
    Game& g = *h.game;
    g.controls.demo = true;
    g.time = 1.0;  // sin(0.7) > 0, sin(0.43) > 0: right and down
    g.run.player_x = 144;
    g.run.player_y = 300;
    h.step();
    EXPECT_GT(g.run.player_x, 144);
    EXPECT_GT(g.run.player_y, 300);
    EXPECT_NEAR(std::hypot(g.run.player_x - 144, g.run.player_y - 300), g.controls.move_speed() / 60, 1e-9);
    g.boss_fight.place_for_test();
    g.boss_fight.boss()->pos = {60, 100};
    g.boss_fight.boss()->hp = g.boss_fight.boss()->hp_max = 1e9;  // the ship's own fire must not end the fight
    g.run.player_y = g.view.player_start_y;
    for (int i = 0; i < 120; ++i) h.step();
    EXPECT_NEAR(g.run.player_x, 60, 135.0 / 60);
    EXPECT_NEAR(g.run.player_y, g.view.player_start_y, 1e-9);
}

TEST(Blink, ShipBlinksWhileInvulnerable) {
    Play h;
    Game& g = *h.game;
    int shown = 0, hidden = 0;
    for (int i = 0; i < 60; ++i) {
        h.step();
        (g.ship->visible ? shown : hidden)++;
    }
    EXPECT_GT(shown, 20);
    EXPECT_GT(hidden, 20);
    h.steps(120);  // the two seconds are over
    EXPECT_DOUBLE_EQ(g.run.invuln, 0);
    EXPECT_TRUE(g.ship->visible);
}

TEST(EdgeSwipe, ASwipeOnAMenuIsOnlyBack) {
    // Pressed in the band on something a tap would act on: the swipe goes back and the
    // thing under the finger is left alone.
    struct Case { const char* start; Vec2 from; Vec2 to; Screen after; };
    const Case cases[] = {
        {"--hangar", {4, 80}, {40, 80}, Screen::Levels},        // on the SPEED row
        {"--hangar", {284, 320}, {240, 320}, Screen::Levels},   // on CHANGE WEAPON
        {"--levels", {4, 104}, {40, 104}, Screen::Title},       // beside the first tile
        {"", {4, 300}, {40, 300}, Screen::Title},               // on START GAME
    };
    for (const auto& c : cases) {
        Harness h(c.start[0] ? std::vector<std::string>{c.start} : std::vector<std::string>{});
        Game& g = *h.game;
        g.prog.money = 100000;
        h.step();
        const Screen before = g.screen;
        h.press(c.from);
        h.step();
        EXPECT_EQ(g.screen, before) << c.start << ": the press alone does nothing yet";
        h.drag(c.to);
        h.step();
        h.release(c.to);
        h.step();
        EXPECT_EQ(g.screen, c.after) << c.start;
        EXPECT_EQ(g.prog.speed_lvl, 0) << c.start << ": nothing bought";
        EXPECT_FALSE(h.saw("BOUGHT")) << c.start;
        if (before == Screen::Title) {
            EXPECT_TRUE(g.hud.parts().banner_text->visible) << "the first back on the title asks for a second";
        }
    }
}

TEST(EdgeSwipe, ATapInTheBandActsOnReleaseAndElsewhereAtOnce) {
    struct Case { Vec2 at; bool at_once; };
    const Case cases[] = {{{144, 80}, true}, {{4, 80}, false}, {{284, 80}, false}};
    for (const auto& c : cases) {
        Harness h({"--hangar"});
        Game& g = *h.game;
        g.prog.money = 100000;
        h.step();
        h.press(c.at);
        h.step();
        EXPECT_EQ(g.prog.speed_lvl, c.at_once ? 1 : 0) << c.at.x;
        h.drag(c.at + Vec2{3, 2});  // a finger never keeps perfectly still
        h.release(c.at + Vec2{3, 2});
        h.step();
        EXPECT_EQ(g.prog.speed_lvl, 1) << c.at.x << ": bought exactly once";
        EXPECT_EQ(g.screen, Screen::Hangar) << c.at.x;
    }
    // A touch from the band that wanders off without completing a swipe is no tap either.
    Harness h({"--hangar"});
    Game& g = *h.game;
    g.prog.money = 100000;
    h.step();
    h.press({4, 80});
    h.drag({24, 110});
    h.release({24, 110});
    h.step();
    EXPECT_EQ(g.prog.speed_lvl, 0);
    EXPECT_EQ(g.screen, Screen::Hangar);
}
