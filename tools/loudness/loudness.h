// Loudness after ITU-R BS.1770-4: K-weighting (a high shelf, then the RLB high-pass), mean
// square per channel, 400 ms blocks overlapping by 75 %, an absolute gate at -70 LUFS and a
// relative gate 10 LU under the absolutely gated level. One meter for the tool, the tests and
// anyone who wants to know how loud a clip or a mix is.
#pragma once
#include <cmath>
#include <vector>

namespace loudness {

// A second-order section, a0 normalised to 1 (direct form I).
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
};

// The two K-weighting stages at `rate`, from the analogue prototypes of the standard, so 44.1
// and 48 kHz files are weighted alike (at 48 kHz they are the standard's coefficients).
Biquad k_shelf(double rate);
Biquad k_highpass(double rate);
// A second-order Butterworth high-pass: the stand-in for a phone's speaker.
Biquad butter_highpass(double hz, double rate);

// Runs a section over one channel of interleaved samples, in place.
void filter(std::vector<float>& interleaved, int channels, int channel, const Biquad& q);
// Every channel through the section.
void filter_all(std::vector<float>& interleaved, int channels, const Biquad& q);

constexpr double SILENT = -INFINITY;  // what a fully gated signal reads

struct Result {
    double integrated = SILENT;  // gated LUFS; SILENT when every block is gated
    double max_momentary = SILENT;  // loudest 400 ms block, LUFS
    int blocks = 0;              // blocks measured
    int gated_in = 0;            // blocks that passed both gates
};

// Integrated loudness of interleaved float samples (full scale = 1). Channels 0 and 1 (and a
// lone mono channel) weigh 1, as the standard's left, right and centre do; channels 3 and 4
// (surrounds) weigh 1.41, channel 2 of five-channel input is the centre. A signal shorter than
// one block is measured as one block of its own length, so short effects read too.
Result measure(const std::vector<float>& interleaved, int channels, double rate);

// Loudness of 16-bit PCM (the game's clips).
Result measure_pcm(const std::vector<short>& interleaved, int channels, double rate);

}  // namespace loudness
