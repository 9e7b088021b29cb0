// How every shot looks, in two families kept apart: enemy fire in warm danger colours
// (amber to red-orange), the player's weapons in cool ones (cyan, blue, violet, mint, white).
// The builders of the shots' textures take their palettes from here, and the colour sets
// below gather every colour those palettes can draw, so a rule over them covers the game.
#pragma once
#include <cstdint>
#include <vector>
#include "gfx/mask_data.h"
#include "tables/enemy_data.h"
#include "tables/weapons_data.h"

namespace shot_look {

// ---- Enemy fire -------------------------------------------------------------------------
struct EnemyShot {
    const MaskRows& rows;
    const MaskPalette& palette;
    char body;    // the palette entry that covers most of the shot
    Color glow;   // its halo
    Color trail;  // sparks it leaves (rockets), or the glow colour
};
// Boss bullets are bolts.
const EnemyShot& enemy(enemy_data::ShotKind kind);
Color enemy_body(enemy_data::ShotKind kind);

// ---- The player's fire ------------------------------------------------------------------
// The light ends of a plain shot.
Color light(Color col);
// The ship's homing missiles and the side pods' rockets (MISSILE_ROWS).
MaskPalette missile_palette(Color col);
// The lock-on dart (SMART_ROWS).
MaskPalette smart_palette(Color col);
// The chain shot (CHAIN_ROWS).
MaskPalette chain_palette(Color col);
// Sparks behind a missile, and behind a shot of a maxed gun.
Color missile_trail();
Color hot_trail(Color col);
// The side pods' rockets.
Color pod_rocket();
// The beam's colour while it is biting.
Color beam_hit(Color col);

// ---- The colour sets the rules are checked over -----------------------------------------
// Every colour a weapon's shots, beams, arcs and trails draw at a gun level.
std::vector<Color> weapon_colors(const weapons_data::Weapon& w, int64_t lvl);
// Every weapon at every gun level, and the side pods' rockets.
std::vector<Color> player_colors();
// Every colour of every kind of enemy shot: palettes, halos, trails.
std::vector<Color> enemy_colors();

}  // namespace shot_look
