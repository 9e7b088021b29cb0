// Firing: the volley of every weapon by gun level, the projectile records, lock-on targets,
// the tesla's strikes and the cooldown.
#include <gtest/gtest.h>
#include <cmath>
#include "tables/weapons_data.h"
#include "combat_fixture.h"
#include "gfx/fx.h"

namespace {

struct Shot { double dx, deg; };
struct VolleyCase {
    int64_t idx, lvl;
    std::vector<Shot> shots;  // x from the ship's centre in units, angle in degrees
    double dmg;               // per projectile
};

}  // namespace

TEST(Volley, PatternsByWeaponAndLevel) {
    // Offsets are mask px x 2, rounded to whole units; damage is base x (1 + 0.1 x effective
    // level) x the volley factor.
    const VolleyCase cases[] = {
        {0, 0, {{0, 0}}, 2.0},
        {0, 2, {{0, 0}}, 2.4},
        {0, 3, {{-7, 0}, {7, 0}}, 2.4 * 0.7},
        {0, 6, {{-14, 0}, {0, 0}, {14, 0}}, 2.0 * 1.4 * 0.7},
        {0, 10, {{-14, 0}, {0, 0}, {14, 0}}, 2.0 * 1.8 * 0.7},
        {1, 0, {{0, -9}, {0, 0}, {0, 9}}, 1.97},
        {1, 3, {{0, -13.5}, {0, -4.5}, {0, 4.5}, {0, 13.5}}, 1.97 * 1.2},
        {1, 6, {{0, -18}, {0, -9}, {0, 0}, {0, 9}, {0, 18}}, 1.97 * 1.4},
        {1, 10, {{0, -18}, {0, -9}, {0, 0}, {0, 9}, {0, 18}}, 1.97 * 1.8},
        {2, 0, {{0, 0}}, 7.5},
        {2, 10, {{0, 0}}, 15.0},
        {3, 0, {{-20, -7}, {20, 7}}, 3.0},
        {3, 3, {{-20, -7}, {0, 0}, {20, 7}}, 3.0 * 1.2 * 0.7},
        {3, 6, {{-20, -7}, {-7, -7.0 / 3}, {7, 7.0 / 3}, {20, 7}}, 3.0 * 1.4 * 0.7},
        {3, 10, {{-20, -7}, {-7, -7.0 / 3}, {7, 7.0 / 3}, {20, 7}}, 3.0 * 1.8 * 0.7},
        {4, 0, {{0, 0}}, 3.4},
        {4, 3, {{0, 0}, {0, 0}}, 3.4 * 1.3 * 0.48},
        {4, 6, {{0, 0}, {0, 0}, {0, 0}}, 3.4 * 1.6 * 0.4},
        {6, 0, {{0, 0}}, 12.0},
        {6, 3, {{-9, 0}, {9, 0}}, 12.0 * 1.3 * 0.49},
        {6, 6, {{-18, 0}, {0, 0}, {18, 0}}, 12.0 * 1.6 * 0.36},
        {6, 10, {{-18, 0}, {0, 0}, {18, 0}}, 24.0 * 0.36},
        {7, 6, {{0, 0}}, 4.7 * 1.6},
        {8, 3, {{0, 0}}, 7.0 * 1.3},
    };
    for (const auto& c : cases) {
        CombatRig t;
        t.arm(c.idx, c.lvl);
        t.g.combat.fire();
        const auto& w = weapons_data::weapon(c.idx);
        std::string tag = w.name + " lvl " + std::to_string(c.lvl);
        ASSERT_EQ(t.g.field.bullets.size(), c.shots.size()) << tag;
        for (size_t i = 0; i < c.shots.size(); ++i) {
            const Bullet& b = *t.g.field.bullets[i];
            EXPECT_FLOAT_EQ(b.pos.x, float(std::round(144 + c.shots[i].dx))) << tag << " shot " << i;
            EXPECT_FLOAT_EQ(b.pos.y, 440 - 24) << tag;
            EXPECT_NEAR(CombatRig::deg(b), c.shots[i].deg, 1e-4) << tag << " shot " << i;
            EXPECT_NEAR(b.vel.length(), w.speed, 1e-3) << tag;
            EXPECT_NEAR(b.dmg, c.dmg, 1e-9) << tag;
            EXPECT_DOUBLE_EQ(b.w, w.w * 2) << tag;
            EXPECT_DOUBLE_EQ(b.h, w.h * 2) << tag;
            EXPECT_DOUBLE_EQ(b.max_life, 5.0) << tag;
            EXPECT_TRUE(b.start == b.pos) << tag;
            ASSERT_NE(b.node, nullptr);
            EXPECT_TRUE(b.node->texture && b.node->material) << tag;
        }
        // One muzzle flash per projectile, on the ship 16 units above its centre.
        ASSERT_EQ(t.g.field.muzzle_flashes.size(), c.shots.size()) << tag;
        EXPECT_EQ(t.g.field.muzzle_flashes[0]->node->parent, t.g.ship);
        EXPECT_FLOAT_EQ(t.g.field.muzzle_flashes[0]->node->pos.y, -16);
        EXPECT_DOUBLE_EQ(t.g.run.fire_cd, t.g.combat.gun_rate(c.idx)) << tag;
    }
}

