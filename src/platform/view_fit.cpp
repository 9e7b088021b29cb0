/*
 * Works out how the field is scaled and placed for a window size, and picks a starting window size
 * for a display.
 */
#include "platform/view_fit.h"
#include <algorithm>
#include <cmath>

ViewFit fit_view(int w, int h) {
    ViewFit v;
    v.win_w = std::max(1, w);
    v.win_h = std::max(1, h);
    const float fw = float(v.win_w), fh = float(v.win_h);
    // w/h ≤ 9/16, compared without division so exactly 9:16 stays portrait.
    if (int64_t(v.win_w) * 16 <= int64_t(v.win_h) * 9) {
        v.scale = fw / FIELD_UNITS_W;
        // The max holds 512 even if the division rounds just below it; 360 × 800 gives scale 1.25
        // and height 640.
        v.field_h = std::max(FIELD_UNITS_H, fh / v.scale);
        return v;
    }
    v.scale = fh / FIELD_UNITS_H;
    v.off_x = std::floor((fw - FIELD_UNITS_W * v.scale) * 0.5f);
    v.field_h = FIELD_UNITS_H;
    // Measured to the far window edge, so the backdrop reaches it on both sides.
    v.band = (fw - v.off_x) / v.scale - FIELD_UNITS_W;
    return v;
}

// field_h and band are in field units, so they stay as they are.
ViewFit ViewFit::rescaled(float k) const {
    ViewFit v = *this;
    v.scale = scale * k;
    v.off_x = off_x * k;
    v.off_y = off_y * k;
    v.win_w = int(std::lround(float(win_w) * k));
    v.win_h = int(std::lround(float(win_h) * k));
    return v;
}

void default_window_size(int display_h, int& w, int& h) {
    if (display_h <= 0) { w = 432; h = 768; return; }
    h = std::max(16, int(std::lround(double(display_h) * 0.85)));
    // The cap comes last, so it wins over the minimum of 16 on a tinier display.
    h = std::min(h, display_h);
    w = int(std::lround(double(h) * 9.0 / 16.0));
}
