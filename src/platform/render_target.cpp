#include "platform/render_target.h"
#include <cmath>

FieldTarget field_target(const ViewFit& fit) {
    FieldTarget t;
    if (!(fit.scale > FIELD_MAX_PPU * 1.0001f)) return t;
    t.offscreen = true;
    t.ppu = FIELD_MAX_PPU;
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
