// Texture builders, masks and palettes, glow materials and their caches.
#include <gtest/gtest.h>
#include <set>
#include "tables/boss_data.h"
#include "gfx/colors.h"
#include "gfx/mask_data.h"
#include "harness.h"

namespace {

// Reads the fourth byte of the RGBA pixel, so 0 is fully transparent and 255 fully opaque.
uint8_t alpha(const Texture& t, int x, int y) { return t.image.at(x, y)[3]; }

// Despite the name this also demands full opacity, so a pixel of the right colour but half alpha
// fails. Callers testing translucent pixels must compare the three bytes themselves, as the radial
// test does.
bool same_rgb(const uint8_t* p, const Color& c) {
    // Rounds to the nearest byte instead of cutting off: a channel of 0.5 gives 127.5 and so 128.
    auto b = [](float v) { return int(std::lround(v * 255)); };
    return p[0] == b(c.r) && p[1] == b(c.g) && p[2] == b(c.b) && p[3] == 255;
}

// Every pixel within `border` pixels of an edge is fully transparent.
bool clear_border(const Texture& t, int border) {
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            // The border is counted in texture pixels, not mask cells: three cells at two pixels
            // each make 6.
            bool edge = x < border || y < border || x >= t.width() - border || y >= t.height() - border;
            if (edge && alpha(t, x, y) != 0) return false;
        }
    // A wholly transparent texture passes too, so callers pair this with a count of opaque pixels
    // to prove that something was drawn.
    return true;
}

// Counts only alpha 255. A pixel drawn even slightly translucent is left out, so an exact match
// with the expected count also proves that the drawn cells are solid.
int opaque_count(const Texture& t) {
    int n = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) n += alpha(t, x, y) == 255;
    return n;
}

// Counts the mask cells whose character has a palette entry. Multiplied by the square of the pixel
// size, this is the number of opaque pixels the texture should hold.
int drawn_cells(const MaskRows& rows, const MaskPalette& pal) {
    int n = 0;
    for (const auto& r : rows)
        for (char c : r) n += pal.count(c) ? 1 : 0;
    return n;
}

}  // namespace

TEST(Masks, SizesAndEqualRows) {
    struct Case { const char* name; const MaskRows* rows; size_t w, h; };
    // Width is the length of a row and height the number of rows, so the 22 x 17 player is 17
    // strings of 22 characters. Changing a mask's size means changing its figures here and every
    // texture size derived from it below.
    const Case cases[] = {
        {"player", &PLAYER_ROWS, 22, 17},      {"enemy", &ENEMY_ROWS, 16, 13},
        {"rocket", &ROCKET_ROWS, 16, 13},      {"ghost", &GHOST_ROWS, 16, 13},
        {"skull", &SKULL_ROWS, 16, 13},        {"jelly", &JELLY_ROWS, 16, 13},
        {"badge", &ENEMY_BADGE_ROWS, 18, 15},  {"eb_rocket", &EB_ROCKET_ROWS, 9, 13},
        {"smart", &SMART_ROWS, 7, 9},          {"flame", &FLAME_ROWS, 3, 7},
        {"muzzle", &MUZZLE_ROWS, 5, 5},        {"pod", &POD_ROWS, 5, 6},
        {"ebullet", &EBULLET_ROWS, 5, 6},      {"dollar", &DOLLAR_ROWS, 5, 7},
        {"shield", &SHIELD_ROWS, 9, 10},       {"lock", &LOCK_ROWS, 5, 6},
        {"speedo", &SPEEDO_ROWS, 9, 9},        {"magnet", &MAGNET_ROWS, 12, 8},
    };
    for (const auto& c : cases) {
        // A failed ASSERT leaves the whole test, so the masks after the first one with a wrong row
        // count go unchecked in that run. The width check below is an EXPECT and reports each bad
        // row.
        ASSERT_EQ(c.rows->size(), c.h) << c.name;
        for (const auto& r : *c.rows) EXPECT_EQ(r.size(), c.w) << c.name;
    }
}

