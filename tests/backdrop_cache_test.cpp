// The backdrop's still layers composed into one texture: against the same layers drawn one
// by one through GL, pixel by pixel, in the default window, one twice as large and a wide one
// with side bands; the fill it saves; and a change to a still layer dropping the composed
// texture at once and composing it again.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include "core/game.h"
#include "gfx/fx.h"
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
        g->_build_background();
        g->fx_back = std::make_unique<FxLayer>(g->scene, Game::Z_FX_BACK, 2.0, g->VIEW_H_DYN);
        g->_build_stars();
        g->scene.backdrop_layer = Game::Z_FX_BACK;
        return true;
    }
    // Frames until the still layers are drawn composed (or a limit), then one read back.
    Image frame(bool cached, int* frames = nullptr) {
        g->scene.still_layer = cached ? Game::Z_BG_GLOW : -1000000;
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
    b.g->bg_glow[0]->pos.x += 40;
    b.g->bg_glow[1]->opacity *= 0.5f;
    // The very next frame shows the change, exactly as drawn layer by layer.
    b.g->scene.still_layer = Game::Z_BG_GLOW;
    b.plat.present();
    EXPECT_FALSE(b.plat.renderer().stats().still_cached);
    Image now;
    ASSERT_TRUE(b.plat.read_frame(now));
    const Image direct = b.frame(false);
    EXPECT_EQ(compare(now, direct).worst, 0);
    // Layers that move every frame are never composed: each frame is drawn as it is.
    for (int i = 0; i < 30; ++i) {
        b.g->bg_glow[0]->pos.y += 0.5f;
        b.plat.present();
        EXPECT_FALSE(b.plat.renderer().stats().still_cached) << i;
    }
    EXPECT_EQ(b.plat.renderer().stats().still_compositions, 1);
    b.g->bg_glow[0]->pos.y -= 15.0f;
    // Once still again it is composed again, the same within a few levels.
    const Image again = b.frame(true);
    EXPECT_TRUE(b.plat.renderer().stats().still_cached);
    EXPECT_EQ(b.plat.renderer().stats().still_compositions, 2);
    EXPECT_LE(compare(again, direct).worst, 2);
}
