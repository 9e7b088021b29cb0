// What the game may ask of the machine it runs on. `Game` reaches the outside world only
// through this, so the same `Game` runs in a window, headless in tests, and elsewhere later.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/types.h"
#include "platform/view_fit.h"
#include "platform/window_place.h"

class Mixer;

// Field units: the field is 288 units wide; see view_fit.h for how it sits in a window.
constexpr float VIEW_UNITS_W = FIELD_UNITS_W;

class Platform {
public:
    virtual ~Platform() = default;

    Scene& scene() { return scene_; }
    Input& input() { return input_; }

    // Milliseconds since start-up.
    virtual int64_t now_ms() = 0;
    // Where the field sits in the drawn frame (pixels), and in the coordinates that touch
    // and mouse events arrive in (they differ on high-DPI screens).
    virtual ViewFit view() const = 0;
    virtual ViewFit event_view() const { return view(); }
    // Visible height of the field in units (at least 512).
    float view_height() const { return view().field_h; }
    // Drawn frame size in pixels.
    virtual int window_w() const = 0;
    virtual int window_h() const = 0;

    // Frames drawn so far; the screenshot waits for this to move.
    virtual uint64_t frames_drawn() const = 0;
    // Reads the last drawn frame; false when nothing can be read (no GL).
    virtual bool read_frame(Image& out) = 0;

    virtual std::string data_dir() = 0;       // per-user, writable; "" when none
    // The player's own data folder, also while this start saves on a scratch copy (then
    // data_dir() names the copy): logs meant to outlast the run go here.
    virtual std::string player_data_dir() { return data_dir(); }
    virtual std::string resource_dir() = 0;   // the game's own files (audio/, tools/)
    // Every folder resource_dir() was chosen from, in the order they were looked in: named
    // when the game's files are in none of them.
    virtual std::vector<std::string> resource_dirs() { return {resource_dir()}; }
    virtual std::vector<std::string> preferred_locales() = 0;  // "ru_RU", "en"...; empty = English

    virtual Mixer* mixer() { return nullptr; }
    // The mouse pointer over the window: hidden while a run is played, shown on menus.
    virtual void show_pointer(bool on) { pointer_ = on; }
    bool pointer_shown() const { return pointer_; }
    // True when no real sound device opened: the mixer runs on a stand-in and nothing is heard.
    bool audio_silent() const { return audio_silent_; }
    void set_audio_silent(bool s) { audio_silent_ = s; }
    // True where the music comes after the first frame (the browser decodes its files then;
    // the desktop reads them once that frame is up): the game starts with its effects and
    // takes the music with Audio::load_music().
    bool music_later() const { return music_later_; }
    void set_music_later(bool later) { music_later_ = later; }
    // Asks for a new window size (test drivers); the change arrives as a Resize event.
    // Platforms whose window is not theirs to size ignore it.
    virtual void request_window_size(int w, int h) { (void)w; (void)h; }
    // A window the player can make fullscreen (a desktop's); a browser tab or a phone has none,
    // and the settings leave the choice out.
    virtual bool can_fullscreen() const { return false; }
    virtual bool fullscreen() const { return false; }
    virtual void set_fullscreen(bool on) { (void)on; }
    // Fullscreen or not and the windowed place, to be kept for the next start.
    virtual WindowState window_state() const { return {}; }

    // A short vibration, strength 0..1, where the device has one (a pad that rumbles, a
    // phone's vibrator); elsewhere nothing. The last one asked for is kept for tests.
    struct Rumble { double strength = 0; int ms = 0; int count = 0; };
    virtual void rumble(double strength, int ms) { rumble_ = {strength, ms, rumble_.count + 1}; }
    const Rumble& last_rumble() const { return rumble_; }

    void request_quit() { quit_ = true; }
    bool quit_requested() const { return quit_; }

protected:
    Scene scene_;
    Input input_;
    bool quit_ = false;
    bool pointer_ = true;
    bool audio_silent_ = false;
    bool music_later_ = false;
    Rumble rumble_;
};
