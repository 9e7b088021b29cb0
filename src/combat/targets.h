// What seeking projectiles and lock-on darts steer at: read off the field and the boss as
// they stand, nothing else.
#pragma once
#include <cstdint>
#include "core/field.h"
#include "core/records.h"

namespace targets {
// The nearest shootable enemy projectile closer than `reach` to p; false when there is none.
bool intercept(const Field& field, Vec2 p, double reach, Vec2& out);
// The nearest living enemy, or the boss (boss may be null), closer than `reach` to p.
bool homing(const Field& field, const Boss* boss, Vec2 p, double reach, Vec2& out);
// A lock-on dart's target: the living enemies and the boss by distance from the ship, the
// |pick|-th of them round the list; an enemy, or the boss (is_boss), or nothing (false).
bool lock(const Field& field, const Boss* boss, Vec2 ship, int64_t pick, Enemy*& enemy, bool& is_boss);
}  // namespace targets
