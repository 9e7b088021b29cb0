// Benchmarks run headless unless told otherwise, with two software rasteriser threads
// (the CI machine's two cores), and keep their save files out of the user's home.
#pragma once
#include <cstdlib>
#include <string>
#include <benchmark/benchmark.h>

inline void bench_environment() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    std::string data = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/tarvic_bench_data";
    setenv("XDG_DATA_HOME", data.c_str(), 0);
}

// Every benchmark program's main: the environment first, then Google Benchmark.
#define TARVIC_BENCHMARK_MAIN()                  \
    int main(int argc, char** argv) {            \
        bench_environment();                     \
        benchmark::Initialize(&argc, argv);      \
        benchmark::RunSpecifiedBenchmarks();     \
        benchmark::Shutdown();                   \
        return 0;                                \
    }                                            \
    static_assert(true, "")
