// The window every figure is taken at: 432 × 768 unless a benchmark asks for another size,
// hidden, on the offscreen driver.
#pragma once
#include <string>
#include <benchmark/benchmark.h>
#include "platform/sdl_platform.h"

// pace: present() waits for the display rate as a real window's would. False, and the
// benchmark skipped with the reason, where there is no GL ES context.
inline bool open_bench_window(SdlPlatform& plat, benchmark::State& state, bool pace, int w = 432, int h = 768) {
    SdlPlatform::Options opt;
    opt.width = w;
    opt.height = h;
    opt.hidden = true;
    opt.pace = pace;
    if (plat.open(opt)) return true;
    state.SkipWithError(("no GL ES context: " + plat.error()).c_str());
    return false;
}
