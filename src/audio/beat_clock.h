// The beat grid the game keeps time by: the music's playing time (when the music is on and
// the rhythm is not switched off) and the queries built on it, with the count of releases
// that waited for a grid line and how early they were let go.
#pragma once
#include <cstdint>

class Audio;
struct Switches;

class BeatClock {
public:
    // A release this close before a grid line is let go as if it were on it.
    static constexpr double WINDOW = 0.022;
    static constexpr double PULSE_K = 0.17;  // the beat pulse's decay, seconds

    // Beat-locked releases so far: count, sum and largest early-release time (seconds).
    struct Releases {
        int64_t hits = 0;
        double dev_sum = 0, dev_max = 0;
    };

    // `clock` is the game's running time: the sway follows it while no music keeps time.
    BeatClock(const Switches& sw, const double& clock) : sw_(sw), time_(clock) {}
    BeatClock(const BeatClock&) = delete;
    BeatClock& operator=(const BeatClock&) = delete;

    // The sound object whose music is the clock; none (no sound yet) means no clock.
    void listen(const Audio* audio) { audio_ = audio; }
    // The grid's tempo (rhythm::bpm) from the music that is playing, once a frame.
    void follow_tempo();

    double music_t() const;  // -1 without a clock
    // Seconds to the next line of `grid`; 0 without a clock.
    double wait(double grid) const;
    // Whether a line of `grid` is due now (within `window`); always without a clock. A
    // release on the grid is counted.
    bool ready(double grid, double window = WINDOW);
    double pulse(double k = PULSE_K) const;  // 1 on each beat, decaying after it
    double sway_phase() const;               // the formation's sway: two beats a swing
    const Releases& releases() const { return releases_; }

private:
    const Switches& sw_;
    const double& time_;
    const Audio* audio_ = nullptr;
    Releases releases_;
};
