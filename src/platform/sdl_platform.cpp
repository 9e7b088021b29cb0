#include "platform/sdl_platform.h"
#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <signal.h>
#include <unistd.h>
#include <vector>
#include "platform/files.h"

namespace {

// A key by its place: movement (arrows, the W A S D block), digits, Enter, Space, Escape.
Key place_key(SDL_Scancode sc) {
    switch (sc) {
        // Backspace goes back as Escape does, as it does in a browser.
        case SDL_SCANCODE_ESCAPE: case SDL_SCANCODE_BACKSPACE: return Key::Escape;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_1: case SDL_SCANCODE_KP_1: return Key::Num1;
        case SDL_SCANCODE_2: case SDL_SCANCODE_KP_2: return Key::Num2;
        case SDL_SCANCODE_3: case SDL_SCANCODE_KP_3: return Key::Num3;
        case SDL_SCANCODE_4: case SDL_SCANCODE_KP_4: return Key::Num4;
        case SDL_SCANCODE_5: case SDL_SCANCODE_KP_5: return Key::Num5;
        default: return Key::None;
    }
}

// A key by the letter printed on it, whatever its place (Y is where a German keyboard
// prints it). Keys of no letter of ours: None; keys that print no letter at all: as placed.
Key letter_key(SDL_Keycode sym, Key place) {
    switch (sym) {
        case SDLK_a: return Key::A;
        case SDLK_d: return Key::D;
        case SDLK_e: return Key::E;
        case SDLK_l: return Key::L;
        case SDLK_m: return Key::M;
        case SDLK_n: return Key::N;
        case SDLK_r: return Key::R;
        case SDLK_s: return Key::S;
        case SDLK_w: return Key::W;
        case SDLK_y: return Key::Y;
        default: break;
    }
    const bool letter_place = place == Key::W || place == Key::A || place == Key::S || place == Key::D;
    return (sym >= SDLK_a && sym <= SDLK_z) || letter_place ? Key::None : Key::Count;
}

PadButton pad_button(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::Right;
        default: return PadButton::Count;
    }
}

// SDL finger ids are arbitrary 64-bit values; the game wants small indices.
SDL_FingerID g_fingers[10];
bool g_finger_used[10];

int finger_index(SDL_FingerID id, bool allocate) {
    for (int i = 0; i < 10; ++i)
        if (g_finger_used[i] && g_fingers[i] == id) return i;
    if (!allocate) return -1;
    for (int i = 0; i < 10; ++i)
        if (!g_finger_used[i]) { g_finger_used[i] = true; g_fingers[i] = id; return i; }
    return -1;
}

bool set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Without a display SDL quietly falls back to a windowless driver and the game would run where
// no one sees it. A driver named in SDL_VIDEODRIVER is a choice (tests, CI) and is kept. The
// player is told which display would not open, as the environment names it.
std::string no_display() {
    const bool x = set("DISPLAY"), way = set("WAYLAND_DISPLAY");
    if (!x && !way) return "no display to show a window on: neither DISPLAY nor WAYLAND_DISPLAY is set";
    std::string s = "cannot open the ";
    if (x) s += std::string("display ") + std::getenv("DISPLAY");
    if (x && way) s += " or the ";
    if (way) s += std::string("Wayland display ") + std::getenv("WAYLAND_DISPLAY");
    return s;
}

bool display_driver(const char* drv) { return drv && (std::string(drv) == "x11" || std::string(drv) == "wayland"); }

bool windowless(const char* drv) { return drv && (std::string(drv) == "offscreen" || std::string(drv) == "dummy"); }

// SDL turns SIGINT and SIGTERM into a quit, which saves. A closed terminal (SIGHUP) and the
// quit key of a terminal (SIGQUIT) would end the game on the spot and lose what was not saved
// yet: they ask to quit the same way. A signal the caller ignores (nohup) stays ignored.
volatile sig_atomic_t g_hangup = 0;
void on_hangup(int) { g_hangup = 1; }
constexpr int HANGUPS[] = {SIGHUP, SIGQUIT};

