/*
 * Renders drum hits and notes, one sample at a time, into a stereo buffer from the offset the
 * caller gives. Oscillators, filters and noise sources are local to a call, so notes do not
 * disturb one another, and noise voices take a seed so that hits can differ yet repeat exactly.
 * Envelopes or short end ramps bring the voices down before they stop, which avoids clicks. duck
 * is the exception: it reshapes what is already in the buffer, so it has to run after the notes it
 * should affect.
 */
#include "instruments.h"
#include <cmath>

using namespace dsp;

namespace inst {

// Starts at 48 + 150 + 60 = 258 Hz and settles towards 48 Hz, both times tune. weight divides the
// decay's exponent, so it must be above zero.
void kick(Stereo& s, int64_t at, double vel, double tune, double weight) {
    const int n = int(0.42 * RATE);
    Osc o;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / RATE;
        // Pitch falls fast from a click to the body; weight lengthens the boom.
        double f = (48.0 + 150.0 * std::exp(-t / 0.028) + 60.0 * std::exp(-t / 0.004)) * tune;
        double amp = std::exp(-t / (0.16 * weight)) * std::fmin(1.0, t / 0.0015);
        double v = o.sine(f) * amp;
        // Saturates before vel is applied, so a softer hit is quieter but has the same tone.
        v = drive(v * 1.3, 1.6);
        // At weight 1 the decay is still at about 7 % when the note ends, so the last 400 samples
        // ramp down to avoid a click.
        if (i > n - 400) v *= double(n - i) / 400.0;
        s.add(at + i, v * vel, v * vel);
    }
}

// One noise source feeds both a band around 3200 Hz and a high-pass at 6000 Hz. Under them a
// triangle drops quickly from 1.5 times tone_hz, 277.5 Hz for the default 185, and dies before the
// noise does.
void snare(Stereo& s, int64_t at, double vel, uint64_t seed, double tone_hz) {
    const int n = int(0.3 * RATE);
    Rng rng(seed);
    Svf bp, hp;
    Osc body;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / RATE;
        double noise = rng.white();
        bp.run(noise, 3200.0, 0.7);
        hp.run(noise, 6000.0, 0.7);
        double nz = (bp.bp * 1.2 + hp.hp * 0.5) * std::exp(-t / 0.075);
        double tone = body.tri(tone_hz * (1.0 + 0.5 * std::exp(-t / 0.01))) * std::exp(-t / 0.04) * 0.7;
        double v = (nz + tone) * std::fmin(1.0, t / 0.001) * vel;
        if (i > n - 300) v *= double(n - i) / 300.0;
        s.add(at + i, v, v);
    }
}

void clap(Stereo& s, int64_t at, double vel, uint64_t seed) {
    const int n = int(0.25 * RATE);
    Rng rng(seed);
    Svf bp;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / RATE;
        // Three quick bursts, then the tail: hands that do not quite meet at once.
        double env = 0;
        for (double o : {0.0, 0.011, 0.022}) env += t >= o ? std::exp(-(t - o) / 0.006) : 0.0;
        // The comparison counts as 0 or 1, so the tail is held back until the third burst, where
        // it enters at about 0.39.
        env = env * 0.5 + std::exp(-t / 0.09) * 0.5 * (t > 0.022);
        bp.run(rng.white(), 1500.0, 1.4);
        double v = bp.bp * env * vel * 1.5;
        if (i > n - 300) v *= double(n - i) / 300.0;
        s.add(at + i, v * 0.9, v);
    }
}

// open changes both the length and the decay: 0.32 s with a 0.1 s decay, against 0.06 s with a 16
// ms one.
void hat(Stereo& s, int64_t at, double vel, bool open, double pan, uint64_t seed) {
    const double len = open ? 0.32 : 0.06;
    const int n = int(len * RATE);
    Rng rng(seed);
    Svf hp;
    // Six detuned squares under the noise give a metallic ring.
    static const double ratios[6] = {2.0, 3.0, 4.16, 5.43, 6.79, 8.21};
    Osc m[6];
    for (int i = 0; i < n; ++i) {
        double t = double(i) / RATE;
        double metal = 0;
        for (int k = 0; k < 6; ++k) metal += m[k].pulse(330.0 * ratios[k], 0.5);
        // The squares' fundamentals lie between 660 and about 2709 Hz, well below the 7500 Hz
        // high-pass, so mostly their upper harmonics come through.
        hp.run(rng.white() * 0.7 + metal * 0.06, 7500.0, 0.8);
        double env = std::exp(-t / (open ? 0.1 : 0.016)) * std::fmin(1.0, t / 0.0008);
        double v = hp.hp * env * vel * 0.55;
        if (i > n - 200) v *= double(n - i) / 200.0;
        s.add_pan(at + i, v, pan);
    }
}

