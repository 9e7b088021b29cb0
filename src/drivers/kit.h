// What the drivers share: the keys they hold down, the step rule, taps and the words their
// lines use; and one maker per driver, for the table (drivers.cpp).
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include "core/driver.h"
#include "core/game.h"

namespace drivers {

// A step runs in the first frame after its moment, once the step before it has run.
bool due(int64_t& step, int64_t idx, double now, double moment);

std::string yes_no(bool b);          // "да" / "нет"
// A finger put down and lifted at once at a point of the field, through the input handler,
// exactly as a finger would.
void tap(Game& g, Vec2 field_pos);

// Keys the drivers press: down at once, up again 0.15 s of game time later. The releases
// run at this driver's own place in the frame.
class HeldKeys : public Driver {
public:
    explicit HeldKeys(Game& g) : g_(g) {}
    void press(Key k);
    bool empty() const { return up_at_.empty(); }
    void at(Moment m, double delta) override;

private:
    Game& g_;
    std::map<Key, double> up_at_;  // each held key and the `time` it is let go
};

// What every driver is built with.
struct Kit {
    Game& g;
    HeldKeys& keys;
};
using Maker = std::unique_ptr<Driver> (*)(Kit&);

// The makers, beside their drivers: start and window (window.cpp), screen flows
// (flows.cpp), menus (menus.cpp), play (play.cpp), coins and badges (coins.cpp), sound
// (sound.cpp).
std::unique_ptr<Driver> make_resize(Kit&);
std::unique_ptr<Driver> make_shot(Kit&);
std::unique_ptr<Driver> make_title_test(Kit&);
std::unique_ptr<Driver> make_flow_test(Kit&);
std::unique_ptr<Driver> make_esc_test(Kit&);
std::unique_ptr<Driver> make_back_test(Kit&);
std::unique_ptr<Driver> make_death_test(Kit&);
std::unique_ptr<Driver> make_boss_test(Kit&);
std::unique_ptr<Driver> make_replay_test(Kit&);
std::unique_ptr<Driver> make_shop_auto(Kit&);
std::unique_ptr<Driver> make_tap_check(Kit&);
std::unique_ptr<Driver> make_ui_flow(Kit&);
std::unique_ptr<Driver> make_swipe_test(Kit&);
std::unique_ptr<Driver> make_ars_debug(Kit&);
std::unique_ptr<Driver> make_ars_test(Kit&);
std::unique_ptr<Driver> make_side_log(Kit&);
std::unique_ptr<Driver> make_rocket_test(Kit&);
std::unique_ptr<Driver> make_beam_test(Kit&);
std::unique_ptr<Driver> make_stats(Kit&);
std::unique_ptr<Driver> make_fx_demo(Kit&);
std::unique_ptr<Driver> make_idle_test(Kit&);
std::unique_ptr<Driver> make_touch_test(Kit&);
std::unique_ptr<Driver> make_magnet_test(Kit&);
std::unique_ptr<Driver> make_big_test(Kit&);
std::unique_ptr<Driver> make_ach_test(Kit&);
std::unique_ptr<Driver> make_rhythm_log(Kit&);
std::unique_ptr<Driver> make_sound_test(Kit&);

}  // namespace drivers