bool watch_hangups() {
    bool any = false;
    for (int sig : HANGUPS) {
        struct sigaction old{};
        if (::sigaction(sig, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL) continue;
        struct sigaction sa{};
        sa.sa_handler = on_hangup;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        any = ::sigaction(sig, &sa, nullptr) == 0 || any;
    }
    return any;
}

void unwatch_hangups() {
    for (int sig : HANGUPS) {
        struct sigaction now{};
        if (::sigaction(sig, nullptr, &now) == 0 && !(now.sa_flags & SA_SIGINFO) && now.sa_handler == on_hangup)
            ::signal(sig, SIG_DFL);
    }
}

}  // namespace

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
    if (hangups_) unwatch_hangups();
    for (void* c : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
    if (pads_on_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (gl_) renderer_.release_gl();  // while its context is current
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlPlatform::open(const Options& opt, const WindowRect& place) {
#if defined(__linux__) && !defined(__ANDROID__)
    // Asked before SDL starts, so its own probing prints nothing first.
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        error_ = no_display();
        return false;
    }
    // Wayland cannot be reached without its runtime folder, and asking prints a line of its
    // own: with an X display to go to, X alone is tried.
    const char* way = std::getenv("WAYLAND_DISPLAY");
    if (!set("SDL_VIDEODRIVER") && !set("XDG_RUNTIME_DIR") && !(way && way[0] == '/')) {
        if (!set("DISPLAY")) {
            error_ = no_display();
            return false;
        }
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        error_ = display_driver(hint) ? no_display() : std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    if (!set("SDL_VIDEODRIVER") && windowless(SDL_GetCurrentVideoDriver())) {
        error_ = no_display();
        return false;
    }
    g_hangup = 0;
    hangups_ = watch_hangups();
    // Gamepads are a bonus: without the subsystem the keyboard and the mouse still play.
    pads_on_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    // Minor 0: Xvfb's GLX refuses SDL's default minor version for ES 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    // Nothing is drawn with depth or stencil, and a depth buffer keeps a software
    // rasteriser off its fast paths (the plain copy of the backdrop among them).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (opt.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (opt.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int w = opt.width, h = opt.height;
    int x = int(SDL_WINDOWPOS_CENTERED), y = int(SDL_WINDOWPOS_CENTERED);
    if ((w <= 0 || h <= 0) && !place.empty()) {
        w = place.w;
        h = place.h;
        std::vector<WindowRect> displays;
        for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
            SDL_Rect b;
            if (SDL_GetDisplayBounds(i, &b) == 0) displays.push_back({b.x, b.y, b.w, b.h});
        }
        if (on_a_display(place, displays)) {
            x = place.x;
            y = place.y;
        }
    }
    if (w <= 0 || h <= 0) {
        SDL_Rect usable;
        int display_h = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? usable.h : 0;
        default_window_size(display_h, w, h);
    }
    window_ = SDL_CreateWindow("tarvic", x, y, w, h, flags);
    if (!window_) {
        error_ = std::string("window: ") + SDL_GetError();
        return false;
    }
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
        error_ = std::string("GL ES 2.0 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, gl_);
    bool headless = windowless(SDL_GetCurrentVideoDriver());
    vsync_ = !headless && SDL_GL_SetSwapInterval(1) == 0;
    pace_ = opt.pace;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) refresh_hz_ = mode.refresh_rate;
    SDL_GL_GetDrawableSize(window_, &win_w_, &win_h_);
    if (win_w_ <= 0 || win_h_ <= 0) { win_w_ = w; win_h_ = h; }
    first_w_ = win_w_;
    first_h_ = win_h_;
    windowed_ = place;  // what to keep when it opens fullscreen and is never windowed
    note_place();
    if (!renderer_.init()) {
        error_ = "renderer: " + renderer_.error();
        return false;
    }
    last_present_ticks_ = SDL_GetPerformanceCounter();
    return true;
}

int64_t SdlPlatform::now_ms() { return int64_t(SDL_GetTicks64()); }

bool SdlPlatform::parse_window_args(const std::vector<std::string>& args, Options& opt, std::string& bad) {
    bool ok = true;
    for (const std::string& a : args) {
        if (a == "--fullscreen") { opt.fullscreen = true; continue; }
        if (a.rfind("--window=", 0) != 0) continue;
        const std::string v = a.substr(9);
        int w = 0, h = 0;
        char x = 0, tail = 0;
        if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &tail) == 3 && (x == 'x' || x == 'X') && w >= 16 &&
            h >= 16 && w <= 16384 && h <= 16384) {
            opt.width = w;
            opt.height = h;
        } else {
            bad = a;
            ok = false;
        }
    }
    return ok;
}

ViewFit SdlPlatform::event_view() const {
    // Events come in window coordinates, which differ from drawable pixels on high DPI.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    ViewFit v = view();
    return w > 0 && win_w_ > 0 ? v.rescaled(float(w) / float(win_w_)) : v;
}

