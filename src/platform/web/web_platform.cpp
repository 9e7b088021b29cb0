#include "platform/web/web_platform.h"
#include "platform/render_target.h"
#include <emscripten.h>
#include <emscripten/html5.h>
#include <cmath>
#include <cstdlib>
#include <cstring>

extern "C" void tv_listen();  // web_library.js
extern "C" void tv_vibrate(int ms);
extern "C" void tv_pad_rumble(double strength, int ms);
extern "C" void tv_show_pointer(int on);

void WebPlatform::rumble(double strength, int ms) {
    Platform::rumble(strength, ms);
    // A phone's vibrator has no strength: a weak one is shorter.
    if (strength > 0 && ms > 0) tv_vibrate(int(std::lround(ms * std::min(1.0, 0.4 + 0.6 * strength))));
    if (strength > 0 && ms > 0) tv_pad_rumble(std::min(1.0, strength), ms);
}

void WebPlatform::show_pointer(bool on) {
    if (on == pointer_) return;
    Platform::show_pointer(on);
    tv_show_pointer(on ? 1 : 0);
}

namespace {

const char* CANVAS = "#canvas";
WebPlatform* g_platform = nullptr;

bool map_key(const char* code, Key& k) {
    struct Pair { const char* code; Key key; };
    // Physical keys by their place on the keyboard, as on the desktop.
    static const Pair keys[] = {
        {"Escape", Key::Escape}, {"Backspace", Key::Escape}, {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up}, {"ArrowDown", Key::Down}, {"KeyW", Key::W}, {"KeyA", Key::A},
        {"KeyS", Key::S}, {"KeyD", Key::D}, {"Enter", Key::Enter}, {"NumpadEnter", Key::Enter},
        {"Space", Key::Space}, {"KeyR", Key::R}, {"KeyY", Key::Y}, {"KeyN", Key::N},
        {"KeyM", Key::M}, {"KeyL", Key::L}, {"KeyE", Key::E}, {"Digit1", Key::Num1}, {"Numpad1", Key::Num1},
        {"Digit2", Key::Num2}, {"Numpad2", Key::Num2}, {"Digit3", Key::Num3}, {"Numpad3", Key::Num3},
        {"Digit4", Key::Num4}, {"Numpad4", Key::Num4}, {"Digit5", Key::Num5}, {"Numpad5", Key::Num5}};
    for (const Pair& p : keys)
        if (std::strcmp(code, p.code) == 0) { k = p.key; return true; }
    return false;
}

EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* e, void* user) {
    auto* self = static_cast<WebPlatform*>(user);
    // A key of ours is not also the page's (arrows and space would scroll it).
    return self->key(type == EMSCRIPTEN_EVENT_KEYDOWN, e->code, e->repeat);
}

EM_BOOL on_wheel(int, const EmscriptenWheelEvent* e, void* user) {
    static_cast<WebPlatform*>(user)->wheel(e->deltaY, e->deltaMode);
    return EM_TRUE;
}

EM_BOOL on_resize(int, const EmscriptenUiEvent*, void* user) {
    static_cast<WebPlatform*>(user)->fit_canvas();
    return EM_FALSE;
}

EM_BOOL on_context_lost(int, const void*, void*) {
    std::puts("tarvic: the WebGL context was lost");
    return EM_TRUE;
}

}  // namespace

// The list of preferred languages, "ru-RU,en" → owned C string.
EM_JS(char*, tv_locales, (), {
    var l = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language || ""];
    var s = l.join(",");
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});

// Canvas size in CSS pixels.
EM_JS(void, tv_canvas_css, (double* w, double* h), {
    var c = document.getElementById("canvas");
    var r = c ? c.getBoundingClientRect() : {width: 0, height: 0};
    HEAPF64[w >> 3] = r.width;
    HEAPF64[h >> 3] = r.height;
});

