// The units every drawing shares: the play field's size, the size of one mask pixel, the
// clear border round a mask's texture, and the draw layers (lower ones draw first).
#pragma once

inline constexpr double VIEW_W = 288.0;  // the field's width in units
inline constexpr double VIEW_H = 512.0;  // its height on a 9:16 screen; a taller one adds below
inline constexpr int PX = 2;             // units of one mask pixel
inline constexpr int TEX_PAD = 3;        // mask pixels of clear border, room for the glow

inline constexpr int Z_BG = -100, Z_BG_GLOW = -99, Z_FX_BACK = -50, Z_CARD = -10, Z_FLAME = -1, Z_FIELD = 0, Z_TITLE_DECO = 1,
                     Z_COIN = 2, Z_BOSS = 3, Z_FX_FRONT = 5, Z_ACH = 7, Z_PLATE = 8, Z_TEXT = 9,
                     Z_BANNER_PLATE = 10, Z_BANNER_TEXT = 11, Z_PAUSE = 20;
