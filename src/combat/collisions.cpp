// Every contact of a frame, the shared damage path of enemies, blasts, chain lightning and
// the lightning-bolt shape.
#include <algorithm>
#include <cmath>
#include "audio/audio.h"
#include "combat/contacts.h"
#include "core/format.h"
#include "combat/combat.h"
#include "tables/enemy_data.h"
#include "tables/levels.h"
#include "gfx/colors.h"
#include "gfx/fx.h"
#include "platform/dice.h"

namespace {

bool has(const std::vector<Enemy*>& v, const Enemy* e) { return std::find(v.begin(), v.end(), e) != v.end(); }

}  // namespace

// A piercing projectile loses one pass; any other is spent. True when it is gone.
bool Combat::spend_bullet(size_t i) {
    Bullet* b = field.bullets[i].get();
    if (b->pierce > 0) {
        --b->pierce;
        return false;
    }
    scene.free(b->node);
    field.bullets.erase(field.bullets.begin() + long(i));
    return true;
}

bool Combat::boss_mask_swept(Vec2 p, Vec2 travel, double slack, Vec2& at) const {
    // Points along the step no further apart than the slack (at least 2 units).
    const double len = travel.length();
    const int n = len > 0 ? int(std::ceil(len / std::max(2.0, slack))) : 0;
    for (int k = n; k >= 0; --k) {
        const Vec2 q = p - travel * float(double(k) / std::max(1, n));
        if (hooks.boss_mask_hit(q, slack)) {
            at = q;
            return true;
        }
    }
    return false;
}

void Combat::check_collisions() {
    // 1. Projectiles against the boss's mask; each projectile hits it once.
    if (hooks.boss() && hooks.boss()->alive) {
        for (size_t i = field.bullets.size(); i-- > 0;) {
            if (!hooks.boss() || !hooks.boss()->alive) break;
            if (i >= field.bullets.size()) continue;
            Bullet* b = field.bullets[i].get();
            Vec2 at;
            if (b->boss_hit || !boss_mask_swept(b->pos, b->travel, std::max(b->w, b->h) / 2, at)) continue;
            hooks.boss_damage(b->dmg, at);
            // A boss death clears every projectile.
            if (i >= field.bullets.size() || field.bullets[i].get() != b) break;
            b->boss_hit = true;
            hooks.boss_hit();
            if (b->explode > 0) explode_at(b->pos, b->explode, b->dmg, b->core_color, b->aoe_scale, b->flash);
            spend_bullet(i);
        }
    }
    // 2. Projectiles against enemies; each projectile damages an enemy once. Along its
    // last step it meets them in the order of its path, so a long frame neither skips one
    // nor strikes a farther one first.
    for (size_t i = field.bullets.size(); i-- > 0;) {
        Bullet* b = field.bullets[i].get();
        path_hits_.clear();
        for (size_t k = 0; k < field.enemies.size(); ++k) {
            Enemy* e = field.enemies[k].get();
            double t = 0;
            if (!e->alive || has(b->hit, e)) continue;
            if (contacts::swept_overlap(b->pos, b->travel, b->w, b->h, e->pos, ENEMY_W, ENEMY_H, &t)) path_hits_.push_back({t, e});
        }
        // Mostly none or one: an insertion sort, in place and stable, allocates nothing.
        for (size_t a = 1; a < path_hits_.size(); ++a)
            for (size_t b = a; b > 0 && path_hits_[b].t < path_hits_[b - 1].t; --b) std::swap(path_hits_[b], path_hits_[b - 1]);
        for (const Combat::PathHit& ph : path_hits_) {
            Enemy* e = ph.e;
            if (!e->alive) continue;  // a blast or a chain on the way took it
            damage_enemy(e, b->dmg, b->pos);
            b->hit.push_back(e);
            if (b->chain > 0) chain_zap(e->pos, b->chain, b->dmg, {e});
            if (b->explode > 0) explode_at(e->pos, b->explode, b->dmg, b->core_color, b->aoe_scale, b->flash);
            if (spend_bullet(i)) break;
        }
    }
    // 3. Projectiles against enemy rockets: any projectile shoots them down.
    for (size_t i = field.bullets.size(); i-- > 0;) {
        Bullet* b = field.bullets[i].get();
        for (size_t j = field.ebullets.size(); j-- > 0;) {
            Bullet* eb = field.ebullets[j].get();
            if (!eb->hittable || !contacts::swept_overlap(b->pos, b->travel, b->w, b->h, eb->pos, eb->w, eb->h)) continue;
            look.burst(eb->pos, {Color::hex("ff4fd8"), Color(1, 1, 1, 1), Color::hex("ffd75e")}, 7, 0.25);
            hooks.sfx(Sfx::BoomS, 1.45, -17);
            scene.free(eb->node);
            field.ebullets.erase(field.ebullets.begin() + long(j));
            if (b->intercept) {
                ++intercept_hits_;
                if (sw.attack_debug) log(fmt("перехват: вражеский снаряд сбит ракетой (всего %d)", int(intercept_hits_)));
            }
            if (spend_bullet(i)) break;
        }
    }
    if (run.game_over) return;
    // 4. Enemy projectiles against the ship: they vanish whether or not they hurt.
    Vec2 ship_c{float(run.player_x), float(run.player_y)};
    for (size_t j = field.ebullets.size(); j-- > 0;) {
        Bullet* eb = field.ebullets[j].get();
        if (!contacts::swept_overlap(eb->pos, eb->travel, eb->w, eb->h, ship_c, HIT_W, HIT_H)) continue;
        double dmg = eb->dmg;
        scene.free(eb->node);
        field.ebullets.erase(field.ebullets.begin() + long(j));
        if (run.invuln <= 0) hit_player(std::max<int64_t>(1, int64_t(std::round(dmg))));
        if (run.game_over) return;  // the death cleared the field
    }
    // 5. Rams: at most one per frame; the enemy dies even against an invulnerable ship.
    for (size_t k = 0; k < field.enemies.size(); ++k) {
        Enemy* e = field.enemies[k].get();
        if (!e->alive || (e->entering && !e->raid) || e->pos.y < 20) continue;
        if (!contacts::overlap(e->pos, ENEMY_W, ENEMY_H, ship_c, HIT_W, HIT_H)) continue;
        kill_enemy(e);
        hit_player(HP_RAM);
        break;
    }
}

