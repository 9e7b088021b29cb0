// The result screen and the game-over overlay.
#include "core/game.h"

void Game::_build_complete() {}
void Game::_show_complete() {}
void Game::_hide_complete() {}

void Game::_update_complete() {
    bool up = _once(Key::Up), w = _once(Key::W), down = _once(Key::Down), s = _once(Key::S);
    if (up || w || down || s) {
        result_btn = 1 - result_btn;
        _show_complete();
    }
    if (_once(Key::Enter) || _once(Key::Space) || _once(Key::R)) _complete_action();
}

void Game::_complete_action() {
    _sfx("tap", 1.0, -9);
    if (result_btn == 0 && level + 1 <= unlocked) {
        sel_level = level + 1;
    } else {
        sel_level = level;
        diff_setting = diff;
    }
    _goto_hangar();
}

void Game::_result_tap(Vec2 p) {
    if (screen == "complete") {
        if (p.y >= _sy(380) && p.y <= _sy(422)) { result_btn = 0; _show_complete(); _complete_action(); return; }
        if (p.y >= _sy(428) && p.y <= _sy(470)) { result_btn = 1; _show_complete(); _complete_action(); return; }
    }
    _goto_hangar();
}

void Game::_show_gameover_caption() {}
void Game::_hide_gameover_caption() {}
