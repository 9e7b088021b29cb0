// Level and difficulty tuning. Expected figures are worked out by hand from the tables,
// including the values that land exactly on a half.
#include <gtest/gtest.h>
#include "tables/levels.h"

using namespace levels;

// The cases tell this rule from its neighbours: 2.5 to 3 rules out rounding halves to even, and
// -2.5 to -3 rules out adding a half and taking the floor, which would give -2.
TEST(Levels, RoundingSendsHalvesAwayFromZero) {
    struct Case { double v; int64_t want; };
    const Case cases[] = {{1.5, 2}, {2.5, 3}, {3.5, 4}, {-2.5, -3}, {2.49, 2}};
    for (const auto& c : cases) EXPECT_EQ(rounded(c.v), c.want) << c.v;
}

TEST(Levels, WorkedFiguresByLevelAndDifficulty) {
    // Arrays run easy, normal, hard. The wave count is a single figure because difficulty doesn't
    // change it.
    struct Row {
        int64_t level;
        // The level 1 factor of 1.6 puts its boss above level 2's: 231.2 against 163.285 on easy,
        // rounded to 231 and 163.
        int64_t hp[3], boss[3];
        double wave[3];
        int64_t waves;
        int64_t boss_money[3];
        // The multiplier doesn't rise steadily with the level: on easy it falls from 7.2 at level
        // 1 to 5.76 at level 5, then climbs to 16.02 at level 24. Normal and hard are the easy
        // figure x 1.26 and x 1.5525.
        double money[3];
    };
    // enemy_hp: (2.5 + 0.9 (L-1)) x {0.6, 0.8, 1.0}; L1 easy 1.5 -> 2, L1 hard 2.5 -> 3.
    // boss_hp: 170 (1 + 0.13 (L-1)) x {0.85, 1.1, 1.45} x (1.6 at L1).
    // boss_money: 40 (1 + 0.2 (L-1)) x {1, 1.26, 1.5525}; L21 hard 310.5 -> 311.
    const Row rows[] = {
        {1, {2, 2, 3}, {231, 299, 394}, {7.5, 7.65, 7.8}, 10, {40, 50, 62}, {7.2, 9.072, 11.178}},
        {2, {2, 3, 3}, {163, 211, 279}, {7.5, 7.65, 7.8}, 10, {48, 60, 75}, {6.831, 8.60706, 10.6051275}},
        {5, {4, 5, 6}, {220, 284, 375}, {13.0, 13.26, 13.52}, 12, {72, 91, 112}, {5.76, 7.2576, 8.9424}},
        {12, {7, 10, 12}, {351, 454, 599}, {14.0, 14.28, 14.56}, 15, {128, 161, 199}, {9.54, 12.0204, 14.81085}},
        {21, {12, 16, 21}, {520, 673, 887}, {18.0, 18.36, 18.72}, 19, {200, 252, 311}, {14.4, 18.144, 22.356}},
        {24, {14, 19, 23}, {577, 746, 984}, {18.0, 18.36, 18.72}, 20, {224, 282, 348}, {16.02, 20.1852, 24.87105}},
    };
    for (const Row& r : rows) {
        for (int d = 1; d <= 3; ++d) {
            SCOPED_TRACE("level " + std::to_string(r.level) + " diff " + std::to_string(d));
            EXPECT_EQ(enemy_hp(r.level, d), r.hp[d - 1]);
            EXPECT_EQ(boss_hp(r.level, d), r.boss[d - 1]);
            EXPECT_NEAR(wave_time(r.level, d), r.wave[d - 1], 1e-9);
            EXPECT_EQ(waves_for(r.level, d), r.waves);
            EXPECT_EQ(boss_money(r.level, d), r.boss_money[d - 1]);
            EXPECT_NEAR(money_mul(r.level, d), r.money[d - 1], 1e-9);
            // The boss counts as one second per 20 of its rounded hit points: level 1 on easy is
            // 7.5 x 10 + 231 / 20 = 86.55 s. The raw 231.2 would give 86.56 and fail the
            // tolerance.
            EXPECT_NEAR(level_length(r.level, d), r.wave[d - 1] * r.waves + r.boss[d - 1] / 20.0, 1e-9);
        }
    }
}

// The counts fit a straight line from 10 at level 1 to 20 at level 24, rounded: level 9 is 13.48,
// so 13, and level 10 is 13.91, so 14. That is why some counts stand for three levels and others
// for two.
TEST(Levels, WaveCountsAlongTheLine) {
    const int64_t want[] = {10, 10, 11, 11, 12, 12, 13, 13, 13, 14, 14, 15,
                            15, 16, 16, 17, 17, 17, 18, 18, 19, 19, 20, 20};
    for (int64_t l = 1; l <= 24; ++l) EXPECT_EQ(waves_for(l), want[l - 1]) << l;
    // Levels outside 1 to 24 take the count of the nearest end.
    EXPECT_EQ(waves_for(0), 10);
    EXPECT_EQ(waves_for(99), 20);
}

