// The loudness meter (tools/loudness) against figures the standard fixes.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "loudness.h"

namespace {

constexpr double PI = 3.14159265358979323846;

// `secs` of a sine at `dbfs` (peak, relative to full scale) in every channel.
std::vector<float> sine(double hz, double dbfs, double secs, int channels, double rate = 48000) {
    const double amp = std::pow(10.0, dbfs / 20.0);
    std::vector<float> x(size_t(secs * rate) * size_t(channels));
    for (size_t f = 0; f < x.size() / size_t(channels); ++f)
        for (int c = 0; c < channels; ++c) x[f * size_t(channels) + size_t(c)] = float(amp * std::sin(2 * PI * hz * f / rate));
    return x;
}

}  // namespace

TEST(Loudness, KWeightingHasTheStandardCoefficientsAt48k) {
    const loudness::Biquad s = loudness::k_shelf(48000), h = loudness::k_highpass(48000);
    EXPECT_NEAR(s.b0, 1.53512485958697, 1e-9);
    EXPECT_NEAR(s.b1, -2.69169618940638, 1e-9);
    EXPECT_NEAR(s.b2, 1.19839281085285, 1e-9);
    EXPECT_NEAR(s.a1, -1.69065929318241, 1e-9);
    EXPECT_NEAR(s.a2, 0.73248077421585, 1e-9);
    EXPECT_EQ(h.b0, 1.0);
    EXPECT_EQ(h.b1, -2.0);
    EXPECT_EQ(h.b2, 1.0);
    EXPECT_NEAR(h.a1, -1.99004745483398, 1e-9);
    EXPECT_NEAR(h.a2, 0.99007225036621, 1e-9);
}

// A sine near 1 kHz is where the weighting is ~0 dB: each channel of a full-scale-referenced
// sine reads its dBFS less 3.01 (the mean square of a sine), and channels add in power.
TEST(Loudness, SineNear1kHzReadsItsLevel) {
    struct Case { int channels; double rate; double dbfs; double lufs; } cases[] = {
        {2, 48000, -23.0, -23.0},  // the standard's reference programme: -23 dBFS stereo
        {1, 48000, -20.0, -23.0},  // one channel at -20 dBFS
        {2, 48000, -20.0, -20.0},  // both channels at -20 dBFS: +3 dB for the second
        {1, 44100, -20.0, -23.0},  // the weighting follows the sample rate
        {2, 44100, -23.0, -23.0},
    };
    for (const Case& c : cases) {
        auto r = loudness::measure(sine(997, c.dbfs, 20.0, c.channels, c.rate), c.channels, c.rate);
        EXPECT_NEAR(r.integrated, c.lufs, 0.1) << c.channels << " ch, " << c.rate << " Hz, " << c.dbfs << " dBFS";
    }
}

TEST(Loudness, SilenceAndNearSilenceAreGated) {
    auto r = loudness::measure(std::vector<float>(48000 * 2 * 3, 0.0f), 2, 48000);
    EXPECT_EQ(r.integrated, loudness::SILENT);
    EXPECT_EQ(r.gated_in, 0);
    EXPECT_GT(r.blocks, 20);
    // A sine at -75 LUFS sits under the absolute gate.
    r = loudness::measure(sine(997, -72.0, 3.0, 1), 1, 48000);
    EXPECT_EQ(r.integrated, loudness::SILENT);
}

// The standard's relative gate: a loud passage followed by one 20 LU quieter of the same
// length reads as the loud one alone, where an ungated mean would read ~3 LU lower.
TEST(Loudness, RelativeGateDropsThePassagesTenLuUnder) {
    std::vector<float> x = sine(997, -20.0, 10.0, 2);
    std::vector<float> quiet = sine(997, -40.0, 10.0, 2);
    x.insert(x.end(), quiet.begin(), quiet.end());
    auto r = loudness::measure(x, 2, 48000);
    EXPECT_NEAR(r.integrated, -20.0, 0.1);
    EXPECT_LT(r.gated_in, r.blocks);
    // 400 ms blocks every 100 ms: 20 s hold 197 of them.
    EXPECT_EQ(r.blocks, 197);
}

TEST(Loudness, ShortClipReadsAsOneBlock) {
    auto r = loudness::measure(sine(997, -20.0, 0.2, 1), 1, 48000);
    EXPECT_EQ(r.blocks, 1);
    EXPECT_NEAR(r.integrated, -23.0, 0.2);
}

// The phone-speaker stand-in: -3 dB at its corner, bass gone, presence kept.
TEST(Loudness, HighPass400HzKeepsPresenceAndDropsBass) {
    struct Case { double hz; double lo, hi; } cases[] = {
        {100, -25.0, -23.0}, {400, -3.3, -2.7}, {2000, -0.1, 0.1}};
    for (const Case& c : cases) {
        std::vector<float> x = sine(c.hz, -20.0, 5.0, 1);
        const double before = loudness::measure(x, 1, 48000).integrated;
        loudness::filter_all(x, 1, loudness::butter_highpass(400.0, 48000));
        const double loss = loudness::measure(x, 1, 48000).integrated - before;
        EXPECT_GE(loss, c.lo) << c.hz << " Hz";
        EXPECT_LE(loss, c.hi) << c.hz << " Hz";
    }
}
