// The field's shape in the current window. The field is VIEW_W x VIEW_H units at its least; a
// taller window adds `extra_y` rows (the menus and the ship's lane move down by it, the
// decorations by half), a wider one shows `side_band` units of backdrop beside it.
#pragma once
#include <algorithm>
#include "gfx/look.h"
#include "gfx/units.h"

struct View {
    static constexpr double PLAY_Y_MIN = 40.0;   // the ship's lane, at the least height
    static constexpr double PLAY_Y_MAX = 468.0;
    static constexpr double PLAYER_START_Y = 440.0;
    static constexpr double HANGAR_BTN_LIFT = 18.0;

    double extra_y = 0;
    double h = VIEW_H;             // the field's height in units
    double play_y_max = PLAY_Y_MAX;
    double player_start_y = PLAYER_START_Y;
    double btn_y = 386;            // the hangar's START button
    double lvl_y0 = 104;           // the level grid's first row
    double deco_dy = 0;
    double side_band = 0;

    // From the field's height and the bands that the platform's fit gives.
    void fit(double field_h, double band) {
        extra_y = std::max(0.0, field_h - VIEW_H);
        h = VIEW_H + extra_y;
        play_y_max = PLAY_Y_MAX + extra_y;
        player_start_y = PLAYER_START_Y + extra_y;
        btn_y = 404 + extra_y - HANGAR_BTN_LIFT;
        lvl_y0 = 104 + extra_y * 0.5;
        deco_dy = extra_y * 0.5;
        side_band = std::max(0.0, band);
    }
    double sy(double y) const { return y + extra_y; }
    ViewShape shape() const { return {extra_y, h, side_band}; }  // what the backdrop follows
};
