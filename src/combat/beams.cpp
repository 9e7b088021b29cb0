// Not built yet: filled in place when this subsystem lands.
#include "core/game.h"

void Game::_build_beams() {}
void Game::_build_tesla_aura() {}
void Game::_update_beam(double) {}
void Game::_update_tesla_aura(double) {}
