// A new window size while the game runs: the tall-screen members follow the new view and
// every screen lays itself out again. Screens place most of their sprites when shown, so
// the current one is shown again in place; the few sprites sized once at start-up are
// resized here. A run in progress keeps going.
#include <algorithm>
#include <cmath>
#include "core/format.h"
#include "core/game.h"

void Game::_on_resize() {
    const double old_extra = view.extra_y, old_band = view.side_band;
    _tall_members();
    if (sw.resize_w > 0)
        log(fmt("окно: %dx%d, поле 288x%.0f, EXTRA_Y=%.0f, полосы %.0f, экран %s", plat.window_w(), plat.window_h(),
                view.h, view.extra_y, view.side_band, name(screen)));
    if (view.extra_y == old_extra && view.side_band == old_band) return;
    const float dy = float(view.extra_y - old_extra);

    look.layout_background(view.shape());
    if (ui_filter) ui_filter->scale = {float(VIEW_W), float(view.h)};
    if (pause_panel.dim) pause_panel.dim->scale = {float(VIEW_W), float(view.h)};
    settings.refit();
    // Bottom-anchored: they keep their distance to the bottom edge.
    ach.shift_hud(dy);
    hud.shift_banner(dy);

    arsenal.fit_rows();


    _page().relayout();
}

void Game::_relayout_play() {
    if (!run.ship_fly) {
        // The ship stays where it is, within the new limits.
        run.player_y = std::clamp(run.player_y, View::PLAY_Y_MIN, view.play_y_max);
        controls.finger_target.y = std::clamp<float>(controls.finger_target.y, float(View::PLAY_Y_MIN), float(view.play_y_max));
        run.ship_anchor = {float(run.player_x), float(run.player_y)};
        _place_ship();
    }
    boss_card.relayout();
    if (paused) pause_panel.show();
}
