// Turning a catalogue choice into a live enemy record.
#include <cmath>
#include "core/game.h"
#include "enemies/enemy_data.h"
#include "enemies/levels.h"
#include "gfx/colors.h"

TexturePtr Game::_shape_tex(const std::string& shape, int64_t tier) {
    size_t t = static_cast<size_t>(enemy_data::clamp_tier(tier));
    if (shape == "rocket") return tex_attacker[t];
    if (shape == "jelly") return tex_jelly[t];
    if (shape == "ghost") return tex_ghost[t];
    if (shape == "skull") return tex_skull[t];
    return tex_enemy[t];
}

std::string Game::_single_shape(int64_t tier) {
    return enemy_data::SINGLE_SHAPES[static_cast<size_t>(enemy_data::clamp_tier(tier))];
}

std::unique_ptr<Enemy> Game::_new_enemy(int64_t tier, bool big, const std::string& shape) {
    int64_t t = enemy_data::clamp_tier(tier);
    Sprite* s = scene.create();
    s->layer = Z_FIELD;
    s->texture = _shape_tex(shape, t);
    Vec2 mask{float(E_MASK_W), float(E_MASK_H)};
    s->material = big ? _glow(ENEMY_GLOW[t], mask, 3.0, 1.0, 3) : _glow(ENEMY_GLOW[t], mask, 3.0, 0.9, 2);

    auto e = std::make_unique<Enemy>();
    e->node = s;
    e->tier = t;
    int64_t hp = enemy_data::tier_hp(levels::enemy_hp(level, diff), t);
    e->hp = static_cast<double>(big ? 3 * hp : hp);
    return e;
}

enemy_data::GroupScheme Game::_mirror_scheme(const std::string& id) {
    auto it = enemy_data::GROUP_SCHEMES.find(id);
    if (it == enemy_data::GROUP_SCHEMES.end()) return {};
    return enemy_data::mirrored(it->second);
}
