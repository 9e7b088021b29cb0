// The title screen: the logo, the localised title, a small swaying scene and two items.
#include <cmath>
#include "core/game.h"
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "l10n/l10n.h"

namespace {
// Runs the two-item start menu and the drifting ships around it. _build_title creates the sprites
// once and hides them; _show_title redraws texts and frames, and _hide_title puts them away. Keys,
// hover and taps all meet in title_cursor, which is 0 or 1, and _title_activate turns that into
// opening the levels or the settings. The scene depends on title_phase alone among changing
// clocks, advanced in _update_title.
const char* const LOGO = "TARVIC";
const char* const ITEM_KEYS[2] = {"start_game", "settings"};
const double ITEM_SCALE[2] = {4, 3};
}  // namespace

void Game::_build_title() {
    // The tinted copies stand 2 units to either side of the main logo's 144, which gives the
    // letters a coloured fringe left and right.
    title_copies[0] = look.logo_sprite(LOGO, Color::hex("35e6ff"), 142, 80, 3);
    title_copies[1] = look.logo_sprite(LOGO, Color::hex("ff2fd0"), 146, 80, 3);
    for (Sprite* c : title_copies) c->layer = Z_ACH;
    title_logo = look.logo_sprite(LOGO, COL_TEXT, 144, 80, 3);
    // The logo and its two coloured copies never move: drawn as one composed image.
    for (Sprite* c : title_copies) c->still = true;
    title_logo->still = true;
    // Nodes 0 and 1 carry the menu items and node 2 the localised title; _show_title gives them
    // text, scale and place.
    for (auto& n : title_nodes) n = look.text("", COL_TEXT, 2, 0, 0);
    for (auto& f : title_frames) {
        f = scene.create();
        f->layer = Z_TEXT;
    }
    title_ship = scene.create();
    title_ship->texture = look.tex_player;
    title_ship->material = look.glow(PLAYER_GLOW, {float(P_MASK_W), float(P_MASK_H)});
    title_ship->layer = Z_TITLE_DECO;
    for (int i = 0; i < 3; ++i) {
        Sprite* e = scene.create();
        e->texture = look.tex_enemy[size_t(i)];
        e->material = look.glow(ENEMY_GLOW[i], {float(E_MASK_W), float(E_MASK_H)});
        e->layer = Z_TITLE_DECO;
        title_deco[size_t(i)] = e;
    }
    _hide_title();
    _place_title_scene();
}

// Texts are drawn anew each time, so a language chosen in the settings shows at once.
void Game::_show_title() {
    for (int i = 0; i < TITLE_ITEMS; ++i) {
        Sprite* t = title_nodes[size_t(i)];
        double sc = ITEM_SCALE[i];
        t->texture = pixel_font::make_texture(l10n::tx(ITEM_KEYS[i]), COL_TEXT);
        float k = float(pixel_font::ts(sc));
        t->scale = {k, k};
        look.place_center(t, kit.title_text_y(i, sc));
        t->visible = true;
        // The frame's top uses the same TITLE_BTN_Y0 and extra_y as the hit tests in _title_hover
        // and _title_tap. Change them together, or taps land beside the drawn button.
        kit.set_title_frame(title_frames[size_t(i)], t, UiKit::TITLE_BTN_Y0 + i * UiKit::TITLE_BTN_DY + view.extra_y);
        // The item Enter or Space would choose is lit, as on every menu.
        kit.set_btn_frame(title_frames[size_t(i)], i == title_cursor);
        title_frames[size_t(i)]->visible = true;
    }
    Sprite* name = title_nodes[2];
    name->texture = pixel_font::make_texture(l10n::tx("title"), MENU_GOLD);
    look.fit_center(name, 2, 118);
    name->visible = true;
    title_logo->visible = true;
    set_visible(title_copies, true);
    title_ship->visible = true;
    set_visible(title_deco, true);
    _place_title_scene();
    settings.close();
}

void Game::_hide_title() {
    set_visible({title_logo, title_ship}, false);
    set_visible(title_copies, false);
    set_visible(title_nodes, false);
    set_visible(title_frames, false);
    set_visible(title_deco, false);
    settings.close();
}

// Positions are worked out from title_phase and not accumulated, so calling this twice changes
// nothing. At phase 0 the ship is at x 144 and swings 74 units each way, from 70 to 218. The 1.1 *
// i and 1.7 * i offsets keep the three enemies out of step: enemy 1 starts at 136 + 20 * sin(1.1),
// about 154.
void Game::_place_title_scene() {
    double ph = title_phase;
    // The null tests let this run before the sprites have been created.
    if (title_ship)
        title_ship->pos = {float(std::round(144 + 74 * std::sin(0.7 * ph))),
                           float(std::round(236 + view.deco_dy + 5 * std::sin(1.6 * ph)))};
    for (int i = 0; i < 3; ++i)
        if (Sprite* e = title_deco[size_t(i)])
            e->pos = {float(std::round(64 + 72 * i + 20 * std::sin(0.45 * ph + 1.1 * i))),
                      float(std::round(176 + view.deco_dy + 8 * std::sin(0.9 * ph + 1.7 * i)))};
}

void Game::_title_activate() {
    _sfx(Sfx::Tap, 1.0, -9);
    if (title_cursor == 0) _open_levels();
    else _open_settings();
}

void Game::_update_title(double delta) {
    title_phase += delta;
    _place_title_scene();
    bool down = _menu_key(Key::Down), s = _menu_key(Key::S), up = _menu_key(Key::Up), w = _menu_key(Key::W);
    int toggles = int(down) + int(s) + int(up) + int(w);
    // With two items a step up and a step down are the same flip, so only the parity counts: Down
    // with S makes two flips and leaves the cursor alone.
    if (toggles % 2) {
        title_cursor = 1 - title_cursor;
        _show_title();
    }
    // Checked after the cursor has moved, so an arrow and Enter in one update choose the newly lit
    // item.
    if (_once(Key::Enter) || _once(Key::Space)) _title_activate();
}

void Game::_title_hover(Vec2 p) {
    const double t0 = UiKit::TITLE_BTN_Y0 + view.extra_y;
    // Stays -1 above, below and in the gap between the buttons, which leaves the highlight as it
    // is. The x coordinate is not tested.
    int64_t item = -1;
    if (p.y >= t0 && p.y <= t0 + UiKit::TITLE_BTN_H) item = 0;
    else if (p.y >= t0 + UiKit::TITLE_BTN_DY && p.y <= t0 + UiKit::TITLE_BTN_DY + UiKit::TITLE_BTN_H) item = 1;
    if (item < 0 || item == title_cursor) return;
    title_cursor = item;
    _show_title();
}

void Game::_title_tap(Vec2 p) {
    double t0 = UiKit::TITLE_BTN_Y0 + view.extra_y;
    if (p.y >= t0 && p.y <= t0 + UiKit::TITLE_BTN_H) {
        // The cursor is set first because _title_activate reads it, and the redraw lights the
        // tapped item before its screen opens.
        title_cursor = 0;
        _show_title();
        _title_activate();
    } else if (p.y >= t0 + UiKit::TITLE_BTN_DY && p.y <= t0 + UiKit::TITLE_BTN_DY + UiKit::TITLE_BTN_H) {
        title_cursor = 1;
        _show_title();
        _title_activate();
    }
}
