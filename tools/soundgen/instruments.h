// The instruments of the soundtrack: drum voices, bass, lead, pad and arpeggio, each
// writing one note into a stereo buffer at a sample offset.
#pragma once
#include <vector>
#include "dsp.h"

namespace inst {

// Tempo grid of one loop: sixteenth steps to sample offsets.
struct Grid {
    double bpm;
    int bars;
    double step_s() const { return 60.0 / bpm / 4.0; }
    int64_t at(double step) const { return int64_t(std::llround(step * step_s() * dsp::RATE)); }
    size_t frames() const { return size_t(std::llround(bars * 16 * step_s() * dsp::RATE)); }
};

void kick(dsp::Stereo& s, int64_t at, double vel, double tune = 1.0, double weight = 1.0);
void snare(dsp::Stereo& s, int64_t at, double vel, uint64_t seed, double tone_hz = 185.0);
void clap(dsp::Stereo& s, int64_t at, double vel, uint64_t seed);
void hat(dsp::Stereo& s, int64_t at, double vel, bool open, double pan, uint64_t seed);
void crash(dsp::Stereo& s, int64_t at, double vel, uint64_t seed);
void tom(dsp::Stereo& s, int64_t at, double vel, double hz);
// A noise swell rising into the next section, ending on the downbeat.
void riser(dsp::Stereo& s, int64_t at, double len_s, double vel, uint64_t seed);

// A plucked, filtered saw-and-pulse bass; `grit` adds saturation (the boss's bass).
void bass(dsp::Stereo& s, int64_t at, double len_s, double midi, double vel, double grit = 0.0);
// A pulse lead with a glide from the previous note, delayed vibrato and a sub-octave voice.
void lead(dsp::Stereo& s, int64_t at, double len_s, double midi, double from_midi, double vel, double duty = 0.25);
// A saw brass stab for the boss track.
void brass(dsp::Stereo& s, int64_t at, double len_s, double midi, double vel);
// A wide pad of detuned saws, slow in and out.
void pad(dsp::Stereo& s, int64_t at, double len_s, const std::vector<int>& notes, double vel, double cutoff = 1800.0);
// A short chip square for arpeggios.
void chip(dsp::Stereo& s, int64_t at, double len_s, double midi, double vel, double pan);

// Multiplies the buffer by a side-chain dip after each kick: the synthwave "pump".
void duck(dsp::Stereo& s, const std::vector<int64_t>& kicks, double depth, double release_s);

}  // namespace inst
