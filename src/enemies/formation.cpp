// The formation: entry flights, squadron routes, the sway, attack runs and the return to the
// slots, and the two formation timers (aimed shots and dives) held to the music's grid.
#include <algorithm>
#include <cmath>
#include <optional>
#include "tables/rhythm.h"
#include "core/format.h"
#include "enemies/enemies.h"
#include "core/timers.h"
#include "enemies/bezier.h"
#include "tables/enemy_data.h"
#include "tables/levels.h"
#include "platform/dice.h"

namespace {

// Moves each enemy according to its state and decides when the formation shoots and dives.
// update_enemies is the per-frame driver: lone attackers go to update_single, the others are
// entering, on an attack path, returning or swaying in their slot. Its two timers then lead to
// enemy_shoot and start_dive, at once or through a pending flag that waits for the music.
// start_dive chooses idle enemies by the current scheme, and send_attacker only gives them a path,
// which the next update begins to fly. Enemies that leave stay in field.enemies with alive false
// and no node.
constexpr double RETURN_DOWN = 150.0, RETURN_SIDE = 70.0;

// Takes an enemy out of play without crediting a kill. The record stays in the list, so the index
// loop in update_enemies stays valid, and the null node keeps later code off the freed sprite.
void release(Scene& scene, Enemy& e) {
    e.alive = false;
    scene.free(e.node);
    e.node = nullptr;
}

// Nothing for an id the catalogue does not hold.
std::optional<enemy_data::FormKind> form_kind(const std::string& id) {
    auto it = enemy_data::FORM_SCHEMES.find(id);
    if (it == enemy_data::FORM_SCHEMES.end()) return std::nullopt;
    return it->second.kind;
}

}  // namespace

int64_t Enemies::attacker_count() const {
    int64_t n = 0;
    // An enemy on its way back has had its path cleared and no longer counts, so it frees its
    // place in the air as soon as the run ends. A path just set by send_attacker counts at once,
    // which lets start_dive recheck the cap inside its loops.
    for (const auto& e : field.enemies)
        if (e->alive && (e->single || e->path.size() == 4)) ++n;
    return n;
}

// Enemies sitting in their slots, free to be sent. The pointers do not own anything; they are
// meant for use within the call that asked for them.
std::vector<Enemy*> Enemies::formation_idle() const {
    std::vector<Enemy*> out;
    for (const auto& e : field.enemies)
        if (e->alive && !e->entering && !e->returning && !e->raid && !e->single && e->path.empty())
            out.push_back(e.get());
    return out;
}

// Gives null for an empty list, which send_attacker accepts. Of two equally near enemies the
// earlier in the list wins.
Enemy* Enemies::nearest_by_x(const std::vector<Enemy*>& list) const {
    Enemy* best = nullptr;
    double bd = 0;
    for (Enemy* e : list) {
        double d = std::abs(e->pos.x - run.player_x);
        if (!best || d < bd) { best = e; bd = d; }
    }
    return best;
}

Enemy* Enemies::edge_by_x(const std::vector<Enemy*>& list, int side) const {
    Enemy* best = nullptr;
    double bv = 0;
    for (Enemy* e : list) {
        // Multiplying by side turns one search for the maximum into both edges: with side -1, x
        // values 60 and 200 become -60 and -200, so 60, the leftmost, wins.
        double v = double(e->pos.x) * side;
        if (!best || v > bv) { best = e; bv = v; }
    }
    return best;
}

std::vector<Enemy*> Enemies::sorted_by_x(const std::vector<Enemy*>& list) const {
    std::vector<Enemy*> out = list;
    auto key = [this](const Enemy* e) { return std::abs(e->pos.x - run.player_x); };
    // An insertion sort on a copy of the list. The strict comparison keeps list order among
    // enemies at the same distance from the ship.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && key(out[j]) < key(out[j - 1]); --j) std::swap(out[j], out[j - 1]);
    return out;
}

