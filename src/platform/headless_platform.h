// A platform for in-process tests: no window, a clock the test advances, a scratch data
// folder. Frames are "drawn" when the test says so.
#pragma once
#include <algorithm>
#include "platform/platform.h"

class HeadlessPlatform : public Platform {
public:
    // view_h: visible height in field units of a window 288 units wide, one pixel a unit.
    explicit HeadlessPlatform(float view_h = 512.0f, std::string data_dir = "", std::string res_dir = "")
        : data_dir_(std::move(data_dir)), res_dir_(std::move(res_dir)) {
        fit_.win_w = 288;
        fit_.win_h = int(view_h);
        fit_.field_h = std::max(512.0f, view_h);
    }

    int64_t now_ms() override { return now_ms_; }
    ViewFit view() const override { return fit_; }
    int window_w() const override { return fit_.win_w; }
    int window_h() const override { return fit_.win_h; }
    void request_window_size(int w, int h) override { set_window(w, h); }
    // A window of w × h pixels from now on, announced like a real resize.
    void set_window(int w, int h) {
        fit_ = fit_view(w, h);
        InputEvent e;
        e.type = InputEvent::Type::Resize;
        input_.push(e);
    }
    // A desktop-like window once a test says so; the switches asked for are counted.
    bool can_fullscreen() const override { return can_full_; }
    bool fullscreen() const override { return full_; }
    void set_fullscreen(bool on) override {
        if (!can_full_) return;
        full_ = on;
        ++fullscreen_calls_;
    }
    WindowState window_state() const override { return {full_, place_}; }
    void set_can_fullscreen(bool on) { can_full_ = on; }
    void set_window_place(WindowRect r) { place_ = r; }
    int fullscreen_calls() const { return fullscreen_calls_; }
    uint64_t frames_drawn() const override { return frames_; }
    bool read_frame(Image&) override { return false; }
    std::string data_dir() override { return data_dir_; }
    std::string resource_dir() override { return res_dir_; }
    std::vector<std::string> preferred_locales() override { return locales_; }
    Mixer* mixer() override { return mixer_; }

    void advance_ms(int64_t ms) { now_ms_ += ms; }
    void set_now_ms(int64_t ms) { now_ms_ = ms; }
    void frame_drawn() { ++frames_; }
    void set_locales(std::vector<std::string> l) { locales_ = std::move(l); }
    void set_mixer(Mixer* m) { mixer_ = m; }

private:
    ViewFit fit_;
    std::string data_dir_, res_dir_;
    int64_t now_ms_ = 0;
    uint64_t frames_ = 0;
    std::vector<std::string> locales_;
    Mixer* mixer_ = nullptr;
    bool can_full_ = false, full_ = false;
    int fullscreen_calls_ = 0;
    WindowRect place_;
};
