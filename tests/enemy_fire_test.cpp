// Enemy projectiles and beams: kinds, flight, homing, weave, ricochet, removal, beam timing
// and its one hit test.
#include <gtest/gtest.h>
#include <cmath>
#include "enemy_fixture.h"

TEST(EnemyShot, KindsSetBoxAndBehaviour) {
    using enemy_data::ShotKind;
    struct Case { ShotKind kind; double w, h; bool hittable; double homing, amp; };
    const Case cases[] = {
        {ShotKind::Bolt, 10, 12, false, 0, 0},
        {ShotKind::Rocket, 9, 13, true, 1.1, 0},
        {ShotKind::Wave, 6, 8, false, 0, 1.0},
    };
    PlayRun r;
    for (const auto& c : cases) {
        Bullet* b = r.g.enemies.ebullet({100, 100}, {0, 120}, 2, c.kind);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(r.g.field.ebullets.back().get(), b);
        EXPECT_EQ(b->kind, c.kind);
        EXPECT_DOUBLE_EQ(b->w, c.w) << name(c.kind);
        EXPECT_DOUBLE_EQ(b->h, c.h) << name(c.kind);
        EXPECT_EQ(b->hittable, c.hittable) << name(c.kind);
        EXPECT_DOUBLE_EQ(b->homing, c.homing) << name(c.kind);
        EXPECT_DOUBLE_EQ(b->wave_amp, c.amp) << name(c.kind);
        EXPECT_DOUBLE_EQ(b->dmg, 2);
        ASSERT_NE(b->node, nullptr);
        EXPECT_TRUE(b->node->texture);
        EXPECT_TRUE(b->node->material);
    }
    // A rocket flying straight down is drawn nose down.
    EXPECT_NEAR(r.g.field.ebullets[1]->node->rotation, M_PI, 1e-5);
}

TEST(EnemyShot, AttackDebugNamesEveryKindButTheBolt) {
    PlayRun r(5, 2, {"--norhythm", "--attdebug"});
    r.g.enemies.ebullet({10, 20}, {0, 100});
    r.g.enemies.ebullet({30, 40}, {0, 100}, 1, enemy_data::ShotKind::Rocket);
    EXPECT_EQ(r.count("снаряд врага: bolt"), 0);
    EXPECT_TRUE(r.h.saw("снаряд врага: rocket из (30,40)"));
}

TEST(EnemyShot, RemovedJustBeyondTheFieldEdges) {
    PlayRun r;
    Game& g = r.g;
    struct Case { Vec2 pos; bool kept; };
    const double bottom = g.view.h + 12;
    const Case cases[] = {
        {{144, float(bottom - 0.5)}, true}, {{144, float(bottom + 0.5)}, false},
        {{144, -11.5f}, true},             {{144, -12.5f}, false},
        {{-23.5f, 200}, true},             {{-24.5f, 200}, false},
        {{311.5f, 200}, true},             {{312.5f, 200}, false},
    };
    for (const auto& c : cases) {
        g._clear_bullets();
        g.enemies.ebullet(c.pos, {0, 0});
        g.enemies.update_ebullets(1.0 / 60);
        EXPECT_EQ(g.field.ebullets.size(), c.kept ? 1u : 0u) << c.pos.x << "," << c.pos.y;
    }
}

TEST(EnemyShot, RocketTurnsAtMostItsRateAndFizzlesAfterFourSeconds) {
    PlayRun r;
    Game& g = r.g;
    g.run.player_x = 144;
    g.run.player_y = 440;
    Bullet* b = g.enemies.ebullet({144, 310}, {0, 22}, 1, enemy_data::ShotKind::Rocket);
    g.run.player_x = 40;  // dodged sideways after the launch
    const double dt = 1.0 / 60;
    double prev = std::atan2(b->vel.y, b->vel.x);
    double speed = b->vel.length();
    int frames = 0;
    while (!g.field.ebullets.empty() && frames < 400) {
        g.enemies.update_ebullets(dt);
        ++frames;
        if (g.field.ebullets.empty()) break;
        double a = std::atan2(b->vel.y, b->vel.x);
        EXPECT_LE(std::abs(a - prev), 1.1 * dt + 1e-4);
        EXPECT_NEAR(b->vel.length(), speed, 1e-3);
        prev = a;
    }
    // It curved toward the ship's side and was gone at 4 s, not before.
    EXPECT_GT(prev, M_PI / 2);
    EXPECT_NEAR(frames * dt, 4.0, 2 * dt);
}

