// Not built yet: filled in place when this subsystem lands.
#include "core/game.h"

void Game::_update_boss(double) {}
void Game::_start_boss() {}
