// Our own distribution functions on the game's one generator (any source of 64-bit words).
// The standard library's distributions may differ between C++ libraries, so the same seed
// would give another run in another build; these use only exact integer steps and one
// rounding, the same everywhere.
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace dice {

// Uniform in [0, 1): one 64-bit draw divided by 2^64, kept below 1 when it rounds up.
template <class G>
double unit(G& g) {
    double u = double(g()) / 18446744073709551616.0;
    return u < 1.0 ? u : std::nextafter(1.0, 0.0);
}

// Uniform real in [a, b).
template <class G>
double uniform_real(G& g, double a, double b) { return unit(g) * (b - a) + a; }

// True with probability p.
template <class G>
bool chance(G& g, double p) { return unit(g) < p; }

// Uniform integer in [0, n) without bias (multiply-and-shift, redrawing the rare uneven
// low parts); n == 0 gives 0.
template <class G>
uint64_t below(G& g, uint64_t n) {
    if (n == 0) return 0;
    auto mul = [n](uint64_t x, uint64_t& low) {
        // 64 x 64 -> 128 bits from 32-bit halves, so no compiler extension is needed.
        uint64_t xl = x & 0xffffffffu, xh = x >> 32, nl = n & 0xffffffffu, nh = n >> 32;
        uint64_t ll = xl * nl, lh = xl * nh, hl = xh * nl, hh = xh * nh;
        uint64_t mid = (ll >> 32) + (lh & 0xffffffffu) + (hl & 0xffffffffu);
        low = (ll & 0xffffffffu) | (mid << 32);
        return hh + (lh >> 32) + (hl >> 32) + (mid >> 32);
    };
    uint64_t low = 0;
    uint64_t high = mul(g(), low);
    if (low < n) {
        uint64_t threshold = (0 - n) % n;
        while (low < threshold) high = mul(g(), low);
    }
    return high;
}

// Uniform integer in [a, b] (both included); b < a gives a.
template <class G>
int64_t uniform_int(G& g, int64_t a, int64_t b) {
    if (b <= a) return a;
    uint64_t span = uint64_t(b) - uint64_t(a);
    if (span == UINT64_MAX) return int64_t(g());
    return int64_t(uint64_t(a) + below(g, span + 1));
}

// An index into a list of n items (n > 0).
template <class G>
size_t pick(G& g, size_t n) { return size_t(below(g, n)); }

}  // namespace dice