TEST(Levels, RatesSpeedsAndSmallTables) {
    const double rate24[] = {2.61, 3.393, 4.437};
    const double speed24[] = {1.46, 1.679, 1.971};
    // Raids use the same difficulty factors as enemy speed: 0.65 x 1.15 = 0.7475 and 0.65 x 1.35 =
    // 0.8775.
    const double raid1[] = {0.65, 0.7475, 0.8775};
    const int64_t squad1[] = {6, 8, 10}, squad24[] = {10, 12, 14};
    const double mdm[] = {1.0, 1.26, 1.5525};
    for (int d = 1; d <= 3; ++d) {
        EXPECT_NEAR(enemy_rate(24, d), rate24[d - 1], 1e-9);
        EXPECT_NEAR(enemy_speed(24, d), speed24[d - 1], 1e-9);
        EXPECT_NEAR(raid_speed(1, d), raid1[d - 1], 1e-9);
        EXPECT_EQ(squad_size(1, d), squad1[d - 1]);
        EXPECT_EQ(squad_size(24, d), squad24[d - 1]);
        EXPECT_NEAR(money_diff_mul(d), mdm[d - 1], 1e-12);
        EXPECT_EQ(max_air(d), d);
    }
    // The size steps up between levels 19 and 20 and is the same at 24. Hard adds 4 to the easy
    // figure, so 14 here is 10 + 4.
    EXPECT_EQ(squad_size(20, 3), 14);
    EXPECT_EQ(squad_size(19, 3), 13);
    // Difficulties outside 1..3 read the nearest entry.
    EXPECT_DOUBLE_EQ(_d(HP_BY_DIFF, 0), 0.6);
    EXPECT_DOUBLE_EQ(_d(HP_BY_DIFF, -7), 0.6);
    EXPECT_DOUBLE_EQ(_d(HP_BY_DIFF, 4), 1.0);
    EXPECT_EQ(max_air(9), 3);
    // wave_time does not clamp the difficulty step.
    EXPECT_NEAR(wave_time(1, 5), 7.5 * 1.08, 1e-12);
}

TEST(Levels, MoneyValues) {
    // The unrounded value is the base times the level's multiplier, so a base of 1 gives the
    // multiplier itself. money_value rounds it to whole coins, 7.2 to 7, and doesn't go below one.
    EXPECT_NEAR(money_value_f(1.0, 1, 1), 7.2, 1e-12);
    struct Case { double base; int64_t level, diff, want; };
    const Case cases[] = {
        {1.0, 1, 1, 7},
        {0.0, 5, 2, 1},    // at least one coin
        {2.5, 5, 1, 14},   // 5.76 x 2.5 = 14.4
        {2.5, 1, 1, 18},   // 7.2 x 2.5 = 18.0
    };
    for (const auto& c : cases)
        EXPECT_EQ(money_value(c.base, c.level, c.diff), c.want) << c.base << " at " << c.level << "/" << c.diff;
}

// A band is four levels, counted from 0 and held within 0 to 5. A level's pool joins its own
// band's ids to those of the bands before it, in the order they come in.
TEST(Levels, BandsAndPools) {
    const int64_t band[] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};
    for (int64_t l = 1; l <= 24; ++l) EXPECT_EQ(band_of(l), band[l - 1]) << l;
    EXPECT_EQ(band_of(-3), 0);
    EXPECT_EQ(band_of(100), 5);

    EXPECT_EQ(group_schemes(1), (std::vector<std::string>{"klin", "liniya", "kolonna", "duga"}));
    EXPECT_EQ(group_schemes(6), (std::vector<std::string>{"klin", "liniya", "kolonna", "duga", "eshelon", "kare",
                                                          "rashod", "veer", "koltso"}));
    EXPECT_EQ(form_schemes(9).size(), 10u);
    // The first two bands bring 2 and 4 schemes, so index 6 is the first one new at level 9. A
    // change in the order of the tables would show here.
    EXPECT_EQ(form_schemes(9)[6], "parallel");
    EXPECT_TRUE(single_schemes(4).empty());
    EXPECT_EQ(single_schemes(5), (std::vector<std::string>{"vyshka", "zalp", "drob"}));
    // The last band adds nothing, so levels 21 to 24 draw from the same pool as 17 to 20.
    EXPECT_EQ(single_schemes(21), single_schemes(17));
    // One term for each band that brings lone attackers; the first band has none.
    EXPECT_EQ(single_schemes(17).size(), 3u + 4 + 5 + 8);
    EXPECT_EQ(group_schemes(24).size(), 20u);

    // A repeated id keeps its first place.
    Bands dup = {{{"a", "b"}, {"b", "c", "a"}, {}, {}, {}, {}}};
    // The second band's "b" and "a" are already in the list and are dropped, so "c" alone is
    // added. Order matters beyond this test, as squadrons are launched in pool order.
    EXPECT_EQ(_upto(dup, 9), (std::vector<std::string>{"a", "b", "c"}));
    // A value below the range still reads the first band instead of giving an empty pool.
    EXPECT_EQ(_upto(dup, -1), (std::vector<std::string>{"a", "b"}));
}

