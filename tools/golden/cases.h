// The matrix the golden output runs: starts of the game with their switches, seeds, game-time
// caps and scripted input, and the screens drawn through the real renderer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/input.h"

// Input pushed into the platform's queue at a moment of game time, as a player's would be.
// Touch and hover positions are in field units; the runner maps them through the platform's
// view, as a window would have sent them.
struct Timed {
    double at = 0;  // seconds of game time
    InputEvent e;
};

struct Start {
    std::vector<std::string> args;
    double cap = 30;            // seconds of game time at most, if the game does not quit first
    std::vector<Timed> input;
    bool damage_save = false;   // the save is replaced by a broken file before this start
};

struct Case {
    std::string name;
    uint64_t seed = 1;
    std::vector<Start> starts;  // one after another on the same data folder
    float view_h = 512;         // visible field height (512: a 9:16 window)
    std::vector<std::string> locales;  // what the machine prefers; none: English
};

// A screen drawn at 432 x 768 after `seconds` of fixed frames.
struct Shot {
    std::string name;
    std::vector<std::string> args;
    double seconds = 2;
    std::vector<Timed> input;
    uint64_t seed = 1;
};

// A run of one of the build's programs, by its name in the build folder: tools/replay (the
// seeded headless replay the browser build is compared with) and the game's own --help.
struct Program {
    std::string path;               // under the build folder
    std::vector<std::string> args;
};

std::vector<Case> play_cases();
std::vector<Program> program_cases();
std::vector<Shot> screen_cases();

// "--auto --level=7": the switches as the header prints them.
std::string joined(const std::vector<std::string>& args);
