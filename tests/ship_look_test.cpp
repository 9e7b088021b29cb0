// How the ship shows over the field's edges and the HUD: steady under the pause panel, its
// pods drawn whole inside the field, its flames clear of the HUD's icons.
#include <gtest/gtest.h>
#include <functional>
#include "harness.h"

namespace {

void away(Harness& h) {
    InputEvent e;
    e.type = InputEvent::Type::Away;
    h.plat->input().push(e);
}

}  // namespace

// The start-of-level blink stops with the field: a pause in its hidden half must not leave
// the ship hidden under the panel. Every way into the pause is tried.
TEST(ShipLook, ThePausedShipShowsSteadilyAndBlinksAgainOnResume) {
    const std::pair<const char*, std::function<void(Harness&)>> ways[] = {
        {"escape", [](Harness& h) { h.tap_key(Key::Escape); }},
        {"back", [](Harness& h) { h.back(); h.step(); }},
        {"away", [](Harness& h) { away(h); h.step(); }},
    };
    for (const auto& [way, pause] : ways) {
        Harness h({"--level=1"});
        Game& g = *h.game;
        g._start_level();
        ASSERT_GT(g.run.invuln, 1.0) << way;
        for (int i = 0; i < 30 && g.ship->visible; ++i) h.step();
        ASSERT_FALSE(g.ship->visible) << way << ": the blink never hid the ship";
        pause(h);
        ASSERT_TRUE(g.paused) << way;
        for (int i = 0; i < 20; ++i) {
            h.step();
            EXPECT_TRUE(g.ship->visible) << way << ": hidden under the panel, frame " << i;
        }
        h.tap_key(Key::N);
        ASSERT_FALSE(g.paused) << way;
        bool hidden = false;
        for (int i = 0; i < 12; ++i, h.step()) hidden = hidden || !g.ship->visible;
        EXPECT_TRUE(hidden) << way << ": the blink did not go on after the pause";
    }
}
