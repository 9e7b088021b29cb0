// The boss's bullet patterns. Every shot is an enemy projectile in `ebullets`; angles are
// radians with y pointing down (pi/2 is straight down).
#include <algorithm>
#include <cmath>
#include <random>
#include "core/format.h"
#include "boss/boss_fight.h"
#include "tables/levels.h"
#include "gfx/colors.h"
#include "platform/dice.h"

namespace {

constexpr double PI = 3.14159265358979323846;

// Since y points down, a positive sine sends the shot down the field.
Vec2 polar(double a, double speed) { return {float(std::cos(a) * speed), float(std::sin(a) * speed)}; }

Vec2 toward(Vec2 from, Vec2 to, double speed, double turn = 0.0) {
    double a = std::atan2(double(to.y - from.y), double(to.x - from.x)) + turn;
    return polar(a, speed);
}

// The middle index of n shots, which centres a volley: n = 3 gives offsets -1, 0, 1 and n = 4
// gives -1.5, -0.5, 0.5, 1.5.
double middle(int64_t n) { return double(n - 1) / 2.0; }

}  // namespace

// field.ebullets owns the new bullet. The returned pointer is only borrowed: it survives growth of
// the list but not the bullet's removal, and whoever removes the bullet must also free its sprite,
// as Combat::check_collisions does.
Bullet* BossFight::bullet(Vec2 vel, Vec2 pos, double size) {
    auto b = std::make_unique<Bullet>();
    Sprite* s = scene.create();
    s->layer = Z_FIELD;
    s->texture = look.tex_ebullet;
    s->material = look.glow(EBULLET_GLOW, {5, 6}, 2.5, 1.0);
    // One size drives both the picture and the hit box, so they grow together; 6 draws the sprite
    // at scale 1.
    s->scale = {float(size / 6.0), float(size / 6.0)};
    s->pos = pos;
    b->node = s;
    b->pos = pos;
    b->vel = vel;
    b->w = b->h = size;
    b->dmg = 1;
    b->kind = enemy_data::ShotKind::Bolt;
    Bullet* raw = b.get();
    field.ebullets.push_back(std::move(b));
    return raw;
}

void BossFight::aimed(int64_t n) {
    if (!boss_) return;
    double speed = (120 + 6 * run.level) * levels::enemy_speed(run.level, run.diff) * 0.9;
    Vec2 from = boss_->pos + Vec2{0, 20};
    Vec2 aim = aim_point();
    // Shots are 0.16 rad apart around the line to the aim point. An odd n sends one straight along
    // it, while an even n straddles it, 0.08 rad to either side.
    for (int64_t i = 0; i < n; ++i) bullet(toward(from, aim, speed, (i - middle(n)) * 0.16), from);
}

void BossFight::fan(int64_t n) {
    if (!boss_) return;
    double speed = 110 + 4 * run.level;
    double w = std::sin(1.7 * boss_->spin_acc) * 0.2;
    Vec2 from = boss_->pos + Vec2{0, 14};
    // Spreads the shots from 27° to 153°, so n = 5 puts them 31.5° apart, and w sways the whole
    // fan by up to about 11°. The max keeps a single shot from dividing by zero; it leaves at the
    // 27° end.
    auto angle = [&](int64_t i) { return PI * (0.15 + 0.7 * double(i) / double(std::max<int64_t>(1, n - 1))) + w; };
    for (int64_t i = 0; i < n; ++i) bullet(polar(angle(i), speed), from);
    if (sw.attack_debug)
        log(fmt("веер: %.0f°…%.0f° (качание %.0f°), пуль %d", angle(0) * 180 / PI, angle(n - 1) * 180 / PI,
                w * 180 / PI, int(n)));
}

void BossFight::columns(int64_t n, double step) {
    if (!boss_) return;
    double speed = (130 + 4 * run.level) * levels::enemy_speed(run.level, run.diff);
    for (int64_t i = 0; i < n; ++i)
        bullet({0, float(speed)}, boss_->pos + Vec2{float((i - middle(n)) * step), 18});
}

void BossFight::sides(int64_t n) {
    if (!boss_) return;
    double speed = (120 + 5 * run.level) * levels::enemy_speed(run.level, run.diff);
    Vec2 aim = aim_point();
    for (int64_t i = 0; i < n; ++i) {
        // Even shots leave from the left side and odd ones from the right, each aimed from its own
        // start, so the two lines cross at the aim point.
        Vec2 from = boss_->pos + Vec2{i % 2 == 0 ? -30.0f : 30.0f, 12};
        bullet(toward(from, aim, speed), from);
    }
}

