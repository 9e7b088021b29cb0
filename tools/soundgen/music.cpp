// The main loop. A minor at 138 BPM, 16 bars (27.8 s):
//   A (bars 1-8):  Am | Am | Fmaj7 | Fmaj7 | C | C | G | G        the hook
//   B (bars 9-16): Dm7 | Dm7 | F | G | Am | Am | F | E            the lift, E pulling back to Am
// Drums four on the floor with snare and clap on 2 and 4, sixteenth hats (open off-beats in B),
// a snare roll and a noise riser into bars 9 and 1;
// an eighth-note octave bass pumped by the kick; a pulse lead with a ping-pong echo; a wide
// saw pad with a quiet chip arpeggio on top.
#include <vector>
#include "instruments.h"
#include "music.h"

using namespace dsp;

namespace {

struct Chord {
    int root;                 // bass note
    std::vector<int> pad;     // voicing
};

const Chord AM{45, {57, 60, 64, 71}}, FMAJ7{41, {53, 57, 60, 64}}, CMAJ{48, {55, 60, 64, 67}},
    GMAJ{43, {55, 59, 62, 67}}, DM7{38, {53, 57, 60, 62}}, FMAJ{41, {53, 57, 60, 65}}, EMAJ{40, {52, 56, 59, 64}};

const Chord* const BARS[16] = {&AM, &AM, &FMAJ7, &FMAJ7, &CMAJ, &CMAJ, &GMAJ, &GMAJ,
                               &DM7, &DM7, &FMAJ, &GMAJ, &AM, &AM, &FMAJ, &EMAJ};

// The lead, bar by bar: (note, length in eighths); 0 is a rest.
struct Ev { int midi; int eighths; };
const std::vector<std::vector<Ev>> MELODY = {
    // A: the hook, answered a third higher, then down the G chord back home.
    {{69, 1}, {72, 1}, {76, 2}, {74, 1}, {72, 1}, {74, 1}, {76, 1}},
    {{81, 3}, {79, 1}, {76, 2}, {0, 2}},
    {{77, 1}, {76, 1}, {72, 2}, {77, 1}, {76, 1}, {72, 1}, {69, 1}},
    {{72, 4}, {0, 2}, {69, 1}, {72, 1}},
    {{76, 1}, {79, 1}, {76, 2}, {74, 1}, {72, 1}, {74, 1}, {76, 1}},
    {{79, 3}, {76, 1}, {72, 2}, {0, 2}},
    {{74, 1}, {71, 1}, {67, 2}, {71, 1}, {74, 1}, {79, 2}},
    {{71, 2}, {74, 2}, {76, 4}},
    // B: higher and busier, peaking on C6 over Am, landing on the leading tone G#.
    {{81, 2}, {77, 1}, {74, 1}, {81, 2}, {79, 1}, {77, 1}},
    {{76, 2}, {77, 2}, {74, 4}},
    {{72, 1}, {77, 1}, {81, 2}, {84, 2}, {81, 1}, {77, 1}},
    {{79, 1}, {81, 1}, {83, 2}, {81, 1}, {79, 1}, {74, 2}},
    {{76, 1}, {81, 1}, {84, 2}, {83, 1}, {81, 1}, {79, 1}, {81, 1}},
    {{76, 4}, {72, 2}, {69, 2}},
    {{77, 2}, {76, 1}, {77, 1}, {81, 2}, {84, 2}},
    {{83, 2}, {80, 2}, {76, 2}, {71, 2}},
};

}  // namespace

double rms(const Stereo& s) {
    double sum = 0;
    for (size_t i = 0; i < s.size(); ++i) sum += double(s.l[i]) * s.l[i] + double(s.r[i]) * s.r[i];
    return s.size() ? std::sqrt(sum / (2.0 * s.size())) : 0.0;
}

