// Where the field sits in a window of any shape, and the default window.
#include <gtest/gtest.h>
#include "platform/view_fit.h"

TEST(ViewFit, PortraitKeepsTheWidthAndWideWindowsFitTheHeight) {
    struct Case { int w, h; float scale, off_x, field_h, band; };
    const Case cases[] = {
        {288, 512, 1.0f, 0, 512, 0},          // the base field
        {432, 768, 1.5f, 0, 512, 0},          // exactly 9:16 stays portrait
        {360, 800, 1.25f, 0, 640, 0},         // taller: 128 units more at the bottom
        {1080, 2400, 3.75f, 0, 640, 0},       // a phone
        {289, 512, 1.0f, 0, 512, 1},         // a hair wider than 9:16: fitted to the height
        {1280, 720, 1.40625f, 437, 512, 311.46667f},
        {1024, 768, 1.5f, 296, 512, 197.33333f},
        {1920, 1080, 2.109375f, 656, 512, 311.22963f},
        {512, 512, 1.0f, 112, 512, 112},      // square
    };
    for (const Case& c : cases) {
        const ViewFit v = fit_view(c.w, c.h);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_FLOAT_EQ(v.scale, c.scale);
        EXPECT_FLOAT_EQ(v.off_x, c.off_x);
        EXPECT_FLOAT_EQ(v.off_y, 0);
        EXPECT_FLOAT_EQ(v.field_h, c.field_h);
        EXPECT_NEAR(v.band, c.band, 1e-3);
        // The field never leaves the window, and the bands reach its far edge.
        EXPECT_LE(v.off_x + FIELD_UNITS_W * v.scale, float(c.w) + 1e-3f);
        EXPECT_LE(v.field_h * v.scale, float(c.h) + 1e-3f);
        EXPECT_NEAR((FIELD_UNITS_W + v.band) * v.scale + v.off_x, float(c.w), 1e-2);
    }
}

TEST(ViewFit, EventsMapBackToFieldUnitsAndTheBandsAreOutside) {
    const ViewFit v = fit_view(1280, 720);
    const Vec2 corner = v.to_pixels({0, 0}), far = v.to_pixels({288, 512});
    EXPECT_FLOAT_EQ(corner.x, 437);
    EXPECT_FLOAT_EQ(far.x, 437 + 405);
    EXPECT_FLOAT_EQ(far.y, 720);
    const Vec2 mid = v.to_field({640, 360});
    EXPECT_NEAR(mid.x, (640 - 437) / 1.40625f, 1e-4);
    EXPECT_NEAR(mid.y, 256, 1e-4);
    EXPECT_TRUE(v.in_field(v.to_field({437.5f, 10})));
    EXPECT_FALSE(v.in_field(v.to_field({436, 10})));    // left band
    EXPECT_FALSE(v.in_field(v.to_field({843, 10})));    // right band
    EXPECT_TRUE(v.in_field(v.to_field({841, 719})));
}

TEST(ViewFit, HighDensityEventsUseTheirOwnScale) {
    // A 1280 × 720 point window drawn at 2560 × 1440 pixels: events come in points.
    const ViewFit px = fit_view(2560, 1440);
    const ViewFit pt = px.rescaled(0.5f);
    const Vec2 p = px.to_field({1500, 700}), q = pt.to_field({750, 350});
    EXPECT_NEAR(p.x, q.x, 1e-4);
    EXPECT_NEAR(p.y, q.y, 1e-4);
    EXPECT_EQ(pt.win_w, 1280);
    EXPECT_FLOAT_EQ(pt.band, px.band);
}

TEST(ViewFit, DefaultWindowIsNineBySixteenAtMostTheDisplay) {
    struct Case { int display_h, w, h; };
    const Case cases[] = {
        {1040, 497, 884},   // 85 % of a 1080p desktop's usable height
        {768, 367, 653},
        {2120, 1014, 1802},
        {10, 6, 10},        // a tiny display: never taller than it
        {0, 432, 768},      // unknown display
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        default_window_size(c.display_h, w, h);
        EXPECT_EQ(w, c.w) << c.display_h;
        EXPECT_EQ(h, c.h) << c.display_h;
        if (c.display_h > 0) {
            EXPECT_LE(h, c.display_h);
        }
    }
}
