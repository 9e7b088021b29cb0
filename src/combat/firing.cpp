// The main gun: one volley per cooldown, laid out from the weapon record and its gun level,
// and the tesla's instant strikes. Flight and hits of the projectiles are in projectiles.cpp
// and collisions.cpp.
#include <algorithm>
#include <cmath>
#include "audio/audio.h"
#include "combat/targets.h"
#include "tables/weapons_data.h"
#include "core/format.h"
#include "combat/combat.h"
#include "gfx/mask_data.h"
#include "gfx/shot_look.h"
#include "platform/dice.h"

namespace wd = weapons_data;

namespace {

// Degrees times DEG gives radians; the weapon records keep their angles in degrees, the sines and
// rotations need radians.
constexpr double DEG = 3.14159265358979323846 / 180.0;

// A texture cache key part for a colour.
std::string ckey(const Color& c) {
    // Each channel is clamped first so it fits two hex digits: 0.5 becomes 128, written "80".
    // Colours that round to the same four bytes share one cached texture.
    auto b = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return fmt("%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
}

std::string list_str(const std::vector<double>& v) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) s += ", ";
        // Rounded to 0.1; -0.0 would print as "-0.0".
        double r = std::round(v[i] * 10.0) / 10.0;
        s += fmt("%.1f", r == 0 ? 0.0 : r);
    }
    return s + "]";
}

}  // namespace

// Sets the cooldown, plays the shot sound, then either hands over to fire_tesla or lays out n
// bullets and spawns them one by one. Beams leave before the cooldown is touched.
void Combat::fire() {
    const wd::Weapon& w = wd::weapon(run.weapon_idx);
    if (w.kind == weapons_data::WeaponKind::Beam) return;
    // Set before the tesla branch, because fire_tesla shortens it again when nothing is in reach.
    run.fire_cd = gun_rate(run.weapon_idx);
    hooks.sfx(w.snd.value_or(Sfx::Shot), dice::uniform_real(rng, 0.97, 1.05), -7 + w.svol);
    if (w.kind == weapons_data::WeaponKind::Tesla) {
        fire_tesla(w);
        return;
    }
    ++gun_volleys_;
    // gun_lvl gives -1 for a weapon that is not owned; it then fires as level 0.
    int64_t lvl = std::max<int64_t>(0, gun_lvl(run.weapon_idx));
    int64_t n = wd::volley_size(w, lvl);
    if (w.prog.parallel && n > 1) {
        // Parallel shots fly straight up, centred on the ship: three with a step of 6 start at -6,
        // 0 and 6.
        for (int64_t i = 0; i < n; ++i) spawn_bullet(w, 0.0, (double(i) - double(n - 1) / 2.0) * w.prog.step);
        if (sw.attack_debug)
            log(fmt("прогрессия: lvl %d, пуль %d, шаг %.0f, урон %.2f, интервал %.3f (учёт уровня %d)", int(lvl), int(n),
                    w.prog.step, gun_dmg(run.weapon_idx), gun_rate(run.weapon_idx), int(gun_eff_lvl(run.weapon_idx))));
        return;
    }
    // The floor of 0.5 keeps a single shot from dividing by zero. From two shots on, k / half runs
    // exactly from -1 to 1: four shots give -1, -1/3, 1/3 and 1.
    double half = std::max(0.5, double(n - 1) / 2.0);
    double spread = w.spread * DEG;
    std::vector<double> angles, offsets;
    for (int64_t i = 0; i < n; ++i) {
        double k = double(i) - double(n - 1) / 2.0;
        // A volley longer than the offset list repeats the list's last entry.
        double off = w.offsets.empty() ? 0.0 : w.offsets[size_t(std::min<int64_t>(i, int64_t(w.offsets.size()) - 1))];
        // The later rule wins: an even step replaces the listed offset, and a wing width, which
        // sets the outermost shots, replaces both.
        if (w.prog.off_step > 0) off = k * w.prog.off_step;
        if (w.prog.wing > 0 && n > 1) off = (k / half) * w.prog.wing;
        double ang = 0.0;
        // fan_deg is the angle of the outermost shots, so more shots only fill the fan; spread is
        // the gap between neighbours, so more shots widen it. With four shots, a fan of 10 stays
        // within -10 to 10, while a spread of 5 gives -7.5, -2.5, 2.5 and 7.5.
        if (n > 1) ang = w.prog.fan_deg > 0 ? (k / half) * w.prog.fan_deg * DEG : k * spread;
        spawn_bullet(w, ang, off, i);
        angles.push_back(ang / DEG);
        offsets.push_back(off);
    }
    if (sw.attack_debug && lvl >= 3)
        log(fmt("ствол lvl %d: пуль %d, веер %s, смещения %s, урон пули %.2f", int(lvl), int(n), list_str(angles).c_str(),
                list_str(offsets).c_str(), gun_dmg(run.weapon_idx) * prog_dmg_scale(run.weapon_idx)));
}

