// The boss's attack clock and its bullet patterns.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include "tables/boss_data.h"
#include "tables/levels.h"
#include "tables/rhythm.h"
#include "audio_fixture.h"
#include "harness.h"

namespace {

constexpr double PI = 3.14159265358979323846;

// A running game with a boss in it, at the chosen level and difficulty. The base harness is built
// first, so the boss already exists when the constructor body raises its health; hp and hp_max
// rise together, which keeps the health share at 1.
struct Fight : Harness {
    explicit Fight(int level, int diff = 2, std::vector<std::string> extra = {})
        : Harness(args(level, diff, extra)) {
        game->boss_fight.boss()->hp = game->boss_fight.boss()->hp_max = 1e9;  // the ship's fire must not move the phase
    }
    // Static because it runs while the base class is still being built, before any Fight member
    // may be used. The extra flags go last.
    static std::vector<std::string> args(int level, int diff, const std::vector<std::string>& extra) {
        std::vector<std::string> a{"--boss", "--god", "--norhythm", "--noside", "--level=" + std::to_string(level),
                                   "--diff=" + std::to_string(diff)};
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }
    Game& g() { return *game; }
    // Sets the phase through the health share: 1e9 for phase 1, 5e8 for phase 2, 2e8 for phase 3.
    // The update with zero seconds lets the fight react without moving its clocks.
    void set_phase(int p) {
        game->boss_fight.boss()->hp = game->boss_fight.boss()->hp_max * (p == 1 ? 1.0 : p == 2 ? 0.5 : 0.2);
        game->boss_fight.update(0);
    }
    // Fresh boss shots from a pattern call, the list emptied first.
    std::vector<Bullet*> shots(const std::function<void()>& fire) {
        // The scene nodes are released first, while the bullets that point to them still exist.
        // The returned pointers are borrowed from the field's list, so use them before the next
        // call empties it.
        for (auto& b : game->field.ebullets) game->scene.free(b->node);
        game->field.ebullets.clear();
        fire();
        std::vector<Bullet*> out;
        for (auto& b : game->field.ebullets) out.push_back(b.get());
        return out;
    }
};

// Direction in degrees with y growing down the screen: 0 points right and 90 straight down.
double deg(Vec2 v) { return std::atan2(double(v.y), double(v.x)) * 180 / PI; }

// Frames in which the boss's plain shots appeared, with how many, over `seconds` of play.
// Shots age every frame before the boss fires, so the new ones are those of age 0; the
// boss's own are square, unlike the shots of minions.
std::vector<std::pair<double, size_t>> volleys(Harness& h, double seconds) {
    // Each entry is the game time after the step and the number of new shots. Frames without shots
    // leave no entry, so the difference of neighbouring entries is the firing interval.
    std::vector<std::pair<double, size_t>> out;
    double end = h.game->time + seconds;
    while (h.game->time < end) {
        h.step();
        size_t fresh = 0;
        for (auto& b : h.game->field.ebullets) fresh += b->kind == enemy_data::ShotKind::Bolt && b->t == 0 && b->w == b->h;
        if (fresh) out.push_back({h.game->time, fresh});
    }
    return out;
}

}  // namespace

// With the first shot at 1.5 s and 1.23 s between shots, volleys fall at 1.5, 2.73 and 3.96 s; the
// next, at 5.19 s, is past the five seconds. That is why at least three are required.
TEST(BossAttacks, LevelOneEasyFiresAimedShotsOnItsClock) {
    Fight h(1, 1);
    Game& g = h.g();
    double t0 = g.time;
    g.run.player_x = 144;
    auto v = volleys(h, 5.0);
    ASSERT_GE(v.size(), 3u);
    EXPECT_NEAR(v[0].first - t0, 1.5, 0.02);
    EXPECT_EQ(v[0].second, 1u);
    double interval = 1.23 / levels::enemy_rate(1, 1);
    EXPECT_NEAR(interval, 1.23, 1e-9);
    // The 0.02 s tolerance is a little over one frame at 60 Hz (0.0167 s), since a volley is only
    // seen at the end of a step.
    for (size_t i = 1; i < v.size(); ++i) EXPECT_NEAR(v[i].first - v[i - 1].first, interval, 0.02);
    auto s = h.shots([&] { g.boss_fight.aimed(1); });
    ASSERT_EQ(s.size(), 1u);
    EXPECT_NEAR(s[0]->vel.length(), 113.4, 1e-3);
    EXPECT_FLOAT_EQ(s[0]->pos.y, g.boss_fight.boss()->pos.y + 20);
    EXPECT_DOUBLE_EQ(s[0]->w, 6);
    EXPECT_DOUBLE_EQ(s[0]->dmg, 1);
}

