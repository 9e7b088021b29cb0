// The in-play HUD, the banner and the menu dimmer.
#include <cmath>
#include "core/game.h"
#include "gfx/pixel_font.h"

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
    Image plate(1, 1);
    plate.set(0, 0, {0.03f, 0.05f, 0.10f, 1.0f});
    banner_plate = scene.create();
    banner_plate->texture = make_texture(std::move(plate));
    banner_plate->opacity = 0.9f;
    banner_plate->layer = Z_BANNER_PLATE;
    banner_plate->visible = false;
    banner_text = scene.create();
    banner_text->centered = false;
    banner_text->layer = Z_BANNER_TEXT;
    banner_text->visible = false;
}

void Game::_show_hud() {}
void Game::_hide_hud() {}
void Game::_refresh_hud() {}
void Game::_refresh_hp_bar() {}
void Game::_hide_boss_bar() {}

// A new banner replaces the one showing and restarts its time.
void Game::_banner(const std::string& text, Color col, double scale, double y) {
    banner_msg = text;
    banner_life = 1.6;
    double k = pixel_font::ts(scale);
    TexturePtr tex = pixel_font::make_texture(text, col);
    double w = tex->width() * k;
    banner_text->texture = tex;
    banner_text->scale = {float(k), float(k)};
    banner_text->pos = {float(std::round((VIEW_W - w) / 2)), float(y)};
    banner_text->visible = true;
    // The plate is three font texels wider than the text on each side, centred on it.
    double texels = double(pixel_font::decode(text).size()) * pixel_font::GW;
    banner_plate->centered = true;
    banner_plate->scale = {float((texels + 6) * scale), float((8 + 6) * scale)};
    banner_plate->pos = {float(banner_text->pos.x + w / 2), float(y + 8 * k / 2)};
    banner_plate->visible = true;
}
void Game::_refresh_boss_bar() {}
