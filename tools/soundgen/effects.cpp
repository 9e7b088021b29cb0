/*
 * Synthesises the game's sound effects as mono float clips. A builder for each effect hands
 * functions of time to build, which calls them once per sample in rising order; that order matters
 * because the oscillators, filters and noise sources inside keep state between calls. add then
 * mixes the layers at their offsets, crush roughens some of the results, and finish comes last to
 * tidy the ends and set the peak. The looping hum skips finish, since end fades would break its
 * loop. Noise seeds are fixed, so a rebuild draws the same noise.
 */
#include "effects.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include "dsp.h"

using namespace dsp;

namespace {

using Mono = std::vector<float>;

// Exponential glide from a to b with time constant tau.
double glide(double a, double b, double t, double tau) { return b + (a - b) * std::exp(-t / tau); }

// Builds `len` seconds sample by sample from f(t). Every layer ends with a 5 ms fade, so one
// that is cut before it has died away does not click when it stops.
Mono build(double len, const std::function<double(double)>& f) {
    // The length is cut down to whole samples. A zero length gives an empty clip, for which both
    // loops below do nothing.
    Mono m(size_t(len * RATE));
    for (size_t i = 0; i < m.size(); ++i) m[i] = float(f(double(i) / RATE));
    // Capped at half the clip, so a very short layer keeps its first half untouched.
    const size_t fade = std::min<size_t>(m.size() / 2, RATE / 200);
    // Counts back from the end: the last sample is multiplied by exactly 0 and the factor climbs
    // towards 1 further in.
    for (size_t i = 0; i < fade; ++i) m[m.size() - 1 - i] *= float(double(i) / fade);
    return m;
}

// No click at either end, and a fixed peak so the game's dB figures mean the same for all.
Mono finish(Mono m, double peak) {
    dc_block(m, false);
    // The fade-out takes at most a quarter of the clip, so short clips such as tap keep their
    // body.
    const size_t in = 44, out = std::min<size_t>(m.size() / 4, 350);
    for (size_t i = 0; i < in && i < m.size(); ++i) m[i] *= float(double(i) / in);
    for (size_t i = 0; i < out; ++i) m[m.size() - 1 - i] *= float(double(i) / out);
    // Measured after the offset removal and the fades, as both can change the loudest sample. With
    // peak 0.85 and p = 1.7 the samples are halved; a silent clip leaves p at 0 and skips the
    // division.
    double p = 0;
    for (float v : m) p = std::fmax(p, std::fabs(v));
    if (p > 0)
        for (float& v : m) v = float(v * peak / p);
    return m;
}

// Sample-and-hold to a lower rate: the chip crunch of the explosions.
Mono crush(Mono m, int hold) {
    // Works in place because the samples read, those at multiples of hold, are never overwritten.
    // With hold = 3, samples 4 and 5 both become sample 3. hold must be at least 1.
    for (size_t i = 0; i < m.size(); ++i)
        if (i % hold) m[i] = m[i - i % hold];
    return m;
}

// Mixes b into a from at_s seconds on, padding a with silence when b runs past its end, so a may
// even start out empty. at_s must not be negative, because it is converted to an unsigned offset.
void add(Mono& a, const Mono& b, double gain, double at_s = 0) {
    size_t off = size_t(at_s * RATE);
    if (a.size() < off + b.size()) a.resize(off + b.size(), 0.0f);
    for (size_t i = 0; i < b.size(); ++i) a[off + i] += float(b[i] * gain);
}

// A short chip tone with a quick attack and exponential decay.
Mono tone(double hz, double len, double decay, double duty, double tri_mix = 0.0) {
    Osc a, b;
    // The oscillators are captured by value in a mutable lambda, so their phase carries on from
    // sample to sample inside the copy that build calls.
    return build(len, [=](double t) mutable {
        double env = std::fmin(1.0, t / 0.002) * std::exp(-t / decay);
        return (a.pulse(hz, duty) * (1.0 - tri_mix) + b.tri(hz) * tri_mix) * env;
    });
}

// White noise through a filter whose cutoff glides from f0 to f1 with time constant tau, while the
// level decays separately with env_tau. q goes to the filter as its resonance setting; lowpass
// picks the low-pass output over the band-pass one.
Mono noise_sweep(double len, double f0, double f1, double tau, double env_tau, double q, uint64_t seed,
                 bool lowpass) {
    Rng r(seed);
    Svf f;
    // r and f are captured by reference, which is sound because build has finished with the lambda
    // before they go out of scope.
    return build(len, [=, &r, &f](double t) {
        f.run(r.white(), glide(f0, f1, t, tau), q);
        return (lowpass ? f.lp : f.bp) * std::exp(-t / env_tau);
    });
}

Mono shot() {
    Osc o;
    Rng r(1);
    Mono m = build(0.12, [&](double t) {
        // The pitch drops most of the way early on: after 0.03 s it is 480 + 1020 / e, about 855
        // Hz.
        double f = glide(1500, 480, t, 0.03);
        double v = o.pulse(f, 0.25) * std::exp(-t / 0.04);
        // The noise dies ten times faster than the pulse, so it is heard as a click on the attack
        // and not as hiss.
        v += r.white() * std::exp(-t / 0.004) * 0.4;
        return v;
    });
    return finish(m, 0.85);
}

Mono eshot() {
    Osc a, b;
    Mono m = build(0.15, [&](double t) {
        // A 40 Hz wobble of 3 % either way rides on the falling pitch; the pulse below follows the
        // same f an octave down.
        double f = glide(720, 240, t, 0.05) * (1.0 + 0.03 * std::sin(2 * PI * 40 * t));
        return (a.tri(f) * 0.7 + b.pulse(f * 0.5, 0.5) * 0.3) * std::exp(-t / 0.05);
    });
    return finish(m, 0.8);
}

Mono boom_s() {
    Mono m = noise_sweep(0.45, 5000, 250, 0.08, 0.11, 0.8, 3, true);
    Osc o;
    // A sine falling from 130 towards 40 Hz puts a thump under the noise, which has little weight
    // of its own once its cutoff drops.
    add(m, build(0.3, [&](double t) { return o.sine(glide(130, 40, t, 0.05)) * std::exp(-t / 0.08); }), 0.9);
    // crush goes before finish so that the fades and the peak apply to the held samples; the other
    // way round, the steps would cut into the smooth ends.
    return finish(crush(m, 3), 0.88);
}

Mono boom_l() {
    Mono m = noise_sweep(1.7, 3000, 120, 0.3, 0.45, 0.7, 4, true);
    Osc o;
    add(m, build(1.2, [&](double t) { return o.sine(glide(80, 26, t, 0.25)) * std::exp(-t / 0.35); }), 1.1);
    // Crackle: sparse bright pops in the first half second.
    Rng r(5);
    Mono crackle(size_t(1.0 * RATE), 0.0f);
    for (int k = 0; k < 40; ++k) {
        // Starts fall within the first 0.9 s of a 1 s buffer. Position, level and noise come from
        // one generator, so changing the order or number of draws changes all the later pops.
        size_t at = size_t(r.uni() * 0.9 * RATE);
        // Later pops are quieter: one at 0.9 s is scaled by e^-3, about 5 % of what it would have
        // at the start.
        double a = (0.3 + 0.7 * r.uni()) * std::exp(-double(at) / RATE / 0.3);
        for (int i = 0; i < 120 && at + i < crackle.size(); ++i)
            crackle[at + i] += float(a * r.white() * std::exp(-i / 25.0));
    }
    add(m, crackle, 0.5);
    // A second, later thump: the big one breaking up.
    Osc o2;
    add(m, build(0.5, [&](double t) { return o2.sine(glide(100, 35, t, 0.06)) * std::exp(-t / 0.12); }), 0.6, 0.18);
    return finish(crush(m, 2), 0.9);
}

Mono hurt() {
    Osc o;
    Rng r(6);
    Mono m = build(0.32, [&](double t) {
        double f = glide(300, 85, t, 0.08);
        // A square tremolo: the level jumps between 0.6 + 0.4 = 1.0 and 0.6 - 0.4 = 0.2, 34 times
        // a second.
        double trem = 0.6 + 0.4 * (std::sin(2 * PI * 34 * t) > 0 ? 1.0 : -1.0);
        return (o.pulse(f, 0.5) * trem * 0.8 + r.white() * 0.5 * std::exp(-t / 0.03)) * std::exp(-t / 0.11);
    });
    return finish(crush(m, 4), 0.88);
}

Mono coin() {
    Mono m = tone(987.77, 0.07, 0.2, 0.5, 0.3);
    // The second note enters at 0.065 s, just as the 0.07 s first note begins its 5 ms end fade in
    // build, so the two cross over without a gap.
    add(m, tone(1318.5, 0.28, 0.09, 0.5, 0.3), 1.0, 0.065);
    return finish(m, 0.75);
}

Mono bigcoin() {
    Mono m;
    const double notes[4] = {1046.5, 1318.5, 1568.0, 2093.0};
    // Notes start 55 ms apart but last 120 ms, so neighbours overlap. m starts empty and add
    // lengthens it as the notes arrive.
    for (int i = 0; i < 4; ++i) add(m, tone(notes[i], 0.12, 0.07, 0.5, 0.4), 0.9, 0.055 * i);
    // A shimmer over the top of the arpeggio.
    Osc s1, s2, s3;
    add(m, build(0.7, [&](double t) {
            double trem = 0.7 + 0.3 * std::sin(2 * PI * 14 * t);
            return (s1.sine(2093) + s2.sine(2637) * 0.7 + s3.sine(3136) * 0.5) * std::exp(-t / 0.22) * trem *
                   std::fmin(1.0, t / 0.01);
        }), 0.35, 0.2);
    return finish(m, 0.8);
}

Mono buy() {
    Mono m = tone(783.99, 0.08, 0.1, 0.25, 0.3);
    add(m, tone(1046.5, 0.3, 0.12, 0.25, 0.3), 1.0, 0.07);
    add(m, tone(1568.0, 0.25, 0.08, 0.5, 0.6), 0.5, 0.12);
    // A faint band of high noise for sparkle. It starts with the second note and ends at 0.37 s,
    // together with the two notes above.
    add(m, noise_sweep(0.3, 9000, 7000, 1.0, 0.07, 1.5, 7, false), 0.4, 0.07);
    return finish(m, 0.8);
}

Mono deny() {
    Osc a, b;
    Svf f;
    // Two soft notes down a third, a "no" rather than an alarm: a triangle with its octave
    // for presence, rounded edges and a quick decay, the top rolled off.
    auto note = [](double t, double from, double to) {
        if (t < from || t > to) return 0.0;
        const double u = t - from;
        return std::fmin(1.0, u / 0.006) * std::fmin(1.0, (to - t) / 0.01) * std::exp(-u / 0.09);
    };
    Mono m = build(0.3, [&](double t) {
        // The pitch changes at 0.13 s, when the first note has been silent since 0.12 s and the
        // second starts from zero, so the jump is not heard as a click.
        double hz = t < 0.13 ? 293.66 : 233.08;
        f.run(a.tri(hz) + 0.35 * b.sine(hz * 2.0), 1200, 0.7);
        return f.lp * (note(t, 0.0, 0.12) + note(t, 0.13, 0.29));
    });
    return finish(m, 0.6);
}

Mono wave() {
    // A riser, then an A minor stab on the downbeat.
    Mono m = build(0.5, [r = Rng(8), f = Svf()](double t) mutable {
        // The cutoff rises with the square of time, slowly at first: 300 Hz at the start, 1550 Hz
        // halfway and 5300 Hz at the end.
        f.run(r.white(), 300 + 5000 * (t / 0.5) * (t / 0.5), 2.0);
        return f.bp * (t / 0.5);
    });
    Osc o[9];
    const double notes[3] = {440.0, 523.25, 659.26};
    Mono stab = build(0.9, [&](double t) {
        double v = 0;
        // Nine saws, three per note: i / 3 picks the note and i % 3 - 1 the detune of -0.4 %, 0 or
        // +0.4 %. For i = 5 that is 523.25 * 1.004, about 525.3 Hz.
        for (int i = 0; i < 9; ++i) v += o[i].saw(notes[i / 3] * (1.0 + 0.004 * (i % 3 - 1)));
        return v / 9.0 * std::exp(-t / 0.3) * std::fmin(1.0, t / 0.004);
    });
    // Starts 20 ms before the riser's end, so the stab lands while the noise is near its loudest.
    // The thump below uses the same offset and must move with it.
    add(m, stab, 1.4, 0.48);
    Osc k;
    add(m, build(0.25, [&](double t) { return k.sine(glide(160, 50, t, 0.03)) * std::exp(-t / 0.07); }), 0.8, 0.48);
    return finish(m, 0.85);
}

Mono boss() {
    // A low detuned swell with a two-tone alarm over it.
    Osc o[4];
    Svf f;
    Mono m = build(2.0, [&](double t) {
        // 65.41 and 65.9 Hz drift against each other about once in two seconds, 69.3 Hz grinds a
        // semitone above, and 32.7 Hz is the octave below.
        double v = o[0].saw(65.41) + o[1].saw(65.9) + o[2].saw(69.3) + o[3].saw(32.7);
        // Rises over 0.5 s, holds until 1.2 s, then decays; the fmax keeps the exponent at zero
        // during the hold.
        double env = std::fmin(1.0, t / 0.5) * std::exp(-std::fmax(0.0, t - 1.2) / 0.3);
        f.run(v * 0.25, 200 + 900 * std::fmin(1.0, t / 0.8), 1.5);
        return drive(f.lp * env * 1.5, 1.5);
    });
    Osc s;
    Mono siren = build(1.5, [&](double t) {
        double hz = std::fmod(t, 0.5) < 0.25 ? 622.25 : 466.16;
        // Dips to zero at each quarter second, which is also when hz switches, so the alarm
        // changes note in silence.
        double e = std::fmin(1.0, std::fmod(t, 0.25) / 0.01) * std::fmin(1.0, (0.25 - std::fmod(t, 0.25)) / 0.01);
        return s.pulse(hz, 0.5) * e * std::exp(-t / 1.0);
    });
    add(m, siren, 0.35, 0.1);
    return finish(m, 0.88);
}

// A little tune of chip notes: (frequency, start, length); a triangle bass beneath.
Mono jingle(const std::vector<std::array<double, 3>>& notes, double len, double duty) {
    Mono m(size_t(len * RATE), 0.0f);
    for (const auto& n : notes) {
        Osc a, b;
        double hz = n[0], dur = n[2];
        // The extra 0.15 s leaves room for the envelope's release after dur; without it the note
        // would be cut off at full sustain.
        add(m, build(dur + 0.15, [=](double t) mutable {
                double env = adsr(t, 0.004, 0.15, 0.6, 0.15, dur);
                // The vibrato needs 0.3 s to reach its full 0.6 %, so short notes stay nearly
                // straight and long ones waver.
                double vib = 1.0 + 0.006 * std::fmin(1.0, t / 0.3) * std::sin(2 * PI * 6 * t);
                return (a.pulse(hz * vib, duty) * 0.6 + b.tri(hz * 0.5) * 0.4) * env;
            }), 0.5, n[1]);
    }
    return m;
}

Mono win() {
    const double C5 = 523.25, E5 = 659.26, G5 = 783.99, C6 = 1046.5, D6 = 1174.7, E6 = 1318.5;
    // The last note starts at 0.98 s and with its release ends at 1.83 s, inside the 2.0 s buffer.
    Mono m = jingle({{C5, 0.0, 0.1}, {E5, 0.12, 0.1}, {G5, 0.24, 0.1}, {C6, 0.36, 0.22},
                     {G5, 0.62, 0.1}, {C6, 0.74, 0.1}, {D6, 0.86, 0.1}, {E6, 0.98, 0.7}},
                    2.0, 0.25);
    // The final chord underneath the last note.
    add(m, jingle({{C5, 0.98, 0.7}, {G5, 0.98, 0.7}}, 2.0, 0.5), 0.5);
    return finish(m, 0.85);
}

Mono over() {
    const double E5 = 659.26, C5 = 523.25, A4 = 440.0, F4 = 349.23, E4 = 329.63, B3 = 246.94;
    Mono m = jingle({{E5, 0.0, 0.22}, {C5, 0.26, 0.22}, {A4, 0.52, 0.22}, {F4, 0.8, 0.4}, {E4, 1.25, 0.8}}, 2.4, 0.5);
    // A low drone that sags in pitch at the end: the ship powering down.
    Osc o;
    add(m, build(1.2, [&](double t) {
            // Falls in a straight line from about 123 Hz to 82 % of that, about 101 Hz, over the
            // layer's 1.2 s.
            double hz = B3 * 0.5 * (1.0 - 0.15 * t);
            return o.tri(hz) * std::fmin(1.0, t / 0.1) * std::exp(-t / 0.5);
        }), 0.4, 1.2);
    return finish(m, 0.85);
}

Mono tap() {
    Osc a, b;
    Mono m = build(0.06, [&](double t) {
        return (a.sine(1500) + 0.4 * b.sine(3000)) * std::exp(-t / 0.012);
    });
    return finish(m, 0.6);
}

Mono vulcan() {
    Osc o;
    Rng r(9);
    Svf f;
    Mono m = build(0.07, [&](double t) {
        f.run(r.white(), 2500, 1.2);
        return (f.bp * 0.8 + o.pulse(glide(950, 560, t, 0.02), 0.5) * 0.5) * std::exp(-t / 0.018);
    });
    return finish(m, 0.8);
}

Mono spread3() {
    Mono m;
    const double pitch[3] = {1.0, 1.12, 0.89};
    for (int k = 0; k < 3; ++k) {
        Osc o;
        double p = pitch[k];
        // Each voice gets its own oscillator and starts 12 ms after the one before, which makes a
        // quick spray instead of a chord.
        add(m, build(0.09, [=](double t) mutable {
                return o.saw(glide(1200 * p, 420 * p, t, 0.025)) * std::exp(-t / 0.03);
            }), 0.6, 0.012 * k);
    }
    return finish(m, 0.82);
}

Mono plasma() {
    Osc c, mod;
    Svf f;
    Mono m = build(0.3, [&](double t) {
        double fc = glide(320, 110, t, 0.08);
        double idx = 4.0 * std::exp(-t / 0.06);
        double ph = mod.sine(fc * 1.5) * idx;
        // Bends the carrier by nudging its stored phase before it is read. The nudges add up from
        // sample to sample, and they shrink as idx decays, so a rough attack settles into a plain
        // tone.
        c.phase += ph / (2 * PI * 40);
        // Brings the phase back into 0..1; floor also handles a negative nudge, turning -0.1 into
        // 0.9.
        c.phase -= std::floor(c.phase);
        f.run(c.sine(fc), 1800, 0.9);
        return f.lp * std::exp(-t / 0.1);
    });
    return finish(m, 0.85);
}

Mono missile() {
    Rng r(10);
    Svf f;
    Mono m = build(0.45, [&](double t) {
        f.run(r.white(), 400 + 2400 * (t / 0.45), 2.5);
        double env = std::fmin(1.0, t / 0.06) * std::exp(-t / 0.18);
        return f.bp * env;
    });
    Osc k;
    add(m, build(0.12, [&](double t) { return k.sine(glide(180, 60, t, 0.02)) * std::exp(-t / 0.04); }), 0.7);
    return finish(m, 0.82);
}

Mono smart() {
    Mono m = tone(1760, 0.045, 0.02, 0.5, 0.7);
    // Starts 5 ms after the first blip has ended, so the two stay separate.
    add(m, tone(2349.3, 0.06, 0.025, 0.5, 0.7), 1.0, 0.05);
    return finish(m, 0.7);
}

Mono laser() {
    Osc o;
    Svf f;
    Mono m = build(0.4, [&](double t) {
        double hz = glide(1900, 1150, t, 0.1) * (1.0 + 0.02 * std::sin(2 * PI * 30 * t));
        // The filter stays at 2400 Hz while the saw falls through 1900 to 1150 Hz, so different
        // harmonics pass the resonance and the timbre shifts.
        f.run(o.saw(hz), 2400, 2.0);
        return f.bp * std::fmin(1.0, t / 0.005) * std::exp(-t / 0.15);
    });
    return finish(m, 0.8);
}

Mono rail() {
    Rng r(11);
    Osc sw, ring;
    Mono m = build(0.5, [&](double t) {
        // Three layers with their own decays: a 6 ms crack, a fast downward sweep, and a quiet 220
        // Hz ring that outlasts both.
        double crack = r.white() * std::exp(-t / 0.006);
        double sweep = sw.sine(glide(5000, 150, t, 0.05)) * std::exp(-t / 0.09);
        double rg = ring.sine(220) * std::exp(-t / 0.15) * 0.35;
        return crack + sweep + rg;
    });
    return finish(m, 0.88);
}

Mono chain() {
    Rng r(12);
    Osc o;
    Svf f;
    // Kept outside the lambda so that a drawn pitch holds until the next draw. The first sample
    // already draws one, between 400 and 1600 Hz, so 800 is not heard.
    double hz = 800;
    Mono m = build(0.22, [&](double t) {
        if (int(t * RATE) % 353 == 0) hz = 400 + 1200 * r.uni();
        f.run(o.pulse(hz, 0.3) + r.white() * 0.4, 3000, 1.0);
        return f.bp * std::exp(-t / 0.08);
    });
    return finish(m, 0.8);
}

Mono flak() {
    Mono m = noise_sweep(0.25, 1500, 400, 0.05, 0.05, 0.8, 13, true);
    Osc k;
    add(m, build(0.2, [&](double t) { return k.sine(glide(150, 55, t, 0.03)) * std::exp(-t / 0.05); }), 0.9);
    add(m, noise_sweep(0.03, 7000, 7000, 1.0, 0.006, 0.8, 14, false), 0.7, 0.03);
    return finish(crush(m, 2), 0.85);
}

Mono tesla() {
    Rng r(15);
    Osc buzz;
    Svf f;
    Mono m = build(0.3, [&](double t) {
        // About 1.2 % of the samples carry a spark, a single loud impulse that sets the filter
        // ringing.
        double spark = r.uni() < 0.012 ? r.white() * 3.0 : 0.0;
        f.run(spark + r.white() * 0.2, 3200, 1.5);
        // The saw runs on while the 30 Hz gate is shut, so its phase is unbroken when it opens
        // again. The -0.2 threshold keeps the gate open a little over half the time.
        double b = buzz.saw(120) * (std::sin(2 * PI * 30 * t) > -0.2 ? 0.4 : 0.0);
        return (f.bp * 1.5 + b) * std::exp(-t / 0.1);
    });
    return finish(m, 0.8);
}

// The hum: half a second, every part periodic in it (100 Hz buzz, 6 Hz wobble) and its noise
// filtered round the loop, so it loops without a seam at any pitch the game plays it at.
Mono tesla_hum() {
    // Half a second holds whole cycles of all the parts: 50 of the saw, 100 of the pulse, 25 of
    // the sine and 3 of the wobble. A new frequency must be a multiple of 2 Hz to keep the loop
    // closed.
    const size_t n = RATE / 2;
    Mono m(n);
    Osc a, b, c;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / RATE;
        double wob = 1.0 + 0.25 * std::sin(2 * PI * 6 * t);
        m[i] = float((a.saw(100) * 0.5 + b.pulse(200, 0.2) * 0.25 + c.sine(50) * 0.4) * wob);
    }
    Rng r(16);
    Mono nz(n);
    for (auto& v : nz) v = float(r.white());
    Svf lp, bp;
    Mono out(n);
    // The first pass only warms up the filters. The second overwrites its output, starting from
    // the state left at the loop's end, so the last sample leads into the first.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) {
            lp.run(m[i], 900, 1.2);
            bp.run(nz[i], 4000, 2.0);
            out[i] = float(lp.lp + bp.bp * 0.12);
        }
    dc_block(out, true);
    double p = 0;
    for (float v : out) p = std::fmax(p, std::fabs(v));
    for (float& v : out) v = float(v * 0.6 / p);
    return out;
}

}  // namespace

// The names become file names in main, and clips are written in this order. The builders share no
// generators, so entries can be reordered without changing a sound.
std::vector<Effect> make_effects() {
    return {{"shot", shot()},       {"eshot", eshot()},           {"boom_s", boom_s()},
            {"boom_l", boom_l()},   {"hurt", hurt()},             {"coin", coin()},
            {"bigcoin", bigcoin()}, {"buy", buy()},               {"deny", deny()},
            {"wave", wave()},       {"boss", boss()},             {"win", win()},
            {"over", over()},       {"tap", tap()},               {"wpn_vulcan", vulcan()},
            {"wpn_spread3", spread3()}, {"wpn_plasma", plasma()}, {"wpn_missile", missile()},
            {"wpn_smart", smart()}, {"wpn_laser", laser()},       {"wpn_rail", rail()},
            {"wpn_chain", chain()}, {"wpn_flak", flak()},         {"wpn_tesla", tesla()},
            {"wpn_tesla_hum", tesla_hum()}};
}
