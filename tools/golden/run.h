// Runs one case of the matrix in this process and returns what it printed, as golden text.
#pragma once
#include <string>
#include "cases.h"

struct Dirs {
    std::string data;   // a fresh per-user data folder, ending in '/'
    std::string res;    // the game's resource folder (audio/, tools/), ending in '/'
};

// Headless: every line the game prints, a digest of the scene and of the sound each second,
// and the files the game left in its folders.
std::string run_case(const Case& c, const Dirs& dirs);
// Through the real renderer in a hidden 432 x 768 window: a hash of the last frame drawn.
// png_dir: when not empty, the frame is also written there as NAME.png.
std::string run_shot(const Shot& s, const Dirs& dirs, const std::string& png_dir);