// The glows are sized from P_MASK_* and E_MASK_*, not from the rows: each figure must be the
// size of every mask drawn with it, or the halo sits off its sprite.
TEST(Masks, GlowSizesMatchTheirRows) {
    struct Case { const char* name; const MaskRows* rows; double w, h; };
    const Case cases[] = {
        {"player", &PLAYER_ROWS, P_MASK_W, P_MASK_H}, {"enemy", &ENEMY_ROWS, E_MASK_W, E_MASK_H},
        {"rocket", &ROCKET_ROWS, E_MASK_W, E_MASK_H}, {"ghost", &GHOST_ROWS, E_MASK_W, E_MASK_H},
        {"skull", &SKULL_ROWS, E_MASK_W, E_MASK_H},   {"jelly", &JELLY_ROWS, E_MASK_W, E_MASK_H},
    };
    for (const auto& c : cases) {
        // Guards the call to front() below, which is undefined on an empty container.
        ASSERT_FALSE(c.rows->empty()) << c.name;
        EXPECT_EQ(double(c.rows->size()), c.h) << c.name;
        // Looking at the first row is enough here, because SizesAndEqualRows already holds all
        // rows of these masks to one width.
        EXPECT_EQ(double(c.rows->front().size()), c.w) << c.name;
    }
}

// A slipped, swapped or retouched row keeps the sizes but not the shape: each mask's rows,
// joined by newlines, must hash (32-bit FNV-1a) to the value of the mask as designed. The
// values were worked out from the published rows, not from this code's copy.
TEST(Masks, EachFixedMaskKeepsItsShape) {
    // FNV-1a takes each byte by XOR first and multiplies afterwards; swapping the two steps gives
    // a different hash and none of the sums below would match. The multiplication is meant to wrap
    // at 32 bits.
    auto fnv1a = [](const MaskRows& rows) {
        uint32_t h = 0x811c9dc5u;
        for (size_t i = 0; i < rows.size(); ++i) {
            // The newline goes between rows but not after the last. Without it, a character
            // slipping from the end of one row to the start of the next would go unseen: "ab", "c"
            // and "a", "bc" would hash alike.
            std::string line = rows[i] + (i + 1 < rows.size() ? "\n" : "");
            for (unsigned char ch : line) h = (h ^ ch) * 0x01000193u;
        }
        return h;
    };
    struct Case { const char* name; const MaskRows* rows; uint32_t sum; };
    // A mask redrawn on purpose needs a new sum here. The cases hold addresses, so the masks are
    // read in the loop below and not copied into the table.
    const Case cases[] = {
        {"player", &PLAYER_ROWS, 0x45d20fd7u},     {"enemy", &ENEMY_ROWS, 0x063d04a1u},
        {"ghost", &GHOST_ROWS, 0x3c99540fu},       {"rocket", &ROCKET_ROWS, 0x31b9afb7u},
        {"skull", &SKULL_ROWS, 0xb93ae76du},       {"jelly", &JELLY_ROWS, 0x52f4d6afu},
        {"badge", &ENEMY_BADGE_ROWS, 0xdd858f1bu}, {"eb_rocket", &EB_ROCKET_ROWS, 0x0b06a9bbu},
        {"smart", &SMART_ROWS, 0xdf12c65bu},       {"flame", &FLAME_ROWS, 0xe87551bfu},
        {"muzzle", &MUZZLE_ROWS, 0xd8fe6f8au},     {"pod", &POD_ROWS, 0x9bdb4acbu},
        {"ebullet", &EBULLET_ROWS, 0x1f8d2731u},   {"dollar", &DOLLAR_ROWS, 0x5a47f617u},
        {"shield", &SHIELD_ROWS, 0x53cb9de4u},     {"lock", &LOCK_ROWS, 0x027d1f08u},
        {"speedo", &SPEEDO_ROWS, 0xb24a442fu},     {"magnet", &MAGNET_ROWS, 0xd445041du},
        {"boss of level 1", &boss_data::get_boss(1).mask, 0x5322c2cdu},
        {"boss of level 18", &boss_data::get_boss(18).mask, 0xcdeda011u},
    };
    for (const auto& c : cases) EXPECT_EQ(fnv1a(*c.rows), c.sum) << c.name;
}

