// The launcher icon drawn from the ship's mask.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <stb_image.h>
#include "gfx/mask_data.h"
#include "icon.h"

namespace {

bool same(const uint8_t* p, const Color& c) {
    auto near = [](uint8_t v, float f) { return std::abs(int(v) - int(f * 255.0f + 0.5f)) <= 1; };
    return near(p[0], c.r) && near(p[1], c.g) && near(p[2], c.b) && p[3] == 255;
}

// Where the mask appears whole and crisp: every drawn mask pixel, sampled in the middle of
// its cell, has its palette colour. {-1, -1} when no offset fits.
std::pair<int, int> find_ship(const Image& img, int s) {
    const int mw = int(PLAYER_ROWS[0].size()), mh = int(PLAYER_ROWS.size());
    for (int oy = 0; oy + mh * s <= img.h; ++oy)
        for (int ox = 0; ox + mw * s <= img.w; ++ox) {
            bool fits = true;
            for (int y = 0; y < mh && fits; ++y)
                for (int x = 0; x < mw && fits; ++x) {
                    auto it = COL_PLAYER.find(PLAYER_ROWS[size_t(y)][size_t(x)]);
                    if (it == COL_PLAYER.end()) continue;
                    fits = same(img.at(ox + x * s + s / 2, oy + y * s + s / 2), it->second) &&
                           same(img.at(ox + x * s, oy + y * s), it->second) &&
                           same(img.at(ox + x * s + s - 1, oy + y * s + s - 1), it->second);
                }
            if (fits) return {ox, oy};
        }
    return {-1, -1};
}

}  // namespace

TEST(Icon, TheShipIsWholeCrispAndCentredAtEverySize) {
    for (icon::Shape shape : {icon::Shape::Rounded, icon::Shape::FullBleed})
        for (int n : {32, 64, 128, 192, 256, 512}) {
            Image img = icon::draw(n, shape);
            ASSERT_EQ(img.w, n);
            ASSERT_EQ(img.h, n);
            const int s = icon::ship_scale(n, shape);
            EXPECT_GE(s, 1);
            auto [ox, oy] = find_ship(img, s);
            ASSERT_GE(ox, 0) << n << " px: the ship's mask is not drawn whole";
            const int right = n - (ox + 22 * s), bottom = n - (oy + 17 * s);
            EXPECT_LE(std::abs(ox - right), 1) << n;
            EXPECT_LE(std::abs(oy - bottom), 1) << n;
            // At launcher sizes the ship fills a good part of the tile, not a speck.
            EXPECT_GE(22 * s, n / 2) << n;
        }
}

TEST(Icon, ARoundedTileOnATransparentMarginOrAFullSquare) {
    for (int n : {32, 512}) {
        Image r = icon::draw(n, icon::Shape::Rounded), f = icon::draw(n, icon::Shape::FullBleed);
        for (auto [x, y] : {std::pair{0, 0}, {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}}) {
            EXPECT_EQ(r.at(x, y)[3], 0) << n << " rounded corner " << x << "," << y;
            EXPECT_EQ(f.at(x, y)[3], 255) << n << " full-bleed corner " << x << "," << y;
        }
        // The backdrop is dark behind the ship: the tile's edge midpoints are opaque and dim.
        for (const Image* img : {&r, &f}) {
            const uint8_t* p = img->at(n / 2, n - 1 - std::max(1, n / 32) - 1);
            EXPECT_EQ(p[3], 255);
            EXPECT_LT(p[0] + p[1] + p[2], 3 * 110) << n;
        }
    }
}

TEST(Icon, TheShipGlowsAndTheGlowFades) {
    const int n = 256;
    Image img = icon::draw(n, icon::Shape::Rounded);
    const int s = icon::ship_scale(n, icon::Shape::Rounded);
    auto [ox, oy] = find_ship(img, s);
    ASSERT_GE(ox, 0);
    // Row 9 of the mask reaches out to the wing tips at columns 3 and 18.
    const int y = oy + 9 * s + s / 2;
    auto cyan = [&](int x) { const uint8_t* p = img.at(x, y); return int(p[1]) + int(p[2]) - 2 * int(p[0]); };
    const int near = ox + 19 * s + s / 2, far = ox + 19 * s + 4 * s;  // one and about four cells out
    EXPECT_GT(cyan(near), cyan(far) + 60) << "no halo beside the wing tip";
}

TEST(Icon, TheWindowShowsTheIconThePackageInstalls) {
    // The launcher's PNG of the window's size, as the build drew it for the package.
    const std::string png = (std::filesystem::path(TARVIC_BIN).parent_path() / "icons" /
                             ("tarvic-" + std::to_string(icon::WINDOW_SIZE) + ".png")).string();
    int w = 0, h = 0, n = 0;
    uint8_t* p = stbi_load(png.c_str(), &w, &h, &n, 4);
    ASSERT_NE(p, nullptr) << png;
    std::vector<uint8_t> file(p, p + size_t(w) * h * 4);
    stbi_image_free(p);
    Image win = icon::window_icon();
    ASSERT_EQ(std::make_pair(win.w, win.h), std::make_pair(w, h));
    EXPECT_TRUE(win.px == file) << "the window's icon differs from " << png;
}
