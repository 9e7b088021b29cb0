// Formation flight and attack runs: entry curves, routes, sway, runs and returns, the fire
// and dive timers, the dive kinds, volleys and aimed shots.
#include <gtest/gtest.h>
#include <cmath>
#include "combat/contacts.h"
#include "tables/levels.h"
#include "enemy_fixture.h"

namespace {

constexpr double DT = 1.0 / 60;

// One formation member already in its slot.
Enemy* member(Game& g, Vec2 home, int64_t tier = 0) {
    auto e = g.enemies.new_enemy(tier);
    e->home = home;
    e->pos = home;
    Enemy* out = e.get();
    g.field.enemies.push_back(std::move(e));
    return out;
}

// Keeps the formation's timers from firing during a test of the flight alone.
void hold_timers(Game& g) {
    g.enemies.set_shoot_timer_for_test(1e9);
    g.enemies.set_dive_timer_for_test(1e9);
}

}  // namespace

TEST(Overlap, StrictOnBothAxes) {
    EXPECT_FALSE(contacts::overlap({0, 0}, 10, 10, {10, 0}, 10, 10));
    EXPECT_TRUE(contacts::overlap({0, 0}, 10, 10, {9.99f, 0}, 10, 10));
    EXPECT_FALSE(contacts::overlap({0, 0}, 10, 10, {5, 10}, 10, 10));
    EXPECT_TRUE(contacts::overlap({0, 0}, 32, 26, {-20, 12}, 10, 12));
}

TEST(Formation, EntryFollowsTheCurveAndSettlesOnTheSlot) {
    PlayRun r(1, 1);
    Game& g = r.g;
    hold_timers(g);
    auto e = g.enemies.new_enemy(0);
    e->entering = true;
    e->enter_dur = 1.0;
    e->enter_delay = 0.5;
    e->p0 = {0, -50};
    e->p1 = {0, 0};
    e->p2 = {100, 0};
    e->home = {100, 100};
    e->pos = e->p0;
    Enemy* m = e.get();
    g.field.enemies.push_back(std::move(e));
    const double dt = 1.0 / 64;  // exact in binary, so the frame counts below are exact
    for (int i = 0; i < 31; ++i) g.enemies.update_enemies(dt);  // still waiting its turn
    EXPECT_FLOAT_EQ(m->pos.y, -50);
    EXPECT_DOUBLE_EQ(m->enter_t, 0);
    g.enemies.update_enemies(dt);  // the wait ends and the flight starts in the same frame
    EXPECT_DOUBLE_EQ(m->enter_t, 1.0 / 64);
    for (int i = 0; i < 31; ++i) g.enemies.update_enemies(dt);
    EXPECT_DOUBLE_EQ(m->enter_t, 0.5);
    // Halfway along the cubic: (p0 + 3 p1 + 3 p2 + home) / 8.
    EXPECT_NEAR(m->pos.x, (0 + 0 + 300 + 100) / 8.0, 1e-4);
    EXPECT_NEAR(m->pos.y, (-50 + 0 + 0 + 100) / 8.0, 1e-4);
    for (int i = 0; i < 31; ++i) g.enemies.update_enemies(dt);
    EXPECT_TRUE(m->entering);
    g.enemies.update_enemies(dt);
    EXPECT_FALSE(m->entering);
    EXPECT_TRUE(m->alive);
    EXPECT_NEAR(m->pos.y, 100, 1e-4);  // exactly on its slot, swaying sideways
}

TEST(Formation, SquadronFliesItsChainedRouteAndIsGoneWithoutAKill) {
    PlayRun r(5, 3);
    Game& g = r.g;
    g.enemies.spawn_group("duga");
    hold_timers(g);
    ASSERT_EQ(g.field.enemies.size(), 5u);
    Enemy* first = g.field.enemies[0].get();
    double seg = first->enter_dur;
    int frames = 0, seen_segments = 0;
    size_t segs_left = first->segs.size();
    while (first->alive && frames < 2000) {
        g.enemies.update_enemies(DT);
        ++frames;
        if (first->segs.size() != segs_left) { ++seen_segments; segs_left = first->segs.size(); }
    }
    EXPECT_EQ(seen_segments, 2);
    EXPECT_NEAR(frames * DT, 3 * seg, 3 * DT);
    EXPECT_EQ(first->node, nullptr);
    EXPECT_EQ(g.run.run_killed, 0);
}

