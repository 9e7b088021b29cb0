// Web Audio output: the page's audio context plays `Mixer::render` through an AudioWorklet
// (a script node where worklets are missing).
// Browsers start audio only after a gesture; until the first tap or key the mixer is still
// run in real time into nothing, so the music's position (and the beat clock read from it)
// is where it would be if it had been heard. The output latency handed to the mixer comes
// from the audio context's own clock: the time until the end of each mixed block is heard.
#pragma once
#include <vector>

class Mixer;

class WebAudio {
public:
    explicit WebAudio(Mixer& mixer) : mixer_(mixer) {}
    ~WebAudio();
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    // Makes the audio context (waiting for a gesture) and its node; false when the page has
    // no Web Audio, which only means silence.
    bool open();
    // Once a frame: while nothing is being heard, mixes the time since the last call into
    // nothing (at most a quarter second of it).
    void tick();
    bool heard() const;
    // The page is hidden or shown again: the sound stops and starts with it.
    void set_hidden(bool hidden);

    // The audio context asks for `frames` stereo frames whose end is heard `latency`
    // seconds from now.
    float* mix(int frames, double latency);

private:
    Mixer& mixer_;
    bool open_ = false;
    double last_tick_ = -1;
    std::vector<float> buf_;
};