TEST(Volley, RecordFlagsFollowTheWeapon) {
    struct Case {
        int64_t idx, lvl;
        double explode, aoe;
        int64_t pierce, chain;
        bool rocket, aim, hot, intercept, core;
        double range;
    };
    const Case cases[] = {
        {0, 9, 0, 1, 0, 0, false, false, false, false, false, 0},
        {0, 10, 0, 1, 0, 0, false, false, true, false, false, 0},
        {2, 0, 30, 1.0, 0, 0, false, false, false, false, false, 0},
        {2, 3, 45, 1.0, 0, 0, false, false, false, false, false, 0},
        {2, 10, 65, 1.0, 0, 0, false, false, true, false, true, 0},
        {3, 6, 14, 0.7, 0, 0, true, false, false, true, false, 0},
        {4, 0, 0, 1, 0, 0, false, true, false, false, false, 0},
        {6, 0, 0, 1, 99, 0, false, false, false, false, false, 0},
        {7, 0, 0, 1, 0, 2, false, false, false, false, false, 0},
        {7, 3, 0, 1, 0, 3, false, false, false, false, false, 0},
        {7, 10, 0, 1, 0, 4, false, false, false, false, false, 0},
        {8, 0, 40, 1, 0, 0, false, false, false, false, false, 430},
        {8, 6, 70, 1, 0, 0, false, false, false, false, false, 430},
    };
    for (const auto& c : cases) {
        CombatRig t;
        t.arm(c.idx, c.lvl);
        t.g.combat.fire();
        ASSERT_FALSE(t.g.field.bullets.empty());
        const Bullet& b = *t.g.field.bullets[0];
        std::string tag = weapons_data::weapon(c.idx).name + " lvl " + std::to_string(c.lvl);
        EXPECT_DOUBLE_EQ(b.explode, c.explode) << tag;
        EXPECT_DOUBLE_EQ(b.aoe_scale, c.aoe) << tag;
        EXPECT_EQ(b.pierce, c.pierce) << tag;
        EXPECT_EQ(b.chain, c.chain) << tag;
        EXPECT_EQ(b.rocket, c.rocket) << tag;
        EXPECT_EQ(b.aim, c.aim) << tag;
        EXPECT_EQ(b.hot, c.hot) << tag;
        EXPECT_EQ(b.intercept, c.intercept) << tag;
        EXPECT_EQ(b.explode_core, c.core) << tag;
        EXPECT_DOUBLE_EQ(b.range, c.range) << tag;
    }
    // A maxed VULCAN takes its hot colour; a PLASMA core is its maxed colour.
    CombatRig t;
    t.arm(0, 10);
    t.g.combat.fire();
    EXPECT_TRUE(t.g.field.bullets[0]->flash == Color::hex(weapons_data::weapon(0).prog.color_max.c_str()));
    EXPECT_FALSE(t.g.field.bullets[0]->flash == Color::hex(weapons_data::weapon(0).color.c_str()));
    t.arm(2, 10);
    t.g.combat.fire();
    EXPECT_TRUE(t.g.field.bullets.back()->core_color == Color::hex("e8d0ff"));
}

