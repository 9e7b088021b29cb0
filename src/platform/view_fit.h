// Where the 288-unit-wide field sits in a window. Pure arithmetic, shared by every
// platform (and the renderer), so tests can check any window shape without opening one.
#pragma once
#include "platform/types.h"

constexpr float FIELD_UNITS_W = 288.0f;
constexpr float FIELD_UNITS_H = 512.0f;

struct ViewFit {
    float scale = 1;      // window pixels per field unit
    float off_x = 0;      // pixel x of field x = 0 (whole pixels: keeps pixel art on the grid)
    float off_y = 0;
    float field_h = FIELD_UNITS_H;  // visible field height in units, never below 512
    float band = 0;       // units of backdrop beside the field on each side (wide windows)
    int win_w = 0, win_h = 0;

    Vec2 to_field(Vec2 px) const { return {(px.x - off_x) / scale, (px.y - off_y) / scale}; }
    Vec2 to_pixels(Vec2 u) const { return {u.x * scale + off_x, u.y * scale + off_y}; }
    // Inside the field itself, not in a side band.
    bool in_field(Vec2 u) const { return u.x >= 0 && u.x <= FIELD_UNITS_W && u.y >= 0 && u.y <= field_h; }
    // The same fit in another coordinate space of the same window (events in points while
    // drawing is in pixels on high-DPI screens): k is that space's units per pixel.
    ViewFit rescaled(float k) const;
};

// Portrait windows (9:16 or taller): 288 units to the width, the extra height below the
// 512 units. Wider windows: the 288 × 512 field fitted to the height and centred.
ViewFit fit_view(int w, int h);

// The default window for a display whose usable height is display_h: 9:16 at about 85 %
// of it, never taller than the display.
void default_window_size(int display_h, int& w, int& h);
