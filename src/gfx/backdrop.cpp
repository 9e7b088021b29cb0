// Not built yet: filled in place when this subsystem lands.
#include "core/game.h"

void Game::_build_background() {}
void Game::_build_stars() {}
