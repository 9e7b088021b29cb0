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

// Read by the sanitizer runtime before main. The leak checker's walk of the GL driver's dynamic
// TLS can crash at exit for some environment layouts (a runtime fault, not ours); the driver's
// memory stays reachable through the module kept above, so that walk adds nothing.
extern "C" const char* __asan_default_options() { return "detect_leaks=1:intercept_tls_get_addr=0"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
// SDL's video start opens a D-Bus connection; when no display opens it leaves the library's
// own buffer behind (1 KB, allocated inside libdbus and pointed at by nothing of ours).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
// What the player's stderr shows stays the game's own lines, under the checks too.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
