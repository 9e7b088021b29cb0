// Box contacts of the play field: centres and full sizes, boxes axis-aligned.
#pragma once
#include "platform/types.h"

namespace contacts {
// Whether the boxes a (aw × ah) and b (bw × bh) overlap; touching edges do not.
bool overlap(Vec2 a, double aw, double ah, Vec2 b, double bw, double bh);
// overlap anywhere along the step `travel` that ended at a, so that a long frame cannot
// carry a fast projectile through a box; t: where along the step (0 start, 1 end) the
// boxes first met. With no travel it is overlap.
bool swept_overlap(Vec2 a, Vec2 travel, double aw, double ah, Vec2 b, double bw, double bh, double* t = nullptr);
}  // namespace contacts
