// The ship's frame as the root composes it: the controls fly it, then its sprite is placed,
// its guns fire on their periods and the invulnerability blink shows; and the controls' calls
// back into the game.
#include <algorithm>
#include <cmath>
#include "core/game.h"
#include "core/timers.h"

ControlsHooks Game::_controls_hooks() {
    ControlsHooks h;
    h.on_back = [this] { _on_back(); };
    h.page_input = [this](const InputEvent& e, Vec2 p) { _page().input(e, p); };
    h.page_hover = [this](Vec2 p) { _page().hover(p); };
    h.pause_tap = [this](Vec2 p) { pause_panel.tap(p); };
    h.pause_btn_input = [this](const InputEvent& e, Vec2 p) { return hud.pause_btn_input(e, p); };
    h.pause_btn_hover = [this](Vec2 p) { hud.pause_btn_hover(p); };
    h.drop_pause_btn = [this] { hud.drop_pause_btn(); };
    h.boss = [this]() -> const Boss* { return boss_fight.boss(); };
    return h;
}

void Game::_fly_from_due(size_t first, double lead) {
    if (!(lead > 0)) return;
    for (size_t i = first; i < field.bullets.size(); ++i) field.bullets[i]->pos -= field.bullets[i]->vel * float(lead);
}

void Game::_update_player(double delta) {
    run.fire_cd -= delta;
    controls.steer(delta);
    _place_ship();
    if (timers::ran_out(run.fire_cd)) {
        const double cd = run.fire_cd;
        const size_t first = field.bullets.size();
        combat.fire();  // starts the weapon's period (a beam has none)
        if (run.fire_cd > cd) {
            run.fire_cd = timers::restart(cd, run.fire_cd, delta);
            _fly_from_due(first, delta - std::clamp(-cd, 0.0, delta));
        }
    }
    run.rocket_cd -= delta;
    if (sw.side_off) {
        run.rocket_cd = std::max(0.0, run.rocket_cd);
    } else if (timers::ran_out(run.rocket_cd)) {
        const double cd = run.rocket_cd;
        const size_t first = field.bullets.size();
        combat.fire_side_rockets();
        run.rocket_cd = timers::restart(cd, run.rocket_cd, delta);
        _fly_from_due(first, delta - std::clamp(-cd, 0.0, delta));
    }
    run.invuln = std::max(0.0, run.invuln - delta);
    if (ship) {
        ship->visible = run.invuln == 0 || std::fmod(12 * time, 2.0) < 1;
        ship->tint = {1, 1, 1, 1};
    }
}