// Builds one projectile from the record and the level of the weapon in play. The angle is in
// radians from straight up, positive to the right; offset is sideways, before scaling by PX; pick
// is the shot's place in the volley, used to choose a lock-on target.
void Combat::spawn_bullet(const wd::Weapon& w, double angle, double offset, int64_t pick) {
    bool maxed = gun_lvl(run.weapon_idx) >= wd::GUN_LVL_MAX;
    bool hot = maxed && !w.prog.color_max.empty();
    Color col = Color::hex((hot ? w.prog.color_max : w.color).c_str());
    bool lock_on = w.prog.lock && w.kind == weapons_data::WeaponKind::Shot;
    // Lock-on takes precedence, so a shot never gets both looks.
    bool seeker = w.homing > 0 && w.kind == weapons_data::WeaponKind::Shot && !lock_on;
    bool chain = w.kind == weapons_data::WeaponKind::Chain;

    auto b = std::make_unique<Bullet>();
    Sprite* s = scene.create();
    s->layer = Z_FIELD;
    if (lock_on) {
        s->texture = smart_tex(col);
        s->material = look.glow(col, {7, 9}, 3.0, 0.8);
    } else if (seeker) {
        s->texture = procket_tex(col);
        s->material = look.glow(col, {9, 13}, 1.0, 0.5);
        s->scale = {0.8f, 0.8f};
    } else if (chain) {
        s->texture = chain_tex(col);
        s->material = look.glow(col, {float(w.w), float(w.h)}, 3.0, 1.0);
    } else {
        s->texture = bullet_tex(int(std::lround(w.w)), int(std::lround(w.h)), col);
        s->material = look.glow(col, {float(w.w), float(w.h)}, hot ? 4.0 : 3.0, 1.0);
    }
    // The start is 24 above the ship's centre, with x rounded to a whole unit.
    Vec2 at{float(std::round(run.player_x + offset * PX)), float(run.player_y - 24)};
    s->pos = at;
    // Only the missile shapes are turned to their course; the other shots stay upright even when
    // they fly at an angle.
    if (lock_on || seeker) s->rotation = float(angle);

    b->node = s;
    b->pos = b->start = at;
    // The y axis points down, hence the minus: angle 0 gives (0, -speed).
    b->vel = Vec2{float(std::sin(angle)), float(-std::cos(angle))} * float(w.speed);
    b->w = w.w * PX;
    b->h = w.h * PX;
    b->dmg = gun_dmg(run.weapon_idx) * prog_dmg_scale(run.weapon_idx);
    b->hot = hot;
    b->homing = w.homing;
    b->explode = (w.kind == weapons_data::WeaponKind::Shot && w.prog.explode3) ? plasma_explode(w) : w.explode;
    b->explode_core = w.prog.explode_core && maxed;
    if (b->explode_core) b->core_color = w.prog.color_max.empty() ? Color(1, 1, 1, 1) : Color::hex(w.prog.color_max.c_str());
    // multi_dmg is optional and is read only after the check that it is set.
    b->aoe_scale = (w.kind == weapons_data::WeaponKind::Shot && w.prog.multi_dmg && w.explode > 0) ? *w.prog.multi_dmg : 1.0;
    b->flash = col;
    b->intercept = w.prog.intercept;
    b->range = w.range;
    b->pierce = w.pierce;
    b->chain = chain_count(w);
    b->rocket = seeker;
    if (lock_on) {
        Enemy* e = nullptr;
        bool is_boss = false;
        // The volley's index goes in as pick. Without a target the shot keeps no lock, but is
        // still marked as aimed.
        if (targets::lock(field, hooks.boss(), {float(run.player_x), float(run.player_y)}, pick, e, is_boss)) {
            b->lock = e;
            b->lock_boss = is_boss;
        }
        b->aim = true;
    }
    b->max_life = 5.0;
    // b is empty after this move, so the muzzle flash below works from at and col.
    field.bullets.push_back(std::move(b));
    muzzle({float(offset * PX), float(-PLAYER_H / 2 + 1)}, at, col);
}