Stems make_stems() {
    const inst::Grid g{138.0, 16};
    const size_t n = g.frames();
    Stems st{Stereo(n, true), Stereo(n, true), Stereo(n, true), Stereo(n, true)};
    std::vector<int64_t> kicks;

    // Drums.
    uint64_t seed = 1;
    for (int bar = 0; bar < 16; ++bar) {
        const double b = bar * 16.0;
        const bool fill = bar == 7 || bar == 15;
        for (int beat = 0; beat < 4; ++beat) {
            inst::kick(st.drums, g.at(b + beat * 4), 1.0);
            kicks.push_back(g.at(b + beat * 4));
        }
        // A pickup kick before the next bar on every other bar keeps it rolling.
        if (bar % 2 == 1 && !fill) inst::kick(st.drums, g.at(b + 14), 0.55);
        inst::snare(st.drums, g.at(b + 4), 0.75, seed++);
        inst::clap(st.drums, g.at(b + 4), 0.45, seed++);
        if (!fill) {
            inst::snare(st.drums, g.at(b + 12), 0.75, seed++);
            inst::clap(st.drums, g.at(b + 12), 0.45, seed++);
        } else {
            // Sixteenth snare roll, rising, into the next section.
            for (int k = 0; k < 4; ++k) inst::snare(st.drums, g.at(b + 12 + k), 0.4 + 0.15 * k, seed++, 190 + 12 * k);
            inst::tom(st.drums, g.at(b + 10), 0.5, 150);
            inst::tom(st.drums, g.at(b + 11), 0.5, 110);
        }
        for (int s16 = 0; s16 < 16; ++s16) {
            if (fill && s16 >= 12) break;
            bool off = s16 % 4 == 2;
            // Part B lifts: every off-beat hat opens.
            bool open = off && (bar >= 8 || (s16 == 14 && bar % 2 == 0));
            double vel = off ? 0.8 : (s16 % 2 == 0 ? 0.35 : 0.22);
            inst::hat(st.drums, g.at(b + s16), vel, open, s16 % 2 ? 0.25 : -0.2, seed++);
        }
        if (bar == 0 || bar == 8) inst::crash(st.drums, g.at(b), 0.8, seed++);
        if (bar == 7 || bar == 15) inst::riser(st.drums, g.at(b), 16 * g.step_s(), 0.6, seed++);
    }
    room(st.drums, 0.6, 0.08, 5000.0, 11);

    // Bass: eighth-note octaves; the last bar of each chord steps down fifth to fourth, which
    // stays in the key over every chord and lands on the next root over the E.
    for (int bar = 0; bar < 16; ++bar) {
        const int r = BARS[bar]->root;
        const bool last_of_chord = bar == 15 || BARS[bar + 1] != BARS[bar];
        const int pat_a[8] = {0, 0, 12, 0, 0, 12, 0, 12};
        const int pat_b[8] = {0, 0, 12, 0, 7, 12, 7, 5};
        const int* pat = last_of_chord ? pat_b : pat_a;
        for (int e = 0; e < 8; ++e) {
            double vel = e % 2 == 0 ? 0.95 : 0.75;
            inst::bass(st.bass, g.at(bar * 16 + e * 2), g.step_s() * 1.7, r + pat[e], vel);
        }
    }
    inst::duck(st.bass, kicks, 0.55, 0.2);

    // Lead.
    int prev = 0;
    for (int bar = 0; bar < 16; ++bar) {
        double pos = bar * 16.0;
        for (const Ev& e : MELODY[bar]) {
            double len = e.eighths * 2.0;
            if (e.midi > 0) {
                // Legato within a phrase: glide from the note before when it was close.
                int from = prev > 0 && std::abs(prev - e.midi) <= 7 ? prev : 0;
                inst::lead(st.lead, g.at(pos), len * g.step_s() * 0.92, e.midi, from, 0.9);
                prev = e.midi;
            } else {
                prev = 0;
            }
            pos += len;
        }
    }
    pingpong(st.lead, 3 * g.step_s(), 0.38, 0.35, 3500.0);
    room(st.lead, 1.0, 0.12, 4000.0, 21);

    // Pad: one chord per change, held; a quiet chip arpeggio rides on it.
    for (int bar = 0; bar < 16;) {
        int len = 1;
        while (bar + len < 16 && BARS[bar + len] == BARS[bar]) ++len;
        inst::pad(st.pad, g.at(bar * 16), len * 16 * g.step_s() - 0.05, BARS[bar]->pad, 0.9);
        bar += len;
    }
    static const int ARP[8] = {0, 1, 2, 3, 2, 1, 2, 3};
    for (int bar = 0; bar < 16; ++bar)
        for (int s16 = 0; s16 < 16; ++s16) {
            const auto& p = BARS[bar]->pad;
            int note = p[ARP[s16 % 8] % p.size()] + 12;
            inst::chip(st.pad, g.at(bar * 16 + s16), g.step_s() * 0.6, note, bar >= 8 ? 0.16 : 0.11,
                       s16 % 2 ? 0.45 : -0.45);
        }
    room(st.pad, 1.4, 0.25, 3000.0, 31);
    inst::duck(st.pad, kicks, 0.3, 0.25);

    // Balance by loudness, then one gain for all so that the sum peaks just under full scale.
    const double want[4] = {0.0, -1.5, -2.5, -4.0};
    Stereo* parts[4] = {&st.drums, &st.bass, &st.lead, &st.pad};
    for (int i = 0; i < 4; ++i) {
        dc_block(*parts[i]);
        double r = rms(*parts[i]);
        if (r > 0) parts[i]->scale(0.1 * db(want[i]) / r);
    }
    Stereo sum(n);
    for (auto* p : parts) sum.mix(*p, 1.0);
    double k = 0.89 / std::fmax(sum.peak(), 1e-9);
    for (auto* p : parts) p->scale(k);
    return st;
}
