// The renderer through the real GL ES path (offscreen SDL, Mesa's software rasteriser):
// small scenes of known textures, drawn and read back. Also the CPU half alone: batching
// and the glow bake.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include "gfx/aura.h"
#include "platform/glow_bake.h"
#include "platform/render_batch.h"
#include "platform/sdl_platform.h"

namespace {

TexturePtr solid(int w, int h, Color c) {
    Image img(w, h);
    img.fill_rect(0, 0, w, h, c);
    return make_texture(std::move(img));
}

// An opaque block of `inner` texels in the middle of a transparent texture.
TexturePtr framed(int size, int inner, Color c) {
    Image img(size, size);
    int o = (size - inner) / 2;
    img.fill_rect(o, o, inner, inner, c);
    return make_texture(std::move(img));
}

MaterialPtr glow(Color c, float radius, float strength, Vec2 tex_size) {
    auto m = std::make_shared<GlowMaterial>();
    m->glow_color = c;
    m->glow_radius = radius;
    m->glow_strength = strength;
    m->tex_size = tex_size;
    return m;
}

Sprite* place(Scene& sc, const TexturePtr& t, Vec2 top_left, int layer = 0) {
    Sprite* s = sc.create();
    s->texture = t;
    s->centered = false;
    s->pos = top_left;
    s->layer = layer;
    return s;
}

struct Px {
    int r, g, b;
};

class RendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        plat_ = new SdlPlatform;
        if (!plat_->open({288, 512, true})) {
            skip_ = plat_->error();
            delete plat_;
            plat_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete plat_;
        plat_ = nullptr;
    }
    void SetUp() override {
        if (!plat_) GTEST_SKIP() << "no GL ES context: " << skip_;
    }
    Renderer& r() { return plat_->renderer(); }
    // 288 × 512 pixels: one pixel per field unit.
    const Image& render(const Scene& sc, int w = 288, int h = 512) {
        r().draw(sc, w, h);
        EXPECT_TRUE(r().read_pixels(w, h, img_));
        return img_;
    }
    Px at(int x, int y) const {
        const uint8_t* p = img_.at(x, y);
        return {p[0], p[1], p[2]};
    }
    static SdlPlatform* plat_;
    static std::string skip_;
    Image img_;
};
SdlPlatform* RendererTest::plat_ = nullptr;
std::string RendererTest::skip_;

#define EXPECT_PX(p, R, G, B, tol)                  \
    do {                                            \
        Px q_ = (p);                                \
        EXPECT_NEAR(q_.r, (R), (tol)) << "red";     \
        EXPECT_NEAR(q_.g, (G), (tol)) << "green";   \
        EXPECT_NEAR(q_.b, (B), (tol)) << "blue";    \
    } while (0)

TEST_F(RendererTest, LayersThenCreationOrderDecideWhatIsOnTop) {
    Scene sc;
    place(sc, solid(20, 20, {1, 0, 0}), {10, 10}, 1);  // red: higher layer, made first
    place(sc, solid(20, 20, {0, 0, 1}), {20, 20}, 0);  // blue: lower layer, made later
    place(sc, solid(20, 20, {0, 1, 0}), {100, 10}, 0);  // green, then white in the same layer
    place(sc, solid(20, 20, {1, 1, 1}), {110, 20}, 0);
    render(sc);
    EXPECT_PX(at(25, 25), 255, 0, 0, 1);     // red over blue where they overlap
    EXPECT_PX(at(35, 35), 0, 0, 255, 1);     // blue alone
    EXPECT_PX(at(115, 25), 255, 255, 255, 1);  // the later sprite of a layer on top
    EXPECT_PX(at(105, 15), 0, 255, 0, 1);
    EXPECT_PX(at(5, 5), 0, 0, 0, 1);         // nothing: cleared to black
}

TEST_F(RendererTest, ChildrenFollowTheirParent) {
    Scene sc;
    Sprite* parent = sc.create();
    parent->texture = solid(4, 4, {1, 1, 0});
    parent->pos = {100, 100};
    parent->scale = {2, 2};
    parent->rotation = float(M_PI / 2);  // clockwise on screen: the child's +x points down
    Sprite* child = sc.create(parent);
    child->texture = solid(4, 4, {0, 1, 1});
    child->pos = {10, 0};
    render(sc);
    EXPECT_PX(at(100, 100), 255, 255, 0, 1);
    EXPECT_PX(at(100, 120), 0, 255, 255, 1);  // 10 local units × scale 2, turned down
    EXPECT_PX(at(103, 123), 0, 255, 255, 1);  // the child is scaled too: 8 × 8 pixels
    EXPECT_PX(at(120, 100), 0, 0, 0, 1);

    parent->visible = false;
    render(sc);
    EXPECT_PX(at(100, 120), 0, 0, 0, 1);  // a hidden parent hides its child
}

TEST_F(RendererTest, CentredSpritesPutTheTextureCentreOnTheirPosition) {
    Scene sc;
    Sprite* s = sc.create();
    s->texture = solid(10, 6, {1, 1, 1});
    s->pos = {50, 50};
    render(sc);
    EXPECT_PX(at(45, 47), 255, 255, 255, 1);
    EXPECT_PX(at(54, 52), 255, 255, 255, 1);
    EXPECT_PX(at(44, 50), 0, 0, 0, 1);
    EXPECT_PX(at(55, 50), 0, 0, 0, 1);
    EXPECT_PX(at(50, 46), 0, 0, 0, 1);
    EXPECT_PX(at(50, 53), 0, 0, 0, 1);
}

