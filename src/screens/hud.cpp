// The in-play HUD (money, level, hit points, the boss bar), the banner and the game-over
// caption's sprites; the pause button's glyph is built here, its input in pause_btn.cpp.
#include "screens/hud.h"
#include <algorithm>
#include <cmath>
#include "tables/levels.h"
#include "gfx/colors.h"
#include "gfx/mask_data.h"
#include "gfx/pixel_font.h"
#include "l10n/l10n.h"
#include "l10n/numbers.h"

namespace {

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

}  // namespace

Hud::Hud(Scene& scene, Look& look, UiKit& kit, const Run& run, const std::unique_ptr<Boss>& boss,
         const Screen& screen, const bool& paused, const std::string& lang, HudHooks hooks)
    : scene_(scene), look_(look), kit_(kit), run_(run), boss_(boss), screen_(screen), paused_(paused),
      lang_(lang), hooks_(std::move(hooks)) {}

// The game-over texts in the current language, the button text centred in its frame.
void Hud::gameover_texts() {
    if (!parts_.go_title || !parts_.go_btn || !parts_.go_btn_text) return;
    parts_.go_title->texture = pixel_font::make_texture(l10n::tx("game_over"), COL_DANGER);
    look_.fit_center(parts_.go_title, 4, 214);
    parts_.go_btn_text->texture = pixel_font::make_texture(l10n::tx("to_hangar"), COL_TEXT);
    parts_.go_btn_text->pos = {std::round(parts_.go_btn->pos.x + (124 - drawn_w(parts_.go_btn_text)) / 2),
                               std::round(parts_.go_btn->pos.y + (44 - drawn_h(parts_.go_btn_text)) / 2)};
}

void Hud::build() {
    Image plate(1, 1);
    plate.set(0, 0, {0.03f, 0.05f, 0.10f, 1.0f});
    parts_.banner_plate = scene_.create();
    parts_.banner_plate->texture = make_texture(std::move(plate));
    parts_.banner_plate->opacity = 0.9f;
    parts_.banner_plate->layer = Z_BANNER_PLATE;
    parts_.banner_plate->visible = false;
    parts_.banner_text = scene_.create();
    parts_.banner_text->centered = false;
    parts_.banner_text->layer = Z_BANNER_TEXT;
    parts_.banner_text->visible = false;
    // The second line hides and moves with the first.
    parts_.banner_sub = scene_.create(parts_.banner_text);
    parts_.banner_sub->centered = false;
    parts_.banner_sub->layer = Z_BANNER_TEXT;
    parts_.banner_sub->visible = false;

    parts_.plate = kit_.grad_plate(VIEW_W, 24, UiKit::PLATE_A, UiKit::PLATE_B);
    parts_.plate->pos = {0, 0};
    parts_.cash = scene_.create();
    parts_.cash->texture = look_.tex_dollar;
    parts_.cash->centered = false;
    parts_.cash->pos = {8, 3};
    parts_.cash->layer = Z_TEXT;
    parts_.money = look_.text("0", COL_CASH, 2, 26, 8);
    parts_.wave = look_.text(l10n::tx("boss"), COL_DANGER, 2, 0, 8);
    look_.place_center(parts_.wave, 8);
    parts_.level = look_.text("", COL_TEXT, 2, 0, 8);
    parts_.hp = image_sprite(scene_, hp_bar_image(), 8, 27, Z_TEXT);
    // The bar's frame is built once; its fill is a stretched white texel, so a hit changes a
    // scale and a tint and never a texture.
    parts_.boss_bar = image_sprite(scene_, boss_bar_frame(), 8, 40, Z_TEXT);
    parts_.boss_bar->visible = false;
    parts_.boss_fill = look_.rect_sprite(2, 2, 0, 6, Color(1, 1, 1, 1), Z_TEXT);
    scene_.reparent(parts_.boss_fill, parts_.boss_bar);
    build_pause_btn();

    // The game-over overlay: placed where it shows, hidden until the death's delay runs out.
    parts_.go_title = look_.text(l10n::tx("game_over"), COL_DANGER, 4, 0, 214);
    look_.fit_center(parts_.go_title, 4, 214);
    parts_.go_btn = kit_.btn_frame(std::round((VIEW_W - 124) / 2), 252, 124, 44);
    parts_.go_btn_text = look_.text(l10n::tx("to_hangar"), COL_TEXT, 3, 0, 0);
    gameover_texts();
    set_visible({parts_.go_title, parts_.go_btn, parts_.go_btn_text}, false);

    parts_.progress_track = look_.rect_sprite(0, PROGRESS_Y, VIEW_W, PROGRESS_H, Color(0.05f, 0.03f, 0.12f, 0.7f), Z_TEXT);
    parts_.progress_fill = look_.rect_sprite(0, PROGRESS_Y, 0, PROGRESS_H, Color::hex("7df9ff"), Z_TEXT);
    parts_.wave_count = look_.text("", COL_TEXT, 2, 0, 27);
    set_visible({parts_.progress_track, parts_.progress_fill, parts_.wave_count}, false);
}

