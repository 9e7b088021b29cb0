// Texts read against what is drawn behind them: the HUD over a run and the pause panel,
// measured on the frames the real renderer draws (WCAG contrast of relative luminance).
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>
#include "core/game.h"
#include "platform/sdl_platform.h"

namespace {

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double luminance(const uint8_t* p) {
    return 0.2126 * linear(p[0] / 255.0) + 0.7152 * linear(p[1] / 255.0) + 0.0722 * linear(p[2] / 255.0);
}

double ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[size_t(std::lround(q * double(v.size() - 1)))];
}

// The contrast of a text sprite (top-left anchored, its texture the glyphs' pixels) in the
// frame: the dimmer tenth of its inked texels against the brighter tenth of the texels beside
// them (the eight neighbours of the ink that are not ink), each sampled at its centre.
double text_contrast(const Image& frame, const Sprite& s, double ppu) {
    const Image& t = s.texture->image;
    const double k = double(s.scale.x);
    const double top = double(s.pos.y) - double(s.texture->lift) * k;
    auto ink = [&](int x, int y) { return x >= 0 && y >= 0 && x < t.w && y < t.h && t.at(x, y)[3] > 0; };
    auto sample = [&](int x, int y) {
        int px = int((double(s.pos.x) + (x + 0.5) * k) * ppu), py = int((top + (y + 0.5) * k) * ppu);
        px = std::clamp(px, 0, frame.w - 1);
        py = std::clamp(py, 0, frame.h - 1);
        return luminance(frame.at(px, py));
    };
    std::vector<double> fg, bg;
    for (int y = -1; y <= t.h; ++y)
        for (int x = -1; x <= t.w; ++x) {
            if (ink(x, y)) {
                fg.push_back(sample(x, y));
                continue;
            }
            bool beside = false;
            for (int dy = -1; dy <= 1 && !beside; ++dy)
                for (int dx = -1; dx <= 1; ++dx) beside = beside || ink(x + dx, y + dy);
            if (beside) bg.push_back(sample(x, y));
        }
    EXPECT_FALSE(fg.empty());
    const double lf = percentile(fg, 0.1), lb = percentile(bg, 0.9);
    // Dark text on a light plate reads too: take whichever way round the two stand.
    return lf >= lb ? ratio(lf, lb) : ratio(percentile(fg, 0.9), percentile(bg, 0.1));
}

struct Shot {
    SdlPlatform plat;
    std::unique_ptr<Game> g;
    Image frame;
    double ppu = 0;
    bool open(std::vector<std::string> args) {
        if (!plat.open({576, 1024, true})) return false;
        g = std::make_unique<Game>(plat, std::move(args), 7);
        g->start();
        g->_start_level();
        return true;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            g->pump_input();
            g->frame(1.0 / 60.0);
            plat.present();
            plat.scene().end_frame();
        }
        ASSERT_TRUE(plat.read_frame(frame));
        ppu = frame.w / 288.0;
    }
};

}  // namespace

TEST(Contrast, HudTextsStandOutFromTheirPlate) {
    Shot s;
    if (!s.open({"--level=12", "--god", "--nolayers", "--lang=en"})) GTEST_SKIP() << "no GL ES context here: " << s.plat.error();
    s.g->prog.money = 987654;  // a long figure reaches far into the plate
    s.g->hud.refresh_money();
    s.frames(90);
    ASSERT_EQ(s.g->screen, Screen::Play);
    const auto& p = s.g->hud.parts();
    struct Case { const char* what; const Sprite* sprite; };
    for (const Case& c : {Case{"money on the magenta end", p.money}, Case{"level label on the cyan end", p.level},
                          Case{"wave count over the progress line", p.wave_count}}) {
        ASSERT_TRUE(c.sprite && c.sprite->visible && c.sprite->texture) << c.what;
        const double r = text_contrast(s.frame, *c.sprite, s.ppu);
        std::printf("%s: %.2f:1\n", c.what, r);
        EXPECT_GE(r, 4.5) << c.what;
    }
}

TEST(Contrast, TheBossLabelStandsOutInTheMiddleOfThePlate) {
    Shot s;
    if (!s.open({"--level=3", "--god", "--lang=en"})) GTEST_SKIP() << "no GL ES context here: " << s.plat.error();
    s.frames(2);
    s.g->_start_boss();
    s.frames(120);
    const Sprite* label = s.g->hud.parts().wave;
    ASSERT_TRUE(label && label->visible && label->texture);
    const double r = text_contrast(s.frame, *label, s.ppu);
    std::printf("boss label: %.2f:1\n", r);
    EXPECT_GE(r, 4.5);
}

TEST(Contrast, PausePanelTextsStandOutFromThePanel) {
    Shot s;
    if (!s.open({"--level=1", "--god", "--nolayers", "--lang=en"})) GTEST_SKIP() << "no GL ES context here: " << s.plat.error();
    s.frames(30);
    ASSERT_EQ(s.g->screen, Screen::Play);
    s.g->_pause_run();
    const PausePanel& pp = s.g->pause_panel;
    for (int cursor : {1, 0}) {  // NO chosen first, as the panel opens; then YES
        s.g->pause_panel.cursor = cursor;
        s.g->pause_panel.show();
        s.frames(2);
        struct Case { const char* what; const Sprite* sprite; };
        for (const Case& c : {Case{"QUIT?", pp.title}, Case{"YES", pp.yes_txt}, Case{"NO", pp.no_txt}}) {
            const double r = text_contrast(s.frame, *c.sprite, s.ppu);
            std::printf("%s (cursor %d): %.2f:1\n", c.what, cursor, r);
            EXPECT_GE(r, 4.5) << c.what << " with the cursor on " << cursor;
        }
    }
}