void Enemies::send_attacker(Enemy* e, enemy_data::DiveMode mode, double dx, double slow) {
    using enemy_data::DiveMode;
    if (!e || !e->alive) return;
    // Counted before the path is set, so that the log line can add one for this enemy.
    int64_t before = attacker_count();
    // From level 5 some dives also fire a beam, only from the upper half of the field. The beam
    // stays where it was fired while the enemy flies on.
    if (run.level >= 5 && dice::chance(rng, 0.34) && e->pos.y < view_().field_h * 0.5)
        ebeam(e->pos + Vec2{0, 12}, {0, 1}, view_().field_h - e->pos.y, 1, 0.5, 0.28);
    Vec2 f = e->pos;
    // The target is fixed at launch and the path does not follow the ship afterwards. With the
    // ship at 280 and dx 70 the sum of 350 is clamped to 258.
    Vec2 T{float(std::clamp(run.player_x + dx, 30.0, 258.0)), float(view_().player_start_y - 40)};
    if (mode == DiveMode::Cross) e->path = {f, {(f.x + 144) / 2, f.y + 70}, {144, 250}, {144, 400}};
    else if (mode == DiveMode::Spiral) e->path = {f, {f.x + 90, f.y + 60}, {f.x - 90, f.y + 150}, {f.x + 30, f.y + 220}};
    else if (mode == DiveMode::Zigzag) e->path = {f, {f.x + 70, f.y + 90}, {f.x - 70, f.y + 150}, T};
    else if (mode == DiveMode::Exit) e->path = {f, {f.x, f.y + 80}, {T.x, 380}, {T.x, 570}};
    else e->path = {f, {f.x, f.y + 90}, {T.x, 300}, T};
    if (e->node) e->node->texture = shape_tex(enemy_data::Shape::Attacker, e->tier);
    e->path_t = 0;
    // Decides what update_enemies does at the end of the path: an Exit run is released there, the
    // other modes come back to their slot.
    e->path_return = mode != DiveMode::Exit;
    // At speed 1 a normal run takes 2.2 s and a Lure run, with slow 1.8, takes 3.96 s; the floor
    // of 0.8 s keeps fast levels from making it shorter.
    e->path_dur = std::max(0.8, 2.2 * slow / levels::enemy_speed(run.level, run.diff));
    if (sw.attack_debug) {
        std::optional<enemy_data::FormKind> kind = form_kind(waves_.form_scheme);
        log(fmt("отстрел: схема %s (%s), режим %s, в воздухе %d из %d", waves_.form_scheme.c_str(),
                kind ? name(*kind) : "?", name(mode), int(before + 1), int(levels::max_air(run.diff))));
    }
}

void Enemies::formation_volley() {
    std::vector<Enemy*> idle = formation_idle();
    size_t k = idle.size();
    if (k == 0) return;
    size_t shots = std::min<size_t>(6, k);
    double v = (110 + 3.0 * run.level) * levels::enemy_speed(run.level, run.diff);
    for (size_t i = 0; i < shots; ++i) {
        // Spreads the shots evenly over the idle list: with 10 enemies and 6 shots the indices are
        // 0, 1, 3, 5, 6 and 8. With six or fewer each fires once.
        Enemy* e = idle[i * k / shots];
        ebullet(e->pos + Vec2{0, 16}, {0, float(v)}, 1, (run.level >= 3 && i % 2 == 1) ? enemy_data::ShotKind::Wave : enemy_data::ShotKind::Bolt);
    }
}

void Enemies::enemy_shoot() {
    std::vector<Enemy*> cand;
    // Only enemies inside the field: one still waiting above it would fire a shot that is
    // dropped the next frame, its sound already played.
    for (const auto& e : field.enemies)
        if (e->alive && !e->returning && (e->raid || !e->entering) && e->pos.x >= 0 && e->pos.x <= VIEW_W &&
            e->pos.y >= 0 && e->pos.y <= view_().field_h)
            cand.push_back(e.get());
    if (cand.empty()) return;
    Enemy* e = cand[dice::pick(rng, cand.size())];
    double u = dice::unit(rng);
    using enemy_data::ShotKind;
    // One roll is split into bands. Level 1 has bolts only; levels 2 and 3 add rockets below 0.18;
    // from level 4 the band from 0.18 to 0.36 gives waves, which leaves 64 % bolts.
    ShotKind kind = (run.level >= 2 && u < 0.18) ? ShotKind::Rocket : (run.level >= 4 && u < 0.36) ? ShotKind::Wave : ShotKind::Bolt;
    Vec2 to = Vec2{float(run.player_x), float(run.player_y)} - e->pos;
    Vec2 a = to.normalized() * float((95 + 3.0 * run.level) * levels::enemy_speed(run.level, run.diff));
    if (kind == ShotKind::Rocket) a *= 0.6f;
    // Keeps the shot heading down even when the ship is level with the enemy or above it: an aim
    // of (98, 0) becomes (42, 95).
    Vec2 vel{std::clamp(a.x, -42.0f, 42.0f), std::max(95.0f, a.y)};
    ebullet(e->pos + Vec2{0, 16}, vel, 1, kind);
}

