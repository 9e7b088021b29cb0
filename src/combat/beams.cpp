// The two weapons that fire no projectiles: the LASER's beams, which hurt everything in
// their columns on a fixed tick, and the TESLA's aura with its crackle at the ship's nose.
#include <algorithm>
#include <cmath>
#include <random>
#include "audio/audio.h"
#include "tables/weapons_data.h"
#include "core/format.h"
#include "combat/combat.h"
#include "gfx/aura.h"
#include "gfx/shot_look.h"
#include "platform/dice.h"

namespace {

constexpr double BEAM_TICK = 0.05;      // 20 damage ticks a second
constexpr double BEAM_HALF_W = 6.0;     // half the 12-unit hit width of a beam
const Color BEAM_HIT = Color::hex("ffd75e");

const weapons_data::Weapon& in_play(int64_t idx) { return weapons_data::weapon(idx); }

}  // namespace

TexturePtr Combat::beam_tex() {
    return look.cached("beam", [&] {
        Image img(24, 64);
        for (int y = 0; y < 64; ++y) {
            double v = 0.35 + 0.65 * y / 63.0;  // brightest next to the ship
            for (int x = 0; x < 24; ++x) {
                // Across the beam in whole mask pixels (PX texels each), so its edges step on the
                // sprites' pixel grid instead of fading smoothly.
                const int col = x / PX;
                double d = std::fabs(col - 12 / PX + 0.5) / (12.0 / PX);
                double a = std::pow(std::max(0.0, 1.0 - d), 2) * v;
                if (a <= 0.01) continue;
                if (d < 0.3) a = std::min(1.0, 1.4 * a);
                img.set(x, y, Color(1, 1, 1, float(a)));
            }
        }
        return make_texture(std::move(img));
    });
}

TexturePtr Combat::aura_tex() {
    return look.cached("aura_soft", [&] { return make_texture(aura_image(TESLA_AURA_TEX)); });
}

void Combat::build_beams() {
    for (Sprite*& s : beam_nodes_) {
        s = scene.create();
        s->texture = beam_tex();
        s->layer = Z_BOSS;
        s->centered = false;
        s->visible = false;
    }
}

void Combat::build_tesla_aura() {
    // Its soft disc is a mesh, made again each frame TESLA is out (it follows the ship).
    tesla_aura_ = scene.create();
    tesla_aura_->layer = Z_FLAME;
    tesla_aura_->blend = Blend::Add;
    tesla_aura_->visible = false;
}

void Combat::weapon_fx_off() {
    Audio* snd = hooks.audio();
    hide_beams();
    if (tesla_aura_) tesla_aura_->visible = false;
    if (snd) {
        snd->set_laser_hum(false);
        snd->set_hum(false);
    }
}

void Combat::update_beam(double delta) {
    Audio* snd = hooks.audio();
    beam_hit_t_ = std::max(0.0, beam_hit_t_ - delta);
    beam_ring_t_ = std::max(0.0, beam_ring_t_ - delta);
    const weapons_data::Weapon& w = in_play(run.weapon_idx);
    bool on = w.kind == weapons_data::WeaponKind::Beam && screen == Screen::Play && !run.game_over;
    if (snd) snd->set_laser_hum(on);

    double dmg = gun_dmg(run.weapon_idx) * beam_scale(w);
    std::vector<double> offs = on ? beam_offsets(w) : std::vector<double>{};
    Color col = Color::hex(w.color.c_str());
    if (beam_hit_t_ > 0) col = shot_look::beam_hit(col);
    double sx = beam_hit_t_ > 0 ? 1.35 : 1.0;
    for (size_t i = 0; i < beam_nodes_.size(); ++i) {
        Sprite* s = beam_nodes_[i];
        if (!s) continue;
        s->visible = on && i < offs.size();
        if (!s->visible) continue;
        // Widened around its own centre line, so a hitting beam stays on its column.
        double cx = std::round(run.player_x + offs[i] * PX);
        s->tint = col;
        s->pos = {float(cx - 12 * sx), 0};
        s->scale = {float(sx), float(std::max(8.0, run.player_y) / 64.0)};
    }
    if (!on) return;

    beam_tick_ -= delta;
    if (beam_tick_ > 0) return;
    // The remainder carries over, so frames that do not divide the tick still give 20 a
    // second; after a long frame the clock starts afresh rather than catching up.
    beam_tick_ += BEAM_TICK;
    if (beam_tick_ <= 0) beam_tick_ = BEAM_TICK;
    beam_hit_at_ = {-9999, -9999};
    bool hit_any = false;
    auto hit = [&](Vec2 at) {
        beam_hit_t_ = 0.08;
        beam_hit_at_ = at;
        hit_any = true;
    };

    std::vector<double> xs;
    for (double o : offs) xs.push_back(run.player_x + o * PX);

    for (size_t k = 0; k < field.enemies.size(); ++k) {
        Enemy* e = field.enemies[k].get();
        if (!e || !e->alive || !(e->pos.y < run.player_y)) continue;
        for (double bx : xs) {
            if (std::fabs(e->pos.x - bx) >= (2 * BEAM_HALF_W + ENEMY_W) / 2) continue;
            Vec2 at{float(bx), float(e->pos.y + 10.4)};
            damage_enemy(e, dmg, at);
            hit(at);
            if (sw.attack_debug)
                log(fmt("лазер: попадание по врагу x=%.0f y=%.0f hp=%.1f", e->pos.x, e->pos.y, std::max(0.0, e->hp)));
            break;  // one hit per enemy and tick, however many beams cover it
        }
    }

    for (size_t k = field.ebullets.size(); k-- > 0;) {
        if (k >= field.ebullets.size()) continue;
        Bullet* b = field.ebullets[k].get();
        if (!b || !b->hittable || !(b->pos.y < run.player_y)) continue;
        for (double bx : xs) {
            if (std::fabs(b->pos.x - bx) >= BEAM_HALF_W + 6) continue;
            look.hit_spark(b->pos, BEAM_HIT);
            scene.free(b->node);
            field.ebullets.erase(field.ebullets.begin() + long(k));
            break;
        }
    }

    for (double bx : xs) {
        if (!hooks.boss() || !hooks.boss()->alive) break;
        double y = hooks.boss_beam_hit(bx, BEAM_HALF_W);
        if (!(y > -9000) || !(hooks.boss()->pos.y < run.player_y)) continue;
        hooks.boss_damage(dmg, Vec2(-9999, -9999));
        Vec2 at{float(bx), float(y)};
        look.hit_spark(at, BEAM_HIT);
        hit(at);
        hooks.boss_hit();
        if (sw.attack_debug) log(fmt("лазер: попадание по боссу hp=%.0f", hooks.boss() ? hooks.boss()->hp : 0.0));
    }

    if (hit_any && beam_ring_t_ <= 0) {
        look.ring(beam_hit_at_, BEAM_HIT);
        beam_ring_t_ = 0.12;
    }
}