void crash(Stereo& s, int64_t at, double vel, uint64_t seed) {
    const int n = int(1.8 * RATE);
    // Separate noise for left and right, with slightly different cutoffs below, makes the crash
    // wide; one shared source would sit in the centre.
    Rng rl(seed), rr(seed + 7);
    Svf hl, hr;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / RATE;
        hl.run(rl.white(), 5000.0, 0.6);
        hr.run(rr.white(), 5200.0, 0.6);
        double env = std::exp(-t / 0.5) * std::fmin(1.0, t / 0.002) * vel * 0.35;
        if (i > n - 2000) env *= double(n - i) / 2000.0;
        s.add(at + i, hl.hp * env, hr.hp * env);
    }
}

void tom(Stereo& s, int64_t at, double vel, double hz) {
    const int n = int(0.35 * RATE);
    Osc o;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / RATE;
        // Starts at 1.6 times hz and falls to it: a 150 Hz tom begins at 240 Hz.
        double f = hz * (1.0 + 0.6 * std::exp(-t / 0.03));
        double v = o.sine(f) * std::exp(-t / 0.12) * std::fmin(1.0, t / 0.001) * vel;
        if (i > n - 300) v *= double(n - i) / 300.0;
        s.add(at + i, v, v);
    }
}

void riser(Stereo& s, int64_t at, double len_s, double vel, uint64_t seed) {
    const int n = int(len_s * RATE);
    Rng rl(seed), rr(seed + 3);
    Svf fl, fr;
    for (int i = 0; i < n; ++i) {
        double x = double(i) / n;
        // Climbs four octaves at an even musical rate: 500 Hz at the start, 2000 Hz halfway, close
        // to 8000 Hz at the end.
        double cut = 500.0 * std::pow(16.0, x);
        fl.run(rl.white(), cut, 1.8);
        fr.run(rr.white(), cut * 1.05, 1.8);
        // Squared so that the swell stays low and comes up late: at the halfway point it has a
        // quarter of its final level.
        double env = x * x * vel * 0.5;
        if (i > n - 441) env *= double(n - i) / 441.0;
        s.add(at + i, fl.bp * env, fr.bp * env);
    }
}

void bass(Stereo& s, int64_t at, double len_s, double midi, double vel, double grit) {
    const double rel = 0.03;
    // The note sounds for len_s plus the release, so it runs slightly past its written length.
    const int n = int((len_s + rel) * RATE);
    const double f = mtof(midi);
    Osc a, b, sub;
    // A quarter-cycle head start keeps the pulse from lining up with the saw at the attack.
    b.phase = 0.25;
    Svf lp;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / RATE;
        double env = adsr(t, 0.003, 0.12, 0.65, rel, len_s);
        double x = a.saw(f) * 0.6 + b.pulse(f * 1.003, 0.5) * 0.35 + sub.sine(f * 0.5) * 0.5;
        // The pluck: the filter opens at 2660 Hz and closes towards 260 Hz, and grit = 1 raises
        // both by 500 Hz.
        double cut = 260.0 + 2400.0 * std::exp(-t / 0.07) + 500.0 * grit;
        lp.run(x, cut, 1.6);
        double v = lp.lp;
        // With grit = 1 the signal is boosted 3.5 times and driven at 2. The envelope is applied
        // afterwards, so saturation does not flatten the note's shape.
        if (grit > 0) v = drive(v * (1.0 + 2.5 * grit), 1.0 + grit);
        v *= env * vel;
        s.add(at + i, v, v);
    }
}

void lead(Stereo& s, int64_t at, double len_s, double midi, double from_midi, double vel, double duty) {
    const double rel = 0.08;
    const int n = int((len_s + rel) * RATE);
    Osc a, b, c;
    Svf lp;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / RATE;
        // Glide in 30 ms from the note before; vibrato fades in after 180 ms.
        double g = from_midi > 0 ? from_midi + (midi - from_midi) * std::fmin(1.0, t / 0.03) : midi;
        // Reaches its full depth of 0.18 semitones 0.38 s into the note, so short notes have
        // little or none.
        double vib = 0.18 * std::fmin(1.0, std::fmax(0.0, t - 0.18) / 0.2) * std::sin(2.0 * PI * 5.6 * t);
        double f = mtof(g + vib);
        double x = a.pulse(f, duty) * 0.55 + b.pulse(f * 1.004, 0.5) * 0.25 + c.tri(f * 0.5) * 0.35;
        lp.run(x, 2600.0 + 3000.0 * std::exp(-t / 0.12), 0.9);
        double env = adsr(t, 0.005, 0.25, 0.72, rel, len_s);
        double v = lp.lp * env * vel;
        s.add(at + i, v, v);
    }
}