void Enemies::start_dive() {
    using enemy_data::DiveMode;
    using enemy_data::FormKind;
    // An unknown scheme id acts as One, which reaches the last branch and sends one random idle
    // enemy.
    FormKind kind = form_kind(waves_.form_scheme).value_or(FormKind::One);
    int64_t cap = levels::max_air(run.diff);
    // These three kinds are handled before the idle check, so reinforcements and meteors can come
    // even when nobody sits in a slot.
    if (kind == FormKind::Volley) { formation_volley(); return; }
    if (kind == FormKind::Reinforce) { spawn_reinforcement(); return; }
    if (kind == FormKind::Meteor) { spawn_meteor(); return; }
    std::vector<Enemy*> idle = formation_idle();
    if (idle.empty()) return;
    auto any = [&]() { return idle[dice::pick(rng, idle.size())]; };
    if (kind == FormKind::Nearest) {
        send_attacker(nearest_by_x(idle), DiveMode::Return);
    } else if (kind == FormKind::Two || kind == FormKind::Edges || kind == FormKind::Parallel) {
        double dx = kind == FormKind::Parallel ? 70.0 : 0.0;
        Enemy* l = edge_by_x(idle, -1);
        Enemy* r = edge_by_x(idle, 1);
        send_attacker(l, DiveMode::Return, -dx);
        // With one idle enemy both edges are the same one, and a second send would only restart
        // its path. The cap is rechecked because the first send has just raised the count.
        if (r != l && attacker_count() < cap) send_attacker(r, DiveMode::Return, dx);
    } else if (kind == FormKind::Three) {
        std::vector<Enemy*> sorted = sorted_by_x(idle);
        for (size_t i = 0; i < sorted.size() && i < 3 && attacker_count() < cap; ++i) send_attacker(sorted[i], DiveMode::Return);
    } else if (kind == FormKind::Row) {
        for (Enemy* e : idle) {
            if (attacker_count() >= cap) break;
            // Tests the home slot and not the current position; the 1 unit of slack absorbs
            // rounding in the row's y.
            if (e->home.y >= FORM_Y + 2 * ROW_STEP - 1) send_attacker(e, DiveMode::Return);
        }
    } else if (kind == FormKind::Cross) {
        for (Enemy* e : idle) {
            if (attacker_count() >= cap) break;
            // Only enemies more than 1.4 columns from the centre line x = 144 cross over.
            if (std::abs(e->pos.x - 144.0) > 1.4 * COL_STEP) send_attacker(e, DiveMode::Cross);
        }
    } else if (kind == FormKind::Spiral) {
        send_attacker(any(), DiveMode::Spiral);
    } else if (kind == FormKind::Zigzag) {
        send_attacker(any(), DiveMode::Zigzag);
    } else if (kind == FormKind::Exit) {
        send_attacker(any(), DiveMode::Exit);
    } else if (kind == FormKind::Lure) {
        send_attacker(nearest_by_x(idle), DiveMode::Return, 0.0, 1.8);
    } else {
        send_attacker(any(), DiveMode::Return);
    }
}

