// The side bands of a wide window darken exactly as the field beside them: the menu dimmer,
// the pause dim and both at once leave no seam at the field's edge.
#include <gtest/gtest.h>
#include <cmath>
#include "harness.h"

namespace {

// One layer of a dimmer over a colour, as the renderer's alpha blend does it.
Color over(Color base, Color col, double a) {
    auto mix = [a](float b, float c) { return float((1 - a) * b + a * c); };
    return {mix(base.r, col.r), mix(base.g, col.g), mix(base.b, col.b), 1};
}

// What the field's own dimmers make of a backdrop colour: the menu dimmer (a tinted texel)
// under the pause dim.
Color field_dimmed(const Game& g, Color base) {
    if (g.ui_filter && g.ui_filter->visible) {
        const uint8_t* t = g.ui_filter->texture->image.at(0, 0);
        const Color c{t[0] / 255.0f * g.ui_filter->tint.r, t[1] / 255.0f * g.ui_filter->tint.g,
                      t[2] / 255.0f * g.ui_filter->tint.b, 1};
        base = over(base, c, g.ui_filter->opacity);
    }
    if (g.pause_panel.root && g.pause_panel.root->visible && g.pause_panel.dim && g.pause_panel.dim->visible)
        base = over(base, g.pause_panel.dim->tint, g.pause_panel.dim->opacity);
    return base;
}

Color band_dimmed(const Game& g, Color base) {
    for (const Sprite* s : g.look.band_dim)
        if (s && s->visible) return over(base, s->tint, s->opacity);
    return base;
}

}  // namespace

TEST(BandDim, TheBandsDarkenLikeTheFieldBesideThem) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        double seconds_after_start;  // from the hangar's START; < 0: stay where it opened
        bool pause;
    };
    const Case cases[] = {
        {"hangar: the menu dimmer alone", {"--hangar"}, -1, false},
        {"a paused run: the pause dim alone", {"--hangar", "--noside"}, 2.0, true},
        {"paused while the menu dimmer still fades out: both", {"--hangar", "--noside"}, 0.1, true},
    };
    // Black, the backdrop's deep purple and white: a seam shows on any of them.
    const Color bases[] = {{0, 0, 0, 1}, {0.08f, 0.06f, 0.17f, 1}, {1, 1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h(c.args);
        h.plat->set_window(1024, 768);
        h.step();
        Game& g = *h.game;
        ASSERT_GT(g.view.side_band, 0);
        if (c.seconds_after_start >= 0) {
            h.tap_key(Key::Space);
            ASSERT_EQ(g.screen, Screen::Play);
            h.run_until(g.time + c.seconds_after_start);
        }
        if (c.pause) {
            h.tap_key(Key::Escape);
            ASSERT_TRUE(g.paused);
        }
        int dimmers = 0;
        for (const Sprite* s : g.look.band_dim) dimmers += s && s->visible;
        EXPECT_EQ(dimmers, 2) << "both bands are dimmed";
        for (const Color& b : bases) {
            const Color f = field_dimmed(g, b), s = band_dimmed(g, b);
            EXPECT_NEAR(s.r, f.r, 1.0 / 255) << "base " << b.r << "," << b.g << "," << b.b;
            EXPECT_NEAR(s.g, f.g, 1.0 / 255) << "base " << b.r << "," << b.g << "," << b.b;
            EXPECT_NEAR(s.b, f.b, 1.0 / 255) << "base " << b.r << "," << b.g << "," << b.b;
        }
    }
}
