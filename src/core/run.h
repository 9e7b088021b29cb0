// The current run's figures: which level at which difficulty, the ship's hit points and
// position, the run's clocks and its counters. Reset at every level start.
#pragma once
#include <cstdint>
#include "platform/types.h"

struct Run {
    // The rules every run keeps: the hull's hit points before armour and what each armour
    // level adds; after a boss the ship flies off the top at FLY_SPEED, and above FLY_OFF_Y
    // the level is complete.
    static constexpr int64_t HP_START = 4;
    static constexpr int64_t ARMOR_STEP = 1;
    static constexpr double FLY_SPEED = 240.0;
    static constexpr double FLY_OFF_Y = -16.0;

    int64_t level = 1, diff = 2;
    int64_t wave = 1;
    int64_t hp = 4, hp_max = 4;
    double invuln = 0;
    double fire_cd = 0;
    double rocket_cd = 0;
    int64_t weapon_idx = 0;                  // the weapon in play
    double player_x = 144, player_y = 440;
    Vec2 ship_anchor;
    Vec2 pvel;                               // the ship's smoothed velocity
    Vec2 ppos;                               // where it was last frame
    double level_clock = 0;                  // seconds of play in the run
    double hold = 0;                         // seconds the field's clock stands still (a hit-stop)
    int64_t level_start_money = 0;           // a game over gives back to this
    bool game_over = false;
    double go_delay = 0;
    bool boss_dead = false;
    double boss_win_t = 0;
    bool ship_fly = false;                   // the fly-off after a boss
    int64_t run_dmg = 0, run_spawn = 0, run_killed = 0, run_cash_spawn = 0, run_cash_taken = 0,
            run_cash_lost = 0, run_money_kills = 0, run_money_boss = 0;
    double ach_mult = 1.0;
    int64_t ach_bonus_money = 0;

    // Holds the field for `seconds` more, unless a longer hold is already on.
    void hold_field(double seconds) {
        if (seconds > hold) hold = seconds;
    }
    // What is left for the field of a frame of `delta` seconds once the hold has taken its part.
    double spend_hold(double delta) {
        if (!(hold > 0)) return delta;
        double used = delta < hold ? delta : hold;
        hold -= used;
        return delta - used;
    }
};
