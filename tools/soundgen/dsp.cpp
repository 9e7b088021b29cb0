/*
 * Finishing effects for a sound buffer: offset removal, a crossing echo and a small reverb.
 * dc_block replaces the samples, while pingpong and room compute their effect from the dry signal
 * and add it at the end. A wrapping buffer is run through more than once with the filter state
 * kept, and the last pass's output is used, so the start holds what the end leaves ringing.
 * Without wrap, tails stop at the buffer's end.
 */
#include "dsp.h"

namespace dsp {

namespace {
void dc_block_channel(std::vector<float>& x, bool wrap) {
    const double r = 1.0 - 2.0 * PI * 15.0 / RATE;
    double xm = 0, ym = 0;
    // A separate output keeps x unfiltered for the second pass, which would otherwise filter its
    // own result.
    std::vector<float> y(x.size());
    for (int pass = 0; pass < (wrap ? 2 : 1); ++pass)
        for (size_t i = 0; i < x.size(); ++i) {
            double v = x[i] - xm + r * ym;
            xm = x[i];
            ym = v;
            y[i] = float(v);
        }
    x.swap(y);
}
}  // namespace

void dc_block(Stereo& s) {
    dc_block_channel(s.l, s.wrap);
    dc_block_channel(s.r, s.wrap);
}

void dc_block(std::vector<float>& mono, bool wrap) { dc_block_channel(mono, wrap); }

void pingpong(Stereo& s, double delay_s, double feedback, double wet, double damp_hz) {
    const size_t n = s.size();
    const size_t d = size_t(std::lround(delay_s * RATE));
    if (n == 0 || d == 0) return;
    std::vector<float> dl(d, 0.0f), dr(d, 0.0f), outl(n), outr(n);
    double lpl = 0, lpr = 0;
    const double c = 1.0 - std::exp(-2.0 * PI * damp_hz / RATE);
    size_t k = 0;
    const int passes = s.wrap ? 3 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            double wl = dl[k], wr = dr[k];
            double in = 0.5 * (s.l[i] + s.r[i]);
            // The mono input enters the left line only, and each line feeds the other: with
            // feedback 0.3 the echoes come left at 1, right at 0.3, left at 0.09, before damping.
            // The low-pass sits inside the loop, so each repeat is duller.
            lpl += c * (in + wr * feedback - lpl);
            lpr += c * (wl * feedback - lpr);
            dl[k] = float(lpl);
            dr[k] = float(lpr);
            outl[i] = float(wl);
            outr[i] = float(wr);
            if (++k == d) k = 0;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        s.l[i] += float(wet * outl[i]);
        s.r[i] += float(wet * outr[i]);
    }
}

namespace {

struct Comb {
    std::vector<float> buf;
    size_t k = 0;
    double store = 0;
    float run(float x, double fb, double damp) {
        float y = buf[k];
        store = y * (1.0 - damp) + store * damp;
        buf[k] = float(x + store * fb);
        if (++k == buf.size()) k = 0;
        return y;
    }
};

struct Allpass {
    std::vector<float> buf;
    size_t k = 0;
    float run(float x) {
        float b = buf[k];
        float y = -x + b;
        buf[k] = float(x + b * 0.5f);
        if (++k == buf.size()) k = 0;
        return y;
    }
};

}  // namespace

void room(Stereo& s, double size, double wet, double damp_hz, uint64_t seed) {
    const size_t n = s.size();
    if (n == 0) return;
    static const int comb_ms[4] = {29, 37, 41, 47};
    static const int ap_ms[2] = {5, 2};
    Rng rng(seed);
    Comb cl[4], cr[4];
    Allpass al[2], ar[2];
    for (int i = 0; i < 4; ++i) {
        double ms = comb_ms[i] * size;
        // size must leave at least one sample here, since run reads buf before it wraps k.
        cl[i].buf.assign(size_t(ms * RATE / 1000.0), 0.0f);
        // Both sides get the same mono input; the right combs are 17 to 37 samples longer so that
        // the sides differ.
        cr[i].buf.assign(size_t(ms * RATE / 1000.0 + 17 + rng.uni() * 20), 0.0f);
    }
    for (int i = 0; i < 2; ++i) {
        al[i].buf.assign(size_t(ap_ms[i] * RATE / 1000.0) + 1, 0.0f);
        ar[i].buf.assign(size_t(ap_ms[i] * RATE / 1000.0) + 7, 0.0f);
    }
    // The share of the old value kept, the reverse of c in pingpong: a higher damp_hz gives a
    // brighter tail.
    const double damp = std::exp(-2.0 * PI * damp_hz / RATE);
    // The damping passes 0 Hz at a gain of 1, so this alone sets how the lows decay: ten trips
    // leave about 0.083.
    const double fb = 0.78;
    std::vector<float> outl(n), outr(n);
    const int passes = s.wrap ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            float in = 0.25f * (s.l[i] + s.r[i]);
            float yl = 0, yr = 0;
            for (int c = 0; c < 4; ++c) {
                yl += cl[c].run(in, fb, damp);
                yr += cr[c].run(in, fb, damp);
            }
            for (int a = 0; a < 2; ++a) {
                yl = al[a].run(yl);
                yr = ar[a].run(yr);
            }
            outl[i] = yl;
            outr[i] = yr;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        s.l[i] += float(wet * outl[i]);
        s.r[i] += float(wet * outr[i]);
    }
}

}  // namespace dsp
