// Small synthesis kit for the sound generator: a seeded noise source, band-limited
// oscillators, a state-variable filter, envelopes and a stereo buffer that wraps round, so
// that a music loop's tails and echoes continue seamlessly into its start.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

namespace dsp {

constexpr double PI = 3.14159265358979323846;
constexpr int RATE = 44100;

inline double mtof(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline double db(double d) { return std::pow(10.0, d / 20.0); }

// Deterministic white noise: every build writes the same bytes.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t next() {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return s * 0x2545F4914F6CDD1Dull;
    }
    double white() { return double(next() >> 11) / double(1ull << 52) - 1.0; }  // -1..1
    double uni() { return double(next() >> 11) / double(1ull << 53); }          // 0..1
};

// PolyBLEP: takes the aliasing edge off saw and pulse waves.
inline double blep(double t, double dt) {
    if (t < dt) { t /= dt; return t + t - t * t - 1.0; }
    if (t > 1.0 - dt) { t = (t - 1.0) / dt; return t * t + t + t + 1.0; }
    return 0.0;
}

struct Osc {
    double phase = 0;  // 0..1
    double saw(double f) {
        double dt = f / RATE;
        double v = 2.0 * phase - 1.0 - blep(phase, dt);
        advance(dt);
        return v;
    }
    double pulse(double f, double duty) {
        double dt = f / RATE;
        double v = phase < duty ? 1.0 : -1.0;
        v += blep(phase, dt);
        double t2 = phase - duty;
        if (t2 < 0) t2 += 1.0;
        v -= blep(t2, dt);
        advance(dt);
        return v - (2.0 * duty - 1.0);  // zero mean at any duty
    }
    double tri(double f) {
        double v = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        advance(f / RATE);
        return v;
    }
    double sine(double f) {
        double v = std::sin(2.0 * PI * phase);
        advance(f / RATE);
        return v;
    }
    void advance(double dt) {
        phase += dt;
        phase -= std::floor(phase);
    }
};

// Topology-preserving state-variable filter: stable under fast cutoff sweeps.
struct Svf {
    double ic1 = 0, ic2 = 0;
    double lp = 0, bp = 0, hp = 0;
    void run(double x, double cutoff, double q) {
        cutoff = std::fmin(std::fmax(cutoff, 10.0), RATE * 0.45);
        double g = std::tan(PI * cutoff / RATE);
        double k = 1.0 / std::fmax(q, 0.3);
        double a1 = 1.0 / (1.0 + g * (g + k));
        double v3 = x - ic2;
        double v1 = a1 * ic1 + g * a1 * v3;
        double v2 = ic2 + g * v1;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        lp = v2;
        bp = v1;
        hp = x - k * v1 - v2;
    }
};

// Attack, decay to sustain while held, release after `hold` seconds.
inline double adsr(double t, double a, double d, double s, double r, double hold) {
    auto held = [&](double u) {
        if (u < a) return u / a;
        return s + (1.0 - s) * std::exp(-(u - a) / std::fmax(d, 1e-4));
    };
    if (t < 0) return 0.0;
    if (t < hold) return held(t);
    double v = held(hold);
    double u = t - hold;
    return u >= r ? 0.0 : v * (1.0 - u / r) * (1.0 - u / r);
}

// Soft saturation for grit without hard clipping.
inline double drive(double x, double amount) { return std::tanh(x * amount) / std::tanh(amount); }

// A stereo buffer; with `wrap` set, writes past the end continue at the start.
struct Stereo {
    std::vector<float> l, r;
    bool wrap = false;
    explicit Stereo(size_t n = 0, bool w = false) : l(n, 0.0f), r(n, 0.0f), wrap(w) {}
    size_t size() const { return l.size(); }
    void add(int64_t i, double vl, double vr) {
        int64_t n = int64_t(l.size());
        if (n == 0) return;
        if (wrap) { i %= n; if (i < 0) i += n; }
        else if (i < 0 || i >= n) return;
        l[size_t(i)] += float(vl);
        r[size_t(i)] += float(vr);
    }
    // Equal-power pan: -1 left, 0 centre, 1 right.
    void add_pan(int64_t i, double v, double pan) {
        double a = (pan + 1.0) * PI / 4.0;
        add(i, v * std::cos(a) * 1.41421356, v * std::sin(a) * 1.41421356);
    }
    void mix(const Stereo& o, double gain) {
        for (size_t i = 0; i < l.size() && i < o.l.size(); ++i) {
            l[i] += float(o.l[i] * gain);
            r[i] += float(o.r[i] * gain);
        }
    }
    double peak() const {
        double p = 0;
        for (size_t i = 0; i < l.size(); ++i) p = std::fmax(p, std::fmax(std::fabs(l[i]), std::fabs(r[i])));
        return p;
    }
    void scale(double g) {
        for (auto& v : l) v = float(v * g);
        for (auto& v : r) v = float(v * g);
    }
};

// Takes out any offset below ~15 Hz; round the loop when the buffer wraps.
void dc_block(Stereo& s);
void dc_block(std::vector<float>& mono, bool wrap);

// Ping-pong echo applied round the loop: run over the buffer three times so the feedback
// settles, and the loop's end echoes into its start exactly as it would when played on.
void pingpong(Stereo& s, double delay_s, double feedback, double wet, double damp_hz);
// A small diffuse room (a few comb and all-pass filters), wrapped like the echo.
void room(Stereo& s, double size, double wet, double damp_hz, uint64_t seed);

}  // namespace dsp
