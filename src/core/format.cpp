/*
 * Formats by running vsnprintf twice, once to measure and once to write; a failed or empty result
 * gives an empty string.
 */
#include "core/format.h"
#include <cstdarg>
#include <cstdio>
#include <vector>

std::string fmt(const char* f, ...) {
    va_list ap;
    va_start(ap, f);
    // Measuring uses up ap, so writing needs its own copy.
    va_list ap2;
    va_copy(ap2, ap);
    int n = std::vsnprintf(nullptr, 0, f, ap);
    va_end(ap);
    std::string out;
    if (n > 0) {
        std::vector<char> buf(size_t(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), f, ap2);
        out.assign(buf.data(), size_t(n));
    }
    va_end(ap2);
    return out;
}

std::string bool_str(bool b) { return b ? "true" : "false"; }
