// Balance constants that the worked examples leave between their rows: the money a kill pays
// on every level and difficulty, and every weapon's reach (blast radius, chain jumps and their
// reach, tesla reach) at every gun level, each tested right at its edge.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "tables/weapons_data.h"
#include "combat_fixture.h"
#include "tables/levels.h"

namespace {

// money_mul = (1 + 0.15 (L - 1)) x MONEY_BY_DIFF x MONEY_HP_PAY x 3.6 x the level bonus,
// the bonus being 2.0, 1.65, 1.4 and 1.15 on levels 1 to 4 and 1.0 from level 5 on.
double money_mul_by_hand(int64_t level, int64_t diff) {
    const double by_diff[3] = {1.0, 1.2, 1.35}, hp_pay[3] = {1.0, 1.05, 1.15};
    const double bonus = level == 1 ? 2.0 : level == 2 ? 1.65 : level == 3 ? 1.4 : level == 4 ? 1.15 : 1.0;
    return (1.0 + 0.15 * double(level - 1)) * by_diff[diff - 1] * hp_pay[diff - 1] * 3.6 * bonus;
}

}  // namespace

// Every kill pays money_mul coins of value per point-step into a carried fraction; the level
// bonus makes the first four levels pay more, so the lowest factor of all is 5.76 at level 5
// on easy, and every kill of the game spills exactly one coin.
TEST(CoinBonus, EveryLevelAndDifficultyPaysItsFactor) {
    CombatRig t;
    Game& g = t.g;
    double lowest = 1e9;
    int64_t lowest_at = 0;
    for (int64_t level = 1; level <= 24; ++level) {
        for (int64_t diff = 1; diff <= 3; ++diff) {
            SCOPED_TRACE("level " + std::to_string(level) + " difficulty " + std::to_string(diff));
            const double m = money_mul_by_hand(level, diff);
            EXPECT_NEAR(levels::money_mul(level, diff), m, 1e-9);
            if (m < lowest) { lowest = m; lowest_at = level * 10 + diff; }

            // Five fragile kills (one point-step each) at the level: one coin per kill, the
            // fractions carried, so the coins add up to the whole part of 5 x money_mul.
            g.run.level = level;
            g.run.diff = diff;
            g.coins.set_money_frac_for_test(0);
            g._free_pickups();
            int64_t coins = 0;
            for (int k = 0; k < 5; ++k) {
                const size_t before = g.field.pickups.size();
                g.combat.kill_enemy(t.enemy({144, 200}, 1, 0));
                ASSERT_EQ(g.field.pickups.size(), before + 1) << "kill " << k;
                const Pickup& p = *g.field.pickups.back();
                coins += p.big ? p.value / 10 : p.value;
            }
            EXPECT_EQ(coins, int64_t(std::floor(5 * m + 1e-9)));
            g._clear_field();
        }
    }
    EXPECT_NEAR(lowest, 5.76, 1e-9);
    EXPECT_EQ(lowest_at, 51) << "level 5, easy";
}

// Level 1 easy pays 7.2 a fragile kill: five in a row spill 7, 7, 7, 7 and 8.
TEST(CoinBonus, FiveFragileKillsOnTheFirstLevelEasy) {
    CombatRig t;
    Game& g = t.g;
    g.run.level = 1;
    g.run.diff = 1;
    g.coins.set_money_frac_for_test(0);
    std::vector<int64_t> values;
    for (int k = 0; k < 5; ++k) {
        g.combat.kill_enemy(t.enemy({144, 200}, 1, 0));
        const Pickup& p = *g.field.pickups.back();
        values.push_back(p.big ? p.value / 10 : p.value);
    }
    EXPECT_EQ(values, (std::vector<int64_t>{7, 7, 7, 7, 8}));
}

