// Not built yet: filled in place when this subsystem lands.
#include "core/game.h"

void Game::_check_wave(double) {}
void Game::_start_wave() {}
void Game::_print_roster() {}
