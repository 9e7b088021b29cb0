// Not built yet: filled in place when this subsystem lands.
#include "core/game.h"

void Game::_load_save() {}
void Game::_save() {}
std::string Game::_save_path() { return ""; }