// The page's script hands its events over here.
extern "C" {
EMSCRIPTEN_KEEPALIVE void tarvic_web_pointer(int what, int id, int mouse, float x, float y) {
    if (g_platform && what >= 0 && what <= 4)
        g_platform->pointer(WebPlatform::Pointer(what), id, mouse != 0, x, y);
}
EMSCRIPTEN_KEEPALIVE void tarvic_web_back() {
    if (g_platform) g_platform->back();
}
EMSCRIPTEN_KEEPALIVE void tarvic_web_right() {
    if (!g_platform) return;
    InputEvent e;
    e.type = InputEvent::Type::RightPress;
    g_platform->input().push(e);
}
EMSCRIPTEN_KEEPALIVE void tarvic_web_visibility(int away, int hidden) {
    if (g_platform) g_platform->away(away != 0, hidden != 0);
}
}

WebPlatform::~WebPlatform() {
    if (g_platform == this) g_platform = nullptr;
    if (ctx_ > 0) {
        renderer_.release_gl();
        emscripten_webgl_destroy_context(ctx_);
    }
}

bool WebPlatform::open() {
    start_ms_ = emscripten_get_now();
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.alpha = EM_FALSE;
    a.depth = EM_FALSE;
    a.stencil = EM_FALSE;
    a.antialias = EM_FALSE;
    a.premultipliedAlpha = EM_FALSE;
    a.preserveDrawingBuffer = EM_FALSE;
    a.majorVersion = 1;
    a.minorVersion = 0;
    a.failIfMajorPerformanceCaveat = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(CANVAS, &a);
    if (ctx <= 0) {
        error_ = "no WebGL 1 context";
        return false;
    }
    ctx_ = int(ctx);
    emscripten_webgl_make_context_current(ctx);
    fit_canvas();
    if (!renderer_.init()) {
        error_ = "renderer: " + renderer_.error();
        return false;
    }
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, on_key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, on_key);
    emscripten_set_wheel_callback(CANVAS, this, EM_FALSE, on_wheel);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, on_resize);
    emscripten_set_webglcontextlost_callback(CANVAS, this, EM_FALSE,
                                             on_context_lost);
    g_platform = this;
    tv_listen();
    return true;
}

void WebPlatform::fit_canvas() {
    double w = 0, h = 0;
    tv_canvas_css(&w, &h);
    if (w <= 0 || h <= 0) {
        // Not laid out yet: a phone-shaped default until the first resize.
        w = 360;
        h = 640;
    }
    double dpr = emscripten_get_device_pixel_ratio();
    if (!(dpr > 0)) dpr = 1;
    // The backing store holds about 2 pixels a field unit, like the field's own target on a
    // desktop: a phone at 3 device pixels a CSS pixel would pay for 3 Mpx a frame on the CPU.
    // The cut is the whole number of device pixels to a canvas pixel nearest to that, and the
    // page scales the canvas nearest-neighbour (index.html): every pixel stays the same size
    // and sharp, where a fractional cut would be blurred by the compositor's bilinear scale.
    // Under 3 pixels a unit no whole cut is near enough, and the canvas stays full size.
    const float ppu = fit_view(int(std::lround(w * dpr)), int(std::lround(h * dpr))).scale;
    if (ppu > FIELD_MAX_PPU) dpr /= std::max(1.0, std::round(double(ppu) / double(FIELD_MAX_PPU)));
    css_w_ = w;
    css_h_ = h;
    int bw = std::max(1, int(std::lround(w * dpr)));
    int bh = std::max(1, int(std::lround(h * dpr)));
    if (bw != fb_w_ || bh != fb_h_) {
        emscripten_set_canvas_element_size(CANVAS, bw, bh);
        bool first = fb_w_ == 0;
        fb_w_ = bw;
        fb_h_ = bh;
        if (!first) {
            InputEvent e;
            e.type = InputEvent::Type::Resize;
            input_.push(e);
        }
    }
}

void WebPlatform::present() {
    renderer_.draw(scene_, fb_w_, fb_h_);
    ++frames_;
}

int64_t WebPlatform::now_ms() { return int64_t(emscripten_get_now() - start_ms_); }

ViewFit WebPlatform::view() const { return fit_view(fb_w_, fb_h_); }