TEST(EnemyShot, WaveWeavesAboutThirteenUnitsEitherSide) {
    PlayRun r;
    Game& g = r.g;
    g.enemies.ebullet({144, -10}, {0, 60}, 1, enemy_data::ShotKind::Wave);
    Bullet* b = g.field.ebullets.back().get();
    double lo = 144, hi = 144;
    for (int i = 0; i < 300 && !g.field.ebullets.empty(); ++i) {
        g.enemies.update_ebullets(1.0 / 240);
        lo = std::min(lo, double(b->pos.x));
        hi = std::max(hi, double(b->pos.x));
    }
    EXPECT_NEAR(lo, 144 - 90.0 / 7, 0.3);
    EXPECT_NEAR(hi, 144 + 90.0 / 7, 0.3);
}

TEST(EnemyShot, RicochetBouncesFourTimesThenLeaves) {
    PlayRun r;
    Game& g = r.g;
    Bullet* b = g.enemies.ebullet({144, 0}, {400, 8});
    b->ricochet = true;
    int64_t bounces = 0;
    float x = 144;
    for (int i = 0; i < 2000 && !g.field.ebullets.empty(); ++i) {
        bounces = b->bounce;
        x = b->pos.x;
        g.enemies.update_ebullets(1.0 / 60);
    }
    ASSERT_TRUE(g.field.ebullets.empty());
    EXPECT_EQ(bounces, 4);
    EXPECT_GT(x, 282);  // the fifth wall contact, on the right, let it out
}

TEST(EnemyBeam, BuiltAtItsMidpointAndCached) {
    PlayRun r;
    Game& g = r.g;
    EBeam* b = g.enemies.ebeam({100, 50}, {0, 2}, 300);
    EXPECT_FLOAT_EQ(b->dir.y, 1.0f);
    EXPECT_FLOAT_EQ(b->node->pos.x, 100);
    EXPECT_FLOAT_EQ(b->node->pos.y, 200);
    EXPECT_FLOAT_EQ(b->node->scale.y, 300.0f / 64);
    EXPECT_EQ(b->node->layer, 2);
    EXPECT_EQ(g.enemies.ebeam_tex(), g.enemies.ebeam_tex());
    EXPECT_EQ(g.enemies.ebeam_tex()->width(), 24);
    EXPECT_EQ(g.enemies.ebeam_tex()->height(), 64);
}

TEST(EnemyBeam, HitsWithinSevenUnitsOfTheLine) {
    PlayRun r;
    Game& g = r.g;
    g.run.invuln = 0;
    g.run.player_y = 300;
    EBeam* b = g.enemies.ebeam({100, 50}, {0, 1}, 400);
    struct Case { double x, y; bool hit; };
    const Case cases[] = {
        {106.9, 300, true}, {107.0, 300, false}, {93.1, 300, true},
        {100, 456.9, true}, {100, 457.0, false},  // past the far end
        {100, 43.1, true},
    };
    for (const auto& c : cases) {
        g.run.player_x = c.x;
        g.run.player_y = c.y;
        EXPECT_EQ(g.enemies.beam_hits_player(*b), c.hit) << c.x << "," << c.y;
    }
    g.run.player_x = 100;
    g.run.invuln = 0.5;
    EXPECT_FALSE(g.enemies.beam_hits_player(*b));
    g.run.invuln = 0;
    g.run.game_over = true;
    EXPECT_FALSE(g.enemies.beam_hits_player(*b));
}

