// The level grid.
#include "core/game.h"

void Game::_build_levels() {}
void Game::_show_levels() {}
void Game::_hide_levels() {}

void Game::_update_levels() {
    if (_once(Key::Enter) || _once(Key::Space) || _once(Key::A)) _goto_hangar();
}

void Game::_levels_tap(Vec2) {}
