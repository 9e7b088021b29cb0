// Lone attackers: spawn, hover point, entry, hover moves, fire patterns, leaving and the
// count of those in the air.
#include <gtest/gtest.h>
#include <cmath>
#include "tables/levels.h"
#include "enemy_fixture.h"

namespace {

// One frame at 60 Hz, in seconds; the timing tolerances below are multiples of it.
constexpr double DT = 1.0 / 60;

// Calling back() on an empty vector is undefined, so a spawn has to come first. The pointer is
// borrowed: the field keeps ownership.
Enemy* last(Game& g) { return g.field.enemies.back().get(); }

}  // namespace

// The wave kind changes only the height of the hover point. Both vyshka and ochered hover at 226
// over a Formation wave, against 130 and 150 in a Groups wave, while x stays the same.
TEST(Single, HoverPointDropsBelowTheFormation) {
    using levels::WaveKind;
    struct Case { const char* id; WaveKind kind; Vec2 hover; };
    const Case cases[] = {
        {"vyshka", WaveKind::Formation, {144, 226}},
        {"vyshka", WaveKind::Groups, {144, 130}},
        {"ochered", WaveKind::Formation, {60, 226}},
        {"ochered", WaveKind::Groups, {60, 150}},
        {"ten", WaveKind::Formation, {144, 330}},
    };
    for (const auto& c : cases) {
        // A fresh run for each case keeps the field empty before the spawn, so the size check of
        // one holds.
        PlayRun r(5, 2);
        r.g.enemies.set_wave_kind_for_test(c.kind);
        r.g.enemies.spawn_single(c.id);
        ASSERT_EQ(r.g.field.enemies.size(), 1u);
        EXPECT_EQ(last(r.g)->home, c.hover) << c.id << " " << name(c.kind);
    }
}

// An unknown id must leave no trace, neither an enemy nor the single_done mark, while a known one
// updates the field, the counters and the log together.
TEST(Single, SpawnCountsMarksAndLogs) {
    PlayRun r(5, 2);
    Game& g = r.g;
    // Cleared by hand so that the true checked at the end can only come from the successful spawn.
    g.enemies.set_single_done_for_test(false);
    g.enemies.spawn_single("nobody");
    EXPECT_TRUE(g.field.enemies.empty());
    EXPECT_FALSE(g.enemies.waves().single_done);
    g.enemies.spawn_single("vyshka");
    Enemy* e = last(g);
    EXPECT_TRUE(e->single);
    EXPECT_EQ(e->single_id, "vyshka");
    EXPECT_TRUE(e->entering);
    // It waits above the top edge, in the column of its hover point.
    EXPECT_EQ(e->pos, Vec2(144, -60));
    EXPECT_DOUBLE_EQ(e->fire_cd, 0.7);
    // The 1.4 s entry shrinks with the enemy speed down to a floor of 0.8 s, which takes over once
    // the speed passes 1.75.
    EXPECT_DOUBLE_EQ(e->enter_dur, std::max(0.8, 1.4 / levels::enemy_speed(5, 2)));
    EXPECT_EQ(g.enemies.waves().single_air, 1);
    EXPECT_EQ(g.run.run_spawn, 1);
    EXPECT_TRUE(g.enemies.waves().single_done);
    EXPECT_EQ(g.enemies.attacker_count(), 1);
    // The expected text stops at "t=", so the test does not depend on the clock value that
    // follows.
    EXPECT_TRUE(r.h.saw("одиночный: ВЫШКА (vyshka), волна 1, t="));
}

TEST(Single, ThreeTimesTougher) {
    struct Case { int64_t level, diff; double hp[3]; };
    // Each expected figure divides by three: 3, 6, 9 come from 1, 2, 3, and 48, 69, 111 from 16,
    // 23, 37.
    const Case cases[] = {{1, 1, {3, 6, 9}}, {24, 3, {48, 69, 111}}};
    for (const auto& c : cases) {
        PlayRun r(c.level, c.diff);
        for (int t = 0; t < 3; ++t) {
            // Earlier spawns stay in the field, so last() is what picks out the one for this tier.
            r.g.enemies.spawn_single("vyshka", t);
            EXPECT_DOUBLE_EQ(last(r.g)->hp, c.hp[t]) << c.level << " tier " << t;
            EXPECT_EQ(last(r.g)->tier, t);
        }
    }
}

