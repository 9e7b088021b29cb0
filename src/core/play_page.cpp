/*
 * Passes page calls on to the root. Back toggles between pausing and resuming, and hover reaches
 * the panel only during a pause.
 */
#include "core/play_page.h"
#include "core/game.h"

void PlayPage::close() { game_.pause_panel.hide(); }

void PlayPage::update(double delta) { game_._update_play_screen(delta); }

void PlayPage::input(const InputEvent& e, Vec2 p) { game_.controls.play_input(e, p); }

void PlayPage::hover(Vec2 p) {
    if (game_.paused) game_.pause_panel.hover(p);
}

void PlayPage::back() {
    if (game_.paused) game_._pause_resume();
    else game_._pause_run();
}

void PlayPage::relayout() { game_._relayout_play(); }
