// The player's hands on the game: the menu keys with their repeats, the mouse pointer, the
// edge swipe that acts as back on the menus, the fresh start of input on each new screen, and
// steering the ship by keys, stick and finger (and the demo's own steering).
// It reads the platform's input and writes only its own state and the ship's place in the run;
// what an event means to a screen it hands back through its hooks.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include "core/records.h"
#include "core/run.h"
#include "core/progress.h"
#include "core/screen.h"
#include "gfx/view.h"
#include "platform/platform.h"
#include "screens/menu_keys.h"

// The calls back into the game: the current page, the pause panel and button, going back.
struct ControlsHooks {
    std::function<void()> on_back;
    std::function<void(const InputEvent&, Vec2)> page_input;  // the current screen's share of an event
    std::function<void(Vec2)> page_hover;
    std::function<void(Vec2)> pause_tap;                   // a press on the paused run's panel
    std::function<bool(const InputEvent&, Vec2)> pause_btn_input;  // true when it was the button's
    std::function<void(Vec2)> pause_btn_hover;
    std::function<void()> drop_pause_btn;                  // a new screen: nothing holds the button
    std::function<const Boss*()> boss;                     // the boss on the field, if any
};

class Controls {
public:
    // ---- Ship control constants -----------------------------------------------------
    static constexpr double PLAYER_SPEED = 135.0;
    static constexpr double SPEED_STEP = 0.12;
    static constexpr double TOUCH_LIFT = 52.0;
    static constexpr double EDGE_BAND = 22.0;
    static constexpr double EDGE_DRAG = 28.0;
    static constexpr double EDGE_TAP_MOVE = 14.0;  // travel that stops a touch from the band being a tap
    static constexpr double PLAYER_W = 44.0;
    static constexpr double PLAYER_H = 34.0;
    // Held menu keys repeat: the first press, then after REPEAT_DELAY every REPEAT_EVERY,
    // only on the screen where the key went down.
    static constexpr double REPEAT_DELAY = 0.4, REPEAT_EVERY = 0.1;
    // The stick steers past this deflection; below it the ship keeps to the keys.
    static constexpr double STICK_DEAD = Input::STICK_REST;
    // A menu's highlight follows the pointer only after it moved this far from where it rested.
    static constexpr double POINTER_STIR = 2.0;

    Controls(Platform& plat, const View& view, Run& run, const Progress& prog, const Screen& screen,
             const bool& paused, const double& time, ControlsHooks hooks)
        : plat_(plat), view_(view), run_(run), prog_(prog), screen_(screen), paused_(paused), time_(time),
          hooks_(std::move(hooks)) {}
    Controls(const Controls&) = delete;
    Controls& operator=(const Controls&) = delete;

    // A pointer, touch or tap event (system events are the game's): the pointer's place, the
    // edge swipe, then the current screen's share.
    void event(const InputEvent& e);
    // Before input is read: a changed screen sets aside what is held.
    void check_new_screen();
    bool once(Key k);
    bool once_typed(Key k);  // a letter shortcut: the key printed with that letter
    bool menu_key(Key k);    // a menu movement key: its press and then its repeats
    MenuKeys menu_keys();    // the three above, for the menu screens

    Vec2 text_px_to_game(Vec2 p) const;
    Vec2 game_to_event(Vec2 p) const;

    double move_speed() const;
    Vec2 clamp_finger(Vec2 p) const;
    void play_input(const InputEvent& e, Vec2 p);  // steering by finger, on the run's page
    // One frame of the ship's flight by keys, stick, finger or the demo; it sets the ship's
    // anchor in the run (the sprite is placed by the game).
    void steer(double delta);

    // Steering by finger, and the demo's flight. Public: the run resets them, a new window
    // size keeps the target on the field, and drivers and tests set a finger directly.
    int64_t touch_id = -1;
    Vec2 finger_target;
    bool finger_follow = false;
    bool demo = false;

private:
    void pointer_at(const InputEvent& e);  // the mouse reported at e.pos; a Hover may point
    void handle_input(const InputEvent& e);
    // The pointer over a menu (no button down): the item under it takes the keyboard
    // cursor, so both show the same highlight. Each screen's own test mirrors its taps.
    void hover(Vec2 p);

    Platform& plat_;
    const View& view_;
    Run& run_;
    const Progress& prog_;
    const Screen& screen_;
    const bool& paused_;
    const double& time_;
    ControlsHooks hooks_;

    std::map<Key, bool> key_state_;
    std::map<Key, bool> typed_state_;  // the same for letters as printed (once_typed)
    struct Repeat { double next = 0; Screen screen = Screen::Title; };
    std::map<Key, Repeat> key_repeat_;
    // The screen the input was last read for (the pause panel counts as one): when it
    // changes, what is held is set aside and the pointer must move before it points.
    struct InputView {
        Screen screen = Screen::Hangar;
        bool paused = false;
        bool operator==(const InputView& o) const { return screen == o.screen && paused == o.paused; }
    };
    InputView input_view_;
    // The mouse pointer in event pixels: last seen, and where it rested when the screen opened.
    bool pointer_seen_ = false, pointer_moved_ = false;
    Vec2 pointer_px_, pointer_rest_px_;
    int64_t edge_id_ = -1;
    double edge_start_x_ = 0;
    bool edge_armed_ = false;
    // A press in the edge band on a menu waits until it is plainly a swipe (back) or a tap
    // (acted on at release, where it went down).
    bool edge_held_ = false;
    Vec2 edge_press_;
};
