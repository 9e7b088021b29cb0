/*
 * Decides the colours of shots and lists them for checking. Enemy shots are fixed records that
 * pair a mask with its palette, chosen by kind; the player's palettes are computed from the gun's
 * colour. The collecting functions at the end call the same builders, so a changed palette reaches
 * the lists by itself, but a colour drawn without a builder from here has to be added by hand. The
 * lists keep duplicates.
 */
#include "gfx/shot_look.h"

#include <algorithm>
#include "gfx/colors.h"

namespace shot_look {

namespace wd = weapons_data;

namespace {

const Color WHITE{1, 1, 1, 1};

const EnemyShot& bolt() {
    // Built on first call and kept for the program's life. It refers to the mask and palette
    // rather than copying them, so those must outlive it.
    static const EnemyShot s{EBULLET_ROWS, EBULLET_PAL, 'R', EBULLET_GLOW, EBULLET_GLOW};
    return s;
}
const EnemyShot& rocket() {
    static const EnemyShot s{EB_ROCKET_ROWS, EB_ROCKET_PAL, 'B', Color::hex("ff7a1f"), Color::hex("ff7a1f")};
    return s;
}
const EnemyShot& wave() {
    static const EnemyShot s{EWAVE_ROWS, EWAVE_PAL, 'R', Color::hex("ffa01f"), Color::hex("ffa01f")};
    return s;
}

void add_palette(std::vector<Color>& out, const MaskPalette& pal) {
    for (const auto& [ch, c] : pal) out.push_back(c);
}

}  // namespace

const EnemyShot& enemy(enemy_data::ShotKind kind) {
    switch (kind) {
        case enemy_data::ShotKind::Rocket: return rocket();
        case enemy_data::ShotKind::Wave: return wave();
        // Leaves the switch for the return below, which also catches a value outside the enum.
        case enemy_data::ShotKind::Bolt: break;
    }
    return bolt();
}

Color enemy_body(enemy_data::ShotKind kind) {
    const EnemyShot& s = enemy(kind);
    // at() throws if the body letter is missing from the palette, so the two must be changed
    // together.
    return s.palette.at(s.body);
}

// The white it blends towards carries the colour's own alpha, so a translucent shot does not turn
// more solid.
Color light(Color col) { return col.lerp(Color(1, 1, 1, col.a), 0.6f); }

// The keys have to cover the letters of MISSILE_ROWS, because a letter without an entry is not
// painted.
MaskPalette missile_palette(Color col) {
    Color dark{col.r * 0.65f, col.g * 0.65f, col.b * 0.65f, col.a};
    return {{'N', col}, {'B', WHITE}, {'F', dark}, {'L', missile_trail()}};
}

MaskPalette smart_palette(Color col) { return {{'L', WHITE}, {'G', col}}; }

MaskPalette chain_palette(Color col) { return {{'C', col}, {'W', light(col)}}; }

Color missile_trail() { return Color::hex("bff6ff"); }

Color hot_trail(Color col) { return col.lerp(WHITE, 0.5f); }

Color pod_rocket() { return Color::hex("5ff0ff"); }  // the ship's own cyan

Color beam_hit(Color col) { return col.lerp(WHITE, 0.75f); }

std::vector<Color> weapon_colors(const wd::Weapon& w, int64_t lvl) {
    // The colour can depend on the level, which is why player_colors walks through the levels
    // instead of asking once per weapon.
    const Color col = Color::hex(wd::gun_color(w, lvl).c_str());
    std::vector<Color> out{col, col.lerp(WHITE, 0.7f)};  // the shot and its halo; the muzzle flash's sparks
    switch (w.kind) {
        case wd::WeaponKind::Beam: out.push_back(beam_hit(col)); break;
        case wd::WeaponKind::Tesla: break;  // arcs, sparks and the aura, all in the gun's colour
        case wd::WeaponKind::Chain: add_palette(out, chain_palette(col)); break;  // and its arcs
        case wd::WeaponKind::Shot:
            // Lock is tested before homing, so a weapon with both counts as a dart and adds no
            // missile colours.
            if (w.prog.lock) {
                add_palette(out, smart_palette(col));
            } else if (w.homing > 0) {
                add_palette(out, missile_palette(col));
                out.push_back(missile_trail());
            } else {
                out.push_back(light(col));
            }
            break;
    }
    // The hot trail counts only at the top level, and only for a weapon that names a colour for
    // it.
    if (!w.prog.color_max.empty() && lvl >= wd::GUN_LVL_MAX) out.push_back(hot_trail(col));
    return out;
}

std::vector<Color> player_colors() {
    std::vector<Color> out;
    for (const wd::Weapon& w : wd::WEAPONS)
        for (int64_t lvl = 0; lvl <= wd::GUN_LVL_MAX; ++lvl) {
            std::vector<Color> c = weapon_colors(w, lvl);
            out.insert(out.end(), c.begin(), c.end());
        }
    add_palette(out, missile_palette(pod_rocket()));
    out.push_back(missile_trail());
    return out;
}

std::vector<Color> enemy_colors() {
    std::vector<Color> out;
    // Walks the name table to reach the kinds, so a new kind must be entered there for its colours
    // to be collected.
    for (const auto& [kind, nm] : enemy_data::SHOT_KIND_NAMES) {
        const EnemyShot& s = enemy(kind);
        add_palette(out, s.palette);
        out.push_back(s.glow);
        out.push_back(s.trail);
    }
    return out;
}

}  // namespace shot_look
