// The in-play HUD, the banner and the menu dimmer.
#include "core/game.h"
#include "l10n/l10n.h"

void Game::_build_hud() {
    // The menu dimmer: one texel stretched over the whole field.
    Image px(1, 1);
    px.set(0, 0, {0.03f, 0.05f, 0.10f, 1.0f});
    ui_filter = scene.create();
    ui_filter->texture = make_texture(std::move(px));
    ui_filter->centered = false;
    ui_filter->pos = {0, 0};
    ui_filter->scale = {float(VIEW_W), float(VIEW_H_DYN)};
    ui_filter->layer = Z_FX_FRONT;
    ui_filter->opacity = 0.38f;
    banner_plate = scene.create();
    banner_plate->layer = Z_BANNER_PLATE;
    banner_plate->visible = false;
    banner_text = scene.create();
    banner_text->layer = Z_BANNER_TEXT;
    banner_text->visible = false;
}

void Game::_show_hud() {}
void Game::_hide_hud() {}
void Game::_refresh_hud() {}
void Game::_refresh_hp_bar() {}
void Game::_hide_boss_bar() {}

void Game::_banner(const std::string& text, Color col, double scale, double y) {
    banner_msg = l10n::tx(text);
    banner_life = 1.6;
    if (banner_plate) banner_plate->visible = true;
    if (banner_text) {
        banner_text->visible = true;
        banner_text->tint = col;
        banner_text->pos = {float(VIEW_W / 2), float(y)};
    }
}
