// Input handling and steering the ship: touch following with the finger lift, keys, the
// autopilot, the edge swipe that acts as back on the menus, the fresh start of input on
// each new screen, and the invulnerability blink.
#include <algorithm>
#include <cmath>
#include "core/game.h"
#include "core/timers.h"

Vec2 Game::_text_px_to_game(Vec2 p) const { return plat.event_view().to_field(p); }

Vec2 Game::_game_to_event(Vec2 p) const { return plat.event_view().to_pixels(p); }

// A press counts once, to the first caller: when the key is down now and was up at the
// last look, or when it went down and up again since the last frame.
static bool once(std::map<Key, bool>& state, Key k, bool now, bool pressed) {
    auto it = state.find(k);
    const bool before = it != state.end() && it->second;
    state[k] = now;
    return pressed || (now && !before);
}

// Checked before every read of input, so a screen changed anywhere (a key, a tap, a death,
// a driver) is noticed before anything held for the old one can act on the new one.
void Game::_check_new_screen() {
    const InputView now{screen, paused};
    if (now == input_view) return;
    input_view = now;
    plat.input().set_aside_held();
    hud.drop_pause_btn();
    pointer_moved = false;
    pointer_rest_px = pointer_px;
}

void Game::_pointer_at(const InputEvent& e) {
    _check_new_screen();
    const bool first = !pointer_seen;
    pointer_seen = true;
    pointer_px = e.pos;
    if (first) pointer_rest_px = e.pos;  // a window opening under the pointer reports where it rests
    if (e.type != InputEvent::Type::Hover) return;
    const Vec2 p = _text_px_to_game(e.pos);
    if (!pointer_moved) {
        if ((p - _text_px_to_game(pointer_rest_px)).length() < POINTER_STIR) return;
        pointer_moved = true;
    }
    _hover(p);
}

bool Game::_once(Key k) {
    _check_new_screen();
    Input& in = plat.input();
    return once(key_state, k, in.down(k), in.take_press(k));
}

bool Game::_once_typed(Key k) {
    _check_new_screen();
    Input& in = plat.input();
    return once(typed_state, k, in.typed_down(k), in.take_typed(k));
}

bool Game::_menu_key(Key k) {
    if (_once(k)) {
        key_repeat[k] = {time + REPEAT_DELAY, screen};
        return true;
    }
    auto it = key_repeat.find(k);
    if (it == key_repeat.end() || !plat.input().down(k) || it->second.screen != screen || time < it->second.next)
        return false;
    it->second.next = std::max(it->second.next + REPEAT_EVERY, time);
    return true;
}

double Game::_move_speed() const { return PLAYER_SPEED * (1 + SPEED_STEP * double(prog.speed_lvl)); }

Vec2 Game::_clamp_finger(Vec2 p) const {
    double x = std::clamp<double>(p.x, PLAYER_W / 2, VIEW_W - PLAYER_W / 2);
    double y = std::clamp<double>(p.y - TOUCH_LIFT, View::PLAY_Y_MIN, view.play_y_max);
    return {float(x), float(y)};
}

void Game::_handle_input(const InputEvent& e) {
    using T = InputEvent::Type;
    if (paused && screen == Screen::Play) {
        if (e.type == T::Press) pause_panel.tap(_text_px_to_game(e.pos));
        return;
    }
    Vec2 p = _text_px_to_game(e.pos);
    // The side bands of a wide window are backdrop: a press there is no tap at all.
    if (e.type == T::Press && view.side_band > 0 && (p.x < 0 || p.x > VIEW_W)) return;
    if (hud.pause_btn_input(e, p)) return;
    // In a run the sides are lanes the ship must reach: no swipe there, only steering.
    const bool menu = screen != Screen::Play;
    if (e.type == T::Press) {
        edge_id = e.finger;
        edge_start_x = p.x;
        edge_armed = menu && (p.x <= EDGE_BAND || p.x >= VIEW_W - EDGE_BAND);
        // Menus act on the press; in the band that waits, so a back swipe never also taps.
        // The arsenal already taps on release.
        edge_held = edge_armed && screen != Screen::Arsenal;
        edge_press = p;
        if (edge_held) return;
    } else if (e.type == T::Release && e.finger == edge_id) {
        edge_armed = false;
        if (edge_held) {
            edge_held = false;
            if (!menu) return;  // the run began under the finger: its lift is no tap
            const Vec2 d = p - edge_press;
            if (std::fabs(d.x) + std::fabs(d.y) >= EDGE_TAP_MOVE) return;  // neither swipe nor tap
            InputEvent tap = e;
            tap.type = T::Press;
            _screen_input(tap, edge_press);
            return;
        }
    } else if (e.type == T::Drag && e.finger == edge_id && edge_armed && menu) {
        double inward = edge_start_x <= VIEW_W / 2 ? p.x - edge_start_x : edge_start_x - p.x;
        if (inward >= EDGE_DRAG) {
            edge_armed = false;
            edge_held = false;
            _on_back();
            return;
        }
    }
    if (edge_held && e.finger == edge_id && menu) return;
    _screen_input(e, p);
}

