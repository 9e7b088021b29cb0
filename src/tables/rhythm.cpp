/*
 * Places a time in seconds on a beat grid derived from the shared bpm at every call, so changing
 * the tempo shifts all positions at once.
 */
#include "tables/rhythm.h"
#include <algorithm>
#include <cmath>

namespace rhythm {

double bpm = DEFAULT_BPM;

namespace {
double pmod(double a, double m) {
    double r = std::fmod(a, m);
    return r < 0 ? r + m : r;
}
}  // namespace

double beat() { return 60.0 / std::max(1.0, bpm); }
double s8() { return beat() / 2.0; }
double bar() { return beat() * BEATS_PER_BAR; }

// Within 2 ms of a grid line, on either side, the wait is zero, so rounding error cannot cost a
// whole extra step.
double next_grid(double t, double g) {
    if (t < 0 || g <= 0) return 0.0;
    double r = pmod(t, g);
    if (r < 0.002 || g - r < 0.002) return 0.0;
    return g - r;
}

double beat_pulse(double t, double k) {
    if (t < 0 || k <= 0) return 0.0;
    return std::exp(-pmod(t, beat()) / k);
}

long bar_index(double t) {
    if (t < 0) return -1;
    return long(std::floor(t / bar()));
}

int beat_in_bar(double t) {
    if (t < 0) return -1;
    // Rounding at the bar's very end must not give a fifth beat.
    return std::clamp(int(std::floor(pmod(t, bar()) / beat())), 0, 3);
}

}  // namespace rhythm
