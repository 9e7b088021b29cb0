// Text sprites: plain texts anchored at their top-left corner, their placing, and the
// glowing logo.
#include <algorithm>
#include <cmath>
#include "gfx/look.h"
#include "gfx/pixel_font.h"

Sprite* Look::text(const std::string& text, Color col, double scale, double x, double y) {
    Sprite* s = scene_.create();
    s->texture = pixel_font::make_texture(text, col);
    s->centered = false;
    float k = float(pixel_font::ts(scale));
    s->scale = {k, k};
    s->pos = {float(x), float(y)};
    s->layer = Z_TEXT;
    return s;
}

void Look::place_center(Sprite* s, double y) {
    if (!s) return;
    double w = (s->texture ? s->texture->width() : 0) * double(s->scale.x);
    s->pos = {float(std::round((VIEW_W - w) / 2)), float(y)};
}

void Look::fit_center(Sprite* s, double scale, double y) {
    if (!s || !s->texture) return;
    // Half steps down until the text keeps clear of the margin on both sides (a text that
    // would reach it exactly still looks pressed to the edge); its middle line stays where
    // the full-size text would have it.
    double sc = scale;
    while (sc > 1 && s->texture->width() * pixel_font::ts(sc) >= VIEW_W - 2 * TEXT_MARGIN) sc -= 0.5;
    const float k = float(pixel_font::ts(sc));
    s->scale = {k, k};
    place_center(s, std::round(y + pixel_font::GH * pixel_font::CELL * (scale - sc) / 2));
}

void Look::share_bar(Sprite* num, Sprite* label, double num_x, double label_right) {
    // The number on the left, the label right-aligned: when they would come within 6 units
    // the number steps down to scale 1, then the label; both keep the bar's middle line.
    constexpr double GAP = 6, MID = 13, STEPS[3] = {2, 1.5, 1};
    auto w = [](const Sprite* s, double sc) { return s && s->texture ? s->texture->width() * pixel_font::ts(sc) : 0.0; };
    int n = 0, l = 0;
    while (num_x + w(num, STEPS[n]) + GAP > label_right - w(label, STEPS[l])) {
        if (n < 2) ++n;
        else if (l < 2) ++l;
        else break;
    }
    auto put = [&](Sprite* s, double sc, double x) {
        if (!s) return;
        const float k = float(pixel_font::ts(sc));
        s->scale = {k, k};
        s->pos = {float(std::round(x)), float(std::round(MID - pixel_font::GH * k / 2))};
    };
    put(num, STEPS[n], num_x);
    put(label, STEPS[l], label_right - w(label, STEPS[l]));
}

TexturePtr Look::text_padded(const std::string& text, Color col, int px, int pad) {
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

Sprite* Look::logo_sprite(const std::string& text, Color col, double x, double y, double scale) {
    TexturePtr tex = text_padded(text, col, PX);
    Sprite* s = scene_.create();
    s->texture = tex;
    s->material = glow(col, Vec2(float(pixel_font::text_width(text, 1)), float(pixel_font::GH * pixel_font::CELL)),
                        1.5, 0.7);
    // Drawn at its text scale unless that would be wider than the view less 24 units.
    double k = std::min(pixel_font::ts(scale), (VIEW_W - 24) / std::max(1, tex->width()));
    s->scale = {float(k), float(k)};
    s->pos = {float(x), float(y)};
    s->centered = true;
    s->layer = Z_TEXT;
    return s;
}
