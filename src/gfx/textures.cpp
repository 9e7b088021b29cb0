// The fixed textures built once at start-up, the radial gradient, and the icon masks.
#include <algorithm>
#include <cmath>
#include "core/game.h"
#include "gfx/colors.h"
#include "gfx/mask_data.h"

void Game::_build_textures() {
    tex_player = _tex(PLAYER_ROWS, COL_PLAYER, 3, 2);
    for (int t = 0; t < 3; ++t) tex_enemy[size_t(t)] = _tex(ENEMY_ROWS, ENEMY_PALETTES[size_t(t)], 3, 2);
    tex_ebullet = _tex(EBULLET_ROWS, EBULLET_PAL, 3, 2);
    tex_erocket = _tex(EB_ROCKET_ROWS, EB_ROCKET_PAL, 2, 2);
    tex_flame = _tex(FLAME_ROWS, FLAME_PAL, FLAME_PAD, 2);
    tex_muzzle = _tex(MUZZLE_ROWS, MUZZLE_PAL, 1, 2);
    tex_pod = _tex(POD_ROWS, POD_PAL, 1, 2);
    for (size_t t = 0; t < 3; ++t) {
        tex_ghost[t] = _tex(GHOST_ROWS, ENEMY_PALETTES[t], 3, 3);
        tex_skull[t] = _tex(SKULL_ROWS, ENEMY_PALETTES[t], 3, 3);
        tex_jelly[t] = _tex(JELLY_ROWS, ENEMY_PALETTES[t], 3, 3);
    }
    for (size_t t = 0; t < 3; ++t) tex_attacker[t] = _tex(ROCKET_ROWS, ENEMY_PALETTES[t], 3, 2);
    tex_dollar = _tex(DOLLAR_ROWS, DOLLAR_PAL, 1, 2);
    tex_dollar_big = _tex(DOLLAR_ROWS, DOLLAR_PAL, 2, 2);
    tex_dollar_huge = _tex(DOLLAR_ROWS, DOLLAR_PAL, 2, BIG_DOLLAR_PX);
    tex_lock = _mono(LOCK_ROWS, Color::hex("8b96ab"));
}

TexturePtr Game::_radial_tex(int n, Color col, double power) {
    n = std::max(1, n);
    Image img(n, n);
    double m = n / 2.0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            double d = std::hypot(x - m + 0.5, y - m + 0.5) / m;
            double a = std::clamp(1.0 - d, 0.0, 1.0);
            if (a <= 0) continue;
            img.set(x, y, col.with_alpha(float(std::pow(a, power) * col.a)));
        }
    return make_texture(std::move(img));
}

const Game::Mask& Game::_ach_rows(AchKind kind) const {
    if (kind == AchKind::Shield) return SHIELD_ROWS;
    if (kind == AchKind::Dollar) return DOLLAR_ROWS;
    return ENEMY_BADGE_ROWS;
}