TEST(Formation, IdleMembersSwaySixteenUnitsWithoutMusic) {
    PlayRun r(24, 3);
    Game& g = r.g;
    hold_timers(g);
    Enemy* m = member(g, {122, 112});
    g.enemies.update_enemies(DT);
    EXPECT_NEAR(m->pos.x, 122 + 16 * std::sin(0.9 * g.time), 1e-3);
    EXPECT_FLOAT_EQ(m->pos.y, 112);
    EXPECT_FLOAT_EQ(m->node->pos.x, m->pos.x);
}

TEST(Formation, AttackRunReturnsFromAboveAndSettlesEvenOnALongFrame) {
    PlayRun r(1, 2);
    Game& g = r.g;
    hold_timers(g);
    Enemy* m = member(g, {78, 146}, 1);
    g.enemies.update_enemies(DT);
    g.run.player_x = 200;
    g.enemies.send_attacker(m, enemy_data::DiveMode::Return);
    ASSERT_EQ(m->path.size(), 4u);
    EXPECT_EQ(m->node->texture, g.enemies.shape_tex(enemy_data::Shape::Attacker, 1));
    EXPECT_FLOAT_EQ(m->path[3].x, 200);
    EXPECT_FLOAT_EQ(m->path[3].y, float(g.view.player_start_y - 40));
    EXPECT_DOUBLE_EQ(m->path_dur, std::max(0.8, 2.2 / levels::enemy_speed(1, 2)));
    EXPECT_EQ(g.enemies.attacker_count(), 1);
    EXPECT_TRUE(g.enemies.formation_idle().empty());
    int frames = 0;
    while (!m->path.empty() && frames < 1000) { g.enemies.update_enemies(DT); ++frames; }
    EXPECT_TRUE(m->returning);
    EXPECT_FLOAT_EQ(m->pos.y, -16);
    EXPECT_FLOAT_EQ(m->pos.x, 78);
    EXPECT_EQ(m->node->texture, g.enemies.shape_tex(enemy_data::Shape::Bat, 1));
    EXPECT_EQ(g.enemies.attacker_count(), 0);  // returning ones do not count
    g.enemies.update_enemies(0.5);              // 75 units down
    EXPECT_TRUE(m->returning);
    g.enemies.update_enemies(0.6);              // would overshoot the slot by 14 units
    EXPECT_FALSE(m->returning);
    EXPECT_FLOAT_EQ(m->pos.y, 146);
}

TEST(Formation, RunControlPointsByMode) {
    PlayRun r(1, 2);
    Game& g = r.g;
    g.run.player_x = 20;  // the target is clamped to 30
    using enemy_data::DiveMode;
    struct Case { DiveMode mode; Vec2 p1, p2, p3; bool back; };
    const float T = float(g.view.player_start_y - 40);
    const Case cases[] = {
        {DiveMode::Return, {100, 190}, {30, 300}, {30, T}, true},
        {DiveMode::Cross, {122, 170}, {144, 250}, {144, 400}, true},
        {DiveMode::Spiral, {190, 160}, {10, 250}, {130, 320}, true},
        {DiveMode::Zigzag, {170, 190}, {30, 250}, {30, T}, true},
        {DiveMode::Exit, {100, 180}, {30, 380}, {30, 570}, false},
    };
    for (const auto& c : cases) {
        Enemy* m = member(g, {100, 100});
        g.enemies.send_attacker(m, c.mode);
        ASSERT_EQ(m->path.size(), 4u);
        EXPECT_EQ(m->path[0], Vec2(100, 100)) << name(c.mode);
        EXPECT_EQ(m->path[1], c.p1) << name(c.mode);
        EXPECT_EQ(m->path[2], c.p2) << name(c.mode);
        EXPECT_EQ(m->path[3], c.p3) << name(c.mode);
        EXPECT_EQ(m->path_return, c.back) << name(c.mode);
    }
    // Slowed runs stretch; a dead enemy is left alone.
    Enemy* s = member(g, {100, 100});
    g.enemies.send_attacker(s, DiveMode::Return, 0, 1.8);
    EXPECT_DOUBLE_EQ(s->path_dur, std::max(0.8, 2.2 * 1.8 / levels::enemy_speed(1, 2)));
    Enemy* dead = member(g, {100, 100});
    dead->alive = false;
    g.enemies.send_attacker(dead, DiveMode::Return);
    EXPECT_TRUE(dead->path.empty());
    g.enemies.send_attacker(nullptr, DiveMode::Return);
}

