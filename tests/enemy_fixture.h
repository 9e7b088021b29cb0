// A run of a chosen level and difficulty on the test harness, with an empty field, for the
// enemy and wave suites.
#pragma once
#include <string>
#include <vector>
#include "harness.h"

struct PlayRun {
    Harness h;
    Game& g;
    explicit PlayRun(int64_t level = 5, int64_t diff = 2, std::vector<std::string> args = {"--norhythm"}, bool clear = true)
        : h(std::move(args)), g(*h.game) {
        g.sel_level = level;
        g.unlocked = 24;
        g.debug_diff = diff;
        g.debug_diff_set = true;
        g._start_level();
        if (clear) {
            g._clear_field();
            g.run_spawn = 0;
        }
    }
    Vec2 ship() const { return {float(g.player_x), float(g.player_y)}; }
    int alive() const {
        int n = 0;
        for (const auto& e : g.enemies) n += e->alive ? 1 : 0;
        return n;
    }
    // Lines printed since the run started that contain the text.
    int count(const std::string& needle) const {
        int n = 0;
        for (const auto& l : h.out) n += l.find(needle) != std::string::npos ? 1 : 0;
        return n;
    }
};
