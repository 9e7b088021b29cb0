// A hit that destroys the ship clears the whole field. Every walk that can deliver such a hit
// must stop there: here the ship dies on the first record walked, with more records behind it
// in the same list, so a walk that carried on would read what the death freed.
#include <gtest/gtest.h>
#include <functional>
#include "combat_fixture.h"

namespace {

struct Lethal {
    const char* what;
    int64_t dmg;                          // the one hit expected
    std::function<void(CombatRig&)> setup;   // the field, with the killer walked first
    std::function<void(Game&)> walk;      // the operation whose loop meets the killer
};

// Where the ship is not: records there are only "behind" the killer in their lists.
const Vec2 AWAY{40, 120};

void shots_behind(CombatRig& t) {
    for (int i = 0; i < 3; ++i) t.g.enemies.ebullet(AWAY + Vec2{float(10 * i), 0}, {0, 0}, 1);
}

void guests(CombatRig& t, int n, Vec2 at) {
    for (int i = 0; i < n; ++i) {
        Enemy* e = t.enemy(at + Vec2{float(6 * i), 0});
        e->counted = false;  // a boss's guest, as `_boss_guest` makes them
    }
}

const std::vector<Lethal> CASES = {
    {"enemy shot", 1,
     [](CombatRig& t) {
         shots_behind(t);
         t.g.enemies.ebullet(t.ship(), {0, 0}, 1);  // walked first: the walk runs from the back
     },
     [](Game& g) { g.combat.check_collisions(); }},
    {"ram", Combat::HP_RAM,
     [](CombatRig& t) {
         t.enemy(t.ship());
         for (int i = 0; i < 3; ++i) t.enemy(t.ship() + Vec2{float(i), 0});
         shots_behind(t);
     },
     [](Game& g) { g.combat.check_collisions(); }},
    {"enemy beam", 1,
     [](CombatRig& t) {
         for (int i = 0; i < 3; ++i) {
             EBeam* old = t.g.enemies.ebeam(AWAY + Vec2{float(10 * i), 0}, {0, 1}, 10, 1, 0.5, 0.3);
             old->t = 0.2;  // still warning, and older than the killer
         }
         EBeam* b = t.g.enemies.ebeam({float(t.g.run.player_x), 100}, {0, 1}, 400, 1, 0.5, 0.3);
         b->t = 0.5;  // its first firing frame is the next one
     },
     [](Game& g) { g.enemies.update_ebeams(1.0 / 60); }},
    {"boss's body", 3,
     [](CombatRig& t) {
         t.boss(t.ship());
         shots_behind(t);
         guests(t, 2, AWAY);
         t.g.enemies.ebeam(AWAY, {0, 1}, 10);
     },
     [](Game& g) { g._update_play(1.0 / 60); }},
    {"boss's guest ram", Combat::HP_RAM,
     [](CombatRig& t) {
         t.boss({144, 60});
         guests(t, 3, t.ship());
         shots_behind(t);
     },
     [](Game& g) { g.combat.check_collisions(); }},
    {"boss's guest shot", 1,
     [](CombatRig& t) {
         t.boss({144, 60});
         guests(t, 2, AWAY);
         shots_behind(t);
         t.g.enemies.ebullet(t.ship(), {0, 0}, 1);
     },
     [](Game& g) { g.combat.check_collisions(); }},
};

}  // namespace

TEST(LethalHit, EveryWalkStopsWhenTheShipDiesWithRecordsBehind) {
    for (const Lethal& c : CASES) {
        CombatRig t;
        Game& g = t.g;
        g.run.hp = 1;
        g.run.invuln = 0;
        c.setup(t);
        c.walk(g);
        EXPECT_TRUE(g.run.game_over) << c.what;
        EXPECT_EQ(g.screen, Screen::GameOver) << c.what;
        EXPECT_EQ(g.run.run_dmg, c.dmg) << c.what << ": one hit, and nothing walked after it";
        EXPECT_TRUE(g.field.ebullets.empty() && g.field.ebeams.empty() && g.field.enemies.empty()) << c.what;
        EXPECT_FALSE(g.boss_fight.boss()) << c.what;
        // The game goes on to the game-over screen from this state.
        for (int i = 0; i < 10; ++i) t.h.step();
        EXPECT_EQ(g.screen, Screen::GameOver) << c.what;
    }
}