TEST(Volley, FirstFrameOfALevelFiresAndTheLaserFiresNothing) {
    {
        Harness h({"--hangar", "--noside", "--sndlog"});
        h.tap_key(Key::Space);  // the level starts in the first of these two frames
        EXPECT_EQ(h.game->screen, Screen::Play);
        EXPECT_FALSE(h.game->field.bullets.empty());
        EXPECT_TRUE(h.saw("sfx wpn_vulcan"));
    }
    {
        Harness h({"--hangar", "--noside", "--sndlog", "--wpn=6"});
        h.tap_key(Key::Space);
        h.steps(30);
        EXPECT_EQ(h.game->run.weapon_idx, 5);
        EXPECT_TRUE(h.game->field.bullets.empty());
        EXPECT_FALSE(h.saw("sfx wpn_laser"));
    }
}

TEST(Volley, CooldownIsAssignedNotAdded) {
    CombatRig t;
    t.arm(0, 0);
    t.g.run.fire_cd = 0;
    int volleys = 0;
    for (int i = 0; i < 60; ++i) {
        size_t before = t.g.field.bullets.size();
        t.g._update_player(1.0 / 60);
        volleys += t.g.field.bullets.size() > before ? 1 : 0;
    }
    // Every 0.3 s, on the first frame at or after the interval: frames 0, 18, 36, 54.
    EXPECT_EQ(volleys, 4);
}

TEST(LockOn, DartsGoToTheNearestTargetsInTurn) {
    CombatRig t;
    t.arm(4, 6);
    Enemy* near = t.enemy({144, 300});
    Enemy* far = t.enemy({144, 100});
    t.g.combat.fire();
    ASSERT_EQ(t.g.field.bullets.size(), 3u);
    EXPECT_EQ(t.g.field.bullets[0]->lock, near);
    EXPECT_EQ(t.g.field.bullets[1]->lock, far);
    EXPECT_EQ(t.g.field.bullets[2]->lock, near);
    for (auto& b : t.g.field.bullets) EXPECT_TRUE(b->aim);

    // The boss is a target like any other, by its distance.
    t.g.field.bullets.clear();
    far->alive = false;
    t.boss({144, 120});
    t.g.combat.fire();
    EXPECT_EQ(t.g.field.bullets[0]->lock, near);
    EXPECT_TRUE(t.g.field.bullets[1]->lock_boss);
    EXPECT_EQ(t.g.field.bullets[1]->lock, nullptr);
}

TEST(LockOn, NothingAliveLeavesWithoutALock) {
    CombatRig t;
    t.arm(4, 6);
    t.enemy({144, 300})->alive = false;
    t.g.combat.fire();
    ASSERT_EQ(t.g.field.bullets.size(), 3u);
    for (auto& b : t.g.field.bullets) {
        EXPECT_EQ(b->lock, nullptr);
        EXPECT_FALSE(b->lock_boss);
        EXPECT_TRUE(b->aim);
    }
}

TEST(Tesla, StrikesByLevelWithFalloffAndRepeat) {
    {
        CombatRig t;
        t.arm(9, 1);
        double d = t.g.combat.gun_dmg(9);
        Enemy* a = t.enemy({144, 300});
        Enemy* b = t.enemy({144, 250});
        Enemy* c = t.enemy({144, 200});
        t.g.combat.fire();
        EXPECT_TRUE(t.g.field.bullets.empty());
        EXPECT_NEAR(a->hp, 1000 - d, 1e-9);
        EXPECT_DOUBLE_EQ(b->hp, 1000);
        EXPECT_DOUBLE_EQ(c->hp, 1000);
        EXPECT_DOUBLE_EQ(t.g.combat.tesla_pulse(), 1);
    }
    {
        CombatRig t;
        t.arm(9, 10);
        double d = t.g.combat.gun_dmg(9);
        Enemy* a = t.enemy({144, 300});
        Enemy* b = t.enemy({144, 100});
        t.g.combat.fire();
        EXPECT_NEAR(a->hp, 1000 - d * (1.0 + 0.5), 1e-9);
        EXPECT_NEAR(b->hp, 1000 - d * 0.7, 1e-9);
        EXPECT_EQ(t.g.look.fx_front->bolts.size(), 3u);
    }
    {
        // Level 6, one target: two strikes of 1.0 and 0.5.
        CombatRig t;
        t.arm(9, 6);
        Enemy* a = t.enemy({144, 300});
        t.g.combat.fire();
        EXPECT_NEAR(a->hp, 1000 - t.g.combat.gun_dmg(9) * 1.5, 1e-9);
    }
}

