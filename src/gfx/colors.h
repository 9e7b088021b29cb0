// The named colours of the game.
#pragma once
#include <vector>
#include "platform/types.h"

// Inline gives all source files that include this header one shared object per colour.
inline const Color COL_TEXT = Color::hex("ffffff");
inline const Color COL_GOLD = Color::hex("ffffff");
inline const Color COL_CASH = Color::hex("3dff8a");
inline const Color COL_DANGER = Color::hex("ff4fd8");
inline const Color COL_RESET = Color::hex("ff4b4b");
inline const Color PLAYER_GLOW = Color::hex("5ff0ff");
inline const Color BG_TOP = Color::hex("3a1063");
inline const Color BG_BOTTOM = Color::hex("07030f");
inline const Color EBULLET_GLOW = Color::hex("ff8a22");
inline const Color TROPHY_GOLD = Color::hex("ffd43b");
inline const Color BADGE_ON = Color::hex("ffffff");
inline const Color BADGE_DIM = Color::hex("6f7ea6");
inline const Color MENU_GOLD = Color::hex("ffd75e");
inline const Color LVL_DIM = Color::hex("5d6a86");
inline const Color MENU_DIM{0.03f, 0.05f, 0.10f, 1.0f};  // the menu dimmer over the field
inline const Color ENEMY_GLOW[3] = {Color::hex("35e6ff"), Color::hex("ffc93c"), Color::hex("ff4fd8")};
// Built on the first call and then returned by reference, so callers share one list that lives
// until the program ends. Its last three entries repeat the values of PLAYER_GLOW, COL_DANGER and
// ENEMY_GLOW[1] as literals; changing those constants does not change this list.
inline const std::vector<Color>& FX_COLORS() {
    static const std::vector<Color> c = {Color::hex("ffffff"), Color::hex("5ff0ff"), Color::hex("ff4fd8"),
                                         Color::hex("ffc93c")};
    return c;
}
