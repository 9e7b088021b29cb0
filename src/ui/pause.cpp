// The pause panel over a run.
#include <cmath>
#include "core/game.h"

void Game::_build_pause() {
    pause_root = scene.create();
    pause_root->layer = Z_PAUSE;
    pause_root->visible = false;
}

void Game::_show_pause() {
    if (pause_root) pause_root->visible = true;
}

void Game::_hide_pause() {
    if (pause_root) pause_root->visible = false;
}

double Game::_pause_row_y() const { return std::round(VIEW_H_DYN / 2 - 66 + 66); }

void Game::_pause_tap(Vec2 p) {
    double r = _pause_row_y();
    if (p.y < r || p.y > r + 42) return;
    if (p.x >= 44 && p.x <= 136) { _sfx("tap", 1.0, -9); _pause_quit(); }
    else if (p.x >= 152 && p.x <= 244) { _sfx("tap", 1.0, -9); _pause_resume(); }
}
