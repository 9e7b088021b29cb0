// Start-up to the first frame: the window and GL context, the Game and its start-up (every
// texture, screen and sprite), one frame update and its presentation.
#include <benchmark/benchmark.h>
#include <GLES2/gl2.h>
#include <chrono>
#include "bench_env.h"
#include "core/game.h"
#include "platform/sdl_platform.h"

namespace {

void BM_StartupToFirstFrame(benchmark::State& state) {
    double open_ms = 0, game_ms = 0, frame_ms = 0, update_ms = 0, build_ms = 0;
    for (auto _ : state) {
        using clock = std::chrono::steady_clock;
        auto t0 = clock::now();
        SdlPlatform plat;
        SdlPlatform::Options opt;
        opt.hidden = true;
        opt.pace = false;  // the pacing wait is not start-up work
        if (!plat.open(opt)) {
            state.SkipWithError(("no GL ES context: " + plat.error()).c_str());
            return;
        }
        auto t1 = clock::now();
        Game game(plat, {}, 1);
        game.out_sink = [](const std::string&) {};
        game.start();
        auto t2 = clock::now();
        game.frame(1.0 / 60.0);
        auto t25 = clock::now();
        plat.present();
        glFinish();
        auto t3 = clock::now();
        update_ms += std::chrono::duration<double, std::milli>(t25 - t2).count();
        build_ms += plat.renderer().stats().build_ms;
        auto ms = [](clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
        open_ms += ms(t1 - t0);
        game_ms += ms(t2 - t1);
        frame_ms += ms(t3 - t2);
        state.SetIterationTime(std::chrono::duration<double>(t3 - t0).count());  // teardown excluded
    }
    double n = double(std::max<int64_t>(1, state.iterations()));
    state.counters["open_ms"] = open_ms / n;
    state.counters["game_start_ms"] = game_ms / n;
    state.counters["first_frame_ms"] = frame_ms / n;
    state.counters["first_update_ms"] = update_ms / n;
    state.counters["first_build_ms"] = build_ms / n;
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

}  // namespace

TARVIC_BENCHMARK_MAIN();
