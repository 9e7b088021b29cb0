// Enemy projectiles (bolts, homing rockets, weaving waves) and the warning beams.
#include <algorithm>
#include <cmath>
#include "core/format.h"
#include "enemies/enemies.h"
#include "gfx/colors.h"
#include "gfx/shot_look.h"
#include "platform/dice.h"

namespace {

// Creates enemy shots and beams and advances them each frame until they expire or leave the field.
// ebullet and ebeam make a sprite, hand the record to field.ebullets or field.ebeams and return a
// plain pointer that is good only until that record is erased. update_ebullets steers, weaves,
// moves and removes shots but does not test them against the ship. update_ebeams runs the warning,
// makes one hit test through beam_hits_player, then drops the beam. Both loops walk backwards so
// that an erase does not shift entries still to be visited.
constexpr int BEAM_LAYER = 2;
constexpr double ROCKET_LIFE = 4.0;
constexpr double ROCKET_TURN = 1.1;
constexpr double BEAM_REACH = 7.0;

double wrap_angle(double a) {
    while (a > M_PI) a -= 2 * M_PI;
    while (a < -M_PI) a += 2 * M_PI;
    return a;
}

}  // namespace

Bullet* Enemies::ebullet(Vec2 pos, Vec2 vel, double dmg, enemy_data::ShotKind kind) {
    using enemy_data::ShotKind;
    auto b = std::make_unique<Bullet>();
    Sprite* s = scene.create();
    s->layer = Z_FIELD;
    s->pos = pos;
    const shot_look::EnemyShot& shape = shot_look::enemy(kind);
    if (kind == ShotKind::Rocket) {
        s->texture = look.tex_erocket;
        auto it = look.glow_cache.find("erocket");
        // The glow is sized from the loaded texture. While there is no texture nothing is cached,
        // so a later rocket tries again.
        if (it == look.glow_cache.end() && look.tex_erocket)
            it = look.glow_cache.emplace("erocket", look.glow_px(shape.glow, {float(look.tex_erocket->width()),
                                                                        float(look.tex_erocket->height())},
                                                         1.0 * PX, 0.45)).first;
        if (it != look.glow_cache.end()) s->material = it->second;
        // A rocket flying straight down has the angle pi/2 and so gets the rotation pi;
        // update_ebullets must add the same quarter turn when it steers.
        s->rotation = float(std::atan2(vel.y, vel.x) + M_PI / 2);
        b->w = 9;
        b->h = 13;
        b->homing = ROCKET_TURN;
    } else if (kind == ShotKind::Wave) {
        s->texture = look.tex_ewave;
        s->material = look.glow(shape.glow, {4, 5}, 2.5, 1.0);
        b->w = 6;
        b->h = 8;
        b->wave_amp = 1.0;
        b->wave_freq = 7.0;
    } else {
        s->texture = look.tex_ebullet;
        s->material = look.glow(shape.glow, {5, 6}, 2.5, 1.0);
        b->w = 10;
        b->h = 12;
    }
    b->node = s;
    b->pos = pos;
    b->vel = vel;
    b->dmg = dmg;
    b->kind = kind;
    b->hittable = kind == ShotKind::Rocket;
    Bullet* out = b.get();
    field.ebullets.push_back(std::move(b));
    if (sw.attack_debug && kind != ShotKind::Bolt) log(fmt("снаряд врага: %s из (%.0f,%.0f)", name(kind), pos.x, pos.y));
    hooks_.sfx(Sfx::EShot, dice::uniform_real(rng, 0.92, 1.08), -13);
    return out;
}

void Enemies::update_ebullets(double delta) {
    Vec2 ship{float(run.player_x), float(run.player_y)};
    for (size_t i = field.ebullets.size(); i-- > 0;) {
        Bullet& b = *field.ebullets[i];
        const Vec2 from = b.pos;
        b.t += delta;
        if (b.homing > 0) {
            double cur = std::atan2(b.vel.y, b.vel.x);
            Vec2 to = ship - b.pos;
            double want = std::atan2(to.y, to.x);
            // The turn is capped at homing x delta: at 1.1 rad/s and 1/60 s about 0.018 rad, so
            // the ship can outmanoeuvre a rocket. Only the heading changes; the speed is kept.
            double turn = std::clamp(wrap_angle(want - cur), -b.homing * delta, b.homing * delta);
            double speed = b.vel.length();
            double a = cur + turn;
            b.vel = {float(std::cos(a) * speed), float(std::sin(a) * speed)};
            if (b.kind == enemy_data::ShotKind::Rocket && b.node) b.node->rotation = float(a + M_PI / 2);
            // True when t has just passed a multiple of 0.06 s, which spaces the sparks by time
            // and not by frame: t = 0.130 with delta 0.016 leaves 0.010, so it sparks.
            if (std::fmod(b.t, 0.06) < delta) look.hit_spark(b.pos, shot_look::enemy(b.kind).trail, 0.5);
        }
        if (b.wave_amp > 0) {
            Vec2 side = Vec2{-b.vel.y, b.vel.x}.normalized();
            // Only pos is shifted, so vel keeps the straight course. Summed over time the cosine
            // sways a wave shot about 90 / 7 = 13 units to either side.
            b.pos += side * float(std::cos(b.t * b.wave_freq) * b.wave_amp * 90.0 * delta);
        }
        if (b.kind == enemy_data::ShotKind::Rocket && b.t > ROCKET_LIFE) {
            look.hit_spark(b.pos, shot_look::enemy(b.kind).trail, 0.5);
            scene.free(b.node);
            field.ebullets.erase(field.ebullets.begin() + long(i));
            continue;
        }
        b.pos += b.vel * float(delta);
        if (b.ricochet && (b.pos.x < 6 || b.pos.x > 282)) {
            b.vel.x = -b.vel.x;
            // Without the clamp a shot still outside the wall on the next frame would be reversed
            // again. The fourth bounce also turns the shot back but clears the flag, so it can
            // then fly out past a side.
            b.pos.x = std::clamp(b.pos.x, 6.0f, 282.0f);
            if (++b.bounce >= 4) b.ricochet = false;
        }
        // The frame's whole displacement, weave and wall clamp included, not just vel x delta.
        b.travel = b.pos - from;
        if (b.node) b.node->pos = b.pos;
        if (b.pos.y > view_().field_h + 12 || b.pos.y < -12 || b.pos.x < -24 || b.pos.x > 312) {
            scene.free(b.node);
            field.ebullets.erase(field.ebullets.begin() + long(i));
        }
    }
}

