/*
 * Sends each message to its sink when one is set, and otherwise to the standard stream, flushed at
 * once.
 */
#include "core/log.h"
#include <cstdio>

void Log::line(const std::string& text) const {
    if (out_sink) { out_sink(text); return; }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void Log::warn(const std::string& text) const {
    if (err_sink) { err_sink(text); return; }
    std::fprintf(stderr, "tarvic: %s\n", text.c_str());
    std::fflush(stderr);
}