// A character a mask uses but its palette lacks would silently vanish from the sprite.
TEST(Masks, EveryCharacterHasAColour) {
    struct Case { const char* name; const MaskRows* rows; const MaskPalette* pal; };
    // The pairing matters: a mask is checked only against the palette named beside it, so a mask
    // drawn with several palettes is covered for one of them.
    const Case cases[] = {
        {"player", &PLAYER_ROWS, &COL_PLAYER},          {"enemy", &ENEMY_ROWS, &ENEMY_PALETTES[0]},
        {"rocket", &ROCKET_ROWS, &ENEMY_PALETTES[1]},   {"ghost", &GHOST_ROWS, &ENEMY_PALETTES[2]},
        {"skull", &SKULL_ROWS, &ENEMY_PALETTES[0]},     {"jelly", &JELLY_ROWS, &ENEMY_PALETTES[1]},
        {"eb_rocket", &EB_ROCKET_ROWS, &EB_ROCKET_PAL}, {"flame", &FLAME_ROWS, &FLAME_PAL},
        {"muzzle", &MUZZLE_ROWS, &MUZZLE_PAL},          {"pod", &POD_ROWS, &POD_PAL},
        {"ebullet", &EBULLET_ROWS, &EBULLET_PAL},       {"dollar", &DOLLAR_ROWS, &DOLLAR_PAL},
        {"magnet", &MAGNET_ROWS, &MAGNET_PAL},
    };
    for (const auto& c : cases)
        for (const auto& r : *c.rows)
            for (char ch : r)
                if (ch != '.') {
                    // The check runs per cell, so one missing colour is reported as often as its
                    // character occurs. The other direction is not tested: a palette entry that no
                    // mask uses passes.
                    EXPECT_TRUE(c.pal->count(ch)) << c.name << " lacks '" << ch << "'";
                }
}

TEST(Tex, ShipWithDefaultsHasAThreePixelBorder) {
    Harness h;
    // With the defaults, three empty cells surround the mask and each cell is 2 x 2 pixels: (22 +
    // 6) * 2 = 56 wide and (17 + 6) * 2 = 46 high.
    TexturePtr t = h.game->look.tex(PLAYER_ROWS, COL_PLAYER);
    ASSERT_EQ(t->width(), 56);
    ASSERT_EQ(t->height(), 46);
    EXPECT_TRUE(clear_border(*t, 6));
    // Mask (10, 0) is canopy white, (10, 1) hull, (3, 6) a wing tip; each a 2 x 2 square.
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            // A mask cell starts at (cell + 3) * 2, so (10, 0) lands on pixel (26, 6), (10, 1) on
            // (26, 8) and (3, 6) on (12, 18).
            EXPECT_TRUE(same_rgb(t->image.at(26 + dx, 6 + dy), Color::hex("ffffff")));
            EXPECT_TRUE(same_rgb(t->image.at(26 + dx, 8 + dy), Color::hex("5ff0ff")));
            EXPECT_TRUE(same_rgb(t->image.at(12 + dx, 18 + dy), Color::hex("ff4fd8")));
        }
    EXPECT_EQ(alpha(*t, 24, 6), 0);  // mask (9, 0) is '.'
    // Four pixels for each drawn cell and not one more, which rules out stray pixels as well as
    // missing ones.
    EXPECT_EQ(opaque_count(*t), 4 * drawn_cells(PLAYER_ROWS, COL_PLAYER));
}

TEST(Tex, BorderAndPixelSizeAreHonoured) {
    Harness h;
    // Border comes before pixel size in the arguments: two cells of border at four pixels give (5
    // + 4) * 4 = 36 by (7 + 4) * 4 = 44, with 2 * 4 = 8 clear pixels at each edge.
    TexturePtr t = h.game->look.tex(DOLLAR_ROWS, DOLLAR_PAL, 2, 4);
    EXPECT_EQ(t->width(), 36);
    EXPECT_EQ(t->height(), 44);
    EXPECT_TRUE(clear_border(*t, 8));
    EXPECT_EQ(opaque_count(*t), 16 * drawn_cells(DOLLAR_ROWS, DOLLAR_PAL));
    // No border and one pixel per cell: the texture is the mask itself, so the single cell sits at
    // (0, 0).
    TexturePtr bare = h.game->look.tex({"X"}, DOLLAR_PAL, 0, 1);
    EXPECT_EQ(bare->width(), 1);
    EXPECT_TRUE(same_rgb(bare->image.at(0, 0), COL_CASH));
}