// Each weapon's reach at every gun level, from the catalogue's figures: a blast hurts what is
// strictly closer than its radius, a chain jumps to enemies strictly closer than 150 units,
// one after another, as many times as its jumps, and the tesla strikes what lies within its
// reach of 240 + 18 per gun level (420 at level 10).
TEST(Reach, EveryWeaponAtEveryGunLevel) {
    struct Row {
        const char* name;
        double blast[3];    // at gun levels 0-2, 3-5, 6-10
        int64_t jumps[3];   // likewise
        bool tesla;
    };
    const Row rows[] = {
        {"VULCAN", {0, 0, 0}, {0, 0, 0}, false},    {"SPREAD3", {0, 0, 0}, {0, 0, 0}, false},
        {"PLASMA", {30, 45, 65}, {0, 0, 0}, false}, {"MISSILE", {14, 14, 14}, {0, 0, 0}, false},
        {"SMART", {0, 0, 0}, {0, 0, 0}, false},     {"LASER", {0, 0, 0}, {0, 0, 0}, false},
        {"RAIL", {0, 0, 0}, {0, 0, 0}, false},      {"CHAIN", {0, 0, 0}, {2, 3, 4}, false},
        {"FLAK", {40, 55, 70}, {0, 0, 0}, false},   {"TESLA", {0, 0, 0}, {0, 0, 0}, true},
    };
    ASSERT_EQ(std::size(rows), size_t(weapons_data::WEAPON_COUNT));
    for (int64_t idx = 0; idx < weapons_data::WEAPON_COUNT; ++idx) {
        const Row& row = rows[idx];
        ASSERT_EQ(weapons_data::weapon(idx).name, row.name);
        for (int64_t lvl = 0; lvl <= 10; ++lvl) {
            SCOPED_TRACE(std::string(row.name) + " at gun level " + std::to_string(lvl));
            const int band = lvl >= 6 ? 2 : lvl >= 3 ? 1 : 0;
            CombatRig t;
            Game& g = t.g;
            t.arm(idx, lvl);

            if (row.tesla) {
                // The strikes leave from 8 units above the ship's centre; one enemy at a time,
                // since a volley of one strike takes only the nearest.
                const double reach = 240 + 18.0 * double(lvl);
                const Vec2 from{144, 432};
                Enemy* edge = t.enemy(from - Vec2{0, float(reach)});
                g.combat.fire();
                EXPECT_LT(edge->hp, 1000) << "an enemy right at the reach is struck";
                edge->alive = false;
                Enemy* past = t.enemy(from - Vec2{0, float(reach + 0.05)});
                g.combat.fire();
                EXPECT_DOUBLE_EQ(past->hp, 1000) << "just past the reach it is not";
                continue;
            }
            g.combat.fire();
            if (weapons_data::weapon(idx).name == std::string("LASER")) {
                EXPECT_TRUE(g.field.bullets.empty()) << "the beam fires no projectile";
                continue;
            }
            // One projectile of the volley, on an enemy placed where it flies.
            ASSERT_FALSE(g.field.bullets.empty());
            while (g.field.bullets.size() > 1) {
                g.scene.free(g.field.bullets.back()->node);
                g.field.bullets.pop_back();
            }
            const Vec2 at = g.field.bullets[0]->pos;
            Enemy* target = t.enemy(at);

            const double r = row.blast[band];
            const int64_t jumps = row.jumps[band];
            // Blast probes sideways, just inside the radius and right on it; a weapon without
            // a blast gets two probes near the hit instead (not for the chain, which would
            // jump to them).
            Enemy* inside = nullptr;
            Enemy* on_edge = nullptr;
            if (r > 0) {
                inside = t.enemy(at + Vec2{float(r - 0.05), 0});
                on_edge = t.enemy(at - Vec2{float(r), 0});
            } else if (jumps == 0) {
                inside = t.enemy(at + Vec2{0, 60});
                on_edge = t.enemy(at - Vec2{0, 60});
            }
            // A chain line straight up, each link just inside the jump reach, one more link
            // than the jumps.
            std::vector<Enemy*> links;
            for (int64_t k = 1; k <= jumps; ++k) links.push_back(t.enemy(at - Vec2{0, float(149.95 * double(k))}));
            if (jumps > 0) links.push_back(t.enemy(at - Vec2{0, float(149.95 * double(jumps + 1))}));
            g.combat.check_collisions();
            EXPECT_LT(target->hp, 1000) << "the direct hit";
            if (r > 0) {
                EXPECT_LT(inside->hp, 1000) << "just inside the blast";
                EXPECT_DOUBLE_EQ(on_edge->hp, 1000) << "right at the blast radius";
            } else if (inside) {
                EXPECT_DOUBLE_EQ(inside->hp, 1000) << "no blast";
                EXPECT_DOUBLE_EQ(on_edge->hp, 1000) << "no blast";
            }
            for (int64_t k = 0; k < int64_t(links.size()); ++k) {
                if (k < jumps) { EXPECT_LT(links[size_t(k)]->hp, 1000) << "jump " << k + 1; }
                else { EXPECT_DOUBLE_EQ(links[size_t(k)]->hp, 1000) << "one link more than the jumps"; }
            }
            // Another projectile, with nothing but an enemy exactly at the jump reach.
            if (jumps > 0) {
                g._clear_field();
                g.combat.fire();
                while (g.field.bullets.size() > 1) {
                    g.scene.free(g.field.bullets.back()->node);
                    g.field.bullets.pop_back();
                }
                t.enemy(g.field.bullets[0]->pos);
                Enemy* at_reach = t.enemy(g.field.bullets[0]->pos + Vec2{150, 0});
                g.combat.check_collisions();
                EXPECT_DOUBLE_EQ(at_reach->hp, 1000) << "exactly at the jump reach";
            }
        }
    }
}
