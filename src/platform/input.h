// Input events as the game sees them, and the state of keys and gamepads kept from those
// events (never polled from the system), so injected events act exactly like real ones.
#pragma once
#include <array>
#include <deque>
#include "platform/types.h"

// The keys the game reads. Each key event names the key by its place on the keyboard
// (`key`: arrows, W A S D, digits, Enter...) and by the letter printed on it (`letter`):
// movement follows places, letter shortcuts follow what is printed, so Y is the key marked
// Y on any layout. A key at a W A S D place is never a letter: it only moves. Start is the
// gamepad's own.
enum class Key : uint8_t {
    Escape, Left, Right, Up, Down, W, A, S, D, Enter, Space, R, Y, N, M, L, E, Num1, Num2, Num3, Num4, Num5,
    Start,
    Second,  // a pad's X (west): a screen's second action where it has one
    Count,
    None  // no key of ours (an event's place or printed letter)
};
const char* key_name(Key k);

// Gamepad buttons by position (A south, B east, X west, Y north).
enum class PadButton : uint8_t { A, B, X, Y, Start, Back, Up, Down, Left, Right, Count };
enum class PadAxis : uint8_t { LeftX, LeftY, Count };

// What the player last played with: a hint names the key or button of that device, and
// says TAP only to a finger or a mouse.
enum class InputDevice : uint8_t { Touch, Keys, Pad };

struct InputEvent {
    // Resize: the drawn frame changed size (the platform's view() already tells the new fit).
    // Away: the window lost focus, was minimised, or the app went to the background;
    // Return: it is back. Hover: the mouse moved with no button down. RightPress: the
    // mouse's right button went down (its back button arrives as Back, as a phone's does).
    enum class Type : uint8_t {
        Press, Release, Drag, Wheel, Back, KeyDown, KeyUp, Resize, Away, Return, Hover,
        PadDown, PadUp, PadMove, PadAdded, PadRemoved, RightPress
    };
    Type type = Type::Press;
    int finger = 0;       // the mouse is finger 0
    Vec2 pos;             // event coordinates (window pixels)
    Vec2 rel;             // drag: movement since the last event, event coordinates
    float wheel = 0;      // wheel steps, positive away from the user
    Key key = Key::Escape;      // by place; Key::None when the place is none of ours
    Key letter = Key::Count;    // by printed letter; Key::Count: the same as `key`
    PadButton button = PadButton::A;
    PadAxis axis = PadAxis::LeftX;
    float value = 0;      // PadMove: −1..1
};

class Input {
public:
    // Real and injected events go through the same queue, so test drivers behave exactly
    // like a player.
    void push(const InputEvent& e) { queue_.push_back(e); }
    // Takes the next event and applies it to the key and pad state.
    bool pop(InputEvent& e);
    size_t pending() const { return queue_.size(); }

    // Down now, by place (keyboard, or the pad's buttons, d-pad and stick acting as keys).
    bool down(Key k) const;
    // Down now, by printed letter (other keys: as down).
    bool typed_down(Key k) const;
    // Went down since the last end_frame, even if already up again: a key pressed and
    // released between two frames still counts. Taking it clears it.
    bool take_press(Key k);
    bool take_typed(Key k);
    // A press of k as if it had just happened (the pad's Start confirming on a menu).
    void latch_press(Key k) {
        if (k < Key::Count) pressed_[size_t(k)] = typed_pressed_[size_t(k)] = true;
    }
    // The frame has looked at its keys: presses not taken are dropped.
    void end_frame();
    void clear_keys();
    // Everything held now is set aside: each key (by place and by letter), pad button and
    // stick direction reads as up and presses nothing until it has been let go; a leaning
    // stick reads as at rest until it comes back to rest or leans a new way. Presses not
    // yet taken are dropped. For a new screen, which must not act on what was meant for the
    // one before.
    void set_aside_held();

    // The left stick, −1..1 on each axis (no dead zone applied), and whether a pad is in.
    Vec2 stick() const { return stick_aside_ ? Vec2{} : stick_; }
    int pads() const { return pads_; }
    InputDevice device() const { return device_; }

    // The stick counts as an arrow key past this deflection, and lets go below the lower.
    static constexpr float STICK_ON = 0.5f, STICK_OFF = 0.35f;
    // Within this deflection the stick is at rest (steering's dead zone).
    static constexpr float STICK_REST = 0.2f;

private:
    using Keys = std::array<bool, size_t(Key::Count)>;
    // Held by any source, set aside or not.
    bool held(size_t i) const { return keys_[i] || pad_keys_[i] || stick_keys_[i]; }
    bool typed_held(size_t i) const { return letters_[i] || pad_keys_[i] || stick_keys_[i]; }
    void set(Keys& from, Key k, bool on);
    void pad_button(PadButton b, bool on);
    void stick_keys();
    std::deque<InputEvent> queue_;
    Keys keys_{}, letters_{}, pad_keys_{}, stick_keys_{};
    Keys pressed_{}, typed_pressed_{};
    Keys aside_{}, typed_aside_{};  // held since set_aside_held, not yet let go
    bool stick_aside_ = false;
    std::array<bool, size_t(PadButton::Count)> buttons_{};
    Vec2 stick_;
    int pads_ = 0;
    InputDevice device_ = InputDevice::Touch;
};
