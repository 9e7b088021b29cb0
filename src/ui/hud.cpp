// The in-play HUD (money, level, hit points, the boss bar, the pause button), the banner,
// the menu dimmer and the game-over overlay's sprites.
#include <algorithm>
#include <cmath>
#include "core/game.h"
#include "tables/levels.h"
#include "gfx/colors.h"
#include "gfx/mask_data.h"
#include "gfx/pixel_font.h"
#include "l10n/l10n.h"

namespace {

const float PAUSE_LIT = 1.8f;  // the pause button's tint while lit: the pixels stay white, the halo brightens

// The outermost ring of texels is the bar's frame.
void bar_frame(Image& img, Color bg, Color frame) {
    img.fill_rect(0, 0, img.w, img.h, bg);
    for (int x = 0; x < img.w; ++x) {
        img.set(x, 0, frame);
        img.set(x, img.h - 1, frame);
    }
    for (int y = 0; y < img.h; ++y) {
        img.set(0, y, frame);
        img.set(img.w - 1, y, frame);
    }
}

Sprite* image_sprite(Scene& scene, Image img, double x, double y, int layer) {
    Sprite* s = scene.create();
    s->texture = make_texture(std::move(img));
    s->centered = false;
    s->pos = {float(x), float(y)};
    s->layer = layer;
    return s;
}

float drawn_w(const Sprite* s) { return s->texture ? float(s->texture->width()) * s->scale.x : 0.0f; }
float drawn_h(const Sprite* s) { return s->texture ? float(s->texture->height() - s->texture->lift) * s->scale.y : 0.0f; }

// The game-over texts in the current language, the button text centred in its frame.
void gameover_texts(Game& g) {
    if (!g.go_title || !g.go_btn || !g.go_btn_text) return;
    g.go_title->texture = pixel_font::make_texture(l10n::tx("game_over"), COL_DANGER);
    g.look.fit_center(g.go_title, 4, 214);
    g.go_btn_text->texture = pixel_font::make_texture(l10n::tx("to_hangar"), COL_TEXT);
    g.go_btn_text->pos = {std::round(g.go_btn->pos.x + (124 - drawn_w(g.go_btn_text)) / 2),
                          std::round(g.go_btn->pos.y + (44 - drawn_h(g.go_btn_text)) / 2)};
}

}  // namespace

void Game::_build_hud() {
    // The menu dimmer: one texel stretched over the whole field.
    Image px(1, 1);
    px.set(0, 0, MENU_DIM);
    ui_filter = scene.create();
    ui_filter->texture = make_texture(std::move(px));
    ui_filter->centered = false;
    ui_filter->pos = {0, 0};
    ui_filter->scale = {float(VIEW_W), float(view.h)};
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
    // The second line hides and moves with the first.
    banner_sub = scene.create(banner_text);
    banner_sub->centered = false;
    banner_sub->layer = Z_BANNER_TEXT;
    banner_sub->visible = false;

    hud_plate = kit.grad_plate(VIEW_W, 24, Color(1.0f, 0.31f, 0.85f, 0.72f), Color(0.21f, 0.9f, 1.0f, 0.72f));
    hud_plate->pos = {0, 0};
    hud_cash = scene.create();
    hud_cash->texture = look.tex_dollar;
    hud_cash->centered = false;
    hud_cash->pos = {8, 3};
    hud_cash->layer = Z_TEXT;
    hud_money = look.text("0", COL_CASH, 2, 26, 8);
    hud_wave = look.text(l10n::tx("boss"), COL_DANGER, 2, 0, 8);
    look.place_center(hud_wave, 8);
    hud_level = look.text("", COL_TEXT, 2, 0, 8);
    hud_hp = image_sprite(scene, _hp_bar_image(), 8, 27, Z_TEXT);
    // The bar's frame is built once; its fill is a stretched white texel, so a hit changes a
    // scale and a tint and never a texture.
    boss_bar = image_sprite(scene, _boss_bar_frame(), 8, 40, Z_TEXT);
    boss_bar->visible = false;
    boss_bar_fill = look.rect_sprite(2, 2, 0, 6, Color(1, 1, 1, 1), Z_TEXT);
    scene.reparent(boss_bar_fill, boss_bar);
    _build_pause_btn();

    // The game-over overlay: placed where it shows, hidden until the death's delay runs out.
    go_title = look.text(l10n::tx("game_over"), COL_DANGER, 4, 0, 214);
    look.fit_center(go_title, 4, 214);
    go_btn = kit.btn_frame(std::round((VIEW_W - 124) / 2), 252, 124, 44);
    go_btn_text = look.text(l10n::tx("to_hangar"), COL_TEXT, 3, 0, 0);
    gameover_texts(*this);
    set_visible({go_title, go_btn, go_btn_text}, false);
}

