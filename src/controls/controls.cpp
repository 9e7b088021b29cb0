// Reading the input: presses counted once, menu key repeats, the pointer's stir, the edge
// swipe on the menus, and the fresh start of input on each new screen.
#include "controls/controls.h"
#include <algorithm>
#include <cmath>

Vec2 Controls::text_px_to_game(Vec2 p) const { return plat_.event_view().to_field(p); }

Vec2 Controls::game_to_event(Vec2 p) const { return plat_.event_view().to_pixels(p); }

// A press counts once, to the first caller: when the key is down now and was up at the
// last look, or when it went down and up again since the last frame.
static bool once_of(std::map<Key, bool>& state, Key k, bool now, bool pressed) {
    auto it = state.find(k);
    const bool before = it != state.end() && it->second;
    state[k] = now;
    return pressed || (now && !before);
}

// Checked before every read of input, so a screen changed anywhere (a key, a tap, a death,
// a driver) is noticed before anything held for the old one can act on the new one.
void Controls::check_new_screen() {
    const InputView now{screen_, paused_};
    if (now == input_view_) return;
    input_view_ = now;
    plat_.input().set_aside_held();
    hooks_.drop_pause_btn();
    pointer_moved_ = false;
    pointer_rest_px_ = pointer_px_;
}

void Controls::event(const InputEvent& e) {
    using T = InputEvent::Type;
    if (e.finger == 0 && (e.type == T::Hover || e.type == T::Press || e.type == T::Release || e.type == T::Drag))
        pointer_at(e);
    if (e.type == T::Hover) return;
    if (e.type == T::KeyDown || e.type == T::KeyUp) return;  // polled
    handle_input(e);
}

void Controls::pointer_at(const InputEvent& e) {
    check_new_screen();
    const bool first = !pointer_seen_;
    pointer_seen_ = true;
    pointer_px_ = e.pos;
    if (first) pointer_rest_px_ = e.pos;  // a window opening under the pointer reports where it rests
    if (e.type != InputEvent::Type::Hover) return;
    const Vec2 p = text_px_to_game(e.pos);
    if (!pointer_moved_) {
        if ((p - text_px_to_game(pointer_rest_px_)).length() < POINTER_STIR) return;
        pointer_moved_ = true;
    }
    hover(p);
}

bool Controls::once(Key k) {
    check_new_screen();
    Input& in = plat_.input();
    return once_of(key_state_, k, in.down(k), in.take_press(k));
}

bool Controls::once_typed(Key k) {
    check_new_screen();
    Input& in = plat_.input();
    return once_of(typed_state_, k, in.typed_down(k), in.take_typed(k));
}

bool Controls::menu_key(Key k) {
    if (once(k)) {
        key_repeat_[k] = {time_ + REPEAT_DELAY, screen_};
        return true;
    }
    auto it = key_repeat_.find(k);
    if (it == key_repeat_.end() || !plat_.input().down(k) || it->second.screen != screen_ || time_ < it->second.next)
        return false;
    it->second.next = std::max(it->second.next + REPEAT_EVERY, time_);
    return true;
}

MenuKeys Controls::menu_keys() {
    return {[this](Key k) { return once(k); }, [this](Key k) { return once_typed(k); },
            [this](Key k) { return menu_key(k); }};
}

void Controls::handle_input(const InputEvent& e) {
    using T = InputEvent::Type;
    if (paused_ && screen_ == Screen::Play) {
        if (e.type == T::Press) hooks_.pause_tap(text_px_to_game(e.pos));
        return;
    }
    Vec2 p = text_px_to_game(e.pos);
    // The side bands of a wide window are backdrop: a press there is no tap at all.
    if (e.type == T::Press && view_.side_band > 0 && (p.x < 0 || p.x > VIEW_W)) return;
    if (hooks_.pause_btn_input(e, p)) return;
    // In a run the sides are lanes the ship must reach: no swipe there, only steering.
    const bool menu = screen_ != Screen::Play;
    if (e.type == T::Press) {
        edge_id_ = e.finger;
        edge_start_x_ = p.x;
        edge_armed_ = menu && (p.x <= EDGE_BAND || p.x >= VIEW_W - EDGE_BAND);
        // Menus act on the press; in the band that waits, so a back swipe never also taps.
        // The arsenal already taps on release.
        edge_held_ = edge_armed_ && screen_ != Screen::Arsenal;
        edge_press_ = p;
        if (edge_held_) return;
    } else if (e.type == T::Release && e.finger == edge_id_) {
        edge_armed_ = false;
        if (edge_held_) {
            edge_held_ = false;
            if (!menu) return;  // the run began under the finger: its lift is no tap
            const Vec2 d = p - edge_press_;
            if (std::fabs(d.x) + std::fabs(d.y) >= EDGE_TAP_MOVE) return;  // neither swipe nor tap
            InputEvent tap = e;
            tap.type = T::Press;
            hooks_.page_input(tap, edge_press_);
            return;
        }
    } else if (e.type == T::Drag && e.finger == edge_id_ && edge_armed_ && menu) {
        double inward = edge_start_x_ <= VIEW_W / 2 ? p.x - edge_start_x_ : edge_start_x_ - p.x;
        if (inward >= EDGE_DRAG) {
            edge_armed_ = false;
            edge_held_ = false;
            hooks_.on_back();
            return;
        }
    }
    if (edge_held_ && e.finger == edge_id_ && menu) return;
    hooks_.page_input(e, p);
}

void Controls::hover(Vec2 p) {
    // In a run the pointer points at one thing only: the pause button.
    hooks_.pause_btn_hover(p);
    if (view_.side_band > 0 && (p.x < 0 || p.x > VIEW_W)) return;  // the bands hold no buttons
    hooks_.page_hover(p);
}
