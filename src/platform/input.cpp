#include "platform/input.h"
#include <cmath>

const char* key_name(Key k) {
    static const char* names[] = {"Escape", "Left", "Right", "Up", "Down", "W", "A", "S", "D", "Enter", "Space",
                                  "R", "Y", "N", "M", "L", "E", "1", "2", "3", "4", "5", "Start", "Second"};
    size_t i = size_t(k);
    return i < sizeof(names) / sizeof(names[0]) ? names[i] : "?";
}

namespace {

// What each pad button stands for among the keys: A confirms, B and Back go back, the
// d-pad moves, X does a screen's second action. Y stands for nothing yet.
Key pad_key(PadButton b) {
    switch (b) {
        case PadButton::A: return Key::Enter;
        case PadButton::B: case PadButton::Back: return Key::Escape;
        case PadButton::Start: return Key::Start;
        case PadButton::X: return Key::Second;
        case PadButton::Up: return Key::Up;
        case PadButton::Down: return Key::Down;
        case PadButton::Left: return Key::Left;
        case PadButton::Right: return Key::Right;
        default: return Key::Count;
    }
}

}  // namespace

bool Input::down(Key k) const {
    const size_t i = size_t(k);
    return i < size_t(Key::Count) && held(i) && !aside_[i];
}

bool Input::typed_down(Key k) const {
    const size_t i = size_t(k);
    return i < size_t(Key::Count) && typed_held(i) && !typed_aside_[i];
}

bool Input::take_press(Key k) {
    const size_t i = size_t(k);
    if (i >= size_t(Key::Count) || !pressed_[i]) return false;
    pressed_[i] = false;
    return true;
}

bool Input::take_typed(Key k) {
    const size_t i = size_t(k);
    if (i >= size_t(Key::Count) || !typed_pressed_[i]) return false;
    typed_pressed_[i] = false;
    return true;
}

void Input::end_frame() {
    pressed_.fill(false);
    typed_pressed_.fill(false);
}

void Input::clear_keys() {
    for (Keys* t : {&keys_, &letters_, &pad_keys_, &stick_keys_, &pressed_, &typed_pressed_, &aside_, &typed_aside_})
        t->fill(false);
    stick_ = {};
    stick_aside_ = false;
}

void Input::set_aside_held() {
    for (size_t i = 0; i < size_t(Key::Count); ++i) {
        aside_[i] = held(i);
        typed_aside_[i] = typed_held(i);
    }
    pressed_.fill(false);
    typed_pressed_.fill(false);
    stick_aside_ = stick_.length() > STICK_REST;
}

void Input::set(Keys& from, Key k, bool on) {
    const size_t i = size_t(k);
    if (i >= size_t(Key::Count)) return;
    // A second source of a held key (the d-pad under a held arrow) is no new press.
    const bool was = held(i), was_typed = typed_held(i);
    from[i] = on;
    if (on && !was && held(i)) pressed_[i] = true;
    if (on && !was_typed && typed_held(i)) typed_pressed_[i] = true;
    // Let go from every source: no longer set aside.
    if (!held(i)) aside_[i] = false;
    if (!typed_held(i)) typed_aside_[i] = false;
}

void Input::pad_button(PadButton b, bool on) {
    const Key k = pad_key(b);
    if (k == Key::Count) return;
    // Two buttons may stand for one key (B and Back): it is down while either is.
    bool any = on;
    for (size_t j = 0; j < size_t(PadButton::Count) && !any; ++j)
        any = PadButton(j) != b && buttons_[j] && pad_key(PadButton(j)) == k;
    buttons_[size_t(b)] = on;
    set(pad_keys_, k, any);
}

void Input::stick_keys() {
    // Past STICK_ON the stick presses an arrow; it lets go only below STICK_OFF, so a stick
    // resting near the threshold does not flicker the key.
    bool leaned_anew = false;
    auto axis = [&](float v, Key neg, Key pos) {
        const bool n = stick_keys_[size_t(neg)] ? v < -STICK_OFF : v < -STICK_ON;
        const bool p = stick_keys_[size_t(pos)] ? v > STICK_OFF : v > STICK_ON;
        leaned_anew |= (n && !stick_keys_[size_t(neg)]) || (p && !stick_keys_[size_t(pos)]);
        set(stick_keys_, neg, n);
        set(stick_keys_, pos, p);
    };
    axis(stick_.x, Key::Left, Key::Right);
    axis(stick_.y, Key::Up, Key::Down);
    // A stick set aside steers again once back at rest, or swung to a new direction (a
    // quick flick may skip the rest between two reports).
    if (stick_.length() <= STICK_REST || leaned_anew) stick_aside_ = false;
}

bool Input::pop(InputEvent& e) {
    if (queue_.empty()) return false;
    e = queue_.front();
    queue_.pop_front();
    using T = InputEvent::Type;
    switch (e.type) {
        case T::Press: case T::Drag: case T::Back: case T::RightPress: device_ = InputDevice::Touch; break;
        default: break;
    }
    switch (e.type) {
        case T::KeyDown:
        case T::KeyUp: {
            const bool on = e.type == T::KeyDown;
            if (on) device_ = InputDevice::Keys;
            set(keys_, e.key, on);
            // A key at a movement place only moves: whatever letter it prints there is no
            // shortcut (AZERTY's Q, Dvorak's E), so no screen can act on it as well.
            const bool moves = e.key == Key::W || e.key == Key::A || e.key == Key::S || e.key == Key::D;
            set(letters_, moves ? Key::None : e.letter == Key::Count ? e.key : e.letter, on);
            break;
        }
        case T::PadDown:
        case T::PadUp:
            if (e.type == T::PadDown) device_ = InputDevice::Pad;
            if (e.button < PadButton::Count) pad_button(e.button, e.type == T::PadDown);
            break;
        case T::PadMove: {
            const float v = std::isfinite(e.value) ? std::fmax(-1.0f, std::fmin(1.0f, e.value)) : 0.0f;
            if (e.axis == PadAxis::LeftX) stick_.x = v;
            if (e.axis == PadAxis::LeftY) stick_.y = v;
            if (std::fabs(v) > STICK_ON) device_ = InputDevice::Pad;  // a lean, not a drifting stick
            stick_keys();
            break;
        }
        case T::PadAdded: ++pads_; break;
        case T::PadRemoved:
            // A pad pulled out while a button or the stick was held must not leave it held.
            pads_ = pads_ > 0 ? pads_ - 1 : 0;
            for (size_t j = 0; j < size_t(PadButton::Count); ++j)
                if (buttons_[j]) pad_button(PadButton(j), false);
            stick_ = {};
            stick_keys();
            break;
        default: break;
    }
    return true;
}