TEST(Formation, ExitAttackerEscapesOffTheBottom) {
    PlayRun r(1, 2);
    Game& g = r.g;
    hold_timers(g);
    Enemy* m = member(g, {100, 100});
    g.enemies.send_attacker(m, enemy_data::DiveMode::Exit);
    for (int i = 0; i < 1000 && m->alive; ++i) g.enemies.update_enemies(DT);
    EXPECT_FALSE(m->alive);
    EXPECT_EQ(m->node, nullptr);
    EXPECT_EQ(g.run.run_killed, 0);
}

TEST(Formation, TimersRestartByLevelAndDifficulty) {
    struct Case { int64_t level, diff; double shoot, dive; };
    const Case cases[] = {{1, 1, 1.48, 3.36}, {24, 3, 0.35, 1.3}};
    for (const auto& c : cases) {
        PlayRun r(c.level, c.diff);
        Game& g = r.g;
        double rate = levels::enemy_rate(c.level, c.diff);
        g.enemies.set_shoot_timer_for_test(0.001);
        g.enemies.set_dive_timer_for_test(0.001);
        g.enemies.update_enemies(DT);
        const double shoot = std::max(0.35, (1.5 - 0.02 * c.level) / rate);
        const double dive = std::max(1.3, (3.4 - 0.04 * c.level) / rate);
        // Each restarts from when it fell due: DT - 0.001 before the frame's end.
        EXPECT_NEAR(g.enemies.waves().shoot_timer, shoot - (DT - 0.001), 1e-9);
        EXPECT_NEAR(g.enemies.waves().dive_timer, dive - (DT - 0.001), 1e-9);
        EXPECT_NEAR(shoot, c.shoot, 0.005) << c.level;
        EXPECT_NEAR(dive, c.dive, 0.005) << c.level;
        EXPECT_FALSE(g.enemies.waves().shoot_pending);  // no music clock: acted at once
        EXPECT_FALSE(g.enemies.waves().dive_pending);
    }
}

TEST(Formation, HitFlashTintsOverBrightUntilItRunsOut) {
    PlayRun r(1, 2);
    Game& g = r.g;
    hold_timers(g);
    Enemy* m = member(g, {100, 100});
    m->hit_flash = 0.05;
    g.enemies.update_enemies(DT);
    EXPECT_EQ(m->node->tint, Color(1.9f, 1.55f, 1.7f));
    EXPECT_NEAR(m->hit_flash, 0.05 - DT, 1e-9);
    for (int i = 0; i < 4; ++i) g.enemies.update_enemies(DT);
    EXPECT_DOUBLE_EQ(m->hit_flash, 0);
    EXPECT_EQ(m->node->tint, Color(1, 1, 1));
}

TEST(Dive, KindsPickTheirAttackers) {
    PlayRun r(1, 2);  // normal: at most two in the air
    Game& g = r.g;
    ASSERT_EQ(levels::max_air(2), 2);
    auto build = [&]() {
        g._clear_field();
        for (int row = 0; row < 3; ++row)
            for (int c = 0; c < 6; ++c) member(g, {float(34 + 44 * c), float(78 + 34 * row)});
    };
    auto sent = [&]() {
        std::vector<Vec2> out;
        for (const auto& e : g.field.enemies)
            if (e->path.size() == 4) out.push_back(e->home);
        return out;
    };
    g.run.player_x = 150;
    struct Case { const char* scheme; size_t n; };
    const Case cases[] = {
        {"blizhniy", 1},     // nearest
        {"dvoyka", 2},       // two: leftmost and rightmost
        {"triumvirat", 2},   // three, but the cap stops the third
        {"ryad", 2},         // the bottom row, up to the cap
        {"krest", 2},        // outer columns, up to the cap
        {"yula", 1}, {"pila", 1}, {"otskok", 1}, {"lovushka", 1}, {"klassika", 1},
        {"no-such-scheme", 1},
    };
    for (const auto& c : cases) {
        build();
        g.enemies.set_form_scheme_for_test(c.scheme);
        g.enemies.start_dive();
        EXPECT_EQ(sent().size(), c.n) << c.scheme;
    }
    build();
    g.enemies.set_form_scheme_for_test("blizhniy");
    g.enemies.start_dive();
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_FLOAT_EQ(sent()[0].x, 166);  // nearest column to x = 150, earliest row on a tie
    EXPECT_FLOAT_EQ(sent()[0].y, 78);

    build();
    g.enemies.set_form_scheme_for_test("dvoyka");
    g.enemies.start_dive();
    EXPECT_FLOAT_EQ(sent()[0].x, 34);
    EXPECT_FLOAT_EQ(sent()[1].x, 254);

    build();
    g.enemies.set_form_scheme_for_test("ryad");
    g.enemies.start_dive();
    for (Vec2 h : sent()) EXPECT_FLOAT_EQ(h.y, 146);

    // "row" sends nobody once the bottom row is gone.
    build();
    for (auto& e : g.field.enemies)
        if (e->home.y > 140) e->alive = false;
    g.enemies.set_form_scheme_for_test("ryad");
    g.enemies.start_dive();
    EXPECT_TRUE(sent().empty());

    // "one" ignores the cap for its single attacker.
    build();
    g.enemies.set_form_scheme_for_test("klassika");
    for (int i = 0; i < 4; ++i) g.enemies.start_dive();
    EXPECT_EQ(sent().size(), 4u);

    // Parallel runs aim 70 units either side of the ship.
    build();
    g.enemies.set_form_scheme_for_test("parallel");
    g.enemies.start_dive();
    std::vector<float> aims;
    for (const auto& e : g.field.enemies)
        if (e->path.size() == 4) aims.push_back(e->path[3].x);
    ASSERT_EQ(aims.size(), 2u);
    EXPECT_FLOAT_EQ(aims[0], 80);
    EXPECT_FLOAT_EQ(aims[1], 220);
}

