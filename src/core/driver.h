// A test driver, or a diagnostic that keeps state of its own between frames (src/drivers/).
// The entry point attaches the ones its switches ask for; the frame runs each at the moments
// below, in the order they were attached, and the game keeps none of their state. Drivers
// reach the game through its public members, as the tests do.
#pragma once

// The points of a frame where drivers run, in the order a frame passes them.
enum class Moment {
    Start,        // once, at the end of start-up: the entry screen is open
    Frame,        // each frame: the clock, flames, pods and music mode have moved on; no key read yet
    Hangar,       // the hangar screen, before its own update
    Complete,     // the result screen, before its own update
    PlayClock,    // a frame of play: the level clock has advanced, the ship has not moved
    PlayCoins,    // the coins have moved
    PlayWeapons,  // the beams and the aura are updated, no shot has flown yet
    PlayHits,     // the contacts are done and the run goes on
    FrameEnd,     // the effects and the sound are updated; the frame is about to be drawn
};

class Driver {
public:
    virtual ~Driver() = default;
    // delta: the frame's length in seconds (0 at Start). Moments a driver has no use for
    // pass by.
    virtual void at(Moment m, double delta) = 0;
};