// Leaves out --norhythm, unlike the Fight tests, so shots are held for the beat. Time is moved by
// hand through r.clock, and only the boss fight is updated, so its cooldown and the music position
// can be set apart.
TEST(BossAttacks, WithTheBeatClockTheShotWaitsForTheEighthNote) {
    AudioRig r(all_clips(), {"--boss", "--god", "--noside"});
    Game& g = *r.h.game;
    ASSERT_TRUE(g.boss_fight.boss());
    g.boss_fight.boss()->hp = g.boss_fight.boss()->hp_max = 1e9;
    g._update_music_mode();
    // The music has to be playing before its clock gives a position; the assertion below guards
    // against a negative one, with which the wait would mean nothing.
    r.render(1.0);
    ASSERT_GE(g.beat_clock.music_t(), 0.0);
    double wait = g.beat_clock.wait(rhythm::s8());
    if (wait < 0.03) {  // too close to a line to see the wait: step past it
        // With a wait of 0.02 s the clock moves 0.07 s and lands 0.05 s after the line, so the new
        // wait runs to the following line.
        r.clock += wait + 0.05;
        wait = g.beat_clock.wait(rhythm::s8());
    }
    ASSERT_GT(wait, 0.03);
    auto boss_shots = [&] {
        size_t n = 0;
        for (auto& b : g.field.ebullets) n += b->kind == enemy_data::ShotKind::Bolt && b->w == b->h;
        return n;
    };
    size_t before = boss_shots();
    // Due 1 ms into a 10 ms update, so the shot falls due inside it and 9 ms are left over for the
    // next cooldown.
    g.boss_fight.boss()->shoot_cd = 0.001;
    g.boss_fight.update(0.01);
    EXPECT_TRUE(g.boss_fight.shot_pending());
    EXPECT_EQ(boss_shots(), before) << "held back off the grid";
    // The clock restarts at once, from the moment the shot fell due (9 ms into the frame's 10).
    EXPECT_NEAR(g.boss_fight.boss()->shoot_cd, 1.23 / levels::enemy_rate(g.run.level, g.run.diff) - 0.009, 1e-9);
    // Stops 5 ms short of the line, and the shot is still expected to go: close enough counts as
    // on the grid. The zero-length update leaves the cooldown alone, so only the held shot can
    // fire, and just once.
    r.clock += wait - 0.005;
    g.boss_fight.update(0);
    EXPECT_FALSE(g.boss_fight.shot_pending());
    EXPECT_EQ(boss_shots(), before + 1);
}

TEST(BossPatterns, SevenShotFanWithoutSwing) {
    Fight h(1);
    Game& g = h.g();
    // Removes the swing, which would otherwise turn the whole fan and shift the expected angles.
    g.boss_fight.boss()->spin_acc = 0;
    auto s = h.shots([&] { g.boss_fight.fan(7); });
    ASSERT_EQ(s.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        // Seven shots run from 27 to 27 + 6 x 21 = 153 degrees, with the fourth at 90, straight
        // down.
        EXPECT_NEAR(deg(s[i]->vel), 27 + 21.0 * double(i), 1e-3);
        EXPECT_NEAR(s[i]->vel.length(), 110 + 4, 1e-3);
    }
    // A single shot has no spread to divide; it takes the first angle, 27, and not the middle one.
    auto one = h.shots([&] { g.boss_fight.fan(1); });
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(deg(one[0]->vel), 27, 1e-3);
}

