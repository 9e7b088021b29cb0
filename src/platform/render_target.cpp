#include "platform/render_target.h"
#include <cmath>

FieldTarget field_target(const ViewFit& fit) {
    FieldTarget t;
    if (!(fit.scale > FIELD_DIRECT_MAX_PPU * 1.0001f)) return t;
    t.offscreen = true;
    // A whole factor where it leaves the field at least 1.5 pixels a unit (a mask pixel 3
    // target pixels or more): each texel is then a block of window pixels, the cheapest
    // scale there is. Otherwise 2 pixels a unit and the sharp bilinear scale.
    const float k = std::ceil(fit.scale / FIELD_MAX_PPU - 1e-4f);
    t.ppu = fit.scale / k >= FIELD_MIN_WHOLE_PPU ? fit.scale / k : FIELD_MAX_PPU;
    t.w = int(std::ceil(FIELD_UNITS_W * t.ppu - 1e-3f));
    t.h = int(std::ceil(fit.field_h * t.ppu - 1e-3f));
    t.factor = fit.scale / t.ppu;
    t.nearest = std::fabs(t.factor - std::round(t.factor)) < 1e-3f;
    t.tpp = 1.0f / t.factor;
    return t;
}

ViewFit FieldTarget::fit() const {
    ViewFit v;
    v.scale = ppu;
    v.field_h = float(h) / ppu;
    v.win_w = w;
    v.win_h = h;
    return v;
}
