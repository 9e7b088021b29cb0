// The controls on their own, without the game around them: what they hand back through their
// hooks is all a screen sees of the hands.
#include <gtest/gtest.h>
#include <vector>
#include "controls/controls.h"
#include "platform/headless_platform.h"

namespace {
// Holds by value everything that Controls is built over, so a test sets screen, time or the run
// directly and the next call sees the change. The hooks capture this, so a Rig must stay where it
// was constructed: a copy or a move would leave them writing to the old object.
struct Rig {
    HeadlessPlatform plat;
    View view;
    Run run;
    Progress prog;
    Screen screen = Screen::Hangar;
    bool paused = false;
    double time = 0;
    int backs = 0;
    std::vector<Vec2> page_presses;
    // Must stay below the members it is given: they are initialised in declaration order, and the
    // hooks write to backs and page_presses.
    Controls c{plat, view, run, prog, screen, paused, time, hooks()};

    ControlsHooks hooks() {
        ControlsHooks h;
        h.on_back = [this] { ++backs; };
        // Drags and releases are dropped here, so the size of page_presses is the number of taps
        // that got through to the page.
        h.page_input = [this](const InputEvent& e, Vec2 p) {
            if (e.type == InputEvent::Type::Press) page_presses.push_back(p);
        };
        h.page_hover = [](Vec2) {};
        h.pause_tap = [](Vec2) {};
        h.pause_btn_input = [](const InputEvent&, Vec2) { return false; };
        h.pause_btn_hover = [](Vec2) {};
        h.drop_pause_btn = [] {};
        h.boss = []() -> const Boss* { return nullptr; };
        return h;
    }
    // Hands the event straight to Controls, past the platform's queue. The finger number is fixed,
    // so successive calls form one gesture.
    void touch(InputEvent::Type type, Vec2 at) {
        InputEvent e;
        e.type = type;
        e.finger = 1;
        e.pos = at;
        c.event(e);
    }
    // Goes through the platform's queue and throws the popped events away; Controls::event is not
    // called, so menu_key can learn of the key only from the platform's input.
    void key(InputEvent::Type type, Key k) {
        InputEvent e;
        e.type = type;
        e.key = k;
        plat.input().push(e);
        InputEvent got;
        while (plat.input().pop(got)) {}
    }
};
}  // namespace

TEST(Controls, TheEdgeBandTellsASwipeFromATap) {
    using T = InputEvent::Type;
    struct Case { Screen screen; Vec2 press, lift; int backs; size_t presses; };
    const Case cases[] = {
        {Screen::Hangar, {5, 300}, {5 + Controls::EDGE_DRAG, 300}, 1, 0},  // a swipe inward is back, no tap
        {Screen::Hangar, {283, 300}, {283 - Controls::EDGE_DRAG, 300}, 1, 0},
        {Screen::Hangar, {5, 300}, {8, 302}, 0, 1},     // a tap in the band acts at its lift
        {Screen::Hangar, {5, 300}, {5, 314}, 0, 0},     // neither: it moved too far to be a tap
        {Screen::Hangar, {100, 300}, {100, 300}, 0, 1},  // off the band a press acts at once
        {Screen::Play, {5, 300}, {5 + Controls::EDGE_DRAG, 300}, 0, 1},  // a run's sides are lanes
    };
    for (const auto& k : cases) {
        // A new Rig per case starts both tallies at zero and carries no gesture over.
        Rig r;
        r.screen = k.screen;
        r.touch(T::Press, k.press);
        r.touch(T::Drag, k.lift);
        r.touch(T::Release, k.lift);
        EXPECT_EQ(r.backs, k.backs) << k.press.x << "->" << k.lift.x;
        ASSERT_EQ(r.page_presses.size(), k.presses) << k.press.x << "->" << k.lift.x;
        if (k.presses) {
            // In the third case the finger goes from (5, 300) to (8, 302), and the page must get
            // (5, 300).
            EXPECT_EQ(r.page_presses[0], k.press) << "the tap lands where it went down";
        }
    }
}

TEST(Controls, AHeldMenuKeyRepeatsOnlyOnItsOwnScreen) {
    using T = InputEvent::Type;
    Rig r;
    r.key(T::KeyDown, Key::Down);
    EXPECT_TRUE(r.c.menu_key(Key::Down)) << "the press";
    r.time = Controls::REPEAT_DELAY - 0.01;
    EXPECT_FALSE(r.c.menu_key(Key::Down)) << "no repeat before the delay";
    // The delay is inclusive: a repeat is due at exactly REPEAT_DELAY.
    r.time = Controls::REPEAT_DELAY;
    EXPECT_TRUE(r.c.menu_key(Key::Down));
    EXPECT_FALSE(r.c.menu_key(Key::Down)) << "one repeat per period";
    r.time += Controls::REPEAT_EVERY;
    EXPECT_TRUE(r.c.menu_key(Key::Down));
    r.screen = Screen::Levels;  // the key is still down, now over another screen
    r.time += Controls::REPEAT_EVERY;
    EXPECT_FALSE(r.c.menu_key(Key::Down)) << "a key held into a new screen does not repeat there";
    // The key goes up first, so the next down is a new press and not the old hold.
    r.key(T::KeyUp, Key::Down);
    r.key(T::KeyDown, Key::Down);
    EXPECT_TRUE(r.c.menu_key(Key::Down)) << "a fresh press on the new screen counts";
}

TEST(Controls, TheFingerSteersTheRunsShipToItsLiftedTarget) {
    Rig r;
    r.screen = Screen::Play;
    r.run.player_x = 144;
    r.run.player_y = 440;
    InputEvent e;
    e.type = InputEvent::Type::Press;
    e.finger = 2;
    r.c.play_input(e, {200, 400});
    const Vec2 want = r.c.clamp_finger({200, 400});
    EXPECT_FLOAT_EQ(want.y, float(400 - Controls::TOUCH_LIFT));
    // Two seconds of frames, enough for the ship to arrive; the exact comparisons below also
    // require it to settle there without overshooting.
    for (int i = 0; i < 120; ++i) r.c.steer(1.0 / 60);
    EXPECT_FLOAT_EQ(float(r.run.player_x), want.x);
    EXPECT_FLOAT_EQ(float(r.run.player_y), want.y);
    EXPECT_EQ(r.run.ship_anchor, want);
}
