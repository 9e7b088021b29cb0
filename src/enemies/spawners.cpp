// Putting enemies on the field: the 6 x 3 formation (swooping or dropping in by columns),
// squadrons from the scheme table, meteors, reinforcements and free-form squadrons.
#include <algorithm>
#include "core/format.h"
#include "enemies/enemies.h"
#include "tables/enemy_data.h"
#include "tables/levels.h"
#include "platform/dice.h"

namespace {

// Centre of the formation cell in column c (0 to COLS - 1) and row r (0 to ROWS - 1); callers use
// it as the home an enemy flies to.
Vec2 slot(int c, int r) {
    return {float(Enemies::FORM_X + Enemies::COL_STEP * c), float(Enemies::FORM_Y + Enemies::ROW_STEP * r)};
}

}  // namespace

// Every spawner ends here: the sprite starts at the first control point.
Enemy* Enemies::launch(std::unique_ptr<Enemy> e) {
    // The caller must have set p0 already: both the enemy and its scene node are put there now, so
    // no frame shows them elsewhere.
    e->entering = true;
    e->enter_t = 0;
    e->pos = e->p0;
    if (e->node) e->node->pos = e->pos;
    // Take the raw pointer before the move empties e. The field's list owns the enemy from here
    // on, and the returned pointer only borrows it.
    Enemy* out = e.get();
    field.enemies.push_back(std::move(e));
    return out;
}

// Reads waves_.form_scheme, so the scheme must be chosen before the call. A Dendi scheme is handed
// over whole, since that spawner does its own counting and timer setup.
void Enemies::spawn_wave() {
    auto it = enemy_data::FORM_SCHEMES.find(waves_.form_scheme);
    if (it != enemy_data::FORM_SCHEMES.end() && it->second.kind == enemy_data::FormKind::Dendi) {
        spawn_wave_dendi();
        return;
    }
    double m = levels::enemy_speed(run.level, run.diff);
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            auto e = new_enemy(enemy_data::ENEMY_TIER_BY_ROW[size_t(r)]);
            Vec2 p = slot(c, r);
            e->home = p;
            e->enter_dur = 1.15 / m;
            // Rows follow each other by 0.18 s and columns by 0.07 s. At m = 1 the first enemy
            // waits 0.25 s and the last (r = 2, c = 5) 0.25 + 0.36 + 0.35 = 0.96 s; a higher m
            // shortens delay and flight alike.
            e->enter_delay = (0.25 + 0.18 * r + 0.07 * c) / m;
            // A quadratic swoop through k, written as a cubic.
            e->p0 = {float(p.x + (c - 2.5) * 26), float(-70 - 34 * r)};
            // k lies on the opposite side of the slot from p0, so the paths cross. For c = 0 the
            // start is 65 units left of the slot and k is 175 right of it; c = 5 mirrors that.
            Vec2 k{float(p.x - (c - 2.5) * 70), 46};
            e->p1 = e->p0 + (k - e->p0) * 0.6667f;
            e->p2 = p + (k - p) * 0.6667f;
            launch(std::move(e));
        }
    run.run_spawn += ROWS * COLS;
    double rate = levels::enemy_rate(run.level, run.diff);
    // The first shot and dive come sooner with level and rate: at level 10 and rate 1 the shot
    // timer is 1.25 s and the dive timer 2.9 s. The floors hold even where the level term would
    // push the value below zero.
    waves_.shoot_timer = std::max(0.35, (1.45 - 0.02 * run.level) / rate);
    waves_.dive_timer = std::max(1.1, (3.2 - 0.03 * run.level) / rate);
}

