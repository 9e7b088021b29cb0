// The fixed backdrop (gradient and two soft glows) and the falling stars.
#include <algorithm>
#include <cmath>
#include "gfx/colors.h"
#include "gfx/fx.h"
#include "gfx/look.h"
#include "platform/dice.h"
#include "tables/skies.h"

void Look::build_background(const ViewShape& v) {
    bg = scene_.create();
    bg->layer = Z_BG;
    bg->centered = false;
    TexturePtr soft = glow_tex();
    for (size_t i = 0; i < bg_glow.size() + band_glow.size(); ++i) {
        Sprite* s = scene_.create();
        s->texture = soft;
        s->layer = Z_BG_GLOW;
        s->blend = Blend::Add;
        (i < bg_glow.size() ? bg_glow[i] : band_glow[i - bg_glow.size()]) = s;
    }
    layout_background(v);
}

TexturePtr Look::glow_tex() { return radial_tex(GLOW_TEX, Color(1, 1, 1, 1), 2.2); }

std::array<Look::BackdropGlow, 2> Look::field_glows(const ViewShape& v, int64_t band) {
    const skies::Sky& sky = skies::sky(band);
    return {{
        {{70, 120}, 170, sky.glow[0], sky.glow_op[0]},
        {{220, float(300 + v.extra_y / 2)}, 190, sky.glow[1], sky.glow_op[1]},
    }};
}

// As the renderer composes it: the gradient's texel row, then each glow added by its
// texel's alpha (additive blending of a premultiplied white texture).
Color Look::backdrop_at(Vec2 p, const ViewShape& v, int64_t band) {
    static const TexturePtr soft = glow_tex();
    const int rows = int(std::ceil(v.field_h)) + 2;
    const int row = std::clamp(int(std::floor(p.y * rows / v.field_h)), 0, rows - 1);
    auto byte = [](float c) { return std::round(std::clamp(c, 0.0f, 1.0f) * 255.0f) / 255.0f; };
    const skies::Sky& sky = skies::sky(band);
    const Color g = sky.top.lerp(sky.bottom, float(row) / float(rows - 1));
    Color out{byte(g.r), byte(g.g), byte(g.b), 1};
    for (const BackdropGlow& b : field_glows(v, band)) {
        const double k = b.radius / (GLOW_TEX / 2.0);
        const int tx = int(std::floor((p.x - b.pos.x) / k + GLOW_TEX / 2.0));
        const int ty = int(std::floor((p.y - b.pos.y) / k + GLOW_TEX / 2.0));
        if (tx < 0 || ty < 0 || tx >= GLOW_TEX || ty >= GLOW_TEX) continue;
        const float a = soft->image.at(tx, ty)[3] / 255.0f * b.opacity;
        out = {std::min(1.0f, out.r + b.col.r * a), std::min(1.0f, out.g + b.col.g * a), std::min(1.0f, out.b + b.col.b * a), 1};
    }
    return out;
}

void Look::layout_background(const ViewShape& v) {
    if (!bg) return;
    shape_ = v;
    const skies::Sky& sky = skies::sky(sky_);
    // One texel per row of units, so the gradient keeps its steps at any height.
    const int rows = int(std::ceil(v.field_h)) + 2;
    if (!bg->texture || bg->texture->height() != rows || bg_sky_ != sky_) {
        Image img(1, rows);
        for (int y = 0; y < rows; ++y) img.set(0, y, sky.top.lerp(sky.bottom, float(y) / float(rows - 1)));
        bg->texture = make_texture(std::move(img));
        bg_sky_ = sky_;
    }
    bg->pos = {float(-v.band), 0};
    bg->scale = {float(VIEW_W + 2 * v.band), float(v.field_h / rows)};

    const skies::Sky& sky_now = skies::sky(sky_);
    const std::array<BackdropGlow, 2> blobs = field_glows(v, sky_);
    // The side bands of a wide window get a glow of the other colour each, low on the left
    // and high on the right, so the two sides answer the field's own pair.
    const double br = std::min(190.0, 0.9 * v.band + 40);
    const BackdropGlow bands[2] = {
        {{float(-v.band * 0.45), float(v.field_h * 0.7)}, br, sky_now.glow[1], sky_now.glow_op[1]},
        {{float(VIEW_W + v.band * 0.45), float(v.field_h * 0.25)}, br, sky_now.glow[0], sky_now.glow_op[0] * 0.26f / 0.3f},
    };
    for (size_t i = 0; i < bg_glow.size() + band_glow.size(); ++i) {
        Sprite* s = i < bg_glow.size() ? bg_glow[i] : band_glow[i - bg_glow.size()];
        const BackdropGlow& b = i < bg_glow.size() ? blobs[i] : bands[i - bg_glow.size()];
        if (!s) continue;
        s->pos = b.pos;
        float k = float(b.radius / (GLOW_TEX / 2.0));
        s->scale = {k, k};
        s->tint = b.col;
        s->opacity = b.opacity;
        s->visible = i < bg_glow.size() || v.band > 0;
    }
    // In a wide window sprites are cut where the field ends: a faint line there says so.
    for (size_t i = 0; i < field_edge.size(); ++i)
        if (Sprite* s = field_edge[i]) {
            s->pos = {float(i == 0 ? -1 : VIEW_W), 0};
            s->scale = {1, float(v.field_h)};
            s->visible = v.band > 0;
        }
    for (size_t i = 0; i < band_dim.size(); ++i)
        if (Sprite* s = band_dim[i]) {
            s->pos = {float(i == 0 ? -v.band - 1 : VIEW_W), 0};
            s->scale = {float(v.band + 1), float(v.field_h)};
        }
    if (fx_back) {
        fx_back->vh = v.field_h;
        fx_back->set_bands(v.band);
    }
}

