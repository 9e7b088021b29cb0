// The one table of drivers: which switch attaches which, in the order the frame runs them.
// Drivers that run at the same moment print and draw random numbers in this order, so it is
// part of the output.
#include "drivers/drivers.h"
#include "drivers/kit.h"

namespace drivers {
namespace {

struct Entry {
    bool (*on)(const Switches&);
    Maker make;  // none: the held keys, built first for the drivers that press keys
};

const Entry TABLE[] = {
    // Each frame, before the keys are read.
    {[](const Switches& s) { return s.rhythm_log; }, make_rhythm_log},     // --rhythmlog
    {[](const Switches& s) { return s.resize_at >= 0; }, make_resize},     // --resize=WxH@S
    {[](const Switches& s) { return s.rocket_log; }, make_side_log},       // --sidelog
    {[](const Switches&) { return true; }, nullptr},                       // keys let go
    {[](const Switches& s) { return s.ui_flow; }, make_ui_flow},           // --uiflow
    {[](const Switches& s) { return s.rocket_test; }, make_rocket_test},   // --rockettest
    {[](const Switches& s) { return s.beam_test; }, make_beam_test},       // --beamtest
    {[](const Switches& s) { return s.esc_test; }, make_esc_test},         // --esctest
    {[](const Switches& s) { return s.swipe_test; }, make_swipe_test},     // --swipetest
    {[](const Switches& s) { return s.ars_debug; }, make_ars_debug},       // --arsdebug
    {[](const Switches& s) { return s.ars_test; }, make_ars_test},         // --arsenaltest
    {[](const Switches& s) { return s.big_test; }, make_big_test},         // --bigtest
    {[](const Switches& s) { return s.ach_test; }, make_ach_test},         // --achtest
    {[](const Switches& s) { return s.flow_test; }, make_flow_test},       // --flowtest
    {[](const Switches& s) { return s.debug_death; }, make_death_test},    // --deathtest
    {[](const Switches& s) { return s.boss_test; }, make_boss_test},       // --bosstest
    {[](const Switches& s) { return s.title_test; }, make_title_test},     // --titletest
    {[](const Switches& s) { return s.sound_test; }, make_sound_test},     // --soundtest
    // Once, as the start-up ends; the screenshot also at each frame's end.
    {[](const Switches& s) { return s.tap_check; }, make_tap_check},       // --tapcheck
    {[](const Switches& s) { return s.back_test; }, make_back_test},       // --goback
    {[](const Switches& s) { return !s.shot_path.empty(); }, make_shot},   // --shot=FILE
    // Before a screen's own update.
    {[](const Switches& s) { return s.replay_test; }, make_replay_test},   // --replaytest
    {[](const Switches& s) { return s.debug_auto; }, make_shop_auto},      // --shopauto
    // In a frame of play.
    {[](const Switches& s) { return s.stats_test; }, make_stats},          // --stats
    {[](const Switches& s) { return s.magnet_test; }, make_magnet_test},   // --magnettest
    {[](const Switches& s) { return s.fx_demo; }, make_fx_demo},           // --fxdemo
    {[](const Switches& s) { return s.idle_test; }, make_idle_test},       // --idletest
    {[](const Switches& s) { return s.touch_test; }, make_touch_test},     // --touchtest
};

}  // namespace

void attach(Game& g) {
    auto keys = std::make_unique<HeldKeys>(g);
    Kit kit{g, *keys};
    for (const Entry& e : TABLE) {
        if (!e.on(g.sw)) continue;
        if (e.make) g.attach(e.make(kit));
        else g.attach(std::move(keys));
    }
}

bool any_attached(const Game& g) {
    for (const auto& d : g.attached())
        if (!dynamic_cast<const HeldKeys*>(d.get())) return true;
    return false;
}

}  // namespace drivers
