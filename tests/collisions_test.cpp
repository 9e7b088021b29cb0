// Contacts and damage: piercing, blasts, chain lightning, kills and their coins, enemy
// rockets shot down, enemy shots and rams on the ship, hits on the boss.
#include <gtest/gtest.h>
#include <cmath>
#include "combat_fixture.h"
#include "combat/contacts.h"
#include "tables/levels.h"
#include "gfx/fx.h"

namespace {

// Builds a bullet by hand instead of firing a gun, so a test picks its exact place and damage. The
// field's list owns the bullet; the returned pointer goes stale as soon as a collision pass
// removes the shot, so read through it only while the bullet is still listed.
Bullet* shot(CombatRig& t, Vec2 pos, double dmg = 5, double w = 8, double h = 16) {
    auto b = std::make_unique<Bullet>();
    b->pos = b->start = pos;
    b->vel = {0, -300};
    b->dmg = dmg;
    b->w = w;
    b->h = h;
    b->node = t.g.scene.create();
    Bullet* p = b.get();
    t.g.field.bullets.push_back(std::move(b));
    return p;
}

}  // namespace

TEST(Overlap, StrictOnBothAxes) {
    // Boxes 32 x 26 and 8 x 16: they touch at 20 units apart across and 21 down.
    struct Case { Vec2 at; bool hit; };
    // The limits are half the sum of the two sizes: (32 + 8) / 2 = 20 across and (26 + 16) / 2 =
    // 21 down. An exact touch is a miss, so 19.9 hits and 20 does not.
    const Case cases[] = {{{19.9f, 0}, true}, {{20, 0}, false}, {{0, 20.9f}, true}, {{0, 21}, false}};
    for (const auto& c : cases) EXPECT_EQ(contacts::overlap({0, 0}, 32, 26, c.at, 8, 16), c.hit) << c.at.x << "," << c.at.y;
}

TEST(Hits, PlainShotDamagesOnceAndIsSpent) {
    CombatRig t;
    Enemy* e = t.enemy({144, 200});
    shot(t, {144, 210}, 5);
    t.g.combat.check_collisions();
    EXPECT_DOUBLE_EQ(e->hp, 995);
    EXPECT_DOUBLE_EQ(e->hit_flash, 0.1);
    EXPECT_TRUE(t.g.field.bullets.empty());
}

TEST(Hits, RailSlugPiercesEveryEnemyOnceOverManyFrames) {
    CombatRig t;
    t.arm(6, 0);
    std::vector<Enemy*> col;
    // The enemies stand at y 380, 340, 300 and 260, straight above the ship placed at 440, so one
    // slug meets them in turn.
    for (int i = 0; i < 4; ++i) col.push_back(t.enemy({144, float(380 - 40 * i)}));
    t.g.run.player_y = 440;
    t.g.combat.fire();
    ASSERT_EQ(t.g.field.bullets.size(), 1u);
    // Bounded at 40 steps of 1/240 s, a sixth of a second, so a slug that never leaves cannot hang
    // the test.
    for (int f = 0; f < 40 && !t.g.field.bullets.empty(); ++f) {
        t.g.combat.update_bullets(1.0 / 240);  // slow steps: the slug overlaps each enemy many times
        t.g.combat.check_collisions();
    }
    for (Enemy* e : col) EXPECT_DOUBLE_EQ(e->hp, 1000 - 12) << e->pos.y;
    ASSERT_FALSE(t.g.field.bullets.empty());
    // Pierce falls by one per enemy, not per overlapping frame: 99 - 4 = 95. The bullet's hit list
    // holds the four enemies already struck, which is what keeps the damage at 12 each.
    EXPECT_EQ(t.g.field.bullets[0]->pierce, 99 - 4);
    EXPECT_EQ(t.g.field.bullets[0]->hit.size(), 4u);
}

// The enemy struck takes the direct hit and the blast, so it loses 2 times the damage for weapon 2
// and 1.7 times for weapon 3. A neighbour inside the radius takes the blast part alone.
TEST(Hits, ExplodingShotsAddTheirBlastToTheEnemyHit) {
    struct Case { int64_t idx; double factor; };
    for (const Case c : {Case{2, 1.0}, Case{3, 0.7}}) {
        CombatRig t;
        t.arm(c.idx, 0);
        t.g.combat.fire();
        Bullet* b = t.g.field.bullets[0].get();
        // Copied before the collision pass, since that pass can remove the bullet.
        double d = b->dmg;
        Enemy* e = t.enemy(b->pos);
        // One unit inside the blast radius, while the next enemy is one unit outside it, so the
        // pair pins down the edge.
        Enemy* side = t.enemy(b->pos + Vec2{float(b->explode - 1), 0});
        Enemy* beyond = t.enemy(b->pos + Vec2{0, float(b->explode + 1)});
        t.g.combat.check_collisions();
        EXPECT_NEAR(e->hp, 1000 - d * (1 + c.factor), 1e-9) << c.idx;
        EXPECT_NEAR(side->hp, 1000 - d * c.factor, 1e-9) << c.idx;
        EXPECT_DOUBLE_EQ(beyond->hp, 1000) << c.idx;
    }
}