void BossFight::ring(int64_t n) {
    if (!boss_) return;
    double speed = 100 + 3 * run.level;
    for (int64_t i = 0; i < n; ++i) {
        // Even spacing, 45° for n = 8; the time and spin terms turn the whole ring, so the gaps
        // shift from one volley to the next.
        double a = 2 * PI * double(i) / double(n) + 0.4 * time + boss_->spin_acc;
        bullet(polar(a, speed), boss_->pos);
    }
}

void BossFight::drops(int64_t n, double speed, double size) {
    if (!boss_) return;
    for (int64_t i = 0; i < n; ++i)
        bullet({float(dice::uniform_real(rng, -12, 12)), float(speed)}, boss_->pos + Vec2{float((i - middle(n)) * 26), 16}, size);
}

void BossFight::mirror(int64_t n) {
    if (!boss_) return;
    double speed = 130 + 4 * run.level;
    Vec2 aim = aim_point();
    for (int64_t i = 0; i < n; ++i) {
        // These fall from the top of the field, not from the boss. Near an edge the clamp pulls
        // them in: with the aim at x = 20 and n = 3 they drop at 12, 20 and 42.
        double x = std::clamp(double(aim.x) + (i - middle(n)) * 22, 12.0, 276.0);
        bullet({0, float(speed)}, {float(x), 8});
    }
}

void BossFight::wall(double gap) {
    if (!boss_) return;
    double speed = (135 + 4 * run.level) * levels::enemy_speed(run.level, run.diff);
    double half = std::max(18.0, gap) / 2;
    double span = 288 - 2 * half - 34;
    // Slides the centre of the gap slowly from side to side. With gap = 40, half is 20 and span
    // 214, so gx runs from 37 to 251 and the opening stays between 17 and 271.
    double gx = 17 + half + span / 2 * (1 + std::sin(0.45 * time));
    for (double x = 10; x < 282; x += 26) {
        // Leaves out the bullets inside the gap: with gx = 144 and half = 20, the one at x = 140
        // is skipped and the one at 166 stays.
        if (std::fabs(x - gx) <= half) continue;
        bullet({0, float(speed)}, {float(x), boss_->pos.y + 18});
    }
}

void BossFight::rockets(int64_t k) {
    if (!boss_ || !boss_->alive) return;
    double speed = 88 + 2.4 * run.level;
    Vec2 aim = aim_point();
    for (int64_t i = 0; i < k; ++i) {
        Vec2 from = boss_->pos + Vec2{float((double(i) - double(k - 1) / 2) * 28), 16};
        Bullet* r = hooks.ebullet(from, toward(from, aim, speed), 1.0, enemy_data::ShotKind::Rocket);
        // The hook may give no rocket; that one is skipped and the rest of the salvo still goes
        // out.
        if (!r) continue;
        r->homing = 1.0;
        r->w = 11;
        r->h = 15;
        if (r->node) r->node->scale = r->node->scale * 1.2f;
    }
    if (sw.attack_debug) log(fmt("ракетный залп босса: %d шт из (%.0f,%.0f)", int(k), boss_->pos.x, boss_->pos.y));
}

void BossFight::orbit(int64_t n) {
    if (!boss_) return;
    double speed = 105 + 4 * run.level;
    for (int64_t i = 0; i < n; ++i) {
        double a = 1.8 * time + 2 * PI * double(i) / double(n);
        // Each shot starts 42 units from the boss and flies straight outward along the same angle,
        // so the volley opens as a widening circle.
        bullet(polar(a, speed), boss_->pos + polar(a, 42));
    }
}

void BossFight::seg(int64_t n) {
    if (!boss_) return;
    double speed = (120 + 4 * run.level) * levels::enemy_speed(run.level, run.diff);
    // Each shot is faster than the one to its left, by factors 0.9, 1.05, 1.2 and so on, so the
    // level row slants as it falls.
    for (int64_t i = 0; i < n; ++i)
        bullet({0, float(speed * (0.9 + 0.15 * double(i)))}, boss_->pos + Vec2{float((i - middle(n)) * 30), 12});
}
