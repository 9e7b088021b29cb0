// The field's shake: a small offset that dies away in a fixed time, read each frame and
// handed to the scene for the field's layers only (the HUD stays put). It runs on elapsed
// seconds and follows a fixed pattern, so it looks the same and replays the same at any
// refresh rate.
#pragma once
#include "platform/types.h"

class Shake {
public:
    // What shook the field; each kind has its own strength and length.
    enum class Kind { Blast, ShipHit, BossPhase, BossDeath };
    struct Figures {
        double amp;   // units at the start
        double life;  // seconds until it is still again
    };
    static Figures figures(Kind k);

    // A kick as strong as the shake left of an earlier one or stronger starts afresh;
    // a weaker one is lost in it.
    void kick(Kind k);
    void step(double delta);
    // The offset now, in whole units (the mask pixels stay on the grid); zero when still.
    Vec2 offset() const;
    // A sum of frame lengths may fall a hair short of the life: that counts as its end.
    bool still() const { return !(age_ < life_ - 1e-9); }

private:
    double left() const;  // the amplitude now

    double amp_ = 0, life_ = 0, age_ = 0;
};
