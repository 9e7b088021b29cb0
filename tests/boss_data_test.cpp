// The boss catalogue: lookups, names, toughness figures and the facts every mask keeps.
#include <gtest/gtest.h>
#include <cmath>
#include <set>
#include "tables/boss_data.h"
#include "tables/levels.h"

using namespace boss_data;

namespace {
// Counts the solid cells, body and accent alike; only '.' is empty.
int filled(const BossRec& b) {
    int n = 0;
    for (const auto& r : b.mask)
        for (char c : r) n += c != '.';
    return n;
}
int accents(const BossRec& b) {
    int n = 0;
    for (const auto& r : b.mask)
        for (char c : r) n += c == 'o';
    return n;
}
// Mirror symmetry from left to right: every row must read the same backwards.
bool symmetric(const BossRec& b) {
    for (const auto& r : b.mask)
        if (std::string(r.rbegin(), r.rend()) != r) return false;
    return true;
}
// The column must be within the row width, as it indexes each row directly.
bool column_used(const BossRec& b, int c) {
    for (const auto& r : b.mask)
        if (r[size_t(c)] != '.') return true;
    return false;
}
}  // namespace

// Levels below 1 give the first boss and levels above 24 the last, so a lookup has a record for
// any number.
TEST(BossData, LookupClampsTheLevel) {
    ASSERT_EQ(BOSSES.size(), 24u);
    struct Case { int64_t level; const char* name; };
    const Case cases[] = {{0, "FLAGSHIP"}, {-5, "FLAGSHIP"}, {25, "ANNIHILATOR"}, {1000, "ANNIHILATOR"}, {8, "NEEDLE"}};
    for (const auto& c : cases) EXPECT_EQ(get_boss(c.level).name, c.name) << c.level;
}

TEST(BossData, Names) {
    struct Case { int64_t level; const char* lang; const char* name; };
    const Case cases[] = {
        {8, "ru", "Игла"}, {8, "en", "NEEDLE"}, {8, "fr", "NEEDLE"},
        {8, "RU", "NEEDLE"},  // only the exact code
        {18, "ru", "Ядро в щитах"},
    };
    // An unknown code such as "fr", or "RU" in capitals, falls back to the English name, and so
    // does leaving the language out.
    for (const auto& c : cases) EXPECT_EQ(boss_name(c.level, c.lang), c.name) << c.level << " " << c.lang;
    EXPECT_EQ(boss_name(8), "NEEDLE");
}

TEST(BossData, RecordsAsCatalogued) {
    const BossRec& b18 = get_boss(18);
    EXPECT_TRUE(b18.has_armor);
    EXPECT_DOUBLE_EQ(b18.armor.get(Param::Open, 0), 4.0);
    EXPECT_DOUBLE_EQ(b18.armor.get(Param::Closed, 0), 4.0);
    int armored = 0;
    for (const auto& b : BOSSES) armored += b.has_armor;
    // Level 18, checked above, is therefore the single armored boss.
    EXPECT_EQ(armored, 1);

    const BossRec& b24 = get_boss(24);
    EXPECT_EQ(b24.mod.keys(), (std::vector<Param>{Param::Wall, Param::Echo, Param::Rocket})) << "table order";
    EXPECT_DOUBLE_EQ(b24.mod.get(Param::Rocket, 0), 3);
    EXPECT_EQ(b24.atk[2].pat, Pattern::Fan);
    EXPECT_EQ(b24.atk[2].n, 9);
    EXPECT_DOUBLE_EQ(b24.atk[2].cd, 0.55);
    EXPECT_EQ(b24.atk[2].minion, 3);
    EXPECT_EQ(get_boss(10).move.get(Param::Bob, 6.0), 0.0) << "a stated zero is not the default";
    EXPECT_FALSE(get_boss(8).move.has(Param::Speed));
    EXPECT_EQ(get_boss(13).move_kind, BossMove::Blink);
    EXPECT_EQ(get_boss(6).pal[0], "#35e6ff");

    // Boss hit points = round(boss_hp x "hp"): 984 x 1.9 = 1869.6 and 231 x 1.0.
    EXPECT_EQ(levels::rounded(double(levels::boss_hp(24, 3)) * get_boss(24).hp), 1870);
    EXPECT_EQ(levels::rounded(double(levels::boss_hp(1, 1)) * get_boss(1).hp), 231);

    // Lists the accepted movements. A record with a new kind fails until that kind is added here.
    std::set<BossMove> kinds = {BossMove::Sweep, BossMove::Crawl,   BossMove::Side,  BossMove::Hover, BossMove::Circle,
                                BossMove::Serpent, BossMove::Blink, BossMove::Rush, BossMove::Fixed};
    // The wall only ever replaces a phase's pattern; no record names it.
    std::set<Pattern> pats = {Pattern::Aimed, Pattern::Fan,  Pattern::Sides,  Pattern::Columns,
                              Pattern::Towers, Pattern::Drops, Pattern::Bombs, Pattern::Ring,
                              Pattern::Mirror, Pattern::Orbit, Pattern::Seg};
    for (const auto& b : BOSSES) {
        EXPECT_TRUE(kinds.count(b.move_kind)) << b.name;
        for (const auto& a : b.atk) {
            EXPECT_TRUE(pats.count(a.pat)) << b.name;
            // An attack of zero shots would leave its phase silent.
            EXPECT_GE(a.n, 1);
        }
    }
}

