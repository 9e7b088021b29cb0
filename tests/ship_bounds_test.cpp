// The ship's bounds under every way of steering (keys, the pad's stick and d-pad, a finger)
// on all four sides: it reaches each edge exactly and never passes it.
#include <gtest/gtest.h>
#include <functional>
#include "harness.h"

namespace {

enum class Side { Left, Right, Top, Bottom };

struct Way {
    const char* name;
    std::function<void(Harness&, Side)> push;     // start pushing toward the side
    std::function<void(Harness&, Side)> let_go;
};

Key arrow(Side s) {
    return s == Side::Left ? Key::Left : s == Side::Right ? Key::Right : s == Side::Top ? Key::Up : Key::Down;
}
PadButton dpad(Side s) {
    return s == Side::Left ? PadButton::Left
           : s == Side::Right ? PadButton::Right
           : s == Side::Top ? PadButton::Up : PadButton::Down;
}

const Way WAYS[] = {
    {"arrow keys", [](Harness& h, Side s) { h.key_down(arrow(s)); }, [](Harness& h, Side s) { h.key_up(arrow(s)); }},
    {"W A S D",
     [](Harness& h, Side s) { h.key_down(s == Side::Left ? Key::A : s == Side::Right ? Key::D : s == Side::Top ? Key::W : Key::S); },
     [](Harness& h, Side s) { h.key_up(s == Side::Left ? Key::A : s == Side::Right ? Key::D : s == Side::Top ? Key::W : Key::S); }},
    {"stick",
     [](Harness& h, Side s) {
         h.stick(s == Side::Left ? -1.0f : s == Side::Right ? 1.0f : 0.0f, s == Side::Top ? -1.0f : s == Side::Bottom ? 1.0f : 0.0f);
     },
     [](Harness& h, Side) { h.stick(0, 0); }},
    {"d-pad", [](Harness& h, Side s) { h.pad_down(dpad(s)); }, [](Harness& h, Side s) { h.pad_up(dpad(s)); }},
};

struct Play : Harness {
    explicit Play(float view_h) : Harness({"--hangar", "--noside", "--god"}, view_h) {
        tap_key(Key::Space);
        EXPECT_EQ(game->screen, Screen::Play);
    }
};

}  // namespace

TEST(ShipBounds, KeysAndThePadReachEachEdgeAndGoNoFurther) {
    for (float view_h : {512.0f, 640.0f}) {
        const double floor_y = 468 + (view_h - 512);
        struct Edge { Side side; double bound; bool x; };
        const Edge edges[] = {{Side::Left, 22, true}, {Side::Right, 266, true}, {Side::Top, 40, false},
                              {Side::Bottom, floor_y, false}};
        for (const Way& way : WAYS) {
            for (const Edge& e : edges) {
                SCOPED_TRACE(testing::Message() << way.name << ", side " << int(e.side) << ", view " << view_h);
                Play h(view_h);
                Game& g = *h.game;
                const double step = g.controls.move_speed() * Harness::DT;  // 2.25 a frame at speed 0
                const double inward = (e.side == Side::Left || e.side == Side::Top) ? 1 : -1;
                // One step from the edge: the next frame ends exactly on it.
                g.run.player_x = e.x ? e.bound + inward * step : 144;
                g.run.player_y = e.x ? 300 : e.bound + inward * step;
                way.push(h, e.side);
                h.step();
                EXPECT_DOUBLE_EQ(e.x ? g.run.player_x : g.run.player_y, e.bound) << "at the edge";
                // Pushing on past it: it stays there, frame after frame.
                h.steps(5);
                EXPECT_DOUBLE_EQ(e.x ? g.run.player_x : g.run.player_y, e.bound) << "one step past and more";
                // The other axis did not move.
                EXPECT_DOUBLE_EQ(e.x ? g.run.player_y : g.run.player_x, e.x ? 300 : 144);
                way.let_go(h, e.side);
                h.step();
            }
        }
    }
}

TEST(ShipBounds, AFingerAtEachEdgeAndOneUnitPastIt) {
    // The finger's point lifted by 52 and clamped; the ship then flies there and stops.
    for (float view_h : {512.0f, 640.0f}) {
        const float floor_y = 468 + (view_h - 512);
        struct Case { Vec2 finger; Vec2 target; };
        const Case cases[] = {
            {{22, 300}, {22, 248}},   {{21, 300}, {22, 248}},    // left: at the edge, one past
            {{266, 300}, {266, 248}}, {{267, 300}, {266, 248}},  // right
            {{144, 92}, {144, 40}},   {{144, 91}, {144, 40}},    // top
            // bottom: 52 below the floor is off the screen, where only a drag can go
            {{144, floor_y + 52}, {144, floor_y}}, {{144, floor_y + 53}, {144, floor_y}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.finger.x << "," << c.finger.y << " view " << view_h);
            Play h(view_h);
            Game& g = *h.game;
            h.press({144, 352});
            h.step();
            h.drag(c.finger);
            h.step();
            EXPECT_FLOAT_EQ(g.controls.finger_target.x, c.target.x);
            EXPECT_FLOAT_EQ(g.controls.finger_target.y, c.target.y);
            h.run_until(g.time + 5);  // the longest flight: 448 units at 135 a second
            EXPECT_DOUBLE_EQ(g.run.player_x, c.target.x);
            EXPECT_DOUBLE_EQ(g.run.player_y, c.target.y);
            h.release(c.finger);
            h.step();
        }
    }
}
