// The window every figure is taken at: 432 × 768, hidden, on the offscreen driver.
#pragma once
#include <string>
#include <benchmark/benchmark.h>
#include "platform/sdl_platform.h"

// pace: present() waits for the display rate as a real window's would. False, and the
// benchmark skipped with the reason, where there is no GL ES context.
inline bool open_bench_window(SdlPlatform& plat, benchmark::State& state, bool pace) {
    SdlPlatform::Options opt;
    opt.width = 432;
    opt.height = 768;
    opt.hidden = true;
    opt.pace = pace;
    if (plat.open(opt)) return true;
    state.SkipWithError(("no GL ES context: " + plat.error()).c_str());
    return false;
}