TexturePtr Enemies::ebeam_tex() {
    return look.cached("ebeam", [&] {
        Image img(24, 64);
        for (int y = 0; y < 64; ++y) {
            double v = 0.45 + 0.55 * y / 63.0;
            for (int x = 0; x < 24; ++x) {
                double d = std::abs(x - 11.5) / 12.0;
                double a = std::max(0.0, (1 - d) * (1 - d) * v);
                if (a <= 0.01) continue;
                if (d < 0.3) img.set(x, y, Color(1.0f, 0.16f, 0.2f, float(std::min(1.0, 1.4 * a))));
                else img.set(x, y, Color(1.0f, 0.3f, 0.34f, float(a)));
            }
        }
        return make_texture(std::move(img));
    });
}

EBeam* Enemies::ebeam(Vec2 from, Vec2 dir, double length, int64_t dmg, double warn, double fire) {
    auto b = std::make_unique<EBeam>();
    b->from = from;
    // A zero direction has no heading to draw or test along, so it becomes straight down.
    b->dir = dir.length() > 0 ? dir.normalized() : Vec2{0, 1};
    b->length = std::max(0.0, length);  // a negative length would draw the beam mirrored
    length = b->length;
    b->dmg = dmg;
    b->warn = warn;
    b->fire = fire;
    Sprite* s = scene.create();
    s->texture = ebeam_tex();
    s->material = look.glow(Color::hex("ff5b5b"), {6, 64}, 3.0, 1.0);
    s->rotation = float(std::atan2(b->dir.y, b->dir.x) + M_PI / 2);
    // The sprite is placed at the beam's midpoint and stretched from the 64-pixel texture: a
    // length of 320 gives a scale of 5.
    s->pos = from + b->dir * float(length / 2);
    s->scale = {0.7f, float(length / 64.0)};
    s->tint = Color(1.0f, 0.3f, 0.3f);
    s->opacity = 0.35f;
    s->layer = BEAM_LAYER;
    b->node = s;
    EBeam* out = b.get();
    field.ebeams.push_back(std::move(b));
    if (sw.attack_debug)
        log(fmt("луч врага: из (%.0f,%.0f) длиной %.0f, предупреждение %.2f с", from.x, from.y, length, warn));
    return out;
}

bool Enemies::beam_hits_player(const EBeam& b) const {
    if (run.game_over || run.invuln > 0) return false;
    Vec2 a = b.from, c = b.from + b.dir * float(b.length);
    Vec2 p{float(run.player_x), float(run.player_y)};
    Vec2 ac = c - a, ap = p - a;
    double len2 = double(ac.x) * ac.x + double(ac.y) * ac.y;
    // Projects the ship onto the beam and clamps to its ends; the floor of 1.0 avoids dividing by
    // zero for an empty beam. From (100, 50) down 400 units with the ship at (105, 300), t is
    // 100000 / 160000 = 0.625, the nearest point is (100, 300) and the distance 5 is a hit.
    double t = std::clamp((double(ap.x) * ac.x + double(ap.y) * ac.y) / std::max(1.0, len2), 0.0, 1.0);
    double nx = a.x + ac.x * t, ny = a.y + ac.y * t;
    return std::hypot(p.x - nx, p.y - ny) < BEAM_REACH;
}

void Enemies::update_ebeams(double delta) {
    for (size_t i = field.ebeams.size(); i-- > 0;) {
        EBeam& b = *field.ebeams[i];
        b.t += delta;
        // With warn 0.5 and fire 0.28 the beam flickers until 0.5 s, burns until 0.78 s and is
        // then removed.
        if (b.t < b.warn) {
            if (b.node) {
                b.node->scale.x = 0.45f;
                b.node->opacity = float(0.3 + 0.25 * std::abs(std::sin(18 * b.t)));
            }
        } else if (b.t < b.warn + b.fire) {
            if (b.node) {
                b.node->scale.x = 1.5f;
                b.node->tint = Color(1.0f, 0.45f, 0.45f);
                b.node->opacity = 1.0f;
            }
            // One test per beam, on its first firing frame: stepping into it later is safe.
            if (!b.done) {
                // Set before the callback, because b must not be touched after a hit that ended
                // the game.
                b.done = true;
                if (beam_hits_player(b)) hooks_.hit_player(b.dmg);
                if (run.game_over) return;  // the death cleared the beams, this one too
            }
        } else {
            scene.free(b.node);
            field.ebeams.erase(field.ebeams.begin() + long(i));
        }
    }
}