void SdlPlatform::show_pointer(bool on) {
    if (on == pointer_) return;
    Platform::show_pointer(on);
    SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE);
}

void SdlPlatform::rumble(double strength, int ms) {
    Platform::rumble(strength, ms);
    const Uint16 s = Uint16(std::clamp(strength, 0.0, 1.0) * 0xffff);
    // Every pad that is plugged in: the one being played is one of them. A pad without
    // motors says so and nothing happens.
    for (void* c : pads_)
        SDL_GameControllerRumble(static_cast<SDL_GameController*>(c), s, Uint16(s / 2), Uint32(std::max(0, ms)));
}

void SdlPlatform::toggle_fullscreen() { set_fullscreen(!fullscreen()); }

bool SdlPlatform::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlPlatform::set_fullscreen(bool on) {
    if (!window_ || on == fullscreen()) return;
    note_place();  // the windowed place to come back to
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    check_size();
}

void SdlPlatform::set_icon(const Image& img) {
    if (!window_ || img.w <= 0 || img.h <= 0) return;
    // SDL copies the pixels: the surface only borrows them for the call.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.px.data()), img.w, img.h, 32,
                                                        img.w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
}

void SdlPlatform::note_place() {
    // Fullscreen, maximised or minimised sizes are the desktop's, not the player's choice.
    if (!window_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)))
        return;
    WindowRect r;
    SDL_GetWindowPosition(window_, &r.x, &r.y);
    SDL_GetWindowSize(window_, &r.w, &r.h);
    if (!r.empty()) windowed_ = r;
}

void SdlPlatform::request_window_size(int w, int h) {
    if (!window_ || w <= 0 || h <= 0) return;
    SDL_SetWindowSize(window_, w, h);
    check_size();
}

void SdlPlatform::check_size() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w <= 0 || h <= 0 || (w == win_w_ && h == win_h_)) return;
    win_w_ = w;
    win_h_ = h;
    InputEvent ev;
    ev.type = InputEvent::Type::Resize;
    input_.push(ev);
}

void SdlPlatform::pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    if (g_hangup) request_quit();
    // Also catches a change of pixel density without a change of window size.
    check_size();
}

void SdlPlatform::handle(const SDL_Event& e) {
    InputEvent ev;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    switch (e.type) {
        case SDL_QUIT: request_quit(); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            const SDL_Scancode sc = e.key.keysym.scancode;
            if (sc == SDL_SCANCODE_F11 || (alt && (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER))) {
                // A window matter, never the game's Enter.
                if (e.type == SDL_KEYDOWN) toggle_fullscreen();
                break;
            }
            if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                if (e.type == SDL_KEYDOWN) { ev.type = InputEvent::Type::Back; input_.push(ev); }
                break;
            }
            ev.key = place_key(sc);
            ev.letter = letter_key(e.key.keysym.sym, ev.key);
            if (ev.key == Key::None && (ev.letter == Key::None || ev.letter == Key::Count)) break;
            ev.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            input_.push(ev);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // The right button and the mouse's back button go back; each acts on its press.
            if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_X1) {
                if (e.type != SDL_MOUSEBUTTONDOWN) break;
                ev.type = e.button.button == SDL_BUTTON_RIGHT ? InputEvent::Type::RightPress : InputEvent::Type::Back;
                ev.pos = {float(e.button.x), float(e.button.y)};
                input_.push(ev);
                break;
            }
            if (e.button.button != SDL_BUTTON_LEFT) break;
            mouse_down_ = e.type == SDL_MOUSEBUTTONDOWN;
            ev.type = mouse_down_ ? InputEvent::Type::Press : InputEvent::Type::Release;
            ev.finger = 0;
            ev.pos = {float(e.button.x), float(e.button.y)};
            input_.push(ev);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Without a button the pointer only points: a menu highlights what is under it.
            ev.type = mouse_down_ ? InputEvent::Type::Drag : InputEvent::Type::Hover;
            ev.finger = 0;
            ev.pos = {float(e.motion.x), float(e.motion.y)};
            ev.rel = {float(e.motion.xrel), float(e.motion.yrel)};
            input_.push(ev);
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            ev.type = InputEvent::Type::Wheel;
            ev.wheel = float(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            input_.push(ev);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            bool down = e.type == SDL_FINGERDOWN;
            int idx = finger_index(e.tfinger.fingerId, down);
            if (idx < 0) break;
            ev.finger = idx;
            ev.pos = {e.tfinger.x * float(ww), e.tfinger.y * float(wh)};
            ev.rel = {e.tfinger.dx * float(ww), e.tfinger.dy * float(wh)};
            ev.type = down ? InputEvent::Type::Press
                           : e.type == SDL_FINGERUP ? InputEvent::Type::Release : InputEvent::Type::Drag;
            if (e.type == SDL_FINGERUP) g_finger_used[idx] = false;
            input_.push(ev);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                note_place();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                check_size();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                ev.type = InputEvent::Type::Away;
                input_.push(ev);
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
                ev.type = InputEvent::Type::Return;
                input_.push(ev);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Plugged in, or there at start-up: open it so that its events come.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                pads_.push_back(c);
                ev.type = InputEvent::Type::PadAdded;
                input_.push(ev);
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (size_t i = 0; i < pads_.size(); ++i) {
                SDL_GameController* c = static_cast<SDL_GameController*>(pads_[i]);
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != e.cdevice.which) continue;
                SDL_GameControllerClose(c);
                pads_.erase(pads_.begin() + long(i));
                ev.type = InputEvent::Type::PadRemoved;
                input_.push(ev);
                break;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            ev.button = pad_button(e.cbutton.button);
            if (ev.button == PadButton::Count) break;
            ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::PadDown : InputEvent::Type::PadUp;
            input_.push(ev);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
            ev.type = InputEvent::Type::PadMove;
            ev.axis = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? PadAxis::LeftX : PadAxis::LeftY;
            ev.value = std::max(-1.0f, float(e.caxis.value) / 32767.0f);
            input_.push(ev);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            ev.type = InputEvent::Type::Away;
            input_.push(ev);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            ev.type = InputEvent::Type::Return;
            input_.push(ev);
            break;
        default: break;
    }
}

