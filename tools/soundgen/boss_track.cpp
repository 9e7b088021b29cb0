// The boss track. C minor at 126 BPM, 16 bars (30.5 s), one mix:
//   A (bars 1-8):  Cm | Cm | Ab | Ab | Fm | Fm | G | G
//   B (bars 9-16): Cm | Db | Cm | Db | Ab | Bb | G | G      the Phrygian D-flat for menace
// A heavier kick with sixteenth pickups, a snare with a big room, a galloping overdriven bass,
// a low saw pad, a minor chip arpeggio, and brass stabs and a riff with a tritone in part B.
#include <vector>
#include "instruments.h"
#include "music.h"

using namespace dsp;

namespace {

struct Chord {
    int root;
    std::vector<int> pad;
    std::vector<int> arp;
};

const Chord CM{36, {48, 55, 60, 63}, {60, 63, 67, 72}}, AB{32, {48, 51, 56, 60}, {56, 60, 63, 68}},
    FM{29, {48, 53, 56, 60}, {53, 56, 60, 65}}, GM{31, {50, 55, 59, 62}, {55, 59, 62, 67}},
    DB{37, {49, 53, 56, 61}, {56, 61, 65, 68}}, BB{34, {46, 50, 53, 58}, {58, 62, 65, 70}};

const Chord* const BARS[16] = {&CM, &CM, &AB, &AB, &FM, &FM, &GM, &GM,
                               &CM, &DB, &CM, &DB, &AB, &BB, &GM, &GM};

// The riff of part B, two bars long, played twice: (note, sixteenths); 0 rests.
struct Ev { int midi; int len; };
const std::vector<Ev> RIFF = {{72, 3}, {75, 3}, {79, 2}, {78, 4}, {75, 2}, {72, 2},
                              {73, 3}, {72, 3}, {70, 2}, {72, 6}, {0, 2}};

}  // namespace

Stereo make_boss_track() {
    const inst::Grid g{126.0, 16};
    const size_t n = g.frames();
    Stereo drums(n, true), bass(n, true), pad(n, true), lead(n, true);
    std::vector<int64_t> kicks;
    uint64_t seed = 1001;
    for (int bar = 0; bar < 16; ++bar) {
        const double b = bar * 16.0;
        const bool fill = bar == 7 || bar == 15;
        const int kick_steps[] = {0, 4, 8, 11, 12};
        for (int k : kick_steps) {
            if (fill && k > 8) break;
            inst::kick(drums, g.at(b + k), k == 11 ? 0.7 : 1.0, 0.85, 1.4);
            kicks.push_back(g.at(b + k));
        }
        if (bar % 4 == 3 && !fill) inst::kick(drums, g.at(b + 15), 0.6, 0.85, 1.2);
        inst::snare(drums, g.at(b + 4), 0.85, seed++, 160);
        if (!fill) {
            inst::snare(drums, g.at(b + 12), 0.85, seed++, 160);
        } else {
            // Tom run down into the next section.
            const double toms[6] = {180, 150, 130, 110, 95, 80};
            for (int k = 0; k < 6; ++k) inst::tom(drums, g.at(b + 10 + k), 0.6 + 0.05 * k, toms[k]);
        }
        for (int s16 = 0; s16 < 16; s16 += 2) {
            if (fill && s16 >= 10) break;
            inst::hat(drums, g.at(b + s16), s16 % 4 == 2 ? 0.6 : 0.3, false, 0.2, seed++);
        }
        if (bar % 4 == 0) inst::crash(drums, g.at(b), 0.7, seed++);
    }
    room(drums, 1.3, 0.16, 4000.0, 41);

    // Gallop: one eighth and two sixteenths, over and over, low and overdriven.
    for (int bar = 0; bar < 16; ++bar) {
        const int r = BARS[bar]->root;
        for (int beat = 0; beat < 4; ++beat) {
            double b = bar * 16.0 + beat * 4;
            int up = (beat == 3 && bar % 2 == 1) ? 12 : 0;
            inst::bass(bass, g.at(b), g.step_s() * 1.8, r, 1.0, 0.8);
            inst::bass(bass, g.at(b + 2), g.step_s() * 0.9, r + up, 0.8, 0.8);
            inst::bass(bass, g.at(b + 3), g.step_s() * 0.9, r, 0.8, 0.8);
        }
    }
    inst::duck(bass, kicks, 0.4, 0.15);

    for (int bar = 0; bar < 16;) {
        int len = 1;
        while (bar + len < 16 && BARS[bar + len] == BARS[bar]) ++len;
        inst::pad(pad, g.at(bar * 16), len * 16 * g.step_s() - 0.05, BARS[bar]->pad, 0.9, 1100.0);
        bar += len;
    }
    for (int bar = 0; bar < 16; ++bar)
        for (int s16 = 0; s16 < 16; ++s16) {
            const auto& a = BARS[bar]->arp;
            static const int ORDER[4] = {0, 2, 1, 3};
            inst::chip(pad, g.at(bar * 16 + s16), g.step_s() * 0.5, a[ORDER[s16 % 4]], 0.13, s16 % 2 ? 0.5 : -0.5);
        }
    room(pad, 1.5, 0.3, 2500.0, 51);
    inst::duck(pad, kicks, 0.25, 0.2);

    // Part A: brass stabs on the chord's first beat and its "and of two"; part B: the riff.
    for (int bar = 0; bar < 8; ++bar)
        for (double st : {0.0, 6.0}) {
            for (int note : BARS[bar]->pad) inst::brass(lead, g.at(bar * 16 + st), g.step_s() * 2.5, note + 12, 0.3);
        }
    for (int rep = 0; rep < 4; ++rep) {
        double pos = (8 + rep * 2) * 16.0;
        int prev = 0;
        for (const Ev& e : RIFF) {
            if (e.midi > 0) {
                // It clashes with the D-flat bars on purpose; over Ab, Bb and G it drops an octave.
                int m = rep >= 2 ? e.midi - 12 : e.midi;
                inst::lead(lead, g.at(pos), e.len * g.step_s() * 0.9, m, prev, 0.8, 0.5);
                prev = m;
            } else {
                prev = 0;
            }
            pos += e.len;
        }
    }
    pingpong(lead, 2 * g.step_s() * 1.5, 0.3, 0.3, 3000.0);

    const double want[4] = {0.0, -1.0, -4.0, -3.0};
    Stereo* parts[4] = {&drums, &bass, &pad, &lead};
    Stereo sum(n, true);
    for (int i = 0; i < 4; ++i) {
        double r = rms(*parts[i]);
        if (r > 0) sum.mix(*parts[i], 0.1 * db(want[i]) / r);
    }
    dc_block(sum);
    sum.scale(0.89 / std::fmax(sum.peak(), 1e-9));
    return sum;
}
