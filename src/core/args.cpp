// The switches that set the game's own state at start-up: the rest are read where they act.
#include "core/game.h"

void Game::_apply_switches() {
    if (sw.debug_wave > 0) run.wave = sw.debug_wave;
    if (sw.title_cursor_set) title.set_cursor(sw.title_cursor);
    controls.demo = sw.demo;
    auto_play = sw.auto_play;
}
