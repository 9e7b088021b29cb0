// How the ship shows over the field's edges and the HUD: steady under the pause panel, its
// pods drawn whole inside the field, its flames clear of the HUD's icons.
#include <gtest/gtest.h>
#include <functional>
#include "harness.h"

namespace {

// What a sprite shows, in field units: its texture less the clear border `pad` units wide,
// scaled about its centre, offset by its parent's position.
struct Box {
    float x0, y0, x1, y1;
    bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box shown(const Sprite& s, float pad) {
    Vec2 at = s.pos + (s.parent ? s.parent->pos : Vec2{});
    const float hw = (float(s.texture->width()) / 2 - pad) * s.scale.x;
    const float hh = (float(s.texture->height()) / 2 - pad) * s.scale.y;
    if (!s.centered) at = at + Vec2{float(s.texture->width()) / 2, float(s.texture->height()) / 2};
    return {at.x - hw, at.y - hh, at.x + hw, at.y + hh};
}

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

// Steered hard into each side, at rest and on the move, and at each window height: the pods
// stay whole on the field.
TEST(ShipLook, ThePodsAreDrawnWholeInsideTheField) {
    for (float view_h : {512.0f, 700.0f}) {
        for (Key k : {Key::Left, Key::Right}) {
            Harness h({"--level=1", "--god"}, view_h);
            Game& g = *h.game;
            g._start_level();
            h.key_down(k);
            for (int i = 0; i < 150; ++i) {
                h.step();
                if (i == 90) h.key_up(k);  // and then at rest against the edge
                for (const Sprite* pod : {g.combat.pod_a(), g.combat.pod_b()}) {
                    ASSERT_TRUE(pod && pod->texture);
                    const Box b = shown(*pod, 2);  // a border of one mask pixel
                    EXPECT_GE(b.x0, 0.0f) << view_h << " frame " << i << " ship x " << g.run.player_x;
                    EXPECT_LE(b.x1, float(VIEW_W)) << view_h << " frame " << i << " ship x " << g.run.player_x;
                }
            }
        }
    }
}

// Low in either corner, with the flames at their longest: the flames never reach into the
// HUD's icons at the bottom right.
TEST(ShipLook, TheFlamesKeepClearOfTheHudIcons) {
    for (float view_h : {512.0f, 700.0f}) {
        for (Key side : {Key::Right, Key::Left}) {
            Harness h({"--level=1", "--god"}, view_h);
            Game& g = *h.game;
            g._start_level();
            h.key_down(side);
            h.key_down(Key::Down);
            h.steps(120);
            ASSERT_EQ(g.run.player_y, g.view.play_y_max);
            std::vector<Box> icons(g.ach.hud().size());
            ASSERT_EQ(icons.size(), 3u);
            for (const auto& ic : g.ach.hud()) ASSERT_TRUE(ic.node->visible);
            for (size_t i = 0; i < icons.size(); ++i)
                icons[i] = shown(*g.ach.hud()[i].node, float(TEX_PAD) * float(Achievements::BADGE_PX[i]));
            for (int i = 0; i < 60; ++i) {
                h.step();
                for (const Sprite* f : {g.combat.flame_a(), g.combat.flame_b()}) {
                    ASSERT_TRUE(f && f->texture);
                    if (!f->visible) continue;
                    const Box b = shown(*f, 2.0f * float(Look::FLAME_PAD));
                    for (const Box& ic : icons)
                        EXPECT_FALSE(b.meets(ic)) << view_h << " frame " << i << ": flame to y " << b.y1 << " x " << b.x0
                                                  << ".." << b.x1 << ", icon from y " << ic.y0 << " x " << ic.x0 << ".." << ic.x1;
                }
            }
        }
    }
}
