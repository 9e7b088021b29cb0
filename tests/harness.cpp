/*
 * Runs a Game on a headless platform and plays it through queued input and a clock moved by hand.
 * The input methods only push events; nothing reacts until step() pumps them and runs a frame,
 * which the tap methods do themselves. Log lines are copied into out and err as they come, and the
 * scratch folder made for each instance is deleted with it.
 */
#include "harness.h"
#include "drivers/drivers.h"
#include <cstdlib>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

Harness::Harness(std::vector<std::string> args, float view_h, bool start) {
    std::random_device rd;
    dir = (fs::temp_directory_path() / ("tarvic_test_" + std::to_string(rd()) + std::to_string(rd()))).string();
    fs::create_directories(dir + "/data");
    plat = std::make_unique<HeadlessPlatform>(view_h, dir + "/data/", dir + "/");
    plat->set_now_ms(10000);  // well past the initial back and quit marks
    game = std::make_unique<Game>(*plat, std::move(args), 12345);
    // The sinks hold this harness's address, so it must stay where it was built. They are set
    // before start(), so lines logged by the start are captured too.
    game->logger.out_sink = [this](const std::string& l) { out.push_back(l); };
    game->logger.err_sink = [this](const std::string& l) { err.push_back(l); };
    drivers::attach(*game);
    // With start false the caller can still set up the platform, then calls game->start() itself.
    if (start) game->start();
}

Harness::~Harness() {
    // The game goes first: its sinks write into out and err, which as later members would
    // otherwise be destroyed before it.
    game.reset();
    std::error_code ec;
    // The error code form reports a failure instead of throwing, which in a destructor would end
    // the test program.
    fs::remove_all(dir, ec);
}

void Harness::step(double dt) {
    game->pump_input();
    game->frame(dt);
    plat->frame_drawn();
    plat->scene().end_frame();
    // Rounded to whole milliseconds: a 1/60 s frame is 16.67, so the clock gains 17, and 60 frames
    // make 1020 ms.
    plat->advance_ms(int64_t(dt * 1000.0 + 0.5));
}

void Harness::steps(int n, double dt) {
    for (int i = 0; i < n && !game->quit_requested(); ++i) step(dt);
}

void Harness::run_until(double t, double dt) {
    while (game->time < t && !game->quit_requested()) step(dt);
}

void Harness::key_down(Key k) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = k;
    plat->input().push(e);
}

void Harness::key_up(Key k) {
    InputEvent e;
    e.type = InputEvent::Type::KeyUp;
    e.key = k;
    plat->input().push(e);
}

void Harness::key_as(Key place, Key letter, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = place;
    e.letter = letter;
    plat->input().push(e);
}

void Harness::pad_down(PadButton b) {
    InputEvent e;
    e.type = InputEvent::Type::PadDown;
    e.button = b;
    plat->input().push(e);
}

void Harness::pad_up(PadButton b) {
    InputEvent e;
    e.type = InputEvent::Type::PadUp;
    e.button = b;
    plat->input().push(e);
}

void Harness::pad_tap(PadButton b) {
    pad_down(b);
    step();
    pad_up(b);
    step();
}

void Harness::stick(float x, float y) {
    // Both axes are sent each time, so stick(0, 0) centres it again.
    for (auto [axis, v] : {std::pair{PadAxis::LeftX, x}, std::pair{PadAxis::LeftY, y}}) {
        InputEvent e;
        e.type = InputEvent::Type::PadMove;
        e.axis = axis;
        e.value = v;
        plat->input().push(e);
    }
}

void Harness::pad_plug(bool in) {
    InputEvent e;
    e.type = in ? InputEvent::Type::PadAdded : InputEvent::Type::PadRemoved;
    plat->input().push(e);
}

void Harness::hover(Vec2 p) {
    InputEvent e;
    e.type = InputEvent::Type::Hover;
    e.pos = plat->event_view().to_pixels(p);
    plat->input().push(e);
}

void Harness::tap_key(Key k) {
    key_down(k);
    step();
    key_up(k);
    step();
}

// Field units to event coordinates through the platform's own view.
static InputEvent touch(InputEvent::Type t, Vec2 p, int finger, const ViewFit& v) {
    InputEvent e;
    e.type = t;
    e.finger = finger;
    e.pos = v.to_pixels(p);
    return e;
}

void Harness::press(Vec2 p, int f) { plat->input().push(touch(InputEvent::Type::Press, p, f, plat->event_view())); }
void Harness::drag(Vec2 p, int f) { plat->input().push(touch(InputEvent::Type::Drag, p, f, plat->event_view())); }
void Harness::release(Vec2 p, int f) { plat->input().push(touch(InputEvent::Type::Release, p, f, plat->event_view())); }

void Harness::back() {
    InputEvent e;
    e.type = InputEvent::Type::Back;
    plat->input().push(e);
}

// Searches all of out, start-up lines included; err is not looked at.
bool Harness::saw(const std::string& needle) const {
    for (const auto& l : out)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

std::string Harness::save_path() const { return dir + "/data/tarvic_save.json"; }