TEST_F(RendererTest, TintOpacityAndBlendModes) {
    Scene sc;
    // A 0.5 grey tinted 1.8 brightens to 0.9: the tint is not clamped before it multiplies.
    place(sc, solid(10, 10, {128 / 255.0f, 128 / 255.0f, 128 / 255.0f}), {10, 10})->tint = {1.8f, 1.8f, 1.8f, 1};
    // Beyond 1 the result clamps instead of wrapping.
    place(sc, solid(10, 10, {0.8f, 0.8f, 0.8f}), {30, 10})->tint = {2.4f, 1.0f, 0.5f, 1};
    // Half opacity over blue.
    place(sc, solid(10, 10, {0, 0, 1}), {50, 10});
    place(sc, solid(10, 10, {1, 1, 1}), {50, 10})->opacity = 0.5f;
    // Additive red onto a dark yellow adds.
    place(sc, solid(10, 10, {0.25f, 0.25f, 0}), {70, 10});
    Sprite* add = place(sc, solid(10, 10, {0.5f, 0, 0}), {70, 10});
    add->blend = Blend::Add;
    // Opacity also scales what an additive sprite adds; a parent's opacity multiplies in.
    Sprite* parent = sc.create();
    parent->pos = {90, 10};
    parent->opacity = 0.5f;
    Sprite* faint = place(sc, solid(10, 10, {1, 1, 1}), {0, 0});
    sc.reparent(faint, parent);
    faint->blend = Blend::Add;
    faint->opacity = 0.5f;
    render(sc);
    EXPECT_PX(at(15, 15), 230, 230, 230, 3);
    EXPECT_PX(at(35, 15), 255, 204, 102, 3);
    EXPECT_PX(at(55, 15), 128, 128, 255, 3);
    EXPECT_PX(at(75, 15), 191, 64, 0, 3);
    EXPECT_PX(at(95, 15), 64, 64, 64, 3);
}

TEST_F(RendererTest, CanvasShapesLandInTheSpritesUnits) {
    Scene sc;
    Sprite* s = sc.create();
    s->pos = {50, 50};
    Canvas& c = s->draw();
    c.rect({10, 10}, {20, 10}, {1, 0, 0});
    c.circle({150, 150}, 20, {0, 1, 0}, 40);
    c.polyline({{0, 250}, {100, 250}, {100, 300}}, {0, 0, 1}, 4);
    c.arc({150, 380}, 30, 0, float(2 * M_PI), 6, {1, 1, 0}, 8);  // a full arc closes into a ring
    Sprite* scaled = sc.create();
    scaled->pos = {200, 50};
    scaled->scale = {2, 2};
    scaled->tint = {1, 1, 1, 1};
    scaled->opacity = 0.5f;
    scaled->draw().rect({0, 0}, {10, 10}, {1, 1, 1});
    render(sc);
    EXPECT_PX(at(65, 65), 255, 0, 0, 1);
    EXPECT_PX(at(79, 69), 255, 0, 0, 1);
    EXPECT_PX(at(81, 65), 0, 0, 0, 1);
    EXPECT_PX(at(65, 71), 0, 0, 0, 1);
    EXPECT_PX(at(200, 200), 0, 255, 0, 1);
    EXPECT_PX(at(200, 218), 0, 255, 0, 1);
    EXPECT_PX(at(200, 222), 0, 0, 0, 1);
    EXPECT_PX(at(215, 215), 0, 0, 0, 1);  // 21 units from the centre: outside
    EXPECT_PX(at(100, 300), 0, 0, 255, 1);  // along the line
    EXPECT_PX(at(100, 300 + 4), 0, 0, 0, 1);
    EXPECT_PX(at(151, 301), 0, 0, 255, 1);  // the corner is filled by the join
    EXPECT_PX(at(150, 325), 0, 0, 255, 1);
    EXPECT_PX(at(155, 325), 0, 0, 0, 1);
    EXPECT_PX(at(200 + 30 + 3, 430), 255, 255, 0, 1);  // outside the corner where the arc starts
    EXPECT_PX(at(200 - 30 - 3, 430), 255, 255, 0, 1);  // and at the opposite corner
    EXPECT_PX(at(200, 430), 0, 0, 0, 1);
    EXPECT_PX(at(219, 69), 128, 128, 128, 2);  // scale doubles the rect, opacity halves it
    EXPECT_PX(at(221, 65), 0, 0, 0, 1);
}

TEST_F(RendererTest, GlowShowsAHaloInItsColourThatTheRadiusReaches) {
    Scene sc;
    const Color green(0.2f, 1.0f, 0.4f);
    Sprite* near = place(sc, framed(40, 8, {1, 1, 1}), {20, 20});
    near->material = glow(green, 4, 1.0f, {40, 40});
    Sprite* far = place(sc, framed(40, 8, {1, 1, 1}), {120, 20});
    far->material = glow(green, 12, 1.0f, {40, 40});
    render(sc);
    // The block itself stays white; it spans 36..43 of the left sprite.
    EXPECT_PX(at(40, 40), 255, 255, 255, 1);
    // Beside it, the halo in the glow colour.
    Px beside = at(44, 40);
    EXPECT_GT(beside.g, 90);
    EXPECT_GT(beside.g, beside.r * 3);
    EXPECT_GT(beside.g, beside.b * 2);
    EXPECT_GT(beside.g, at(46, 40).g);  // fading outwards
    // Far away nothing; the bigger radius still shines where the small one has stopped.
    EXPECT_PX(at(48, 40), 0, 0, 0, 0);
    EXPECT_GT(at(149, 40).g, 30);
    EXPECT_GT(at(147, 40).g, at(47, 40).g);
    // The halo stays in the sprite's rectangle.
    EXPECT_PX(at(161, 40), 0, 0, 0, 0);

    // A hit flash tints the glowing sprite above 1; fading it out dims the halo too.
    Px far_before = at(146, 40);
    near->tint = {1.9f, 1.55f, 1.7f, 1};
    far->opacity = 0.5f;
    render(sc);
    EXPECT_NEAR(at(44, 40).g, std::min(255, int(beside.g * 1.55f)), 3);
    EXPECT_NEAR(at(146, 40).g, far_before.g / 2.0, 3);
}

