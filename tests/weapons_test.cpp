// The weapon catalogue and the figures derived from a gun level; expected values are
// worked out by hand from the catalogue's numbers.
#include <gtest/gtest.h>
#include <numeric>
#include "tables/weapons_data.h"
#include "harness.h"

using namespace weapons_data;

namespace {
// The name must be in the catalogue and spelt exactly. The lookup gives -1 for others, which the
// cast would turn into an index far outside the table.
const Weapon& W(const char* name) { return WEAPONS[static_cast<size_t>(_gun_idx_by_name(name))]; }
}  // namespace

TEST(Weapons, CatalogueOrderAndNames) {
    const char* names[] = {"VULCAN", "SPREAD3", "PLASMA", "MISSILE", "SMART",
                           "LASER",  "RAIL",    "CHAIN",  "FLAK",    "TESLA"};
    // Has to stop the test on failure, since the loop reads ten records.
    ASSERT_EQ(WEAPONS.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(WEAPONS[i].name, names[i]);
        // The order matters as much as the names: owned guns are stored by index, so moving a
        // record would turn one gun into another.
        EXPECT_EQ(_gun_idx_by_name(names[i]), i);
        EXPECT_EQ(WEAPONS[i].beam_w, 6);
    }
    EXPECT_EQ(_gun_idx_by_name("vulcan"), -1) << "names match exactly";
    EXPECT_EQ(_gun_idx_by_name(""), -1);
}

TEST(Weapons, EffectiveLevelSkipsNogrowthLevels) {
    // Indexed by level. Levels 3 and 6 add nothing to these guns, so level 10 counts as only 8;
    // RAIL has no such levels.
    const int64_t vulcan[] = {0, 1, 2, 2, 3, 4, 4, 5, 6, 7, 8};
    for (int l = 0; l <= 10; ++l) {
        EXPECT_EQ(eff_lvl(W("VULCAN"), l), vulcan[l]) << l;
        EXPECT_EQ(eff_lvl(W("MISSILE"), l), vulcan[l]) << l;
        EXPECT_EQ(eff_lvl(W("RAIL"), l), l) << l;
    }
    EXPECT_EQ(eff_lvl(W("VULCAN"), -1), 0) << "not owned counts as level 0";
    EXPECT_EQ(eff_lvl(W("RAIL"), 14), 10) << "levels from a damaged save read as level 10";
}

TEST(Weapons, DamageIntervalAndVolley) {
    // dmg is the figure before scale is applied, rate the seconds between volleys, and scale the
    // factor on each shot.
    struct Case { const char* name; int64_t lvl; double dmg; double rate; int64_t shots; double scale; };
    // With effective level e, damage is base x (1 + 0.1e) and the interval is base / (1 + 0.02e).
    // VULCAN 10 has e = 8: 2.0 x 1.8 = 3.6 and 0.3 / 1.16. The shot count goes by the plain level:
    // level 3 keeps the damage of level 2 but fires a second shot, 2 x 1.68 = 3.36 in place of
    // 2.4.
    const Case cases[] = {
        {"VULCAN", -1, 2.0, 0.3, 1, 1.0},
        {"VULCAN", 2, 2.4, 0.3 / 1.04, 1, 1.0},
        {"VULCAN", 3, 2.4, 0.3 / 1.04, 2, 0.7},   // 2 shots of 1.68
        {"VULCAN", 10, 3.6, 0.3 / 1.16, 3, 0.7},
        {"SPREAD3", 5, 1.97 * 1.4, 0.3 / 1.08, 4, 1.0},
        {"SPREAD3", 6, 1.97 * 1.4, 0.3 / 1.08, 5, 1.0},
        {"PLASMA", 4, 7.5 * 1.4, 0.45 / 1.08, 1, 1.0},
        {"MISSILE", 2, 3.0 * 1.2, 0.55 / 1.04, 2, 1.0},
        {"MISSILE", 3, 3.0 * 1.2, 0.55 / 1.04, 3, 0.7},
        {"SMART", 3, 3.4 * 1.3, 0.24 / 1.06, 2, 0.48},
        {"SMART", 5, 3.4 * 1.5, 0.24 / 1.10, 2, 0.48},
        {"SMART", 6, 3.4 * 1.6, 0.24 / 1.12, 3, 0.4},
        {"RAIL", 0, 12.0, 0.6, 1, 1.0},
        {"RAIL", 4, 12.0 * 1.4, 0.6 / 1.08, 2, 0.49},
        {"RAIL", 10, 24.0, 0.5, 3, 0.36},
        {"LASER", 10, 0.58 * 2.0, 0.25 / 1.2, 1, 1.0},
        {"TESLA", 7, 3.3 * 1.7, 0.4 / 1.14, 1, 1.0},
    };
    for (const auto& c : cases) {
        const Weapon& w = W(c.name);
        EXPECT_NEAR(gun_dmg(w, c.lvl), c.dmg, 1e-9) << c.name << " " << c.lvl;
        EXPECT_NEAR(gun_rate(w, c.lvl), c.rate, 1e-9) << c.name << " " << c.lvl;
        EXPECT_EQ(volley_size(w, c.lvl), c.shots) << c.name << " " << c.lvl;
        EXPECT_DOUBLE_EQ(prog_dmg_scale(w, c.lvl), c.scale) << c.name << " " << c.lvl;
    }
    // Plain decimals, as a check on the quotients written in the table above.
    EXPECT_NEAR(gun_rate(W("VULCAN"), 10), 0.2586, 1e-4);
    EXPECT_NEAR(gun_rate(W("VULCAN"), 3), 0.2885, 1e-4);
}

