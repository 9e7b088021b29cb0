// Whole-number arithmetic that stops at the 64-bit limits instead of wrapping: money, levels
// and counts can come from the save or the command line at the very edge of the range.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace sat {

constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
constexpr int64_t MIN = std::numeric_limits<int64_t>::min();

inline int64_t add(int64_t a, int64_t b) {
    int64_t r;
    return __builtin_add_overflow(a, b, &r) ? (b > 0 ? MAX : MIN) : r;
}

inline int64_t sub(int64_t a, int64_t b) {
    int64_t r;
    return __builtin_sub_overflow(a, b, &r) ? (b < 0 ? MAX : MIN) : r;
}

inline int64_t mul(int64_t a, int64_t b) {
    int64_t r;
    return __builtin_mul_overflow(a, b, &r) ? ((a < 0) != (b < 0) ? MIN : MAX) : r;
}

// A real cut toward zero; NaN is 0.
inline int64_t from(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 9223372036854775807.0) return MAX;
    if (d <= -9223372036854775808.0) return MIN;
    return int64_t(std::trunc(d));
}

}  // namespace sat