TEST(Tesla, ReachDecidesAndNothingInReachRetriesSoon) {
    CombatRig t({"--sndlog"});
    t.arm(9, 0);  // reach 240 from (144, 432)
    Enemy* out = t.enemy({144, 432 - 241});
    Enemy* dead = t.enemy({144, 400});
    dead->alive = false;
    t.g.combat.fire();
    EXPECT_DOUBLE_EQ(out->hp, 1000);
    EXPECT_DOUBLE_EQ(t.g.run.fire_cd, 0.1);
    EXPECT_EQ(t.count("sfx wpn_tesla"), 1);
    Enemy* in = t.enemy({144, 432 - 239});
    t.g.combat.fire();
    EXPECT_LT(in->hp, 1000);
    EXPECT_DOUBLE_EQ(t.g.run.fire_cd, t.g.combat.gun_rate(9));
}

TEST(Tesla, StrikeOnAnEnemyRocketRemovesIt) {
    CombatRig t({"--attdebug"});
    t.arm(9, 0);
    t.g.enemies.ebullet({144, 350}, {0, 10}, 1, enemy_data::ShotKind::Rocket);
    t.g.enemies.ebullet({150, 350}, {0, 10}, 1, enemy_data::ShotKind::Bolt);  // not hittable: never a target
    t.g.combat.fire();
    ASSERT_EQ(t.g.field.ebullets.size(), 1u);
    EXPECT_EQ(t.g.field.ebullets[0]->kind, enemy_data::ShotKind::Bolt);
    EXPECT_EQ(t.g.combat.intercept_hits(), 1);
    EXPECT_EQ(t.count("тесла: сбит вражеский снаряд (всего 1)"), 1);
    EXPECT_EQ(t.count("разряд: цель «ebullet» на 82 px"), 1);
    EXPECT_EQ(t.count("тесла: врагов 0, снарядов в радиусе 1, ближайший 9900000000 px, в радиусе 240 целей 1, разрядов 1"), 1);
}

TEST(Volley, AttackDebugLines) {
    CombatRig t({"--attdebug"});
    t.arm(0, 6);
    t.g.combat.fire();
    EXPECT_EQ(t.count("прогрессия: lvl 6, пуль 3, шаг 7, урон 2.80, интервал 0.278 (учёт уровня 4)"), 1);
    t.arm(1, 6);
    t.g.combat.fire();
    EXPECT_EQ(t.count("ствол lvl 6: пуль 5, веер [-18.0, -9.0, 0.0, 9.0, 18.0], смещения [0.0, 0.0, 0.0, 0.0, 0.0], урон пули 2.76"), 1);
    t.arm(1, 2);
    t.g.combat.fire();
    EXPECT_EQ(t.count("ствол lvl 2"), 0);
}

TEST(Sprites, BuildersAreCachedAndTheBulletBodyHasLightEnds) {
    CombatRig t;
    Color c = Color::hex("9ff6ff");
    TexturePtr b = t.g.combat.bullet_tex(4, 8, c);
    EXPECT_EQ(b, t.g.combat.bullet_tex(4, 8, c));
    EXPECT_NE(b, t.g.combat.bullet_tex(4, 9, c));
    EXPECT_EQ(t.g.combat.procket_tex(c), t.g.combat.procket_tex(c));
    EXPECT_EQ(t.g.combat.smart_tex(c), t.g.combat.smart_tex(c));
    ASSERT_EQ(b->width(), 20);
    ASSERT_EQ(b->height(), 28);
    // Body 8 x 16 px at (6, 6): rows 0-4 and the last 3 lighter, the middle in the colour.
    auto px = [&](int x, int y) { return b->image.at(x, y); };
    EXPECT_EQ(px(5, 10)[3], 0);
    EXPECT_EQ(px(6, 6)[3], 255);
    Color light = c.lerp(Color(1, 1, 1, 1), 0.6f);
    EXPECT_NEAR(px(8, 6 + 4)[0], light.r * 255, 1.0);
    EXPECT_NEAR(px(8, 6 + 5)[0], c.r * 255, 1.0);
    EXPECT_NEAR(px(8, 6 + 12)[0], c.r * 255, 1.0);
    EXPECT_NEAR(px(8, 6 + 13)[0], light.r * 255, 1.0);
    EXPECT_EQ(px(8, 6 + 16)[3], 0);
}
