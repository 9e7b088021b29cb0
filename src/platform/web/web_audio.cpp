#include "platform/web/web_audio.h"
#include <emscripten.h>
#include <algorithm>
#include "platform/mixer.h"

extern "C" {
// In the page's script (web_library.js).
int tv_audio_open(int rate);
int tv_audio_running();
void tv_audio_hidden(int hidden);
void tv_audio_close();
}

namespace {

WebAudio* g_audio = nullptr;

double seconds_now() { return emscripten_get_now() / 1000.0; }

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE float* tarvic_web_mix(int frames, double latency) {
    return g_audio ? g_audio->mix(frames, latency) : nullptr;
}

WebAudio::~WebAudio() {
    if (open_) tv_audio_close();
    if (g_audio == this) g_audio = nullptr;
}

bool WebAudio::open() {
    // The mixer's "time since the last mix" is read on the same clock the page's script
    // uses for the latency: performance.now().
    mixer_.set_clock(seconds_now);
    g_audio = this;
    open_ = tv_audio_open(Mixer::RATE) != 0;
    return open_;
}

bool WebAudio::heard() const { return open_ && tv_audio_running() != 0; }

void WebAudio::tick() {
    double now = seconds_now();
    if (heard() || last_tick_ < 0) {
        last_tick_ = now;
        return;
    }
    int frames = int(std::min(0.25, now - last_tick_) * Mixer::RATE);
    if (frames <= 0) return;
    last_tick_ += double(frames) / Mixer::RATE;
    if (now - last_tick_ > 0.25) last_tick_ = now;
    mixer_.set_output_latency(0);
    mix(frames, 0);
}

void WebAudio::set_hidden(bool hidden) {
    if (open_) tv_audio_hidden(hidden ? 1 : 0);
    // Hidden time is not played time: the silent mixing starts again from the return.
    last_tick_ = -1;
}

float* WebAudio::mix(int frames, double latency) {
    if (frames <= 0) return nullptr;
    if (buf_.size() < size_t(frames) * 2) buf_.resize(size_t(frames) * 2);
    mixer_.set_output_latency(std::clamp(latency, 0.0, 1.0));
    mixer_.render(buf_.data(), frames);
    return buf_.data();
}
