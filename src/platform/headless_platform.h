// A platform for in-process tests: no window, a clock the test advances, a scratch data
// folder. Frames are "drawn" when the test says so.
#pragma once
#include "platform/platform.h"

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(float view_h = 512.0f, std::string data_dir = "", std::string res_dir = "")
        : view_h_(view_h), data_dir_(std::move(data_dir)), res_dir_(std::move(res_dir)) {}

    int64_t now_ms() override { return now_ms_; }
    float view_height() const override { return view_h_; }
    float event_scale() const override { return 1.0f; }
    int window_w() const override { return 288; }
    int window_h() const override { return int(view_h_); }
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
    float view_h_;
    std::string data_dir_, res_dir_;
    int64_t now_ms_ = 0;
    uint64_t frames_ = 0;
    std::vector<std::string> locales_;
    Mixer* mixer_ = nullptr;
};
