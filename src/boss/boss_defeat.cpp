// The boss's end: a burst, the field swept of projectiles, the reward as a rain of coins,
// and the countdown before the ship flies off.
#include <random>
#include "core/format.h"
#include "boss/boss_fight.h"
#include "tables/levels.h"
#include "gfx/colors.h"
#include "platform/dice.h"

void BossFight::die() {
    if (!boss_) return;
    Vec2 p = boss_->pos;
    if (sw.stats_test) {
        std::string line = fmt("босс убит: t=%.2f сек, hp_max=%d, DPS=%.1f", run.level_clock, int(boss_->hp_max),
                               boss_->hp_max / std::max(0.01, run.level_clock));
        log(line);
        hooks.metric_line(line);
    }
    boss_->alive = false;
    run.boss_dead = true;
    boss_shot_pending_ = false;
    hooks.clear_bullets();

    death_blow();
    look.burst(p, FX_COLORS(), 60, 1.0);
    look.explosion(p, Look::drawn_width(boss_->node),
                   boss_->node && boss_->node->texture ? Look::ink_colors(*boss_->node->texture) : std::vector<Color>{COL_DANGER});
    look.ring(p, COL_DANGER);
    hooks.sfx(Sfx::BoomL, 0.82, 0);
    if (hooks.rumble) hooks.rumble(1.0, 450);

    int64_t reward = levels::boss_money(run.level, run.diff);
    int64_t base = reward / 12, extra = reward - 12 * base;
    auto uni = [&](double a, double b) { return dice::uniform_real(rng, a, b); };
    for (int64_t i = 0; i < 12; ++i) {
        size_t before = field.pickups.size();
        Vec2 at = p + Vec2{float(uni(-36, 36)), float(uni(-18, 18))};
        hooks.drop_money(at, i < extra ? base + 1 : base, 1, CoinSource::Boss);
        // Coins tossed up by the drop would scatter; these should fall like rain.
        for (size_t j = before; j < field.pickups.size(); ++j)
            if (field.pickups[j]) field.pickups[j]->vel = {float(uni(-40, 40)), float(uni(80, 140))};
    }
    log(fmt("босс убит: награда %lld настоящим дождём, сбор %.1f с, затем полёт вверх", (long long)(reward), WIN_TIME));
    hooks.remove_boss();
    run.boss_win_t = WIN_TIME;
}