void Hud::update_progress(double share) {
    if (!parts_.progress_fill) return;
    const bool on = parts_.plate && parts_.plate->visible && screen_ == Screen::Play && !boss_ && !run_.game_over;
    set_visible({parts_.progress_track, parts_.progress_fill, parts_.wave_count}, on);
    if (!on) return;
    share = std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 0.0;
    // Whole units, so the line grows on the pixel grid.
    const float w = float(std::floor(share * VIEW_W));
    parts_.progress_fill->scale.x = w;
    parts_.progress_fill->visible = w > 0;
    const int64_t waves = levels::waves_for(run_.level, run_.diff);
    const int64_t wave = std::clamp<int64_t>(run_.wave, 1, std::max<int64_t>(1, waves));
    const std::string text = l10n::tx("wave") + " " + std::to_string(wave) + "/" + std::to_string(waves);
    if (text != wave_text_) {
        wave_text_ = text;
        parts_.wave_count->texture = pixel_font::make_texture(text, COL_TEXT);
    }
    parts_.wave_count->pos.x = float(std::round(VIEW_W - 8 - drawn_w(parts_.wave_count)));
}

Image Hud::hp_bar_image() const {
    Image img(96, 9);
    bar_frame(img, Color(0.05f, 0.03f, 0.12f, 0.6f), Color(1, 1, 1, 0.35f));
    const double top = double(std::max<int64_t>(1, run_.hp_max));
    const double w = 92.0 / top, f = double(run_.hp) / top;
    const Color col = f <= 0.34 ? Color::hex("ff5b5b") : f <= 0.67 ? Color::hex("ffd400") : Color::hex("7cff3d");
    if (w < 1) {
        // Past 92 hit points the segments cannot stand apart: one run of the share left,
        // drawn without walking every point of a huge debug armour.
        const int end = std::min(94, int(2 + w * double(std::min(run_.hp, run_.hp_max))));
        if (run_.hp > 0) img.fill_rect(2, 2, std::max(1, end - 2), 5, col);
        return img;
    }
    for (int64_t i = 0; i < run_.hp; ++i) {
        int x0 = int(2 + w * double(i));
        int x1 = std::max(x0 + 1, int(2 + w * double(i + 1)) - 1);
        int end = std::min(x1, 94);
        if (x0 >= end) break;  // more hit points than the bar has room for
        img.fill_rect(x0, 2, end - x0, 5, col);
    }
    return img;
}

Image Hud::boss_bar_frame() const {
    Image img(272, 10);
    bar_frame(img, Color(0.08f, 0.02f, 0.06f, 0.7f), Color(1, 1, 1, 0.45f));
    return img;
}

void Hud::show() {
    set_visible({parts_.plate, parts_.cash, parts_.money, parts_.wave, parts_.hp, parts_.level}, true);
    if (hooks_.shown) hooks_.shown();
}

void Hud::hide() {
    set_visible({parts_.plate, parts_.cash, parts_.money, parts_.wave, parts_.hp, parts_.level, parts_.boss_bar}, false);
    set_visible({parts_.progress_track, parts_.progress_fill, parts_.wave_count}, false);
    set_visible({parts_.banner_text, parts_.banner_plate, parts_.go_title, parts_.go_btn, parts_.go_btn_text}, false);
    if (hooks_.hidden) hooks_.hidden();
}

void Hud::refresh_money() {
    if (parts_.money) parts_.money->texture = pixel_font::make_texture(l10n::grouped(hooks_.money()), COL_CASH);
    layout_bar();
}

// The money grows during play and the level label differs by language: they share the
// plate without meeting, and the boss label takes the middle only where it clears both.
void Hud::layout_bar() {
    look_.share_bar(parts_.money, parts_.level, 26, pause_btn_left() - 8);
    if (!parts_.wave) return;
    look_.place_center(parts_.wave, 8);
    // Most level labels reach past the middle, and then it sits under the plate, above the
    // boss bar.
    const float left = parts_.wave->pos.x, right = left + drawn_w(parts_.wave), gap = 6;
    const float money_end = parts_.money ? parts_.money->pos.x + drawn_w(parts_.money) : 0;
    const float level_start = parts_.level ? parts_.level->pos.x : float(VIEW_W);
    if (left < money_end + gap || right > level_start - gap) look_.place_center(parts_.wave, 27);
}

// Mirrors the coin icon: its bars span the same rows, as far from the right edge as the
// coin's ink is from the left.
void Hud::build_pause_btn() {
    const int w = int(PAUSE_ROWS[0].size()), h = int(PAUSE_ROWS.size());
    const double border = TEX_PAD * PX;  // the texture's transparent frame, room for the glow
    parts_.pause_btn = scene_.create();
    parts_.pause_btn->texture = look_.mono(PAUSE_ROWS, COL_TEXT);
    parts_.pause_btn->material = look_.glow(COL_TEXT, {float(w), float(h)}, 2.0, 0.6);
    parts_.pause_btn->centered = false;
    const double top = 5;  // the coin icon's ink top: 3, and its one-pixel border
    parts_.pause_btn->pos = {float(pause_btn_left() - border), float(top - border)};
    parts_.pause_btn->layer = Z_TEXT;
    parts_.pause_btn->visible = false;
}

