// Side pods and their rockets, muzzle flashes and engine flames.
#include <gtest/gtest.h>
#include <cmath>
#include "combat_fixture.h"
#include "gfx/fx.h"

namespace {

// Checks the pods beside the ship, their rockets, the muzzle flashes and the engine flames. Some
// tests build a CombatRig and call single combat updates with a step of DT, so that one effect is
// seen alone; others run whole Harness frames from the hangar into a run to check timing. The
// expected positions rest on the rig's ship standing at 144, 440.
constexpr double DT = 1.0 / 60;

// Tells the pods' rockets by their lifetime, which the volley sets to exactly 3.0; a rocket with
// another lifetime is not counted.
int side_rockets(const Game& g) {
    int n = 0;
    for (const auto& b : g.field.bullets) n += b->rocket && b->max_life == 3.0;
    return n;
}

}  // namespace

// The cases fit 26 toward the pod's side less 0.11 of the sideways speed, with the distance then
// held between 20 and 62. At -100 the left pod gets -26 + 11 = -15, pushed out to -20. At 300 the
// right one gets 26 - 33 = -7, so it changes sides and stands at -20.
TEST(Pods, WantedOffsetTrailsTheShip) {
    struct Case { double side, vx, want; };
    const Case cases[] = {
        {-1, 0, -26}, {1, 0, 26},
        {-1, -100, -20}, {1, -100, 37},     // moving left drags both pods right
        {1, 300, -20},                     // past ~236 units/s the right pod flips left
        {-1, 1000, -62}, {1, -1000, 62},   // never more than 62 away
        {1, 26 / 0.11, 20},                // exactly 0: the pod's own side
    };
    CombatRig t;
    for (const auto& c : cases) {
        Vec2 w = t.g.combat.pod_want_offset(c.side, {float(c.vx), 50});
        EXPECT_NEAR(w.x, c.want, 1e-3) << c.side << " at " << c.vx;
        EXPECT_FLOAT_EQ(w.y, 0);
    }
}

TEST(Pods, RestBesideTheShipAndFollowWithLag) {
    CombatRig t;
    t.g.combat.snap_side_pods();
    EXPECT_FLOAT_EQ(t.g.combat.pod_a()->pos.x, 144 - 26);
    EXPECT_FLOAT_EQ(t.g.combat.pod_b()->pos.x, 144 + 26);
    EXPECT_FLOAT_EQ(t.g.combat.pod_a()->pos.y, 440);
    EXPECT_TRUE(t.g.combat.pod_a()->visible);
    // Moving left at 100 units/s: the offsets close in on -20 and +37. From the right, so
    // that the two seconds of it stay on the field.
    t.g.run.ship_anchor.x = 260;
    // Takes in the jump to 260 before the loop, since the pods judge speed by how far the anchor
    // moved between updates. The 120 steps then end at x 60.
    t.g.combat.update_side_pods(DT);
    for (int i = 0; i < 120; ++i) {
        t.g.run.ship_anchor.x -= float(100 * DT);
        t.g.combat.update_side_pods(DT);
    }
    EXPECT_NEAR(t.g.combat.pod_off_a().x, -20, 0.05);
    EXPECT_NEAR(t.g.combat.pod_off_b().x, 37, 0.05);
    EXPECT_FLOAT_EQ(t.g.combat.pod_b()->pos.x, std::round(t.g.run.ship_anchor.x + t.g.combat.pod_off_b().x));
}