TEST(Tex, ImpossibleSizesAreRaisedToTheSmallest) {
    Harness h;
    // A negative border counts as 0 and a pixel size of 0 as 1, which leaves the one cell as one
    // pixel.
    TexturePtr t = h.game->look.tex({"X"}, DOLLAR_PAL, -4, 0);
    EXPECT_EQ(t->width(), 1);
    EXPECT_EQ(t->height(), 1);
    EXPECT_TRUE(same_rgb(t->image.at(0, 0), COL_CASH));
    // The third argument of mono is the pixel size, not the border as in tex. Here -2 is raised to
    // 1 and the border of three stays: (1 + 6) * 1 = 7.
    EXPECT_EQ(h.game->look.mono({"X"}, COL_CASH, -2)->width(), 7);
}

TEST(Tex, EmptyMaskGivesOnlyTheBorder) {
    Harness h;
    // With no rows there is no first row to take a width from. The mask counts as 0 x 0 and the
    // border alone gives (0 + 6) * 2 = 12 each way.
    TexturePtr t = h.game->look.tex({}, COL_PLAYER);
    EXPECT_EQ(t->width(), 12);
    EXPECT_EQ(t->height(), 12);
    EXPECT_EQ(opaque_count(*t), 0);
}

TEST(Mono, EveryCharacterButDotInTheOneColour) {
    Harness h;
    const Color c = Color::hex("8b96ab");
    // Four cells hold a character other than '.', among them a letter in each case and two signs,
    // to show that mono looks up no palette.
    TexturePtr t = h.game->look.mono({"a.Z", "#.?", "..."}, c);
    ASSERT_EQ(t->width(), (3 + 6) * 2);
    ASSERT_EQ(t->height(), (3 + 6) * 2);
    // Gives the top left pixel of a mask cell, past the three cells of border at two pixels each.
    auto cell = [&](int mx, int my) { return t->image.at((mx + 3) * 2, (my + 3) * 2); };
    EXPECT_TRUE(same_rgb(cell(0, 0), c));
    EXPECT_TRUE(same_rgb(cell(2, 0), c));
    EXPECT_TRUE(same_rgb(cell(0, 1), c));
    EXPECT_TRUE(same_rgb(cell(2, 1), c));
    EXPECT_EQ(cell(1, 0)[3], 0);
    EXPECT_EQ(cell(1, 2)[3], 0);
    EXPECT_EQ(opaque_count(*t), 4 * 4);
    TexturePtr big = h.game->look.mono(LOCK_ROWS, c, 3);
    EXPECT_EQ(big->width(), (5 + 6) * 3);
}

TEST(BuildTextures, FixedTexturesHaveTheirSizesAndBorders) {
    Harness h;
    Game& g = *h.game;
    struct Case { const char* name; TexturePtr t; int w, h, border; };
    // Each size is (cells + 2 * border) * pixel size, and the clear edge is border * pixel size.
    // The ghost has border 3 at three pixels: (16 + 6) * 3 = 66 and 3 * 3 = 9. The big dollar has
    // border 2 at two pixels: (5 + 4) * 2 = 18 and 2 * 2 = 4.
    const Case cases[] = {
        {"player", g.look.tex_player, 56, 46, 6},
        {"enemy0", g.look.tex_enemy[0], 44, 38, 6},
        {"enemy2", g.look.tex_enemy[2], 44, 38, 6},
        {"ebullet", g.look.tex_ebullet, 22, 24, 6},
        {"erocket", g.look.tex_erocket, 26, 34, 4},
        {"flame", g.look.tex_flame, 14, 22, 4},
        {"muzzle", g.look.tex_muzzle, 14, 14, 2},
        {"pod", g.look.tex_pod, 14, 16, 2},
        {"ghost1", g.look.tex_ghost[1], 66, 57, 9},
        {"skull2", g.look.tex_skull[2], 66, 57, 9},
        {"jelly0", g.look.tex_jelly[0], 66, 57, 9},
        {"attacker1", g.look.tex_attacker[1], 44, 38, 6},
        {"dollar", g.look.tex_dollar, 14, 18, 2},
        {"dollar_big", g.look.tex_dollar_big, 18, 22, 4},
        {"dollar_huge", g.look.tex_dollar_huge, 36, 44, 8},
        {"lock", g.look.tex_lock, 22, 24, 6},
    };
    for (const auto& c : cases) {
        // A texture that was not built stops the test here, before the lines below dereference it.
        ASSERT_TRUE(c.t) << c.name;
        EXPECT_EQ(c.t->width(), c.w) << c.name;
        EXPECT_EQ(c.t->height(), c.h) << c.name;
        EXPECT_TRUE(clear_border(*c.t, c.border)) << c.name;
        // Without this a blank texture would pass, since its border is clear as well.
        EXPECT_GT(opaque_count(*c.t), 0) << c.name;
    }
    // Tiers differ only in the body colour; the eyes stay white.
    const int bx = (0 + 3) * 2, by = (5 + 3) * 2, ex = (2 + 3) * 2, ey = (6 + 3) * 2;
    for (int tier = 0; tier < 3; ++tier) {
        // Ties each tier's body colour to its glow colour: changing one without the other fails
        // here. The body sample is mask cell (0, 5), pixel (6, 16); the eye is cell (2, 6), pixel
        // (10, 18).
        EXPECT_TRUE(same_rgb(g.look.tex_enemy[size_t(tier)]->image.at(bx, by), ENEMY_GLOW[tier])) << tier;
        EXPECT_TRUE(same_rgb(g.look.tex_enemy[size_t(tier)]->image.at(ex, ey), Color::hex("ffffff"))) << tier;
    }
    EXPECT_NE(g.look.tex_enemy[0]->id, g.look.tex_enemy[1]->id);
    // The ship sprite of start-up wears the ship texture and its glow.
    ASSERT_TRUE(g.ship);
    EXPECT_EQ(g.ship->texture, g.look.tex_player);
    ASSERT_TRUE(g.ship->material);
    EXPECT_EQ(g.ship->material->glow_color, PLAYER_GLOW);
    // The glow's idea of the texture size must equal the real 56 x 46 texture, or the halo would
    // not line up with the ship.
    EXPECT_EQ(g.ship->material->tex_size, Vec2(56, 46));
}

