// The game losing the player: another window took the focus, the window was minimised, or
// the app went to the background. A run pauses with its panel showing, everything goes
// quiet, and progress is saved now, since a phone may never bring the app back. On return
// the sound comes back; the run waits for the player to resume it.
#include "audio/audio.h"
#include "core/game.h"

void Game::_on_away() {
    if (away) return;  // minimising also takes the focus: one event is enough
    away = true;
    if (screen == Screen::Play && !paused) {
        paused = true;
        _show_pause();
    }
    if (snd) snd->set_away(true);
    _save();
}

void Game::_on_return() {
    if (!away) return;
    away = false;
    if (snd) snd->set_away(false);
}
