// Input events as the game sees them, and physical-key state kept from those events.
#pragma once
#include <array>
#include <deque>
#include "platform/types.h"

// The physical keys the game reads (the key at that place, whatever the layout).
enum class Key : uint8_t {
    Escape, Left, Right, Up, Down, W, A, S, D, Enter, Space, R, Y, N, M, L, Num1, Num2, Num3,
    Count
};
const char* key_name(Key k);

struct InputEvent {
    // Resize: the drawn frame changed size (the platform's view() already tells the new fit).
    // Away: the window lost focus, was minimised, or the app went to the background;
    // Return: it is back.
    enum class Type : uint8_t { Press, Release, Drag, Wheel, Back, KeyDown, KeyUp, Resize, Away, Return };
    Type type = Type::Press;
    int finger = 0;       // the mouse is finger 0
    Vec2 pos;             // event coordinates (window pixels)
    Vec2 rel;             // drag: movement since the last event, event coordinates
    float wheel = 0;      // wheel steps, positive away from the user
    Key key = Key::Escape;
};

class Input {
public:
    // Real and injected events go through the same queue, so test drivers behave exactly
    // like a player.
    void push(const InputEvent& e) { queue_.push_back(e); }
    // Takes the next event and applies it to the key state.
    bool pop(InputEvent& e);
    bool down(Key k) const { return keys_[size_t(k)]; }
    void clear_keys() { keys_.fill(false); }
    size_t pending() const { return queue_.size(); }

private:
    std::deque<InputEvent> queue_;
    std::array<bool, size_t(Key::Count)> keys_{};
};
