// Lone attackers: a big enemy flies in on a short curve, hovers while firing its pattern on
// the beat, then leaves the field in a straight line.
#include <algorithm>
#include <cmath>
#include "tables/rhythm.h"
#include "core/format.h"
#include "enemies/enemies.h"
#include "core/timers.h"
#include "enemies/bezier.h"
#include "tables/enemy_data.h"
#include "tables/levels.h"
#include "platform/dice.h"

namespace {

// Runs lone attackers through entry, hover and departure. spawn_single copies the catalogue entry
// into an Enemy and puts it in field.enemies; update_enemies then calls update_single each frame.
// The shot timer runs only while hovering and calls single_fire, which turns the fire pattern into
// calls to ebullet or ebeam. waves_.single_air goes up at each spawn and comes down when the
// attacker escapes, so the two must stay paired.
constexpr double LEAVE_SPEED = 130.0;
constexpr double SINGLE_DMG = 2.0;

// Unit vectors with y growing downwards; Down is also the fallback.
Vec2 dir_of(enemy_data::Dir d) {
    switch (d) {
        case enemy_data::Dir::Up: return {0, -1};
        case enemy_data::Dir::Left: return {-1, 0};
        case enemy_data::Dir::Right: return {1, 0};
        case enemy_data::Dir::Down: break;
    }
    return {0, 1};
}

// The angle follows the same axes, so pi/2 points down. The result has length 1, and multiplying
// it by a speed gives a velocity.
Vec2 heading(double a) { return {float(std::cos(a)), float(std::sin(a))}; }

}  // namespace

void Enemies::spawn_single(const std::string& id, int64_t tier_override) {
    auto it = enemy_data::SINGLE_SPEC.find(id);
    if (it == enemy_data::SINGLE_SPEC.end()) return;
    const enemy_data::SingleSpec& sp = it->second;
    // A negative override means the tier from the catalogue.
    int64_t tier = tier_override >= 0 ? tier_override : sp.tier;
    auto e = new_enemy(tier, true, single_shape(tier));
    e->single = true;
    e->single_id = id;
    e->entering = true;
    e->enter_t = 0;
    // 1.4 s at speed 1; the 0.8 s floor takes over from speed 1.75.
    e->enter_dur = std::max(0.8, 1.4 / levels::enemy_speed(run.level, run.diff));
    e->enter_delay = 0;
    double hx = sp.hover.x, hy = sp.hover.y;
    // Below the formation's bottom row, so it never hovers inside the block.
    if (waves_.wave_kind == levels::WaveKind::Formation) hy = std::max(hy, FORM_Y + 3 * ROW_STEP + 46);
    // The clamp comes before the entry curve is built, because the control points below are
    // derived from hx and hy.
    hx = std::clamp(hx, 40.0, 248.0);
    e->home = {float(hx), float(hy)};
    e->fire_spec = sp.fire;
    e->fire_dir = sp.dir;
    e->hover_dur = sp.dur;
    e->leave_dir = dir_of(sp.leave);
    if (sp.entry == enemy_data::Entry::Left) {
        e->p0 = {-50, float(hy - 26)};
        e->p1 = {10, float(hy - 16)};
        e->p2 = {float(hx - 16), float(hy - 6)};
    } else if (sp.entry == enemy_data::Entry::Right) {
        e->p0 = {338, float(hy - 26)};
        e->p1 = {278, float(hy - 16)};
        e->p2 = {float(hx + 16), float(hy - 6)};
    } else {
        e->p0 = {float(hx), -60};
        e->p1 = {float(hx), float(std::max(0.0, hy - 100))};
        e->p2 = {float(hx), float(hy - 20)};
    }
    // Placed at the start of the curve at once, so the sprite is not shown elsewhere before its
    // first update.
    e->pos = e->p0;
    if (e->node) e->node->pos = e->pos;
    // Counts down only during the hover, so the first shot falls due 0.7 s after arrival.
    e->fire_cd = 0.7;
    // The unique_ptr is empty after this move, so e must be filled in completely before it.
    field.enemies.push_back(std::move(e));
    run.run_spawn += 1;
    waves_.single_air += 1;
    log(fmt("одиночный: %s (%s), волна %lld, t=%.1f", sp.name.c_str(), id.c_str(), (long long)(run.wave), run.level_clock));
    waves_.single_done = true;
}

