// Benchmarks run headless unless told otherwise, with two software rasteriser threads
// (the CI machine's two cores), and keep their save files out of the user's home.
#pragma once
#include <cstdlib>
#include <string>

inline void bench_environment() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    std::string data = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/tarvic_bench_data";
    setenv("XDG_DATA_HOME", data.c_str(), 0);
}
