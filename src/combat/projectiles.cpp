// Flight of the player's projectiles: ageing, steering toward a target, trails, and
// retirement off the field, past their range or after their lifetime.
#include <cmath>
#include "combat/targets.h"
#include "combat/combat.h"
#include "gfx/shot_look.h"

namespace {

// Heading of a velocity, 0 straight up, positive to the right (the sprite rotation).
float heading_of(Vec2 v) { return std::atan2(v.x, -v.y); }

// `from` turned toward `to` by the fraction f of the angle between them, length kept.
Vec2 turn_toward(Vec2 from, Vec2 to, double f) {
    double a = std::atan2(double(from.y), double(from.x));
    double b = std::atan2(double(to.y), double(to.x));
    double d = std::remainder(b - a, 2 * 3.14159265358979323846);
    double n = a + d * f;
    double speed = from.length();
    return {float(std::cos(n) * speed), float(std::sin(n) * speed)};
}

// True in the frame in which the age passes a multiple of `gap`.
bool every(double life, double gap, double delta) { return std::fmod(life, gap) < delta; }

}  // namespace

void Combat::update_bullets(double delta) {
    for (size_t i = field.bullets.size(); i-- > 0;) {
        Bullet& b = *field.bullets[i];
        b.life += delta;
        if (b.homing > 0) {
            Vec2 tp;
            bool found = b.intercept && targets::intercept(field, b.pos, INTERCEPT_RADIUS, tp);
            if (!found && b.lock_boss) {
                if (hooks.boss() && hooks.boss()->alive) { tp = hooks.boss()->pos; found = true; }
                else b.lock_boss = false;  // gone for good
            } else if (!found && b.lock) {
                if (b.lock->alive) { tp = b.lock->pos; found = true; }
                else b.lock = nullptr;
            }
            if (!found) found = targets::homing(field, hooks.boss(), b.pos, 500.0, tp);
            Vec2 to = tp - b.pos;
            if (found && to.length() > 0.5f && b.vel.length() > 0.01f)
                b.vel = turn_toward(b.vel, to, std::min(1.0, b.homing * delta));
        }
        Vec2 dir = b.vel.normalized();
        if (b.rocket) {
            if (b.node) b.node->rotation = heading_of(b.vel);
            if (every(b.life, 0.07, delta)) look.hit_spark(b.pos - dir * 10.0f, shot_look::missile_trail());
        } else if (b.aim) {
            if (b.node) b.node->rotation = heading_of(b.vel);
            if (every(b.life, 0.05, delta)) look.hit_spark(b.pos - dir * 7.0f, b.flash);
        } else if (b.hot) {
            if (every(b.life, 0.045, delta)) look.hit_spark(b.pos + Vec2{0, 6}, shot_look::hot_trail(b.flash));
        }
        b.travel = b.vel * float(delta);
        b.pos += b.travel;
        if (b.node) b.node->pos = b.pos;

        bool gone = b.pos.y < -24 || b.pos.y > VIEW_H_DYN + 24 || b.pos.x < -24 || b.pos.x > VIEW_W + 24;
        if (!gone && b.range > 0 && (b.pos - b.start).length() > b.range) {
            if (b.explode > 0) explode_at(b.pos, b.explode, b.dmg, b.core_color, b.aoe_scale, b.flash);
            gone = true;
        }
        if (!gone && b.life > b.max_life) gone = true;
        if (gone) {
            scene.free(field.bullets[i]->node);
            field.bullets.erase(field.bullets.begin() + long(i));
        }
    }
}