TEST(BossPatterns, SidesMirrorAndLead) {
    Fight h(2);
    Game& g = h.g();
    // A ship at rest gives the aim no lead, so the shots depend on positions alone.
    g.run.pvel = {};
    auto s = h.shots([&] { g.boss_fight.sides(5); });
    ASSERT_EQ(s.size(), 5u);
    int left = 0, right = 0;
    for (auto* b : s) (b->pos.x < g.boss_fight.boss()->pos.x ? left : right)++;
    // An odd count gives the extra shot to the left. Shots 0 and 2 share start and velocity, so
    // shots from one side lie exactly on top of each other.
    EXPECT_EQ(left, 3);
    EXPECT_EQ(right, 2);
    EXPECT_EQ(s[0]->pos, s[2]->pos);
    EXPECT_EQ(s[0]->vel, s[2]->vel);

    g.run.player_x = 20;
    auto m = h.shots([&] { g.boss_fight.mirror(3); });
    ASSERT_EQ(m.size(), 3u);
    // The columns stand 22 apart around the ship. The left one would be at 20 - 22 = -2, off the
    // field, and is held at 12.
    EXPECT_FLOAT_EQ(m[0]->pos.x, 12);
    EXPECT_FLOAT_EQ(m[1]->pos.x, 20);
    EXPECT_FLOAT_EQ(m[2]->pos.x, 42);
    for (auto* b : m) {
        EXPECT_FLOAT_EQ(b->pos.y, 8);
        EXPECT_FLOAT_EQ(b->vel.x, 0);
    }

    // Level 2 leads its aim by 0.3 s of the ship's motion.
    g.run.player_x = 144;
    g.run.player_y = 400;
    g.run.pvel = {100, 0};
    EXPECT_FLOAT_EQ(g.boss_fight.aim_point().x, 174);
    EXPECT_FLOAT_EQ(g.boss_fight.aim_point().y, 400);
    // The lead gives 270 + 100 x 0.3 = 300, beyond the limit of 280.
    g.run.player_x = 270;
    EXPECT_FLOAT_EQ(g.boss_fight.aim_point().x, 280);  // kept on the field
}

TEST(BossPatterns, WallLeavesOneGap) {
    Fight h(24, 3);
    Game& g = h.g();
    for (double t : {0.0, 1.0, 3.5, 7.0}) {
        // The gap drifts with game time, so setting the time picks its place without playing.
        g.time = t;
        // For a 42 px gap the span is 288 - 42 - 34 = 212, so the gap centre moves between 38 and
        // 250 and its edges stay 17 px or more from the field's sides. At time 0 it is 17 + 21 +
        // 106 = 144, the middle.
        double half = 21, span = 288 - 2 * half - 34;
        double gx = 17 + half + span / 2 * (1 + std::sin(0.45 * t));
        auto s = h.shots([&] { g.boss_fight.wall(42); });
        size_t want = 0;
        // Columns stand at 10, 36 and so on to 270, eleven in all. A 42 px gap can swallow two at
        // most, as three span 52, so nine or more remain. At time 0 only the one at 140 is
        // dropped, which leaves ten.
        for (double x = 10; x < 282; x += 26) want += std::fabs(x - gx) > half;
        EXPECT_EQ(s.size(), want) << t;
        EXPECT_GE(s.size(), 9u);
        for (auto* b : s) {
            EXPECT_GT(std::fabs(b->pos.x - gx), half);
            EXPECT_FLOAT_EQ(b->pos.y, g.boss_fight.boss()->pos.y + 18);
            EXPECT_FLOAT_EQ(b->vel.x, 0);
        }
    }
}

TEST(BossPatterns, EveryPatternMakesItsShots) {
    using boss_data::Pattern;
    struct Case { Pattern pat; int64_t n; size_t want; double size; };
    // Pattern, requested count, expected count and shot size in pixels. Sides, Mirror and Wall are
    // not in the table; other tests call them directly.
    const Case cases[] = {{Pattern::Aimed, 3, 3, 6},  {Pattern::Columns, 4, 4, 6}, {Pattern::Towers, 2, 2, 6},
                          {Pattern::Ring, 8, 8, 6},   {Pattern::Drops, 3, 3, 10},  {Pattern::Bombs, 2, 2, 14},
                          {Pattern::Orbit, 5, 5, 6},  {Pattern::Seg, 4, 4, 6},     {Pattern::Fan, 3, 3, 6}};
    Fight h(6);
    Game& g = h.g();
    for (const auto& c : cases) {
        boss_data::Attack a{c.pat, c.n, 1.0, 0};
        auto s = h.shots([&] { g.boss_fight.fire(a, true); });
        ASSERT_EQ(s.size(), c.want) << name(c.pat);
        EXPECT_DOUBLE_EQ(s[0]->w, c.size) << name(c.pat);
        // The node is scaled against a 6 px shot, so a 14 px bomb is drawn at 14 / 6.
        EXPECT_NEAR(s[0]->node->scale.x, c.size / 6, 1e-6) << name(c.pat);
    }
    // Segments fall faster from left to right; orbit shots fly straight out from the boss.
    auto seg = h.shots([&] { g.boss_fight.seg(3); });
    EXPECT_LT(seg[0]->vel.y, seg[1]->vel.y);
    EXPECT_LT(seg[1]->vel.y, seg[2]->vel.y);
    EXPECT_LT(seg[0]->pos.x, seg[2]->pos.x);
    for (auto* b : h.shots([&] { g.boss_fight.orbit(4); })) {
        Vec2 out = b->pos - g.boss_fight.boss()->pos;
        EXPECT_NEAR(out.length(), 42, 1e-3);
        // A zero cross product means the velocity is parallel to the line from the boss; the
        // positive dot product below rules out flying inward.
        EXPECT_NEAR(out.x * b->vel.y - out.y * b->vel.x, 0, 1e-2);
        EXPECT_GT(out.x * b->vel.x + out.y * b->vel.y, 0);
    }
}

