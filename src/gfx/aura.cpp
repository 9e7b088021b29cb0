#include "gfx/aura.h"
#include <cmath>
#include <vector>

namespace {
constexpr double AURA_HOLLOW = 0.3;  // inside this the disc is faint, its alpha a straight rise
constexpr int AURA_SEGMENTS = 64;    // pieces round: half a unit off the circle at 420
}

double aura_alpha(double d) {
    if (d < AURA_HOLLOW) return 0.06 * d / AURA_HOLLOW;
    if (d < 0.88) {
        const double t = (d - AURA_HOLLOW) / 0.58;
        return 0.06 + 0.24 * t * t * (3 - 2 * t);
    }
    if (d < 0.97) return 0.3 + 0.65 * (d - 0.88) / 0.09;
    if (d <= 1.0) return 0.95 * (1 - (d - 0.97) / 0.03);
    return 0;
}

Image aura_image(int n) {
    Image img(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double a = aura_alpha(std::hypot(x + 0.5 - n / 2.0, y + 0.5 - n / 2.0) / (n / 2.0));
            if (a > 0) img.set(x, y, Color(1, 1, 1, float(a)));
        }
    return img;
}

void aura_mesh(Canvas& c, float radius, Vec2 keep_tl, Vec2 keep_size) {
    // Straight between rings: exact on the profile's straight parts, six steps across its
    // smooth rise (under half a level of 255 off at the aura's brightest). The faint middle
    // is drawn too: left out, it shows as a darker disc with an edge round the ship.
    std::vector<Vec2> rings{{0, 0}};
    for (int i = 0; i <= 6; ++i) {
        const double d = AURA_HOLLOW + (0.88 - AURA_HOLLOW) * i / 6.0;
        rings.push_back({float(d) * radius, float(aura_alpha(d))});
    }
    rings.push_back({0.97f * radius, 0.95f});
    rings.push_back({radius, 0});
    c.radial({0, 0}, rings, Color(1, 1, 1, 1), AURA_SEGMENTS, keep_tl, keep_size);
}
