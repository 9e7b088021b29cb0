// The sky behind each group of levels (the bands of levels::band_of): its gradient, its two
// soft glows and its stars' colours. The first is also the menus' sky. Skies stay cool and
// dark, so the warm colours of enemy fire read over every one of them.
#pragma once
#include <cstdint>
#include "platform/types.h"

namespace skies {

struct Sky {
    Color top, bottom;        // the gradient
    Color glow[2];            // upper left, lower right
    float glow_op[2];
    Color star_dim, star_warm, star_near;  // the far stars' two tones; the near layer's
};

inline constexpr int64_t COUNT = 6;
const Sky& sky(int64_t band);  // clamped to the table

}  // namespace skies
