// The boss's attack clock: the phase's attack on the eighth-note grid, the echo of the
// phase-2 attack during phase 3, and the rocket salvos; and which pattern an attack runs.
#include <algorithm>
#include <cmath>
#include "tables/rhythm.h"
#include "tables/boss_data.h"
#include "core/format.h"
#include "boss/boss_fight.h"
#include "core/timers.h"
#include "tables/levels.h"

// The phase picks the entry: phase 1 reads index 0, phase 3 index 2, and the clamp keeps other
// values inside the array. With no boss it answers for phase 1, and before any arrival it takes
// the record from the run's level.
const boss_data::Attack& BossFight::phase_atk() const {
    const boss_data::BossRec& b = boss_arch_ ? *boss_arch_ : boss_data::get_boss(run.level);
    int64_t p = boss_ ? boss_->phase : 1;
    size_t i = size_t(std::clamp<int64_t>(p - 1, 0, int64_t(b.atk.size()) - 1));
    return b.atk[i];
}

void BossFight::attack_timers(double delta) {
    if (!boss_ || !boss_->alive) return;
    Boss& b = *boss_;
    if (boss_guest_cd_ > 0) boss_guest_cd_ = std::max(0.0, boss_guest_cd_ - delta);

    b.shoot_cd -= delta;
    if (timers::ran_out(b.shoot_cd)) {
        double r = levels::enemy_rate(run.level, run.diff);
        // A higher enemy rate shortens the pause, never below 0.3 s: a cd of 1.2 at rate 1.5 gives
        // 0.8. In phase 3 with a wall modifier that doubles to 1.6, with a floor of 0.95.
        double cd = std::max(0.3, phase_atk().cd / (r > 0 ? r : 1.0));
        if (b.phase >= 3 && boss_mod_ && boss_mod_->has(boss_data::Param::Wall)) cd = std::max(0.95, cd * 2);
        b.shoot_cd = timers::restart(b.shoot_cd, cd, delta);
        // While music keeps time the shot is only marked as due. The mark is a flag and not a
        // count, so a second expiry before the grid line still gives one shot.
        if (hooks.music_t() >= 0) boss_shot_pending_ = true;
        else fire(phase_atk());
    }
    // fire() leads out through the hooks, and b refers into boss_, so the boss is checked again
    // after each step that may fire.
    if (!boss_) return;
    // The flag is tested first because asking for the grid line can count a release. The attack is
    // looked up at release, so a phase change during the wait fires the new phase's attack.
    if (boss_shot_pending_ && hooks.rhythm_ready(rhythm::s8())) {
        boss_shot_pending_ = false;
        fire(phase_atk());
    }
    if (!boss_) return;

    if (b.echo_cool > 0) b.echo_cool -= delta;
    if (b.echo_t > 0 && !b.echo_atk.empty()) {
        b.echo_t -= delta;
        if (b.echo_t <= 0) {
            size_t idx = size_t(std::clamp(b.echo_atk.begin()->second, 0.0, 2.0));
            // The echo is cleared before it fires, and the true flag keeps it from arming another
            // echo or advancing the spin.
            b.echo_atk.clear();
            const boss_data::BossRec& rec = boss_arch_ ? *boss_arch_ : boss_data::get_boss(run.level);
            fire(rec.atk[idx], true);
        }
    }
    if (!boss_) return;

    double k = mod(boss_data::Param::Rocket);
    // The rocket timer stands still in phase 1. The modifier's value, rounded, is the size of the
    // salvo: 1.6 sends 2.
    if (b.phase >= 2 && k > 0) {
        b.rocket_cd -= delta;
        if (timers::ran_out(b.rocket_cd)) {
            b.rocket_cd = timers::restart(b.rocket_cd, b.phase == 2 ? 3.6 : 2.6, delta);
            rockets(int64_t(std::lround(k)));
        }
    }
}

Vec2 BossFight::aim_point() const {
    double l = mod(boss_data::Param::Lead);
    // The lead is multiplied by the player's velocity: x 100 with velocity 60 and lead 0.5 aims at
    // 130. Only a led point is clamped to the field.
    if (l > 0)
        return {float(std::clamp(run.player_x + run.pvel.x * l, 8.0, 280.0)),
                float(std::clamp(run.player_y + run.pvel.y * l, 8.0, hooks.field_h() - 8))};
    return {float(run.player_x), float(run.player_y)};
}

void BossFight::fire(const boss_data::Attack& atk, bool is_echo) {
    if (!boss_ || !boss_->alive) return;
    Boss& b = *boss_;
    using boss_data::Pattern;
    Pattern pat = atk.pat;
    int64_t n = std::max<int64_t>(1, atk.n);
    if (!is_echo) b.spin_acc += mod(boss_data::Param::Spin);
    bool phase3 = b.phase >= 3;
    if (!is_echo && phase3 && boss_mod_ && boss_mod_->has(boss_data::Param::Wall)) {
        pat = Pattern::Wall;
        if (sw.attack_debug) log(fmt("стена босса: проход %.0f px", mod(boss_data::Param::Wall)));
    }
    // Both timers must have run out before a new echo is armed. The stored 1.0 is the index into
    // the record's attacks, so the echo repeats the phase 2 attack.
    if (!is_echo && phase3 && boss_mod_ && boss_mod_->has(boss_data::Param::Echo) && b.echo_t <= 0 && b.echo_cool <= 0 &&
        boss_arch_ && boss_arch_->atk.size() >= 2) {
        b.echo_atk = {{"atk", 1.0}};
        b.echo_t = mod(boss_data::Param::Echo);
        b.echo_cool = 0.8;
        if (sw.attack_debug)
            log(fmt("эхо босса: повтор %s через %.2f с", name(boss_arch_->atk[1].pat), b.echo_t));
    }

    if (pat == Pattern::Aimed) aimed(n);
    else if (pat == Pattern::Columns) columns(n, 18);
    else if (pat == Pattern::Towers) columns(n, 34);
    else if (pat == Pattern::Wall) wall(mod(boss_data::Param::Wall));
    else if (pat == Pattern::Sides) sides(n);
    else if (pat == Pattern::Ring) ring(n);
    else if (pat == Pattern::Drops) drops(n, 58, 10);
    else if (pat == Pattern::Bombs) drops(n, 44, 14);
    else if (pat == Pattern::Mirror) mirror(n);
    else if (pat == Pattern::Orbit) orbit(n);
    else if (pat == Pattern::Seg) seg(n);
    else fan(n);

    if (atk.minion > 0) guest(atk.minion);
}
