// Each group of levels flies under a sky of its own; the menus keep the first.
#include <gtest/gtest.h>
#include "gfx/colors.h"
#include "gfx/fx.h"
#include "tables/levels.h"
#include "tables/skies.h"
#include "harness.h"

namespace {

// Reads the leftmost texel of a row and scales its four bytes to the 0 to 1 range of Color.
Color texel(const TexturePtr& t, int y) {
    const uint8_t* p = t->image.at(0, y);
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

// Allows one step of an 8-bit channel, the rounding lost when a colour is stored in a texture.
// Alpha is not compared.
void expect_near(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 1.0 / 255);
    EXPECT_NEAR(a.g, b.g, 1.0 / 255);
    EXPECT_NEAR(a.b, b.b, 1.0 / 255);
}

}  // namespace

TEST(Sky, ARunShowsItsGroupsSkyAndTheMenusTheFirst) {
    for (int level : {1, 5, 9, 14, 18, 24}) {
        SCOPED_TRACE(level);
        Harness h({"--level=" + std::to_string(level), "--norhythm", "--god"});
        Game& g = *h.game;
        g._start_level();
        // One frame is run before the look is examined, here and again after the hangar switch.
        h.step();
        const int64_t band = levels::band_of(level);
        // The band number of the level doubles as the index of its sky.
        EXPECT_EQ(g.look.sky(), band);
        const skies::Sky& sky = skies::sky(band);
        expect_near(texel(g.look.bg->texture, 0), sky.top);
        expect_near(texel(g.look.bg->texture, g.look.bg->texture->height() - 1), sky.bottom);
        EXPECT_EQ(g.look.bg_glow[0]->tint, sky.glow[0]);
        EXPECT_EQ(g.look.bg_glow[1]->tint, sky.glow[1]);
        // Only stars of tone 0 take star_dim; other tones are passed over.
        for (const Star& s : g.look.fx_back->stars)
            if (s.tone == 0) {
                EXPECT_EQ(s.color, sky.star_dim);
            }
        // Leaving from each of these levels shows that sky 0 returns whichever band was flown.
        g._goto_hangar();
        h.step();
        EXPECT_EQ(g.look.sky(), 0);
        expect_near(texel(g.look.bg->texture, 0), BG_TOP);
    }
}

// Ties sky 0 to fixed colours, so an edit to the sky table cannot alter the menus unnoticed.
TEST(Sky, TheMenusSkyIsTheOneTheyAlwaysHad) {
    const skies::Sky& s = skies::sky(0);
    EXPECT_EQ(s.top, BG_TOP);
    EXPECT_EQ(s.bottom, BG_BOTTOM);
    EXPECT_EQ(s.star_dim, Color::hex("7d8bb0"));
    EXPECT_EQ(s.star_warm, Color::hex("ffd75e"));
}

TEST(Sky, NearStarsRunFasterOnTheirOwnDraws) {
    Scene scene;
    std::mt19937_64 game_rng(5);
    FxLayer fx(scene, -50, 2.0, 512);
    fx.rng = &game_rng;
    fx.add_near_stars(14, PX, Color(1, 1, 1, 1));
    // Copied after the stars were added, so the comparison covers the draws of the 600 updates.
    const auto before = game_rng;
    for (int i = 0; i < 600; ++i) fx.update(1.0 / 60);  // every near star wraps several times
    EXPECT_TRUE(game_rng == before) << "the near layer must not draw from the game's generator";
    ASSERT_EQ(fx.near_stars.size(), 14u);
    for (const Star& s : fx.near_stars) {
        EXPECT_GT(s.speed, 46.0) << "faster than every far star";
        EXPECT_GE(s.pos.x, 0.0f);
        // Wrapping must keep x in a half-open range: 0 is allowed, VIEW_W is not.
        EXPECT_LT(s.pos.x, float(VIEW_W));
    }
}
