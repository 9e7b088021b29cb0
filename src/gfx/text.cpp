// Text sprites: plain texts anchored at their top-left corner, and the glowing logo.
#include <algorithm>
#include <cmath>
#include "core/game.h"
#include "gfx/pixel_font.h"

Sprite* Game::_text(const std::string& text, Color col, double scale, double x, double y) {
    Sprite* s = scene.create();
    s->texture = pixel_font::make_texture(text, col);
    s->centered = false;
    float k = float(pixel_font::ts(scale));
    s->scale = {k, k};
    s->pos = {float(x), float(y)};
    s->layer = Z_TEXT;
    return s;
}

void Game::_place_center(Sprite* s, double y) {
    if (!s) return;
    double w = (s->texture ? s->texture->width() : 0) * double(s->scale.x);
    s->pos = {float(std::round((VIEW_W - w) / 2)), float(y)};
}

void Game::_fit_center(Sprite* s, double scale, double y) {
    if (!s || !s->texture) return;
    // Half steps down until the text keeps clear of the margin on both sides (a text that
    // would reach it exactly still looks pressed to the edge); its middle line stays where
    // the full-size text would have it.
    double sc = scale;
    while (sc > 1 && s->texture->width() * pixel_font::ts(sc) >= VIEW_W - 2 * TEXT_MARGIN) sc -= 0.5;
    const float k = float(pixel_font::ts(sc));
    s->scale = {k, k};
    _place_center(s, std::round(y + pixel_font::GH * pixel_font::CELL * (scale - sc) / 2));
}

TexturePtr Game::_text_padded(const std::string& text, Color col, int px, int pad) {
    px = std::max(1, px);
    pad = std::max(0, pad);
    std::u32string cps = pixel_font::decode(text);
    int glyphs_w = 0;
    for (char32_t c : cps) glyphs_w += pixel_font::glyph_w(pixel_font::glyph(c));
    if (!cps.empty()) glyphs_w += pixel_font::GAP * int(cps.size() - 1);
    Image img((glyphs_w + 2 * pad) * px, (pixel_font::GH + 2 * pad) * px);
    int off = 0;
    for (char32_t c : cps) {
        const auto& g = pixel_font::glyph(c);
        // Marks over capitals go into the border above, as far as it reaches.
        const int above = pixel_font::glyph_above(g);
        for (int y = 0; y < int(g.size()); ++y) {
            const int row = y - above + pad;
            if (row < 0) continue;
            for (int x = 0; x < int(g[size_t(y)].size()); ++x)
                if (g[size_t(y)][size_t(x)] == 'X' && off + x < glyphs_w)
                    img.fill_rect((off + x + pad) * px, row * px, px, px, col);
        }
        off += pixel_font::glyph_w(g) + pixel_font::GAP;
    }
    return make_texture(std::move(img));
}

Sprite* Game::_logo_sprite(const std::string& text, Color col, double x, double y, double scale) {
    TexturePtr tex = _text_padded(text, col, PX);
    Sprite* s = scene.create();
    s->texture = tex;
    s->material = _glow(col, Vec2(float(pixel_font::text_width(text, 1)), float(pixel_font::GH * pixel_font::CELL)),
                        1.5, 0.7);
    // Drawn at its text scale unless that would be wider than the view less 24 units.
    double k = std::min(pixel_font::ts(scale), (VIEW_W - 24) / std::max(1, tex->width()));
    s->scale = {float(k), float(k)};
    s->pos = {float(x), float(y)};
    s->centered = true;
    s->layer = Z_TEXT;
    return s;
}
