// How a menu screen reads the keyboard and the pad's buttons: the game's input owner answers.
// `once`: the key went down since the last look; `typed`: the same for a letter as printed
// (a shortcut); `repeat`: a movement key's press and then its repeats while held.
#pragma once
#include <functional>
#include "platform/input.h"

struct MenuKeys {
    std::function<bool(Key)> once, typed, repeat;

    // The four ways by arrow or by the W A S D places, with their repeats. Both are read
    // every time, so a press of either is taken in its own frame.
    bool up() const { return either(Key::Up, Key::W); }
    bool down() const { return either(Key::Down, Key::S); }
    bool left() const { return either(Key::Left, Key::A); }
    bool right() const { return either(Key::Right, Key::D); }

private:
    bool either(Key arrow, Key place) const {
        const bool a = repeat(arrow), b = repeat(place);
        return a || b;
    }
};
