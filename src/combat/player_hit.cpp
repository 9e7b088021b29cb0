// Not built yet: filled in place when this subsystem lands.
#include "core/game.h"

void Game::_hit_player(int64_t) {}