TEST(Levels, WaveRolesSinglesAndScript) {
    // Waves past the tenth, and before the first, read the nearest end of the table.
    struct Role { int64_t wave; WaveKind want; };
    const Role roles[] = {{1, WaveKind::Groups},     {2, WaveKind::Formation}, {9, WaveKind::Groups},
                          {11, WaveKind::Formation}, {13, WaveKind::Formation}, {0, WaveKind::Groups},
                          {-4, WaveKind::Groups}};
    for (const auto& r : roles) EXPECT_EQ(wave_role(r.wave), r.want) << r.wave;

    struct Single { int64_t wave, diff; bool on; };
    // Difficulty 7 reads as hard, so wave 1 has its lone attacker. The level isn't asked for, so a
    // true answer doesn't say that the level has a pool to draw from.
    const Single singles[] = {{2, 1, false}, {2, 2, true}, {3, 2, false}, {3, 3, true}, {1, 7, true}, {5, 3, false}};
    for (const auto& c : singles) EXPECT_EQ(single_on_wave(c.wave, c.diff), c.on) << c.wave << "/" << c.diff;

    // Difficulty 9 reads as hard; waves outside the script and unscripted levels have none.
    struct Scripted { int64_t level, wave, diff; const char* entry; const char* group; };
    // Unlike wave_role, the script doesn't stretch to the nearest wave: 0 and 11 give an empty
    // entry. scripted_group answers for squadron entries and is empty for "form:" entries and
    // "duo".
    const Scripted script[] = {
        {1, 1, 1, "liniya", "liniya"},   {1, 1, 2, "klin", "klin"},         {1, 3, 2, "form:klassika", ""},
        {1, 4, 2, "duo", ""},            {1, 5, 2, "form:dendi", ""},       {1, 5, 3, "form:dendi2", ""},
        {1, 7, 3, "form:stenka", ""},    {1, 6, 9, "kolonna", "kolonna"},   {1, 11, 2, "", ""},
        {1, 0, 2, "", ""},               {2, 1, 1, "", ""},
    };
    for (const auto& c : script) {
        EXPECT_EQ(scripted_wave(c.level, c.wave, c.diff), c.entry) << c.level << "/" << c.wave << "/" << c.diff;
        EXPECT_EQ(scripted_group(c.level, c.wave, c.diff), c.group) << c.level << "/" << c.wave << "/" << c.diff;
    }
    // One entry for each of level 1's ten waves; if the wave count grew without the script, the
    // later waves would have no entry.
    EXPECT_EQ(script_of(1, 2).size(), 10u);
    EXPECT_TRUE(script_of(3, 2).empty());
}

// The "form:" prefix makes a formation and is cut from the id, "duo" is a kind without an id, and
// other non-empty text is taken as a squadron's name. A bare "form:" is still a formation, with an
// empty id.
TEST(Levels, ScriptEntriesReadAsTheirKind) {
    struct Case { const char* entry; bool some; WaveKind kind; const char* id; };
    const Case cases[] = {
        {"klin", true, WaveKind::Groups, "klin"},       {"form:dendi2", true, WaveKind::Formation, "dendi2"},
        {"duo", true, WaveKind::Duo, ""},               {"form:", true, WaveKind::Formation, ""},
        {"", false, WaveKind::Groups, ""},
    };
    for (const auto& c : cases) {
        std::optional<ScriptedWave> w = read_entry(c.entry);
        ASSERT_EQ(w.has_value(), c.some) << c.entry;
        // An empty entry gives no value, and reading through an empty optional is undefined, so
        // the loop moves on. The kind and id in that row are fillers that are not compared.
        if (!w) continue;
        EXPECT_EQ(w->kind, c.kind) << c.entry;
        EXPECT_EQ(w->id, c.id) << c.entry;
    }
}
