// How a menu screen reads the keyboard and the pad's buttons: the game's input owner answers.
// `once`: the key went down since the last look; `typed`: the same for a letter as printed
// (a shortcut); `repeat`: a movement key's press and then its repeats while held.
#pragma once
#include <functional>
#include "platform/input.h"

struct MenuKeys {
    std::function<bool(Key)> once, typed, repeat;
};
