// A Game on the headless platform with a real Mixer that the test renders by hand, and
// small WAV clips written into its resource folder before start-up.
#pragma once
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <sys/stat.h>
#include "audio/audio.h"
#include "platform/wav.h"
#include "harness.h"
#include "platform/mixer.h"

inline std::string wav_bytes(int rate, int channels, const std::vector<int16_t>& s) {
    return wav::encode(s.data(), s.size(), rate, channels);
}

// A quiet sine of `secs` seconds at 48 kHz, mono.
inline std::vector<int16_t> sine_samples(double secs, double hz = 440.0, double amp = 0.25) {
    std::vector<int16_t> s(size_t(secs * 48000));
    for (size_t i = 0; i < s.size(); ++i) s[i] = int16_t(std::lround(amp * 32767 * std::sin(2 * M_PI * hz * i / 48000.0)));
    return s;
}

struct AudioRig {
    Mixer mixer;
    double clock = 100.0;  // what the mixer reads as "now"
    Harness h;

    // clips: names to write; music stems and mix are 2 s long, the boss track 3 s.
    // damaged: clips written as files that hold no audio. fifos: clips made as named pipes
    // that nothing writes to. start: false leaves the game's start to the test.
    explicit AudioRig(const std::vector<std::string>& clips, std::vector<std::string> args = {},
                      const std::vector<std::string>& damaged = {}, const std::vector<std::string>& fifos = {},
                      bool start = true)
        : h(std::move(args), 512.0f, false) {
        std::filesystem::create_directories(h.dir + "/audio");
        int k = 0;
        for (const auto& c : clips) {
            double secs = c.rfind("music", 0) == 0 ? 2.0 : c == "boss_s16" ? 3.0 : 0.1 + 0.01 * k++;
            std::ofstream(h.dir + "/audio/" + c + ".wav", std::ios::binary) << wav_bytes(48000, 1, sine_samples(secs));
        }
        for (const auto& c : damaged)
            std::ofstream(h.dir + "/audio/" + c + ".wav", std::ios::binary) << "RIFF....WAVE" << std::string(40, 'x');
        for (const auto& c : fifos) ::mkfifo((h.dir + "/audio/" + c + ".wav").c_str(), 0600);
        mixer.set_clock([this] { return clock; });
        h.plat->set_mixer(&mixer);
        if (start) h.game->start();
    }
    Audio& snd() { return *h.game->snd; }
    // Mixes `secs` of audio in 10 ms blocks, as a device would.
    void render(double secs) {
        std::vector<float> buf(480 * 2);
        for (int64_t n = std::llround(secs * 100); n > 0; --n) mixer.render(buf.data(), 480);
    }
};

inline std::vector<std::string> all_clips() {
    std::vector<std::string> v;
    for (const auto& row : SFX_NAMES) v.push_back(row.text);
    for (const char* n : {"music", "music_drums", "music_bass", "music_lead", "music_pad", "boss_s16"}) v.push_back(n);
    return v;
}
