// The beat clock's maths: grid lengths at the current tempo and where a music time lies on
// them. A negative time means there is no clock.
#pragma once

namespace rhythm {

constexpr double DEFAULT_BPM = 138.0;
constexpr double BEATS_PER_BAR = 4.0;

// Current tempo; set every frame from the music that is the clock.
extern double bpm;

double beat();   // seconds per beat
double s8();     // an eighth note
double bar();

// Seconds until the next line of grid g; 0 without a clock or within 2 ms of a line.
double next_grid(double t, double g);
// 1 on each beat, decaying with time constant k after it.
double beat_pulse(double t, double k = 0.17);
long bar_index(double t);
int beat_in_bar(double t);

}  // namespace rhythm
