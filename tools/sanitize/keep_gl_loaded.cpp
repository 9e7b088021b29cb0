// Sanitizer builds only. The GL driver is unloaded at exit before the leak check runs, and its
// one-time allocations then look lost, with no module left to name them by. Opened here once
// and never unloaded, they stay reachable; a leak of our own still fails.
#include <dlfcn.h>
#include <initializer_list>

namespace {

struct KeepGlLoaded {
    KeepGlLoaded() {
        for (const char* lib : {TARVIC_GL_DRIVER, TARVIC_EGL_VENDOR})
            if (lib[0]) dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
} keep;

}  // namespace
