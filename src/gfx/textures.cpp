// The look's own: the fixed textures built once at start-up, the radial gradient and the
// plain rectangle.
#include <algorithm>
#include <cmath>
#include "gfx/colors.h"
#include "gfx/look.h"
#include "gfx/mask_data.h"
#include "gfx/shot_look.h"

// Slot t takes ENEMY_PALETTES[t] in each of the enemy, ghost, skull, jelly and attacker arrays, so
// one index gives matching colours across them.
void Look::build_textures() {
    tex_player = tex(PLAYER_ROWS, COL_PLAYER, 3, 2);
    for (int t = 0; t < 3; ++t) tex_enemy[size_t(t)] = tex(ENEMY_ROWS, ENEMY_PALETTES[size_t(t)], 3, 2);
    using enemy_data::ShotKind;
    const shot_look::EnemyShot &bolt = shot_look::enemy(ShotKind::Bolt), &rocket = shot_look::enemy(ShotKind::Rocket),
                               &wave = shot_look::enemy(ShotKind::Wave);
    tex_ebullet = tex(bolt.rows, bolt.palette, 3, 2);
    tex_erocket = tex(rocket.rows, rocket.palette, 2, 2);
    tex_ewave = tex(wave.rows, wave.palette, 3, 2);
    tex_flame = tex(FLAME_ROWS, FLAME_PAL, FLAME_PAD, 2);
    tex_muzzle = tex(MUZZLE_ROWS, MUZZLE_PAL, 1, 2);
    tex_pod = tex(POD_ROWS, POD_PAL, 1, 2);
    for (size_t t = 0; t < 3; ++t) {
        tex_ghost[t] = tex(GHOST_ROWS, ENEMY_PALETTES[t], 3, 3);
        tex_skull[t] = tex(SKULL_ROWS, ENEMY_PALETTES[t], 3, 3);
        tex_jelly[t] = tex(JELLY_ROWS, ENEMY_PALETTES[t], 3, 3);
    }
    for (size_t t = 0; t < 3; ++t) tex_attacker[t] = tex(ROCKET_ROWS, ENEMY_PALETTES[t], 3, 2);
    tex_dollar = tex(DOLLAR_ROWS, DOLLAR_PAL, 1, 2);
    tex_dollar_big = tex(DOLLAR_ROWS, DOLLAR_PAL, 2, 2);
    tex_dollar_huge = tex(DOLLAR_ROWS, DOLLAR_PAL, 2, BIG_DOLLAR_PX);
    tex_lock = mono(LOCK_ROWS, Color::hex("8b96ab"));
}

// Alpha falls from the centre to nothing at the inscribed circle, and a larger power pulls the
// glow inward: halfway out, power 2 leaves a quarter of col.a.
TexturePtr Look::radial_tex(int n, Color col, double power) {
    // Zero or a negative size becomes one pixel, which also keeps the division by m valid.
    n = std::max(1, n);
    Image img(n, n);
    double m = n / 2.0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The 0.5 measures from pixel centres and keeps the disc symmetric: with n = 4,
            // columns 0 and 3 lie at -1.5 and 1.5.
            double d = std::hypot(x - m + 0.5, y - m + 0.5) / m;
            double a = std::clamp(1.0 - d, 0.0, 1.0);
            if (a <= 0) continue;
            img.set(x, y, col.with_alpha(float(std::pow(a, power) * col.a)));
        }
    return make_texture(std::move(img));
}

TexturePtr Look::white_tex() {
    Image img(1, 1);
    img.set(0, 0, Color(1, 1, 1, 1));
    return make_texture(std::move(img));
}

Sprite* Look::rect_sprite(double x, double y, double w, double h, Color col, int z) {
    if (!tex_rect) tex_rect = white_tex();
    Sprite* s = scene_.create();
    s->texture = tex_rect;
    // The position is then the top-left corner, and since the texture is one pixel, w and h serve
    // directly as the scale.
    s->centered = false;
    s->scale = {float(w), float(h)};
    s->tint = col;
    s->pos = {float(std::round(x)), float(std::round(y))};
    s->layer = z;
    return s;
}

// The key must cover everything that make's result depends on, because a hit returns the stored
// texture without calling make.
TexturePtr Look::cached(const std::string& key, const std::function<TexturePtr()>& make) {
    auto it = tex_cache.find(key);
    if (it != tex_cache.end()) return it->second;
    TexturePtr t = make();
    tex_cache[key] = t;
    return t;
}
