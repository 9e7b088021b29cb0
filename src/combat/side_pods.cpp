// Not built yet: filled in place when this subsystem lands.
#include "core/game.h"

void Game::_fire_side_rockets() {}
void Game::_build_flames() {}
void Game::_build_side_pods() {}
void Game::_update_flames(double) {}
void Game::_update_muzzle(double) {}
void Game::_update_side_pods(double) {}
void Game::_snap_side_pods() {}
