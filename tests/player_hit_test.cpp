// Hits on the ship, invulnerability, immunity, and the ship's death with the game-over
// state it leaves behind.
#include <gtest/gtest.h>
#include <cmath>
#include "combat_fixture.h"

// These tests hurt the ship through `hit_player` or `check_collisions`, then read the run's
// counters, the field and the screen to see what the hit left behind. They set `invuln` to 0
// before a hit that must count, because while that timer runs a hit costs no hp. Two tests instead
// start a whole game with command-line switches, let its clock run and look for lines in its log.
TEST(PlayerHit, RamsAndTheInvulnerableWindow) {
    CombatRig t;
    Game& g = t.g;
    g.run.hp = g.run.hp_max = 4;
    g.run.invuln = 0;
    g.combat.hit_player(Combat::HP_RAM);
    // A ram costs 3 hp: 4 - 3 leaves 1, and the same 3 goes into `run_dmg`.
    EXPECT_EQ(g.run.hp, 1);
    EXPECT_DOUBLE_EQ(g.run.invuln, 0.9);
    EXPECT_EQ(g.run.run_dmg, 3);
    // A second ram within 0.9 s: the enemy dies, the ship loses nothing.
    Enemy* e = t.enemy(t.ship());
    g.combat.check_collisions();
    EXPECT_FALSE(e->alive);
    EXPECT_EQ(g.run.hp, 1);
    // Sixty steps of 1/60 s make one second, longer than the 0.9 s window, and the timer must stop
    // at exactly 0 rather than go below it.
    for (int i = 0; i < 60; ++i) g._update_player(1.0 / 60);
    EXPECT_DOUBLE_EQ(g.run.invuln, 0);
    g.combat.hit_player(Combat::HP_RAM);
    // One hp is left and the ram costs 3, so hp is clamped at 0 instead of reaching -2.
    EXPECT_EQ(g.run.hp, 0);
    EXPECT_TRUE(g.run.game_over);
    EXPECT_EQ(g.screen, Screen::GameOver);
}

TEST(PlayerHit, OverkillStopsAtZeroAndCountsInFull) {
    CombatRig t;
    t.g.run.hp = t.g.run.hp_max = 5;
    t.g.run.invuln = 0;
    t.g.combat.hit_player(99);
    EXPECT_EQ(t.g.run.hp, 0);
    EXPECT_EQ(t.g.run.run_dmg, 99);
}

TEST(PlayerHit, GodModeTakesNothingButRamsStillKill) {
    CombatRig t({"--god"});
    Game& g = t.g;
    // With the window closed, only the switch can be what keeps the hp.
    g.run.invuln = 0;
    int64_t hp = g.run.hp;
    Enemy* e = t.enemy(t.ship());
    g.combat.check_collisions();
    EXPECT_FALSE(e->alive);
    EXPECT_EQ(g.field.pickups.size(), 1u);
    g.enemies.ebullet(t.ship(), {0, 0}, 3);
    g.combat.check_collisions();
    g.combat.hit_player(99);
    EXPECT_EQ(g.run.hp, hp);
    EXPECT_EQ(g.run.run_dmg, 0);
    EXPECT_FALSE(g.run.game_over);
}

