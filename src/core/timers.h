// Repeating countdowns that fire at most once a frame and keep their rate at any frame
// rate: the gun, the side rockets, enemy fire, spawn ticks, the diagnostic lines.
#pragma once
#include <algorithm>

namespace timers {

// Lowered by the frame's delta first, a countdown has run out once it is below zero by
// more than rounding: a period of a whole number of frames then fires on the frame it
// falls due (0, 18, 36 for 0.3 s at 60 Hz), not one frame late.
constexpr double EPS = 1e-9;
inline bool ran_out(double cd) { return cd < -EPS; }

// The countdown after firing: the next period, less how far into this frame the timer
// fell due, so the periods do not stretch by part of a frame each time. At most one
// frame is carried: a timer held back longer (paused, waiting, not allowed to fire) owes
// nothing and never fires in a burst.
inline double restart(double cd, double period, double delta) {
    return period - std::clamp(-cd, 0.0, std::max(0.0, delta));
}

// The same rule for a cadence kept against a clock that only runs forward (a diagnostic
// line every so often of `time` or of the level clock): `last` is the moment the last line
// fell due, not when it was printed, so the lines keep their period at any frame rate.
// Behind by more than a period (a stall, a screen away), one line and the count starts
// again from now: no burst.
inline bool cadence(double& last, double now, double period) {
    if (now < last + period - EPS) return false;
    last = now - last < 2 * period ? last + period : now;
    return true;
}

}  // namespace timers
