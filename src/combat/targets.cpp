// What seeking projectiles and lock-on darts steer at.
#include <algorithm>
#include "core/game.h"

bool Game::_intercept_target(Vec2 p, double reach, Vec2& out) const {
    double best = reach;
    bool found = false;
    for (const auto& b : field.ebullets) {
        if (!b->hittable) continue;
        double d = (b->pos - p).length();
        if (d < best) { best = d; out = b->pos; found = true; }
    }
    return found;
}

bool Game::_homing_target(Vec2 p, double reach, Vec2& out) const {
    double best = reach;
    bool found = false;
    for (const auto& e : field.enemies) {
        if (!e->alive) continue;
        double d = (e->pos - p).length();
        if (d < best) { best = d; out = e->pos; found = true; }
    }
    if (boss_fight.boss && boss_fight.boss->alive && (boss_fight.boss->pos - p).length() < best) {
        out = boss_fight.boss->pos;
        found = true;
    }
    return found;
}

bool Game::_lock_target(int64_t pick, Enemy*& enemy, bool& is_boss) const {
    struct T { Enemy* e; double d; };
    Vec2 ship_c{float(run.player_x), float(run.player_y)};
    std::vector<T> all;
    for (const auto& e : field.enemies)
        if (e->alive) all.push_back({e.get(), (e->pos - ship_c).length()});
    if (boss_fight.boss && boss_fight.boss->alive) all.push_back({nullptr, (boss_fight.boss->pos - ship_c).length()});
    enemy = nullptr;
    is_boss = false;
    if (all.empty()) return false;
    std::stable_sort(all.begin(), all.end(), [](const T& a, const T& b) { return a.d < b.d; });
    const T& t = all[size_t((pick < 0 ? -pick : pick) % int64_t(all.size()))];
    enemy = t.e;
    is_boss = t.e == nullptr;
    return true;
}
