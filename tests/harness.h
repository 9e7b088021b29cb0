// In-process test harness: a Game on the headless platform with a fixed delta, a seeded
// generator, a scratch save folder, injected keys and touches, and captured output lines.
#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <vector>
#include "core/game.h"
#include "platform/headless_platform.h"

// Failed checks print a screen by its word, not its number.
inline void PrintTo(Screen s, std::ostream* os) { *os << name(s); }

struct Harness {
    static constexpr double DT = 1.0 / 60.0;

    // view_h: visible height in field units (512 is a 288 × 512 screen).
    explicit Harness(std::vector<std::string> args = {}, float view_h = 512.0f, bool start = true);
    ~Harness();

    // One frame: pending input, the frame update, the end-of-frame release; the clock
    // advances by the frame's length.
    void step(double dt = DT);
    void steps(int n, double dt = DT);
    // Runs frames until `time` reaches t seconds.
    void run_until(double t, double dt = DT);
    void advance_ms(int64_t ms) { plat->advance_ms(ms); }

    void key_down(Key k);
    void key_up(Key k);
    void tap_key(Key k);          // down, one frame, up, one frame
    void press(Vec2 field, int finger = 0);
    void drag(Vec2 field, int finger = 0);
    void release(Vec2 field, int finger = 0);
    void back();                  // the platform's back request
    // A key as a keyboard layout reports it: its place and the letter printed on it
    // (Key::None: no key of ours there).
    void key_as(Key place, Key letter, bool down);
    void pad_down(PadButton b);
    void pad_up(PadButton b);
    void pad_tap(PadButton b);    // down, one frame, up, one frame
    void stick(float x, float y); // the left stick, −1..1
    void pad_plug(bool in);       // a pad plugged in or pulled out
    void hover(Vec2 field);       // the mouse moved there with no button down

    bool saw(const std::string& needle) const;  // some output line contains it
    std::string save_path() const;

    std::string dir;              // scratch folder (data and resources)
    std::unique_ptr<HeadlessPlatform> plat;
    std::unique_ptr<Game> game;
    std::vector<std::string> out;
    std::vector<std::string> err;  // the lines meant for standard error
};
