// Not built yet: filled in place when this subsystem lands.
#include "core/game.h"

void Game::_sfx(const std::string&, double, double) {}
void Game::_update_music_mode() {}
