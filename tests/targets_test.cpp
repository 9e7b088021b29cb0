// The seeking and lock-on targets, on a field built by hand: no game behind them.
#include <gtest/gtest.h>
#include <memory>
#include "combat/targets.h"

namespace {

Enemy* add_enemy(Field& f, Vec2 pos, bool alive = true) {
    f.enemies.push_back(std::make_unique<Enemy>());
    f.enemies.back()->pos = pos;
    f.enemies.back()->alive = alive;
    return f.enemies.back().get();
}

}  // namespace

// Lock-on picks count round the living targets nearest first; the boss is one of them; a
// negative pick counts as its size; ties keep the field's order.
TEST(Targets, LockPicksRoundTheLivingNearestFirst) {
    Field f;
    Enemy* far = add_enemy(f, {100, 0});
    add_enemy(f, {5, 0}, false);  // dead: never a target, though it is the nearest
    Enemy* near = add_enemy(f, {10, 0});
    Enemy* tie = add_enemy(f, {-10, 0});
    Boss boss;
    boss.pos = {0, 50};
    struct Case { int64_t pick; const Boss* boss; Enemy* want; bool want_boss; };
    const Case cases[] = {
        {0, nullptr, near, false}, {1, nullptr, tie, false}, {2, nullptr, far, false},
        {3, nullptr, near, false}, {-1, nullptr, tie, false}, {-5, nullptr, far, false},
        {2, &boss, nullptr, true}, {3, &boss, far, false}, {4, &boss, near, false},
    };
    for (const Case& c : cases) {
        Enemy* e = reinterpret_cast<Enemy*>(&f);  // anything but the answer
        bool is_boss = !c.want_boss;
        ASSERT_TRUE(targets::lock(f, c.boss, {0, 0}, c.pick, e, is_boss)) << c.pick;
        EXPECT_EQ(e, c.want) << c.pick;
        EXPECT_EQ(is_boss, c.want_boss) << c.pick;
    }
}

TEST(Targets, LockWithNothingAliveFindsNothing) {
    Field f;
    add_enemy(f, {10, 0}, false);
    Boss dead;
    dead.alive = false;
    Enemy* e = f.enemies.back().get();
    bool is_boss = true;
    EXPECT_FALSE(targets::lock(f, &dead, {0, 0}, 0, e, is_boss));
    EXPECT_EQ(e, nullptr);
    EXPECT_FALSE(is_boss);
}

// Seekers turn to the nearest within reach (reach itself is out), interceptors only to shots
// that can be shot down, and a nearer boss wins over the enemies.
TEST(Targets, SeekersTakeTheNearestWithinReach) {
    Field f;
    add_enemy(f, {30, 0});
    add_enemy(f, {20, 0}, false);
    Vec2 out{-1, -1};
    EXPECT_FALSE(targets::homing(f, nullptr, {0, 0}, 30.0, out));
    ASSERT_TRUE(targets::homing(f, nullptr, {0, 0}, 30.5, out));
    EXPECT_EQ(out.x, 30);
    Boss boss;
    boss.pos = {0, 25};
    ASSERT_TRUE(targets::homing(f, &boss, {0, 0}, 100.0, out));
    EXPECT_EQ(out.y, 25);
    boss.pos = {0, 40};  // farther than the enemy: the enemy stays the target
    ASSERT_TRUE(targets::homing(f, &boss, {0, 0}, 100.0, out));
    EXPECT_EQ(out.x, 30);
    EXPECT_EQ(out.y, 0);

    for (int i = 0; i < 2; ++i) {
        f.ebullets.push_back(std::make_unique<Bullet>());
        f.ebullets.back()->pos = {float(10 + 10 * i), 0};
        f.ebullets.back()->hittable = i == 1;
    }
    out = {-1, -1};
    ASSERT_TRUE(targets::intercept(f, {0, 0}, 60.0, out));
    EXPECT_EQ(out.x, 20);
    f.ebullets.back()->hittable = false;
    EXPECT_FALSE(targets::intercept(f, {0, 0}, 60.0, out));
}
