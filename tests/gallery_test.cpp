// Every sprite of the pixel art with its glow, and the effects layer, drawn through the
// real renderer headless into a PNG ($TARVIC_GALLERY, or a file in the temp folder).
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include "core/game.h"
#include "gfx/colors.h"
#include "gfx/fx.h"
#include "platform/sdl_platform.h"

namespace {

// The table below fills these fields by position, so their order must match its rows. The tint has
// a default but is still written out in each row, because halo_reach comes after it.
struct Item {
    const char* name;
    TexturePtr tex;
    MaterialPtr mat;
    Vec2 top_left;        // field units
    Color glow;
    Color tint{1, 1, 1, 1};
    double halo_reach;    // texels from an opaque texel that must show the halo
    Sprite* sprite = nullptr;
};

struct Rgb { double r = 0, g = 0, b = 0; };

// Compares hue without brightness: a dim (0.1, 0.05, 0) against (1, 0.5, 0) gives 1. Black has no
// direction, so it returns 0 and fails any check for a close match.
double cosine(Rgb a, Color c) {
    double la = std::sqrt(a.r * a.r + a.g * a.g + a.b * a.b);
    double lc = std::sqrt(double(c.r) * c.r + double(c.g) * c.g + double(c.b) * c.b);
    if (la <= 0 || lc <= 0) return 0;
    return (a.r * c.r + a.g * c.g + a.b * c.b) / (la * lc);
}

// Coordinates outside the texture count as transparent, so the neighbourhood search can run over
// the edges. Any alpha above zero counts as opaque here.
bool opaque(const Texture& t, int x, int y) {
    return x >= 0 && y >= 0 && x < t.width() && y < t.height() && t.image.at(x, y)[3] > 0;
}

// Distance from texel (x, y) to the nearest opaque texel, centre to centre (large if none near).
double near_opaque(const Texture& t, int x, int y, int reach) {
    // Searches a square of 2 x reach + 1 texels a side, so reach must be no smaller than the
    // distance the caller compares with. Distances are straight lines: a limit of 1 admits the
    // four side neighbours, and a limit of 2 also takes the diagonal ones at 1.41.
    double best = 1e9;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (opaque(t, x + dx, y + dy)) best = std::min(best, std::hypot(double(dx), double(dy)));
    return best;
}

// Reads the screen back in terms of a sprite's texels, taking one texel as one field unit. It
// keeps a reference to the image, which must outlive it.
class Frame {
public:
    Frame(const Image& img, int scale) : img_(img), s_(scale) {}
    // Mean colour (0..1) of the screen pixels of one texel of a sprite placed at top_left.
    Rgb texel(Vec2 top_left, int tx, int ty) const {
        Rgb c;
        // At 2 pixels per unit, texel 3 of a sprite at x = 72 starts at pixel 150. Nothing is
        // clamped, so the sprite must lie wholly inside the frame.
        int x0 = int(std::lround((top_left.x + tx) * s_)), y0 = int(std::lround((top_left.y + ty) * s_));
        for (int j = 0; j < s_; ++j)
            for (int i = 0; i < s_; ++i) {
                const uint8_t* p = img_.at(x0 + i, y0 + j);
                c.r += p[0]; c.g += p[1]; c.b += p[2];
            }
        double n = 255.0 * s_ * s_;
        return {c.r / n, c.g / n, c.b / n};
    }
    // Largest difference of a channel between the screen pixels of one texel.
    int spread(Vec2 top_left, int tx, int ty) const {
        // The limits start the wrong way round so that the first pixel sets both. A texel drawn as
        // a crisp square gives 0, while one blended with its neighbours gives more.
        int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
        int x0 = int(std::lround((top_left.x + tx) * s_)), y0 = int(std::lround((top_left.y + ty) * s_));
        for (int j = 0; j < s_; ++j)
            for (int i = 0; i < s_; ++i)
                for (int k = 0; k < 3; ++k) {
                    int v = img_.at(x0 + i, y0 + j)[k];
                    lo[k] = std::min(lo[k], v);
                    hi[k] = std::max(hi[k], v);
                }
        return std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
    }
    int max_channel(int x, int y) const {
        const uint8_t* p = img_.at(x, y);
        return std::max({p[0], p[1], p[2]});
    }
    int scale() const { return s_; }
    const Image& image() const { return img_; }

private:
    const Image& img_;
    int s_;
};

std::string gallery_path() {
    // A variable that is set but empty is treated like one that is not set.
    if (const char* p = std::getenv("TARVIC_GALLERY"); p && *p) return p;
    return (std::filesystem::temp_directory_path() / "tarvic_gallery.png").string();
}

}  // namespace

