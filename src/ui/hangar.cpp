// The hangar: upgrades, the weapon row and START.
#include "core/game.h"

void Game::_build_hangar() {}
void Game::_show_hangar() {
    if (ship) ship->pos = {144, float(360 + EXTRA_Y)};
}
void Game::_hide_hangar() {}

void Game::_update_hangar() {
    if (_once(Key::Space) || _once(Key::Enter)) { _start_level(); return; }
    if (_once(Key::A)) _open_arsenal();
}

void Game::_hangar_tap(Vec2) {}