TEST_F(RendererTest, ReplacedTextureIsUploadedAgain) {
    Scene sc;
    TexturePtr t = solid(8, 8, {1, 0, 0});
    Sprite* s = place(sc, t, {10, 10});
    s->material = glow({1, 1, 1}, 2, 1, {8, 8});  // the baked glow follows too
    Sprite* plain = place(sc, t, {30, 10});
    render(sc);
    EXPECT_PX(at(14, 14), 255, 0, 0, 1);
    t->replace(Image(8, 8));
    t->image.fill_rect(0, 0, 8, 8, {0, 0, 1});
    render(sc);
    EXPECT_PX(at(14, 14), 0, 0, 255, 1);
    EXPECT_PX(at(34, 14), 0, 0, 255, 1);
    // Another size too.
    Image big(16, 16);
    big.fill_rect(0, 0, 16, 16, {0, 1, 0});
    t->replace(std::move(big));
    render(sc);
    EXPECT_PX(at(44, 24), 0, 255, 0, 1);
    (void)plain;
}

TEST_F(RendererTest, RegionsSampleOnlyTheirPartEvenAtFractionalScale) {
    Scene sc;
    Image img(8, 4);
    img.fill_rect(0, 0, 4, 4, {1, 0, 0});
    img.fill_rect(4, 0, 4, 4, {0, 0, 1});
    Sprite* s = place(sc, make_texture(std::move(img)), {21, 21});
    s->region_pos = {4, 0};
    s->region_size = {4, 4};
    s->scale = {3, 3};
    render(sc, 432, 768);  // 1.5 pixels per unit
    // The region spans 31.5..49.5 pixels: every pixel of it is blue, none reddish.
    for (int x = 31; x <= 50; ++x) {
        Px p = at(x, 40);
        EXPECT_EQ(p.r, 0) << x;
    }
    EXPECT_PX(at(40, 40), 0, 0, 255, 0);
}

TEST_F(RendererTest, PixelsStayCrispAndSeamless) {
    // A checkerboard at two pixels per unit: every pixel one of the two colours exactly.
    Image chk(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) chk.set(x, y, (x + y) % 2 ? Color{1, 1, 1} : Color{1, 0, 0});
    Scene sc;
    Sprite* c = place(sc, make_texture(std::move(chk)), {10.4f, 10.6f});  // off the grid: snapped
    c->centered = false;
    render(sc, 576, 1024);
    // Snapped to the pixel grid at 21, 21, it covers 16 × 16 pixels from there.
    EXPECT_EQ(at(20, 25).r, 0);
    EXPECT_EQ(at(25, 20).r, 0);
    for (int y = 21; y < 37; ++y)
        for (int x = 21; x < 37; ++x) {
            Px p = at(x, y);
            ASSERT_EQ(p.r, 255) << x << "," << y;
            ASSERT_TRUE(p.g == 0 || p.g == 255) << x << "," << y << " g=" << p.g;
        }

    // Tiles meeting at an edge that falls inside a pixel (1.5 pixels per unit): no dark seam.
    Scene tiles;
    TexturePtr t = solid(7, 7, {1, 1, 1});
    for (int i = 0; i < 6; ++i) place(tiles, t, {float(10 + 7 * i), 10});
    render(tiles, 432, 768);
    for (int x = 16; x < 76; ++x) EXPECT_EQ(at(x, 20).r, 255) << x;
}

TEST_F(RendererTest, EdgesBlendWithoutDarkFringes) {
    // At 1.5 pixels per unit texel edges fall inside pixels and are blended. A white
    // block in a transparent border over red must blend to pink, never through a darker
    // red, and the colour hidden in fully transparent texels (green here) must not leak.
    Scene sc;
    Sprite* bg = place(sc, solid(1, 1, {1, 0, 0}), {0, 0});
    bg->scale = {288, 512};
    Image img(12, 12);
    img.fill_rect(0, 0, 12, 12, {0, 1, 0, 0});
    img.fill_rect(3, 3, 6, 6, {1, 1, 1});
    Sprite* s = sc.create();
    s->texture = make_texture(std::move(img));
    s->pos = {40.5f, 40.5f};
    s->scale = {1.25f, 1.25f};
    s->rotation = 0.2f;
    render(sc, 432, 768);
    int blended = 0;
    for (int y = 40; y < 80; ++y)
        for (int x = 40; x < 80; ++x) {
            Px p = at(x, y);
            ASSERT_EQ(p.r, 255) << x << "," << y;
            ASSERT_NEAR(p.g, p.b, 1) << x << "," << y;
            blended += p.g > 10 && p.g < 245;
        }
    EXPECT_GT(blended, 10);  // the edges were smoothed, not cut
}

TEST_F(RendererTest, AHollowFrameIsDrawnRoundItsInsideWithTheSamePixels) {
    // A frame whose inside hides a colour in transparent texels, and its twin with one
    // opaque texel in the middle, which leaves it no hollow. Off the pixel grid at 1.5 pixels
    // per unit over a backdrop, plain and glowing: every pixel away from that texel the same.
    auto frame = [](bool dot) {
        Image img(40, 20);
        img.fill_rect(0, 0, 40, 20, {0, 1, 0, 0});
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                if (x < 2 || y < 2 || x >= 38 || y >= 18) img.set(x, y, {1, 0.2f + 0.02f * float(x), 0.5f, 0.8f});
        if (dot) img.set(20, 10, {1, 1, 1});
        return make_texture(std::move(img));
    };
    struct Case { bool glowing; float rotation; int quads; };
    for (Case c : {Case{false, 0, 4}, Case{true, 0, 4}, Case{false, 0.3f, 1}}) {
        Image drawn[2];
        int vertices[2] = {0, 0};
        for (int dot = 0; dot < 2; ++dot) {
            Scene sc;
            Sprite* bg = place(sc, solid(1, 1, {0.2f, 0.1f, 0.4f}), {0, 0});
            bg->scale = {288, 512};
            Sprite* f = place(sc, frame(dot != 0), {30.3f, 40.6f});
            f->rotation = c.rotation;
            if (c.glowing) f->material = glow({0, 1, 1}, 3, 0.8f, {40, 20});
            drawn[dot] = render(sc, 432, 768);
            vertices[dot] = r().stats().vertices;
        }
        // Halo and pixels each: four strips for the hollow one, one quad for its twin.
        const int layers = c.glowing ? 2 : 1;
        EXPECT_EQ(vertices[0] - vertices[1], layers * 4 * (c.quads - 1)) << c.glowing << " " << c.rotation;
        long differ = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 432; ++x) {
                // The twin's texel (20, 10) lands near pixel (75, 76) upright; tilted, skip a wider ring.
                const int dx = x - 76, dy = y - 76;
                if (dx * dx + dy * dy < (c.rotation != 0 ? 40 * 40 : 8 * 8)) continue;
                differ += std::memcmp(drawn[0].at(x, y), drawn[1].at(x, y), 3) != 0;
            }
        EXPECT_EQ(differ, 0) << c.glowing << " " << c.rotation;
    }
}

