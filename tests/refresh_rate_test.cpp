// The same play at any refresh rate: repeating timers carry their remainder, fast
// projectiles are tested along their path, smoothing and damping follow elapsed time.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include "tables/weapons_data.h"
#include "core/timers.h"
#include "gfx/fx.h"
#include "harness.h"

namespace {

constexpr int RATES[] = {30, 60, 144, 240};
constexpr double HP = 1e9;

// A run with a hand-placed row of enemies that never die, no waves, no enemy fire: only
// the ship, its gun and its side rockets act.
struct Range {
    Harness h;
    Game& g;
    std::vector<Enemy*> row;
    Range(int64_t weapon, int64_t lvl, double row_y) : h({"--hangar", "--norhythm", "--god"}), g(*h.game) {
        g.prog.owned[weapon] = lvl;
        g.prog.gun_sel = weapon;
        g.prog.rocket_lvl = 3;
        h.tap_key(Key::Space);
        g._clear_field();
        g.enemies.set_wave_break_for_test(1e9);  // the director waits for ever
        g.enemies.set_shoot_timer_for_test(1e9);
        g.enemies.set_dive_timer_for_test(1e9);
        g.run.fire_cd = 0;
        g.run.rocket_cd = 0.7;
        g.run.player_x = 144;
        g.run.player_y = 440;
        // Boxes 32 wide, as far apart as the projectile is wide: every line of fire meets
        // exactly one, so where the ship stood to the unit does not change what it hits.
        // Shots leave from whole units; the borders lie between them.
        const double step = 32 + shot_width();
        for (double x = 15.5; x <= 275; x += step) {
            auto e = g.enemies.new_enemy(0);
            e->pos = e->home = {float(x), float(row_y)};
            e->hp = HP;
            // A lone attacker that hovers for ever and never fires: it keeps its column
            // (a formation's sway would move the row under a piercing shot).
            e->single = true;
            e->hover_t = 1e9;
            e->fire_cd = 1e9;
            row.push_back(e.get());
            g.field.enemies.push_back(std::move(e));
        }
        g.combat.reset_counts_for_test();
    }
    // The width of the gun's projectiles as fired (none for the tesla).
    double shot_width() {
        g.combat.fire();
        const double w = g.field.bullets.empty() ? 0 : g.field.bullets[0]->w;
        g._clear_bullets();
        g.run.fire_cd = 0;
        return w;
    }
    double damage() const {
        double d = 0;
        for (const Enemy* e : row) d += HP - e->hp;
        return d;
    }
};

struct Outcome {
    int64_t volleys = 0, salvos = 0;
    double damage = 0, x = 0, y = 0;
};

// Ten seconds of one script at `hz`: keys, then a finger, every change on a sixth of a
// second so that each rate has a frame boundary there.
Outcome play(int64_t weapon, int64_t lvl, double row_y, int hz) {
    Range r(weapon, lvl, row_y);
    const double dt = 1.0 / hz;
    struct Act { int at6; std::function<void(Harness&)> f; };  // at6: sixths of a second
    const std::vector<Act> script = {
        {0, [](Harness& h) { h.key_down(Key::Right); }},
        {9, [](Harness& h) { h.key_up(Key::Right); h.key_down(Key::Left); }},
        {27, [](Harness& h) { h.key_up(Key::Left); h.key_down(Key::Up); }},
        {30, [](Harness& h) { h.key_up(Key::Up); }},
        {42, [](Harness& h) { h.press({200, 470}); }},
        {51, [](Harness& h) { h.release({200, 470}); }},
    };
    size_t next = 0;
    const int frames = 10 * hz;
    for (int f = 0; f < frames; ++f) {
        while (next < script.size() && script[next].at6 * hz == f * 6) script[next++].f(r.h);
        r.h.step(dt);
    }
    EXPECT_EQ(r.g.screen, Screen::Play);
    Outcome o{r.g.combat.gun_volleys(), r.g.combat.rocket_salvos(), 0, r.g.run.player_x, r.g.run.player_y};
    // The damage of what was fired in those ten seconds: hold fire while the last land.
    r.g.run.fire_cd = 1e9;
    r.g.sw.side_off = true;
    for (int f = 0; f < hz; ++f) r.h.step(dt);
    o.damage = r.damage();
    return o;
}

}  // namespace

