// The screen state machine: the screen operations and the go-back routing.
#include <algorithm>
#include "core/game.h"
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "l10n/l10n.h"

// One press can arrive twice (back button and Escape) within this many milliseconds.
static constexpr int64_t BACK_DUP_MS = 400;

void Game::_on_back() {
    int64_t now = plat.now_ms();
    // One press can arrive twice (back button and Escape); the second is ignored.
    if (now - back_last_ms < BACK_DUP_MS) return;
    back_last_ms = now;
    _page().back();
}

void Game::_hide_screens() {
    hud.hide();
    for (auto& p : pages_) p->close();
}

void Game::_goto_title() {
    screen = Screen::Title;
    run.game_over = false;
    _clear_field();
    _remove_boss();
    _free_pickups();
    if (ship) ship->visible = false;
    _hide_screens();
    _page(Screen::Title).open();
}

void Game::_open_settings() {
    screen = Screen::Settings;
    settings.rewind();
    _page(Screen::Title).close();
    _page(Screen::Settings).open();
}

void Game::_open_levels() {
    screen = Screen::Levels;
    // Back from the hangar: the parked ship belongs to the hangar, not to the level grid.
    if (ship) ship->visible = false;
    _hide_screens();
    _page(Screen::Levels).open();
}

int64_t Game::_max_diff_for(int64_t) const { return 3; }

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
    hangar.cursor_to_start();  // Enter and Space start the level, as they always did
    _page(Screen::Hangar).open();
}

void Game::_open_arsenal() {
    screen = Screen::Arsenal;
    arsenal.set_entered(true);
    _page(Screen::Hangar).close();
    _page(Screen::Arsenal).open();
}

void Game::_arsenal_back() {
    screen = Screen::Hangar;
    arsenal.set_entered(false);
    _page(Screen::Arsenal).close();
    _page(Screen::Hangar).open();
}

void Game::_open_controls() {
    if (screen == Screen::Controls || screen == Screen::About) return;
    help_from = screen;
    // The run stays paused under the page; its panel makes way and comes back after.
    if (screen == Screen::Play) pause_panel.hide();
    else _page().close();
    screen = Screen::Controls;
    _page().open();
}

void Game::_open_about() {
    if (screen == Screen::Controls || screen == Screen::About) return;
    help_from = screen;
    _page().close();
    screen = Screen::About;
    _page().open();
}

void Game::_help_back() {
    _page().close();
    screen = help_from;
    if (screen == Screen::Play) {
        pause_panel.cursor = PausePanel::CONTROLS;  // where the player left it
        pause_panel.show();
    } else {
        _page().open();
    }
}

void Game::_pause_resume() {
    paused = false;
    pause_panel.hide();
}

void Game::_pause_quit() {
    paused = false;
    pause_panel.hide();
    // The coins of the abandoned run stay in money; only death restores them.
    _goto_hangar();
    _save();
}

// Shop messages go where they cover nothing: in the arsenal under its list; in the hangar
// in the band between the top bar and the first heading, a size smaller so that it fits.
// The value is the text's top for a banner at _banner_scale() (at 2 its plate reaches 9 units
// above it); in the hangar the band's middle, clear of the heading's marks.
double Game::_banner_scale() const { return screen == Screen::Arsenal ? 2.0 : 1.5; }

double Game::_banner_y() const {
    if (screen == Screen::Arsenal) return arsenal.list_bottom() + 4 + 9;
    const double middle = (HangarScreen::TOP_H + hangar.head_y() - font_ps2p::ABOVE * pixel_font::ts(1.5)) / 2;
    return std::round(middle - pixel_font::GH * pixel_font::ts(_banner_scale()) / 2);
}