void Game::_screen_input(const InputEvent& e, Vec2 p) {
    _page().input(e, p);
}

void Game::_play_input(const InputEvent& e, Vec2 p) {
    using T = InputEvent::Type;
    if (e.type == T::Press) {
        touch_id = e.finger;
        finger_follow = true;
        finger_target = _clamp_finger(p);
    } else if (e.type == T::Drag && e.finger == touch_id) {
        finger_target = _clamp_finger(p);
    } else if (e.type == T::Release && e.finger == touch_id) {
        touch_id = -1;  // the ship completes its flight to the last target
    }
}

void Game::_fly_from_due(size_t first, double lead) {
    if (!(lead > 0)) return;
    for (size_t i = first; i < field.bullets.size(); ++i) field.bullets[i]->pos -= field.bullets[i]->vel * float(lead);
}

void Game::_hover(Vec2 p) {
    // In a run the pointer points at one thing only: the pause button.
    hud.pause_btn_hover(p);
    if (view.side_band > 0 && (p.x < 0 || p.x > VIEW_W)) return;  // the bands hold no buttons
    _page().hover(p);
}

static double sgn(double v) { return (v > 0) - (v < 0); }

void Game::_update_player(double delta) {
    run.fire_cd -= delta;
    double s = _move_speed();
    Vec2 d;
    if (demo) {
        if (boss_fight.boss && boss_fight.boss->alive) {
            d.x = float(sgn(boss_fight.boss->pos.x - run.player_x));
            d.y = float(sgn(view.player_start_y - run.player_y));
        } else {
            d.x = float(sgn(std::sin(0.7 * time)));
            d.y = float(sgn(std::sin(0.43 * time)));
        }
    } else {
        Vec2 k;
        _check_new_screen();
        auto& in = plat.input();
        // The stick steers by how far it leans, from its dead zone to full speed at the rim.
        const Vec2 st = in.stick();
        const double lean = st.length();
        if (lean > STICK_DEAD) {
            k = st * float(std::min(1.0, (lean - STICK_DEAD) / (1 - STICK_DEAD)) / lean);
        } else {
            if (in.down(Key::Left) || in.down(Key::A)) k.x -= 1;
            if (in.down(Key::Right) || in.down(Key::D)) k.x += 1;
            if (in.down(Key::Up) || in.down(Key::W)) k.y -= 1;
            if (in.down(Key::Down) || in.down(Key::S)) k.y += 1;
        }
        if (k.x != 0 || k.y != 0) {
            finger_follow = false;
            d = k;
        } else if (finger_follow) {
            double vx = finger_target.x - run.player_x, vy = finger_target.y - run.player_y;
            double len = std::sqrt(vx * vx + vy * vy);
            if (len <= std::max(s * delta, 0.6)) {
                run.player_x = std::clamp<double>(finger_target.x, PLAYER_W / 2, VIEW_W - PLAYER_W / 2);
                run.player_y = std::clamp<double>(finger_target.y, View::PLAY_Y_MIN, view.play_y_max);
            } else {
                d = {float(vx / len), float(vy / len)};
            }
        }
    }
    double dl = std::sqrt(double(d.x) * d.x + double(d.y) * d.y);
    double dx = d.x, dy = d.y;
    if (dl > 1) { dx /= dl; dy /= dl; }
    run.player_x = std::clamp(run.player_x + dx * s * delta, PLAYER_W / 2, VIEW_W - PLAYER_W / 2);
    run.player_y = std::clamp(run.player_y + dy * s * delta, View::PLAY_Y_MIN, view.play_y_max);
    run.ship_anchor = {float(run.player_x), float(run.player_y)};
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