TEST(Gallery, SpritesGlowAndEffectsThroughTheRenderer) {
    SdlPlatform plat;
    // A machine without a graphics context skips the test instead of failing it.
    if (!plat.open({576, 1024, true})) GTEST_SKIP() << "no GL ES context here: " << plat.error();
    Game g(plat, {}, 7);
    // Only the textures and the front effects layer are built, with no backdrop or stars. The
    // checks for clear areas further down depend on that dark ground.
    g.look.build_textures();
    g.look.build_fx_front();

    const Color rocket_glow = Color::hex("ff4fd8"), pod_glow = Color::hex("ffe9b0"),
                flame_glow = Color::hex("ffd75e"), weapon = Color::hex("5ff0ff");
    // Factors above 1 brighten the art, and a channel that is already full cannot rise any
    // further.
    const Color hit_tint(1.9f, 1.55f, 1.7f);
    auto enemy_glow = [&](int t) { return g.look.glow(ENEMY_GLOW[t], {16, 13}); };
    auto lone_glow = [&](int t) { return g.look.glow(ENEMY_GLOW[t], {16, 13}, 3.0, 1.0, 3); };
    // Places are whole units, so texels meet pixel edges, and all sprites stay above y = 210,
    // clear of the effects. Entries 1 and 4 are compared by index later, the same enemy without
    // and with the hit tint, so a new row must not shift them.
    std::vector<Item> items = {
        {"ship", g.look.tex_player, g.look.glow(PLAYER_GLOW, {22, 17}), {8, 8}, PLAYER_GLOW, {1, 1, 1, 1}, 2},
        {"enemy 0", g.look.tex_enemy[0], enemy_glow(0), {72, 8}, ENEMY_GLOW[0], {1, 1, 1, 1}, 2},
        {"enemy 1", g.look.tex_enemy[1], enemy_glow(1), {124, 8}, ENEMY_GLOW[1], {1, 1, 1, 1}, 2},
        {"enemy 2", g.look.tex_enemy[2], enemy_glow(2), {176, 8}, ENEMY_GLOW[2], {1, 1, 1, 1}, 2},
        {"enemy 0 hit", g.look.tex_enemy[0], enemy_glow(0), {232, 8}, ENEMY_GLOW[0], hit_tint, 2},
        {"attacker 0", g.look.tex_attacker[0], enemy_glow(0), {8, 64}, ENEMY_GLOW[0], {1, 1, 1, 1}, 2},
        {"attacker 1", g.look.tex_attacker[1], enemy_glow(1), {60, 64}, ENEMY_GLOW[1], {1, 1, 1, 1}, 2},
        {"attacker 2", g.look.tex_attacker[2], enemy_glow(2), {112, 64}, ENEMY_GLOW[2], {1, 1, 1, 1}, 2},
        {"enemy bolt", g.look.tex_ebullet, g.look.glow(EBULLET_GLOW, {5, 6}, 2.5, 1.0), {164, 64}, EBULLET_GLOW,
         {1, 1, 1, 1}, 2},
        {"enemy rocket", g.look.tex_erocket, g.look.glow(rocket_glow, {9, 13}, 1.0, 0.45), {194, 64}, rocket_glow,
         {1, 1, 1, 1}, 1},
        {"coin", g.look.tex_dollar_big, g.look.glow(COL_CASH, {6, 6}, 3.0, 1.0), {228, 64}, COL_CASH, {1, 1, 1, 1}, 2},
        {"pod", g.look.tex_pod, g.look.glow_px(pod_glow, {14, 16}, 1.6, 0.7), {254, 64}, pod_glow, {1, 1, 1, 1}, 1},
        {"jelly", g.look.tex_jelly[0], lone_glow(0), {8, 112}, ENEMY_GLOW[0], {1, 1, 1, 1}, 2},
        {"ghost", g.look.tex_ghost[1], lone_glow(1), {80, 112}, ENEMY_GLOW[1], {1, 1, 1, 1}, 2},
        {"skull", g.look.tex_skull[2], lone_glow(2), {152, 112}, ENEMY_GLOW[2], {1, 1, 1, 1}, 2},
        {"big coin", g.look.tex_dollar_huge, g.look.glow(COL_CASH, {5, 7}, 3.0, 1.0, Look::BIG_DOLLAR_PX), {226, 112},
         COL_CASH, {1, 1, 1, 1}, 2},
        {"flame", g.look.tex_flame, g.look.glow_px(flame_glow, {14, 22}, 3.0, 0.7), {8, 178}, flame_glow, {1, 1, 1, 1}, 1},
        {"muzzle", g.look.tex_muzzle, g.look.glow_px(weapon, {14, 14}, 2.0, 1.0), {30, 178}, weapon, {1, 1, 1, 1}, 1},
    };
    for (Item& it : items) {
        Sprite* s = g.scene.create();
        s->texture = it.tex;
        s->material = it.mat;
        // Makes pos the top left corner, which is what Frame expects when it looks up texels.
        s->centered = false;
        s->pos = it.top_left;
        s->tint = it.tint;
        it.sprite = s;
    }

    // The effects layer, caught part-way through the lives of its effects.
    const Vec2 burst_at{60, 280}, ring_at{150, 280}, blast_at{240, 280};
    g.look.burst(burst_at, FX_COLORS(), 24, 0.6);
    g.look.ring(ring_at, ENEMY_GLOW[1]);
    g.look.blast(blast_at, 26, COL_DANGER, Color(1, 1, 1, 1));
    Bolt bolt;
    bolt.a = {30, 380};
    bolt.b = {260, 420};
    bolt.pts = {{30, 380}, {80, 400}, {120, 376}, {170, 410}, {215, 392}, {260, 420}};
    bolt.branches = {{{120, 376}, {140, 350}, {156, 344}}};
    bolt.color = Color::hex("5ff0ff");
    bolt.width = 1.2;
    bolt.life = bolt.max_life = 0.18;
    g.look.fx_front->bolts.push_back(bolt);
    // Short enough that all the effects are still alive. The bolt has 0.10 of 0.18 s left, and 1.8
    // x 0.10 / 0.18 = 1, so it is just about to fade.
    g.look.fx_front->update(0.08);
    // The radius is read from the layer so that the checks follow the ring however fast it grows;
    // at() throws if the ring has already gone.
    const double ring_r = g.look.fx_front->rings.at(0).radius;

    plat.present();
    Image img;
    ASSERT_TRUE(plat.read_frame(img));
    ASSERT_EQ(img.w, plat.window_w());
    const std::string png = gallery_path();
    // Written before the checks on the picture, so there is an image to look at when one of them
    // fails.
    EXPECT_EQ(write_png(png, img), 0) << png;
    std::printf("gallery: %s (%dx%d)\n", png.c_str(), img.w, img.h);
    // A fractional scale would put texel edges inside pixels, and crisp art would then look
    // blurred to the checks. At 576 pixels the scale is 2.
    ASSERT_EQ(img.w % 288, 0) << "the checks need a whole number of pixels per unit";
    Frame f(img, img.w / 288);

    for (const Item& it : items) {
        const Texture& t = *it.tex;
        Rgb halo, body;
        int halo_n = 0, body_n = 0, blurred = 0, dimmed = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                Rgb c = f.texel(it.top_left, x, y);
                if (opaque(t, x, y)) {
                    body.r += c.r; body.g += c.g; body.b += c.b;
                    ++body_n;
                    // The tolerance of 6 steps out of 255 allows for rounding in the renderer, not
                    // for smooth filtering between unlike texels.
                    if (f.spread(it.top_left, x, y) > 6) ++blurred;
                    const uint8_t* own = t.image.at(x, y);
                    // Only darker pixels count, since a glow may add light to the art but must not
                    // take any away.
                    if (c.r * 255 < own[0] - 10 || c.g * 255 < own[1] - 10 || c.b * 255 < own[2] - 10) ++dimmed;
                } else if (near_opaque(t, x, y, 3) <= it.halo_reach) {
                    // The halo is measured on the transparent texels inside the sprite's own
                    // texture, so the art needs an empty border for it to show. Transparent texels
                    // farther out than halo_reach are left out of the mean.
                    halo.r += c.r; halo.g += c.g; halo.b += c.b;
                    ++halo_n;
                }
            }
        // Also protects the division below.
        ASSERT_GT(halo_n, 0) << it.name;
        halo = {halo.r / halo_n, halo.g / halo_n, halo.b / halo_n};
        double halo_peak = std::max({halo.r, halo.g, halo.b});
        EXPECT_GT(halo_peak, 0.06) << it.name << ": no halo beside its pixels";
        EXPECT_GT(cosine(halo, it.glow), 0.9)
            << it.name << ": halo (" << halo.r << ", " << halo.g << ", " << halo.b << ") is not in its glow colour";
        EXPECT_EQ(blurred, 0) << it.name << ": texels not drawn as crisp squares";
        // The tinted enemy is left out, as its colours are meant to differ from the art; it has
        // its own check below.
        if (it.tint == Color(1, 1, 1, 1)) {
            EXPECT_EQ(dimmed, 0) << it.name << ": pixels darker than the art";
        }
    }

    // The hit tint brightens the enemy it is on: every channel that is not already full.
    auto body_mean = [&](const Item& it) {
        Rgb sum;
        int n = 0;
        for (int y = 0; y < it.tex->height(); ++y)
            for (int x = 0; x < it.tex->width(); ++x)
                if (opaque(*it.tex, x, y)) {
                    Rgb c = f.texel(it.top_left, x, y);
                    sum.r += c.r; sum.g += c.g; sum.b += c.b;
                    ++n;
                }
        return Rgb{sum.r / n, sum.g / n, sum.b / n};
    };
    const Rgb plain = body_mean(items[1]), hit = body_mean(items[4]);
    // The tint multiplies red by 1.9. Asking for 1.6 leaves room for texels whose red reaches full
    // and stops there.
    EXPECT_GT(hit.r, 1.6 * plain.r) << "the hit tint does not brighten";
    // Green and blue may already be full in this enemy, so they need only not fall. The sum below
    // still demands an overall gain.
    EXPECT_GE(hit.g, plain.g);
    EXPECT_GE(hit.b, plain.b);
    EXPECT_GT(hit.r + hit.g + hit.b, 1.08 * (plain.r + plain.g + plain.b));

    // Far from every sprite the frame stays clear: no fringes, no stray halo, no seams.
    const int s = f.scale();
    int lit = 0, first_x = -1, first_y = -1;
    // Stops at 210 units, between the last row of sprites and the effects, which are lit on
    // purpose.
    for (int y = 0; y < 210 * s; ++y)
        for (int x = 0; x < img.w; ++x) {
            bool inside = false;
            for (const Item& it : items) {
                float ux = float(x) / s, uy = float(y) / s;
                // One unit around each texture is let off; light beyond that counts as stray.
                if (ux >= it.top_left.x - 1 && ux < it.top_left.x + it.tex->width() + 1 &&
                    uy >= it.top_left.y - 1 && uy < it.top_left.y + it.tex->height() + 1) {
                    inside = true;
                    break;
                }
            }
            if (!inside && f.max_channel(x, y) > 2) {
                // Counts all the stray pixels but remembers just the first, which tells where to
                // look in the saved picture.
                if (lit++ == 0) { first_x = x; first_y = y; }
            }
        }
    EXPECT_EQ(lit, 0) << "lit pixels outside every sprite, first at (" << first_x << ", " << first_y << ")";

    // Each effect shows where it was put, and the field between them is clear.
    auto lit_near = [&](Vec2 c, float r) {
        int n = 0;
        // Looks at a square of half side r units around c and skips what falls outside the image.
        // A pixel counts as lit when its brightest channel is above 40.
        for (int y = int((c.y - r) * s); y <= int((c.y + r) * s); ++y)
            for (int x = int((c.x - r) * s); x <= int((c.x + r) * s); ++x)
                if (x >= 0 && y >= 0 && x < img.w && y < img.h && f.max_channel(x, y) > 40) ++n;
        return n;
    };
    EXPECT_GT(lit_near(burst_at, 30), 20) << "burst";
    EXPECT_GT(lit_near(blast_at, 4), 20) << "blast core";
    // Samples the rightmost point of the circle, where the ring must pass.
    EXPECT_GT(lit_near({float(ring_at.x + ring_r), ring_at.y}, 2), 0) << "ring";
    // The area is a square, so its corners reach 1.41 times farther than its sides: 0.6 x 1.41 is
    // about 0.85 of the radius, still inside the ring.
    EXPECT_EQ(lit_near(ring_at, float(ring_r) * 0.6f), 0) << "inside the ring";
    // This is the kink where the branch leaves the bolt; the next check looks at the middle of the
    // branch's last stretch.
    EXPECT_GT(lit_near({120, 376}, 3), 8) << "bolt";
    EXPECT_GT(lit_near({148, 347}, 3), 0) << "bolt branch";
    EXPECT_EQ(lit_near({144, 470}, 20), 0) << "below the effects";
}

