// A boss under fire stays readable: in its hit flash, drawn as the shader draws it (texel
// times tint, clamped), every boss's body and detail colours stay well apart and neither
// turns white; and however fast the hits come, at most three flashes start in any second
// (one with reduced flashing). A new phase and the boss's end shake the field and hold it.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>
#include "boss_bench.h"
#include "tables/boss_data.h"

namespace {

struct Rgb { double r, g, b; };

// CIE L*a*b* of an sRGB colour (D65), then CIEDE2000 between two of them.
struct Lab { double l, a, b; };
Lab lab_of(Rgb c) {
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    double r = lin(c.r), g = lin(c.g), b = lin(c.b);
    double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double delta_e(Lab a, Lab b) {
    const double PI = 3.14159265358979323846, deg = PI / 180;
    double c1 = std::hypot(a.a, a.b), c2 = std::hypot(b.a, b.b), cm = (c1 + c2) / 2;
    double g = 0.5 * (1 - std::sqrt(std::pow(cm, 7) / (std::pow(cm, 7) + std::pow(25.0, 7))));
    double a1 = (1 + g) * a.a, a2 = (1 + g) * b.a;
    double k1 = std::hypot(a1, a.b), k2 = std::hypot(a2, b.b);
    auto hue = [&](double y, double x) { return x == 0 && y == 0 ? 0.0 : std::fmod(std::atan2(y, x) / deg + 360, 360); };
    double h1 = hue(a.b, a1), h2 = hue(b.b, a2);
    double dl = b.l - a.l, dc = k2 - k1, dh = 0;
    if (k1 * k2 != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    double dhh = 2 * std::sqrt(k1 * k2) * std::sin(dh / 2 * deg);
    double lm = (a.l + b.l) / 2, km = (k1 + k2) / 2, hm = h1 + h2;
    if (k1 * k2 != 0) hm = std::fabs(h1 - h2) <= 180 ? hm / 2 : (hm < 360 ? (hm + 360) / 2 : (hm - 360) / 2);
    double t = 1 - 0.17 * std::cos((hm - 30) * deg) + 0.24 * std::cos(2 * hm * deg) +
               0.32 * std::cos((3 * hm + 6) * deg) - 0.20 * std::cos((4 * hm - 63) * deg);
    double dth = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
    double rc = 2 * std::sqrt(std::pow(km, 7) / (std::pow(km, 7) + std::pow(25.0, 7)));
    double sl = 1 + 0.015 * std::pow(lm - 50, 2) / std::sqrt(20 + std::pow(lm - 50, 2));
    double sc = 1 + 0.045 * km, sh = 1 + 0.015 * km * t;
    double rt = -std::sin(2 * dth * deg) * rc;
    return std::sqrt(std::pow(dl / sl, 2) + std::pow(dc / sc, 2) + std::pow(dhh / sh, 2) + rt * (dc / sc) * (dhh / sh));
}

double delta_e(Rgb p, Rgb q) { return delta_e(lab_of(p), lab_of(q)); }

TEST(DeltaE, MatchesPublishedPairs) {
    // Pairs from Sharma, Wu and Dalal's CIEDE2000 test data.
    struct Case { Lab a, b; double de; };
    const Case cases[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(delta_e(c.a, c.b), c.de, 1e-4);
        EXPECT_NEAR(delta_e(c.b, c.a), c.de, 1e-4);
    }
    EXPECT_NEAR(delta_e(Rgb{0, 0, 0}, Rgb{1, 1, 1}), 100, 0.01);
}

// The colours the boss's sprite shows in each of its mask's two inks: the texel of every cell
// times the sprite's tint, clamped to 1 as the frame buffer keeps it.
struct Inks { std::set<std::vector<int>> body, detail; };
Inks inks_of(const Sprite& s, const boss_data::BossRec& rec) {
    Inks out;
    const Image& img = s.texture->image;
    constexpr int PAD = 2, PXL = 2;  // as the fight builds its textures
    for (size_t row = 0; row < rec.mask.size(); ++row)
        for (size_t col = 0; col < rec.mask[row].size(); ++col) {
            char c = rec.mask[row][col];
            if (c != 'X' && c != 'o') continue;
            const uint8_t* p = img.at(int(col + PAD) * PXL, int(row + PAD) * PXL);
            EXPECT_EQ(p[3], 255);
            auto shown = [&](int k, float t) { return int(std::lround(std::min(1.0f, p[k] / 255.0f * t) * 255)); };
            std::vector<int> rgb{shown(0, s.tint.r), shown(1, s.tint.g), shown(2, s.tint.b)};
            (c == 'X' ? out.body : out.detail).insert(rgb);
        }
    return out;
}

Rgb rgb(const std::vector<int>& v) { return {v[0] / 255.0, v[1] / 255.0, v[2] / 255.0}; }

TEST(BossFlash, BodyAndDetailStayApartInTheFlashOfEveryBoss) {
    for (int lvl = 1; lvl <= 24; ++lvl) {
        const boss_data::BossRec& rec = boss_data::get_boss(lvl);
        BossBench b;
        b.run.level = lvl;
        b.fight.start("en");
        ASSERT_TRUE(b.fight.boss());
        b.fight.update(1.0 / 60);
        const Inks rest = inks_of(*b.fight.boss()->node, rec);
        b.fight.damage(1);
        b.fight.update(1.0 / 60);
        ASSERT_GT(b.fight.boss()->flash, 0) << rec.name << ": the hit starts a flash";
        const Inks lit = inks_of(*b.fight.boss()->node, rec);

        ASSERT_EQ(lit.body.size(), 1u) << rec.name;
        ASSERT_LE(lit.detail.size(), 1u) << rec.name;
        const Rgb body = rgb(*lit.body.begin()), body0 = rgb(*rest.body.begin());
        // The flash shows: the body lightens, toward white but not all the way.
        EXPECT_GT(lab_of(body).l, lab_of(body0).l) << rec.name << ": no flash to see";
        EXPECT_GE(delta_e(body, body0), 3.5) << rec.name << ": no flash to see";
        EXPECT_LT(std::min({body.r, body.g, body.b}), 0.99) << rec.name << ": the body turns white";
        if (lit.detail.empty()) continue;
        const Rgb detail = rgb(*lit.detail.begin()), detail0 = rgb(*rest.detail.begin());
        if (std::min({detail0.r, detail0.g, detail0.b}) < 0.99) {
            EXPECT_LT(std::min({detail.r, detail.g, detail.b}), 0.99) << rec.name << ": the detail turns white";
        }
        EXPECT_GE(delta_e(body, detail), 20) << rec.name << " (level " << lvl << "): body and detail run together";
        EXPECT_GE(delta_e(body0, detail0), 20) << rec.name << " (level " << lvl << "): at rest already";
    }
}

// Hits every frame for ten seconds at `hz`; the game's clock times the flashes it starts.
std::vector<double> flash_starts(double hz, bool reduced) {
    BossBench b;
    b.prog.reduce_fx = reduced;
    b.run.level = 9;
    b.fight.start("en");
    b.fight.boss()->hp = b.fight.boss()->hp_max = 1e12;  // no phase change, no end
    std::vector<double> starts;
    const double dt = 1.0 / hz;
    for (int i = 0; i < int(10 * hz); ++i) {
        b.clock += dt;
        double before = b.fight.boss()->flash;
        b.fight.damage(1);
        if (b.fight.boss()->flash > before) starts.push_back(b.clock);
        b.fight.update(dt);
    }
    return starts;
}

TEST(BossFlash, RapidHitsStartAtMostThreeFlashesInAnySecond) {
    for (double hz : {30.0, 60.0, 144.0, 240.0})
        for (bool reduced : {false, true}) {
            const size_t cap = reduced ? 1 : 3;
            std::vector<double> s = flash_starts(hz, reduced);
            // Every window of a second [t, t + 1) holds at most `cap`: the tightest begin at a start.
            for (size_t i = 0; i < s.size(); ++i) {
                size_t n = size_t(std::lower_bound(s.begin(), s.end(), s[i] + 1.0) - (s.begin() + long(i)));
                EXPECT_LE(n, cap) << hz << " Hz, reduced " << reduced << ", window from " << s[i];
            }
            // ... and the limit is a limit, not a stop: the flashes keep coming at about that rate.
            EXPECT_GE(s.size(), 10 * cap - 1) << hz << " Hz, reduced " << reduced;
        }
}

TEST(BossWeight, ANewPhaseAndTheEndShakeAndHoldTheField) {
    for (bool reduced : {false, true}) {
        BossBench b;
        b.prog.reduce_fx = reduced;
        b.run.level = 5;
        b.fight.start("en");
        b.fight.damage(b.fight.boss()->hp_max * 0.2);  // still phase 1: nothing
        EXPECT_EQ(b.run.hold, 0);
        EXPECT_TRUE(b.look.shake.still());
        b.fight.damage(b.fight.boss()->hp_max * 0.2);  // into phase 2
        EXPECT_DOUBLE_EQ(b.run.hold, reduced ? 0.0 : BossFight::PHASE_HOLD);
        EXPECT_FALSE(b.look.shake.still());
        b.look.update_shake(0.01, reduced);
        if (reduced) {
            EXPECT_EQ(std::fabs(b.scene.shift.x) + std::fabs(b.scene.shift.y), 0) << "reduced motion: no shake";
        }
        b.run.hold = 0;
        b.fight.damage(b.fight.boss()->hp_max);  // the end
        EXPECT_DOUBLE_EQ(b.run.hold, reduced ? 0.0 : BossFight::DEATH_HOLD);
        EXPECT_FALSE(b.look.shake.still());
    }
}

}  // namespace
