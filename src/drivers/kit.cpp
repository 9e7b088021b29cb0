/*
 * Steps a driver's script forward and turns taps and key presses into input events, with key
 * releases kept in a map until a later frame.
 */
#include "drivers/kit.h"

namespace drivers {

// The counter moves before the caller's step body runs, so an index fires once.
bool due(int64_t& step, int64_t idx, double now, double moment) {
    if (step != idx || now < moment) return false;
    ++step;
    return true;
}

std::string yes_no(bool b) { return b ? "да" : "нет"; }

void tap(Game& g, Vec2 field_pos) {
    InputEvent e;
    e.type = InputEvent::Type::Press;
    e.finger = 0;
    e.pos = g.controls.game_to_event(field_pos);
    g.handle_event(e);
    e.type = InputEvent::Type::Release;
    g.handle_event(e);
}

void HeldKeys::press(Key k) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = k;
    g_.plat.input().push(e);
    // Pressing a key still held moves its release later.
    up_at_[k] = g_.time + 0.15;
}

void HeldKeys::at(Moment m, double) {
    if (m != Moment::Frame) return;
    for (auto it = up_at_.begin(); it != up_at_.end();) {
        if (g_.time < it->second) { ++it; continue; }
        InputEvent e;
        e.type = InputEvent::Type::KeyUp;
        e.key = it->first;
        g_.plat.input().push(e);
        it = up_at_.erase(it);
    }
}

}  // namespace drivers