TEST(RadialTex, FallsOffFromTheCentre) {
    Harness h;
    const Color c = Color::hex("5ff0ff");
    TexturePtr t = h.game->look.radial_tex(96, c, 2.2);
    ASSERT_EQ(t->width(), 96);
    ASSERT_EQ(t->height(), 96);
    // The centre lies between pixels 47 and 48, so even the innermost pixel is a little off it and
    // reaches about 247, not 255.
    EXPECT_GT(alpha(*t, 48, 48), 245);
    // The corners are farther from the centre than the radius of 48, so the fall-off has to stop
    // at zero there.
    EXPECT_EQ(alpha(*t, 0, 0), 0);
    EXPECT_EQ(alpha(*t, 95, 95), 0);
    // Pixel 71 has its middle 23.5 from the centre: (1 - 23.5 / 48)^2.2 is about 0.228, which
    // gives an alpha near 58. The tolerance of 1 covers rounding and the half pixel of vertical
    // offset.
    EXPECT_EQ(alpha(*t, 0, 48), 0);  // d = 47.5 / 48: a^2.2 rounds to 0
    // Half-way out: (1 - 0.5)^2.2 of full alpha.
    EXPECT_NEAR(alpha(*t, 48 + 23, 48), std::pow(1 - 23.5 / 48, 2.2) * 255, 1.0);
    // Stops at 94 because each step also reads the pixel to its right, and 95 is the last one.
    for (int x = 48; x < 95; ++x) EXPECT_GE(alpha(*t, x, 48), alpha(*t, x + 1, 48)) << x;
    // The colour bytes stay at full value where alpha has already dropped, so the colour is not
    // premultiplied by alpha.
    const uint8_t* p = t->image.at(60, 50);
    EXPECT_EQ(p[0], 0x5f);
    EXPECT_EQ(p[1], 0xf0);
    EXPECT_EQ(p[2], 0xff);
    // A colour's own alpha scales the whole gradient.
    TexturePtr half = h.game->look.radial_tex(96, c.with_alpha(0.5f), 2.2);
    EXPECT_NEAR(alpha(*half, 48, 48), alpha(*t, 48, 48) / 2.0, 1.0);
    // A size below one still gives a texture.
    EXPECT_EQ(h.game->look.radial_tex(0, c, 2.2)->width(), 1);
}