TEST(Pods, RocketVolleyByUpgradeLevel) {
    struct Case { int64_t lvl; double rate, dmg, homing; };
    const Case cases[] = {{0, 1.3, 1.0, 0.2}, {5, 1.025, 2.1, 0.65}, {10, 0.75, 3.2, 1.1}};
    for (const auto& c : cases) {
        CombatRig t;
        t.g.prog.rocket_lvl = c.lvl;
        t.g.combat.snap_side_pods();
        t.g.combat.fire_side_rockets();
        EXPECT_NEAR(t.g.run.rocket_cd, c.rate, 1e-9) << c.lvl;
        ASSERT_EQ(t.g.field.bullets.size(), 2u);
        const Vec2 starts[] = {{144 - 26, 440 - 9}, {144 + 26, 440 - 9}};
        for (int i = 0; i < 2; ++i) {
            const Bullet& b = *t.g.field.bullets[size_t(i)];
            EXPECT_TRUE(b.pos == starts[i]) << c.lvl << " rocket " << i;
            EXPECT_NEAR(b.dmg, c.dmg, 1e-9);
            EXPECT_NEAR(b.homing, c.homing, 1e-9);
            EXPECT_TRUE(b.vel == Vec2(0, -360));
            EXPECT_DOUBLE_EQ(b.w, 6);
            EXPECT_DOUBLE_EQ(b.h, 12);
            EXPECT_TRUE(b.rocket);
            EXPECT_DOUBLE_EQ(b.max_life, 3.0);
            EXPECT_DOUBLE_EQ(b.explode, 0);
            EXPECT_EQ(b.pierce, 0);
        }
        EXPECT_DOUBLE_EQ(t.g.combat.pod_kick_a(), 3.4);
        ASSERT_EQ(t.g.field.muzzle_flashes.size(), 2u);
        EXPECT_EQ(t.g.field.muzzle_flashes[0]->node->parent, t.g.combat.pod_a());
        EXPECT_EQ(t.g.field.muzzle_flashes[1]->node->parent, t.g.combat.pod_b());
    }
    // The minimum interval holds however high the level.
    CombatRig t;
    // The same line would give 1.3 - 30 * 0.055 = -0.35 s here, so the floor of 0.45 applies.
    t.g.prog.rocket_lvl = 30;
    EXPECT_DOUBLE_EQ(t.g.combat.side_rocket_rate(), 0.45);
}

TEST(Pods, FirstSalvoLeavesPointSevenSecondsIntoTheRun) {
    Harness h({"--hangar", "--norhythm"});
    Game& g = *h.game;
    h.key_down(Key::Space);
    h.step();
    h.key_up(Key::Space);
    ASSERT_EQ(g.screen, Screen::Play);
    double fired_at = -1;
    for (int i = 0; i < 120 && fired_at < 0; ++i) {
        h.step();
        if (g.combat.rocket_salvos() > 0) fired_at = g.run.level_clock;
    }
    // 0.7 s is 42 frames; one more is allowed because the summed frame times may round to just
    // under it.
    EXPECT_GE(fired_at, 0.7 - 1e-9);
    EXPECT_LE(fired_at, 0.7 + DT + 1e-9);
    EXPECT_EQ(side_rockets(g), 2);
    // The recoil pushes the pods down and settles.
    EXPECT_GT(g.combat.pod_kick_a(), 0.5);
    h.steps(60);
    EXPECT_LT(g.combat.pod_kick_a(), 0.01);
}

TEST(Pods, NoSideSwitchShowsThePodsButNeverFires) {
    Harness h({"--hangar", "--noside", "--norhythm", "--wpn=6"});  // the laser spawns no projectiles
    Game& g = *h.game;
    h.tap_key(Key::Space);
    // Three seconds have room for volleys at about 0.7 and 2.0 s, so a count of 0 is not a matter
    // of timing.
    h.steps(180);
    EXPECT_EQ(g.combat.rocket_salvos(), 0);
    EXPECT_EQ(side_rockets(g), 0);
    EXPECT_TRUE(g.combat.pod_a()->visible && g.combat.pod_b()->visible);
}

TEST(Pods, SideLogLineEverySecond) {
    Harness h({"--hangar", "--sidelog", "--norhythm"});
    h.tap_key(Key::Space);
    h.run_until(h.game->time + 2.05);
    int n = 0;
    for (const auto& l : h.out) n += l.rfind("sidelog: t=", 0) == 0;
    EXPECT_GE(n, 2);
    EXPECT_LE(n, 3);
    // The first volley leaves at 0.7 s and the second 1.3 s later, so a line written at about 1 s
    // reports one.
    EXPECT_TRUE(h.saw("lvl=0 темп=1.30 с урон=1.00 залпов=1 ракет на поле="));
}

TEST(Looks, HangarPodsWithoutFlamesAndNothingAfterTheFlyOff) {
    CombatRig t;
    t.g._goto_hangar();
    t.g.frame(DT);
    EXPECT_TRUE(t.g.combat.pod_a()->visible);
    EXPECT_FALSE(t.g.combat.flame_a()->visible);
    EXPECT_FLOAT_EQ(t.g.combat.pod_b()->pos.x, t.g.ship->pos.x + 26);
    t.g.screen = Screen::Complete;
    t.g.run.player_y = 100;
    t.g.combat.update_flames(DT);
    t.g.combat.update_side_pods(DT);
    EXPECT_TRUE(t.g.combat.flame_a()->visible);
    EXPECT_TRUE(t.g.combat.pod_a()->visible);
    // y 100 was still on the field; -5 is above its top, where both pods and flames must go.
    t.g.run.player_y = -5;
    t.g.combat.update_flames(DT);
    t.g.combat.update_side_pods(DT);
    EXPECT_FALSE(t.g.combat.flame_a()->visible);
    EXPECT_FALSE(t.g.combat.pod_a()->visible);
}