void Enemies::spawn_wave_dendi() {
    double m = levels::enemy_speed(run.level, run.diff);
    // Default tiers by row: only the third row depends on difficulty. A scheme with an entry for
    // this difficulty replaces all three below.
    std::array<int64_t, 3> tiers = {enemy_data::ENEMY_TIER_BY_ROW[0], enemy_data::ENEMY_TIER_BY_ROW[1],
                                    run.diff <= 1 ? enemy_data::TIER_FRAGILE
                                              : run.diff == 2 ? enemy_data::TIER_MEDIUM : enemy_data::TIER_TOUGH};
    auto it = enemy_data::FORM_SCHEMES.find(waves_.form_scheme);
    if (it != enemy_data::FORM_SCHEMES.end()) {
        auto rows = it->second.rows.find(run.diff);
        if (rows != it->second.rows.end()) tiers = rows->second;
    }
    for (int c = 0; c < COLS; ++c)
        for (int r = 0; r < ROWS; ++r) {
            auto e = new_enemy(tiers[size_t(r)]);
            Vec2 p = slot(c, r);
            e->home = p;
            e->enter_dur = 0.26 / m;
            // Here the column sets the pace: 0.3 s between columns against 0.06 s between rows. At
            // m = 1 a column's third enemy lands at 0.12 + 0.26 = 0.38 s, just after the next
            // column has started.
            e->enter_delay = (0.3 * c + 0.06 * r) / m;
            // All control points share the slot's x, so each enemy drops straight down. Lower rows
            // start higher up (-46, -76, -106) and stay apart on the way in.
            e->p0 = {p.x, float(-46 - 30 * r)};
            e->p1 = {p.x, float(-20 - 18 * r)};
            e->p2 = {p.x, p.y - 30};
            launch(std::move(e));
        }
    run.run_spawn += ROWS * COLS;
    double rate = levels::enemy_rate(run.level, run.diff);
    waves_.shoot_timer = std::max(0.45, (1.7 - 0.02 * run.level) / rate);
    waves_.dive_timer = std::max(1.3, (3.6 - 0.03 * run.level) / rate);
}

void Enemies::spawn_group(const std::string& id) {
    enemy_data::GroupScheme sc = enemy_data::group_scheme(id);
    // An empty scheme leaves the spawn count and the timers as they were.
    if (sc.empty()) return;
    double s = levels::raid_speed(run.level, run.diff);
    std::vector<enemy_data::GroupPart> parts;
    // Explicit parts win, then the first leg of a multi-leg route, then the single route. Both
    // fallbacks become one part, so the loop below has one shape to handle.
    if (!sc.parts.empty()) parts = sc.parts;
    else if (!sc.route_all.empty()) parts.push_back({sc.offsets, sc.route_all.front()});
    else parts.push_back({sc.offsets, sc.route});
    std::vector<int64_t> tiers = sc.tiers;
    // Extras add up: difficulty 3 also gets those marked 1 and 2. They join the first part only,
    // and there is always one, because every branch above leaves parts non-empty.
    for (const auto& x : sc.extra)
        if (x.diff <= run.diff) {
            parts.front().offsets.push_back(x.offset);
            tiers.push_back(x.tier);
        }
    // The tier lookup takes a remainder by tiers.size(), so the list must not be empty.
    if (tiers.empty()) tiers.push_back(enemy_data::TIER_FRAGILE);
    int64_t n = 0;
    for (const auto& part : parts) {
        enemy_data::Route route = part.route;
        Vec2 shift{0, 0};
        // Slides the whole route sideways so that it starts at the player's x at launch; the shape
        // is unchanged. A route starting at 100 with the player at 160 moves by 60.
        if (sc.aim_player) shift = {float(run.player_x - route[0].x), 0};
        for (Vec2& p : route) p += shift;
        for (Vec2 o : part.offsets) {
            // n runs on across parts and tiers repeat when short: five machines with two tiers get
            // 0, 1, 0, 1, 0.
            auto e = new_enemy(tiers[size_t(n) % tiers.size()]);
            e->raid = true;
            e->enter_dur = std::max(0.6, sc.dur / s);
            // Stagger is plain seconds, not divided by s: with 0.2 the third machine leaves at 0.4
            // s at every speed.
            e->enter_delay = double(n) * sc.stagger;
            e->p0 = route[0] + o;
            e->p1 = route[1] + o;
            e->p2 = route[2] + o;
            e->home = route[3] + o;
            // Leg 0 is already flown through p0 to home, so the further legs start at 1. They need
            // the same shift and offset to keep the machine in its place in the squadron.
            for (size_t k = 1; k < sc.route_all.size(); ++k) {
                Seg seg;
                for (Vec2 p : sc.route_all[k]) seg.push_back(p + shift + o);
                e->segs.push_back(seg);
            }
            launch(std::move(e));
            ++n;
        }
    }
    run.run_spawn += n;
    double rate = levels::enemy_rate(run.level, run.diff);
    waves_.shoot_timer = std::max(0.5, 1.6 / rate);
    waves_.dive_timer = 99.0;  // no formation dives while squadrons fly
    if (sw.attack_debug) {
        log(fmt("звено %s: скорость %.2f (медленнее в %.2f раза), маршрут %.2f с, машин %d", id.c_str(), s,
                1 / levels::RAID_SLOWDOWN, sc.dur / s, int(n)));
        std::string list;
        // Uses the same remainder as the launch loop, so the logged tiers match the machines
        // launched.
        for (int64_t i = 0; i < n; ++i) list += (i ? "," : "") + std::to_string(tiers[size_t(i) % tiers.size()]);
        log(fmt("звено %s: %d машин, классы %s", id.c_str(), int(n), list.c_str()));
    }
}

