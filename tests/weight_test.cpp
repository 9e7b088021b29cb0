// The weight of a blow: the field's shake dies away in the same elapsed time at any refresh
// rate and moves the field's layers, never the HUD; the hit-stop holds the field's clock for
// its length in elapsed time whatever the rate, while the pause still answers; and reduced
// motion turns both off.
#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <vector>
#include "boss/boss_fight.h"
#include "gfx/shake.h"
#include "harness.h"

namespace {

const double RATES[] = {30, 60, 144, 240};
const Shake::Kind KINDS[] = {Shake::Kind::Blast, Shake::Kind::ShipHit, Shake::Kind::BossPhase, Shake::Kind::BossDeath};

TEST(Shake, DiesAwayInTheSameElapsedTimeAtEveryRate) {
    for (Shake::Kind k : KINDS) {
        const Shake::Figures f = Shake::figures(k);
        EXPECT_LE(f.amp, 5) << "a small shake";
        EXPECT_GT(f.life, 0.1);
        EXPECT_LE(f.life, 0.6);
        for (double hz : RATES) {
            Shake s;
            s.kick(k);
            const double dt = 1.0 / hz;
            double t = 0, first_move = -1;
            for (int i = 1; i <= int(hz); ++i) {
                s.step(dt);
                t = i * dt;
                Vec2 o = s.offset();
                EXPECT_LE(std::fabs(o.x), f.amp) << hz;
                EXPECT_LE(std::fabs(o.y), f.amp) << hz;
                if ((o.x != 0 || o.y != 0) && first_move < 0) first_move = t;
                if (t < f.life - 1e-9) {
                    EXPECT_FALSE(s.still()) << hz << " Hz, still at " << t;
                } else {
                    EXPECT_TRUE(s.still() && o.x == 0 && o.y == 0) << hz << " Hz, moving at " << t;
                }
            }
            EXPECT_GE(first_move, 0) << hz << " Hz: it never moved";
            EXPECT_LE(first_move, 2.0 / 30) << hz << " Hz: it moved late";
        }
    }
}

// The same instants give the same offsets at every rate: the shake follows elapsed time.
TEST(Shake, FollowsElapsedTimeNotFrames) {
    for (Shake::Kind k : KINDS)
        for (int sixth = 1; sixth <= 3; ++sixth) {
            std::vector<Vec2> seen;
            for (double hz : RATES) {
                Shake s;
                s.kick(k);
                const int frames = int(hz) * sixth / 6;  // a whole number of frames at every rate
                for (int i = 0; i < frames; ++i) s.step(1.0 / hz);
                seen.push_back(s.offset());
            }
            for (size_t i = 1; i < seen.size(); ++i) {
                EXPECT_NEAR(seen[i].x, seen[0].x, 1.0) << "at " << sixth << "/6 s, " << RATES[i] << " Hz";
                EXPECT_NEAR(seen[i].y, seen[0].y, 1.0) << "at " << sixth << "/6 s, " << RATES[i] << " Hz";
            }
        }
}

TEST(Shake, AWeakerKickIsLostInAStrongerOne) {
    Shake s;
    s.kick(Shake::Kind::BossDeath);
    s.step(0.05);
    s.kick(Shake::Kind::Blast);
    s.step(0.3);
    EXPECT_FALSE(s.still()) << "the blast cut the boss's shake short";
    s.step(0.3);
    EXPECT_TRUE(s.still());
}

// A run at the boss; the ship cannot be hurt and its own fire does not decide the phase.
struct Fight : Harness {
    Fight() : Harness({"--boss", "--norhythm", "--noside", "--level=5", "--god"}) {}
    Game& g() { return *game; }
    Boss& b() { return *game->boss_fight.boss(); }
    void tough() { b().hp = b().hp_max = 1e9; }
};

// Where each visible sprite is drawn, by sprite.
std::map<const Sprite*, Vec2> drawn_at(const Scene& scene) {
    std::vector<Scene::Drawn> d;
    scene.collect(d);
    std::map<const Sprite*, Vec2> at;
    for (const auto& x : d) at[x.s] = {x.m[4], x.m[5]};
    return at;
}

TEST(Shake, MovesTheFieldAndNeverTheHud) {
    Fight h;
    ASSERT_TRUE(h.g().boss_fight.boss());
    h.steps(3);
    h.g().look.shake.kick(Shake::Kind::BossDeath);
    // Step until the shake has moved the field off its place.
    for (int i = 0; i < 10 && h.g().scene.shift.x == 0 && h.g().scene.shift.y == 0; ++i) h.step();
    const Vec2 shift = h.g().scene.shift;
    ASSERT_TRUE(shift.x != 0 || shift.y != 0);
    const auto shaken = drawn_at(h.g().scene);
    h.g().scene.shift = {0, 0};
    const auto still = drawn_at(h.g().scene);
    int hud = 0, field = 0;
    for (const auto& [s, p] : shaken) {
        const Vec2 q = still.at(s);
        if (s->layer > Z_FX_FRONT) {
            ++hud;
            EXPECT_EQ(p.x, q.x) << "a HUD sprite on layer " << s->layer << " moved";
            EXPECT_EQ(p.y, q.y) << "a HUD sprite on layer " << s->layer << " moved";
        } else if (s->layer >= Z_FLAME) {
            ++field;
            EXPECT_FLOAT_EQ(p.x - q.x, shift.x);
            EXPECT_FLOAT_EQ(p.y - q.y, shift.y);
        } else {
            EXPECT_EQ(p.x, q.x) << "the backdrop on layer " << s->layer << " moved";
        }
    }
    EXPECT_GT(hud, 5);
    EXPECT_GT(field, 1);
    EXPECT_TRUE(shaken.count(h.g().boss_fight.boss()->node) && shaken.count(h.g().ship));

    // With reduced motion, nothing moves.
    h.g().prog.reduce_fx = true;
    h.g().look.shake.kick(Shake::Kind::BossDeath);
    for (int i = 0; i < 20; ++i) {
        h.step();
        EXPECT_EQ(h.g().scene.shift.x, 0);
        EXPECT_EQ(h.g().scene.shift.y, 0);
    }
}

TEST(HitStop, ANewPhaseHoldsTheFieldForItsTimeAtEveryRate) {
    for (double hz : RATES) {
        Fight h;
        ASSERT_TRUE(h.g().boss_fight.boss());
        h.tough();
        const double dt = 1.0 / hz;
        h.steps(int(hz / 4), dt);
        h.g().boss_fight.damage(0.4e9);  // into phase 2
        const double clock0 = h.g().run.level_clock, time0 = h.g().time;
        const Vec2 boss0 = h.b().pos;
        h.steps(int(hz * 0.05), dt);  // within the hold: the field stands
        EXPECT_EQ(h.g().run.level_clock, clock0) << hz << " Hz";
        EXPECT_EQ(h.b().pos.x, boss0.x) << hz << " Hz";
        EXPECT_GT(h.g().time, time0) << "the game's own clock runs on";
        h.steps(int(hz * 0.5) - int(hz * 0.05), dt);
        // Half a second passed; the field saw all of it but the hold, to the frame's fraction.
        EXPECT_NEAR(h.g().run.level_clock - clock0, int(hz * 0.5) * dt - BossFight::PHASE_HOLD, 1e-9) << hz << " Hz";
    }
}

TEST(HitStop, TheEndHoldsTooAndReducedMotionHoldsNothing) {
    for (bool reduced : {false, true}) {
        Fight h;
        h.g().prog.reduce_fx = reduced;
        h.steps(5);
        const double clock0 = h.g().run.level_clock;
        h.g().boss_fight.damage(h.b().hp_max * 2);
        ASSERT_TRUE(h.g().run.boss_dead);
        h.steps(30);
        const double held = reduced ? 0.0 : BossFight::DEATH_HOLD;
        EXPECT_NEAR(h.g().run.level_clock - clock0, 30 * Harness::DT - held, 1e-9) << "reduced " << reduced;
    }
}

TEST(HitStop, ThePauseAnswersDuringTheHoldAndKeepsWhatIsLeftOfIt) {
    Fight h;
    h.tough();
    h.steps(10);
    h.g().boss_fight.damage(0.4e9);
    const double clock0 = h.g().run.level_clock;
    h.step();
    h.key_down(Key::Escape);
    h.step();
    h.key_up(Key::Escape);
    h.step();
    ASSERT_TRUE(h.g().paused) << "Escape pauses within the hold";
    const double left = h.g().run.hold;
    EXPECT_GT(left, 0);
    h.steps(60);
    EXPECT_EQ(h.g().run.hold, left) << "the pause holds the hold too";
    EXPECT_EQ(h.g().run.level_clock, clock0);
    h.tap_key(Key::N);
    ASSERT_FALSE(h.g().paused);
    h.steps(30);
    EXPECT_EQ(h.g().run.hold, 0);
    EXPECT_GT(h.g().run.level_clock, clock0);
}

}  // namespace

