// Not built yet: filled in place when this subsystem lands.
#include "core/game.h"

void Game::_check_collisions() {}
void Game::_damage_enemy(Enemy*, double, Vec2) {}
void Game::_kill_enemy(Enemy*) {}
void Game::_bolt(Vec2, Vec2, Color, double, double) {}
