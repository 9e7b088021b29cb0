// Not built yet: filled in place when this subsystem lands.
#include "core/game.h"

void Game::_build_ach_hud() {}
void Game::_update_ach_hud(double) {}
void Game::_reset_ach_hud() {}
void Game::_ach_merge(int64_t, const std::array<int64_t, 3>&) {}
void Game::_lose_all_achievements() {}