TEST_F(RendererTest, AFrameCanBeReadAfterItWasPresented) {
    Scene& sc = plat_->scene();
    Sprite* s = sc.create();
    s->texture = solid(16, 16, {1, 0.5f, 0});
    s->centered = false;
    s->pos = {0, 0};
    plat_->present();  // draws and swaps: the back buffer is gone
    Image img;
    ASSERT_TRUE(plat_->read_frame(img));
    ASSERT_EQ(img.w, plat_->window_w());
    ASSERT_EQ(img.h, plat_->window_h());
    const float k = float(img.w) / 288.0f;
    const uint8_t* inside = img.at(int(8 * k), int(8 * k));
    EXPECT_EQ(inside[0], 255);
    EXPECT_NEAR(inside[1], 128, 1);
    EXPECT_EQ(img.at(int(20 * k), int(8 * k))[0], 0);
    EXPECT_EQ(img.at(int(8 * k), img.h - 1)[0], 0);  // top row first: the bottom stays dark
    sc.free(s);
    sc.end_frame();
}

TEST_F(RendererTest, AWideFrameCentresTheFieldAndOnlyTheBackdropFillsTheBands) {
    Scene sc;
    sc.backdrop_layer = -50;
    Sprite* back = place(sc, solid(1, 1, {0, 0, 0.5f}), {-200, 0}, -100);
    back->scale = {688, 512};
    Sprite* star = place(sc, solid(2, 2, {1, 1, 1}), {-100, 300}, -50);  // on the backdrop layer
    (void)star;
    place(sc, solid(400, 40, {1, 0, 0}), {-56, 100}, 0);  // wider than the field
    place(sc, solid(4, 4, {0, 1, 0}), {0, 0}, 3);
    // 1024 × 768: 1.5 pixels a unit, the field's 432 pixels from x = 296.
    render(sc, 1024, 768);
    EXPECT_PX(at(296, 0), 0, 255, 0, 1);              // the field's corner on a whole pixel
    EXPECT_PX(at(295, 0), 0, 0, 128, 1);
    EXPECT_PX(at(300, 160), 255, 0, 0, 1);
    EXPECT_PX(at(727, 160), 255, 0, 0, 1);            // the field's last column
    EXPECT_PX(at(294, 160), 0, 0, 128, 1);            // left band: the red is cut off
    EXPECT_PX(at(729, 160), 0, 0, 128, 1);            // right band
    EXPECT_PX(at(1023, 767), 0, 0, 128, 1);           // the backdrop reaches the window's edge
    EXPECT_PX(at(int(296 - 99.0 * 1.5), int(301 * 1.5)), 255, 255, 255, 1);  // backdrop layer shows in the band
    // A portrait frame of the same scene: the width is the field's, nothing is cut.
    render(sc, 288, 640);
    EXPECT_PX(at(0, 110), 255, 0, 0, 1);
    EXPECT_PX(at(287, 110), 255, 0, 0, 1);
    EXPECT_PX(at(0, 600), 0, 0, 0, 1);                // below the backdrop's 512 units
}

// A small field of the kinds of sprite a frame holds: a backdrop, pixel art off the grid,
// an additive glow, a translucent and a tilted sprite; and on the overlay layer a pattern of
// one window pixel at 4 pixels a unit.
void field_scene(Scene& sc) {
    sc.backdrop_layer = -50;
    sc.overlay_layer = 9;
    Sprite* back = place(sc, solid(1, 1, {0.1f, 0.05f, 0.3f}), {0, 0}, -100);
    back->scale = {288, 512};
    Image chk(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) chk.set(x, y, (x + y) % 2 ? Color{1, 1, 1} : Color{1, 0, 0});
    TexturePtr checker = make_texture(std::move(chk));
    place(sc, checker, {10.3f, 20.7f});
    Sprite* add = place(sc, solid(10, 10, {0.5f, 0.25f, 0.1f}), {14.1f, 22.4f}, 1);
    add->blend = Blend::Add;
    place(sc, solid(12, 6, {0, 1, 0}), {30, 40}, 2)->opacity = 0.5f;
    Sprite* tilted = place(sc, checker, {60, 60}, 3);
    tilted->rotation = 0.3f;
    tilted->scale = {3, 3};
    Sprite* fine = place(sc, checker, {100, 100}, 9);
    fine->scale = {0.25f, 0.25f};
}

TEST_F(RendererTest, AtFourPixelsAUnitTheFieldIsItsTwoPixelPictureDoubledButTextStaysFine) {
    Scene sc;
    field_scene(sc);
    render(sc, 576, 1024);
    const Image small = img_;
    render(sc, 1152, 2048);
    int differ = 0;
    for (int y = 0; y < 2048; ++y)
        for (int x = 0; x < 1152; ++x) {
            if (x >= 400 && x < 408 && y >= 400 && y < 408) continue;  // the overlay's pattern
            const uint8_t* p = img_.at(x, y);
            const uint8_t* q = small.at(x / 2, y / 2);
            for (int k = 0; k < 3; ++k) differ += std::abs(int(p[k]) - int(q[k])) > 2 ? 1 : 0;
        }
    EXPECT_EQ(differ, 0);
    // The overlay is drawn at the window's resolution: one texel to a window pixel.
    for (int x = 400; x < 408; ++x) {
        Px p = at(x, 404);
        EXPECT_EQ(p.r, 255) << x;
        EXPECT_EQ(p.g, (x + 404) % 2 ? 255 : 0) << x;
    }
}