namespace {

// Per-channel median of the (2r+1)^2 pixels around (x, y): a star there does not count.
std::array<int, 3> median_at(const Image& img, int x, int y, int r = 2) {
    // With r = 2 there are 25 values and the 13th in order is taken. A star of one unit covers 4
    // pixels at scale 2, too few to move the middle far. Channels are handled separately, so the
    // result need not be the colour of any one pixel.
    std::array<int, 3> out{};
    for (int k = 0; k < 3; ++k) {
        std::vector<int> v;
        for (int j = -r; j <= r; ++j)
            for (int i = -r; i <= r; ++i) {
                // Near the border the edge pixels are repeated, which keeps the number of values
                // the same everywhere.
                int xx = std::clamp(x + i, 0, img.w - 1), yy = std::clamp(y + j, 0, img.h - 1);
                v.push_back(img.at(xx, yy)[k]);
            }
        // Puts the middle value in its place without sorting the rest.
        std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
        out[size_t(k)] = v[v.size() / 2];
    }
    return out;
}

std::array<int, 3> bytes(const Color& c) {
    return {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))};
}

}  // namespace

TEST(Gallery, BackdropGradientGlowsAndStarsOnATallScreen) {
    SdlPlatform plat;
    if (!plat.open({576, 1152, true})) GTEST_SKIP() << "no GL ES context here: " << plat.error();
    Game g(plat, {}, 11);
    // Must come before the builders, which size the backdrop and the star field from the view's
    // shape. 1152 pixels at 2 per unit are 576 units, 64 more than the usual 512.
    g._apply_screen_size();
    ASSERT_DOUBLE_EQ(g.view.extra_y, 64.0);
    g.look.build_background(g.view.shape());
    g.look.build_stars(g.view.shape());
    plat.present();
    Image img;
    ASSERT_TRUE(plat.read_frame(img));
    ASSERT_EQ(img.h, 1152);
    const int s = img.w / 288;
    // Has to match the height of the gradient texture, which is two rows more than the field: 578
    // here.
    const int rows = int(std::ceil(g.view.h)) + 2;
    auto gradient = [&](double uy) {
        // Turns a height in units into a texture row, so 288 of 576 gives row 289 of 578, halfway
        // down. The limit keeps the bottom edge on the last row.
        int row = std::min(rows - 1, int(uy * rows / g.view.h));
        return bytes(BG_TOP.lerp(BG_BOTTOM, float(row) / float(rows - 1)));
    };
    auto at = [&](double ux, double uy) { return median_at(img, int(ux * s), int(uy * s)); };
    // Out of reach of both glows the gradient shows alone, top to bottom.
    for (Vec2 p : {Vec2(287, 2), Vec2(1, 288), Vec2(2, 574)}) {
        auto got = at(p.x, p.y), want = gradient(p.y);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[size_t(k)], want[size_t(k)], 3) << p.x << "," << p.y;
    }
    // The glows add their colour at their centres; the lower one moves down by half the extra height.
    auto pink = at(70, 120), pink_bg = gradient(120);
    // The backdrop is subtracted first, so these numbers are the light the glow adds. The upper
    // one must raise red and blue well above green, the lower one green and blue above red.
    EXPECT_GT(pink[0] - pink_bg[0], 60);
    EXPECT_GT(pink[2] - pink_bg[2], 50);
    EXPECT_LT(pink[1] - pink_bg[1], 35);
    // 300 + 64 / 2 = 332 is the centre of the lower glow on this screen.
    auto cyan = at(220, 332), cyan_bg = gradient(332);
    EXPECT_GT(cyan[1] - cyan_bg[1], 40);
    EXPECT_GT(cyan[2] - cyan_bg[2], 40);
    EXPECT_LT(cyan[0] - cyan_bg[0], 20);
    // The glows fade out softly: no hard edge between the centre and the rim.
    int prev = pink[0] - pink_bg[0];
    for (int r = 10; r <= 160; r += 10) {
        // (0.6, 0.8) has length 1, so r is the true distance from the centre. The gradient is
        // taken at the same height, or its own change down the screen would be mistaken for the
        // glow's.
        int d = at(70 + r * 0.6, 120 + r * 0.8)[0] - gradient(120 + r * 0.8)[0];
        // The light may rise by 2 through rounding and fall by at most 12 in ten units; a hard rim
        // would drop faster.
        EXPECT_LE(d, prev + 2) << r;
        EXPECT_GE(d, prev - 12) << r;
        prev = d;
    }
    // Stars are whole 1 x 1 unit squares in their three colours, over the full height.
    const std::array<int, 3> star_cols[3] = {bytes(Color(1, 1, 1)), bytes(Color::hex("ffd75e")),
                                             bytes(Color::hex("7d8bb0"))};
    int star_px = 0, low_px = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const uint8_t* p = img.at(x, y);
            // Exact matches work only if a star's pixels keep its plain colour, with no blending
            // into the backdrop.
            for (const auto& c : star_cols)
                if (p[0] == c[0] && p[1] == c[1] && p[2] == c[2]) {
                    ++star_px;
                    low_px += y >= 512 * s;
                }
        }
    // 90 stars of 2 x 2 pixels make at most 360. The lower limit of 320 allows for stars that
    // overlap or are cut by an edge.
    EXPECT_GE(star_px, 80 * s * s);
    EXPECT_LE(star_px, 90 * s * s);
    // Stars must also reach the part below 512 units that a standard screen does not have.
    EXPECT_GT(low_px, 0);
}