TEST(Dive, MeteorAndReinforceIgnoreTheFormation) {
    PlayRun r(1, 2);
    Game& g = r.g;
    g.enemies.set_form_scheme_for_test("meteor");
    g.enemies.start_dive();
    g.enemies.start_dive();
    ASSERT_EQ(g.field.enemies.size(), 2u);
    EXPECT_TRUE(g.field.enemies[0]->raid);
    g.enemies.set_form_scheme_for_test("zamena");
    g.enemies.start_dive();
    ASSERT_EQ(g.field.enemies.size(), 3u);
    EXPECT_FALSE(g.field.enemies[2]->raid);
    EXPECT_EQ(g.run.run_spawn, 3);
}

TEST(Volley, SpreadsUpToSixShotsThroughTheIdleList) {
    PlayRun r(3, 2);
    Game& g = r.g;
    for (int i = 0; i < 9; ++i) member(g, {float(10 + 20 * i), 100});
    g.enemies.formation_volley();
    ASSERT_EQ(g.field.ebullets.size(), 6u);
    const float xs[] = {10, 30, 70, 90, 130, 150};  // members 0, 1, 3, 4, 6, 7
    double v = (110 + 9) * levels::enemy_speed(3, 2);
    for (size_t i = 0; i < 6; ++i) {
        const Bullet& b = *g.field.ebullets[i];
        EXPECT_FLOAT_EQ(b.pos.x, xs[i]);
        EXPECT_FLOAT_EQ(b.pos.y, 116);
        EXPECT_NEAR(b.vel.y, v, 1e-3);
        EXPECT_FLOAT_EQ(b.vel.x, 0);
        EXPECT_EQ(b.kind, i % 2 ? enemy_data::ShotKind::Wave : enemy_data::ShotKind::Bolt);
    }
    g._clear_field();
    g.enemies.formation_volley();
    EXPECT_TRUE(g.field.ebullets.empty());
}

TEST(AimedShot, AlwaysDownwardAndSidewaysAtMost42) {
    PlayRun r(24, 3);
    Game& g = r.g;
    Enemy* m = member(g, {20, 100});
    m->entering = true;  // an entering formation member may not shoot
    g.enemies.enemy_shoot();
    EXPECT_TRUE(g.field.ebullets.empty());
    m->entering = false;
    g.run.player_x = 280;
    g.run.player_y = 110;  // far to the side, almost level
    for (int i = 0; i < 40; ++i) g.enemies.enemy_shoot();
    ASSERT_EQ(g.field.ebullets.size(), 40u);
    int rockets = 0, waves = 0;
    for (const auto& b : g.field.ebullets) {
        EXPECT_LE(std::abs(b->vel.x), 42.0f);
        EXPECT_GE(b->vel.y, 95.0f);
        EXPECT_FLOAT_EQ(b->pos.y, 116);
        rockets += b->kind == enemy_data::ShotKind::Rocket;
        waves += b->kind == enemy_data::ShotKind::Wave;
    }
    EXPECT_GT(rockets, 0);
    EXPECT_GT(waves, 0);
}

