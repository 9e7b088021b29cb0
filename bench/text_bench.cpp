// Text textures: a text already shown costs a map lookup; a new one (the HUD money counter
// passing through a value) builds an 8-pixel-high image once. The "new" cases never repeat
// a text, not even across the runs Google Benchmark makes to settle its iteration count,
// so each one misses the cache (and pays its share of the cache's sweeps).
#include <benchmark/benchmark.h>
#include <algorithm>
#include <string>
#include "gfx/pixel_font.h"

namespace {

// Goal for any one text operation: a small share of the 1 ms a frame's update may take.
constexpr const char* GOAL = "goal: <= 20 us (2 % of a frame's 1 ms update)";

void BM_TextureCached(benchmark::State& state) {
    const Color white(1, 1, 1, 1);
    pixel_font::make_texture("LEVEL 24 NORMAL", white);
    for (auto _ : state) benchmark::DoNotOptimize(pixel_font::make_texture("LEVEL 24 NORMAL", white));
    state.SetLabel(GOAL);
}
BENCHMARK(BM_TextureCached);

int64_t next_money = 100000000;  // shared by every run of the case
int64_t next_line = 0;

void BM_TextureNewMoneyValue(benchmark::State& state) {
    const Color cash = Color::hex("3dff8a");
    for (auto _ : state) benchmark::DoNotOptimize(pixel_font::make_texture(std::to_string(next_money++), cash));
    state.SetLabel(GOAL);
}
BENCHMARK(BM_TextureNewMoneyValue)->Iterations(20000);

void BM_TextureNewCyrillicLine(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            pixel_font::make_texture("ЕЩЁ РАЗ НАЗАД - ВЫХОД " + std::to_string(next_line++), Color()));
    state.SetLabel(GOAL);
}
BENCHMARK(BM_TextureNewCyrillicLine)->Iterations(20000);

void BM_TextWidth(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(pixel_font::text_width("POZIOM 24 UKOŃCZONY", 3));
    state.SetLabel(GOAL);
}
BENCHMARK(BM_TextWidth);

}  // namespace

BENCHMARK_MAIN();