void Combat::damage_enemy(Enemy* e, double dmg, Vec2 at) {
    if (!e || !e->alive) return;
    e->hp -= dmg;
    e->hit_flash = 0.1;
    if (at.x > -9000 && at.y > -9000) look.hit_spark(at, Color(1, 1, 1, 1), 1.0);
    if (e->hp <= 0) kill_enemy(e);
}

void Combat::kill_enemy(Enemy* e) {
    if (!e || !e->alive) return;
    e->alive = false;
    if (e->single) hooks.single_gone();
    ++run.run_killed;
    // It breaks apart in its own colours, as big as it was drawn.
    const double size = e->node ? Look::drawn_width(e->node) : ENEMY_W;
    std::vector<Color> ink = e->node && e->node->texture ? Look::ink_colors(*e->node->texture) : std::vector<Color>{};
    if (ink.empty()) ink = {ENEMY_GLOW[std::clamp<int64_t>(e->tier, 0, 2)]};
    scene.free(e->node);
    e->node = nullptr;  // the record outlives its sprite until the field is cleared
    int64_t tier = std::clamp<int64_t>(e->tier, 0, 2);
    int64_t pts = enemy_data::POINTS[size_t(tier)] * (e->returning ? 2 : 1);
    look.burst(e->pos, FX_COLORS(), 18, 0.45);
    look.explosion(e->pos, size, ink);
    if (tier == 2) look.shake.kick(Shake::Kind::Blast);  // the toughest go with a bang
    hooks.sfx(Sfx::BoomS, dice::uniform_real(rng, 0.92, 1.08), -6);
    // The coin: fractions of a coin carry from kill to kill within the level.
    int64_t value =
        hooks.kill_money(levels::money_value_f(double(std::max<int64_t>(1, pts / 20)), run.level, run.diff));
    if (value > 0) {
        bool big = dice::chance(rng, 1.0 / double(BIG_DOLLAR_ONE_IN));
        if (big) value *= BIG_DOLLAR_MULT;
        hooks.drop_money(e->pos, value, 1, CoinSource::Kill, big);
    }
    if (sw.print_kill) log(fmt("убит tier=%d pts=%d value=%lld money=%lld", int(tier), int(pts), (long long)(value), (long long)(prog.money)));
    hooks.refresh_hud();
}

