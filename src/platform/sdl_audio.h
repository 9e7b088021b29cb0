// The SDL audio device: calls Mixer::render from SDL's audio thread. When no device opens
// it retries with SDL's dummy driver; when that fails too, nothing plays and the game goes on.
#pragma once
#include <cstdint>
#include <string>

class Mixer;

class SdlAudio {
public:
    explicit SdlAudio(Mixer& mixer) : mixer_(mixer) {}
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens and starts the device; false means silence (not an error).
    bool open();
    void close();
    bool is_open() const { return dev_ != 0; }
    // Open, but only on SDL's dummy driver because no real one would: nothing is heard.
    bool silent() const { return silent_; }
    const std::string& driver() const { return driver_; }
    int buffer_frames() const { return frames_; }

private:
    bool try_open(const char* driver);
    Mixer& mixer_;
    uint32_t dev_ = 0;
    bool inited_ = false;
    bool silent_ = false;
    int frames_ = 0;
    std::string driver_;
};
