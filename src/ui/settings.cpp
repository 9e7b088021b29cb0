// The settings screen.
#include "core/game.h"

void Game::_build_settings() {}
void Game::_show_settings() {}
void Game::_hide_settings() {}

void Game::_update_settings() {
    if (_once(Key::A) || _once(Key::Enter) || _once(Key::Space)) _close_settings();
}

void Game::_settings_tap(Vec2 p) {
    if (p.y >= 380 + EXTRA_Y) _close_settings();
}