void Enemies::spawn_duo() {
    // Difficulty 1 sends two at their catalogue tier, 2 adds a third in the centre, and 3 or more
    // goes back to two but makes them medium tier.
    if (run.diff >= 3) {
        spawn_single("duo_left", enemy_data::TIER_MEDIUM);
        spawn_single("duo_right", enemy_data::TIER_MEDIUM);
        return;
    }
    spawn_single("duo_left");
    spawn_single("duo_right");
    if (run.diff == 2) spawn_single("duo_center");
}

void Enemies::update_single(Enemy* e, double delta) {
    if (!e || !e->alive) return;
    if (e->entering) {
        e->enter_t = std::min(1.0, e->enter_t + delta / std::max(1e-6, e->enter_dur));
        e->pos = bezier3(e->p0, e->p1, e->p2, e->home, e->enter_t);
        if (e->enter_t >= 1) {
            e->entering = false;
            e->hover_t = e->hover_dur;
        }
    } else if (e->hover_t > 0) {
        e->hover_t -= delta;
        auto it = enemy_data::SINGLE_SPEC.find(e->single_id);
        using enemy_data::HoverMove;
        // An id that is no longer found hovers in place instead of failing.
        HoverMove move = it == enemy_data::SINGLE_SPEC.end() ? HoverMove::Static : it->second.move;
        double hx = e->home.x, hy = e->home.y;
        if (move == HoverMove::Swing) {
            // Swing, Circle and the default take their position from the clock and home, so frame
            // rate does not affect them. A home at x 144 swings between 82 and 206.
            e->pos = {float(std::clamp(hx + std::sin(1.1 * hooks_.clock()) * 62, 40.0, 248.0)), float(hy)};
        } else if (move == HoverMove::Circle) {
            e->pos = {float(hx + std::cos(1.6 * hooks_.clock()) * 34), float(hy + std::sin(1.6 * hooks_.clock()) * 26)};
        } else if (move == HoverMove::Dive) {
            double floor_y = run.player_y - 56;
            // Dive moves step by step from the last position: it sinks at 24 units/s to 56 units
            // above the ship and does not climb again if the ship moves up.
            if (e->pos.y < floor_y) e->pos.y = float(std::min(floor_y, e->pos.y + 24 * delta));
            double tx = std::clamp(run.player_x, 40.0, 248.0), step = 46 * delta;
            e->pos.x = float(e->pos.x + std::clamp(tx - e->pos.x, -step, step));
        } else {
            e->pos = {float(hx), float(hy + std::sin(2.0 * hooks_.clock()) * 3)};
        }
        e->fire_cd -= delta;
        if (timers::ran_out(e->fire_cd)) {
            const bool clock = hooks_.music_t() >= 0;
            if (clock && !hooks_.rhythm_ready(rhythm::beat())) {
                e->fire_cd = 0;  // due: waits for the beat
            } else {
                // At rate 2 this gives 0.75 s; it never goes under 0.45 s.
                const double interval = std::max(0.45, 1.5 / levels::enemy_rate(run.level, run.diff));
                // On the beat the shot goes when the beat comes, not when the timer fell due:
                // carrying that lateness would bring the next shot in early. Without the
                // clock the remainder is carried so the rate holds at any frame rate.
                e->fire_cd = clock ? interval : timers::restart(e->fire_cd, interval, delta);
                // Called after fire_cd is set, because the Spiral pattern replaces it with its own
                // shorter delay.
                single_fire(e);
            }
        }
    } else {
        e->pos += e->leave_dir * float(LEAVE_SPEED * delta);
        // The sides are 60 units beyond the field's width of 288. The test runs only while
        // leaving, so an attacker still flying in cannot be removed by it.
        if (e->pos.y < -60 || e->pos.y > view_().field_h + 60 || e->pos.x < -60 || e->pos.x > 348) {
            // Escaped, not killed.
            e->alive = false;
            waves_.single_air = std::max<int64_t>(0, waves_.single_air - 1);
            scene.free(e->node);
            e->node = nullptr;
            return;
        }
    }
    if (e->node) e->node->pos = e->pos;
}