TEST(BossData, MaskFacts) {
    // Levels whose masks are not mirror images. The check below works both ways, so making one of
    // them symmetric fails as well.
    const std::set<int> asym = {5, 7, 11, 15, 22};
    const std::set<int> narrow = {8, 9, 13};
    std::set<std::vector<std::string>> distinct;
    int last_row_empty = 0;
    for (int lvl = 1; lvl <= 24; ++lvl) {
        const BossRec& b = get_boss(lvl);
        SCOPED_TRACE(b.name);
        // Must stop the test on failure, as rows 7 and 9 are read by index further down. The row
        // width is asserted for the same reason: column_used reads up to column 13.
        ASSERT_EQ(b.mask.size(), size_t(BOSS_MASK_H));
        for (const auto& r : b.mask) {
            ASSERT_EQ(r.size(), size_t(BOSS_MASK_W));
            EXPECT_EQ(r.find_first_not_of("Xo."), std::string::npos);
        }
        // The set drops duplicates, so 24 entries at the end prove that no two bosses share a
        // mask.
        distinct.insert(b.mask);
        EXPECT_EQ(symmetric(b), !asym.count(lvl));
        int f = filled(b);
        // Level 15 has the fewest solid cells, 46, and level 21 the most, 110; the others lie
        // strictly between.
        if (lvl == 15) EXPECT_EQ(f, 46);
        else if (lvl == 21) EXPECT_EQ(f, 110);
        else EXPECT_TRUE(f > 46 && f < 110) << f;
        EXPECT_LE(accents(b), 12);
        if (narrow.count(lvl)) {
            // Narrow masks use columns 2 to 11: ten cells of 6 px, so 60 px out of the full 84.
            for (int c : {0, 1, 12, 13}) EXPECT_FALSE(column_used(b, c)) << c;
            EXPECT_TRUE(column_used(b, 2) && column_used(b, 11));
        } else if (lvl == 15) {
            // Level 15 is lopsided and reaches column 12, one further than the narrow masks, so it
            // has a case of its own.
            for (int c : {0, 1, 13}) EXPECT_FALSE(column_used(b, c)) << c;
            EXPECT_TRUE(column_used(b, 2) && column_used(b, 12));
        } else {
            EXPECT_TRUE(column_used(b, 0) && column_used(b, 13));
        }
        bool empty9 = b.mask[9].find_first_not_of('.') == std::string::npos;
        // Row 7 must hold something, which leaves only rows 8 and 9 free to be empty.
        bool empty7 = b.mask[7].find_first_not_of('.') == std::string::npos;
        last_row_empty += empty9;
        EXPECT_FALSE(empty7) << "at most the last two rows are empty";
    }
    EXPECT_EQ(distinct.size(), 24u);
    EXPECT_EQ(last_row_empty, 15);
    EXPECT_EQ(accents(get_boss(1)), 0);
    EXPECT_EQ(accents(get_boss(18)), 12);
}

TEST(BossData, HitProbes) {
    // A boss at (144, 120) spans x 102..186 and y 90..150. The probes land in cells
    // centre (7, 5), (-30, 0) -> (2, 5), (0, -24) -> (7, 1), (0, +24) -> (7, 9), (-40, -26) -> (0, 0).
    struct Case { int level; bool hit[5]; };
    const Case cases[] = {
        {1, {true, false, true, false, false}},   {2, {false, true, false, false, false}},
        {5, {true, true, true, false, false}},    {10, {true, true, false, false, false}},
        {18, {true, true, false, false, false}},  {20, {true, false, true, false, true}},
    };
    // Offsets from the boss centre, in the order of hit[]. A cell is 6 px: (-30, 0) is 12 px from
    // the left edge and 30 from the top, hence column 12 / 6 = 2 and row 30 / 6 = 5.
    const double off[5][2] = {{0, 0}, {-30, 0}, {0, -24}, {0, 24}, {-40, -26}};
    for (const auto& c : cases)
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(point_hits(get_boss(c.level), 144, 120, 144 + off[i][0], 120 + off[i][1]), c.hit[i])
                << "level " << c.level << " probe " << i;

    const BossRec& b1 = get_boss(1);
    EXPECT_TRUE(point_hits(b1, 144, 120, 102, 108)) << "the left edge is column 0 (row 3 is full)";
    // The right edge is exclusive: 84 / 6 = 14 is one past the last column, while 185.99 gives
    // 83.99 / 6 and stays in column 13.
    EXPECT_FALSE(point_hits(b1, 144, 120, 186, 108)) << "x + 42 is outside";
    EXPECT_TRUE(point_hits(b1, 144, 120, 185.99, 108));
    // The bottom edge is exclusive as well: 60 / 6 = 10, and the last row is 9.
    EXPECT_FALSE(point_hits(b1, 144, 120, 144, 150));
    // NaN and huge values must be turned away before they become a cell index, because converting
    // them to an integer is undefined in C++.
    EXPECT_FALSE(point_hits(b1, 144, 120, std::nan(""), 120));
    EXPECT_FALSE(point_hits(b1, 144, 120, 1e300, 120));
    // Cells outside the mask count as empty and are not read; column 13 is the last real one.
    EXPECT_FALSE(cell_filled(b1, -1, 3));
    EXPECT_FALSE(cell_filled(b1, 14, 3));
    EXPECT_TRUE(cell_filled(b1, 13, 3));
}