TEST(Single, DuoByDifficulty) {
    struct Case { int64_t diff; size_t n; int64_t tier; };
    // The group does not simply grow with difficulty: 1 gives two of tier 0, 2 gives three of tier
    // 0, and 3 goes back to two but of tier 1.
    const Case cases[] = {{1, 2, 0}, {2, 3, 0}, {3, 2, 1}};
    for (const auto& c : cases) {
        PlayRun r(1, c.diff);
        r.g.enemies.spawn_duo();
        ASSERT_EQ(r.g.field.enemies.size(), c.n) << c.diff;
        for (const auto& e : r.g.field.enemies) EXPECT_EQ(e->tier, c.tier);
        // Each member counts as one in the air, not the group as a whole.
        EXPECT_EQ(r.g.enemies.waves().single_air, int64_t(c.n));
    }
}

// One full life driven through update_enemies: entry, hover, first shot, departure. The stages
// depend on each other's end state, so their order matters.
TEST(Single, EntersHoversFiresOnTimeLeavesAndIsGone) {
    PlayRun r(5, 2);
    Game& g = r.g;
    // In this wave kind the hover height stays at 150 instead of dropping to 226.
    g.enemies.set_wave_kind_for_test(levels::WaveKind::Groups);
    // Both wave timers are pushed far past the length of the test, so the bullets counted below
    // belong to the single alone.
    g.enemies.set_shoot_timer_for_test(1e9);
    g.enemies.set_dive_timer_for_test(1e9);
    g.enemies.spawn_single("ochered");  // hovers (60, 150), fires right, leaves left
    Enemy* e = last(g);
    int frames = 0;
    // The cap of 600 frames, ten seconds, turns an entry that never ends into a failed check
    // instead of a hang.
    while (e->entering && frames < 600) { g.enemies.update_enemies(DT); ++frames; }
    // Entry ends on a whole frame, so the measured time may differ from enter_dur by up to one
    // frame.
    EXPECT_NEAR(frames * DT, e->enter_dur, DT);
    // The hover clock is still full on the arrival frame; it starts to run on the next one.
    EXPECT_DOUBLE_EQ(e->hover_t, e->hover_dur);
    EXPECT_TRUE(g.field.ebullets.empty());
    double t = 0;
    while (g.field.ebullets.empty() && t < 2) { g.enemies.update_enemies(DT); t += DT; }
    // The 0.7 s set at spawn is not used up during the entry. The half frame beyond one frame of
    // tolerance absorbs rounding in the summed time.
    EXPECT_NEAR(t, 0.7, 1.5 * DT);  // first shot 0.7 s after arrival
    ASSERT_EQ(g.field.ebullets.size(), 4u);  // four coinciding shots to the right
    // A base speed of 120 scaled by the enemy speed of this level and difficulty.
    double v = (105 + 15) * levels::enemy_speed(5, 2);
    for (const auto& b : g.field.ebullets) {
        EXPECT_EQ(b->pos, g.field.ebullets[0]->pos);
        EXPECT_NEAR(b->vel.x, v, 1e-3);
        EXPECT_NEAR(b->vel.y, 0, 1e-3);
        EXPECT_DOUBLE_EQ(b->dmg, 2);
    }
    // The next shot is one interval after this one fell due, within the last frame.
    const double interval = std::max(0.45, 1.5 / levels::enemy_rate(5, 2));
    // Pins the figure itself: 0.90 s means a rate of about 1.67, well clear of the 0.45 floor.
    EXPECT_NEAR(interval, 0.90, 0.005);
    // The time by which the shot overran its due moment is taken off the next interval. That is
    // less than one frame, so the timer lies between interval minus DT and the whole interval.
    EXPECT_GT(e->fire_cd, interval - DT - 1e-9);
    EXPECT_LE(e->fire_cd, interval + 1e-9);
    while (e->hover_t > 0) g.enemies.update_enemies(DT);
    // Read after the hover clock has run out, so the next update is a pure departure step.
    float x0 = e->pos.x;
    g.enemies.update_enemies(DT);
    // The exit speed is 130 units per second, about 2.17 units in this frame.
    EXPECT_NEAR(e->pos.x, x0 - 130 * DT, 1e-3);  // leaving to the left
    // From x = 60 to -60 takes about 0.92 s at that speed, so 600 frames leave plenty of room.
    for (int i = 0; i < 600 && e->alive; ++i) g.enemies.update_enemies(DT);
    EXPECT_FALSE(e->alive);
    EXPECT_LT(e->pos.x, -60);
    // The node pointer is cleared on departure, and e itself is still read here, so the field must
    // go on holding the object after alive turns false.
    EXPECT_EQ(e->node, nullptr);
    EXPECT_EQ(g.enemies.waves().single_air, 0);
    // Flying away takes it out of the air count but does not credit the player with a kill.
    EXPECT_EQ(g.run.run_killed, 0);
}

