// Pads through the browser's Gamepad API. The browser keeps no queue of pad events, so the
// pads are sampled once a frame and each change becomes the event a pad sends on the desktop
// (plugged in, pulled out, a button, the left stick), with the desktop's buttons: pads that
// the browser maps to the standard layout (A south, B east, X west, Y north).
#pragma once
#include <array>
#include "platform/input.h"

class WebPads {
public:
    void poll(Input& in);

private:
    struct Pad {
        bool in = false;
        std::array<bool, size_t(PadButton::Count)> held{};
        float axis[2] = {0, 0};
    };
    // Chromium and Firefox both offer four slots.
    std::array<Pad, 4> pads_;
};