void Look::build_stars(const ViewShape& v) {
    fx_back = std::make_unique<FxLayer>(scene_, Z_FX_BACK, 2.0, v.field_h);
    fx_back->rng = &rng_;
    const Color dim = Color::hex("7d8bb0"), gold = Color::hex("ffd75e");
    for (int i = 0; i < 90; ++i) {
        Star s;
        s.pos = {float(dice::uniform_real(rng_, 0, VIEW_W)), float(dice::uniform_real(rng_, 0, v.field_h))};
        s.speed = dice::uniform_real(rng_, 10, 46);
        double c = dice::unit(rng_);
        s.tone = c < 0.1 ? 2 : c < 0.2 ? 1 : 0;
        s.color = s.tone == 2 ? Color(1, 1, 1, 1) : s.tone == 1 ? gold : dim;
        fx_back->stars.push_back(s);
    }
    // The near layer: few, bigger and faster, from the layer's own generator (it never
    // changes the game's random sequence).
    fx_back->add_near_stars(14, PX, skies::sky(sky_).star_near);
    fx_back->set_bands(v.band);
    tint_stars();
    fx_back->redraw();
}

void Look::set_sky(int64_t band) {
    band = std::clamp<int64_t>(band, 0, skies::COUNT - 1);
    if (band == sky_) return;
    sky_ = band;
    layout_background(shape_);
    tint_stars();
}

void Look::tint_stars() {
    if (!fx_back) return;
    const skies::Sky& sky = skies::sky(sky_);
    auto tone = [&](Star& s) {
        if (s.tone == 0) s.color = sky.star_dim;
        else if (s.tone == 1) s.color = sky.star_warm;
    };
    for (Star& s : fx_back->stars) tone(s);
    for (Star& s : fx_back->band_stars) tone(s);
    fx_back->near_color = sky.star_near;
    fx_back->queue_redraw();
}

// The dimmers above the field are cut to it; these darken the side bands to match, drawn
// over the band stars (same layer, created after them).
void Look::build_band_dim(const ViewShape& v) {
    // Under the dimmers, so menus and the pause dim them with the bands. The colours of
    // the bar's two ends.
    for (size_t i = 0; i < field_edge.size(); ++i) {
        field_edge[i] = rect_sprite(0, 0, 1, 1, Color::hex(i == 0 ? "ff2fd0" : "35e6ff"), Z_FX_BACK);
        field_edge[i]->opacity = 0.35f;
        field_edge[i]->visible = false;
    }
    for (Sprite*& s : band_dim) {
        s = rect_sprite(0, 0, 1, 1, MENU_DIM, Z_FX_BACK);
        s->visible = false;
    }
    layout_background(v);
}

void Look::update_band_dim(double menu, double pause, Color pause_tint, double band) {
    const double a = 1.0 - (1.0 - menu) * (1.0 - pause);
    // Over a colour P the field gets (1-p)((1-m)P + mM) + pQ, which is (1-a)P + aC for one
    // layer of colour C: the two dimmers' colours weighed by what each adds.
    auto mixed = [&](float m, float p) { return a > 0 ? float(((1 - pause) * menu * m + pause * p) / a) : m; };
    const Color& q = pause_tint;
    const Color c{mixed(MENU_DIM.r, q.r), mixed(MENU_DIM.g, q.g), mixed(MENU_DIM.b, q.b), 1};
    for (Sprite* s : band_dim)
        if (s) {
            s->tint = c;
            s->opacity = float(a);
            s->visible = band > 0 && a > 0.002;
        }
}
