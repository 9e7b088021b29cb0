// The browser platform: a WebGL 1 canvas filling the page, DOM touch, mouse and key events
// mapped to the game's input, the page's clock, locales and folders on Emscripten's file
// system. Built only with Emscripten.
#pragma once
#include <functional>
#include <string>
#include "platform/platform.h"
#include "platform/renderer.h"
#include "platform/web/web_pads.h"

class WebPlatform : public Platform {
public:
    // Folders on Emscripten's file system: the save lives in `data` (kept in IndexedDB by
    // web_store), the game's own files in `res`.
    WebPlatform(std::string data, std::string res) : data_(std::move(data)), res_(std::move(res)) {}
    ~WebPlatform() override;

    // Creates the WebGL context on the page's canvas and starts listening to its events.
    bool open();
    const std::string& error() const { return error_; }

    // Draws the scene into the canvas (the browser shows it when the frame callback returns).
    void present();
    Renderer& renderer() { return renderer_; }

    int64_t now_ms() override;
    ViewFit view() const override;
    ViewFit event_view() const override;
    int window_w() const override { return fb_w_; }
    int window_h() const override { return fb_h_; }
    uint64_t frames_drawn() const override { return frames_; }
    bool read_frame(Image& out) override;
    std::string data_dir() override { return data_; }
    // Another folder to save in (a scratch copy: only the stored folder lasts).
    void use_data_dir(const std::string& dir) { data_ = dir; }
    std::string resource_dir() override { return res_; }
    std::vector<std::string> preferred_locales() override;
    Mixer* mixer() override { return mixer_; }
    void rumble(double strength, int ms) override;
    // Hidden over a run: the canvas's own CSS cursor, so the page's pointer is untouched.
    void show_pointer(bool on) override;
    void set_mixer(Mixer* m) { mixer_ = m; }

    // From the page's own script: pointer events in CSS pixels of the canvas (Hover: the
    // mouse moved with no button down), the back button, and the page going away (hidden, or
    // the window without focus) and coming back.
    enum class Pointer { Down, Move, Up, Cancel, Hover };
    void pointer(Pointer what, int id, bool mouse, float x, float y);
    void back();
    void away(bool away, bool hidden);
    // Called after the Away or Return event is queued: a hidden page draws no more frames, so
    // the entry point lets the game take it at once, then stops the sound and stores the save.
    std::function<void(bool away, bool hidden)> on_away;

    // Re-reads the canvas size and sets its backing store to CSS size × devicePixelRatio, at
    // most 2 pixels a field unit; a change (resize, rotation, another pixel density) is
    // announced as a Resize event.
    void fit_canvas();

    // Once a frame before the game reads its input: the browser tells pads only when asked.
    void poll_pads() { pads_.poll(input_); }

    // Keyboard (from html5.h).
    bool key(bool down, const char* code, bool repeat);
    void wheel(double delta_y, unsigned long mode);

private:
    int finger_for(int id, bool mouse, bool allocate);

    std::string data_, res_;
    std::string error_;
    Renderer renderer_;
    int ctx_ = 0;
    int fb_w_ = 0, fb_h_ = 0;       // backing store, device pixels
    double css_w_ = 0, css_h_ = 0;  // canvas size in CSS pixels
    uint64_t frames_ = 0;
    double start_ms_ = 0;
    double wheel_acc_ = 0;
    bool away_ = false;
    Mixer* mixer_ = nullptr;
    // Pointer ids are arbitrary; the game wants small finger indices (the mouse is finger 0).
    struct Finger { bool used = false; bool mouse = false; int id = 0; float x = 0, y = 0; };
    Finger fingers_[10];
    WebPads pads_;
};