TEST(Hits, BlastsAndChainsSpareTheBossButDirectHitsCountOnce) {
    CombatRig t({"--attdebug"});
    Boss* b = t.boss({144, 120});
    t.g.combat.explode_at({144, 120}, 80, 50);
    t.g.combat.chain_zap({144, 150}, 4, 50);
    EXPECT_DOUBLE_EQ(b->hp, 1e9);
    // The expected text is the log's own Russian wording, so rewording that message or changing
    // its number format breaks this check.
    EXPECT_EQ(t.count("взрыв: радиус 80 px, осколки 50.00 урона (×1.00), ядро нет"), 1);
    Bullet* s = shot(t, {144, 120}, 5);
    // A high pierce keeps the shot alive for a second pass over the same boss. The boss_hit flag
    // must then stop it counting again, so pierce drops once, to 98.
    s->pierce = 99;
    t.g.combat.check_collisions();
    t.g.combat.check_collisions();
    EXPECT_TRUE(s->boss_hit);
    EXPECT_EQ(t.g.boss_fight.boss_hits(), 1);
    EXPECT_EQ(s->pierce, 98);
    // A plain shot is spent on the boss.
    shot(t, {144, 120}, 5);
    t.g.combat.check_collisions();
    // The one left is the piercing shot, still over the boss but already marked; the second hit
    // comes from the plain shot alone.
    EXPECT_EQ(t.g.field.bullets.size(), 1u);
    EXPECT_EQ(t.g.boss_fight.boss_hits(), 2);
}

TEST(Chain, JumpsUpToItsCountWithinRangeAtFullDamage) {
    CombatRig t;
    t.arm(7, 6);  // four jumps
    t.g.combat.fire();
    Bullet* b = t.g.field.bullets[0].get();
    double d = b->dmg;
    Vec2 p = b->pos;
    Enemy* first = t.enemy(p);
    std::vector<Enemy*> hops;
    // Neighbours are 140 units apart, with a sideways shift of 0 or 1, and the next but one is 280
    // away, so the chain has to go enemy by enemy. The fifth is as close to the fourth as the
    // others are to each other, so only the jump count spares it.
    for (int i = 1; i <= 5; ++i) hops.push_back(t.enemy(p + Vec2{0, float(-140 * i)} + Vec2{float(i % 2), 0}));
    // At 151 units from the first enemy it is just out of reach, while the 140 unit gaps above are
    // within it.
    Enemy* far_off = t.enemy(p + Vec2{151, 0});
    t.g.combat.check_collisions();
    EXPECT_NEAR(first->hp, 1000 - d, 1e-9);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(hops[size_t(i)]->hp, 1000 - d, 1e-9) << "jump " << i + 1;
    EXPECT_DOUBLE_EQ(hops[4]->hp, 1000) << "only four jumps";
    EXPECT_DOUBLE_EQ(far_off->hp, 1000);
    EXPECT_EQ(t.g.look.fx_front->bolts.size(), 4u);
}

TEST(Bolt, ShapeHasEightPointsAndOneOrTwoBranches) {
    CombatRig t;
    for (int i = 0; i < 20; ++i) t.g.combat.bolt({10, 10}, {10, 110}, Color(1, 1, 1, 1), 0.24, 2.0);
    ASSERT_EQ(t.g.look.fx_front->bolts.size(), 20u);
    int twos = 0;
    for (const Bolt& b : t.g.look.fx_front->bolts) {
        ASSERT_EQ(b.pts.size(), 8u);
        EXPECT_TRUE(b.pts.front() == Vec2(10, 10));
        EXPECT_TRUE(b.pts.back() == Vec2(10, 110));
        // amp = 100 x 0.16 = 16; the jitter is across the bolt only.
        for (size_t k = 1; k < 7; ++k) {
            EXPECT_LE(std::fabs(b.pts[k].x - 10), 16.0f);
            // Inner points are evenly spaced along the bolt in sevenths: the first is at 10 + 100
            // / 7, about 24.3.
            EXPECT_NEAR(b.pts[k].y, 10 + 100.0 * k / 7, 1e-3);
        }
        ASSERT_GE(b.branches.size(), 1u);
        ASSERT_LE(b.branches.size(), 2u);
        twos += b.branches.size() == 2;
        EXPECT_EQ(b.branches[0].size(), 3u);
        EXPECT_DOUBLE_EQ(b.max_life, 0.24);
        EXPECT_DOUBLE_EQ(b.width, 2.0);
    }
    // The number of branches varies from bolt to bolt, so over 20 bolts both one and two must turn
    // up.
    EXPECT_GT(twos, 0);
    EXPECT_LT(twos, 20);
}