// The fight pays 100 for each half second of its own time; a hold between the frames loses
// none of it, at any rate (it once paid only when the game's clock crossed a half second
// within the field's share of a frame, so a hold falling on that crossing lost the payment).
TEST(HitStop, TheFightPaysForEveryHalfSecondOfItsOwnTimeAcrossHolds) {
    for (double hz : RATES) {
        Fight h;
        ASSERT_TRUE(h.g().boss_fight.boss());
        h.tough();
        const double dt = 1.0 / hz;
        const int64_t money0 = h.g().prog.money;
        const double fight0 = h.g().boss_fight.fight_t();
        // Holds scattered over the fight, each across a half-second mark of the game's clock.
        for (int i = 0; i < 8; ++i) {
            while (std::fmod(h.g().time + dt, 0.5) > dt) h.step(dt);
            h.g().run.hold_field(0.07);
            h.steps(int(hz * 0.3), dt);
        }
        const double fought = h.g().boss_fight.fight_t() - fight0;
        const int64_t want = 100 * (int64_t(std::floor(h.g().boss_fight.fight_t() / BossFight::PAY_EVERY)) -
                                    int64_t(std::floor(fight0 / BossFight::PAY_EVERY)));
        EXPECT_EQ(h.g().prog.money - money0, want) << hz << " Hz";
        EXPECT_GE(want, 100 * int64_t(fought / BossFight::PAY_EVERY)) << hz << " Hz";
    }
}
