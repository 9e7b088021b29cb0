// Every pixel mask and palette of the game. A mask is a list of rows, top first, one
// character per pixel; a palette gives the characters that are drawn their colours.
#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>
#include "tables/economy_kinds.h"
#include "platform/types.h"

using MaskRows = std::vector<std::string>;
using MaskPalette = std::map<char, Color>;

// Ship and enemies.
extern const MaskRows PLAYER_ROWS;       // 22 x 17
constexpr double P_MASK_W = 22.0, P_MASK_H = 17.0;  // the ship's mask in texels, for its glow
extern const MaskRows ENEMY_ROWS;        // 16 x 13, the standard enemy
constexpr double E_MASK_W = 16.0, E_MASK_H = 13.0;  // every enemy's mask in texels, for its glow
extern const MaskRows ROCKET_ROWS;       // 16 x 13, an enemy on an attack run
extern const MaskRows GHOST_ROWS;        // 16 x 13, lone attackers
extern const MaskRows SKULL_ROWS;
extern const MaskRows JELLY_ROWS;
extern const MaskRows ENEMY_BADGE_ROWS;  // 18 x 15, the enemy achievement icon

// Projectiles and small parts.
extern const MaskRows EB_ROCKET_ROWS;    // 9 x 13
extern const MaskRows MISSILE_ROWS;      // 9 x 13, the player's missile (N tip, B body, F wings, L flame)
extern const MaskRows CHAIN_ROWS;        // 6 x 6 (C weapon colour, W its light)
extern const MaskRows EWAVE_ROWS;        // 6 x 8, the enemy's weaving shot
extern const MaskRows SMART_ROWS;        // 7 x 9, lock-on dart (L white, G weapon colour)
extern const MaskRows FLAME_ROWS;        // 3 x 7
extern const MaskRows MUZZLE_ROWS;       // 5 x 5
extern const MaskRows POD_ROWS;          // 5 x 6
extern const MaskRows EBULLET_ROWS;      // 5 x 6

// Coins and icons.
extern const MaskRows DOLLAR_ROWS;       // 5 x 7
extern const MaskRows SHIELD_ROWS;       // 9 x 10
extern const MaskRows LOCK_ROWS;         // 5 x 6
extern const MaskRows SPEEDO_ROWS;       // 9 x 9
extern const MaskRows MAGNET_ROWS;       // 12 x 8
extern const MaskRows PAUSE_ROWS;        // 6 x 7, the pause button on the HUD
extern const MaskRows BACK_ROWS;         // 5 x 7, the menus' back button
// The badge of an achievement.
const MaskRows& ach_rows(AchKind kind);

// Palettes.
extern const MaskPalette COL_PLAYER;
extern const std::array<MaskPalette, 3> ENEMY_PALETTES;  // by tier: fragile, medium, tough
extern const MaskPalette EB_ROCKET_PAL;
extern const MaskPalette FLAME_PAL;
extern const MaskPalette POD_PAL;
extern const MaskPalette MAGNET_PAL;
extern const MaskPalette EBULLET_PAL;
extern const MaskPalette EWAVE_PAL;
extern const MaskPalette MUZZLE_PAL;
extern const MaskPalette DOLLAR_PAL;
