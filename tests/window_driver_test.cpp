// The real executable in windows of several shapes (--window), and resized in the middle
// of a run (--resize): screenshots at the window's own size, checked by pixel.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>
#include "driver_run.h"

namespace {

struct Rgb { int r = 0, g = 0, b = 0; };

struct Shot {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    // Where field x = 0 sits and how many pixels a unit is in this window.
    float scale = 1, off_x = 0;

    bool load(const std::string& path) {
        int n = 0;
        uint8_t* p = stbi_load(path.c_str(), &w, &h, &n, 3);
        if (!p) return false;
        px.assign(p, p + size_t(w) * h * 3);
        stbi_image_free(p);
        return true;
    }
    Rgb at(int x, int y) const {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        const uint8_t* p = &px[(size_t(y) * w + x) * 3];
        return {p[0], p[1], p[2]};
    }
    // The pixel under a point in field units.
    Rgb field(float ux, float uy) const {
        return at(int(std::floor(off_x + ux * scale)), int(std::floor(uy * scale)));
    }
    // Per-channel median of a block around a point in field units: one star cannot sway it.
    Rgb block(float ux, float uy, int r = 6) const {
        std::array<std::vector<int>, 3> ch;
        const int cx = int(off_x + ux * scale), cy = int(uy * scale);
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x) {
                Rgb c = at(x, y);
                ch[0].push_back(c.r);
                ch[1].push_back(c.g);
                ch[2].push_back(c.b);
            }
        for (auto& v : ch) std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
        return {ch[0][ch[0].size() / 2], ch[1][ch[1].size() / 2], ch[2][ch[2].size() / 2]};
    }
};

std::string describe(Rgb c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// The two ends of the top bar's deep plate.
bool magenta(Rgb c) { return c.r > 95 && c.g < 50 && c.b > 80 && c.r > 3 * c.g; }
bool cyan(Rgb c) { return c.r < 40 && c.g > 70 && c.b > 95 && c.g > 3 * c.r; }
bool bright(Rgb c) { return std::max({c.r, c.g, c.b}) > 200; }
// The backdrop's deep purple: neither black bars nor anything of the field.
bool backdrop(Rgb c) { return c.r + c.g + c.b > 45 && c.b > c.g && c.r < 150 && c.b < 170; }

struct WindowCase {
    const char* window;
    int w, h;
    float scale, off_x, extra_y, band;
};

// Expected placements, worked out by hand: portrait keeps 288 units to the width with the
// extra height below; wider windows fit 512 units to the height, centred.
const WindowCase WINDOWS[] = {
    {"360x800", 360, 800, 1.25f, 0, 128, 0},
    {"1280x720", 1280, 720, 1.40625f, 437, 0, 311.47f},
    {"1024x768", 1024, 768, 1.5f, 296, 0, 197.33f},
};

Shot take(const Scratch& s, const std::vector<std::string>& args, RunResult& r, const std::string& name) {
    Shot shot;
    const std::string png = s.dir + "/" + name + ".png";
    std::vector<std::string> a = args;
    a.push_back("--shot=" + png);
    r = run_game(s, a);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(shot.load(png)) << r.out;
    return shot;
}

// The top plate spans exactly the field; in a wide window the bands beside it are backdrop.
void check_field_edges(const Shot& shot, const WindowCase& c) {
    EXPECT_TRUE(magenta(shot.field(1, 3))) << describe(shot.field(1, 3));
    EXPECT_TRUE(cyan(shot.field(287, 3))) << describe(shot.field(287, 3));
    if (c.band == 0) {
        EXPECT_TRUE(magenta(shot.at(0, 3))) << "the field fills the width";
        EXPECT_TRUE(cyan(shot.at(c.w - 1, 3)));
        return;
    }
    EXPECT_TRUE(backdrop(shot.field(-1.5f, 3))) << describe(shot.field(-1.5f, 3));
    EXPECT_TRUE(backdrop(shot.field(289.5f, 3))) << describe(shot.field(289.5f, 3));
    for (float y : {30.0f, 200.0f, 380.0f}) {
        EXPECT_TRUE(backdrop(shot.block(-c.band / 2, y))) << "left band at " << y << describe(shot.block(-c.band / 2, y));
        EXPECT_TRUE(backdrop(shot.block(288 + c.band / 2, y))) << "right band at " << y;
    }
}

}  // namespace

TEST(WindowDriver, TheHangarInPortraitWideAndFourByThreeWindows) {
    for (const WindowCase& c : WINDOWS) {
        SCOPED_TRACE(c.window);
        Scratch s;
        RunResult r;
        Shot shot = take(s, {std::string("--window=") + c.window, "--shop", "--after=1"}, r, "hangar");
        ASSERT_EQ(shot.w, c.w);
        ASSERT_EQ(shot.h, c.h);
        EXPECT_NE(r.out.find("size=" + std::to_string(c.w) + "x" + std::to_string(c.h)), std::string::npos);
        shot.scale = c.scale;
        shot.off_x = c.off_x;
        check_field_edges(shot, c);
        // START sits at 386 + view.extra_y: its frame's top edge bright, its inside dark.
        const float top = 386 + c.extra_y;
        EXPECT_TRUE(bright(shot.field(72, top + 1))) << describe(shot.field(72, top + 1));
        EXPECT_FALSE(bright(shot.field(72, top + 17))) << describe(shot.field(72, top + 17));
    }
}

TEST(WindowDriver, AResizeInTheMiddleOfARunKeepsItGoing) {
    Scratch s;
    RunResult r;
    Shot shot = take(s, {"--window=360x800", "--auto", "--fast", "--resize=1280x720@1", "--after=2.5"}, r, "run");
    const size_t at = r.out.find("окно: 1280x720, поле 288x512, EXTRA_Y=0, полосы 311, экран play\n");
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("волна 2/", at), std::string::npos) << "the run went on after the resize: " << r.out;
    ASSERT_EQ(shot.w, 1280);
    ASSERT_EQ(shot.h, 720);
    shot.scale = WINDOWS[1].scale;
    shot.off_x = WINDOWS[1].off_x;
    check_field_edges(shot, WINDOWS[1]);

    // And from wide to tall, on a menu: the hangar's START follows view.extra_y down.
    Scratch t;
    Shot tall = take(t, {"--window=1280x720", "--shop", "--resize=360x800@0.5", "--after=1.5"}, r, "tall");
    ASSERT_NE(r.out.find("окно: 360x800, поле 288x640, EXTRA_Y=128, полосы 0, экран hangar"), std::string::npos) << r.out;
    ASSERT_EQ(tall.w, 360);
    ASSERT_EQ(tall.h, 800);
    tall.scale = 1.25f;
    check_field_edges(tall, WINDOWS[0]);
    EXPECT_TRUE(bright(tall.field(72, 386 + 128 + 1)));
    EXPECT_FALSE(bright(tall.field(72, 386 + 128 + 17)));
}