// Gathers everything in reach, sorts it by distance and strikes the nearest at once, without
// projectiles. Distances run from a point 8 above the ship's centre to the targets' centres, so
// their size does not count.
void Combat::fire_tesla(const wd::Weapon& w) {
    enum class Target { Enemy, Boss, EnemyShot };
    static constexpr NameRow<Target> TARGET_NAMES[] = {
        {Target::Enemy, "enemy"}, {Target::Boss, "boss"}, {Target::EnemyShot, "ebullet"}};
    struct Cand {
        Target kind;
        Enemy* e;
        Bullet* b;
        Vec2 pos;
        double d;
    };
    int64_t lvl = std::max<int64_t>(0, gun_lvl(run.weapon_idx));
    bool maxed = lvl >= wd::GUN_LVL_MAX;
    double r = tesla_radius(w);
    // Integer division: levels 0 and 1 give one strike, 2 to 5 two, and 6 upwards three.
    int64_t strikes = std::min<int64_t>(3, 1 + (lvl + 2) / 4);
    Vec2 origin{float(run.player_x), float(run.player_y - 8)};
    auto dist = [&](Vec2 p) { return double((p - origin).length()); };

    std::vector<Cand> cands;
    double nearest = 9900000000.0;
    for (auto& e : field.enemies) {
        if (!e->alive) continue;
        double d = dist(e->pos);
        nearest = std::min(nearest, d);
        if (d <= r) cands.push_back({Target::Enemy, e.get(), nullptr, e->pos, d});
    }
    if (hooks.boss() && hooks.boss()->alive && dist(hooks.boss()->pos) <= r) cands.push_back({Target::Boss, nullptr, nullptr, hooks.boss()->pos, dist(hooks.boss()->pos)});
    int64_t shots_in = 0;
    for (auto& b : field.ebullets) {
        if (!b->hittable) continue;
        double d = dist(b->pos);
        if (d <= r) {
            cands.push_back({Target::EnemyShot, nullptr, b.get(), b->pos, d});
            ++shots_in;
        }
    }
    // Stable, so at equal distance enemies stay ahead of the boss, and the boss ahead of shots.
    std::stable_sort(cands.begin(), cands.end(), [](const Cand& a, const Cand& b) { return a.d < b.d; });

    std::vector<std::pair<Cand, bool>> list;  // target, is the repeat strike
    for (size_t i = 0; i < cands.size() && int64_t(i) < strikes; ++i) list.push_back({cands[i], false});
    // Spare strikes add just one repeat on the nearest target: three strikes with one target in
    // reach make two bolts.
    if (!cands.empty() && strikes > int64_t(cands.size())) list.push_back({cands[0], true});
    if (sw.attack_debug)
        log(fmt("тесла: врагов %d, снарядов в радиусе %d, ближайший %.0f px, в радиусе %.0f целей %d, разрядов %d",
                int(field.enemies.size()), int(shots_in), nearest, r, int(cands.size()), int(list.size())));
    if (cands.empty()) {
        // With nothing in reach the full cooldown is replaced by 0.1, so the tesla tries again
        // soon; the volley is not counted.
        run.fire_cd = 0.1;
        return;
    }
    ++gun_volleys_;

    Color col = Color::hex(gun_color(run.weapon_idx).c_str());
    for (size_t i = 0; i < list.size(); ++i) {
        const Cand& c = list[i].first;
        bool repeat = list[i].second;
        if (sw.attack_debug) log(fmt("разряд: цель «%s» на %.0f px (ближайшие первыми)", name_in(TARGET_NAMES, c.kind), c.d));
        // The effects use the position stored when the targets were gathered, so they appear even
        // if the target has gone since.
        bolt(origin, c.pos, col, 0.24, maxed ? 2.6 : 2.0);
        look.hit_spark(c.pos, col, maxed ? 1.4 : 1.0);
        look.ring(c.pos, col);
        tesla_pulse_ = 1;
        hooks.sfx(w.snd.value_or(Sfx::EShot), dice::uniform_real(rng, 1.0, 1.06), -9 + w.svol);
        // A repeat has its own damage factor; the other strikes are scaled by their place in the
        // list, starting at 0.
        double dmg = gun_dmg(run.weapon_idx) * (repeat ? w.prog.tesla_repeat : tesla_fall(w, int64_t(i)));
        if (c.kind == Target::Boss) {
            // An earlier strike may have killed it.
            if (!hooks.boss() || !hooks.boss()->alive) continue;
            hooks.boss_damage(dmg, c.pos);
            hooks.boss_hit();
        } else if (c.kind == Target::EnemyShot) {
            // Compared by address only: an earlier strike or a boss death may have removed it.
            auto it = std::find_if(field.ebullets.begin(), field.ebullets.end(), [&](const auto& p) { return p.get() == c.b; });
            if (it == field.ebullets.end()) continue;
            // The sprite is freed first, since erasing the record loses the pointer to it. The
            // burst below then uses the copied position.
            scene.free((*it)->node);
            field.ebullets.erase(it);
            ++intercept_hits_;
            look.burst(c.pos, {col, Color(1, 1, 1, 1)}, 8, 0.28);
            if (sw.attack_debug) log(fmt("тесла: сбит вражеский снаряд (всего %d)", int(intercept_hits_)));
        } else {
            damage_enemy(c.e, dmg, c.pos);
        }
    }
}

