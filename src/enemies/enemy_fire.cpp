// Not built yet: filled in place when this subsystem lands.
#include "core/game.h"

void Game::_update_ebullets(double) {}
void Game::_update_ebeams(double) {}
