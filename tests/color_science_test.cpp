// The colour measures against published values.
#include <gtest/gtest.h>
#include "gfx/color_science.h"

namespace cs = color_science;

TEST(ColorScience, LabOfTheSrgbPrimariesAndWhite) {
    struct Case { const char* hex; double L, a, b; };
    const Case cases[] = {
        {"ffffff", 100.0, 0.0, 0.0}, {"000000", 0.0, 0.0, 0.0}, {"ff0000", 53.24, 80.09, 67.20},
        {"00ff00", 87.73, -86.18, 83.18}, {"0000ff", 32.30, 79.19, -107.86}, {"808080", 53.59, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        cs::Lab l = cs::lab(Color::hex(c.hex));
        EXPECT_NEAR(l.L, c.L, 0.02) << c.hex;
        EXPECT_NEAR(l.a, c.a, 0.05) << c.hex;
        EXPECT_NEAR(l.b, c.b, 0.05) << c.hex;
    }
    EXPECT_NEAR(cs::to_linear(0.5), 0.214041, 1e-6);
    for (double v : {0.0, 0.02, 0.04045, 0.3, 1.0}) EXPECT_NEAR(cs::to_srgb(cs::to_linear(v)), v, 1e-7);
}

TEST(ColorScience, Ciede2000MatchesSharmasTable) {
    // Pairs from Sharma, Wu & Dalal (2005), including near-neutral and dark ones.
    struct Case { cs::Lab x, y; double want; };
    const Case cases[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(cs::delta_e2000(c.x, c.y), c.want, 1e-4) << c.want;
        EXPECT_NEAR(cs::delta_e2000(c.y, c.x), c.want, 1e-4) << c.want;
    }
    EXPECT_DOUBLE_EQ(cs::delta_e76({50, 0, 0}, {53, 4, 0}), 5.0);
}

TEST(ColorScience, DichromatSimulationKeepsGreysAndFoldsRedOntoGreen) {
    for (const char* grey : {"000000", "404040", "9a9a9a", "ffffff"})
        for (cs::Vision v : {cs::Vision::Protanopia, cs::Vision::Deuteranopia}) {
            Color g = Color::hex(grey), s = cs::simulate(g, v);
            EXPECT_NEAR(s.r, g.r, 1e-4) << grey;
            EXPECT_NEAR(s.g, g.g, 1e-4) << grey;
            EXPECT_NEAR(s.b, g.b, 1e-4) << grey;
        }
    // A red and a green far apart for most eyes lose most of their difference for both
    // dichromats (a protanope keeps more of it, as the red looks darker).
    const Color red = Color::hex("d62728"), green = Color::hex("2ca02c");
    const double normal = cs::distance(red, green);
    EXPECT_GT(normal, 100);
    EXPECT_LT(cs::distance(red, green, cs::Vision::Protanopia), normal / 3);
    EXPECT_LT(cs::distance(red, green, cs::Vision::Deuteranopia), normal / 10);
}

TEST(ColorScience, ContrastRatio) {
    EXPECT_NEAR(cs::contrast(Color::hex("ffffff"), Color::hex("000000")), 21.0, 1e-9);
    EXPECT_NEAR(cs::contrast(Color::hex("777777"), Color::hex("ffffff")), 4.48, 0.01);
    EXPECT_NEAR(cs::contrast(Color::hex("ffffff"), Color::hex("777777")), 4.48, 0.01);
    EXPECT_DOUBLE_EQ(cs::contrast(Color::hex("3a1063"), Color::hex("3a1063")), 1.0);
    EXPECT_NEAR(cs::luminance(Color::hex("ff0000")), 0.2126, 1e-9);
}

TEST(ColorScience, TheDistanceTheRulesUseIsCie76) {
    // Measured on the old red shots against the old enemy bolt: 12 for most players, 6 for a
    // deuteranope. CIEDE2000 would give about half of each.
    const Color shot = Color::hex("ff3b3b"), bolt = Color::hex("ff5533");
    EXPECT_NEAR(cs::distance(shot, bolt), 12.0, 0.5);
    EXPECT_NEAR(cs::distance(shot, bolt, cs::Vision::Deuteranopia), 6.0, 0.5);
}
