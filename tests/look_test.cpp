// The look on a scene of its own, without a game: its effects draw from the generator it
// is handed, so the game's random sequence stays one; its backdrop follows whatever view it
// is given, again and again as a window changes; and its parts keep the draw order the
// game relies on.
#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include "gfx/colors.h"
#include "gfx/fx.h"
#include "gfx/look.h"

namespace {

const std::mt19937_64 SEEDED(42);

// Where a sprite comes in the scene's draw order; -1: not drawn.
long draw_index(const Scene& scene, const Sprite* s) {
    std::vector<Scene::Drawn> out;
    scene.collect(out);
    auto it = std::find_if(out.begin(), out.end(), [&](const Scene::Drawn& d) { return d.s == s; });
    return it == out.end() ? -1 : long(it - out.begin());
}

}  // namespace

TEST(Look, EffectsAndStarsDrawFromTheGeneratorItIsHanded) {
    Scene sa, sb;
    std::mt19937_64 ra = SEEDED, rb = SEEDED;
    Look a(sa, ra), b(sb, rb);
    a.build_fx_front();
    b.build_fx_front();

    a.burst({100, 200}, FX_COLORS(), 12, 0.5);
    EXPECT_TRUE(ra != SEEDED) << "the burst drew from the game's generator, not from a copy";
    b.burst({100, 200}, FX_COLORS(), 12, 0.5);
    EXPECT_TRUE(ra == rb);
    ASSERT_EQ(a.fx_front->sparks.size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(a.fx_front->sparks[i].pos, b.fx_front->sparks[i].pos) << i;
        EXPECT_EQ(a.fx_front->sparks[i].vel, b.fx_front->sparks[i].vel) << i;
    }

    // A number the game draws in between moves the look's next sparks along with it.
    ra();
    a.hit_spark({50, 60});
    b.hit_spark({50, 60});
    EXPECT_NE(a.fx_front->sparks.back().pos, b.fx_front->sparks.back().pos);

    // The stars, and the stars that wrap later, come from the same generator.
    const std::mt19937_64 before = ra;
    a.build_stars({});
    EXPECT_TRUE(ra != before);
    ASSERT_TRUE(a.fx_back);
    EXPECT_EQ(a.fx_back->rng, &ra);
}

TEST(Look, TheBackdropFollowsEachViewItIsGiven) {
    Scene scene;
    std::mt19937_64 rng = SEEDED;
    Look look(scene, rng);
    look.build_background({});
    look.build_stars({});
    look.build_band_dim({});
    // One window after another: wide, then tall and wide, then back to a plain portrait.
    const ViewShape views[] = {{0, 512, 96}, {64, 576, 120}, {0, 512, 0}, {40, 552, 0}};
    for (const ViewShape& v : views) {
        SCOPED_TRACE(testing::Message() << "extra " << v.extra_y << ", band " << v.band);
        look.layout_background(v);
        const bool wide = v.band > 0;
        ASSERT_TRUE(look.bg && look.bg->texture);
        EXPECT_FLOAT_EQ(look.bg->pos.x, float(-v.band));
        EXPECT_NEAR(look.bg->scale.x, VIEW_W + 2 * v.band, 1e-3);
        EXPECT_NEAR(look.bg->scale.y * float(look.bg->texture->height()), v.field_h, 1e-3);
        EXPECT_FLOAT_EQ(look.bg_glow[1]->pos.y, float(300 + v.extra_y / 2)) << "the lower glow keeps to the field";
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(look.bg_glow[size_t(i)]->visible);
            EXPECT_EQ(look.band_glow[size_t(i)]->visible, wide);
            EXPECT_EQ(look.field_edge[size_t(i)]->visible, wide);
            EXPECT_FLOAT_EQ(look.field_edge[size_t(i)]->scale.y, float(v.field_h));
            EXPECT_FLOAT_EQ(look.band_dim[size_t(i)]->scale.x, float(v.band + 1));
        }
        EXPECT_FLOAT_EQ(look.band_dim[0]->pos.x, float(-v.band - 1));
        EXPECT_FLOAT_EQ(look.band_dim[1]->pos.x, float(VIEW_W));
        EXPECT_DOUBLE_EQ(look.fx_back->vh, v.field_h) << "stars wrap at the bottom of this view";
        EXPECT_EQ(look.fx_back->band_stars.empty(), !wide);
        for (const Star& s : look.fx_back->band_stars) EXPECT_TRUE(s.pos.x < 0 || s.pos.x >= VIEW_W);
    }
}

TEST(Look, BandDimmersDrawOverTheBandStarsAndBelowTheField) {
    Scene scene;
    std::mt19937_64 rng = SEEDED;
    Look look(scene, rng);
    const ViewShape wide{0, 512, 100};
    look.build_background(wide);
    look.build_stars(wide);
    look.build_band_dim(wide);
    look.build_fx_front();
    Sprite* field = scene.create();  // anything of the field, built after the backdrop
    field->layer = Z_FIELD;
    field->texture = Look::white_tex();

    struct Case { double menu, pause, band; bool shown; };
    const Case cases[] = {{0.38, 0, 100, true}, {0, 0.6, 100, true}, {0.38, 0.6, 100, true}, {0, 0, 100, false},
                          {0.38, 0.6, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "menu " << c.menu << ", pause " << c.pause << ", band " << c.band);
        look.update_band_dim(c.menu, c.pause, Color(0, 0, 0, 1), c.band);
        const double a = 1 - (1 - c.menu) * (1 - c.pause);
        for (const Sprite* d : look.band_dim) {
            ASSERT_EQ(d->visible, c.shown);
            EXPECT_FLOAT_EQ(d->opacity, float(a));
            if (!c.shown) continue;
            EXPECT_EQ(d->layer, look.fx_back->node->layer);
            EXPECT_GT(draw_index(scene, d), draw_index(scene, look.fx_back->node)) << "over the band stars";
            EXPECT_LT(draw_index(scene, d), draw_index(scene, field)) << "under the field";
        }
    }
    look.burst({100, 200}, FX_COLORS(), 4, 0.5);
    look.update_fx(0);
    EXPECT_GT(draw_index(scene, look.fx_front->node), draw_index(scene, field)) << "sparks over the field";
}