void Enemies::update_enemies(double delta) {
    double rate = levels::enemy_rate(run.level, run.diff);
    // The swing widens with the level, to 22 units at level 4 for example, but is capped so that
    // an enemy with its slot at FORM_X keeps 2 units between its sprite and the edge.
    double sway = std::min(16 + 1.5 * run.level, FORM_X - ENEMY_W * 0.5 - 2) * hooks_.sway_phase();
    for (size_t i = 0; i < field.enemies.size(); ++i) {
        Enemy& e = *field.enemies[i];
        if (!e.alive) continue;
        if (e.single) {
            update_single(&e, delta);
            continue;
        }
        if (e.entering) {
            e.enter_delay -= delta;
            if (e.enter_delay > 0) continue;
            e.enter_t = std::min(1.0, e.enter_t + delta / std::max(1e-6, e.enter_dur));
            // During entry home is the end point of the current curve. It becomes the real slot
            // only with the last segment, so code that reads home must rule out entering enemies
            // first.
            e.pos = bezier3(e.p0, e.p1, e.p2, e.home, e.enter_t);
            if (e.enter_t >= 1) {
                if (!e.segs.empty()) {
                    Seg s = e.segs.front();
                    e.segs.erase(e.segs.begin());
                    if (s.size() == 4) { e.p0 = s[0]; e.p1 = s[1]; e.p2 = s[2]; e.home = s[3]; }
                    // The next segment starts from zero with the same enter_dur; time left over
                    // from the finished one is dropped.
                    e.enter_t = 0;
                } else if (e.raid) {
                    release(scene, e);  // flown off, not killed
                    continue;
                } else {
                    e.entering = false;
                    e.pos = e.home;
                }
            }
        } else if (e.path.size() == 4) {
            e.path_t = std::min(1.0, e.path_t + delta / std::max(1e-6, e.path_dur));
            e.pos = bezier3(e.path[0], e.path[1], e.path[2], e.path[3], e.path_t);
            if (e.path_t >= 1) {
                e.path.clear();
                if (!e.path_return) {
                    release(scene, e);  // escaped off the bottom
                    continue;
                }
                if (e.node) e.node->texture = shape_tex(enemy_data::Shape::Bat, e.tier);
                e.returning = true;
                // Re-enters from just above the top edge, over its slot.
                e.pos = {e.home.x, -16};
            }
        } else if (e.returning) {
            e.pos.y += float(RETURN_DOWN * delta);
            // Chases the swaying slot, not the resting one, at no more than 70 units/s sideways,
            // so that it arrives close to where the slot branch will put it.
            double tx = e.home.x + sway;
            double step = RETURN_SIDE * delta;
            e.pos.x = float(e.pos.x + std::clamp(tx - e.pos.x, -step, step));
            if (e.pos.y >= e.home.y - 2) {
                e.pos.y = e.home.y;
                e.returning = false;
            }
        } else {
            // Computed afresh from home each frame, so rounding never builds up into drift.
            e.pos = {float(e.home.x + sway), e.home.y};
        }
        if (e.node) e.node->pos = e.pos;
    }

    bool clock = hooks_.music_t() >= 0;
    waves_.shoot_timer -= delta;
    if (timers::ran_out(waves_.shoot_timer)) {
        // At level 10 with rate 2 this is 1.3 / 2 = 0.65 s; the floor is 0.35 s.
        waves_.shoot_timer = timers::restart(waves_.shoot_timer, std::max(0.35, (1.5 - 0.02 * run.level) / rate), delta);
        // A flag and not a count: timer runs that end before the next grid point merge into one
        // shot. Dives below work the same way on the whole beat.
        if (clock) waves_.shoot_pending = true;
        else enemy_shoot();
    }
    if (waves_.shoot_pending && hooks_.rhythm_ready(rhythm::s8())) {
        waves_.shoot_pending = false;
        enemy_shoot();
    }
    waves_.dive_timer -= delta;
    if (timers::ran_out(waves_.dive_timer)) {
        waves_.dive_timer = timers::restart(waves_.dive_timer, std::max(1.3, (3.4 - 0.04 * run.level) / rate), delta);
        if (clock) waves_.dive_pending = true;
        else start_dive();
    }
    if (waves_.dive_pending && hooks_.rhythm_ready(rhythm::beat())) {
        waves_.dive_pending = false;
        start_dive();
    }

    float pulse = sw.rhythm_on ? float(1 + 0.06 * hooks_.beat_pulse()) : 1.0f;
    for (auto& e : field.enemies) {
        if (!e->alive || !e->node) continue;
        if (sw.rhythm_on) e->node->scale = {pulse, pulse};
        if (e->hit_flash > 0) {
            e->hit_flash = std::max(0.0, e->hit_flash - delta);
            e->node->tint = Color(1.9f, 1.55f, 1.7f);
        } else {
            // The tint is rewritten every frame, so a colour set on an enemy's node elsewhere does
            // not last.
            e->node->tint = Color(1, 1, 1);
        }
    }
}
