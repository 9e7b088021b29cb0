#include "platform/web/web_pads.h"
#include <emscripten/html5.h>
#include <cmath>
#include <cstring>

namespace {

// The standard layout's button numbers for each of our buttons.
constexpr int STANDARD[size_t(PadButton::Count)] = {
    0,   // A
    1,   // B
    2,   // X
    3,   // Y
    9,   // Start
    8,   // Back (Select)
    12,  // Up
    13,  // Down
    14,  // Left
    15,  // Right
};

}  // namespace

void WebPads::poll(Input& in) {
    // Without the API (or before the page may see pads) there is nothing to sample.
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int n = emscripten_get_num_gamepads();
    for (int i = 0; i < int(pads_.size()); ++i) {
        Pad& pad = pads_[size_t(i)];
        EmscriptenGamepadEvent g;
        // A pad of an unknown layout is left alone, as the desktop leaves a pad SDL cannot map:
        // its buttons would mean something else on every model.
        const bool now = i < n && emscripten_get_gamepad_status(i, &g) == EMSCRIPTEN_RESULT_SUCCESS && g.connected &&
                         std::strcmp(g.mapping, "standard") == 0;
        InputEvent e;
        if (!now) {
            if (pad.in) {
                // Input lets go of whatever the pad held.
                e.type = InputEvent::Type::PadRemoved;
                in.push(e);
                pad = Pad{};
            }
            continue;
        }
        if (!pad.in) {
            pad.in = true;
            e.type = InputEvent::Type::PadAdded;
            in.push(e);
        }
        for (size_t b = 0; b < pad.held.size(); ++b) {
            const int k = STANDARD[b];
            const bool down = k < g.numButtons && g.digitalButton[k];
            if (down == pad.held[b]) continue;
            pad.held[b] = down;
            e.type = down ? InputEvent::Type::PadDown : InputEvent::Type::PadUp;
            e.button = PadButton(b);
            in.push(e);
        }
        for (int a = 0; a < 2; ++a) {
            double v = a < g.numAxes ? g.axis[a] : 0.0;
            if (!std::isfinite(v)) v = 0.0;
            const float f = float(std::fmax(-1.0, std::fmin(1.0, v)));
            if (f == pad.axis[a]) continue;
            pad.axis[a] = f;
            e.type = InputEvent::Type::PadMove;
            e.axis = a == 0 ? PadAxis::LeftX : PadAxis::LeftY;
            e.value = f;
            in.push(e);
        }
    }
}
