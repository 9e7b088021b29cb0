// The title screen.
#include "core/game.h"

void Game::_build_title() {}
void Game::_show_title() {}
void Game::_hide_title() {}

static void activate_title(Game& g) {
    if (g.title_cursor == 0) {
        g._sfx("tap", 1.0, -9);
        g._open_levels();
    } else {
        g._sfx("tap", 1.0, -9);
        g._open_settings();
    }
}

void Game::_update_title(double) {
    bool up = _once(Key::Up), w = _once(Key::W), down = _once(Key::Down), s = _once(Key::S);
    if (up || w || down || s) title_cursor = 1 - title_cursor;
    if (_once(Key::Enter) || _once(Key::Space)) activate_title(*this);
}

void Game::_title_tap(Vec2) {}
