/*
 * Converts sRGB colours to linear light and CIE Lab, and measures how far apart two of them are.
 * Colours pass through linear() first: lab() feeds the two difference formulas, simulate() applies
 * a matrix and returns through from_linear(), and luminance() feeds contrast(). distance() chains
 * simulate(), lab() and delta_e76(), leaving delta_e2000() out of that path. No state is kept, so
 * call order does not matter.
 */
#include "gfx/color_science.h"

#include <algorithm>
#include <cmath>

namespace color_science {

namespace {

constexpr double PI = 3.14159265358979323846;
// D65 white in XYZ, Y = 1.
constexpr double XN = 0.95047, YN = 1.0, ZN = 1.08883;

double deg(double rad) { return rad * 180.0 / PI; }
double rad(double d) { return d * PI / 180.0; }

double lab_f(double t) {
    // At t = E the product K * t is 8, so the straight part gives 24 / 116 = 6 / 29, the cube root
    // of E. The branches join without a step only while E and K match.
    constexpr double E = 216.0 / 24389.0, K = 24389.0 / 27.0;
    return t > E ? std::cbrt(t) : (K * t + 16.0) / 116.0;
}

using Matrix = double[3][3];
// Machado, Oliveira & Fernandes 2009, severity 1.0.
constexpr Matrix PROTAN = {{0.152286, 1.052583, -0.204868},
                           {0.114503, 0.786281, 0.099216},
                           {-0.003882, -0.048116, 1.051998}};
// As in PROTAN, each row sums to 1 within rounding, so greys stay grey.
constexpr Matrix DEUTAN = {{0.367322, 0.860646, -0.227968},
                           {0.280085, 0.672501, 0.047413},
                           {-0.011820, 0.042940, 0.968881}};

}  // namespace

double to_linear(double s) {
    s = std::clamp(s, 0.0, 1.0);
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double to_srgb(double l) {
    // Matrix results can leave 0..1: pure red through PROTAN has blue -0.003882, which becomes 0
    // here.
    l = std::clamp(l, 0.0, 1.0);
    return l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
}

Rgb linear(const Color& c) { return {to_linear(c.r), to_linear(c.g), to_linear(c.b)}; }

Color from_linear(const Rgb& l) { return Color(float(to_srgb(l.r)), float(to_srgb(l.g)), float(to_srgb(l.b)), 1.0f); }

Lab lab(const Color& c) {
    const Rgb l = linear(c);
    const double x = 0.4124564 * l.r + 0.3575761 * l.g + 0.1804375 * l.b;
    const double y = 0.2126729 * l.r + 0.7151522 * l.g + 0.0721750 * l.b;
    const double z = 0.0193339 * l.r + 0.1191920 * l.g + 0.9503041 * l.b;
    // Dividing by the white point makes all three ratios 1 for white, hence L = 100, a = b = 0.
    const double fx = lab_f(x / XN), fy = lab_f(y / YN), fz = lab_f(z / ZN);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double delta_e76(const Lab& p, const Lab& q) { return std::hypot(p.L - q.L, p.a - q.a, p.b - q.b); }

// Sharma, Wu & Dalal (2005), with kL = kC = kH = 1.
double delta_e2000(const Lab& p, const Lab& q) {
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cm = (c1 + c2) / 2.0, cm7 = std::pow(cm, 7.0);
    const double g = 0.5 * (1.0 - std::sqrt(cm7 / (cm7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * p.a, a2 = (1.0 + g) * q.a;
    const double C1 = std::hypot(a1, p.b), C2 = std::hypot(a2, q.b);
    // Hue in degrees from 0 to 360, so -90 becomes 270; a grey has no hue and gets 0.
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        double h = deg(std::atan2(b, a));
        return h < 0 ? h + 360.0 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.L - p.L, dC = C2 - C1;
    double dh = 0;
    if (C1 * C2 != 0) {
        dh = h2 - h1;
        // Takes the short way round the circle: from 350 to 10 is -340, which becomes 20.
        if (dh > 180) dh -= 360;
        else if (dh < -180) dh += 360;
    }
    const double dH = 2.0 * std::sqrt(C1 * C2) * std::sin(rad(dh / 2.0));
    const double Lm = (p.L + q.L) / 2.0, Cm = (C1 + C2) / 2.0;
    double hm = h1 + h2;
    // With a grey on either side the sum stays unhalved: the grey's hue is 0, so the sum is the
    // other colour's hue. Otherwise the mean lies on the shorter arc, so 350 and 10 give 0, not
    // 180.
    if (C1 * C2 != 0) {
        if (std::fabs(h1 - h2) <= 180) hm /= 2.0;
        else hm = (h1 + h2 < 360) ? (h1 + h2 + 360) / 2.0 : (h1 + h2 - 360) / 2.0;
    }
    const double t = 1 - 0.17 * std::cos(rad(hm - 30)) + 0.24 * std::cos(rad(2 * hm)) +
                     0.32 * std::cos(rad(3 * hm + 6)) - 0.20 * std::cos(rad(4 * hm - 63));
    const double dtheta = 30.0 * std::exp(-std::pow((hm - 275.0) / 25.0, 2.0));
    const double Cm7 = std::pow(Cm, 7.0);
    const double rc = 2.0 * std::sqrt(Cm7 / (Cm7 + std::pow(25.0, 7.0)));
    const double sl = 1.0 + 0.015 * (Lm - 50) * (Lm - 50) / std::sqrt(20 + (Lm - 50) * (Lm - 50));
    const double sc = 1.0 + 0.045 * Cm, sh = 1.0 + 0.015 * Cm * t;
    const double rt = -std::sin(rad(2 * dtheta)) * rc;
    const double l = dL / sl, c = dC / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

Color simulate(const Color& c, Vision v) {
    // Skips the round trip through linear light, so the channels come back unclamped.
    if (v == Vision::Normal) return Color(c.r, c.g, c.b, 1.0f);
    const Matrix& m = v == Vision::Protanopia ? PROTAN : DEUTAN;
    const Rgb l = linear(c);
    const double in[3] = {l.r, l.g, l.b};
    double out[3];
    for (int i = 0; i < 3; ++i) out[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
    return from_linear({out[0], out[1], out[2]});
}

double luminance(const Color& c) {
    const Rgb l = linear(c);
    return 0.2126 * l.r + 0.7152 * l.g + 0.0722 * l.b;
}

double contrast(const Color& x, const Color& y) {
    double a = luminance(x), b = luminance(y);
    // The lighter colour goes on top, so argument order is irrelevant; white on black gives 1.05 /
    // 0.05 = 21.
    if (a < b) std::swap(a, b);
    return (a + 0.05) / (b + 0.05);
}

double distance(const Color& x, const Color& y, Vision v) {
    return delta_e76(lab(simulate(x, v)), lab(simulate(y, v)));
}

}  // namespace color_science