TEST(Single, ShotIntervalAtTheExtremes) {
    PlayRun r(24, 3);
    Game& g = r.g;
    g.enemies.spawn_single("vyshka");
    Enemy* e = last(g);
    // Skips the entry by hand, and a positive hover_t keeps update_single from going on to the
    // departure.
    e->entering = false;
    e->hover_t = 3;
    e->fire_cd = 0;  // fell due as the frame began
    g.enemies.update_single(e, DT);
    // At level 24, difficulty 3 the floor of 0.45 s applies. The shot was due at the start of the
    // frame, so the whole frame is owed: 0.45 - 1/60 is about 0.433 s.
    EXPECT_DOUBLE_EQ(e->fire_cd, 0.45 - DT);
    EXPECT_EQ(g.field.ebullets.size(), 1u);
}

TEST(Single, FirePatterns) {
    using enemy_data::Dir;
    using enemy_data::SingleFire;
    // The last case has no pattern: one straight shot along its base direction.
    struct Case { SingleFire fire; Dir dir; size_t shots; double speed; size_t beams; };
    // speed is a factor on the base bullet speed, not an absolute value. For Laser it is unused,
    // since there are no bullets for the loop to check.
    const Case cases[] = {
        {SingleFire::Aimed, Dir::Down, 1, 1.0, 0}, {SingleFire::Fan3, Dir::Down, 3, 1.0, 0},
        {SingleFire::Fan5, Dir::Down, 5, 1.0, 0}, {SingleFire::Burst, Dir::Down, 4, 1.0, 0},
        {SingleFire::Volley, Dir::Down, 6, 1.0, 0}, {SingleFire::Sweep, Dir::Down, 9, 0.9, 0},
        {SingleFire::Ring, Dir::Down, 10, 0.85, 0}, {SingleFire::Cross, Dir::Down, 4, 0.9, 0},
        {SingleFire::Diag, Dir::Down, 4, 0.9, 0}, {SingleFire::Spiral, Dir::Down, 1, 0.9, 0},
        {SingleFire::Homing, Dir::Down, 1, 0.55, 0}, {SingleFire::Ricochet, Dir::Down, 1, 0.9, 0},
        {SingleFire::Laser, Dir::Down, 0, 0, 1}, {SingleFire::Straight, Dir::Up, 1, 1.0, 0},
    };
    for (const auto& c : cases) {
        PlayRun r(5, 2);
        Game& g = r.g;
        g.enemies.spawn_single("vyshka");
        Enemy* e = last(g);
        e->pos = {144, 150};
        // Overrides the pattern and direction that came with the id, so one enemy can serve every
        // case.
        e->fire_spec = c.fire;
        e->fire_dir = c.dir;
        // Called directly, bypassing the timer and the beat, so the counts come from exactly one
        // trigger.
        g.enemies.single_fire(e);
        double v = (105 + 15) * levels::enemy_speed(5, 2);
        EXPECT_EQ(g.field.ebullets.size(), c.shots) << name(c.fire);
        EXPECT_EQ(g.field.ebeams.size(), c.beams) << name(c.fire);
        for (const auto& b : g.field.ebullets) {
            // Compares the length of the velocity only, because the directions differ within a
            // pattern.
            EXPECT_NEAR(b->vel.length(), c.speed * v, 1e-2) << name(c.fire);
            EXPECT_DOUBLE_EQ(b->dmg, 2) << name(c.fire);
        }
    }
}

