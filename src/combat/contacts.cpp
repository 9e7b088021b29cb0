// Box contacts: at one point, and along the step a projectile took.
#include "combat/contacts.h"
#include <algorithm>
#include <cmath>

namespace contacts {

bool overlap(Vec2 a, double aw, double ah, Vec2 b, double bw, double bh) {
    return std::abs(a.x - b.x) * 2 < aw + bw && std::abs(a.y - b.y) * 2 < ah + bh;
}

bool swept_overlap(Vec2 a, Vec2 travel, double aw, double ah, Vec2 b, double bw, double bh, double* t) {
    // The boxes overlap while the centre of a stays strictly inside b grown by half of a.
    const double hx = (aw + bw) / 2, hy = (ah + bh) / 2;
    const double p0x = double(a.x) - travel.x - b.x, p0y = double(a.y) - travel.y - b.y;
    double lo = -1e300, hi = 1e300;
    auto axis = [&](double p0, double d, double h) {
        if (d == 0) {
            if (!(std::abs(p0) < h)) hi = -1e300;
            return;
        }
        double t0 = (-h - p0) / d, t1 = (h - p0) / d;
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
    };
    axis(p0x, travel.x, hx);
    axis(p0y, travel.y, hy);
    if (!(lo < hi && lo < 1 && hi > 0)) return false;
    if (t) *t = std::max(0.0, lo);
    return true;
}

}  // namespace contacts