void Enemies::spawn_meteor() {
    auto e = new_enemy(enemy_data::TIER_MEDIUM);
    e->raid = true;
    // The 0.8 s floor is reached at enemy speed 2.5; beyond that meteors get no faster.
    e->enter_dur = std::max(0.8, 2.0 / levels::enemy_speed(run.level, run.diff));
    e->enter_delay = 0;
    // The player's x is read once, at launch. Only the start is random; the last three points
    // share this x, so the path bends towards it and ends in a vertical fall.
    float sx = float(run.player_x);
    e->p0 = {float(dice::uniform_real(rng, 70, 218)), -60};
    e->p1 = {sx, 140};
    e->p2 = {sx, 300};
    e->home = {sx, 575};
    launch(std::move(e));
    run.run_spawn += 1;
}

void Enemies::spawn_reinforcement() {
    int c = int(dice::uniform_int(rng, 0, COLS - 1));
    int r = int(dice::uniform_int(rng, 0, ROWS - 1));
    auto e = new_enemy(enemy_data::ENEMY_TIER_BY_ROW[size_t(r)]);
    Vec2 p = slot(c, r);
    e->home = p;
    e->enter_dur = std::max(0.7, 1.15 / levels::enemy_speed(run.level, run.diff));
    e->enter_delay = 0;
    // The control points lean 44 right, then 26 left of the slot's column, giving a slight weave
    // on the way down.
    e->p0 = {p.x, -70};
    e->p1 = {p.x + 44, -16};
    e->p2 = {p.x - 26, 36};
    launch(std::move(e));
    run.run_spawn += 1;
}

void Enemies::spawn_squadron(const std::vector<SquadUnit>& units, bool count_stats) {
    double m = levels::enemy_speed(run.level, run.diff);
    for (const SquadUnit& unit : units) {
        int64_t tier = enemy_data::TIER_FRAGILE;
        // Fragile comes up 55% of the time, medium 0.45 x 0.8 = 36% and tough 9%. A unit uses one
        // random draw when fragile and two otherwise, so changing this shifts every later draw.
        if (!dice::chance(rng, 0.55)) tier = dice::chance(rng, 0.8) ? enemy_data::TIER_MEDIUM : enemy_data::TIER_TOUGH;
        auto e = new_enemy(tier);
        e->raid = true;
        e->enter_dur = unit.dur / m;
        e->enter_delay = unit.delay;
        e->p0 = unit.p0;
        e->p1 = unit.p1;
        e->p2 = unit.p2;
        e->home = unit.p3;
        e->counted = count_stats;
        launch(std::move(e));
    }
    // The total rises only when the units are also marked as counted, which keeps the two figures
    // in agreement.
    if (count_stats) run.run_spawn += int64_t(units.size());
}
