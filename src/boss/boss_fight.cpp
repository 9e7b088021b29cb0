// The boss fight: arrival, the per-frame step and the damage path with its armour cycle.
#include <algorithm>
#include <cmath>
#include <limits>
#include "tables/boss_data.h"
#include "core/format.h"
#include "boss/boss_fight.h"
#include "core/sat.h"
#include "tables/levels.h"
#include "l10n/l10n.h"

namespace {

std::string key_list(const std::vector<boss_data::Param>& keys) {
    std::string s = "[";
    for (size_t i = 0; i < keys.size(); ++i) s += std::string(i ? ", " : "") + name(keys[i]);
    return s + "]";
}

}  // namespace

BossFight::BossFight(const Services& s, Run& run, Field& field, Progress& prog, const double& clock, BossHooks hooks)
    : Services(s), run(run), field(field), prog(prog), time(clock), hooks(std::move(hooks)) {
    // Minus infinity marks a slot as never used, so no start lies within the last second.
    flash_starts_.fill(-std::numeric_limits<double>::infinity());
}

// The bounds are strict and belong to the lower share: of 100 hit points, 67 is phase 1, 66 is
// phase 2 and 33 is phase 3. The divisor is at least 1, which also covers a missing boss.
int64_t BossFight::phase_at(double hp) const {
    double f = hp / std::max(1.0, boss_ ? boss_->hp_max : 1.0);
    return f > 0.66 ? 1 : (f > 0.33 ? 2 : 3);
}

// The modifiers are null until the first start(), and then every key reads as the fallback.
double BossFight::mod(boss_data::Param key, double fallback) const {
    return boss_mod_ ? boss_mod_->get(key, fallback) : fallback;
}

TexturePtr BossFight::tex(int64_t lvl) {
    std::string key = "boss" + std::to_string(lvl);
    return look.cached(key, [&] {
        const boss_data::BossRec& b = boss_data::get_boss(lvl);
        MaskPalette pal{{'X', Color::hex(b.pal[0].c_str())}, {'o', Color::hex(b.pal[1].c_str())}};
        return look.tex(b.mask, pal, 2, 2);
    });
}

MaterialPtr BossFight::glow(int64_t lvl) {
    TexturePtr t = tex(lvl);
    return look.glow_px(Color::hex(boss_data::get_boss(lvl).pal[0].c_str()), {float(t->width()), float(t->height())},
                    4.0 * PX, 1.0);
}

// The sprite goes first, since the record holds the pointer to it. The catalogue record and
// modifiers stay set, and a repeated call does nothing.
void BossFight::remove() {
    if (!boss_) return;
    scene.free(boss_->node);
    boss_.reset();
}

void BossFight::start(const std::string& lang) {
    hooks.clear_field();
    remove();  // a second arrival replaces the first
    run.boss_dead = false;
    boss_arch_ = &boss_data::get_boss(run.level);
    boss_mod_ = &boss_arch_->mod;
    boss_title_ = boss_data::boss_name(run.level, lang);

    auto b = std::make_unique<Boss>();
    double hp_f = double(levels::boss_hp(run.level, run.diff)) * boss_arch_->hp;
    // At least 1 hit point, so a tiny product of level and record factors cannot bring in a boss
    // that starts at zero.
    b->hp_max = double(std::max<int64_t>(1, levels::rounded(hp_f)));
    b->hp = b->hp_max;

    Sprite* s = scene.create();
    s->layer = Z_BOSS;
    s->texture = tex(run.level);
    s->material = glow(run.level);
    s->scale = {3, 3};
    double by = boss_arch_->move.get(boss_data::Param::Y, 124.0);
    b->pos = {144.0f, float(by)};
    s->pos = b->pos;
    b->node = s;

    b->shoot_cd = 1.5;
    b->rush_cd = 3.0;
    b->blink_cd = 3.2;
    b->spin_acc = 0;
    b->echo_t = 0;
    b->echo_atk.clear();
    b->echo_cool = 0;
    b->rocket_cd = 2.6;
    b->dir = 1;
    b->phase = 1;
    b->rushing = false;
    // The record is handed over only once it is filled in; the log and the HUD hooks below read it
    // through boss_.
    boss_ = std::move(b);
    boss_hits_ = 0;
    // The armour cycle in damage() counts from here, so the boss arrives with its armour open.
    boss_spawn_t_ = time;
    fight_t_ = 0;
    boss_shot_pending_ = false;
    flash_starts_.fill(-std::numeric_limits<double>::infinity());
    flash_tex(run.level);  // built now, not at the first hit

    log(fmt("босс %d: %s, hp=%d, движение %s, фаза 1: %s, приёмы %s", int(run.level), boss_title_.c_str(),
            int(boss_->hp_max), name(boss_arch_->move_kind),
            name(boss_arch_->atk[0].pat), key_list(boss_mod_->keys()).c_str()));
    hooks.refresh_boss_bar();
    hooks.sfx(Sfx::Boss, 1.0, -3);
    hooks.refresh_hud();
}