TEST_F(RendererTest, BetweenWholeFactorsTheScaleBlendsOnlyThePixelAcrossEachTexelEdge) {
    // Stripes a unit wide: 2 target pixels, 2.75 window pixels at 792 × 1408.
    Image stripes(16, 1);
    for (int x = 0; x < 16; ++x) stripes.set(x, 0, x % 2 ? Color{1, 1, 1} : Color{1, 0, 0});
    Scene sc;
    sc.backdrop_layer = -50;
    Sprite* s = place(sc, make_texture(std::move(stripes)), {20, 20});
    s->scale = {1, 8};
    render(sc, 792, 1408);
    const float k = 2.75f;
    const int y = int(24 * k);
    int run = 0, mixed = 0, longest = 0, shortest = 99, colour = -1;
    bool last_mixed = false;
    for (int x = int(20 * k) + 1; x < int(36 * k) - 1; ++x) {
        Px p = at(x, y);
        ASSERT_EQ(p.r, 255) << x;
        const bool pure = p.g == 0 || p.g == 255;
        if (!pure) {
            EXPECT_FALSE(last_mixed) << "two blended pixels in a row at " << x;
            ++mixed;
        }
        last_mixed = !pure;
        // A run ends at a blend or where the colour changes without one.
        const int now = pure ? p.g : -1;
        if (now != colour && colour >= 0 && x > int(21 * k)) {
            longest = std::max(longest, run);
            shortest = std::min(shortest, run);
        }
        run = now == colour ? run + 1 : 1;
        colour = now;
    }
    // Every texel shows as 2 or 3 pure window pixels and a blend where its edge falls inside
    // a pixel: even widths, where nearest would give runs of 2 and 3 with no blend.
    EXPECT_GE(mixed, 10);
    EXPECT_GE(shortest, 2);
    EXPECT_LE(longest, 3);
}

TEST_F(RendererTest, AWideLargeWindowKeepsTheBandsAndTheFieldInPlace) {
    Scene sc;
    sc.backdrop_layer = -50;
    Sprite* back = place(sc, solid(1, 1, {0, 0, 0.5f}), {-400, 0}, -100);
    back->scale = {1088, 512};
    place(sc, solid(400, 40, {1, 0, 0}), {-56, 100}, 0);  // wider than the field
    place(sc, solid(4, 4, {0, 1, 0}), {0, 0}, 3);
    // 2304 × 1024: 2 pixels a unit... and at 2560 × 2048, 4: the field's 1152 pixels from 704.
    render(sc, 2560, 2048);
    EXPECT_PX(at(704, 0), 0, 255, 0, 1);
    EXPECT_PX(at(703, 0), 0, 0, 128, 1);
    EXPECT_PX(at(710, 420), 255, 0, 0, 1);
    EXPECT_PX(at(1855, 420), 255, 0, 0, 1);   // the field's last column
    EXPECT_PX(at(1856, 420), 0, 0, 128, 1);   // the right band: cut off
    EXPECT_PX(at(702, 420), 0, 0, 128, 1);
    EXPECT_PX(at(2559, 2047), 0, 0, 128, 1);
}

// A picture to look at: set TARVIC_RENDERER_PNG to a path.
TEST_F(RendererTest, ShowcasePicture) {
    const char* path = std::getenv("TARVIC_RENDERER_PNG");
    if (!path || !*path) GTEST_SKIP() << "set TARVIC_RENDERER_PNG to write the picture";
    Scene sc;
    Sprite* bg = place(sc, solid(1, 1, {0.08f, 0.03f, 0.16f}), {0, 0}, -100);
    bg->scale = {288, 512};
    const char* rows[] = {"...A........A...", "...AA......AA...", "...AAA....AAA...", "..AAAAA..AAAAA..",
                          ".AAAAAAAAAAAAAA.", "AAAAAAAAAAAAAAAA", "AAWWAAAAAAAAWWAA", "AAAAAAAAAAAAAAAA",
                          "AAAA.AAAAAA.AAAA", "AAA...AAAA...AAA", "AA.....AA.....AA", ".A.....AA.....A.",
                          ".......AA......."};
    const Color tiers[3] = {Color::hex("35e6ff"), Color::hex("ffc93c"), Color::hex("ff4fd8")};
    for (int t = 0; t < 3; ++t) {
        Image img((16 + 6) * 2, (13 + 6) * 2);
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 16; ++x) {
                char ch = rows[y][x];
                if (ch == '.') continue;
                img.fill_rect((x + 3) * 2, (y + 3) * 2, 2, 2, ch == 'W' ? Color{1, 1, 1} : tiers[t]);
            }
        TexturePtr tex = make_texture(std::move(img));
        MaterialPtr m = glow(tiers[t], 6, 0.9f, {44, 38});
        for (int i = 0; i < 4; ++i) {
            Sprite* s = sc.create();
            s->texture = tex;
            s->material = m;
            s->pos = {float(40 + 70 * i), float(60 + 60 * t)};
            if (i == 3) s->tint = {1.9f, 1.55f, 1.7f, 1};
            if (i == 2) s->rotation = 0.3f;
        }
    }
    Sprite* fx = sc.create();
    fx->layer = 5;
    fx->blend = Blend::Add;
    Canvas& c = fx->draw();
    c.circle({80, 300}, 30, Color::hex("ff4fd8").with_alpha(0.3f), 32);
    c.arc({80, 300}, 40, 0, 6.2832f, 40, Color::hex("5ff0ff").with_alpha(0.6f), 1.5f);
    c.polyline({{150, 260}, {170, 290}, {160, 310}, {190, 340}, {180, 380}}, Color::hex("c9a0ff").with_alpha(0.5f), 5);
    c.polyline({{150, 260}, {170, 290}, {160, 310}, {190, 340}, {180, 380}}, {1, 1, 1}, 1.5f);
    for (int i = 0; i < 8; ++i) c.rect({float(220 + (i % 4) * 12), float(280 + (i / 4) * 14)}, {4, 4}, {1, 0.85f, 0.4f});
    Image out;
    r().draw(sc, 432, 768);
    ASSERT_TRUE(r().read_pixels(432, 768, out));
    EXPECT_EQ(write_png(path, out), 0);
}

