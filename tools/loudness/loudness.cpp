/*
 * Measures the loudness of interleaved audio by weighting, blocking and gating. measure_pcm scales
 * 16-bit samples and hands over to measure, which filters a copy through k_shelf and k_highpass,
 * reduces it to the mean power of overlapping blocks and averages those that pass two gates.
 * Averages are taken on power; lufs converts only for comparing and reporting.
 */
#include "loudness.h"
#include <algorithm>

namespace loudness {

namespace {
constexpr double PI = 3.14159265358979323846;
constexpr double BLOCK_S = 0.4;
constexpr double STEP_S = 0.1;  // 75 % overlap
constexpr double ABS_GATE = -70.0;
constexpr double REL_GATE = -10.0;

// Zero power must not reach the logarithm. NaN fails the test too, so input with fewer samples
// than channels, where measure divides 0 by 0, still reads SILENT.
double lufs(double power) { return power > 0 ? -0.691 + 10.0 * std::log10(power) : SILENT; }

double weight(int channel, int channels) {
    if (channels >= 5 && channel >= 3) return 1.41;
    return 1.0;
}
}  // namespace

Biquad k_shelf(double rate) {
    // The shelf's analogue prototype: +4 dB above about 1.7 kHz.
    const double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(PI * f0 / rate);
    const double vh = std::pow(10.0, gain_db / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    Biquad s;
    s.b0 = (vh + vb * k / q + k * k) / a0;
    s.b1 = 2.0 * (k * k - vh) / a0;
    s.b2 = (vh - vb * k / q + k * k) / a0;
    s.a1 = 2.0 * (k * k - 1.0) / a0;
    s.a2 = (1.0 - k / q + k * k) / a0;
    return s;
}

Biquad k_highpass(double rate) {
    // The revised low-frequency B curve: a high-pass near 38 Hz.
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(PI * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    Biquad s;
    // Unlike in butter_highpass, the numerator is not divided by a0, so the gain at half the
    // sample rate is a0 itself, about 1.005 at 48 kHz.
    s.b0 = 1.0;
    s.b1 = -2.0;
    s.b2 = 1.0;
    s.a1 = 2.0 * (k * k - 1.0) / a0;
    s.a2 = (1.0 - k / q + k * k) / a0;
    return s;
}

Biquad butter_highpass(double hz, double rate) {
    const double k = std::tan(PI * hz / rate), q = 1.0 / std::sqrt(2.0);
    const double a0 = 1.0 + k / q + k * k;
    Biquad s;
    s.b0 = 1.0 / a0;
    s.b1 = -2.0 / a0;
    s.b2 = 1.0 / a0;
    s.a1 = 2.0 * (k * k - 1.0) / a0;
    s.a2 = (1.0 - k / q + k * k) / a0;
    return s;
}

void filter(std::vector<float>& x, int channels, int channel, const Biquad& q) {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (size_t i = size_t(channel); i < x.size(); i += size_t(channels)) {
        double in = x[i];
        double y = q.b0 * in + q.b1 * x1 + q.b2 * x2 - q.a1 * y1 - q.a2 * y2;
        x2 = x1;
        x1 = in;
        y2 = y1;
        // y1 keeps the unrounded double, so float rounding stays out of the feedback.
        y1 = y;
        x[i] = float(y);
    }
}

void filter_all(std::vector<float>& x, int channels, const Biquad& q) {
    for (int c = 0; c < channels; ++c) filter(x, channels, c, q);
}

Result measure(const std::vector<float>& in, int channels, double rate) {
    Result r;
    if (channels <= 0 || rate <= 0 || in.empty()) return r;
    std::vector<float> x = in;
    filter_all(x, channels, k_shelf(rate));
    filter_all(x, channels, k_highpass(rate));
    const size_t frames = x.size() / size_t(channels);
    // Running sums of the weighted square per frame make every block a difference of two.
    std::vector<double> cum(frames + 1, 0.0);
    for (size_t f = 0; f < frames; ++f) {
        double s = 0;
        for (int c = 0; c < channels; ++c) {
            double v = x[f * size_t(channels) + size_t(c)];
            s += weight(c, channels) * v * v;
        }
        cum[f + 1] = cum[f] + s;
    }
    const size_t block = std::max<size_t>(1, size_t(std::llround(BLOCK_S * rate)));
    // At least one frame: a rate of 4 would round the step to 0, and the block loop would never
    // end.
    const size_t step = std::max<size_t>(1, size_t(std::llround(STEP_S * rate)));
    std::vector<double> power;
    if (frames < block) {
        power.push_back(cum[frames] / double(frames));
    } else {
        // Only whole blocks count. One second at 48 kHz has blocks of 19200 frames every 4800, so
        // the starts run from 0 to 28800 and give 7; a tail shorter than a step goes unmeasured.
        for (size_t at = 0; at + block <= frames; at += step) power.push_back((cum[at + block] - cum[at]) / double(block));
    }
    r.blocks = int(power.size());
    for (double p : power) r.max_momentary = std::max(r.max_momentary, lufs(p));
    // Absolute gate, then the relative gate under the level of what passed it.
    double sum = 0;
    int n = 0;
    for (double p : power)
        if (lufs(p) > ABS_GATE) { sum += p; ++n; }
    if (n == 0) return r;
    // Block powers 0.1 and 0.001 average 0.0505, or -13.66 LUFS, which puts the gate at -23.66:
    // the quieter block, at -30.69, drops out and the result is -10.69.
    const double rel = lufs(sum / n) + REL_GATE;
    sum = 0;
    n = 0;
    for (double p : power)
        if (lufs(p) > ABS_GATE && lufs(p) > rel) { sum += p; ++n; }
    r.gated_in = n;
    if (n > 0) r.integrated = lufs(sum / n);
    return r;
}

Result measure_pcm(const std::vector<short>& in, int channels, double rate) {
    std::vector<float> x(in.size());
    for (size_t i = 0; i < in.size(); ++i) x[i] = float(in[i]) / 32768.0f;
    return measure(x, channels, rate);
}

}  // namespace loudness
