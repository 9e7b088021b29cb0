// What the game may ask of the machine it runs on. `Game` reaches the outside world only
// through this, so the same `Game` runs in a window, headless in tests, and elsewhere later.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/types.h"

class Mixer;

// Field units: the view is 288 units wide; its height follows the window's aspect.
constexpr float VIEW_UNITS_W = 288.0f;

class Platform {
public:
    virtual ~Platform() = default;

    Scene& scene() { return scene_; }
    Input& input() { return input_; }

    // Milliseconds since start-up.
    virtual int64_t now_ms() = 0;
    // Visible height of the view in field units.
    virtual float view_height() const = 0;
    // Event coordinates per field unit (the view maps 288 units to the window's width).
    virtual float event_scale() const = 0;
    // Window size in pixels (for diagnostics).
    virtual int window_w() const = 0;
    virtual int window_h() const = 0;

    // Frames drawn so far; the screenshot waits for this to move.
    virtual uint64_t frames_drawn() const = 0;
    // Reads the last drawn frame; false when nothing can be read (no GL).
    virtual bool read_frame(Image& out) = 0;

    virtual std::string data_dir() = 0;       // per-user, writable; "" when none
    virtual std::string resource_dir() = 0;   // the game's own files (audio/, tools/)
    virtual std::vector<std::string> preferred_locales() = 0;  // "ru_RU", "en"...; empty = English

    virtual Mixer* mixer() { return nullptr; }

    void request_quit() { quit_ = true; }
    bool quit_requested() const { return quit_; }

protected:
    Scene scene_;
    Input input_;
    bool quit_ = false;
};
