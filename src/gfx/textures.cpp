// Not built yet: filled in place when this subsystem lands.
#include "core/game.h"

void Game::_build_textures() {}
TexturePtr Game::_radial_tex(int, Color, double) { return nullptr; }
