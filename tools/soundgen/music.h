// The soundtrack: the four stems of the main loop and the boss track.
#pragma once
#include "dsp.h"

struct Stems {
    dsp::Stereo drums, bass, lead, pad;
};

// A minor, 138 BPM, 16 bars; the single mix is the sum of the four.
Stems make_stems();
// C minor, 126 BPM, 16 bars, darker and heavier.
dsp::Stereo make_boss_track();

// RMS over both channels, for balancing the parts by loudness rather than peak.
double rms(const dsp::Stereo& s);
