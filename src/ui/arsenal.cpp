// The arsenal: the weapon list.
#include "core/game.h"

void Game::_build_arsenal() {}
void Game::_show_arsenal() {}
void Game::_hide_arsenal() {}

void Game::_update_arsenal(double) {
    if (_once(Key::A)) _arsenal_back();
}

int64_t Game::_ars_row0_for_cursor() { return 0; }
void Game::_arsenal_set_cursor(int64_t) {}
void Game::_arsenal_input(const InputEvent&, Vec2) {}
