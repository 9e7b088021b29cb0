// Loaded into the game's own process by startup_bench (LD_PRELOAD): at the first buffer
// swap it waits for the rasteriser to finish that frame, tells the benchmark the time on
// the shared monotonic clock, and ends the process.
#include <GLES2/gl2.h>
#include <SDL.h>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    if (real) real(window);
    glFinish();
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const char* fd = std::getenv("TARVIC_FIRST_SWAP_FD");
    if (fd) {
        char line[32];
        int n = std::snprintf(line, sizeof line, "%lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
        if (write(std::atoi(fd), line, size_t(n)) < 0) _exit(3);
    }
    _exit(0);
}
