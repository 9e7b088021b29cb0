// The backdrop's still layers composed into one texture: against the same layers drawn one
// by one through GL, pixel by pixel, in the default window, one twice as large and a wide one
// with side bands; the fill it saves; and a change to a still layer dropping the composed
// texture at once and composing it again. Then the same for runs of still sprites above the
// backdrop (the title's logo): composed into one image, drawn as it is while it changes, and
// left alone where one image would cost more than the sprites.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include "core/game.h"
#include "platform/render_backdrop.h"
#include "platform/sdl_platform.h"

namespace {

struct Diff {
    int worst = 0;   // largest difference of a channel
    long changed = 0;  // pixels differing at all
};

Diff compare(const Image& a, const Image& b) {
    Diff d;
    for (size_t i = 0; i < a.px.size(); i += 4) {
        int w = 0;
        for (int k = 0; k < 3; ++k) w = std::max(w, std::abs(int(a.px[i + size_t(k)]) - int(b.px[i + size_t(k)])));
        d.worst = std::max(d.worst, w);
        d.changed += w > 0;
    }
    return d;
}

// The game's backdrop alone (gradient, glows, stars held still) on a window of w × h.
struct Backdrop {
    SdlPlatform plat;
    std::unique_ptr<Game> g;
    bool open(int w, int h) {
        if (!plat.open({w, h, true})) return false;
        g = std::make_unique<Game>(plat, std::vector<std::string>{}, 11);
        g->_apply_screen_size();
        g->look.build_background(g->view.shape());
        g->look.build_stars(g->view.shape());
        g->scene.backdrop_layer = Z_FX_BACK;
        return true;
    }
    // Frames until the still layers are drawn composed (or a limit), then one read back.
    Image frame(bool cached, int* frames = nullptr) {
        g->scene.still_layer = cached ? Z_BG_GLOW : -1000000;
        int n = 0;
        do {
            plat.present();
            ++n;
        } while (cached && !plat.renderer().stats().still_cached && n < 100);
        if (frames) *frames = n;
        Image img;
        EXPECT_TRUE(plat.read_frame(img));
        return img;
    }
};

}  // namespace

TEST(BackdropCache, ComposedLayersMatchTheLayersDrawnOneByOne) {
    struct Case { int w, h; };
    for (Case c : {Case{432, 768}, Case{864, 1536}, Case{1280, 720}}) {
        Backdrop b;
        if (!b.open(c.w, c.h)) GTEST_SKIP() << "no GL ES context here: " << b.plat.error();
        const Image direct = b.frame(false);
        const double direct_fill = b.plat.renderer().fill_screens();
        int frames = 0;
        const Image cached = b.frame(true, &frames);
        const RenderStats& st = b.plat.renderer().stats();
        ASSERT_TRUE(st.still_cached) << c.w << "x" << c.h;
        // A frame to see the layers hold still, then a band of rows a frame.
        EXPECT_EQ(frames, 1 + (c.h + BackdropCache::rows_per_frame(c.h) - 1) / BackdropCache::rows_per_frame(c.h));
        EXPECT_EQ(st.still_compositions, 1);
        const Diff d = compare(direct, cached);
        EXPECT_LE(d.worst, 2) << c.w << "x" << c.h << ": " << d.changed << " pixels differ";
        std::printf("%dx%d: %ld of %d pixels differ, by %d at most\n", c.w, c.h, d.changed, c.w * c.h, d.worst);
        // The gradient and its glows were about two windows of fill; now they are one (the
        // stars over it are a few hundredths).
        const double cached_fill = b.plat.renderer().fill_screens();
        EXPECT_GT(direct_fill, 1.8) << c.w << "x" << c.h;
        EXPECT_GE(cached_fill, 1.0) << c.w << "x" << c.h;
        EXPECT_LT(cached_fill, 1.05) << c.w << "x" << c.h;
        std::printf("%dx%d: %.2f windows of fill drawn layer by layer, %.2f composed\n", c.w, c.h, direct_fill,
                    cached_fill);
    }
}

TEST(BackdropCache, AStillLayerThatMovesIsDrawnAsItIsUntilComposedAgain) {
    Backdrop b;
    if (!b.open(432, 768)) GTEST_SKIP() << "no GL ES context here: " << b.plat.error();
    b.frame(true);
    ASSERT_TRUE(b.plat.renderer().stats().still_cached);
    b.g->look.bg_glow[0]->pos.x += 40;
    b.g->look.bg_glow[1]->opacity *= 0.5f;
    // The very next frame shows the change, exactly as drawn layer by layer.
    b.g->scene.still_layer = Z_BG_GLOW;
    b.plat.present();
    EXPECT_FALSE(b.plat.renderer().stats().still_cached);
    Image now;
    ASSERT_TRUE(b.plat.read_frame(now));
    const Image direct = b.frame(false);
    EXPECT_EQ(compare(now, direct).worst, 0);
    // Layers that move every frame are never composed: each frame is drawn as it is.
    for (int i = 0; i < 30; ++i) {
        b.g->look.bg_glow[0]->pos.y += 0.5f;
        b.plat.present();
        EXPECT_FALSE(b.plat.renderer().stats().still_cached) << i;
    }
    EXPECT_EQ(b.plat.renderer().stats().still_compositions, 1);
    b.g->look.bg_glow[0]->pos.y -= 15.0f;
    // Once still again it is composed again, the same within a few levels.
    const Image again = b.frame(true);
    EXPECT_TRUE(b.plat.renderer().stats().still_cached);
    EXPECT_EQ(b.plat.renderer().stats().still_compositions, 2);
    EXPECT_LE(compare(again, direct).worst, 2);
}