TEST(EnemyBeam, WarnsThinThenFiresWideOnceAndIsRemoved) {
    PlayRun r;
    Game& g = r.g;
    const double dt = 0.01;
    EBeam* b = g.enemies.ebeam({144, 50}, {0, 1}, 400, 1, 0.5, 0.28);
    double t = 0;
    bool saw_warn = false, saw_fire = false;
    while (!g.field.ebeams.empty() && t < 2) {
        g.enemies.update_ebeams(dt);
        t += dt;
        if (g.field.ebeams.empty()) break;
        if (b->t < b->warn) {
            saw_warn = true;
            EXPECT_FLOAT_EQ(b->node->scale.x, 0.45f);
            EXPECT_FALSE(b->done);
        } else {
            saw_fire = true;
            EXPECT_FLOAT_EQ(b->node->scale.x, 1.5f);
            EXPECT_TRUE(b->done);
        }
    }
    EXPECT_TRUE(saw_warn);
    EXPECT_TRUE(saw_fire);
    EXPECT_NEAR(t, 0.78, dt * 1.5);
}

TEST(EnemyBeam, HurtsOnlyWhereTheShipIsWhenItStartsFiring) {
    struct Case { const char* what; double invuln_at_fire; double x_at_fire, x_later; int64_t lost; };
    const Case cases[] = {
        {"in the line", 0, 144, 144, 2},
        {"stepped in after it fired", 0, 160, 144, 0},
        {"stepped out after it fired", 0, 144, 160, 2},
        {"invulnerable as it fired", 0.05, 144, 144, 0},  // runs out mid-window: still safe
    };
    for (const auto& c : cases) {
        PlayRun r;
        Game& g = r.g;
        g.run.invuln = 0;
        g.run.player_y = 300;
        g.run.hp = g.run.hp_max = 6;
        g.enemies.ebeam({144, 50}, {0, 1}, 400, 2, 0.5, 0.3);
        g.enemies.update_ebeams(0.49);
        g.run.player_x = c.x_at_fire;
        g.run.invuln = c.invuln_at_fire;
        g.enemies.update_ebeams(0.02);  // the first firing frame
        g.run.invuln = 0;
        g.run.player_x = c.x_later;
        for (int i = 0; i < 30; ++i) g.enemies.update_ebeams(0.01);
        EXPECT_EQ(g.run.hp_max - g.run.hp, c.lost) << c.what;
        EXPECT_TRUE(g.field.ebeams.empty()) << c.what;
    }
}

TEST(EnemyShotDrivers, RocketTestFiresTwoRocketsAndReportsThem) {
    Harness h({"--rockettest", "--auto", "--norhythm", "--god"});
    ASSERT_EQ(h.game->screen, Screen::Play);
    h.run_until(3.6);
    EXPECT_TRUE(h.saw("rockettest: ракета выпущена t=1.0"));
    EXPECT_TRUE(h.saw("rockettest: ракет на поле="));
    EXPECT_TRUE(h.saw("rockettest: ракета выпущена вплотную к кораблю t=3.0"));
    EXPECT_TRUE(h.saw("rockettest: ракет рядом с кораблём="));
}

TEST(EnemyShotDrivers, BeamTestKeepsOneBeamUpFromOneSecond) {
    Harness h({"--beamtest", "--auto", "--norhythm", "--god"});
    h.run_until(0.95);
    EXPECT_TRUE(h.game->field.ebeams.empty());
    h.run_until(1.05);
    ASSERT_EQ(h.game->field.ebeams.size(), 1u);
    EXPECT_EQ(h.game->field.ebeams[0]->from, Vec2(144, 80));
    EXPECT_DOUBLE_EQ(h.game->field.ebeams[0]->length, 380);
    h.run_until(3.0);
    EXPECT_EQ(h.game->field.ebeams.size(), 1u);
}