TEST(PlayerHit, DeathTakesBackTheRunsCoinsAndEndsTheRun) {
    CombatRig t;
    Game& g = t.g;
    // The level began with 200, so 150 of the 350 was earned in this run and is what death takes
    // back.
    g.run.level_start_money = 200;
    g.prog.money = 350;
    g.run.invuln = 0;
    // A coin on its way into the magnet, just above the ship.
    g.coins.drop(t.ship() + Vec2{0, -40}, 5);
    g.field.pickups[0]->vel = {0, 200};
    g.field.pickups[0]->pulled = true;
    t.enemy({100, 100});
    g.enemies.ebullet({50, 50}, {0, 10});
    t.boss({144, 120});
    // A cleared cooldown lets `fire` shoot at once, so there is a bullet for death to clear.
    g.run.fire_cd = 0;
    g.combat.fire();
    ASSERT_FALSE(g.field.bullets.empty());
    int64_t spawned = g.run.run_cash_spawn;

    g.combat.hit_player(99);
    EXPECT_EQ(g.prog.money, 200);
    EXPECT_EQ(g.coins.money_drop_from(), 350);
    EXPECT_DOUBLE_EQ(g.coins.money_drop_t(), 0);
    // The coin already on the field stays, and death flings 18 more.
    ASSERT_EQ(g.field.pickups.size(), 1u + 18u);
    for (const auto& p : g.field.pickups) {
        EXPECT_EQ(p->value, 0);
        EXPECT_DOUBLE_EQ(p->delay, 99);
        double speed = p->vel.length();
        EXPECT_GE(speed, 70 - 1e-3);
        EXPECT_LE(speed, 200 + 1e-3);
    }
    // Y grows downward, so a negative speed is upward. The coin was falling at 200 straight above
    // the ship and must be turned round, with no sideways push.
    EXPECT_LT(g.field.pickups[0]->vel.y, 0) << "flung away from the wreck, upward";
    EXPECT_NEAR(g.field.pickups[0]->vel.x, 0, 1e-3);
    EXPECT_EQ(g.run.run_cash_spawn, spawned) << "worthless coins are not counted";
    EXPECT_TRUE(g.field.bullets.empty());
    EXPECT_TRUE(g.field.ebullets.empty());
    EXPECT_TRUE(g.field.enemies.empty());
    EXPECT_EQ(g.boss_fight.boss(), nullptr);
    EXPECT_TRUE(g.run.game_over);
    EXPECT_EQ(g.screen, Screen::GameOver);
    EXPECT_DOUBLE_EQ(g.run.go_delay, 1.3);
    EXPECT_FALSE(g.ship->visible);
    for (const auto& a : g.ach.hud()) EXPECT_FALSE(a.alive) << name(a.kind);
    // The log line shows 200, not 350, so it is written after the money is taken back.
    EXPECT_TRUE(t.h.saw("гибель корабля: волна 1/"));
    EXPECT_TRUE(t.h.saw(", деньги 200"));

    // Nothing hurts the wreck, and no coin is collected any more.
    g.run.invuln = 0;
    // With `invuln` at 0, only the finished run can stop this hit.
    g.combat.hit_player(1);
    EXPECT_EQ(g.run.run_dmg, 99);
    for (int i = 0; i < 90; ++i) t.h.step();
    EXPECT_EQ(g.prog.money, 200);
    EXPECT_EQ(g.screen, Screen::GameOver);
    EXPECT_EQ(g.run.run_dmg, 99);
}

TEST(PlayerHit, HudCountsTheMoneyDownOnTheGameOverScreen) {
    CombatRig t;
    Game& g = t.g;
    g.run.level_start_money = 500;
    g.prog.money = 620;
    g.run.invuln = 0;
    g.combat.hit_player(99);
    // The shown amount lags behind `prog.money`: right after death it is still 620, and it has
    // come down to 500 by 1.5 s later.
    EXPECT_EQ(g.coins.shown_money(), 620);
    t.h.run_until(g.time + 1.5);
    EXPECT_EQ(g.coins.shown_money(), 500);
    EXPECT_EQ(g.prog.money, 500);
}

TEST(PlayerHit, DeathTestDriverRunsItsSteps) {
    Harness h({"--deathtest", "--norhythm"});
    h.run_until(9.6);
    EXPECT_TRUE(h.saw("до смерти: монет на поле="));
    EXPECT_TRUE(h.saw("смерть: hp=0, монет="));
    EXPECT_TRUE(h.saw("экран=gameover, задержка=1.3"));
    EXPECT_TRUE(h.saw("ценных звёзд после смерти: 0 (ждём 0)"));
    EXPECT_TRUE(h.saw("через 0.6 с после смерти: на экране"));
    EXPECT_TRUE(h.saw("через 2.1 с после смерти: экран gameover"));
    EXPECT_TRUE(h.saw("значки после смерти: "));
    EXPECT_TRUE(h.saw("после R: экран hangar (ждём hangar)"));
    EXPECT_TRUE(h.saw("в ангаре: экран hangar"));
    EXPECT_EQ(h.game->screen, Screen::Hangar);
}

TEST(PlayerHit, NoDamageOrNegativeDamageIsNoHit) {
    CombatRig t;
    t.g.run.invuln = 0;
    int64_t hp = t.g.run.hp;
    t.g.combat.hit_player(0);
    t.g.combat.hit_player(-3);
    // A negative amount must not heal, and neither call may open the invulnerable window.
    EXPECT_EQ(t.g.run.hp, hp);
    EXPECT_EQ(t.g.run.run_dmg, 0);
    EXPECT_DOUBLE_EQ(t.g.run.invuln, 0);
}

TEST(PlayerHit, StatsLineEveryTenSecondsOfPlay) {
    Harness h({"--hangar", "--stats", "--god", "--norhythm"});
    h.tap_key(Key::Space);
    // The 20.5 s take in the marks at 10 and 20 s but not 30, hence two lines.
    h.run_until(h.game->time + 20.5);
    int n = 0;
    for (const auto& l : h.out) n += l.rfind("стат t=", 0) == 0;
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(h.saw("стат t=10 волна "));
    EXPECT_TRUE(h.saw(" урон 0 босс нет (нет)"));
}