TEST(Kill, ScoresFeedsTheFractionAndDropsTheCoin) {
    CombatRig t({"--kills"});
    double f = levels::money_value_f(1, t.g.run.level, t.g.run.diff);
    Enemy* e = t.enemy({100, 200}, 1);
    // Kept beforehand because the kill clears the enemy's own pointer to its sprite.
    Sprite* node = e->node;
    int64_t coins = 0;
    double frac = 0;
    t.g.combat.damage_enemy(e, 5, {100, 200});
    EXPECT_FALSE(e->alive);
    EXPECT_EQ(e->node, nullptr);
    EXPECT_TRUE(node->freed);
    EXPECT_EQ(t.g.run.run_killed, 1);
    frac += f;
    ASSERT_EQ(t.g.field.pickups.size(), 1u);  // every kill is worth at least one coin
    // A big coin carries ten times the value, so dividing by 10 gives back the base whichever kind
    // dropped. The base is the whole part of the kill's worth and the rest is carried over: a
    // worth of 1.3 would pay 1 and keep 0.3.
    coins = t.g.field.pickups[0]->value / (t.g.field.pickups[0]->big ? 10 : 1);
    EXPECT_EQ(coins, int64_t(std::floor(frac)));
    EXPECT_NEAR(t.g.coins.money_frac(), frac - std::floor(frac), 1e-9);
    EXPECT_TRUE(t.g.field.pickups[0]->pos == Vec2(100, 200));
    // The text stops at "value=" because the amount after it depends on whether the coin came out
    // big.
    EXPECT_EQ(t.count("убит tier=0 pts=20 value="), 1);
    // A dead enemy takes no more damage and is not killed twice.
    t.g.combat.damage_enemy(e, 5);
    t.g.combat.kill_enemy(e);
    EXPECT_EQ(t.g.run.run_killed, 1);
    EXPECT_EQ(t.g.field.pickups.size(), 1u);
}

TEST(Kill, ReturningToughEnemyIsWorthDoubleAndLoneOnesLeaveTheAir) {
    CombatRig t({"--kills"});
    Enemy* e = t.enemy({100, 200}, 1, 2);
    e->returning = true;
    e->single = true;
    t.g.enemies.set_single_air_for_test(1);
    // Clears the carried fraction, so the coin's base is exactly the whole part of this one kill.
    t.g.coins.set_money_frac_for_test(0);
    t.g.combat.kill_enemy(e);
    EXPECT_EQ(t.g.enemies.waves().single_air, 0);
    EXPECT_EQ(t.count("убит tier=2 pts=120"), 1);
    // Six units of money go with the 120 points, the same 20 points per unit as the plain kill
    // above.
    double v = levels::money_value_f(6, t.g.run.level, t.g.run.diff);
    ASSERT_EQ(t.g.field.pickups.size(), 1u);
    int64_t base = t.g.field.pickups[0]->value / (t.g.field.pickups[0]->big ? 10 : 1);
    EXPECT_EQ(base, int64_t(std::floor(v)));
    t.g.combat.kill_enemy(t.enemy({50, 50}, 1));
    EXPECT_EQ(t.g.enemies.waves().single_air, 0) << "never below zero";
}

TEST(Kill, BigCoinsComeAboutOneInTwentyFive) {
    CombatRig t;
    int big = 0;
    const int n = 2000;
    for (int i = 0; i < n; ++i) t.g.combat.kill_enemy(t.enemy({100, 100}, 1));
    for (const auto& p : t.g.field.pickups) big += p->big;
    EXPECT_EQ(t.g.field.pickups.size(), size_t(n));
    // One in 25 of 2000 is 80; the bounds are half and double that, 40 and 160, wide enough for
    // chance.
    EXPECT_GT(big, n / 25 / 2);
    EXPECT_LT(big, n / 25 * 2);
}

