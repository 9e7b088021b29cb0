/*
 * Holds the game's pixel art as text, with the colours to fill it in. Look::tex joins the two: it
 * looks up each character of a mask in a palette and paints a square for a hit, while a character
 * the palette lacks, such as the dot, stays unpainted. A mask and its palette therefore have to
 * use the same letters, and a letter is a slot rather than a fixed colour. The image takes its
 * width from the first row, so the rows of one mask need equal length. Everything here is built at
 * program start, in no set order against static data of other source files.
 */
#include "gfx/mask_data.h"

// P_MASK_W and P_MASK_H in the header repeat this size by hand: adding a row or a column here
// means changing them too, or the glow is worked out for the wrong size.
const MaskRows PLAYER_ROWS = {
    "..........WW..........",
    "..........PP..........",
    ".........WPPW.........",
    ".........WWWW.........",
    "........PWPPWP........",
    "........PPPPPP........",
    "...D....PPPPPP....D...",
    "...DD...PPPPPP...DD...",
    "...DD..PPPPPPPP..DD...",
    "...DDDPPPPPPPPPPDDD...",
    "....DPPPPPPPPPPPPD....",
    "......PPPPPPPPPP......",
    "......PPPPPPPPPP......",
    "......DPD.DD.DPD......",
    "......DPD.DD.DPD......",
    ".......D.D..D.D.......",
    ".........D..D.........",
};
// E_MASK_W and E_MASK_H describe this mask and the other enemy masks alike, so a new enemy shape
// has to be 16 x 13 as well.
const MaskRows ENEMY_ROWS = {
    "...A........A...",
    "...AA......AA...",
    "...AAA....AAA...",
    "..AAAAA..AAAAA..",
    ".AAAAAAAAAAAAAA.",
    "AAAAAAAAAAAAAAAA",
    "AAWWAAAAAAAAWWAA",
    "AAAAAAAAAAAAAAAA",
    "AAAA.AAAAAA.AAAA",
    "AAA...AAAA...AAA",
    "AA.....AA.....AA",
    ".A.....AA.....A.",
    ".......AA.......",
};
// The empty row above and the two below fill the shape up to the shared 13 rows. Trimming them
// would shift the drawing and break the match with E_MASK_H.
const MaskRows GHOST_ROWS = {
    "................",
    "....AAAAAAAA....",
    "..AAAAAAAAAAAA..",
    ".AAA..AAAA..AAA.",
    ".AAA..AAAA..AAA.",
    "AAAAAAAAAAAAAAAA",
    "AAAAAAAAAAAAAAAA",
    "AAAAAAAAAAAAAAAA",
    "AAAA.AAAAAA.AAAA",
    "AAA..AAAAAA..AAA",
    "A.A..A.AA.A..A.A",
    "................",
    "................",
};
// Besides A it uses W, and all three ENEMY_PALETTES hold both, so this mask takes the tier colours
// of the standard enemy without a palette of its own.
const MaskRows ROCKET_ROWS = {
    "......AAAA......",
    ".....AAAAAA.....",
    "AA...AAAAAA...AA",
    ".AA..AAAAAA..AA.",
    "..AA.AAAAAA.AA..",
    "...AAAAAAAAAA...",
    "....AAAAAAAA....",
    "....AAAAAAAA....",
    ".....AAAAAA.....",
    ".....AWWWWA.....",
    ".....AAAAAA.....",
    "......AAAA......",
    ".......AA.......",
};
const MaskRows SKULL_ROWS = {
    "................",
    "....AAAAAAAA....",
    "..AAAAAAAAAAAA..",
    ".AAAAAAAAAAAAAA.",
    ".AA..AAAAAA..AA.",
    ".AA..AAAAAA..AA.",
    ".AAAAAAAAAAAAAA.",
    "..AAAAAAAAAAAA..",
    "...AAAAAAAAAA...",
    "...AA.AAAA.AA...",
    "....AAAAAAAA....",
    ".....AAAAAA.....",
    "................",
};
const MaskRows JELLY_ROWS = {
    "................",
    "....AAAAAAAA....",
    "..AAAAAAAAAAAA..",
    ".AAAAAAAAAAAAAA.",
    "AAAAAAAAAAAAAAAA",
    "AAAAAAAAAAAAAAAA",
    ".AAAAAAAAAAAAAA.",
    ".A.AAAAAAAAAA.A.",
    "A...AAAAAAAA...A",
    "A..A.AAAAAA.A..A",
    "..A...AAAA...A..",
    "................",
    "................",
};
const MaskRows ENEMY_BADGE_ROWS = {
    "....A........A....",
    "....AA......AA....",
    "....AAA....AAA....",
    "..AAAAA....AAAAA..",
    ".AAAAAAAAAAAAAAAA.",
    "AAAAAAAAAAAAAAAAAA",
    "AAAWWAAAAAAAAWWAAA",
    "AAAAAAAAAAAAAAAAAA",
    "AAAA.AAAAAAAA.AAAA",
    "AAAA..AAAAAA..AAAA",
    "AAAA...AAAA...AAAA",
    "AAA.....AA.....AAA",
    "..A.....AA.....A..",
    "........AA........",
    "........AA........",
};
// Nose up, flame (L) in the last three rows. B is the letter shot_look names as the body of this
// shot, so it must stay in both the mask and EB_ROCKET_PAL.
const MaskRows EB_ROCKET_ROWS = {
    "....N....",
    "...NNN...",
    "...NBN...",
    "..BBBBB..",
    "..BBBBB..",
    "..BBBBB..",
    ".BBBBBBB.",
    "FBBBBBBBF",
    "FFBBBBBFF",
    "F.BBBBB.F",
    "...LLL...",
    "..LLLLL..",
    "...LLL...",
};
// The player's missile: a slim white body under swept wings, so it reads as ours whichever
// way it turns; the enemy rocket is stubby with fins at its tail.
const MaskRows MISSILE_ROWS = {
    "....N....",
    "...NBN...",
    "...NBN...",
    "...BBB...",
    "..FBBBF..",
    ".FFBBBFF.",
    "FF.BBB.FF",
    "F..BBB..F",
    "...BBB...",
    "..NBBBN..",
    ".N.FLF.N.",
    "....L....",
    "....L....",
};
// The chain shot: a spark of four points with a light core.
const MaskRows CHAIN_ROWS = {
    "..CC..",
    "..WW..",
    "CWWWWC",
    "CWWWWC",
    "..WW..",
    "..CC..",
};
// The enemy's weaving shot: a diamond with a hot core.
const MaskRows EWAVE_ROWS = {
    "..RR..",
    ".RRRR.",
    "RRWWRR",
    "RWWWWR",
    "RWWWWR",
    "RRWWRR",
    ".RRRR.",
    "..RR..",
};
// Has no fixed palette here: smart_palette in shot_look supplies L and G, the latter from the
// weapon's colour.
const MaskRows SMART_ROWS = {
    "...L...",
    "..LGL..",
    "..LGL..",
    ".GLLLG.",
    ".GLLLG.",
    "..GLG..",
    "..GLG..",
    "...L...",
    "...L...",
};
// Lies with its brightest pixels (W) at the top and fades through L to O at the tip, so the top
// row is the end that belongs at the nozzle.
const MaskRows FLAME_ROWS = {
    ".W.",
    "LWL",
    "LLL",
    "LLL",
    ".L.",
    ".O.",
    ".O.",
};
const MaskRows MUZZLE_ROWS = {
    "..W..",
    ".WWW.",
    "WWWWW",
    ".WWW.",
    "..W..",
};
const MaskRows POD_ROWS = {
    ".WWW.",
    "WNNNW",
    "WWWWW",
    "WWWWW",
    ".WWW.",
    "..D..",
};
const MaskRows EBULLET_ROWS = {
    "..W..",
    ".WWW.",
    "RRRRR",
    "RRRRR",
    ".RRR.",
    "..R..",
};
const MaskRows DOLLAR_ROWS = {
    "..X..",
    ".XXX.",
    "XX...",
    ".XXX.",
    "...XX",
    ".XXX.",
    "..X..",
};
const MaskRows SHIELD_ROWS = {
    ".AAAAAAA.",
    "AAAAAAAAA",
    "AAAA..AAA",
    "AAA..AAAA",
    "AAA...AAA",
    "AAAA..AAA",
    "AAA..AAAA",
    ".AAAAAAA.",
    "...AAA...",
    "....A....",
};
// The dots inside the outline are holes rather than a second colour, so the shape still reads when
// Look::mono paints it in one colour.
const MaskRows LOCK_ROWS = {
    ".AAA.",
    ".A.A.",
    "AAAAA",
    "AA.AA",
    "AA.AA",
    "AAAAA",
};
const MaskRows SPEEDO_ROWS = {
    "..AAAAA..",
    ".AAAAAAA.",
    "AAAAAA..A",
    "AAAAA..AA",
    "AAAA..AAA",
    "AAAA.AAAA",
    "AAAAAAAAA",
    ".AAAAAAA.",
    "..AAAAA..",
};
// Two bars two pixels apart, as tall as the coin icon across the plate from it.
const MaskRows PAUSE_ROWS = {
    "XX..XX",
    "XX..XX",
    "XX..XX",
    "XX..XX",
    "XX..XX",
    "XX..XX",
    "XX..XX",
};
const MaskRows BACK_ROWS = {
    "...XX",
    "..XX.",
    ".XX..",
    "XX...",
    ".XX..",
    "..XX.",
    "...XX",
};
// The halves differ by letter alone; a single-colour texture from Look::mono would merge them.
const MaskRows MAGNET_ROWS = {
    "RRR......BBB",
    "RRR......BBB",
    "RRR......BBB",
    "RRR......BBB",
    "RRRR....BBBB",
    "RRRRR..BBBBB",
    "RRRRRRBBBBBB",
    ".RRRRRBBBBB.",
};