// ---- The CPU half, no GL --------------------------------------------------------------

TEST(SpriteBatchTest, ThousandsOfSpritesOfFewTexturesGiveFewDrawCalls) {
    TextureStore store;
    SpriteBatch batch(store);
    Scene sc;
    TexturePtr tex[3] = {framed(56, 34, {1, 0, 0}), framed(44, 38, {0, 1, 0}), framed(18, 22, {0, 0, 1})};
    MaterialPtr mats[2] = {glow({1, 0, 1}, 6, 0.9f, {56, 46}), glow({0, 1, 1}, 3, 1.0f, {24, 24})};
    for (int i = 0; i < 2000; ++i) {
        Sprite* s = sc.create();
        s->texture = tex[i % 3];
        if (i % 4 != 0) s->material = mats[i % 2];
        s->layer = i / 500;  // four layers, textures interleaved inside each
        s->pos = {float(i % 288), float(i % 512)};
    }
    std::vector<Scene::Drawn> drawn;
    sc.collect(drawn);
    batch.build(drawn, 1.5f);
    EXPECT_EQ(batch.sprites(), 2000);
    // A quad for each sprite's pixels, and one beneath for each of the 1500 halos.
    EXPECT_EQ(batch.vertices().size(), 4u * 3500);
    EXPECT_EQ(batch.indices().size(), 6u * 3500);
    EXPECT_LE(batch.cmds().size(), 10u);
    // Each texture and glow pair is baked once, not per sprite.
    EXPECT_EQ(store.bakes(), 6);
    batch.build(drawn, 1.5f);
    EXPECT_EQ(store.bakes(), 6) << "a second frame bakes nothing";
}

TEST(SpriteBatchTest, BigFramesSplitWhereSixteenBitIndicesEnd) {
    TextureStore store;
    SpriteBatch batch(store);
    Scene sc;
    TexturePtr t = solid(4, 4, {1, 1, 1});
    for (int i = 0; i < 17000; ++i) sc.create()->texture = t;  // 68000 vertices
    std::vector<Scene::Drawn> drawn;
    sc.collect(drawn);
    batch.build(drawn, 1);
    ASSERT_EQ(batch.cmds().size(), 2u);
    size_t indices = 0;
    for (const DrawCmd& c : batch.cmds()) {
        indices += c.index_count;
        for (uint32_t i = c.first_index; i < c.first_index + c.index_count; ++i)
            ASSERT_LT(c.first_vertex + batch.indices()[i], batch.vertices().size());
    }
    EXPECT_EQ(indices, 17000u * 6);
}

TEST(SpriteBatchTest, NothingIsDrawnForInvisibleOrEmptySprites) {
    TextureStore store;
    SpriteBatch batch(store);
    Scene sc;
    TexturePtr t = solid(4, 4, {1, 1, 1});
    sc.create()->texture = t;
    Sprite* clear = sc.create();
    clear->texture = t;
    clear->opacity = 0;
    Sprite* flat = sc.create();
    flat->texture = t;
    flat->scale = {0, 1};
    sc.create()->texture = make_texture(Image());  // an empty texture
    Sprite* shapes = sc.create();
    shapes->draw().polyline({{1, 1}, {1, 1}}, {1, 1, 1}, 2);  // no length: no direction
    shapes->draw().circle({0, 0}, -3, {1, 1, 1});
    std::vector<Scene::Drawn> drawn;
    sc.collect(drawn);
    batch.build(drawn, 1);
    EXPECT_EQ(batch.sprites(), 1);
    EXPECT_EQ(batch.vertices().size(), 4u);
    for (const RenderVertex& v : batch.vertices()) {
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.tpp_x));
    }
}

TEST(SpriteBatchTest, WithoutGlTheRendererStillBuildsButReadsNothing) {
    Renderer r;  // never initialised: no context
    Scene sc;
    sc.create()->texture = solid(4, 4, {1, 1, 1});
    r.draw(sc, 288, 512);
    EXPECT_EQ(r.stats().sprites, 1);
    EXPECT_EQ(r.stats().draw_calls, 1);
    Image img;
    EXPECT_FALSE(r.read_pixels(288, 512, img));
}

TEST(SpriteBatchTest, TexturesBeyondTheGlLimitAreLeftOut) {
    TextureStore store;
    store.set_max_size(64);
    TexPlace p;
    EXPECT_FALSE(store.resolve(solid(100, 10, {1, 1, 1}), nullptr, p));
    EXPECT_TRUE(store.resolve(solid(64, 10, {1, 1, 1}), nullptr, p));
    EXPECT_FALSE(store.resolve(nullptr, nullptr, p));
}

