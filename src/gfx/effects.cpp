// Not built yet: filled in place when this subsystem lands.
#include "core/game.h"

void Game::_burst(Vec2, const std::vector<Color>&, int, double) {}
void Game::_ring(Vec2, Color) {}
void Game::_blast(Vec2, double, Color, Color) {}
void Game::_hit_spark(Vec2, Color, double) {}