TEST(Single, PatternDetails) {
    PlayRun r(5, 2);
    Game& g = r.g;
    g.enemies.spawn_single("vyshka");
    Enemy* e = last(g);
    e->pos = {144, 150};
    using enemy_data::Dir;
    using enemy_data::SingleFire;
    // Clears the bullets before each trigger, so index 0 is the first bullet of the pattern just
    // fired.
    auto fire = [&](SingleFire f, Dir dir = Dir::Down) {
        g._clear_bullets();
        e->fire_spec = f;
        e->fire_dir = dir;
        g.enemies.single_fire(e);
    };
    fire(SingleFire::Fan5, Dir::Left);
    ASSERT_EQ(g.field.ebullets.size(), 5u);
    // Index 2 of the five is the centre of the fan and index 4 its outer edge. Normalizing removes
    // the speed and leaves the angle.
    Vec2 mid = g.field.ebullets[2]->vel.normalized(), outer = g.field.ebullets[4]->vel.normalized();
    EXPECT_NEAR(mid.x, -1, 1e-5);
    EXPECT_NEAR(mid.y, 0, 1e-5);
    // The outer shot is 0.64 rad, about 37 degrees, off the base direction. From the left that
    // gives roughly (-0.80, -0.60), and since y grows downward it flies left and up.
    EXPECT_NEAR(outer.x, std::cos(M_PI + 0.64), 1e-5);
    EXPECT_NEAR(outer.y, std::sin(M_PI + 0.64), 1e-5);
    fire(SingleFire::Volley);
    // The six shots form a column starting 10 below the enemy and spaced 8 apart: 160, 168, up to
    // 200.
    for (size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(g.field.ebullets[i]->pos.y, float(150 + 10 + 8 * i));
    fire(SingleFire::Homing);
    EXPECT_EQ(g.field.ebullets[0]->kind, enemy_data::ShotKind::Rocket);
    EXPECT_TRUE(g.field.ebullets[0]->hittable);
    fire(SingleFire::Ricochet);
    EXPECT_TRUE(g.field.ebullets[0]->ricochet);
    EXPECT_GT(g.field.ebullets[0]->vel.y, 0);
    fire(SingleFire::Drop);
    ASSERT_EQ(g.field.ebullets.size(), 3u);
    // The first of the three starts 14 to the left of the enemy and 8 below it.
    EXPECT_EQ(g.field.ebullets[0]->pos, Vec2(130, 158));
    for (const auto& b : g.field.ebullets) EXPECT_LE(std::abs(b->vel.x), 20.0f);
    fire(SingleFire::Spiral);
    // Spiral sets its own short pause inside single_fire, which is how single shots become a
    // stream.
    EXPECT_DOUBLE_EQ(e->fire_cd, 0.14);
    fire(SingleFire::Laser);
    ASSERT_EQ(g.field.ebeams.size(), 1u);
    EXPECT_EQ(g.field.ebeams[0]->from, Vec2(144, 162));
    // The length is measured from the enemy's centre while the beam starts 12 lower, so its end
    // lies 12 units past the bottom edge.
    EXPECT_DOUBLE_EQ(g.field.ebeams[0]->length, g.view.h - 150);
    EXPECT_EQ(g.field.ebeams[0]->dmg, 2);
    EXPECT_DOUBLE_EQ(g.field.ebeams[0]->warn, 0.55);
}

TEST(Single, DiveHoverClosesInButKeepsItsDistance) {
    PlayRun r(5, 2);
    Game& g = r.g;
    g.enemies.spawn_single("okhotnik");
    Enemy* e = last(g);
    e->entering = false;
    // Both timers outlast the ten simulated seconds, so neither departure nor firing disturbs the
    // movement.
    e->hover_t = 100;
    e->fire_cd = 100;
    e->pos = {144, 300};
    g.run.player_x = 20;
    g.run.player_y = 370;
    for (int i = 0; i < 600; ++i) g.enemies.update_single(e, DT);
    // It descends from 300 to 314 and holds there, 56 above the ship.
    EXPECT_FLOAT_EQ(e->pos.y, 370 - 56);
    // The ship is at x = 20, yet the approach stops at 40: the sideways pursuit has a limit near
    // the edge.
    EXPECT_NEAR(e->pos.x, 40, 1e-3);
}

// With the music running every shot waits for a beat, so how late the timer fell due is
// not owed: the next interval is a whole one. Intervals just above one, two and three beats
// are the ones a carried frame (or the early side of the beat window) would cut short.
TEST(Single, BeatLockedShotsNeverComeCloserThanTheInterval) {
    struct Case { int64_t level, diff; };
    const Case cases[] = {{24, 3}, {14, 3}, {5, 2}, {3, 1}};
    for (const auto& c : cases) {
        const double interval = std::max(0.45, 1.5 / levels::enemy_rate(c.level, c.diff));
        for (int hz : {30, 60, 144, 240}) {
            MusicRun m(c.level, c.diff);
            Game& g = m.g;
            g.enemies.spawn_single("vyshka");
            Enemy* e = last(g);
            e->entering = false;
            e->hover_t = 1e9;
            const double dt = 1.0 / hz;
            // prev below zero means no shot yet, so the first one sets a reference without being
            // measured as a gap.
            double t = 0, prev = -1, closest = 1e9;
            int shots = 0;
            for (int i = 0; i < 30 * hz; ++i) {
                // The music moves first, so the enemy update sees the beat position of the current
                // frame.
                m.advance(dt);
                g.enemies.update_single(e, dt);
                t += dt;
                if (g.field.ebullets.empty()) continue;
                ASSERT_LE(rhythm::next_grid(g.beat_clock.music_t(), rhythm::beat()), 0.022) << "off the beat";
                if (prev >= 0) closest = std::min(closest, t - prev);
                prev = t;
                ++shots;
                // Emptying the field makes any bullet in a later frame a new shot.
                g._clear_bullets();
            }
            EXPECT_GE(closest, interval - 1e-9) << "level " << c.level << " diff " << c.diff << " at " << hz << " Hz";
            // A due shot waits at most about one beat, which gives the lowest acceptable count.
            // Without this check an enemy that never fired would pass, as closest would stay at
            // 1e9.
            EXPECT_GE(shots, int(30 / (interval + rhythm::beat()))) << c.level << " at " << hz << " Hz";
        }
    }
}

TEST(Single, ShotHeldToTheBeatWhenTheMusicRuns) {
    MusicRun m(5, 2);
    Game& g = m.g;
    ASSERT_GE(g.beat_clock.music_t(), 0.0);
    g.enemies.spawn_single("vyshka");
    Enemy* e = last(g);
    e->entering = false;
    e->hover_t = 3;
    // Shorter than the 0.002 s step, so the timer runs out inside the first update.
    e->fire_cd = 0.001;
    // Lands 50 ms after a beat, where a due shot has to be held.
    m.advance(rhythm::next_grid(g.beat_clock.music_t(), rhythm::beat()) + 0.05);
    g.enemies.update_single(e, 0.002);
    EXPECT_TRUE(g.field.ebullets.empty());
    // The timer stops at zero instead of going to -0.001, so waiting builds up no debt.
    EXPECT_DOUBLE_EQ(e->fire_cd, 0);  // due, waiting for the beat
    // Ten milliseconds ahead of the next beat already counts as on it.
    m.advance(rhythm::next_grid(g.beat_clock.music_t(), rhythm::beat()) - 0.01);
    g.enemies.update_single(e, 0.002);
    EXPECT_EQ(g.field.ebullets.size(), 1u);
    // Released on the beat: the whole interval runs from the shot, nothing of the wait is carried.
    EXPECT_DOUBLE_EQ(e->fire_cd, std::max(0.45, 1.5 / levels::enemy_rate(5, 2)));
}