TEST(Weapons, PatternChangesAtThresholds) {
    const Weapon& laser = W("LASER");
    EXPECT_EQ(beam_offsets(laser, 2), std::vector<double>({0}));
    // The beams change at levels 3 and 6 and stay symmetric about the centre. Each of the two
    // carries 0.72 of the damage, 1.44 together.
    EXPECT_EQ(beam_offsets(laser, 3), std::vector<double>({-8, 8}));
    EXPECT_EQ(beam_offsets(laser, 6), std::vector<double>({-14, 0, 14}));
    EXPECT_DOUBLE_EQ(beam_scale(laser, 2), 1.0);
    EXPECT_DOUBLE_EQ(beam_scale(laser, 3), 0.72);
    EXPECT_DOUBLE_EQ(beam_scale(W("VULCAN"), 10), 1.0) << "no extra beams";

    // These three tables are indexed by level and step up at 3 and 6.
    const int64_t chain[] = {2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4};
    const double flak[] = {40, 40, 40, 55, 55, 55, 70, 70, 70, 70, 70};
    const double plasma[] = {30, 30, 30, 45, 45, 45, 65, 65, 65, 65, 65};
    for (int l = 0; l <= 10; ++l) {
        EXPECT_EQ(chain_count(W("CHAIN"), l), chain[l]);
        EXPECT_EQ(chain_count(W("VULCAN"), l), 0);
        EXPECT_DOUBLE_EQ(plasma_explode(W("FLAK"), l), flak[l]);
        EXPECT_DOUBLE_EQ(plasma_explode(W("PLASMA"), l), plasma[l]);
        EXPECT_DOUBLE_EQ(tesla_radius(W("TESLA"), l), 240 + 18.0 * l);
        EXPECT_DOUBLE_EQ(tesla_radius(W("LASER"), l), 0.0);
    }
    EXPECT_DOUBLE_EQ(tesla_radius(W("TESLA"), -1), 240);
    // Levels are held to 0 to 10 here too: 25 reads as 10, which gives 240 + 180 = 420.
    EXPECT_DOUBLE_EQ(tesla_radius(W("TESLA"), 25), 420);

    struct Fall { int64_t strike; double want; };
    // Only strikes 0 to 2 have a share of their own; an index outside them gives 1.0, the full
    // damage, and not a further drop.
    const Fall falls[] = {{0, 1.0}, {1, 0.7}, {2, 0.5}, {3, 1.0}, {-1, 1.0}};
    for (const auto& c : falls) EXPECT_DOUBLE_EQ(tesla_fall(W("TESLA"), c.strike), c.want) << c.strike;
}

TEST(Weapons, Colours) {
    struct Case { const char* weapon; int64_t lvl; const char* want; };
    // The second colour belongs to level 10 alone; VULCAN at 9 still has its ordinary one.
    const Case cases[] = {
        {"VULCAN", 9, "#9ff6ff"}, {"VULCAN", 10, "#5c8bff"}, {"TESLA", 10, "#4c6bff"}, {"PLASMA", 10, "#e8d0ff"},
        {"RAIL", 10, "#ffffff"},  // no maxed colour
    };
    for (const auto& c : cases) EXPECT_EQ(gun_color(W(c.weapon), c.lvl), c.want) << c.weapon << " " << c.lvl;
}

TEST(Weapons, UpgradeCosts) {
    int64_t standard = 0, plasma = 0;
    // Levels 0 to 9 are the ten upgrades that lead to level 10, so the sums are the price of a
    // fully upgraded gun without buying it.
    for (int l = 0; l < 10; ++l) {
        standard += gun_up_cost(W("VULCAN"), l);
        plasma += gun_up_cost(W("PLASMA"), l);
        EXPECT_EQ(gun_up_cost(W("MISSILE"), l), gun_up_cost(W("VULCAN"), l)) << "empty list uses the standard";
    }
    EXPECT_EQ(standard, 28522);
    EXPECT_EQ(plasma, 12547);
    struct Case { const char* weapon; int64_t lvl; int64_t want; };
    // Levels outside 0 to 9 still get a price: PLASMA at 99 costs 6300.
    const Case cases[] = {{"VULCAN", 12, 14000}, {"PLASMA", 99, 6300}, {"SMART", -4, 12}, {"PLASMA", 2, 45}};
    for (const auto& c : cases) EXPECT_EQ(gun_up_cost(W(c.weapon), c.lvl), c.want) << c.weapon << " " << c.lvl;
}

