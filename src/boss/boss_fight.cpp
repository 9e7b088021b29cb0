// Not built yet: filled in place when this subsystem lands.
#include "core/game.h"

void Game::_update_boss(double) {}
void Game::_start_boss() {}
bool Game::_boss_mask_hit(Vec2, double) const { return false; }
void Game::_damage_boss(double, Vec2) {}
