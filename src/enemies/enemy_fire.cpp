// Not built yet: filled in place when this subsystem lands.
#include "core/game.h"

void Game::_update_ebullets(double) {}
void Game::_update_ebeams(double) {}
Bullet* Game::_ebullet(Vec2, Vec2, double, const std::string&) { return nullptr; }
