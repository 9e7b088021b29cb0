// The desktop platform: an SDL2 window with a GL ES 2.0 context, SDL events mapped to the
// game's input, SDL's paths and locales.
#pragma once
#include <memory>
#include <optional>
#include "platform/platform.h"
#include "platform/renderer.h"

struct SDL_Window;
union SDL_Event;

class SdlPlatform : public Platform {
public:
    struct Options {
        int width = 0, height = 0;  // 0: 9:16 at about 85 % of the display's usable height
        bool hidden = false;
        bool pace = true;   // false: present() never waits for the display rate (benchmarks)
        bool fullscreen = false;    // desktop fullscreen
    };
    // Reads the window switches, --window=WxH and --fullscreen; false with a reason in `bad`
    // when a size is given but cannot be read (the default size is kept).
    static bool parse_window_args(const std::vector<std::string>& args, Options& opt, std::string& bad);
    SdlPlatform();
    ~SdlPlatform() override;

    // Opens the window and the GL context; false with `error()` on failure. `place` is the
    // windowed place kept from the last start, used where no size is asked for: its size as
    // the player left it, its position only where the window would show on a display.
    bool open(const Options& opt, const WindowRect& place = {});
    const std::string& error() const { return error_; }

    // Moves pending SDL events into the input queue.
    void pump();
    // Draws the scene and presents it; paces itself to the display rate when the swap
    // interval cannot (headless drivers).
    void present();
    Renderer& renderer() { return renderer_; }
    int refresh_hz() const { return refresh_hz_; }

    int64_t now_ms() override;
    ViewFit view() const override { return fit_view(win_w_, win_h_); }
    ViewFit event_view() const override;
    void request_window_size(int w, int h) override;
    void show_pointer(bool on) override;
    void rumble(double strength, int ms) override;
    // Desktop fullscreen on or off (F11, Alt+Enter, the settings).
    void toggle_fullscreen();
    bool can_fullscreen() const override { return window_ != nullptr; }
    bool fullscreen() const override;
    void set_fullscreen(bool on) override;
    WindowState window_state() const override { return {fullscreen(), windowed_}; }
    // The icon the window manager shows for the open window (straight-alpha RGBA).
    void set_icon(const Image& img);
    int window_w() const override { return win_w_; }
    int window_h() const override { return win_h_; }
    uint64_t frames_drawn() const override { return frames_; }
    bool read_frame(Image& out) override;
    // The per-user folder SDL names, or the one given to use_data_dir ("" = no save).
    std::string data_dir() override;
    std::string player_data_dir() override;
    void use_data_dir(const std::string& dir) { data_dir_ = dir; }
    std::string resource_dir() override;
    std::vector<std::string> resource_dirs() override;
    std::vector<std::string> preferred_locales() override;
    Mixer* mixer() override { return mixer_; }
    void set_mixer(Mixer* m) { mixer_ = m; }

private:
    void handle(const SDL_Event& e);
    void check_size();   // a new drawable size is announced as a Resize event
    void note_place();   // the window's place and size while windowed, kept for the next start
    WindowRect windowed_;
    SDL_Window* window_ = nullptr;
    void* gl_ = nullptr;
    Renderer renderer_;
    std::string error_;
    int win_w_ = 0, win_h_ = 0;   // drawable pixels
    int first_w_ = 0, first_h_ = 0;  // the drawable's size when the window opened
    int refresh_hz_ = 60;
    bool vsync_ = false;
    bool pace_ = true;
    uint64_t frames_ = 0;
    uint64_t last_present_ticks_ = 0;
    bool mouse_down_ = false;
    std::vector<void*> pads_;   // the open SDL_GameController handles
    bool pads_on_ = false;
    Mixer* mixer_ = nullptr;
    std::optional<std::string> data_dir_;
    bool hangups_ = false;  // SIGHUP and SIGQUIT ask to quit while this platform is open
};
