// What a tap on the HUD's pause button does (the glyph itself is the HUD's); the panel it
// opens is PausePanel (screens/pause_panel.cpp).
#include "core/game.h"

bool Game::_pause_btn_live() const { return screen == Screen::Play && !paused && hud_plate && hud_plate->visible; }

bool Game::_pause_btn_hit(Vec2 p) const {
    return p.x >= VIEW_W - PAUSE_HIT_W && p.x <= VIEW_W && p.y >= 0 && p.y <= PAUSE_HIT_H;
}

// A tap is down on the button and up on it with the same finger, and pauses as back does.
// The finger that went down on it never steers, wherever it goes; one that went down
// elsewhere steers on over it and never pauses.
bool Game::_pause_btn_input(const InputEvent& e, Vec2 p) {
    using T = InputEvent::Type;
    if (e.type == T::Press) {
        if (!_pause_btn_live() || !_pause_btn_hit(p)) {
            if (pause_btn_finger < 0) pause_btn_lit = false;  // the mouse went down elsewhere
            return false;
        }
        pause_btn_finger = e.finger;
        pause_btn_lit = true;
        return true;
    }
    if (e.finger != pause_btn_finger || (e.type != T::Drag && e.type != T::Release)) return false;
    const bool over = _pause_btn_hit(p);
    if (e.type == T::Drag) {
        pause_btn_lit = over;  // slid off, it lets go unless the finger comes back
        return true;
    }
    pause_btn_finger = -1;
    pause_btn_lit = false;
    if (over && _pause_btn_live()) {
        _sfx(Sfx::Tap, 1.0, -9);
        _pause_run();
    }
    return true;
}
