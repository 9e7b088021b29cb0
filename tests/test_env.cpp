// Every test program runs headless unless its caller chose otherwise. CTest hands a discovered
// test only the first variable of an environment list, so the defaults live in the programs.
#include <cstdlib>

namespace {
struct HeadlessDefaults {
    HeadlessDefaults() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // As in CI: every run compiles its shaders afresh and writes no cache under HOME.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    }
} headless_defaults;
}  // namespace