TexturePtr Combat::procket_tex(Color col) {
    // The prefix differs for each texture kind, so equal colours do not collide in the cache.
    std::string key = "pr|" + ckey(col);
    return look.cached(key, [&] {
        return look.tex(MISSILE_ROWS, shot_look::missile_palette(col), 2, 2);
    });
}

TexturePtr Combat::smart_tex(Color col) {
    std::string key = "sm|" + ckey(col);
    return look.cached(key, [&] {
        return look.tex(SMART_ROWS, shot_look::smart_palette(col));
    });
}

TexturePtr Combat::chain_tex(Color col) {
    std::string key = "ch|" + ckey(col);
    return look.cached(key, [&] {
        return look.tex(CHAIN_ROWS, shot_look::chain_palette(col));
    });
}

TexturePtr Combat::bullet_tex(int mw, int mh, Color col) {
    // Clamped before the key is built, so sizes 0 and 1 share a texture and the image always has a
    // body.
    mw = std::max(1, mw);
    mh = std::max(1, mh);
    std::string key = fmt("b|%d|%d|", mw, mh) + ckey(col);
    return look.cached(key, [&] {
        // Two pixels per unit, with a margin of 6 pixels on every side.
        Image img((mw + 6) * 2, (mh + 6) * 2);
        int bw = mw * 2, bh = mh * 2;
        int top = std::max(1, bh / 3), bottom = std::max(1, bh / 5);
        Color light = shot_look::light(col);
        // Light bands at both ends, plain colour between. A 4 by 9 shot has 18 rows: 0 to 5 light,
        // 6 to 14 plain, 15 to 17 light.
        for (int y = 0; y < bh; ++y) img.fill_rect(6, 6 + y, bw, 1, (y < top || y >= bh - bottom) ? light : col);
        return make_texture(std::move(img));
    });
}
