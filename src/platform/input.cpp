#include "platform/input.h"

const char* key_name(Key k) {
    static const char* names[] = {"Escape", "Left", "Right", "Up", "Down", "W", "A", "S", "D", "Enter",
                                  "Space", "R", "Y", "N", "M", "L", "1", "2", "3"};
    size_t i = size_t(k);
    return i < sizeof(names) / sizeof(names[0]) ? names[i] : "?";
}

bool Input::pop(InputEvent& e) {
    if (queue_.empty()) return false;
    e = queue_.front();
    queue_.pop_front();
    if (e.key < Key::Count) {
        if (e.type == InputEvent::Type::KeyDown) keys_[size_t(e.key)] = true;
        if (e.type == InputEvent::Type::KeyUp) keys_[size_t(e.key)] = false;
    }
    return true;
}