TEST(RefreshRate, TheSameScriptedRunAtThirtySixtyOneFortyFourAndTwoForty) {
    struct Case { const char* name; int64_t weapon, lvl; double row_y; };
    const Case cases[] = {
        {"VULCAN 1", 0, 1, 150},
        {"VULCAN 2", 0, 2, 150},
        {"RAIL", 6, 0, 150},
        {"FLAK", 8, 0, 150},
        {"TESLA", 9, 0, 330},
    };
    for (const Case& c : cases) {
        const Outcome ref = play(c.weapon, c.lvl, c.row_y, 60);
        ASSERT_GT(ref.volleys, 10) << c.name;
        ASSERT_GT(ref.damage, 0) << c.name;
        for (int hz : RATES) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << hz << " Hz");
            const Outcome o = play(c.weapon, c.lvl, c.row_y, hz);
            EXPECT_NEAR(double(o.volleys), double(ref.volleys), 0.01 * double(ref.volleys));
            EXPECT_NEAR(double(o.salvos), double(ref.salvos), 0.01 * double(ref.salvos) + 1e-9);
            EXPECT_NEAR(o.damage, ref.damage, 0.01 * ref.damage);
            EXPECT_NEAR(o.x, ref.x, 0.01 * ref.x);
            EXPECT_NEAR(o.y, ref.y, 0.01 * ref.y);
        }
    }
}

TEST(RefreshRate, AWholeNumberOfFramesFiresOnTheFrameItFallsDue) {
    // VULCAN's 0.3 s is 18 frames at 60 Hz: volleys on frames 0, 18, 36, 54.
    Range r(0, 0, 150);
    std::vector<int> frames;
    for (int f = 0; f < 60 && frames.size() < 4; ++f) {
        const int64_t before = r.g.combat.gun_volleys();
        r.h.step(1.0 / 60);
        if (r.g.combat.gun_volleys() > before) frames.push_back(f);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 18, 36, 54}));
}

TEST(RefreshRate, FireRateUpgradesGiveTheirShareAtEveryRate) {
    // Over ten seconds the count is what the period gives, whatever the frame.
    for (int64_t lvl : {0, 2, 5}) {
        const double period = weapons_data::gun_rate(weapons_data::weapon(0), lvl);
        for (int hz : RATES) {
            const Outcome o = play(0, lvl, 150, hz);
            EXPECT_EQ(o.volleys, int64_t(std::ceil(10 / period - 1e-9))) << "level " << lvl << " at " << hz << " Hz";
        }
    }
}

TEST(RefreshRate, NoBurstAfterAPauseOrAHeldTimer) {
    Range r(0, 0, 150);
    r.h.steps(30);
    const int64_t before = r.g.combat.gun_volleys();
    r.h.back();  // pause for two seconds
    r.h.steps(120);
    ASSERT_TRUE(r.g.paused);
    EXPECT_EQ(r.g.combat.gun_volleys(), before);
    r.h.back();
    r.h.step();
    ASSERT_FALSE(r.g.paused);
    // A timer long overdue owes nothing: one volley, then a whole period.
    r.g.run.fire_cd = -5;
    const int64_t at = r.g.combat.gun_volleys();
    r.h.step();
    EXPECT_EQ(r.g.combat.gun_volleys(), at + 1);
    EXPECT_NEAR(r.g.run.fire_cd, 0.3 - Harness::DT, 1e-9);
    r.h.steps(17);
    EXPECT_EQ(r.g.combat.gun_volleys(), at + 1);
    // And the same rule for every repeating timer.
    EXPECT_DOUBLE_EQ(timers::restart(-5, 2.0, 0.1), 1.9);
    EXPECT_DOUBLE_EQ(timers::restart(-0.004, 2.0, 0.1), 1.996);
    EXPECT_FALSE(timers::ran_out(-1e-12));  // rounding is not overdue
}