void BossFight::update(double delta) {
    if (!boss_ || !boss_->alive) return;
    Boss& b = *boss_;
    // The phase is stored here once a frame, ahead of the movement and attacks that depend on it.
    // damage() compares phases itself and leaves this field alone.
    b.phase = phase_at(b.hp);

    move(delta);
    if (b.node) {
        // Only the sprite snaps to whole units; the boss's own position keeps its fractions, so
        // slow movement is not lost to rounding.
        b.node->pos = {std::round(b.pos.x), std::round(b.pos.y)};
        double base = sw.rhythm_on ? 3.0 * (1.0 + 0.05 * hooks.beat_pulse()) : 3.0;
        // Read before the countdown, so a flash shorter than one frame is still drawn once.
        const bool lit = b.flash > 0;
        if (lit) b.flash -= delta;
        b.node->texture = lit ? flash_tex(run.level) : tex(run.level);
        const double s = lit ? base * FLASH_POP : base;
        b.node->scale = {float(s), float(s)};
    }

    attack_timers(delta);
    if (!boss_) return;

    // True on the frame in which the clock passes a multiple of 5 s, which keeps this line to
    // about one in five seconds.
    if (sw.god && std::fmod(time, 5.0) < delta)
        log(fmt("босс %s hp=%.0f фаза=%d t=%.1f игрок.x=%.0f босс=(%.0f,%.0f) пуль=%d снарядов=%d попаданий=%d",
                boss_title_.c_str(), boss_->hp, int(boss_->phase), time, run.player_x, boss_->pos.x, boss_->pos.y,
                int(field.bullets.size()), int(field.ebullets.size()), int(boss_hits_)));

    // The fight pays as it lasts, apart from the level's own money totals: once for each
    // PAY_EVERY of its own time, however the frames fall (a hit-stop frame included).
    const double paid_before = std::floor(fight_t_ / PAY_EVERY);
    // The floors before and after this step tell whether a pay mark was crossed: 0.49 to 0.51 goes
    // from 0 to 1 and pays, 0.51 to 0.53 does not.
    fight_t_ += delta;
    if (std::floor(fight_t_ / PAY_EVERY) > paid_before) prog.money = sat::add(prog.money, 100);

    if (mask_hit({float(run.player_x), float(run.player_y)}, 5.0)) hooks.ram_player();
}

void BossFight::damage(double dmg, Vec2 at) {
    if (!boss_ || !boss_->alive) return;
    // The default position of -9999 means a hit with no place, which draws no spark.
    if (at.x > -9000 && at.y > -9000) look.hit_spark(at, Color(1, 1, 1, 1));
    if (boss_arch_ && boss_arch_->has_armor) {
        double o = boss_arch_->armor.get(boss_data::Param::Open, 4.0);
        double c = o + boss_arch_->armor.get(boss_data::Param::Closed, 4.0);
        if (c > 0) {
            // Each cycle is open first, then closed. With 4 s of each, a hit 13 s after arrival
            // falls at 5 in the cycle, so 20 damage becomes 5.
            double u = std::fmod(time - boss_spawn_t_, c);
            if (u < 0) u += c;
            if (u > o) dmg *= 0.25;
        }
    }
    if (!std::isfinite(dmg)) return;  // a broken figure must not wipe out or heal the boss
    // Taken before the subtraction, so one hit that skips a phase still gives a single blow. A
    // killing hit gives none here, because die() has its own.
    const int64_t phase_was = phase_at(boss_->hp);
    boss_->hp -= dmg;
    if (start_flash()) boss_->flash = FLASH_TIME;
    if (boss_->hp > 0 && phase_at(boss_->hp) > phase_was) phase_blow();
    if (boss_->hp <= 0) {
        // Zeroed before the bar is refreshed, so an overkill never shows as negative. die() comes
        // last because it ends with the boss's removal, and nothing after it touches boss_.
        boss_->hp = 0;
        hooks.refresh_boss_bar();
        die();
    } else {
        hooks.refresh_boss_bar();
    }
}