// Shop messages go where they hide no button and no ship: in the arsenal under its list,
// in the hangar under START, over the first achievement line. The value is the text's top
// for a banner at text scale 2, whose plate reaches 9 units above it.
double Game::_banner_y() const {
    const double plate_top = screen == Screen::Arsenal
                                 ? arsenal.list_bottom() + 4
                                 : view.btn_y + UiKit::BTN_H + 4;
    return plate_top + 9;
}

Image Game::_hp_bar_image() const {
    Image img(96, 9);
    bar_frame(img, Color(0.05f, 0.03f, 0.12f, 0.6f), Color(1, 1, 1, 0.35f));
    const double top = double(std::max<int64_t>(1, run.hp_max));
    const double w = 92.0 / top, f = double(run.hp) / top;
    const Color col = f <= 0.34 ? Color::hex("ff5b5b") : f <= 0.67 ? Color::hex("ffd400") : Color::hex("7cff3d");
    if (w < 1) {
        // Past 92 hit points the segments cannot stand apart: one run of the share left,
        // drawn without walking every point of a huge debug armour.
        const int end = std::min(94, int(2 + w * double(std::min(run.hp, run.hp_max))));
        if (run.hp > 0) img.fill_rect(2, 2, std::max(1, end - 2), 5, col);
        return img;
    }
    for (int64_t i = 0; i < run.hp; ++i) {
        int x0 = int(2 + w * double(i));
        int x1 = std::max(x0 + 1, int(2 + w * double(i + 1)) - 1);
        int end = std::min(x1, 94);
        if (x0 >= end) break;  // more hit points than the bar has room for
        img.fill_rect(x0, 2, end - x0, 5, col);
    }
    return img;
}

Image Game::_boss_bar_frame() const {
    Image img(272, 10);
    bar_frame(img, Color(0.08f, 0.02f, 0.06f, 0.7f), Color(1, 1, 1, 0.45f));
    return img;
}

void Game::_show_hud() {
    set_visible({hud_plate, hud_cash, hud_money, hud_wave, hud_hp, hud_level}, true);
    for (auto& ic : ach.hud) {
        if (!ic.node) continue;
        ic.node->texture = ic.alive ? ic.tex_on : ic.tex_dim;
        ic.node->visible = true;
    }
    title.close();
    level_select.close();
    hangar.close();
    arsenal.close();
}

void Game::_hide_hud() {
    set_visible({hud_plate, hud_cash, hud_money, hud_wave, hud_hp, hud_level, boss_bar}, false);
    set_visible({banner_text, banner_plate, go_title, go_btn, go_btn_text}, false);
    set_visible(combat.beam_nodes, false);
    for (auto& ic : ach.hud) set_visible({ic.node}, false);
    results.close();
    hangar.close();
    arsenal.close();
    title.close();
    level_select.close();
}

void Game::_refresh_money_text() {
    if (hud_money) hud_money->texture = pixel_font::make_texture(std::to_string(coins.shown_money()), COL_CASH);
    _layout_hud_bar();
}

// The money grows during play and the level label differs by language: they share the
// plate without meeting, and the boss label takes the middle only where it clears both.
void Game::_layout_hud_bar() {
    look.share_bar(hud_money, hud_level, 26, _pause_btn_left() - 8);
    if (!hud_wave) return;
    look.place_center(hud_wave, 8);
    // Most level labels reach past the middle, and then it sits under the plate, above the
    // boss bar.
    const float left = hud_wave->pos.x, right = left + drawn_w(hud_wave), gap = 6;
    const float money_end = hud_money ? hud_money->pos.x + drawn_w(hud_money) : 0;
    const float level_start = hud_level ? hud_level->pos.x : float(VIEW_W);
    if (left < money_end + gap || right > level_start - gap) look.place_center(hud_wave, 27);
}

// Mirrors the coin icon: its bars span the same rows, as far from the right edge as the
// coin's ink is from the left.
void Game::_build_pause_btn() {
    const int w = int(PAUSE_ROWS[0].size()), h = int(PAUSE_ROWS.size());
    const double border = TEX_PAD * PX;  // the texture's transparent frame, room for the glow
    pause_btn = scene.create();
    pause_btn->texture = look.mono(PAUSE_ROWS, COL_TEXT);
    pause_btn->material = look.glow(COL_TEXT, {float(w), float(h)}, 2.0, 0.6);
    pause_btn->centered = false;
    const double top = 5;  // the coin icon's ink top: 3, and its one-pixel border
    pause_btn->pos = {float(_pause_btn_left() - border), float(top - border)};
    pause_btn->layer = Z_TEXT;
    pause_btn->visible = false;
}

