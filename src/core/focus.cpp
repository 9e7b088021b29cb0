// The game losing the player: another window took the focus, the window was minimised, or
// the app went to the background. A run pauses with its panel showing, everything goes
// quiet, and progress is saved now, since a phone may never bring the app back. On return
// the sound comes back; the run waits for the player to resume it. A pad pulled out only
// pauses the run.
#include "audio/audio.h"
#include "core/game.h"

void Game::_pause_run() {
    if (screen != Screen::Play || paused) return;
    paused = true;
    // The blink stops with the field; stopped in its dark half it would hide the ship under
    // the panel for as long as the pause lasts. The next frame of play blinks it again.
    if (ship) ship->visible = true;
    pause_panel.show();
}

void Game::_on_away() {
    if (away) return;  // minimising also takes the focus: one event is enough
    away = true;
    _pause_run();
    if (snd) snd->set_away(true);
    _save();
}

// The pad the player steers with is gone (a cable, a flat battery): the ship must not fly
// on unsteered. The input layer has already let go of its buttons and stick.
void Game::_on_pad_lost() { _pause_run(); }

void Game::_on_return() {
    if (!away) return;
    away = false;
    if (snd) snd->set_away(false);
}
