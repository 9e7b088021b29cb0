/*
 * Keeps one decaying shake at a time. A kick sets strength and length, step ages it, and offset
 * turns the age into a displacement; Look::update_shake runs step before offset each time, then
 * hands the result to the scene with its layer range.
 */
#include "gfx/shake.h"
#include <cmath>
#include "gfx/look.h"
#include "gfx/units.h"

namespace {

constexpr double TAU = 6.28318530717958647692;
// Two unrelated frequencies, so the field wanders rather than swings on one line.
constexpr double FREQ_X = 23.0, FREQ_Y = 17.0, PHASE_Y = 1.3;

}  // namespace

Shake::Figures Shake::figures(Kind k) {
    switch (k) {
        case Kind::Blast: return {1.5, 0.25};
        case Kind::ShipHit: return {2.5, 0.3};
        case Kind::BossPhase: return {3.0, 0.4};
        case Kind::BossDeath: return {4.5, 0.6};
    }
    return {0, 0};
}

double Shake::left() const {
    if (still()) return 0;
    // Falls with the square of the time left: a BossDeath halfway through has 4.5 * 0.25 = 1.125,
    // so a Blast of 1.5 replaces it.
    double u = 1.0 - age_ / life_;
    return amp_ * u * u;
}

void Shake::kick(Kind k) {
    Figures f = figures(k);
    if (f.amp < left()) return;
    amp_ = f.amp;
    life_ = f.life;
    age_ = 0;
}

void Shake::step(double delta) {
    // Written as a negation so that a NaN delta is refused along with zero and negative ones.
    if (still() || !(delta > 0)) return;
    age_ += delta;
}

Vec2 Shake::offset() const {
    double a = left();
    if (!(a > 0)) return {0, 0};
    return {float(std::round(a * std::sin(TAU * FREQ_X * age_))),
            float(std::round(a * std::sin(TAU * FREQ_Y * age_ + PHASE_Y)))};
}

void Look::update_shake(double delta, bool calm) {
    shake.step(delta);
    scene_.shift_from = Z_FLAME;
    scene_.shift_to = Z_FX_FRONT;
    // Calm hides the offset but the shake has aged all the same, so switching calm off does not
    // replay an old kick.
    scene_.shift = calm ? Vec2{0, 0} : shake.offset();
}