// The three badges do not share their letters: the shield uses A, the dollar X, the enemy badge A
// and W. A palette picked for one can leave another blank, as DOLLAR_PAL would the shield. Any
// kind other than the two tested gets the enemy badge.
const MaskRows& ach_rows(AchKind kind) {
    if (kind == AchKind::Shield) return SHIELD_ROWS;
    if (kind == AchKind::Dollar) return DOLLAR_ROWS;
    return ENEMY_BADGE_ROWS;
}

static Color hx(const char* s) { return Color::hex(s); }

// P has the same value as N in POD_PAL and as pod_rocket() in shot_look. They are separate copies,
// so a new ship colour has to be set in all three places to keep ship and pods alike.
const MaskPalette COL_PLAYER = {{'P', hx("5ff0ff")}, {'W', hx("ffffff")}, {'D', hx("ff4fd8")}};
// Each tier changes A alone and keeps W white, so one mask serves all tiers. The index must be 0
// to 2, since operator[] of std::array does not check it.
const std::array<MaskPalette, 3> ENEMY_PALETTES = {{
    {{'A', hx("35e6ff")}, {'W', hx("ffffff")}},
    {{'A', hx("ffc93c")}, {'W', hx("ffffff")}},
    {{'A', hx("ff4fd8")}, {'W', hx("ffffff")}},
}};
// Enemy fire keeps to warm danger colours, each bright enough to read over the backdrop's glows.
const MaskPalette EB_ROCKET_PAL = {{'N', hx("ffd23c")}, {'B', hx("ff8a22")}, {'F', hx("ff7a1f")}, {'L', hx("ffe066")}};
const MaskPalette FLAME_PAL = {{'W', hx("fffbe0")}, {'L', hx("ffd75e")}, {'O', hx("ffab3d")}};
const MaskPalette POD_PAL = {{'N', hx("5ff0ff")}, {'W', hx("f2f8ff")}, {'D', hx("39405e")}};
const MaskPalette MAGNET_PAL = {{'R', hx("ff4b4b")}, {'B', hx("4b8bff")}};
// W is amber here, not white: the same letter is f2f8ff in POD_PAL. shot_look reads every entry of
// this palette into the enemy colour set, even one whose letter no mask row uses.
const MaskPalette EBULLET_PAL = {{'W', hx("ffd23c")}, {'R', hx("ff7a1f")}};
const MaskPalette EWAVE_PAL = {{'W', hx("ffe066")}, {'R', hx("ffb21f")}};
const MaskPalette MUZZLE_PAL = {{'W', hx("ffffff")}};
const MaskPalette DOLLAR_PAL = {{'X', hx("3dff8a")}};