TEST(Weapons, LegacyIndicesAndOwnedNames) {
    struct Case { int64_t legacy; int64_t want; };
    // The old numbering had more guns. Those with no counterpart give -1, and so does a negative
    // index.
    const Case cases[] = {{0, 0}, {1, -1}, {2, 1}, {5, 2}, {9, 5}, {11, 6}, {13, 7}, {18, 8},
                          {19, -1}, {20, -1}, {-1, -1}};
    for (const auto& c : cases) EXPECT_EQ(_gun_idx_from_old(c.legacy), c.want) << c.legacy;

    // Indices 10 and -2 name no gun and are dropped, while valid entries keep their level.
    auto named = _owned_named({{0, 3}, {9, 10}, {10, 4}, {-2, 1}});
    EXPECT_EQ(named, (std::map<std::string, int64_t>{{"VULCAN", 3}, {"TESLA", 10}}));
}

TEST(Weapons, NamesClampTheIndexAndFallBack) {
    EXPECT_EQ(weapon_name(15, "en"), weapon_name(9, "en"));
    EXPECT_EQ(weapon_name(-3, "en"), weapon_name(0, "en"));
    // A language without a table answers nothing; the record's name shows.
    EXPECT_EQ(weapon_name(6, "zz"), "RAIL");
    // The index is clamped before the fallback, so 15 ends at the last record's own name.
    EXPECT_EQ(weapon_name(15, "zz"), "TESLA");
}

TEST(Weapons, GameFiguresFollowOwnedLevels) {
    Harness h;
    Game& g = *h.game;
    // Maps gun index to level; a gun that is absent is not owned. RAIL's 14 is above the top level
    // on purpose.
    g.prog.owned = {{0, 3}, {5, 6}, {6, 14}};
    EXPECT_TRUE(g.combat.gun_owned(0));
    EXPECT_FALSE(g.combat.gun_owned(9));
    // -1 tells "not owned" apart from level 0, but the figures below treat both as level 0 and so
    // give the base values.
    EXPECT_EQ(g.combat.gun_lvl(9), -1);
    EXPECT_EQ(g.combat.gun_eff_lvl(9), 0);
    EXPECT_DOUBLE_EQ(g.combat.gun_dmg(9), 3.3);
    EXPECT_DOUBLE_EQ(g.combat.gun_rate(9), 0.4);
    EXPECT_NEAR(g.combat.gun_dmg(0) * g.combat.prog_dmg_scale(0), 1.68, 1e-12) << "VULCAN level 3: two shots of 1.68";
    EXPECT_EQ(g.combat.gun_price(6), 1400);
    EXPECT_EQ(g.combat.gun_up_cost(2, 0), 12);
    EXPECT_EQ(g.combat.gun_color(6), "#ffffff");
    // A level beyond the top (a damaged save) reads as level 10: 12 x 2.0 every 0.5 s.
    EXPECT_DOUBLE_EQ(g.combat.gun_dmg(6), 24.0);
    EXPECT_DOUBLE_EQ(g.combat.gun_rate(6), 0.5);
    // The stored level comes back as it is, 14 for RAIL: the limit of 10 applies to the derived
    // figures, not to the record.
    EXPECT_EQ(g.combat.owned_named(), (std::map<std::string, int64_t>{{"VULCAN", 3}, {"LASER", 6}, {"RAIL", 14}}));

    // Record-taking figures read the level of the weapon in play.
    const Weapon& tesla = W("TESLA");
    // The level comes from this index and not from the record passed in, so the two must name the
    // same gun.
    g.run.weapon_idx = 9;
    EXPECT_DOUBLE_EQ(g.combat.tesla_radius(tesla), 240) << "not owned: the level-0 reach";
    g.prog.owned[9] = 5;
    // Level 5: 240 + 18 x 5.
    EXPECT_DOUBLE_EQ(g.combat.tesla_radius(tesla), 330);
    g.run.weapon_idx = 5;
    EXPECT_EQ(g.combat.beam_offsets(W("LASER")).size(), 3u);
    EXPECT_DOUBLE_EQ(g.combat.beam_scale(W("LASER")), 0.72);
    // The level is read anew on each call: back at level 2 the laser has one beam at full
    // strength.
    g.prog.owned[5] = 2;
    EXPECT_DOUBLE_EQ(g.combat.beam_scale(W("LASER")), 1.0);
}