void Enemies::single_fire(Enemy* e) {
    if (!e || !e->alive) return;
    // At level 5 and speed 1 this is 120 units/s; the patterns below scale it.
    double v = (105 + 3.0 * run.level) * levels::enemy_speed(run.level, run.diff);
    Vec2 d = dir_of(e->fire_dir);
    double th = std::atan2(d.y, d.x);
    Vec2 c = e->pos;
    Vec2 ship{float(run.player_x), float(run.player_y)};
    using enemy_data::SingleFire;
    const SingleFire f = e->fire_spec;
    auto shot = [&](Vec2 from, Vec2 vel) { return ebullet(from, vel, SINGLE_DMG, enemy_data::ShotKind::Bolt); };
    // Toward the ship; straight along the base direction when it sits on the enemy.
    Vec2 aim = (ship - c).length() > 0 ? (ship - c).normalized() : d;
    if (f == SingleFire::Aimed) {
        shot(c, aim * float(v));
    } else if (f == SingleFire::Fan3 || f == SingleFire::Fan5) {
        int n = f == SingleFire::Fan3 ? 3 : 5;
        // Centres the fan on the base direction: three shots lie at -0.32, 0 and 0.32 rad, five
        // reach 0.64 rad to each side.
        for (int i = 0; i < n; ++i) shot(c, heading(th + (i - (n - 1) / 2.0) * 0.32) * float(v));
    } else if (f == SingleFire::Burst) {
        for (int i = 0; i < 4; ++i) shot(c, d * float(v));
    } else if (f == SingleFire::Volley) {
        // A column straight down whatever fire_dir says, with shots starting 10, 18 and so on to
        // 50 units below the enemy.
        for (int i = 0; i < 6; ++i) shot(c + Vec2{0, float(10 + 8 * i)}, {0, float(v)});
    } else if (f == SingleFire::Sweep) {
        // Nine shots across 1.8 rad, 0.225 rad apart, with the middle one on the base direction.
        for (int i = 0; i < 9; ++i) shot(c, heading(th - 0.9 + 1.8 * i / 8.0) * float(0.9 * v));
    } else if (f == SingleFire::Ring) {
        for (int i = 0; i < 10; ++i) shot(c, heading(2 * M_PI * i / 10.0) * float(0.85 * v));
    } else if (f == SingleFire::Cross) {
        for (int i = 0; i < 4; ++i) shot(c, heading(M_PI / 2 * i) * float(0.9 * v));
    } else if (f == SingleFire::Diag) {
        for (int i = 0; i < 4; ++i) shot(c, heading(M_PI / 4 + M_PI / 2 * i) * float(0.9 * v));
    } else if (f == SingleFire::Spiral) {
        // The angle comes from the millisecond clock, at 4 rad/s, so no state is kept between
        // shots. Shots 0.14 s apart differ by 0.56 rad; with music playing each still waits for a
        // beat.
        shot(c, heading(0.004 * double(plat.now_ms())) * float(0.9 * v));
        e->fire_cd = 0.14;
    } else if (f == SingleFire::Homing) {
        ebullet(c, aim * float(0.55 * v), SINGLE_DMG, enemy_data::ShotKind::Rocket);
    } else if (f == SingleFire::Ricochet) {
        // The sideways part of at most 0.6 against 1 down keeps the shot within about 31 degrees
        // of vertical.
        Vec2 dir = Vec2{float(dice::uniform_real(rng, -0.6, 0.6)), 1}.normalized();
        Bullet* b = shot(c, dir * float(0.9 * v));
        // The flag can be set after creation because ebullet returns the record already stored in
        // the field; update_ebullets acts on it from its next pass.
        if (b) b->ricochet = true;
    } else if (f == SingleFire::Drop) {
        for (float ox : {-14.0f, 0.0f, 14.0f})
            shot(c + Vec2{ox, 8}, {float(dice::uniform_real(rng, -20, 20)), float(1.05 * v)});
    } else if (f == SingleFire::Laser) {
        // Points straight down regardless of fire_dir, and ebeam turns a negative length into zero
        // if the enemy is below the field.
        ebeam(c + Vec2{0, 12}, {0, 1}, view_().field_h - c.y, 2, 0.55, 0.32);
    } else {
        shot(c, d * float(v));
    }
}