ViewFit WebPlatform::event_view() const {
    // Events come in CSS pixels, the frame is drawn in device pixels.
    ViewFit v = view();
    return css_w_ > 0 && fb_w_ > 0 ? v.rescaled(float(css_w_) / float(fb_w_)) : v;
}

bool WebPlatform::read_frame(Image& out) { return renderer_.read_pixels(fb_w_, fb_h_, out); }

std::vector<std::string> WebPlatform::preferred_locales() {
    std::vector<std::string> out;
    char* s = tv_locales();
    std::string all = s ? s : "";
    std::free(s);
    size_t at = 0;
    while (at <= all.size()) {
        size_t end = all.find(',', at);
        if (end == std::string::npos) end = all.size();
        std::string one = all.substr(at, end - at);
        // "pt-BR" is written "pt_BR" on the desktop.
        for (char& c : one)
            if (c == '-') c = '_';
        if (!one.empty()) out.push_back(one);
        at = end + 1;
    }
    return out;
}

int WebPlatform::finger_for(int id, bool mouse, bool allocate) {
    for (int i = 0; i < 10; ++i)
        if (fingers_[i].used && fingers_[i].mouse == mouse && fingers_[i].id == id) return i;
    if (!allocate) return -1;
    for (int i = 0; i < 10; ++i)
        if (!fingers_[i].used) {
            fingers_[i] = Finger{true, mouse, id, 0, 0};
            return i;
        }
    return -1;
}

void WebPlatform::pointer(Pointer what, int id, bool mouse, float x, float y) {
    if (what == Pointer::Hover) {
        // Only a mouse points without pressing; it is finger 0, as on the desktop. A button
        // still held (its release not seen yet) drags instead.
        if (!mouse || finger_for(id, true, false) >= 0) return;
        InputEvent e;
        e.type = InputEvent::Type::Hover;
        e.finger = 0;
        e.pos = {x, y};
        input_.push(e);
        return;
    }
    int f = finger_for(id, mouse, what == Pointer::Down);
    if (f < 0) return;
    InputEvent e;
    e.finger = f;
    e.pos = {x, y};
    e.rel = {x - fingers_[f].x, y - fingers_[f].y};
    if (what == Pointer::Down) {
        e.type = InputEvent::Type::Press;
        e.rel = {0, 0};
    } else if (what == Pointer::Move) {
        e.type = InputEvent::Type::Drag;
    } else {
        // A cancelled touch (the system took it) still lets go of whatever it held.
        e.type = InputEvent::Type::Release;
        fingers_[f].used = false;
    }
    fingers_[f].x = x;
    fingers_[f].y = y;
    input_.push(e);
}

void WebPlatform::back() {
    InputEvent e;
    e.type = InputEvent::Type::Back;
    input_.push(e);
}

void WebPlatform::away(bool away, bool hidden) {
    if (away != away_) {
        away_ = away;
        InputEvent e;
        e.type = away ? InputEvent::Type::Away : InputEvent::Type::Return;
        input_.push(e);
    }
    if (on_away) on_away(away, hidden);
}

bool WebPlatform::key(bool down, const char* code, bool repeat) {
    Key k;
    if (!map_key(code, k)) return false;
    if (repeat) return true;
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = k;
    input_.push(e);
    return true;
}

void WebPlatform::wheel(double delta_y, unsigned long mode) {
    // One notch of a mouse wheel is 50 to 120 pixels or 3 lines; a touchpad sends many small
    // deltas. Every 50 pixels (or one line in three, or a page) make one step.
    const double STEP = 50.0;
    double px = mode == DOM_DELTA_PIXEL ? delta_y : mode == DOM_DELTA_LINE ? delta_y * STEP / 3.0 : delta_y * STEP;
    wheel_acc_ += px;
    while (std::fabs(wheel_acc_) >= STEP) {
        double step = wheel_acc_ > 0 ? 1.0 : -1.0;
        wheel_acc_ -= step * STEP;
        InputEvent e;
        e.type = InputEvent::Type::Wheel;
        e.wheel = float(-step);  // positive away from the user
        input_.push(e);
    }
}