namespace {

// The title as the game shows it, held on one frame: only the still flags change.
struct Title {
    SdlPlatform plat;
    std::unique_ptr<Game> g;
    bool open(int w = 432, int h = 768) {
        if (!plat.open({w, h, true})) return false;
        g = std::make_unique<Game>(plat, std::vector<std::string>{}, 7);
        g->logger.out_sink = [](const std::string&) {};
        g->start();
        return true;
    }
    std::vector<Sprite*> logo() const { return {g->title.copies()[0], g->title.copies()[1], g->title.logo()}; }
    void set_still(const std::vector<Sprite*>& sprites, bool on) {
        for (Sprite* s : sprites) s->still = on;
    }
    Image draw(int frames = 1) {
        for (int i = 0; i < frames; ++i) plat.present();
        Image img;
        EXPECT_TRUE(plat.read_frame(img));
        return img;
    }
};

}  // namespace

TEST(StillRuns, TheLogoComposedMatchesItsSpritesDrawnOneByOne) {
    // In a portrait, a tall and a wide window: the composed image must land where the sprites
    // do whether the field is fitted to the width or to the height and moved down or aside.
    struct Case { int w, h; };
    for (const Case c : {Case{432, 768}, Case{390, 844}, Case{1280, 720}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Title t;
        if (!t.open(c.w, c.h)) GTEST_SKIP() << "no GL ES context here: " << t.plat.error();
        // Pixels of the window per field unit, squared: what the logo's area grows by.
        const double scale = c.w * 16 <= c.h * 9 ? c.w / 288.0 : c.h / 512.0, area = scale * scale / 2.25;
        const double window = double(c.w) * c.h;
        t.set_still(t.logo(), false);
        const Image direct = t.draw();
        const double direct_fill = t.plat.renderer().fill_screens();
        t.set_still(t.logo(), true);
        // The first frame sees the run, the next draws it composed.
        t.draw();
        EXPECT_EQ(t.plat.renderer().stats().still_runs, 0);
        const Image composed = t.draw();
        const RenderStats& st = t.plat.renderer().stats();
        EXPECT_EQ(st.still_runs, 1);
        EXPECT_EQ(st.run_compositions, 1);
        const Diff d = compare(direct, composed);
        // Six layers of smooth halo, each rounded to eight bits in its own order: a level or
        // two, and a few pixels of the halos' steepest slopes by up to four.
        long over2 = 0;
        for (size_t i = 0; i < direct.px.size(); i += 4)
            for (size_t k = 0; k < 3; ++k) over2 += std::abs(int(direct.px[i + k]) - int(composed.px[i + k])) > 2;
        EXPECT_LE(d.worst, 4) << d.changed << " pixels differ";
        EXPECT_LT(over2, 400 * area);
        std::printf("title logo at %dx%d: %ld of %.0f pixels differ, by %d at most; fill %.3f -> %.3f windows\n", c.w,
                    c.h, d.changed, window, d.worst, direct_fill, t.plat.renderer().fill_screens());
        // Six large quads became one: at 432 x 768 that saves more than a seventh of the window.
        EXPECT_LT(t.plat.renderer().fill_screens() * window, (direct_fill - 0.15 * area * 432 * 768 / window) * window);
        // Held still, it is not composed again.
        t.draw(5);
        EXPECT_EQ(t.plat.renderer().stats().still_runs, 1);
        EXPECT_EQ(t.plat.renderer().stats().run_compositions, 1);
    }
}

TEST(StillRuns, ARunThatChangesIsDrawnAsItIsUntilItHoldsStillAgain) {
    Title t;
    if (!t.open()) GTEST_SKIP() << "no GL ES context here: " << t.plat.error();
    t.draw(3);
    ASSERT_EQ(t.plat.renderer().stats().still_runs, 1);
    // A change shows on the very next frame, exactly as the sprites drawn one by one.
    t.g->title.logo()->tint = Color(1, 0.5f, 0.5f, 1);
    const Image now = t.draw();
    EXPECT_EQ(t.plat.renderer().stats().still_runs, 0);
    t.set_still(t.logo(), false);
    EXPECT_EQ(compare(now, t.draw()).worst, 0);
    t.set_still(t.logo(), true);
    // Changing every frame, it is never composed.
    for (int i = 0; i < 10; ++i) {
        t.g->title.copies()[0]->pos.x += 0.25f;
        t.draw();
        EXPECT_EQ(t.plat.renderer().stats().still_runs, 0) << i;
    }
    const int before = t.plat.renderer().stats().run_compositions;
    t.draw(2);
    EXPECT_EQ(t.plat.renderer().stats().still_runs, 1);
    EXPECT_EQ(t.plat.renderer().stats().run_compositions, before + 1);
}

TEST(StillRuns, SpritesFarApartAreNotComposed) {
    Title t;
    if (!t.open()) GTEST_SKIP() << "no GL ES context here: " << t.plat.error();
    // The two menu frames follow each other in drawing order but share no pixels: one image
    // of both would cost more fill than the two do.
    t.set_still(t.logo(), false);
    const std::vector<Sprite*> frames{t.g->title.frames()[0], t.g->title.frames()[1]};
    const Image direct = t.draw();
    t.set_still(frames, true);
    const Image again = t.draw(3);
    EXPECT_EQ(t.plat.renderer().stats().still_runs, 0);
    EXPECT_EQ(compare(direct, again).worst, 0);
}
