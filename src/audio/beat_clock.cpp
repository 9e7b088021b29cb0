// The beat grid's queries on the music clock of the sound object it listens to.
#include "audio/beat_clock.h"
#include <algorithm>
#include <cmath>
#include "audio/audio.h"
#include "core/switches.h"
#include "tables/rhythm.h"

void BeatClock::follow_tempo() {
    if (audio_) rhythm::bpm = audio_->active_bpm();
}

double BeatClock::music_t() const {
    // The -1 is the signal for no clock, and the other queries test for it with t < 0.
    if (!sw_.rhythm_on || !audio_ || !audio_->has_music()) return -1.0;
    return audio_->music_time();
}

double BeatClock::wait(double grid) const { return rhythm::next_grid(music_t(), grid); }

bool BeatClock::ready(double grid, double window) {
    double t = music_t();
    if (t < 0) return true;
    double d = rhythm::next_grid(t, grid);
    if (d > window) return false;
    ++releases_.hits;
    releases_.dev_sum += d;
    releases_.dev_max = std::max(releases_.dev_max, d);
    return true;
}

double BeatClock::pulse(double k) const {
    double t = music_t();
    return t < 0 ? 0.0 : rhythm::beat_pulse(t, k);
}

double BeatClock::sway_phase() const {
    double t = music_t();
    if (t < 0) return std::sin(0.9 * time_);
    // One full swing takes two beats.
    return std::sin(2.0 * M_PI * t / (2.0 * rhythm::beat()));
}
