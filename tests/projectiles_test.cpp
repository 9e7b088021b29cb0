// Projectile flight: steering toward targets, locks that are lost, interception, range
// bursts and the ways a projectile leaves the field.
#include <gtest/gtest.h>
#include <cmath>
#include "combat_fixture.h"
#include "gfx/fx.h"

namespace {

constexpr double DT = 1.0 / 60;

Bullet* shot(CombatRig& t, Vec2 pos, Vec2 vel, double homing = 0) {
    auto b = std::make_unique<Bullet>();
    b->pos = b->start = pos;
    b->vel = vel;
    b->homing = homing;
    b->max_life = 5.0;
    Bullet* p = b.get();
    t.g.field.bullets.push_back(std::move(b));
    return p;
}

double heading(Vec2 v) { return std::atan2(v.x, -v.y); }

}  // namespace

TEST(Flight, SeekerTurnsItsShareOfTheAngleAndKeepsItsSpeed) {
    CombatRig t;
    // Straight up, the target 90 degrees to the right: homing 3 turns 3/60 of the way.
    t.enemy({300, 200});
    Bullet* b = shot(t, {100, 200}, {0, -300}, 3.0);
    t.g.combat.update_bullets(DT);
    EXPECT_NEAR(heading(b->vel), M_PI / 2 * 3.0 * DT, 1e-5);
    EXPECT_NEAR(b->vel.length(), 300, 1e-3);
    // A homing factor above the frame rate turns all the way at once.
    Bullet* c = shot(t, {100, 200}, {0, -300}, 100.0);
    t.g.combat.update_bullets(DT);
    EXPECT_NEAR(heading(c->vel), M_PI / 2, 1e-4);
}

TEST(Flight, SeekerIgnoresTargetsBeyondReachAndDeadOnes) {
    CombatRig t;
    t.enemy({100, 200 - 501});
    t.enemy({110, 200})->alive = false;
    Bullet* b = shot(t, {100, 200}, {0, -300}, 3.0);
    t.g.combat.update_bullets(DT);
    EXPECT_FLOAT_EQ(b->vel.x, 0);
    EXPECT_FLOAT_EQ(b->pos.y, 200 - 5);
}

TEST(Flight, LostLockIsDroppedForGoodThenSeeksTheNearest) {
    CombatRig t;
    Enemy* locked = t.enemy({40, 100});
    Enemy* other = t.enemy({250, 200});
    Bullet* b = shot(t, {144, 300}, {0, -300}, 2.0);
    b->lock = locked;
    b->aim = true;
    t.g.combat.update_bullets(DT);
    EXPECT_LT(b->vel.x, 0) << "steers for its lock, not the nearer enemy";
    locked->alive = false;
    t.g.combat.update_bullets(DT);
    EXPECT_EQ(b->lock, nullptr);
    locked->alive = true;  // even if it came back, the lock stays dropped
    for (int i = 0; i < 30; ++i) t.g.combat.update_bullets(DT);
    EXPECT_GT(b->vel.x, 0) << "now seeks the nearest";
    (void)other;
    // A boss lock is dropped the same way when the boss is gone.
    Bullet* c = shot(t, {144, 300}, {0, -300}, 2.0);
    c->lock_boss = true;
    t.g.combat.update_bullets(DT);
    EXPECT_FALSE(c->lock_boss);
}

TEST(Flight, InterceptorTurnsToARocketWithinSixtyFirst) {
    CombatRig t;
    t.enemy({144, 250});  // straight ahead
    t.g.enemies.ebullet({144 + 50, 300}, {0, 0}, 1, enemy_data::ShotKind::Rocket);
    Bullet* b = shot(t, {144, 300}, {0, -300}, 3.0);
    b->intercept = true;
    t.g.combat.update_bullets(DT);
    EXPECT_GT(b->vel.x, 0) << "toward the rocket";
    // Beyond 60 units the rocket is not chased.
    CombatRig u;
    u.enemy({144, 250});
    u.g.enemies.ebullet({144 + 61, 300}, {0, 0}, 1, enemy_data::ShotKind::Rocket);
    Bullet* c = shot(u, {144, 300}, {0, -300}, 3.0);
    c->intercept = true;
    u.g.combat.update_bullets(DT);
    EXPECT_NEAR(c->vel.x, 0, 1e-4);
}

TEST(Flight, FlakBurstsAtItsRangeUnlessItLeftTheFieldFirst) {
    CombatRig t;
    t.arm(8, 0);
    t.g.run.player_y = 460;
    t.g.combat.fire();
    ASSERT_EQ(t.g.field.bullets.size(), 1u);
    Vec2 start = t.g.field.bullets[0]->start;
    Enemy* near_end = t.enemy({144 + 30, float(start.y - 430)});  // off the flight line, inside the blast
    size_t blasts = t.g.look.fx_front->blasts.size();
    int frames = 0;
    while (!t.g.field.bullets.empty() && frames < 200) {
        t.g.combat.update_bullets(DT);
        ++frames;
    }
    EXPECT_EQ(frames, int(std::floor(430 / (520 * DT))) + 1);
    EXPECT_EQ(t.g.look.fx_front->blasts.size(), blasts + 1);
    EXPECT_NEAR(near_end->hp, 1000 - 7.0, 1e-9);

    CombatRig u;
    u.arm(8, 0);
    u.g.run.player_y = 300;  // 430 units up would be far above the top edge
    u.g.combat.fire();
    size_t before = u.g.look.fx_front->blasts.size();
    for (int i = 0; i < 200 && !u.g.field.bullets.empty(); ++i) u.g.combat.update_bullets(DT);
    EXPECT_TRUE(u.g.field.bullets.empty());
    EXPECT_EQ(u.g.look.fx_front->blasts.size(), before);
}

TEST(Flight, LeavesTheFieldOrOutlivesItsLife) {
    struct Case { Vec2 pos, vel; double life; bool stays; };
    const Case cases[] = {
        {{144, -23}, {0, 0}, 0, true},
        {{144, -25}, {0, 0}, 0, false},
        {{-25, 200}, {0, 0}, 0, false},
        {{313, 200}, {0, 0}, 0, false},
        {{144, 512 + 25}, {0, 0}, 0, false},
        {{144, 200}, {0, 0}, 4.99, true},
        {{144, 200}, {0, 0}, 5.0, false},
    };
    for (const auto& c : cases) {
        CombatRig t;
        Bullet* b = shot(t, c.pos, c.vel);
        b->life = c.life;
        t.g.combat.update_bullets(0.001);
        EXPECT_EQ(!t.g.field.bullets.empty(), c.stays) << c.pos.x << "," << c.pos.y << " life " << c.life;
    }
}

TEST(Flight, SeekingMissileFacesItsFlightAndTrailsSparks) {
    CombatRig t;
    Bullet* b = shot(t, {144, 300}, {100, -100});
    b->rocket = true;
    b->node = t.g.scene.create();
    size_t sparks = t.g.look.fx_front->sparks.size();
    for (int i = 0; i < 12; ++i) t.g.combat.update_bullets(DT);
    EXPECT_NEAR(b->node->rotation, M_PI / 4, 1e-5);
    EXPECT_FLOAT_EQ(b->node->pos.x, b->pos.x);
    // 0.2 s of flight passes 0.07 s and 0.14 s: two puffs of a hit spark.
    EXPECT_EQ(t.g.look.fx_front->sparks.size(), sparks + 2 * 3);
}