void brass(Stereo& s, int64_t at, double len_s, double midi, double vel) {
    const double rel = 0.12;
    const int n = int((len_s + rel) * RATE);
    Osc o[3];
    Svf lp;
    // Detune in semitones, added before mtof, so the spread is the same interval at any pitch.
    const double det[3] = {-0.08, 0.0, 0.09};
    for (int i = 0; i < n; ++i) {
        double t = double(i) / RATE;
        double x = 0;
        for (int k = 0; k < 3; ++k) x += o[k].saw(mtof(midi + det[k]));
        double env = adsr(t, 0.02, 0.3, 0.6, rel, len_s);
        // The envelope also opens the filter, so it has to be computed first; the stab is
        // brightest at its attack and dulls as it fades.
        lp.run(x / 3.0, 500.0 + 2600.0 * env, 1.1);
        double v = drive(lp.lp * 1.6, 1.4) * env * vel;
        s.add(at + i, v * 0.95, v);
    }
}

void pad(Stereo& s, int64_t at, double len_s, const std::vector<int>& notes, double vel, double cutoff) {
    const double att = 0.35, rel = 0.6;
    const int n = int((len_s + rel) * RATE);
    const double det[3] = {-0.11, 0.0, 0.12};
    const double pan[3] = {-0.7, 0.0, 0.7};
    // Three saws per note: k / 3 is the note and k % 3 the detune and pan slot. k = 7 is the third
    // note's centre saw, with no detune.
    std::vector<Osc> osc(notes.size() * 3);
    std::vector<double> freq(osc.size());
    for (size_t k = 0; k < osc.size(); ++k) {
        // Scatters the starting phases, 0, 0.37, 0.74, 0.11 and so on, so that the saws do not all
        // jump together at the start.
        osc[k].phase = double((k * 37) % 100) / 100.0;
        freq[k] = mtof(notes[k / 3] + det[k % 3]);
    }
    double gl[3], gr[3];
    for (int k = 0; k < 3; ++k) {
        // Equal-power panning: the squares of the two gains add up to 1. The centre gets 0.707 on
        // both sides, and -0.7 gets about 0.97 left and 0.23 right.
        gl[k] = std::cos((pan[k] + 1.0) * PI / 4.0);
        gr[k] = std::sin((pan[k] + 1.0) * PI / 4.0);
    }
    Svf fl, fr;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / RATE;
        double l = 0, r = 0;
        for (size_t k = 0; k < osc.size(); ++k) {
            double v = osc[k].saw(freq[k]);
            l += v * gl[k % 3];
            r += v * gr[k % 3];
        }
        // The filter breathes slowly, once every two seconds.
        double cut = cutoff * (1.0 + 0.25 * std::sin(2.0 * PI * 0.5 * t));
        fl.run(l, cut, 0.8);
        fr.run(r, cut, 0.8);
        // Divided by the note count so that fuller chords are not louder; notes must therefore
        // hold at least one entry.
        double env = adsr(t, att, 1.0, 0.85, rel, len_s) * vel / double(notes.size() * 2);
        s.add(at + i, fl.lp * env, fr.lp * env);
    }
}

void chip(Stereo& s, int64_t at, double len_s, double midi, double vel, double pan) {
    const int n = int((len_s + 0.02) * RATE);
    Osc o;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / RATE;
        double env = adsr(t, 0.002, 0.05, 0.5, 0.02, len_s);
        // A duty of 0.125 gives a thin, nasal pulse that stays out of the way of fuller voices.
        double v = o.pulse(mtof(midi), 0.125) * env * vel;
        s.add_pan(at + i, v, pan);
    }
}

void duck(Stereo& s, const std::vector<int64_t>& kicks, double depth, double release_s) {
    const size_t n = s.size();
    std::vector<float> g(n, 1.0f);
    const int len = int(release_s * RATE);
    for (int64_t k : kicks)
        for (int i = 0; i < len; ++i) {
            // Wraps round the end, so a kick near the end of the loop also dips its beginning.
            // Offsets must not be negative and the buffer must not be empty.
            int64_t j = (k + i) % int64_t(n);
            double x = double(i) / len;
            // A 4 ms dip down, then a smooth rise back.
            double dip = i < 176 ? double(i) / 176.0 : 1.0;
            // Halfway through the release with depth 0.55 this is 1 - 0.55 * 0.25, about 0.86.
            double v = 1.0 - depth * dip * (1.0 - x) * (1.0 - x);
            // Keeps the deeper of two overlapping dips. Multiplying them would make closely spaced
            // kicks duck more than depth allows.
            g[size_t(j)] = float(std::fmin(g[size_t(j)], v));
        }
    for (size_t i = 0; i < n; ++i) {
        s.l[i] *= g[i];
        s.r[i] *= g[i];
    }
}

}  // namespace inst