TEST(SpriteBatchTest, ReleasedTexturesMakeRoomAgain) {
    // A small page fills with short-lived textures (re-rendered texts, one-off flashes);
    // once they are gone their space is reused instead of opening page after page.
    TextureStore store(256);
    SpriteBatch batch(store);
    std::vector<Scene::Drawn> drawn;
    // One texture lives through it all: its pixels must survive every repacking.
    Image keep_img(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) keep_img.set(x, y, {x / 19.0f, y / 9.0f, 0.5f});
    TexturePtr keep = make_texture(keep_img);
    TexPlace place;
    for (int frame = 0; frame < 400; ++frame) {
        Scene sc;
        sc.create()->texture = keep;
        Sprite* s = sc.create();
        s->texture = solid(60, 30, {1, 1, 1});
        s->material = glow({1, 1, 0}, 3, 1, {60, 30});
        sc.collect(drawn);
        store.begin_frame();
        batch.build(drawn, 1);
        ASSERT_LE(batch.cmds().size(), 2u);
        ASSERT_TRUE(store.resolve(keep, nullptr, place));
        const Image& page = store.surfaces()[size_t(place.surface)].px;
        ASSERT_EQ(0, std::memcmp(page.at(place.x + 19, place.y + 9), keep_img.at(19, 9), 4)) << frame;
        ASSERT_EQ(0, std::memcmp(page.at(place.x, place.y + 5), keep_img.at(0, 5), 4)) << frame;
    }
    int pages = 0;
    for (const Surface& s : store.surfaces()) pages += s.alive ? 1 : 0;
    EXPECT_GT(store.repacks(), 0);
    EXPECT_LE(pages, 2);
    EXPECT_LE(store.entries(), 40u);
}

// ---- The glow bake ---------------------------------------------------------------------

// How far from the block's edge the halo shows along the middle row, in texels.
int halo_reach(const Image& baked, int block_right) {
    int y = baked.h / 2, reach = 0;
    for (int x = block_right; x < baked.w; ++x)
        if (baked.at(x, y)[3] > 4) reach = x - block_right + 1;
    return reach;
}

TEST(GlowBakeTest, RadiusIsInTheTexturePixelsTheMaterialWasMadeFor) {
    GlowBaker baker;
    TexturePtr t = framed(60, 10, {1, 1, 1});  // block spans 25..34
    Image small, large, stretched;
    baker.bake(t->image, *glow({0, 1, 0}, 3, 1, {60, 60}), small);
    baker.bake(t->image, *glow({0, 1, 0}, 8, 1, {60, 60}), large);
    // Made for a texture half as wide: the radius doubles in real texels across.
    baker.bake(t->image, *glow({0, 1, 0}, 4, 1, {30, 60}), stretched);
    int a = halo_reach(small, 35), b = halo_reach(large, 35), c = halo_reach(stretched, 35);
    EXPECT_GE(a, 2);
    EXPECT_LE(a, 4);
    EXPECT_GE(b, 6);
    EXPECT_LE(b, 9);
    EXPECT_EQ(c, b);
    // Vertically the stretched one keeps its radius of 4.
    int up = 0;
    for (int y = 24; y >= 0; --y)
        if (stretched.at(30, y)[3] > 4) up = 25 - y;
    EXPECT_GE(up, 3);
    EXPECT_LE(up, 5);
    // The pixels themselves are kept; the halo is in the glow colour.
    EXPECT_EQ(small.at(30, 30)[0], 255);
    EXPECT_EQ(small.at(30, 30)[3], 255);
    const uint8_t* h = small.at(35, 30);
    EXPECT_GT(h[1], 60);
    EXPECT_EQ(h[0], 0);
    EXPECT_EQ(h[2], 0);
    // Stronger glows are brighter.
    Image weak;
    baker.bake(t->image, *glow({0, 1, 0}, 3, 0.45f, {60, 60}), weak);
    EXPECT_LT(weak.at(35, 30)[1], h[1]);
}

TEST(GlowBakeTest, TheHaloReachesPastTheBorderAndHolesStayDim) {
    // A 6 × 6 block with a one-texel hole, one texel from the texture's edge: a radius of 5
    // reaches far past the border.
    Image img(8, 8);
    img.fill_rect(1, 1, 6, 6, {1, 1, 1});
    img.set(3, 3, {0, 0, 0, 0});
    const MaterialPtr m = glow({0, 1, 0}, 5, 1, {8, 8});
    GlowBaker baker;
    Image halo;
    baker.bake_halo(img, *m, halo);
    const int k = GlowBaker::margin(*m, 8, 8);
    EXPECT_EQ(k, 6);
    ASSERT_EQ(halo.w, 8 + 2 * k);
    ASSERT_EQ(halo.h, 8 + 2 * k);
    // Along the middle row outwards from the block's right edge (texture x 6): fading to
    // nothing by the radius, inside the image, with nothing left at its rim.
    const int row = 4 + k;
    int last_lit = 0;
    for (int x = 7; x < 8 + k; ++x) {
        EXPECT_LE(halo.at(x + k, row)[1], halo.at(x - 1 + k, row)[1]) << x;
        if (halo.at(x + k, row)[1] > 0) last_lit = x;
    }
    EXPECT_GE(last_lit, 6 + 4);
    EXPECT_LT(last_lit, 6 + 6);
    for (int i = 0; i < halo.w; ++i)
        for (int edge : {0, halo.w - 1}) {
            EXPECT_EQ(halo.at(i, edge)[3], 0);
            EXPECT_EQ(halo.at(edge, i)[3], 0);
        }
    // Green light, covering less than it lights.
    const uint8_t* beside = halo.at(7 + k, row);
    EXPECT_GT(beside[1], 150);
    EXPECT_EQ(beside[0], 0);
    EXPECT_LT(beside[3], beside[1]);
    // The hole, as near to the block as the texel beside it, gets far less.
    const uint8_t* hole = halo.at(3 + k, 3 + k);
    EXPECT_GT(hole[1], 0);
    EXPECT_LT(hole[1], beside[1] / 2);
    // In one image the block keeps its white and the halo shows around it up to the border.
    Image one;
    baker.bake(img, *m, one);
    ASSERT_EQ(one.w, 8);
    EXPECT_EQ(one.at(2, 2)[0], 255);
    EXPECT_EQ(one.at(2, 2)[1], 255);
    EXPECT_EQ(one.at(7, 4)[1], beside[1]);
    EXPECT_EQ(one.at(7, 4)[0], 0);
}