double Game::_pause_btn_left() const {
    return VIEW_W - PAUSE_ICON_MARGIN - double(PAUSE_ROWS[0].size()) * PX;
}

// Once a frame, from the screen and the HUD, so that no way into or out of a run can leave
// it showing where a tap could not pause; under the pause panel it stays, dimmed with the HUD.
void Game::_sync_pause_btn() {
    if (!pause_btn) return;
    pause_btn->visible = screen == Screen::Play && hud_plate && hud_plate->visible;
    if (!_pause_btn_live()) pause_btn_lit = false;
    // At rest as white as the level label beside it; pointed at or held, its halo flares.
    pause_btn->tint = pause_btn_lit ? Color(PAUSE_LIT, PAUSE_LIT, PAUSE_LIT, 1) : Color(1, 1, 1, 1);
}

void Game::_refresh_hud() {
    if (hud_level) {
        const std::string s = l10n::tx("level") + " " + std::to_string(run.level) + " " + levels::diff_name(run.diff, lang);
        hud_level->texture = pixel_font::make_texture(s, COL_TEXT);
    }
    if (hud_wave) {
        hud_wave->texture = pixel_font::make_texture(l10n::tx("boss"), COL_DANGER);
        hud_wave->visible = boss_fight.boss != nullptr;
    }
    _refresh_money_text();
    gameover_texts(*this);
    _refresh_hp_bar();
}

void Game::_refresh_hp_bar() {
    if (hud_hp) hud_hp->texture->replace(_hp_bar_image());
}

void Game::_hide_boss_bar() {
    set_visible({boss_bar, hud_wave}, false);
}

void Game::_refresh_boss_bar() {
    if (!boss_bar) return;
    if (!boss_fight.boss) { boss_bar->visible = false; return; }
    boss_bar->visible = true;
    if (!boss_bar_fill) return;
    const double f = std::clamp(boss_fight.boss->hp / std::max(1.0, boss_fight.boss->hp_max), 0.0, 1.0);
    const int fill = int(std::round(BOSS_BAR_FILL_W * f));
    boss_bar_fill->scale = {float(fill), 6};
    boss_bar_fill->tint = f <= 0.34 ? Color::hex("ff5b5b") : f <= 0.67 ? Color::hex("ffb347") : Color::hex("ff4fd8");
    boss_bar_fill->visible = fill > 0;
}

// A new banner replaces the one showing and restarts its time.
void Game::_banner(const std::string& text, Color col, double scale_in, double y_in, double life,
                   const std::string& sub) {
    banner_msg = text;
    banner_life = life;
    // A message that would reach the margins steps down by halves, keeping its middle line.
    double scale = scale_in;
    while (scale > 1 && pixel_font::text_width(text, scale) >= VIEW_W - 2 * Look::TEXT_MARGIN) scale -= 0.5;
    const double y = y_in + pixel_font::GH * pixel_font::CELL * (scale_in - scale) / 2;
    double k = pixel_font::ts(scale);
    TexturePtr tex = pixel_font::make_texture(text, col);
    double w = tex->width() * k;
    banner_text->texture = tex;
    banner_text->scale = {float(k), float(k)};
    banner_text->pos = {float(std::round((VIEW_W - w) / 2)), float(y)};
    banner_text->visible = true;
    // The plate is three font texels wider than the text on each side, centred on it.
    double texels = double(pixel_font::decode(text).size()) * pixel_font::GW;
    double plate_w = (texels + 6) * scale, plate_h = (8 + 6) * scale;
    double middle_y = y + 8 * k / 2;
    banner_sub->visible = !sub.empty();
    if (!sub.empty()) {
        // A second line in the smallest text, under the first, inside the same plate. It is
        // a child of the first line: its place and scale are in the first line's texels.
        const double k2 = pixel_font::ts(1), gap = 3;
        TexturePtr tex2 = pixel_font::make_texture(sub, col);
        const double w2 = tex2->width() * k2, y2 = y + 8 * k + gap;
        banner_sub->texture = tex2;
        banner_sub->scale = {float(k2 / k), float(k2 / k)};
        banner_sub->pos = {float((std::round((VIEW_W - w2) / 2) - banner_text->pos.x) / k), float((y2 - y) / k)};
        const double texels2 = double(pixel_font::decode(sub).size()) * pixel_font::GW;
        plate_w = std::max(plate_w, texels2 + 6);
        plate_h += 8 * k2 + gap;
        middle_y = (y + y2 + 8 * k2) / 2;
    }
    banner_plate->centered = true;
    banner_plate->scale = {float(plate_w), float(plate_h)};
    banner_plate->pos = {float(banner_text->pos.x + w / 2), float(middle_y)};
    banner_plate->visible = true;
}