void Combat::update_tesla_aura(double delta) {
    Audio* snd = hooks.audio();
    tesla_pulse_ = std::max(0.0, tesla_pulse_ - 3.5 * delta);
    const weapons_data::Weapon& w = in_play(run.weapon_idx);
    bool on = w.kind == weapons_data::WeaponKind::Tesla && screen == Screen::Play && !run.game_over;
    if (tesla_aura_) tesla_aura_->visible = on;
    if (!on) {
        if (snd) snd->set_hum(false);
        return;
    }
    double r = tesla_radius(w);
    Color col = Color::hex(gun_color(run.weapon_idx).c_str());
    int64_t lvl = std::clamp<int64_t>(gun_lvl(run.weapon_idx), 0, weapons_data::GUN_LVL_MAX);
    bool maxed = lvl == weapons_data::GUN_LVL_MAX;
    double alpha = (maxed ? 0.22 : 0.16) + 0.12 * tesla_pulse_;
    if (tesla_aura_) {
        tesla_aura_->pos = {std::round(float(run.player_x)), std::round(float(run.player_y - 8))};
        float sc = float(2 * r / TESLA_AURA_TEX);
        tesla_aura_->scale = {sc, sc};
        // A mesh in the texture's units, so the scale reads as before: its faint middle and
        // what lies off the field (with room for the shake) cost no fill.
        const float pad = 16;
        const Vec2 keep_tl{(-pad - tesla_aura_->pos.x) / sc, (-pad - tesla_aura_->pos.y) / sc};
        const Vec2 keep_size{(float(VIEW_W) + 2 * pad) / sc, (float(VIEW_H_DYN) + 2 * pad) / sc};
        tesla_aura_->draw().clear();
        aura_mesh(tesla_aura_->draw(), TESLA_AURA_TEX / 2.0f, keep_tl, keep_size);
        tesla_aura_->tint = col;
        tesla_aura_->opacity = float(alpha);
    }
    if (snd) snd->set_hum(true);
    if (sw.attack_debug && aura_log_frame_++ % 90 == 0)
        log(fmt("аура теслы: радиус %.0f, позиция %s, масштаб %.2f, видна %s, альфа %.2f", r,
                fmt("(%.0f, %.0f)", std::round(run.player_x), std::round(run.player_y - 8)).c_str(),
                tesla_aura_ ? tesla_aura_->scale.x : 0.0f, hooks.vis(tesla_aura_).c_str(), alpha));

    tesla_spark_t_ -= delta;
    if (tesla_spark_t_ > 0) return;
    tesla_spark_t_ = std::max(0.06, 0.16 - 0.01 * double(lvl));
    auto uni = [&](double a, double b) { return dice::uniform_real(rng, a, b); };
    Vec2 nose{float(run.player_x + uni(-3, 3)), float(run.player_y - 16)};
    if (uni(0, 1) < 0.3) {
        look.hit_spark(nose, col, uni(1.7, 2.4));
        for (int i = 0; i < 2; ++i) {
            // One draw per statement: argument order is up to the compiler.
            Vec2 off{float(uni(-7, 7)), float(uni(-5, 5))};
            look.hit_spark(nose + off, col, uni(0.7, 1.2));
        }
    } else {
        look.hit_spark(nose, col, uni(0.75, 1.15));
    }
    if (uni(0, 1) < 0.45) {
        double a = -M_PI / 2 + uni(-1.1, 1.1);
        double len = uni(6, 6 + 2 * double(lvl));
        bolt(nose, nose + Vec2{float(std::cos(a) * len), float(std::sin(a) * len)}, col, 0.07, 1.0);
    }
}
