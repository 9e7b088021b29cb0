// The fixed backdrop (gradient and two soft glows) and the falling stars.
#include <cmath>
#include "core/game.h"
#include "gfx/colors.h"
#include "gfx/fx.h"
#include "platform/dice.h"

void Game::_build_background() {
    int rows = int(std::ceil(VIEW_H_DYN)) + 2;
    Image img(1, rows);
    for (int y = 0; y < rows; ++y) img.set(0, y, BG_TOP.lerp(BG_BOTTOM, float(y) / float(rows - 1)));
    bg = scene.create();
    bg->texture = make_texture(std::move(img));
    bg->layer = Z_BG;
    bg->centered = false;
    bg->scale = {float(VIEW_W), float(VIEW_H_DYN / rows)};

    struct Blob { Vec2 pos; double radius; Color col; float opacity; };
    const Blob blobs[2] = {
        {{70, 120}, 170, {1.0f, 0.31f, 0.85f}, 0.3f},
        {{220, float(300 + EXTRA_Y / 2)}, 190, {0.21f, 0.9f, 1.0f}, 0.22f},
    };
    TexturePtr soft = _radial_tex(96, Color(1, 1, 1, 1), 2.2);
    for (size_t i = 0; i < 2; ++i) {
        Sprite* s = scene.create();
        s->texture = soft;
        s->layer = Z_BG_GLOW;
        s->pos = blobs[i].pos;
        float k = float(blobs[i].radius / 48.0);
        s->scale = {k, k};
        s->tint = blobs[i].col;
        s->opacity = blobs[i].opacity;
        s->blend = Blend::Add;
        bg_glow[i] = s;
    }
}

void Game::_build_stars() {
    if (!fx_back) return;
    fx_back->rng = &rng;
    fx_back->vh = VIEW_H_DYN;
    const Color dim = Color::hex("7d8bb0"), gold = Color::hex("ffd75e");
    fx_back->stars.clear();
    for (int i = 0; i < 90; ++i) {
        Star s;
        s.pos = {float(dice::uniform_real(rng, 0, VIEW_W)), float(dice::uniform_real(rng, 0, VIEW_H_DYN))};
        s.speed = dice::uniform_real(rng, 10, 46);
        double c = dice::unit(rng);
        s.color = c < 0.1 ? Color(1, 1, 1, 1) : c < 0.2 ? gold : dim;
        fx_back->stars.push_back(s);
    }
    fx_back->redraw();
}