TEST(Looks, FlamesHangFromTheirAnchorAndSparkAtTheTail) {
    CombatRig t;
    size_t sparks = t.g.look.fx_front->sparks.size();
    t.g.combat.set_flame_spark_for_test(0);
    t.g.combat.update_flames(DT);
    EXPECT_EQ(t.g.look.fx_front->sparks.size(), sparks + 2);
    for (Sprite* f : {t.g.combat.flame_a(), t.g.combat.flame_b()}) {
        EXPECT_EQ(f->parent, t.g.ship);
        EXPECT_EQ(f->layer, Z_FLAME);
        // The mask's top edge (4 px below the texture's top) stays 13 units below the centre.
        float top = f->pos.y - (f->tex_h() / 2 - 4) * f->scale.y;
        // The flame's scale flickers about its centre, so pos.y has to follow the scale to keep
        // the top in place.
        EXPECT_NEAR(top, 13, 1e-4);
    }
    EXPECT_FLOAT_EQ(t.g.combat.flame_a()->pos.x, -4);
    EXPECT_FLOAT_EQ(t.g.combat.flame_b()->pos.x, 4);
    const Spark& s = t.g.look.fx_front->sparks.back();
    EXPECT_NEAR(s.pos.x, 148, 1.5);
    EXPECT_GE(s.pos.y, 440 + 17);
    EXPECT_GT(s.vel.y, 0);
}

TEST(Looks, MuzzleFlashPopsShrinksAndGoes) {
    CombatRig t;
    t.g.combat.muzzle({0, -16}, {144, 424}, Color::hex("9ff6ff"));
    ASSERT_EQ(t.g.field.muzzle_flashes.size(), 1u);
    Sprite* s = t.g.field.muzzle_flashes[0]->node;
    EXPECT_EQ(s->parent, t.g.ship);
    EXPECT_GT(s->layer, t.g.ship->layer);
    t.g.combat.update_muzzle(0.0001);
    EXPECT_NEAR(s->scale.x, 1.4, 0.01);
    EXPECT_NEAR(s->opacity, 0.85, 0.01);
    // Halfway through a life of about 0.07 s half of the extra 0.55 is left, giving 1.125. The
    // tiny first step above makes the next one pass the end.
    t.g.combat.update_muzzle(0.035);
    EXPECT_NEAR(s->scale.x, 0.85 + 0.55 * 0.5, 0.01);
    t.g.combat.update_muzzle(0.035);
    EXPECT_TRUE(t.g.field.muzzle_flashes.empty());
    EXPECT_TRUE(s->freed);
}

TEST(Looks, PauseHoldsThePodsButFlamesFlickerAndFlashesFade) {
    CombatRig t;
    // An offset of -40 is away from the rest place of -26, so a pod that still moved under the
    // pause would show, while the kick of 3.4 has to settle all the same.
    t.g.combat.set_left_pod_for_test({-40, 0}, 3.4);
    t.g.combat.muzzle({0, -16}, {144, 424}, Color(1, 1, 1, 1));
    t.g.paused = true;
    size_t sparks = t.g.look.fx_front->sparks.size();
    Vec2 scale0 = t.g.combat.flame_a()->scale;
    for (int i = 0; i < 10; ++i) t.g.frame(DT);
    EXPECT_FLOAT_EQ(t.g.combat.pod_off_a().x, -40);
    EXPECT_LT(t.g.combat.pod_kick_a(), 0.5);
    EXPECT_FALSE(t.g.combat.flame_a()->scale == scale0);
    EXPECT_TRUE(t.g.field.muzzle_flashes.empty());
    size_t engine = 0;
    // Counts only sparks added since the pause that fly downward, as the flames' sparks do.
    for (size_t i = sparks; i < t.g.look.fx_front->sparks.size(); ++i) engine += t.g.look.fx_front->sparks[i].vel.y > 0;
    EXPECT_EQ(engine, 0u);
}
