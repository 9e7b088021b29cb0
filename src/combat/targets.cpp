// What seeking projectiles and lock-on darts steer at.
#include "combat/targets.h"
#include <algorithm>
#include <vector>

namespace targets {

bool intercept(const Field& field, Vec2 p, double reach, Vec2& out) {
    // Serves as both limit and best so far, so a target exactly at `reach` does not count. When
    // nothing is found, `out` keeps its old value.
    double best = reach;
    bool found = false;
    for (const auto& b : field.ebullets) {
        if (!b->hittable) continue;
        double d = (b->pos - p).length();
        if (d < best) { best = d; out = b->pos; found = true; }
    }
    return found;
}

bool homing(const Field& field, const Boss* boss, Vec2 p, double reach, Vec2& out) {
    double best = reach;
    bool found = false;
    for (const auto& e : field.enemies) {
        if (!e->alive) continue;
        double d = (e->pos - p).length();
        if (d < best) { best = d; out = e->pos; found = true; }
    }
    // The boss must beat the nearest enemy's distance, so a tie goes to the enemy.
    if (boss && boss->alive && (boss->pos - p).length() < best) {
        out = boss->pos;
        found = true;
    }
    return found;
}

bool lock(const Field& field, const Boss* boss, Vec2 ship, int64_t pick, Enemy*& enemy, bool& is_boss) {
    struct T { Enemy* e; double d; };
    std::vector<T> all;
    for (const auto& e : field.enemies)
        if (e->alive) all.push_back({e.get(), (e->pos - ship).length()});
    if (boss && boss->alive) all.push_back({nullptr, (boss->pos - ship).length()});
    enemy = nullptr;
    is_boss = false;
    if (all.empty()) return false;
    // Stable, so equal distances keep the field's order with the boss last, and the same pick
    // gives the same target.
    std::stable_sort(all.begin(), all.end(), [](const T& a, const T& b) { return a.d < b.d; });
    // With 3 targets a pick of -5 takes index 2, the farthest. The empty list was turned away
    // above, as the remainder needs a nonzero size.
    const T& t = all[size_t((pick < 0 ? -pick : pick) % int64_t(all.size()))];
    enemy = t.e;
    is_boss = t.e == nullptr;
    return true;
}

}  // namespace targets
