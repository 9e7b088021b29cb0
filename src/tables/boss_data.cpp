/*
 * Keeps the table of 24 boss records and answers three questions about it: which record a level
 * has, what the boss is called, and whether a point hits its picture. build() fills the vector in
 * level order, catalogue() keeps that one vector for the whole run, and the lookups read it from
 * there. A hit test takes two steps: point_hits turns field coordinates into a mask column and
 * row, then cell_filled reads the character there. The number of records and COUNT must change
 * together.
 */
#include "tables/boss_data.h"

#include <algorithm>
#include <cmath>

namespace boss_data {

// Tells a stored value from a missing one, which get() can't do when the stored number equals the
// fallback: level 10 stores Bob as 0.0, so has(Bob) is true there.
bool Params::has(Param key) const {
    return std::any_of(kv.begin(), kv.end(), [&](const auto& e) { return e.first == key; });
}

// Scans from the front, so if a key were entered twice the first entry would win. Level 4 has no
// Speed, so get(Speed, 1.0) on its movement gives 1.0, while level 5 gives its own 0.7.
double Params::get(Param key, double fallback) const {
    for (const auto& e : kv)
        if (e.first == key) return e.second;
    return fallback;
}

// Copies the keys in table order, a repeated key included; level 12's modifiers give Lead, then
// Rocket.
std::vector<Param> Params::keys() const {
    std::vector<Param> out;
    for (const auto& e : kv) out.push_back(e.first);
    return out;
}

namespace {

// Masks: "X" body, "o" accent, "." empty; row 0 at the top. Each is the boss's picture and
// its hit area, so every filled cell is a place a shot can land.
std::vector<BossRec> build() {
    // The position in this vector is the level: the first push is level 1 at index 0. A record
    // inserted in the middle moves all later bosses up a level.
    std::vector<BossRec> v;
    // One scratch record serves all bosses. It is set back to its defaults before each, so a field
    // that a boss leaves out can't carry over from the one before.
    BossRec b;

    // 1
    b = BossRec{};
    b.name = "FLAGSHIP"; b.ru = "Флагман"; b.pal = {"#ff4fd8", "#ffffff"}; b.hp = 1.0;
    // The braces nest three deep: Params, its kv vector, then one pair per number. Leaving a key
    // out is allowed; the reader's fallback to get() stands in for it. In this table Y is given
    // for all bosses, Rx and Ry just for Circle, and Amp just for Serpent.
    b.move_kind = BossMove::Sweep; b.move = Params{{{Param::Y, 124.0}, {Param::Speed, 1.0}, {Param::Bob, 10.0}}};
    // One attack for each phase, in the field order pat, n, cd, minion. In all 24 records cd falls
    // from phase to phase, here 1.23, 0.89, 0.72.
    b.atk = {{{Pattern::Aimed, 1, 1.23, 0}, {Pattern::Fan, 4, 0.89, 0}, {Pattern::Fan, 7, 0.72, 0}}};
    b.mod = Params{{{Param::Spin, 0.1}}};
    // Ten strings of fourteen characters, the size point_hits assumes when it centres the mask.
    // Gaps inside the outline are real holes: in row 6, columns 6 and 7 are dots, so a point there
    // misses although there is hull on both sides.
    b.mask = {
        "....XXXXXX....",
        "..XXXXXXXXXX..",
        ".XX.XXXXXX.XX.",
        "XXXXXXXXXXXXXX",
        "XX.XXXXXXXX.XX",
        "X..XXXXXXXX..X",
        "XXXXXX..XXXXXX",
        ".XXXX....XXXX.",
        "..XX......XX..",
        "...X......X...",
    };
    v.push_back(b);

    // 2
    b = BossRec{};
    b.name = "TWIN HULLS"; b.ru = "Два корпуса"; b.pal = {"#5ff0ff", "#ffd75e"}; b.hp = 1.0;
    b.move_kind = BossMove::Sweep; b.move = Params{{{Param::Y, 110.0}, {Param::Speed, 1.15}, {Param::Bob, 14.0}}};
    b.atk = {{{Pattern::Sides, 2, 1.1, 0}, {Pattern::Sides, 2, 0.81, 0}, {Pattern::Sides, 5, 0.59, 0}}};
    b.mod = Params{{{Param::Lead, 0.3}}};
    b.mask = {
        ".XXX......XXX.",
        "XXoXX....XXoXX",
        "XXXXX....XXXXX",
        "XXXXXXXXXXXXXX",
        "XXXXXoXXoXXXXX",
        "XXXXX....XXXXX",
        ".XXXX....XXXX.",
        ".XoX......XoX.",
        "..X........X..",
        "..............",
    };
    v.push_back(b);

    // 3
    b = BossRec{};
    b.name = "CRAWLER"; b.ru = "Ползун"; b.pal = {"#ffc93c", "#ff5b5b"}; b.hp = 1.1;
    b.move_kind = BossMove::Crawl; b.move = Params{{{Param::Y, 92.0}, {Param::Speed, 1.5}}};
    b.atk = {{{Pattern::Columns, 2, 1.02, 0}, {Pattern::Columns, 2, 0.81, 0}, {Pattern::Columns, 5, 0.68, 0}}};
    b.mod = Params{{{Param::Wall, 46.0}}};
    b.mask = {
        "....XXXXXX....",
        "..XXXoXXoXXX..",
        ".XXXXXXXXXXXX.",
        "XXXXXXXXXXXXXX",
        "X.XXXooooXXX.X",
        "..XXXXXXXXXX..",
        ".X.X.X..X.X.X.",
        "X..X.X..X.X..X",
        "X.X..X..X..X.X",
        ".X...X..X...X.",
    };
    v.push_back(b);

    // 4
    b = BossRec{};
    b.name = "SPIDER"; b.ru = "Паук"; b.pal = {"#b46bff", "#3dff8a"}; b.hp = 1.1;
    b.move_kind = BossMove::Hover; b.move = Params{{{Param::Y, 120.0}, {Param::Bob, 6.0}}};
    // Pattern and n are the same in the first two phases; the step between them is the smaller cd
    // and the minion value going from 0, which calls none, to 2.
    b.atk = {{{Pattern::Drops, 3, 1.27, 0}, {Pattern::Drops, 3, 1.02, 2}, {Pattern::Drops, 6, 0.85, 2}}};
    b.mod = Params{{{Param::Rocket, 1.0}}};
    b.mask = {
        "X....XXXX....X",
        ".X..XXXXXX..X.",
        "..XXXoXXoXXX..",
        "XXXXXXXXXXXXXX",
        "...XXXXXXXX...",
        "..XXXXooXXXX..",
        ".X..XXXXXX..X.",
        "X...X.XX.X...X",
        "X....X..X....X",
        "..............",
    };
    v.push_back(b);

    // 5
    b = BossRec{};
    b.name = "HIVE"; b.ru = "Улей"; b.pal = {"#3dff8a", "#ffd400"}; b.hp = 1.1;
    b.move_kind = BossMove::Sweep; b.move = Params{{{Param::Y, 118.0}, {Param::Speed, 0.7}, {Param::Bob, 8.0}}};
    b.atk = {{{Pattern::Fan, 2, 1.36, 3}, {Pattern::Fan, 3, 1.02, 3}, {Pattern::Fan, 4, 0.77, 5}}};
    b.mod = Params{{{Param::Spin, 0.08}, {Param::Echo, 0.34}}};
    b.mask = {
        "...XXXXX......",
        ".XXXoXXXXX....",
        "XXXXXXXoXXXX..",
        "XXoXXXXXXXXXX.",
        "XXXXXXoXXXoXXX",
        ".XXXXXXXXXXXXX",
        "..XXXoXXXXXXX.",
        "...XXXXXXoXX..",
        ".....XXXX.....",
        "..............",
    };
    v.push_back(b);

    // 6
    b = BossRec{};
    b.name = "SAUCER"; b.ru = "Тарелка"; b.pal = {"#35e6ff", "#ffffff"}; b.hp = 1.1;
    b.move_kind = BossMove::Circle; b.move = Params{{{Param::Y, 130.0}, {Param::Rx, 60.0}, {Param::Ry, 26.0}}};
    b.atk = {{{Pattern::Ring, 8, 1.36, 0}, {Pattern::Ring, 10, 1.06, 0}, {Pattern::Ring, 13, 0.81, 0}}};
    b.mod = Params{{{Param::Spin, 0.2}}};
    // The two empty rows at the bottom keep the mask at ten rows. The drawn eight reach 30 units
    // above the centre and 18 below it, so the picture's middle lies one cell, 6 units, above the
    // boss's position.
    b.mask = {
        ".....XXXX.....",
        "....XooooX....",
        "...XXXXXXXX...",
        ".XXXXXXXXXXXX.",
        "XXoXXoXXoXXoXX",
        "XXXXXXXXXXXXXX",
        ".XXXXXXXXXXXX.",
        "...XX.XX.XX...",
        "..............",
        "..............",
    };
    v.push_back(b);

    // 7
    b = BossRec{};
    b.name = "DREADNOUGHT"; b.ru = "Дредноут"; b.pal = {"#ff8a3d", "#ffd75e"}; b.hp = 1.2;
    b.move_kind = BossMove::Sweep; b.move = Params{{{Param::Y, 100.0}, {Param::Speed, 0.5}, {Param::Bob, 4.0}}};
    b.atk = {{{Pattern::Columns, 3, 1.61, 0}, {Pattern::Columns, 3, 1.27, 0}, {Pattern::Columns, 6, 1.02, 0}}};
    b.mod = Params{{{Param::Wall, 52.0}}};
    b.mask = {
        "......X.......",
        "......X..XX...",
        ".....XXX.XX.X.",
        "XXX.XXXXXXXXXX",
        "..XXXXoXXoXXXX",
        "XXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXX",
        ".XXoXXoXXoXXX.",
        "..XXXXXXXXXXX.",
        "....XXXXXXXX..",
    };
    v.push_back(b);

    // 8
    b = BossRec{};
    b.name = "NEEDLE"; b.ru = "Игла"; b.pal = {"#ff5b5b", "#ffffff"}; b.hp = 1.0;
    b.move_kind = BossMove::Rush; b.move = Params{{{Param::Y, 150.0}}};
    b.atk = {{{Pattern::Aimed, 1, 2.04, 0}, {Pattern::Aimed, 2, 1.7, 0}, {Pattern::Fan, 4, 1.19, 0}}};
    b.mod = Params{{{Param::Lead, 0.36}}};
    b.mask = {
        "..X..XXXX..X..",
        "..XX.XXXX.XX..",
        "..XXXXXXXXXX..",
        "...XXXooXXX...",
        "....XXooXX....",
        ".....XXXX.....",
        ".....XXXX.....",
        "......XX......",
        "......XX......",
        "..............",
    };
    v.push_back(b);

    // 9
    b = BossRec{};
    b.name = "MIRROR"; b.ru = "Зеркало"; b.pal = {"#c9a0ff", "#5ff0ff"}; b.hp = 1.1;
    b.move_kind = BossMove::Hover; b.move = Params{{{Param::Y, 120.0}, {Param::Bob, 4.0}}};
    b.atk = {{{Pattern::Mirror, 3, 1.19, 0}, {Pattern::Mirror, 4, 0.94, 0}, {Pattern::Mirror, 6, 0.72, 0}}};
    b.mod = Params{{{Param::Lead, 0.24}}};
    b.mask = {
        "......XX......",
        ".....XooX.....",
        "....XXooXX....",
        "...XXXXXXXX...",
        "..XXoXXXXoXX..",
        "..XXoXXXXoXX..",
        "...XXXXXXXX...",
        "....XXooXX....",
        ".....XXXX.....",
        "..............",
    };
    v.push_back(b);

    // 10
    b = BossRec{};
    b.name = "RING"; b.ru = "Кольцо"; b.pal = {"#7df9ff", "#ff4fd8"}; b.hp = 1.2;
    // Bob is stored as 0.0 and not left out, so a reader gets this zero and not its own fallback.
    b.move_kind = BossMove::Hover; b.move = Params{{{Param::Y, 118.0}, {Param::Bob, 0.0}}};
    b.atk = {{{Pattern::Orbit, 1, 0.68, 0}, {Pattern::Orbit, 2, 0.55, 0}, {Pattern::Orbit, 5, 0.47, 0}}};
    b.mod = Params{{{Param::Spin, 0.24}}};
    // The space between ring and core is open: in row 3, columns 2 to 4 and 9 to 11 miss, while
    // columns 5 to 8 hit the core.
    b.mask = {
        "....XXXXXX....",
        "..XXX....XXX..",
        ".XX...XX...XX.",
        "XX...XooX...XX",
        "XX..XooooX..XX",
        "XXX..XooX..XXX",
        ".XX...XX...XX.",
        "..XXX....XXX..",
        "....XXXXXX....",
        "..............",
    };
    v.push_back(b);

    // 11
    b = BossRec{};
    b.name = "CRAB"; b.ru = "Краб"; b.pal = {"#ffb347", "#ff4fd8"}; b.hp = 1.2;
    b.move_kind = BossMove::Side; b.move = Params{{{Param::Y, 150.0}, {Param::Speed, 1.1}}};
    b.atk = {{{Pattern::Sides, 2, 1.1, 0}, {Pattern::Sides, 2, 0.85, 0}, {Pattern::Columns, 4, 0.72, 0}}};
    b.mod = Params{{{Param::Wall, 48.0}, {Param::Rocket, 1.0}}};
    b.mask = {
        "XXXX..........",
        "X..XX....XX...",
        "XXXX....X..X..",
        ".XX.....XXX...",
        "..XXXXXXXXX...",
        ".XXXoXXXXoXXX.",
        "X.XXXXXXXXXX.X",
        "X.X.XXXXXX.X.X",
        ".X.X..XX..X.X.",
        "X..X......X..X",
    };
    v.push_back(b);

    // 12
    b = BossRec{};
    b.name = "MOTHERSHIP"; b.ru = "Матка"; b.pal = {"#5ff0ff", "#3dff8a"}; b.hp = 1.3;
    b.move_kind = BossMove::Sweep; b.move = Params{{{Param::Y, 110.0}, {Param::Speed, 0.6}, {Param::Bob, 10.0}}};
    b.atk = {{{Pattern::Sides, 2, 1.19, 0}, {Pattern::Sides, 2, 0.94, 2}, {Pattern::Fan, 5, 0.81, 3}}};
    b.mod = Params{{{Param::Lead, 0.26}, {Param::Rocket, 2.0}}};
    // Accent cells take hits just as body cells do, because cell_filled tests for the dot alone:
    // the o at column 2 of row 8 counts like the X beside it.
    b.mask = {
        "...XXXXXXXX...",
        ".XXXXXXXXXXXX.",
        "XXXoXXXXXXoXXX",
        "XXXXXXooXXXXXX",
        "XXXXXXXXXXXXXX",
        "X.XX.XXXX.XX.X",
        "X.XX.X..X.XX.X",
        "..XX......XX..",
        "..oX......Xo..",
        "...X......X...",
    };
    v.push_back(b);

    // 13
    b = BossRec{};
    b.name = "GHOST CORE"; b.ru = "Призрак"; b.pal = {"#9aa6ba", "#ff4fd8"}; b.hp = 1.1;
    b.move_kind = BossMove::Blink; b.move = Params{{{Param::Y, 120.0}}};
    b.atk = {{{Pattern::Aimed, 2, 0.94, 0}, {Pattern::Aimed, 2, 0.72, 0}, {Pattern::Aimed, 4, 0.55, 0}}};
    b.mod = Params{{{Param::Lead, 0.4}}};
    b.mask = {
        ".....XXXX.....",
        "....XXXXXX....",
        "...XXXXXXXX...",
        "..XXoXXXXoXX..",
        "..XXooXXooXX..",
        "..XXXXXXXXXX..",
        "..XXXXooXXXX..",
        "..XXXXXXXXXX..",
        "..X.XX..XX.X..",
        "..............",
    };
    v.push_back(b);

    // 14
    b = BossRec{};
    b.name = "FORTRESS"; b.ru = "Крепость"; b.pal = {"#ffd400", "#ff5b5b"}; b.hp = 1.3;
    b.move_kind = BossMove::Fixed; b.move = Params{{{Param::Y, 110.0}}};
    b.atk = {{{Pattern::Towers, 3, 1.27, 0}, {Pattern::Towers, 3, 0.94, 0}, {Pattern::Towers, 4, 0.72, 0}}};
    b.mod = Params{{{Param::Echo, 0.3}}};
    b.mask = {
        "X.X...XX...X.X",
        "XXX..XXXX..XXX",
        "XoX.XXXXXX.XoX",
        "XXXXXXooXXXXXX",
        "XXX.XXXXXX.XXX",
        "XoXXoXXXXoXXoX",
        "XXXX.XXXX.XXXX",
        "XXXXXX..XXXXXX",
        "XXXXX....XXXXX",
        "XXX........XXX",
    };
    v.push_back(b);

    // 15
    b = BossRec{};
    b.name = "SERPENT"; b.ru = "Змей"; b.pal = {"#3dff8a", "#ffd400"}; b.hp = 1.2;
    b.move_kind = BossMove::Serpent; b.move = Params{{{Param::Y, 118.0}, {Param::Speed, 1.0}, {Param::Amp, 22.0}}};
    b.atk = {{{Pattern::Seg, 3, 1.02, 0}, {Pattern::Seg, 3, 0.81, 0}, {Pattern::Seg, 6, 0.64, 0}}};
    b.mod = Params{{{Param::Rocket, 2.0}}};
    b.mask = {
        "..........XXX.",
        ".........XoXX.",
        "........XXXX..",
        "...XXXXXXX....",
        "..XXXXXXX.....",
        "..XXX.........",
        "..XXXXXXXX....",
        "....XXXXXXXX..",
        "..........XX..",
        "..............",
    };
    v.push_back(b);

    // 16
    b = BossRec{};
    b.name = "WARP GATE"; b.ru = "Портал"; b.pal = {"#b46bff", "#5ff0ff"}; b.hp = 1.4;
    b.move_kind = BossMove::Fixed; b.move = Params{{{Param::Y, 116.0}}};
    b.atk = {{{Pattern::Fan, 2, 1.7, 3}, {Pattern::Fan, 2, 1.27, 3}, {Pattern::Fan, 4, 0.94, 4}}};
    b.mod = Params{{{Param::Spin, 0.12}, {Param::Rocket, 2.0}}};
    // Mostly hollow. A point at the exact centre maps to column 7, row 5, an accent cell, and
    // hits; 6 units higher it maps to row 4, where column 7 is a dot, and misses.
    b.mask = {
        "XXXXXXXXXXXXXX",
        "XX..........XX",
        "XX...oooo...XX",
        "XX..o....o..XX",
        "XX..o....o..XX",
        "XX...oooo...XX",
        "XX..........XX",
        "XXXXXXXXXXXXXX",
        "XXX........XXX",
        "..............",
    };
    v.push_back(b);

    // 17
    b = BossRec{};
    b.name = "BOMBER"; b.ru = "Бомбер"; b.pal = {"#ff9d2f", "#ffffff"}; b.hp = 1.3;
    b.move_kind = BossMove::Circle; b.move = Params{{{Param::Y, 140.0}, {Param::Rx, 74.0}, {Param::Ry, 20.0}}};
    b.atk = {{{Pattern::Bombs, 2, 1.53, 0}, {Pattern::Bombs, 3, 1.19, 0}, {Pattern::Bombs, 5, 0.94, 0}}};
    b.mod = Params{{{Param::Echo, 0.42}}};
    b.mask = {
        "......XX......",
        ".....XXXX.....",
        "X...XXooXX...X",
        "XXXXXXXXXXXXXX",
        ".XXXXXXXXXXXX.",
        "..XXX.XX.XXX..",
        "...o..XX..o...",
        "...o..XX..o...",
        "......XX......",
        "......oo......",
    };
    v.push_back(b);

    // 18
    b = BossRec{};
    b.name = "SHIELD CORE"; b.ru = "Ядро в щитах"; b.pal = {"#5ff0ff", "#ff4fd8"}; b.hp = 1.4;
    b.move_kind = BossMove::Hover; b.move = Params{{{Param::Y, 124.0}, {Param::Bob, 2.0}}};
    b.atk = {{{Pattern::Ring, 4, 1.1, 0}, {Pattern::Ring, 6, 0.85, 0}, {Pattern::Ring, 9, 0.68, 0}}};
    b.mod = Params{{{Param::Spin, 0.22}, {Param::Rocket, 1.0}}};
    // The one armoured record in the table; the flag and its two numbers are set together. The
    // reset of b before the next boss is what keeps level 19 unarmoured.
    b.has_armor = true; b.armor = Params{{{Param::Open, 4.0}, {Param::Closed, 4.0}}};
    b.mask = {
        "...X......X...",
        ".XXXX....XXXX.",
        "..X..oooo..X..",
        "X...oXXXXo...X",
        "X...oXXXXo...X",
        "..X..oooo..X..",
        ".XXXX....XXXX.",
        "...X......X...",
        "..............",
        "..............",
    };
    v.push_back(b);

    // 19
    b = BossRec{};
    b.name = "PRISM"; b.ru = "Призма"; b.pal = {"#7df9ff", "#c9a0ff"}; b.hp = 1.4;
    b.move_kind = BossMove::Fixed; b.move = Params{{{Param::Y, 116.0}}};
    b.atk = {{{Pattern::Fan, 3, 1.02, 0}, {Pattern::Fan, 3, 0.77, 0}, {Pattern::Ring, 7, 0.68, 0}}};
    b.mod = Params{{{Param::Spin, 0.15}, {Param::Echo, 0.34}}};
    b.mask = {
        "XXXXXXXXXXXXXX",
        "XXXXXXooXXXXXX",
        ".XXXXoXXoXXXX.",
        "..XXoXXXXoXX..",
        "...XoXXXXoX...",
        "....oXXXXo....",
        ".....XooX.....",
        "......XX......",
        "......XX......",
        "..............",
    };
    v.push_back(b);

    // 20
    b = BossRec{};
    b.name = "OMEGA"; b.ru = "Омега"; b.pal = {"#ff4fd8", "#ffd75e"}; b.hp = 1.6;
    b.move_kind = BossMove::Serpent; b.move = Params{{{Param::Y, 120.0}, {Param::Speed, 1.1}, {Param::Amp, 26.0}}};
    // Phases are independent: minions are called in the first and third but not in the second,
    // whose last number is 0.
    b.atk = {{{Pattern::Fan, 5, 0.94, 2}, {Pattern::Ring, 10, 0.81, 0}, {Pattern::Fan, 7, 0.59, 3}}};
    b.mod = Params{{{Param::Lead, 0.3}, {Param::Rocket, 2.0}}};
    b.mask = {
        "XX...XXXX...XX",
        "XXX.XXXXXX.XXX",
        ".XXXXXooXXXXX.",
        "..XXXoXXoXXX..",
        ".XX..XXXX..XX.",
        "XX...XooX...XX",
        "XX...XXXX...XX",
        ".XX..XXXX..XX.",
        "..X...XX...X..",
        "..............",
    };
    v.push_back(b);

    // 21
    b = BossRec{};
    b.name = "IRONCLAD"; b.ru = "Броненосец"; b.pal = {"#8fa0c0", "#ffd75e"}; b.hp = 1.5;
    b.move_kind = BossMove::Sweep; b.move = Params{{{Param::Y, 104.0}, {Param::Speed, 0.55}, {Param::Bob, 6.0}}};
    b.atk = {{{Pattern::Columns, 3, 1.36, 0}, {Pattern::Columns, 4, 1.06, 0}, {Pattern::Columns, 6, 0.85, 2}}};
    b.mod = Params{{{Param::Wall, 44.0}, {Param::Echo, 0.4}}};
    b.mask = {
        "..XXXXXXXXXX..",
        ".XXXXXXXXXXXX.",
        "XXXoXXXXXXoXXX",
        "XXXXXXXXXXXXXX",
        "XXXXXoXXoXXXXX",
        "XXXXXXXXXXXXXX",
        ".XXXXXXXXXXXX.",
        "..XX.XXXX.XX..",
        "..XX.XXXX.XX..",
        ".....XXXX.....",
    };
    v.push_back(b);

    // 22
    b = BossRec{};
    b.name = "SPLITTER"; b.ru = "Раскол"; b.pal = {"#ff7ad9", "#5ff0ff"}; b.hp = 1.6;
    b.move_kind = BossMove::Hover; b.move = Params{{{Param::Y, 118.0}, {Param::Bob, 8.0}}};
    b.atk = {{{Pattern::Mirror, 4, 1.1, 0}, {Pattern::Mirror, 5, 0.85, 0}, {Pattern::Mirror, 7, 0.68, 2}}};
    b.mod = Params{{{Param::Lead, 0.28}, {Param::Rocket, 2.0}}};
    // Column 6 is a dot in all ten rows, so the halves never touch: a point with x from cx - 6 up
    // to, but not including, cx misses at any height.
    b.mask = {
        "XXXX..........",
        "XXXXX...XXX...",
        ".XoXXX.XXXXX..",
        "..XXXX.XXoXXX.",
        "..XXXX..XXXXXX",
        ".XXXX...XXXXXX",
        "XXXX.....XXoX.",
        "XX.......XXX..",
        ".........XX...",
        "..............",
    };
    v.push_back(b);

    // 23
    b = BossRec{};
    b.name = "HUNTER"; b.ru = "Ловчий"; b.pal = {"#ff4b4b", "#ffd400"}; b.hp = 1.7;
    b.move_kind = BossMove::Rush; b.move = Params{{{Param::Y, 146.0}}};
    b.atk = {{{Pattern::Aimed, 2, 1.7, 0}, {Pattern::Bombs, 3, 1.19, 0}, {Pattern::Aimed, 4, 0.85, 2}}};
    b.mod = Params{{{Param::Lead, 0.34}, {Param::Rocket, 2.0}}};
    b.mask = {
        "X............X",
        "XX...XXXX...XX",
        ".XX.XXXXXX.XX.",
        "..XXXoXXoXXX..",
        "...XXXXXXXX...",
        "....XXXXXX....",
        "...XX.XX.XX...",
        "..XX..XX..XX..",
        "......oo......",
        "..............",
    };
    v.push_back(b);

    // 24
    b = BossRec{};
    b.name = "ANNIHILATOR"; b.ru = "Аннигилятор"; b.pal = {"#ffd400", "#ff4fd8"}; b.hp = 1.9;
    b.move_kind = BossMove::Serpent; b.move = Params{{{Param::Y, 116.0}, {Param::Speed, 1.2}, {Param::Amp, 28.0}}};
    b.atk = {{{Pattern::Fan, 6, 0.89, 2}, {Pattern::Ring, 12, 0.81, 0}, {Pattern::Fan, 9, 0.55, 3}}};
    b.mod = Params{{{Param::Wall, 42.0}, {Param::Echo, 0.3}, {Param::Rocket, 3.0}}};
    b.mask = {
        "X.XX..XX..XX.X",
        "XXXXXXXXXXXXXX",
        "XXoXXXooXXXoXX",
        ".XXXXXXXXXXXX.",
        "XXX.XXXXXX.XXX",
        "XXXXXoXXoXXXXX",
        "X.XXXXXXXXXX.X",
        "X..XX.XX.XX..X",
        "X..X..XX..X..X",
        "...X..oo..X...",
    };
    v.push_back(b);
    // By now v must hold COUNT records, because get_boss limits the level by COUNT and not by the
    // vector's size. With only 23 pushes, level 24 would index past the end.
    return v;
}

// Built on first use, so lookups made while other files initialise still find it.
const std::vector<BossRec>& catalogue() {
    // The language runs this initialiser once, even if several threads arrive together. The
    // references get_boss hands out point into this vector, so it must stay unchanged.
    static const std::vector<BossRec> v = build();
    return v;
}

}  // namespace

// Bound when this file's globals initialise, which may come after an initialiser in another file.
// get_boss calls catalogue() directly and so doesn't depend on this binding.
const std::vector<BossRec>& BOSSES = catalogue();

// The clamp comes before the subtraction and the cast, so the index stays within 0 to 23: level 0
// or -5 gives index 0, FLAGSHIP, and level 30 gives index 23, ANNIHILATOR.
const BossRec& get_boss(int64_t level) {
    return catalogue()[static_cast<size_t>(std::clamp<int64_t>(level, 1, COUNT) - 1)];
}

// An out-of-range level is named after the first or last boss, as get_boss clamps it. Any lang
// other than exactly "ru" gets the English name, so (1, "de") gives FLAGSHIP. All records here
// have both names, so the last literal is a fallback for a future record without them.
std::string boss_name(int64_t level, const std::string& lang) {
    const BossRec& b = get_boss(level);
    if (lang == "ru" && !b.ru.empty()) return b.ru;
    if (!b.name.empty()) return b.name;
    return "BOSS";
}

bool cell_filled(const BossRec& b, int64_t col, int64_t row) {
    // The signs are tested before the casts, since a negative number would turn into a huge size_t
    // index. The row limit is the mask's real size, so a mask with fewer rows reads as empty below
    // its end.
    if (col < 0 || row < 0 || row >= static_cast<int64_t>(b.mask.size())) return false;
    const std::string& r = b.mask[static_cast<size_t>(row)];
    // Each row is measured by its own length, so a short one reads as empty on its right.
    if (col >= static_cast<int64_t>(r.size())) return false;
    return r[static_cast<size_t>(col)] != '.';
}

// Goes from the centre to the mask's top-left corner, 42 units left and 30 up (6 * 14 / 2 and 6 *
// 10 / 2), and counts cells from there. With level 1 centred at (144, 124) the corner is (102,
// 94): the point (144, 124) falls in column 7, row 5, an X, and hits; (103, 95) falls in column 0,
// row 0, a dot, and misses.
bool point_hits(const BossRec& b, double cx, double cy, double px, double py) {
    // Needs floor, not a plain cast: 3 units left of the mask gives -0.5, which floor turns into
    // -1 for the range test to drop, while truncation would give column 0. The left and top edges
    // belong to the mask, the right and bottom ones don't: px = cx + 42 gives column 14.
    double fx = std::floor((px - (cx - BOSS_CELL * BOSS_MASK_W / 2)) / BOSS_CELL);
    double fy = std::floor((py - (cy - BOSS_CELL * BOSS_MASK_H / 2)) / BOSS_CELL);
    // Also keeps NaN and far-off points away from the integer conversion.
    if (!(fx >= 0 && fx < BOSS_MASK_W && fy >= 0 && fy < BOSS_MASK_H)) return false;
    return cell_filled(b, static_cast<int64_t>(fx), static_cast<int64_t>(fy));
}

}  // namespace boss_data
