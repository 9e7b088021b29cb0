// Turning a catalogue choice into a live enemy record; the class's hook-up to the game.
#include <cmath>
#include <utility>
#include "enemies/enemies.h"
#include "tables/enemy_data.h"
#include "tables/levels.h"
#include "gfx/colors.h"

// Builds enemies: tier, size and shape become a record with sprite, glow and hit points. The tier
// is clamped first because it then indexes the texture, glow and shape tables. attach has to run
// before code that uses view_, since calling an empty std::function throws.
Enemies::Enemies(const Services& s, Run& run, Field& field)
    : Services(s), run(run), field(field) {}

void Enemies::attach(EnemyHooks hooks, std::function<EnemyView()> view) {
    hooks_ = std::move(hooks);
    view_ = std::move(view);
}

TexturePtr Enemies::shape_tex(enemy_data::Shape shape, int64_t tier) {
    size_t t = static_cast<size_t>(enemy_data::clamp_tier(tier));
    switch (shape) {
        case enemy_data::Shape::Attacker: return look.tex_attacker[t];
        case enemy_data::Shape::Jelly: return look.tex_jelly[t];
        case enemy_data::Shape::Ghost: return look.tex_ghost[t];
        case enemy_data::Shape::Skull: return look.tex_skull[t];
        // Bat has no texture set of its own here and takes the common enemy texture below.
        case enemy_data::Shape::Bat: break;
    }
    return look.tex_enemy[t];
}

enemy_data::Shape Enemies::single_shape(int64_t tier) {
    return enemy_data::SINGLE_SHAPES[static_cast<size_t>(enemy_data::clamp_tier(tier))];
}

// The caller still has to set the position and push the record into field.enemies; until then no
// update reaches it.
std::unique_ptr<Enemy> Enemies::new_enemy(int64_t tier, bool big, enemy_data::Shape shape) {
    int64_t t = enemy_data::clamp_tier(tier);
    Sprite* s = scene.create();
    s->layer = Z_FIELD;
    s->texture = shape_tex(shape, t);
    Vec2 mask{float(E_MASK_W), float(E_MASK_H)};
    s->material = big ? look.glow(ENEMY_GLOW[t], mask, 3.0, 1.0, 3) : look.glow(ENEMY_GLOW[t], mask, 3.0, 0.9, 2);

    auto e = std::make_unique<Enemy>();
    e->node = s;
    e->tier = t;
    int64_t hp = enemy_data::tier_hp(levels::enemy_hp(run.level, run.diff), t);
    // A big enemy gets three times the tier's already rounded figure, so 5 becomes 15.
    e->hp = static_cast<double>(big ? 3 * hp : hp);
    return e;
}

enemy_data::GroupScheme Enemies::mirror_scheme(const std::string& id) {
    auto it = enemy_data::GROUP_SCHEMES.find(id);
    // An unknown id gives a record whose empty() is true.
    if (it == enemy_data::GROUP_SCHEMES.end()) return {};
    return enemy_data::mirrored(it->second);
}