TEST(RefreshRate, NoProjectilePassesThroughAnEnemyInItsPath) {
    // One enemy at a time in the line of fire, at a hundred heights; frames of 0.1 s.
    struct Case { const char* name; int64_t weapon; };
    const Case cases[] = {{"VULCAN", 0}, {"RAIL", 6}, {"FLAK", 8}, {"SPREAD3", 1}, {"PLASMA", 2}};
    for (const Case& c : cases) {
        int missed = 0;
        Range r(c.weapon, 0, 150);
        Game& g = r.g;
        for (Enemy* e : r.row) e->alive = false;
        auto made = g.enemies.new_enemy(0);
        Enemy* target = made.get();
        g.field.enemies.push_back(std::move(made));
        for (int k = 0; k < 100; ++k) {
            g._clear_bullets();
            target->pos = target->home = {144, float(90 + 2.37 * k)};
            target->hp = HP;
            g.run.player_x = 144;
            g.run.player_y = 440;
            g.run.fire_cd = 0;
            g._update_player(0.1);  // one volley from (144, 440)
            g.run.fire_cd = 1e9;
            for (int f = 0; f < 12; ++f) {
                g.combat.update_bullets(0.1);
                g.combat.check_collisions();
            }
            missed += target->hp == HP;
        }
        EXPECT_EQ(missed, 0) << c.name;
    }
}

TEST(RefreshRate, SmoothingAndDampingFollowElapsedTime) {
    // A spark: 0.94 a frame at 60 Hz, so 0.94^60 of its speed after one second at any rate.
    for (int hz : RATES) {
        Scene scene;
        FxLayer fx(scene, 5, 4, 512);
        Spark s;
        s.vel = {100, 0};
        s.life = s.max_life = 5;
        fx.sparks.push_back(s);
        double x = 0;
        for (int f = 0; f < hz; ++f) {
            fx.update(1.0 / hz);
        }
        x = fx.sparks[0].pos.x;
        EXPECT_NEAR(fx.sparks[0].vel.x, 100 * std::pow(0.94, 60), 1e-3) << hz;
        // Distance: the integral of the decaying speed, within a frame's share.
        const double k = -60 * std::log(0.94);
        EXPECT_NEAR(x, 100 * (1 - std::exp(-k)) / k, 100.0 / hz) << hz;
    }
    // The ship's smoothed velocity: 35 % of the way each 60 Hz frame, the same per second.
    for (int hz : RATES) {
        Harness h({"--hangar", "--noside", "--god"});
        h.tap_key(Key::Space);
        Game& g = *h.game;
        g.run.player_x = 60;
        g.run.pvel = {};
        g.run.ppos = {float(g.run.player_x), float(g.run.player_y)};
        h.key_down(Key::Right);
        for (int f = 0; f < hz / 6; ++f) h.step(1.0 / hz);  // a sixth of a second
        const double want = 135 * (1 - std::pow(0.65, 10.0));
        EXPECT_NEAR(g.run.pvel.x, want, 0.5) << hz;
    }
}

TEST(RefreshRate, DriverLogLinesKeepTheirCadence) {
    // 10.2 s leaves a fifth of a second between the last line's moment and the end, more
    // than a frame at any rate.
    struct Case { const char* sw; const char* line; int lines; };
    const Case cases[] = {
        {"--magnettest", "магнит тест: lvl=", 25},  // every 0.4 s of play
        {"--arsdebug", "арс: t=", 20},             // every 0.5 s on the arsenal
    };
    for (const Case& c : cases) {
        for (int hz : RATES) {
            Harness h({c.sw, "--god"});
            h.run_until(10.2, 1.0 / hz);
            int n = 0;
            for (const auto& l : h.out) n += l.rfind(c.line, 0) == 0;
            EXPECT_EQ(n, c.lines) << c.sw << " at " << hz << " Hz";
        }
    }
    // A late frame carries its lateness; a stall gives one line and a whole period after it.
    double last = 0;
    EXPECT_TRUE(timers::cadence(last, 0.53, 0.5));
    EXPECT_DOUBLE_EQ(last, 0.5);
    EXPECT_FALSE(timers::cadence(last, 0.99, 0.5));
    EXPECT_TRUE(timers::cadence(last, 1.0, 0.5));
    EXPECT_TRUE(timers::cadence(last, 7.0, 0.5));
    EXPECT_FALSE(timers::cadence(last, 7.4, 0.5));
    EXPECT_TRUE(timers::cadence(last, 7.5, 0.5));
}
