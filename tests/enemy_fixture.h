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
        g.prog.unlocked = 24;
        g.sw.debug_diff = diff;
        g.sw.debug_diff_set = true;
        g._start_level();
        if (clear) {
            g._clear_field();
            g.run.run_spawn = 0;
        }
    }
    Vec2 ship() const { return {float(g.run.player_x), float(g.run.player_y)}; }
    int alive() const {
        int n = 0;
        for (const auto& e : g.field.enemies) n += e->alive ? 1 : 0;
        return n;
    }
    // Lines printed since the run started that contain the text.
    int count(const std::string& needle) const {
        int n = 0;
        for (const auto& l : h.out) n += l.find(needle) != std::string::npos ? 1 : 0;
        return n;
    }
};

#include "tables/rhythm.h"
#include "audio_fixture.h"

// A run with a real mixer playing the music, so the beat grid has a clock the test moves.
struct MusicRun {
    AudioRig rig;
    Game& g;
    explicit MusicRun(int64_t level = 5, int64_t diff = 2) : rig(all_clips()), g(*rig.h.game) {
        rhythm::bpm = rhythm::DEFAULT_BPM;
        g.sel_level = level;
        g.prog.unlocked = 24;
        g.sw.debug_diff = diff;
        g.sw.debug_diff_set = true;
        g._start_level();
        g._clear_field();
        g.run.run_spawn = 0;
        g._update_music_mode();
        rig.render(1.0);
    }
    ~MusicRun() { rhythm::bpm = rhythm::DEFAULT_BPM; }
    // Moves what the listener hears by `secs`: whole 10 ms blocks are mixed, the rest is time
    // since the last mix (the clock counts as stalled after half a second without one).
    // The rig's clock stands at the last mix plus the carry, so a step shorter than a block
    // moves what is heard by that step only.
    void advance(double secs) {
        double total = carry + secs;
        double blocks = std::floor(total * 100 + 1e-9) / 100;
        rig.clock -= carry;
        rig.render(blocks);
        carry = total - blocks;
        rig.clock += carry;
    }
    double carry = 0;
};
