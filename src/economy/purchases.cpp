// Not built yet: filled in place when this subsystem lands.
#include "core/game.h"

void Game::_buy(const std::string&) {}
void Game::_buy_gun(int64_t) {}
