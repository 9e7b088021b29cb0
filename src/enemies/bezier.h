// The cubic Bézier every entry flight, squadron route and attack run follows.
#pragma once
#include "platform/types.h"

inline Vec2 bezier3(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, double t) {
    double u = 1.0 - t;
    double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {float(p0.x * a + p1.x * b + p2.x * c + p3.x * d), float(p0.y * a + p1.y * b + p2.y * c + p3.y * d)};
}
