// Everything that hurts the ship: hit points, the short invulnerability after a hit, and the
// ship's destruction, which takes back the run's coins and ends the run.
#include <algorithm>
#include <cmath>
#include "audio/audio.h"
#include "core/format.h"
#include "combat/combat.h"
#include "core/sat.h"
#include "tables/levels.h"
#include "gfx/colors.h"
#include "platform/dice.h"

namespace {

constexpr double TAU = 6.28318530717958647692;

Vec2 random_dir(std::mt19937_64& g) {
    double a = dice::uniform_real(g, 0, TAU);
    return {float(std::cos(a)), float(std::sin(a))};
}

}  // namespace

void Combat::hit_player(int64_t dmg) {
    // A hit of no hit points (or a negative one, which would heal) is no hit.
    if (sw.god || run.invuln > 0 || run.game_over || dmg <= 0) return;
    run.hp = std::max<int64_t>(0, run.hp - dmg);
    run.run_dmg = sat::add(run.run_dmg, dmg);
    Vec2 at{float(run.player_x), float(run.player_y)};
    look.burst(at, FX_COLORS(), int(8 + 4 * std::min<int64_t>(dmg, 100)), 0.55);
    look.ring(at, PLAYER_GLOW);
    look.shake.kick(Shake::Kind::ShipHit);
    hooks.sfx(Sfx::Hurt, dice::uniform_real(rng, 0.95, 1.05), -4);
    if (hooks.rumble) hooks.rumble(run.hp > 0 ? 0.45 : 0.9, run.hp > 0 ? 120 : 320);
    if (run.hp > 0) {
        run.invuln = 0.9;
        hooks.refresh_hp_bar();
        return;
    }

    // The ship is destroyed.
    if (ship) ship->visible = false;
    look.burst(at, FX_COLORS(), 44, 1.1);
    look.explosion(at, ship ? Look::drawn_width(ship) : 44.0, ship && ship->texture ? Look::ink_colors(*ship->texture) : std::vector<Color>{PLAYER_GLOW});
    look.ring(at, COL_DANGER);
    hooks.sfx(Sfx::BoomL, 1.0, -1);
    hooks.sfx(Sfx::Over, 1.0, -4);
    // Every coin of the run is taken back; the HUD counts down to what is left.
    hooks.start_money_drop();
    prog.money = run.level_start_money;
    for (auto& p : field.pickups) {
        p->value = 0;
        p->delay = 99;
        Vec2 away = p->pos - at;
        Vec2 dir = away.length() < 1 ? random_dir(rng) : away.normalized();
        p->vel = dir * float(dice::uniform_real(rng, 70, 200));
    }
    log(fmt("гибель корабля: волна %lld/%lld, t=%.1f с, урон %lld, враги %lld/%lld, деньги %lld", (long long)(run.wave),
            (long long)(levels::waves_for(run.level, run.diff)), run.level_clock, (long long)(run.run_dmg), (long long)(run.run_killed), (long long)(run.run_spawn),
            (long long)(prog.money)));
    scatter_coins(at, 18);
    hooks.ship_lost();  // the field cleared, the run over, the file saved
}

void Combat::scatter_coins(Vec2 pos, int64_t count) {
    size_t first = field.pickups.size();
    // Worthless coins count in no run counter.
    hooks.drop_money(pos, 0, count, CoinSource::Kill, false);
    for (size_t i = first; i < field.pickups.size(); ++i) {
        Pickup& p = *field.pickups[i];
        p.value = 0;
        p.delay = 99;
        p.vel = random_dir(rng) * float(dice::uniform_real(rng, 70, 200));
    }
}