TEST(Rockets, AnyShotDownsAnEnemyRocketAndIsSpent) {
    CombatRig t({"--attdebug"});
    t.g.enemies.ebullet({144, 200}, {0, 0}, 1, enemy_data::ShotKind::Rocket);
    t.g.enemies.ebullet({144, 200}, {0, 0}, 1, enemy_data::ShotKind::Bolt);  // not hittable
    shot(t, {144, 205});
    t.g.combat.check_collisions();
    ASSERT_EQ(t.g.field.ebullets.size(), 1u);
    EXPECT_EQ(t.g.field.ebullets[0]->kind, enemy_data::ShotKind::Bolt);
    EXPECT_TRUE(t.g.field.bullets.empty());
    EXPECT_EQ(t.g.combat.intercept_hits(), 0) << "only interceptors count";
    t.g.enemies.ebullet({144, 200}, {0, 0}, 1, enemy_data::ShotKind::Rocket);
    Bullet* m = shot(t, {144, 205});
    m->intercept = true;
    // With one pierce to spend, the interception shows up as a drop to 0. The bolt still lying at
    // the same spot must not cost any.
    m->pierce = 1;
    t.g.combat.check_collisions();
    EXPECT_EQ(t.g.combat.intercept_hits(), 1);
    EXPECT_EQ(t.count("перехват: вражеский снаряд сбит ракетой (всего 1)"), 1);
    EXPECT_EQ(m->pierce, 0);
}

TEST(Ship, EnemyShotsRoundTheirDamageAndVanishWhileInvulnerable) {
    struct Case { double dmg; int64_t lost; };
    // Damage is rounded to whole points with a floor of one: 0.3 still costs 1, 1.5 goes up to 2
    // and 2.4 down to 2.
    for (const Case c : {Case{0.3, 1}, Case{1.0, 1}, Case{1.5, 2}, Case{2.4, 2}}) {
        CombatRig t;
        t.g.run.hp = t.g.run.hp_max = 9;
        // Needed for the loss to register: an invulnerable ship swallows the shot at no cost, as
        // the last part checks.
        t.g.run.invuln = 0;
        t.g.enemies.ebullet(t.ship() + Vec2{9, 7}, {0, 0}, c.dmg);
        t.g.combat.check_collisions();
        EXPECT_EQ(t.g.run.hp, 9 - c.lost) << c.dmg;
        EXPECT_TRUE(t.g.field.ebullets.empty());
    }
    CombatRig t;
    t.g.run.invuln = 0.5;
    t.g.enemies.ebullet(t.ship(), {0, 0}, 1);
    t.g.enemies.ebullet(t.ship() + Vec2{30, 0}, {0, 0}, 1);  // a miss: 30 units off
    t.g.combat.check_collisions();
    EXPECT_EQ(t.g.run.hp, t.g.run.hp_max);
    EXPECT_EQ(t.g.field.ebullets.size(), 1u);
}

TEST(Ship, RamKillsTheEnemyCostsThreeAndOnlyOncePerFrame) {
    CombatRig t;
    t.g.run.invuln = 0;
    int64_t hp = t.g.run.hp;
    // Both enemies overlap the ship in the same pass. The first added is handled and starts the
    // invulnerability; the second has to wait for the next pass. Their 1000 hp shows that a ram
    // kills whatever health is left.
    Enemy* a = t.enemy(t.ship() + Vec2{-10, 0}, 1000);
    Enemy* b = t.enemy(t.ship() + Vec2{10, 0}, 1000);
    t.g.combat.check_collisions();
    EXPECT_FALSE(a->alive);
    EXPECT_TRUE(b->alive);
    EXPECT_EQ(t.g.run.hp, hp - 3);
    EXPECT_EQ(t.g.field.pickups.size(), 1u);
    // Invulnerable now: the next ram still kills the enemy but costs nothing.
    t.g.combat.check_collisions();
    EXPECT_FALSE(b->alive);
    EXPECT_EQ(t.g.run.hp, hp - 3);
}

TEST(Ship, NoRamFromEnemiesFlyingInOrAboveTheTop) {
    CombatRig t;
    t.g.run.invuln = 0;
    Enemy* entering = t.enemy(t.ship(), 1000);
    entering->entering = true;
    t.g.combat.check_collisions();
    EXPECT_TRUE(entering->alive);
    // A squadron member on its route rams even while it is entering.
    entering->raid = true;
    t.g.combat.check_collisions();
    EXPECT_FALSE(entering->alive);
    // The squadron member's ram has just made the ship invulnerable, so this is reset; otherwise
    // unchanged hp would prove nothing about the high enemy.
    t.g.run.invuln = 0;
    int64_t hp = t.g.run.hp;
    t.g.run.player_y = 30;
    // Just 11 units above the ship, so it is the enemy's own height near the top edge, not the
    // distance, that prevents the ram.
    Enemy* high = t.enemy({144, 19}, 1000);
    t.g.combat.check_collisions();
    EXPECT_TRUE(high->alive);
    EXPECT_EQ(t.g.run.hp, hp);
}
