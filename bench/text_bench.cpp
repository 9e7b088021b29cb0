// Text textures: a text already shown costs a map lookup; a new one (the HUD money counter
// passing through a value) builds an 8-pixel-high image once.
#include <benchmark/benchmark.h>
#include <string>
#include "gfx/pixel_font.h"

static void BM_TextureCached(benchmark::State& state) {
    const Color white(1, 1, 1, 1);
    pixel_font::make_texture("LEVEL 24 NORMAL", white);
    for (auto _ : state) benchmark::DoNotOptimize(pixel_font::make_texture("LEVEL 24 NORMAL", white));
}
BENCHMARK(BM_TextureCached);

static void BM_TextureNewMoneyValue(benchmark::State& state) {
    const Color cash = Color::hex("3dff8a");
    int64_t money = 100000000;
    for (auto _ : state) benchmark::DoNotOptimize(pixel_font::make_texture(std::to_string(money++), cash));
}
BENCHMARK(BM_TextureNewMoneyValue);

static void BM_TextureNewCyrillicLine(benchmark::State& state) {
    int64_t n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(pixel_font::make_texture("ЕЩЁ РАЗ НАЗАД - ВЫХОД " + std::to_string(n++), Color()));
}
BENCHMARK(BM_TextureNewCyrillicLine);

static void BM_TextWidth(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(pixel_font::text_width("POZIOM 24 UKOŃCZONY", 3));
}
BENCHMARK(BM_TextWidth);

BENCHMARK_MAIN();
