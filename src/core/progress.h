// What the save file holds: the player's money, upgrades, weapons, levels, medals,
// achievements and settings. A plain value; the save module reads and writes it.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include "platform/window_place.h"

struct Progress {
    int64_t money = 0;
    int64_t speed_lvl = 0, armor_lvl = 0, magnet_lvl = 0, rocket_lvl = 0;
    std::map<int64_t, int64_t> owned{{0, 0}};  // weapon index -> gun level
    int64_t gun_sel = 0;
    int64_t unlocked = 1;
    std::map<std::string, int64_t> medals;
    std::map<std::string, std::array<int64_t, 3>> ach;
    bool sfx_on = true, music_on = true;
    // The effects' and the music's volume, percent in steps of VOL_STEP; the switches above mute.
    static constexpr int64_t VOL_MAX = 100, VOL_STEP = 10;
    int64_t sfx_vol = VOL_MAX, music_vol = VOL_MAX;
    bool reduce_fx = false;  // reduce flashing and shaking: no shake, no hit-stop, a flash a second
    int64_t diff_setting = 2;
    std::string lang_pref;
    // The desktop window between starts: fullscreen or not, and its windowed place and size
    // (empty: none kept, the default size centred).
    bool fullscreen = false;
    WindowRect window;
};