TEST(SpriteBatchTest, ReplacingATextureUploadsOnlyWhenItsPixelsChange) {
    TextureStore store;
    SpriteBatch batch(store);
    Scene sc;
    Image img(6, 4);
    img.fill_rect(1, 1, 4, 2, {1, 0.5f, 0});
    TexturePtr t = make_texture(img);
    sc.create()->texture = t;
    std::vector<Scene::Drawn> drawn;
    sc.collect(drawn);
    batch.build(drawn, 1);
    Image changed = img;
    changed.set(2, 2, {0, 0, 1});
    struct Row { const char* what; Image with; int uploads; };
    for (const Row& r : {Row{"the same pixels", img, 0}, Row{"a texel changed", changed, 1},
                         Row{"the same again", changed, 0}, Row{"another size", Image(3, 3), 1}}) {
        const int before = store.uploads();
        t->replace(r.with);
        batch.build(drawn, 1);
        EXPECT_EQ(store.uploads() - before, r.uploads) << r.what;
    }
}

TEST(GlowBakeTest, NoRadiusOrStrengthMeansNoHalo) {
    GlowBaker baker;
    TexturePtr t = framed(20, 4, {1, 0.5f, 0, 0.5f});
    Image plain, a, b;
    premultiply(t->image, plain);
    baker.bake(t->image, *glow({1, 1, 1}, 0, 1, {20, 20}), a);
    baker.bake(t->image, *glow({1, 1, 1}, 3, 0, {20, 20}), b);
    EXPECT_EQ(a.px, plain.px);
    EXPECT_EQ(b.px, plain.px);
    EXPECT_EQ(plain.at(10, 10)[0], 128);  // premultiplied by its alpha of one half
}

}  // namespace

// The aura's mesh against the textured quad it replaces, composed additively on black: the
// same light everywhere, and nothing where it is told to keep out.
TEST_F(RendererTest, TheAuraMeshLightsWhatTheQuadLitAndKeepsOutWhereTold) {
    const int n = 256;
    const float radius = 120;  // field units: a disc 240 wide in a field 288 wide
    const float sc = 2 * radius / float(n);
    const Color tint = Color::hex("4c6bff");
    const float opacity = 0.34f;  // the brightest a maxed aura gets
    auto aura = [&](Scene& sc_, bool mesh, Vec2 keep_tl, Vec2 keep_size) {
        sc_.backdrop_layer = -50;
        Sprite* s = sc_.create();
        s->pos = {144, 200};
        s->scale = {sc, sc};
        s->tint = tint;
        s->opacity = opacity;
        s->blend = Blend::Add;
        if (mesh)
            aura_mesh(s->draw(), float(n) / 2, keep_tl, keep_size);
        else
            s->texture = make_texture(aura_image(n));
    };
    const Vec2 all_tl{-1000, -1000}, all_size{2000, 2000};
    Scene quad_scene, mesh_scene;
    aura(quad_scene, false, all_tl, all_size);
    aura(mesh_scene, true, all_tl, all_size);
    render(quad_scene, 288, 512);
    const Image quad = img_;
    render(mesh_scene, 288, 512);
    int worst = 0, worst_ring = 0, lit = 0;
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 288; ++x) {
            const float d = std::hypot(x + 0.5f - 144, y + 0.5f - 200) / radius;
            int diff = 0;
            for (int k = 0; k < 3; ++k) diff = std::max(diff, std::abs(int(quad.at(x, y)[k]) - int(img_.at(x, y)[k])));
            lit += quad.at(x, y)[2] > 20 ? 1 : 0;
            int& w = d > 0.93f ? worst_ring : worst;
            w = std::max(w, diff);
        }
    EXPECT_GT(lit, 5000);      // the comparison is over a lit disc, not two black frames
    EXPECT_LE(worst, 3);       // the texture's own texel steps against smooth rings
    // The bright ring is 3.6 units wide, under four of the texture's texels: their centres
    // miss its peak, which the mesh's ring draws in full.
    EXPECT_LE(worst_ring, 6);
    // Told to keep to the left half of the disc, the mesh leaves the right alone.
    Scene half;
    aura(half, true, {-200, -200}, {200, 400});  // texture units: x < 0 only
    render(half, 288, 512);
    int right = 0, left = 0;
    for (int y = 100; y < 300; ++y) {
        right += img_.at(144 + 110, y)[2] > 0 ? 1 : 0;   // 0.92 of the reach, right side
        left += img_.at(144 - 110, y)[2] > 20 ? 1 : 0;
    }
    EXPECT_EQ(right, 0);
    EXPECT_GT(left, 20);
}

// The aura as the game draws it, a disc far wider than the field round a ship near its
// foot, against its profile worked out for each pixel: within a level of 255 across the
// smooth part, and in fewer pieces than 64 of every band, where the faint middle changes
// too slowly for small pieces to show.
TEST_F(RendererTest, TheAuraMeshFollowsItsProfileInBigPiecesWhereItChangesSlowly) {
    const float radius = 420, cx = 144, cy = 440;  // one pixel a unit
    const Color tint = Color::hex("4c6bff");
    const float opacity = 0.34f;
    Scene sc;
    sc.backdrop_layer = -50;
    Sprite* s = sc.create();
    s->pos = {cx, cy};
    s->tint = tint;
    s->opacity = opacity;
    s->blend = Blend::Add;
    aura_mesh(s->draw(), radius, {-cx, -cy}, {288, 512});
    render(sc);
    const int vertices = r().stats().vertices;
    int worst = 0, lit = 0;
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 288; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
            if (d > 0.87) continue;
            const double a = aura_alpha(d) * opacity;
            const double want[3] = {tint.r * a * 255, tint.g * a * 255, tint.b * a * 255};
            for (int k = 0; k < 3; ++k)
                worst = std::max(worst, int(std::ceil(std::fabs(img_.at(x, y)[k] - want[k]) - 0.5)));
            lit += img_.at(x, y)[2] > 10 ? 1 : 0;
        }
    EXPECT_GT(lit, 20000);
    EXPECT_LE(worst, 1);
    // 64 pieces a band put 808 corners of this disc inside the field.
    EXPECT_LE(vertices, 400);
}
