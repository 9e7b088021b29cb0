// Where the field sits in a window of any shape, and the default window.
#include <gtest/gtest.h>
#include "platform/render_target.h"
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

TEST(FieldTarget, LargeWindowsDrawTheFieldAtMostTwoPixelsAUnitAndScaleItOnce) {
    // factor: window pixels per target pixel. Straight up to 2.5 pixels a unit; above, a
    // whole factor (nearest) where it leaves at least 1.5 pixels a unit, otherwise 2 pixels
    // a unit and the sharp bilinear scale.
    struct Case { int w, h; bool off; int tw, th; float ppu, factor; bool nearest; };
    const Case cases[] = {
        {288, 512, false, 0, 0, 0, 1, true},          // 1 pixel a unit: straight into the window
        {432, 768, false, 0, 0, 0, 1, true},          // the default window stays as it was
        {576, 1024, false, 0, 0, 0, 1, true},
        {1280, 720, false, 0, 0, 0, 1, true},         // wide, 1.4 pixels a unit
        {1920, 1080, false, 0, 0, 0, 1, true},        // wide, 2.1
        {720, 1280, false, 0, 0, 0, 1, true},         // exactly 2.5: still straight
        {721, 1282, true, 576, 1025, 2, 721 / 576.0f, false},  // a hair over, a fraction taller
        {792, 1408, true, 576, 1024, 2, 1.375f, false},
        {2560, 1440, true, 576, 1024, 2, 1440 / 1024.0f, false},  // wide: fitted to the height
        {864, 1536, true, 432, 768, 1.5f, 2, true},   // 3 pixels a unit: doubled from 1.5
        {1080, 1920, true, 540, 960, 1.875f, 2, true},
        {1080, 2400, true, 540, 1200, 1.875f, 2, true},  // a tall phone: the extra field below
        {1152, 2048, true, 576, 1024, 2, 2, true},
        {3840, 2048, true, 576, 1024, 2, 2, true},    // wide at 4 pixels a unit
        {1200, 2134, true, 576, 1025, 2, 1200 / 576.0f, false},  // 4.17: thirds would be 1.39
        {3840, 2160, true, 576, 1024, 2, 2160 / 1024.0f, false},  // wide 4K: 4.22
        {1440, 3200, true, 480, 1067, 5 / 3.0f, 3, true},
        {1728, 3072, true, 576, 1024, 2, 3, true},
        {2160, 3840, true, 540, 960, 1.875f, 4, true},  // 4K portrait
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const ViewFit v = fit_view(c.w, c.h);
        const FieldTarget t = field_target(v);
        EXPECT_EQ(t.offscreen, c.off);
        if (!c.off) continue;
        EXPECT_EQ(t.w, c.tw);
        EXPECT_EQ(t.h, c.th);
        EXPECT_NEAR(t.ppu, c.ppu, 1e-5);
        EXPECT_LE(t.ppu, FIELD_MAX_PPU);
        EXPECT_NEAR(t.factor, c.factor, 1e-4);
        EXPECT_EQ(t.nearest, c.nearest);
        EXPECT_NEAR(t.tpp * t.factor, 1, 1e-5);
        // The target holds the whole visible field, and scaled it fills the field's pixels.
        EXPECT_GE(float(t.h), v.field_h * t.ppu - 1e-3f);
        EXPECT_NEAR(FIELD_UNITS_W * t.ppu * t.factor, FIELD_UNITS_W * v.scale, 1e-2);
        const ViewFit in = t.fit();
        EXPECT_FLOAT_EQ(in.scale, t.ppu);
        EXPECT_EQ(in.win_w, t.w);
        EXPECT_EQ(in.win_h, t.h);
        EXPECT_FLOAT_EQ(in.off_x, 0);
    }
}