void Combat::explode_at(Vec2 c, double radius, double dmg, Color core, double scale, Color flash) {
    look.burst(c, FX_COLORS(), 14, 0.5);
    look.ring(c, Color::hex("ff4fd8"));
    // Calmer effects: the blast keeps its colour without the white flash at its heart.
    look.blast(c, radius, flash, prog.reduce_fx ? Color(0, 0, 0, 0) : core);
    if (sw.attack_debug)
        log(fmt("взрыв: радиус %.0f px, осколки %.2f урона (×%.2f), ядро %s", radius, dmg * scale, scale,
                core.a > 0 ? "да" : "нет"));
    for (size_t k = 0; k < field.enemies.size(); ++k) {
        Enemy* e = field.enemies[k].get();
        if (e->alive && (e->pos - c).length() < radius) damage_enemy(e, dmg * scale, e->pos);
    }
}

void Combat::chain_zap(Vec2 from, int64_t jumps, double dmg, const std::vector<Enemy*>& skip) {
    std::vector<Enemy*> done = skip;
    Vec2 cur = from;
    for (int64_t n = 0; n < jumps; ++n) {
        Enemy* best = nullptr;
        double best_d = 150.0;
        for (const auto& e : field.enemies) {
            if (!e->alive || has(done, e.get())) continue;
            double d = (e->pos - cur).length();
            if (d < best_d) { best_d = d; best = e.get(); }
        }
        if (!best) return;
        Vec2 to = best->pos;
        bolt(cur, to, Color::hex(gun_color(run.weapon_idx).c_str()), 0.18, 1.0);
        damage_enemy(best, dmg, to);
        done.push_back(best);
        cur = to;
    }
}

void Combat::bolt(Vec2 a, Vec2 b, Color col, double life, double width) {
    Bolt bolt;
    bolt.a = a;
    bolt.b = b;
    bolt.life = bolt.max_life = life;
    bolt.color = col;
    bolt.width = width;
    Vec2 d = b - a;
    double len = std::max(1.0, double(d.length()));
    Vec2 n = Vec2{-d.y, d.x}.normalized();
    Vec2 u = d.normalized();
    double amp = std::clamp(len * 0.16, 3.0, 16.0);
    for (int j = 0; j < 8; ++j) {
        double k = j / 7.0;
        Vec2 p = a + d * float(k);
        if (j > 0 && j < 7) p += n * float(dice::uniform_real(rng, -amp, amp) * (1 - std::fabs(2 * k - 1) * 0.55));
        bolt.pts.push_back(p);
    }
    int branches = dice::chance(rng, 0.5) ? 2 : 1;
    for (int i = 0; i < branches; ++i) {
        Vec2 s = bolt.pts[size_t(dice::uniform_int(rng, 2, 4))];
        float side = dice::chance(rng, 0.5) ? -1.0f : 1.0f;
        double bl = amp * dice::uniform_real(rng, 1.0, 2.2);
        double c = dice::uniform_real(rng, -0.5, 0.5);
        Vec2 mid = s + n * float(side * bl * 0.55) + u * float(bl * c);
        Vec2 end = mid + n * float(side * bl * 0.55) + u * float(dice::uniform_real(rng, -6, 6));
        bolt.branches.push_back({s, mid, end});
    }
    if (sw.attack_debug)
        log(fmt("молния: длина %.0f px, точек %d, веток %d", len, int(bolt.pts.size()), int(bolt.branches.size())));
    if (!look.fx_front) return;
    look.fx_front->bolts.push_back(std::move(bolt));
    look.fx_front->queue_redraw();
}
