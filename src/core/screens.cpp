// The screen state machine: the screen operations and the go-back routing.
#include <algorithm>
#include "core/game.h"
#include "gfx/colors.h"
#include "l10n/l10n.h"

void Game::_on_back() {
    int64_t now = plat.now_ms();
    // One press can arrive twice (back button and Escape); the second is ignored.
    if (now - back_last_ms < BACK_DUP_MS) return;
    back_last_ms = now;
    if (screen == Screen::Settings) _close_settings();
    else if (screen == Screen::Levels) _goto_title();
    else if (screen == Screen::Hangar) _open_levels();
    else if (screen == Screen::Arsenal) _arsenal_back();
    else if (screen == Screen::Complete || screen == Screen::GameOver) _goto_hangar();
    else if (screen == Screen::Play) {
        if (paused) _pause_resume();
        else _pause_run();
    } else if (screen == Screen::Title) {
        if (now - title_back_ms < BACK_QUIT_MS) { _quit(0); return; }
        title_back_ms = now;
        _banner(l10n::tx("press_back_exit"), COL_DANGER, 2, 430 + EXTRA_Y);
    }
}

void Game::_hide_screens() {
    _hide_hud();
    _hide_title();
    _hide_settings();
    _hide_levels();
    _hide_hangar();
    _hide_arsenal();
    _hide_complete();
    _hide_pause();
}

void Game::_goto_title() {
    screen = Screen::Title;
    run.game_over = false;
    _clear_field();
    _remove_boss();
    _free_pickups();
    if (ship) ship->visible = false;
    _hide_screens();
    _show_title();
}

void Game::_open_settings() {
    screen = Screen::Settings;
    reset_armed = false;
    set_cursor = SET_BACK;
    _hide_title();
    _show_settings();
}

void Game::_close_settings() {
    reset_armed = false;
    _sfx(Sfx::Tap, 1.0, -9);
    _goto_title();
}

void Game::_open_levels() {
    screen = Screen::Levels;
    // Back from the hangar: the parked ship belongs to the hangar, not to the level grid.
    if (ship) ship->visible = false;
    _hide_screens();
    _show_levels();
}

void Game::_goto_hangar() {
    screen = Screen::Hangar;
    run.game_over = false;
    run.boss_win_t = 0;
    run.ship_fly = false;
    _clear_field();
    _remove_boss();
    _free_pickups();
    if (ship) { _place_ship(); ship->visible = true; }
    _hide_screens();
    sel_level = std::clamp<int64_t>(sel_level, 1, std::max<int64_t>(1, prog.unlocked));
    prog.diff_setting = std::clamp<int64_t>(prog.diff_setting, 1, 3);
    hangar_cursor = HANGAR_START;  // Enter and Space start the level, as they always did
    _show_hangar();
}

void Game::_open_arsenal() {
    screen = Screen::Arsenal;
    arsenal_open = true;
    _hide_hangar();
    _show_arsenal();
}

void Game::_arsenal_back() {
    screen = Screen::Hangar;
    arsenal_open = false;
    _hide_arsenal();
    _show_hangar();
}

void Game::_pause_resume() {
    paused = false;
    _hide_pause();
}

void Game::_pause_quit() {
    paused = false;
    _hide_pause();
    // The coins of the abandoned run stay in money; only death restores them.
    _goto_hangar();
    _save();
}

void Game::_update_gameover(double delta) {
    coins.update(delta, VIEW_H_DYN);
    coins.update_money_drop(delta);
    ach.update_hud(delta);
    if (run.go_delay > 0) {
        run.go_delay -= delta;
        if (run.go_delay <= 0) _show_gameover_caption();
        return;
    }
    if (_once_typed(Key::R) || _once(Key::Space) || _once(Key::Enter)) _goto_hangar();
}