double Hud::pause_btn_left() {
    return VIEW_W - PAUSE_ICON_MARGIN - double(PAUSE_ROWS[0].size()) * PX;
}

void Hud::refresh() {
    if (parts_.level) {
        const std::string s = l10n::tx("level") + " " + std::to_string(run_.level) + " " + levels::diff_name(run_.diff, lang_);
        parts_.level->texture = pixel_font::make_texture(s, COL_TEXT);
    }
    if (parts_.wave) {
        parts_.wave->texture = pixel_font::make_texture(l10n::tx("boss"), COL_DANGER);
        parts_.wave->visible = boss_ != nullptr;
    }
    refresh_money();
    gameover_texts();
    refresh_hp();
}

void Hud::refresh_hp() {
    if (parts_.hp) parts_.hp->texture->replace(hp_bar_image());
}

void Hud::hide_boss_bar() {
    set_visible({parts_.boss_bar, parts_.wave}, false);
}

void Hud::refresh_boss_bar() {
    if (!parts_.boss_bar) return;
    if (!boss_) { parts_.boss_bar->visible = false; return; }
    parts_.boss_bar->visible = true;
    if (!parts_.boss_fill) return;
    const double f = std::clamp(boss_->hp / std::max(1.0, boss_->hp_max), 0.0, 1.0);
    const int fill = int(std::round(BOSS_BAR_FILL_W * f));
    parts_.boss_fill->scale = {float(fill), 6};
    parts_.boss_fill->tint = f <= 0.34 ? Color::hex("ff5b5b") : f <= 0.67 ? Color::hex("ffb347") : Color::hex("ff4fd8");
    parts_.boss_fill->visible = fill > 0;
}

void Hud::banner(const std::string& text, Color col, double scale_in, double y_in, double life,
                 const std::string& sub) {
    banner_msg_ = text;
    banner_life_ = life;
    // A message that would reach the margins steps down by halves, keeping its middle line.
    double scale = scale_in;
    while (scale > 1 && pixel_font::text_width(text, scale) >= VIEW_W - 2 * Look::TEXT_MARGIN) scale -= 0.5;
    const double y = y_in + pixel_font::GH * pixel_font::CELL * (scale_in - scale) / 2;
    double k = pixel_font::ts(scale);
    TexturePtr tex = pixel_font::make_texture(text, col);
    double w = tex->width() * k;
    parts_.banner_text->texture = tex;
    parts_.banner_text->scale = {float(k), float(k)};
    parts_.banner_text->pos = {float(std::round((VIEW_W - w) / 2)), float(y)};
    parts_.banner_text->visible = true;
    // The plate is three font texels wider than the text on each side, centred on it.
    double texels = double(pixel_font::decode(text).size()) * pixel_font::GW;
    double plate_w = (texels + 6) * scale, plate_h = (8 + 6) * scale;
    double middle_y = y + 8 * k / 2;
    parts_.banner_sub->visible = !sub.empty();
    if (!sub.empty()) {
        // A second line in the smallest text, under the first, inside the same plate. It is
        // a child of the first line: its place and scale are in the first line's texels.
        const double k2 = pixel_font::ts(1), gap = 3;
        TexturePtr tex2 = pixel_font::make_texture(sub, col);
        const double w2 = tex2->width() * k2, y2 = y + 8 * k + gap;
        parts_.banner_sub->texture = tex2;
        parts_.banner_sub->scale = {float(k2 / k), float(k2 / k)};
        parts_.banner_sub->pos = {float((std::round((VIEW_W - w2) / 2) - parts_.banner_text->pos.x) / k), float((y2 - y) / k)};
        const double texels2 = double(pixel_font::decode(sub).size()) * pixel_font::GW;
        plate_w = std::max(plate_w, texels2 + 6);
        plate_h += 8 * k2 + gap;
        middle_y = (y + y2 + 8 * k2) / 2;
    }
    parts_.banner_plate->centered = true;
    parts_.banner_plate->scale = {float(plate_w), float(plate_h)};
    parts_.banner_plate->pos = {float(parts_.banner_text->pos.x + w / 2), float(middle_y)};
    parts_.banner_plate->visible = true;
}

void Hud::update_banner(double delta) {
    if (banner_life_ > 0) {
        banner_life_ -= delta;
        if (banner_life_ <= 0) {
            set_visible({parts_.banner_plate, parts_.banner_text}, false);
        }
    }
}

void Hud::drop_banner() {
    banner_life_ = 0;
    set_visible({parts_.banner_plate, parts_.banner_text}, false);
}

void Hud::shift_banner(float dy) {
    for (Sprite* s : {parts_.banner_plate, parts_.banner_text})
        if (s) s->pos.y += dy;
}