TEST(BossAttacks, WallModifierTakesOverPhaseThree) {
    Fight h(3, 2, {"--attdebug"});
    Game& g = h.g();
    h.set_phase(3);
    g.boss_fight.boss()->shoot_cd = 0.01;
    auto v = volleys(h, 6.0);
    ASSERT_GE(v.size(), 3u);
    for (size_t i = 1; i < v.size(); ++i) EXPECT_GE(v[i].first - v[i - 1].first, 0.95 - 1e-6);
    // A 46 px gap still covers no more than two columns 26 px apart, so a full wall keeps at least
    // nine shots.
    for (auto& [t, n] : v) EXPECT_GE(n, 9u) << "a wall at " << t;
    EXPECT_TRUE(h.saw("стена босса: проход 46 px"));
}

TEST(BossAttacks, LevelTwentyFourHardPhaseThree) {
    Fight h(24, 3, {"--attdebug"});
    Game& g = h.g();
    h.set_phase(3);
    g.boss_fight.boss()->shoot_cd = 0.01;
    g.boss_fight.boss()->rocket_cd = 2.6;
    h.out.clear();
    double t0 = g.time;
    auto v = volleys(h, 6.0);
    // Walls every 0.95 s, each followed 0.3 s later by the phase-2 ring of 12.
    std::vector<double> walls, rings;
    // The count tells the volleys apart: a wall has eleven columns at most, even before the gap,
    // so twelve can only be the ring.
    for (auto& [t, n] : v) (n == 12 ? rings : walls).push_back(t);
    ASSERT_GE(walls.size(), 5u);
    for (size_t i = 1; i < walls.size(); ++i) EXPECT_NEAR(walls[i] - walls[i - 1], 0.95, 0.02);
    ASSERT_GE(rings.size(), 4u);
    // Pairs by index, so each ring is measured against the wall that set it off; a missed ring
    // would shift all later pairs.
    for (size_t i = 0; i < rings.size(); ++i) EXPECT_NEAR(rings[i] - walls[i], 0.3, 0.02);
    EXPECT_TRUE(h.saw("эхо босса: повтор ring через 0.30 с"));
    int salvos = 0;
    for (auto& l : h.out) salvos += l.rfind("ракетный залп босса: 3 шт", 0) == 0;
    // The first cooldown was set to 2.6 s, equal to the period, so whole periods count the salvos:
    // 6 / 2.6 gives 2, at 2.6 and 5.2 s.
    EXPECT_EQ(salvos, int((g.time - t0) / 2.6));
}

TEST(BossAttacks, RocketsWaitForPhaseTwo) {
    Fight h(4, 2, {"--attdebug"});
    Game& g = h.g();
    h.out.clear();
    h.steps(60 * 4);
    EXPECT_FALSE(h.saw("ракетный залп босса")) << "phase 1 fires no rockets";
    h.set_phase(2);
    // Time is measured from the phase change. The loop below gives up after 5 s, so a salvo that
    // never comes fails the check and does not hang the test.
    double t0 = g.time;
    while (!h.saw("ракетный залп босса") && g.time < t0 + 5) h.step();
    EXPECT_NEAR(g.time - t0, 2.6, 0.03);
    // The phase-2 period, counted from when the salvo fell due inside the last frame.
    EXPECT_NEAR(g.boss_fight.boss()->rocket_cd, 3.6 - ((g.time - t0) - 2.6), 1e-6);
}
