// The launcher icon: the ship with its glow on a dark neon backdrop, at any size.
#pragma once
#include "platform/image.h"

namespace icon {

enum class Shape {
    Rounded,   // a rounded tile with a transparent margin, as desktop launchers show it
    FullBleed  // the backdrop fills the square and the ship keeps to the middle, for platforms
               // that cut their own shape out of the icon
};

// Straight-alpha RGBA, `size` x `size` pixels (size >= 16).
Image draw(int size, Shape shape);

// What the game's window shows: the launcher icon at the size window managers ask most.
constexpr int WINDOW_SIZE = 64;
inline Image window_icon() { return draw(WINDOW_SIZE, Shape::Rounded); }

// Mask pixels to one icon pixel's worth: whole numbers, so the ship stays crisp.
int ship_scale(int size, Shape shape);

}  // namespace icon
