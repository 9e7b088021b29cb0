// Not built yet: filled in place when this subsystem lands.
#include "core/game.h"

void Game::_update_pickups(double) {}
void Game::_update_money_drop(double) {}
void Game::_clear_floaters() {}
void Game::_drop_money(Vec2, int64_t, int64_t, const std::string&, bool) {}
