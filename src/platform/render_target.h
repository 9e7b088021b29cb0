// Where the field is drawn before it reaches the window. Up to 2.5 pixels a field unit it is
// drawn straight into the window: a target would save less fill than scaling it costs. A
// larger window would only pay for pixels that pixel art (2 units a mask pixel) does not
// need, so there the field is drawn into a target of at most 2 pixels a unit and scaled up
// once: by a whole factor (nearest) where that leaves at least 1.5 pixels a unit, otherwise
// from 2 pixels a unit by a sharp bilinear scale that blends only the one window pixel at
// each texel edge, so every texel keeps its width on screen. Pure arithmetic, tested over
// window shapes.
#pragma once
#include "platform/view_fit.h"

constexpr float FIELD_MAX_PPU = 2.0f;
constexpr float FIELD_DIRECT_MAX_PPU = 2.5f;
constexpr float FIELD_MIN_WHOLE_PPU = 1.5f;

struct FieldTarget {
    bool offscreen = false;  // false: the field is drawn straight into the window
    int w = 0, h = 0;        // the target's pixels
    float ppu = 0;           // target pixels per field unit
    float factor = 1;        // window pixels per target pixel
    bool nearest = true;     // a whole-number factor: plain nearest sampling
    float tpp = 1;           // target texels per window pixel, for the sharp bilinear scale
    // The fit of the field inside the target: as a window of the target's size.
    ViewFit fit() const;
};

FieldTarget field_target(const ViewFit& fit);