void SdlPlatform::present() {
    renderer_.draw(scene_, win_w_, win_h_);
    SDL_GL_SwapWindow(window_);
    ++frames_;
    if (!pace_) return;
    const uint64_t freq = SDL_GetPerformanceFrequency();
    const uint64_t period = freq / uint64_t(std::max(1, refresh_hz_));
    const uint64_t now = SDL_GetPerformanceCounter();
    // With a swap interval the swap waits for the display. One that came back in under
    // half a period (a hidden or minimised window) is paced like no swap interval.
    if (vsync_ && now - last_present_ticks_ >= period / 2) {
        last_present_ticks_ = now;
        return;
    }
    const uint64_t target = last_present_ticks_ + period;
    if (now < target) {
        // Sleep to the deadline, never spin: an idle screen must leave the core alone.
        // The next deadline counts from this one, so oversleeping is made up next frame.
        std::this_thread::sleep_for(std::chrono::nanoseconds((target - now) * 1000000000ull / freq));
        last_present_ticks_ = target;
    } else {
        last_present_ticks_ = now;  // late: no burst of frames to catch up
    }
}

bool SdlPlatform::read_frame(Image& out) {
    // The window's own buffer draws with the formats of every frame, so a screenshot
    // compiles no new shader code. After a resize the offscreen driver's surface keeps its
    // first size: an off-screen buffer of the new size is drawn instead.
    if (win_w_ == first_w_ && win_h_ == first_h_) return renderer_.read_window(win_w_, win_h_, out);
    return renderer_.read_pixels(win_w_, win_h_, out);
}

std::string SdlPlatform::data_dir() {
    if (data_dir_) return *data_dir_;
    return player_data_dir();
}

std::string SdlPlatform::player_data_dir() {
    char* p = SDL_GetPrefPath("", "tarvic");
    if (!p) return "";
    std::string s = p;
    SDL_free(p);
    return s;
}

namespace {
std::string exe_dir() {
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : "";
    if (base) SDL_free(base);
    return dir;
}
}  // namespace

std::string SdlPlatform::resource_dir() { return files::resource_dir_for(exe_dir()); }

std::vector<std::string> SdlPlatform::resource_dirs() { return files::resource_dirs_for(exe_dir()); }

std::vector<std::string> SdlPlatform::preferred_locales() {
    std::vector<std::string> out;
    SDL_Locale* l = SDL_GetPreferredLocales();
    if (!l) return out;
    for (SDL_Locale* p = l; p->language; ++p) {
        std::string s = p->language;
        if (p->country) s += std::string("_") + p->country;
        out.push_back(s);
    }
    SDL_free(l);
    return out;
}