TEST(BeatGrid, ShotWaitsForTheEighthNoteAndDiveForTheBeat) {
    MusicRun m(5, 2);
    Game& g = m.g;
    ASSERT_GE(g.beat_clock.music_t(), 0.0);
    for (int i = 0; i < 6; ++i) member(g, {float(34 + 44 * i), 146});
    // Just past a beat line: the next eighth note is a quarter of a beat away at most.
    double beat = rhythm::beat(), s8 = rhythm::s8();
    m.advance(rhythm::next_grid(g.beat_clock.music_t(), beat) + 0.01);
    g.enemies.set_shoot_timer_for_test(0.001);
    g.enemies.set_dive_timer_for_test(0.001);
    g.enemies.set_form_scheme_for_test("klassika");
    g.enemies.update_enemies(0.002);
    EXPECT_TRUE(g.enemies.waves().shoot_pending);
    EXPECT_TRUE(g.enemies.waves().dive_pending);
    EXPECT_TRUE(g.field.ebullets.empty());
    EXPECT_EQ(g.enemies.attacker_count(), 0);
    // A second expiry while one waits adds nothing.
    g.enemies.set_shoot_timer_for_test(0.001);
    g.enemies.update_enemies(0.002);
    double to_eighth = rhythm::next_grid(g.beat_clock.music_t(), s8);
    m.advance(to_eighth - 0.03);  // still outside the 22 ms catch window
    g.enemies.update_enemies(0.002);
    EXPECT_TRUE(g.field.ebullets.empty());
    m.advance(0.02);
    g.enemies.update_enemies(0.002);
    EXPECT_EQ(g.field.ebullets.size(), 1u);
    EXPECT_FALSE(g.enemies.waves().shoot_pending);
    EXPECT_TRUE(g.enemies.waves().dive_pending);  // an eighth note is not a beat
    EXPECT_EQ(g.enemies.attacker_count(), 0);
    m.advance(rhythm::next_grid(g.beat_clock.music_t(), beat) - 0.01);
    g.enemies.update_enemies(0.002);
    EXPECT_FALSE(g.enemies.waves().dive_pending);
    EXPECT_EQ(g.enemies.attacker_count(), 1);
    EXPECT_EQ(g.field.ebullets.size(), 1u);
}

TEST(Formation, InPlayTheFormationDivesAndItsAttackersComeBack) {
    // Level 6 normal, a formation wave of the plain kind; the ship waits low in a corner and
    // the enemies cannot be shot down, so every attacker lives to fly back.
    PlayRun r(6, 2, {"--norhythm", "--god", "--attdebug", "--form=klassika", "--wave=2"}, false);
    Game& g = r.g;
    ASSERT_EQ(g.enemies.waves().wave_kind, levels::WaveKind::Formation);
    bool saw_run = false, saw_return = false;
    for (int i = 0; i < 60 * 8; ++i) {
        g.run.player_x = 20;
        g.run.player_y = g.view.play_y_max;
        for (auto& e : g.field.enemies) e->hp = 1e9;
        r.h.step();
        for (const auto& e : g.field.enemies) {
            saw_run = saw_run || (e->alive && e->path.size() == 4);
            saw_return = saw_return || (e->alive && e->returning);
        }
    }
    EXPECT_TRUE(saw_run);
    EXPECT_TRUE(saw_return);
    EXPECT_GT(r.count("отстрел: схема klassika (one), режим return, в воздухе "), 0);
}

TEST(AimedShot, OnlyEnemiesOnTheScreenShoot) {
    // Squadron members waiting above the top edge, and one beside the field: a shot from
    // any of them would be dropped the next frame with its sound already played.
    PlayRun r(24, 3, {"--norhythm", "--sndlog"});
    Game& g = r.g;
    const Vec2 off_screen[] = {{100, -40}, {150, -1}, {-20, 200}, {310, 200}, {144, float(g.view.h) + 30}};
    for (Vec2 p : off_screen) {
        Enemy* m = member(g, p);
        m->raid = true;
        m->entering = true;
    }
    r.h.out.clear();
    for (int i = 0; i < 40; ++i) g.enemies.enemy_shoot();
    EXPECT_TRUE(g.field.ebullets.empty());
    EXPECT_EQ(r.count("sfx eshot"), 0);
    // Once one of them is inside the field it is the one that fires.
    Enemy* in = member(g, {60, 0});
    in->raid = true;
    for (int i = 0; i < 20; ++i) g.enemies.enemy_shoot();
    ASSERT_EQ(g.field.ebullets.size(), 20u);
    for (const auto& b : g.field.ebullets) EXPECT_FLOAT_EQ(b->pos.x, 60);
}