TEST(Glow, SameInputsShareOneMaterial) {
    Harness h;
    Game& g = *h.game;
    // The cache may already hold materials from start-up, so only the growth is compared.
    size_t before = g.look.glow_cache.size();
    MaterialPtr a = g.look.glow(COL_CASH, {6, 6}, 3.0, 1.0);
    MaterialPtr b = g.look.glow(COL_CASH, {6, 6}, 3.0, 1.0);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_NE(a.get(), g.look.glow(COL_CASH, {6, 6}, 3.0, 0.9).get());
    EXPECT_NE(a.get(), g.look.glow(COL_CASH, {6, 6}, 3.0, 1.0, 4).get());
    EXPECT_NE(a.get(), g.look.glow(COL_CASH, {5, 7}, 3.0, 1.0).get());
    EXPECT_NE(a.get(), g.look.glow(COL_DANGER, {6, 6}, 3.0, 1.0).get());
    EXPECT_NE(a.get(), g.look.glow(COL_CASH, {6, 6}, 2.5, 1.0).get());
    // One entry for the first call and one for each of the five calls that change a single input;
    // the repeated call adds none. A start-up glow with any of these exact inputs would lower the
    // count.
    EXPECT_EQ(g.look.glow_cache.size(), before + 6);
}

// The glow is sized for a standard-bordered texture of the mask size it is given,
// whatever the texture it is put on.
TEST(Glow, SizesFollowTheStandardBorder) {
    Harness h;
    Game& g = *h.game;
    struct Case { const char* name; Vec2 mask; double radius, strength; int px; Vec2 tex; float r; };
    // The expected size is (mask + 6) * px and the radius is radius * px. The big coin gives (5 +
    // 6) * 4 = 44 by (7 + 6) * 4 = 52 with radius 3 * 4 = 12.
    const Case cases[] = {
        {"coin", {6, 6}, 3.0, 1.0, 2, {24, 24}, 6},
        {"big coin", {5, 7}, 3.0, 1.0, 4, {44, 52}, 12},
        {"ship", {22, 17}, 3.0, 0.9, 2, {56, 46}, 6},
        {"lone attacker", {16, 13}, 3.0, 1.0, 3, {66, 57}, 9},
        {"enemy rocket", {9, 13}, 1.0, 0.45, 2, {30, 38}, 2},
    };
    for (const auto& c : cases) {
        MaterialPtr m = g.look.glow(COL_CASH, c.mask, c.radius, c.strength, c.px);
        EXPECT_EQ(m->tex_size, c.tex) << c.name;
        EXPECT_FLOAT_EQ(m->glow_radius, c.r) << c.name;
        EXPECT_FLOAT_EQ(m->glow_strength, float(c.strength)) << c.name;
    }
    EXPECT_EQ(g.look.tex_dollar_big->width(), 18);   // the coin's own texture is smaller
    EXPECT_EQ(g.look.tex_dollar_big->height(), 22);
    EXPECT_EQ(g.look.tex_erocket->width(), 26);
}

TEST(GlowPx, NewMaterialEveryCall) {
    Harness h;
    Game& g = *h.game;
    size_t before = g.look.glow_cache.size();
    // The size is given in texture pixels and the radius is taken as it stands: 3.0 stays 3.0,
    // where glow at two pixels per cell would make it 6.
    MaterialPtr a = g.look.glow_px(Color::hex("ffd75e"), {14, 22}, 3.0, 0.7);
    MaterialPtr b = g.look.glow_px(Color::hex("ffd75e"), {14, 22}, 3.0, 0.7);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->tex_size, Vec2(14, 22));
    EXPECT_FLOAT_EQ(a->glow_radius, 3.0f);
    EXPECT_FLOAT_EQ(a->glow_strength, 0.7f);
    // These materials stay out of the shared cache, so changing one cannot alter another sprite's
    // glow.
    EXPECT_EQ(g.look.glow_cache.size(), before);
}

TEST(AchRows, KindsPickTheirMasks) {
    // Compares addresses, so ach_rows has to return a reference to the mask itself; an equal copy
    // would fail.
    EXPECT_EQ(&ach_rows(AchKind::Shield), &SHIELD_ROWS);
    EXPECT_EQ(&ach_rows(AchKind::Dollar), &DOLLAR_ROWS);
    EXPECT_EQ(&ach_rows(AchKind::Enemy), &ENEMY_BADGE_ROWS);
    AchKind unknown = AchKind::Enemy;  // a word that names no badge keeps the enemy's
    // On failure parse leaves its output argument untouched, so the value set before the call
    // serves as the fallback.
    EXPECT_FALSE(parse("", unknown));
    EXPECT_EQ(&ach_rows(unknown), &ENEMY_BADGE_ROWS);
}
