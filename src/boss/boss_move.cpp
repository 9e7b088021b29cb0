// How the boss moves, by the move kind of its catalogue record.
#include <algorithm>
#include <cmath>
#include <random>
#include "tables/boss_data.h"
#include "boss/boss_fight.h"
#include "gfx/colors.h"
#include "platform/dice.h"

namespace {

// Moves v by at most max_step and lands exactly on the target when it is nearer, so it cannot
// overshoot; max_step must not be negative.
double toward(double v, double target, double max_step) {
    return v + std::clamp(target - v, -max_step, max_step);
}

}  // namespace

void BossFight::move(double delta) {
    if (!boss_ || !boss_arch_) return;
    Boss& b = *boss_;
    const boss_data::Params& mv = boss_arch_->move;
    using boss_data::BossMove;
    using boss_data::Param;
    const BossMove kind = boss_arch_->move_kind;
    double ph = double(b.phase);
    double sp = mv.get(Param::Speed, 1.0);
    double by = mv.get(Param::Y, 124.0);
    double t = time;
    double x = b.pos.x, y = b.pos.y;
    bool walls = false;

    if (kind == BossMove::Crawl) {
        // The phase adds speed: with sp = 1 it crawls 36 units a second in phase 1 and 56 in phase
        // 3.
        x += b.dir * (26 + 10 * ph) * sp * delta;
        y = by;
        walls = true;
    } else if (kind == BossMove::Side) {
        x += b.dir * (10 + 4 * ph) * sp * delta;
        y = by + std::sin(1.6 * t) * 6;
        walls = true;
    } else if (kind == BossMove::Serpent) {
        x += b.dir * (16 + 6 * ph) * sp * delta;
        y = by + std::sin(2.2 * t) * mv.get(Param::Amp, 22.0);
        walls = true;
    } else if (kind == BossMove::Hover) {
        // Position comes from the clock alone, whatever the last one was; x swings between 92 and
        // 196, so this kind needs no wall check.
        x = 144 + std::sin(1.1 * t) * 52;
        y = by + std::sin(2.0 * t) * mv.get(Param::Bob, 6.0);
    } else if (kind == BossMove::Circle) {
        x = 144 + std::cos(t) * mv.get(Param::Rx, 60.0);
        y = by + std::sin(t) * mv.get(Param::Ry, 24.0);
    } else if (kind == BossMove::Fixed) {
        x = 144 + std::sin(0.9 * t) * 10;
        y = by;
    } else if (kind == BossMove::Blink) {
        b.blink_cd -= delta;
        if (b.blink_cd <= 0) {
            b.blink_cd = 3.2;
            x = dice::uniform_real(rng, 56, 232);
            y = by + dice::uniform_real(rng, -18, 18);
            look.ring({float(x), float(y)}, COL_DANGER);
        }
        // After a jump of up to 18 units off its height, it drifts back within 0.6 s; x holds
        // until the next blink.
        y = toward(y, by, 30 * delta);
    } else if (kind == BossMove::Rush) {
        b.rush_cd -= delta;
        if (b.rush_cd <= 0 && !b.rushing) {
            b.rushing = true;
            // The cooldown keeps running during the dash: 3.9 s in phase 1, and 2.2 s at the least
            // from phase 5 on.
            b.rush_cd = std::max(2.2, 4.4 - 0.5 * ph);
        }
        if (b.rushing) {
            double dx = run.player_x - x, dy = run.player_y - y;
            double d = std::hypot(dx, dy);
            double step = (150 + 20 * ph) * delta;
            // Guards the division when the boss is already on the ship; min(step, d) stops a long
            // frame from carrying it past.
            if (d > 1e-6) {
                x += dx / d * std::min(step, d);
                y += dy / d * std::min(step, d);
            }
            // The dash ends 46 units above the ship's height, and the boss then climbs back to its
            // own.
            if (y >= run.player_y - 46) b.rushing = false;
        } else {
            y = toward(y, by, 90 * delta);
            x += b.dir * 30 * delta;
        }
        walls = true;
    } else {  // Sweep
        x += b.dir * (14 + 6 * ph) * sp * delta;
        y = by + std::sin(0.8 * t) * mv.get(Param::Bob, 10.0);
        walls = true;
    }

    if (walls) {
        // The direction is set, not flipped, so a boss still at the wall next frame cannot turn
        // back into it.
        if (x < 48) { x = 48; b.dir = 1; }
        if (x > 240) { x = 240; b.dir = -1; }
    }
    b.pos = {float(x), float(y)};
}
