// The wave director: kinds by script and role, timing, early ends, the break on the beat,
// re-launches, lone attackers, the choosers and the hand-over to the boss.
#include <gtest/gtest.h>
#include <cmath>
#include "tables/enemy_data.h"
#include "tables/levels.h"
#include "enemy_fixture.h"

namespace {

// Time is fed to the director by hand, one frame per call, so the results do not depend on the
// machine's speed. Most time checks allow 1.5 frames for rounding to a frame boundary.
constexpr double DT = 1.0 / 60;

// Only marks the enemies dead: they stay in the list, so its size still tells how many were
// launched. The director's count of lone attackers is not touched either.
void kill_all(Game& g) {
    for (auto& e : g.field.enemies) e->alive = false;
}

// Runs only the director until the current wave ends; returns the wave clock at its end.
double run_wave(Game& g, double limit = 60) {
    double t = 0;
    // A positive wave_break is the sign that the wave has ended, so this must not be called during
    // a break: it would return at once. The limit turns a wave that never ends into a failed check
    // instead of a hang.
    while (g.enemies.waves().wave_break <= 0 && t < limit) {
        g.enemies.check_wave(DT);
        t += DT;
    }
    // The clock keeps the ended wave's time through the break, although run.wave may already name
    // the next one.
    return g.enemies.waves().wave_clock;
}

}  // namespace

TEST(WaveStart, KindFromScriptOrRole) {
    using levels::WaveKind;
    struct Case { int64_t level, diff, wave; WaveKind kind; const char* line; size_t enemies; };
    // The enemy counts tell the kinds apart: one squadron is 6, a formation 18, a duo 3. The level
    // 5 rows match only part of the line and leave the scheme open.
    const Case cases[] = {
        {1, 2, 1, WaveKind::Groups, "волна 1/10: t=0.0 с — звенья klin", 6},
        {1, 2, 3, WaveKind::Formation, "волна 3/10: t=0.0 с — строй klassika", 18},
        {1, 2, 4, WaveKind::Duo, "волна 4/10: t=0.0 с — одиночные дуо", 3},
        {1, 3, 5, WaveKind::Formation, "волна 5/10: t=0.0 с — строй dendi2", 18},
        {5, 2, 1, WaveKind::Groups, "волна 1/", 6},
        {5, 2, 2, WaveKind::Formation, "— строй", 18},
        {5, 2, 11, WaveKind::Formation, "волна 11/", 18},
    };
    for (const auto& c : cases) {
        PlayRun r(c.level, c.diff);
        Game& g = r.g;
        g.run.wave = c.wave;
        // The log line prints the level time, so it has to be 0 for the "t=0.0" in the expected
        // text.
        g.run.level_clock = 0;
        g.enemies.start_wave();
        EXPECT_EQ(g.enemies.waves().wave_kind, c.kind) << c.level << "/" << c.wave;
        EXPECT_TRUE(r.h.saw(c.line)) << c.line;
        EXPECT_EQ(g.field.enemies.size(), c.enemies) << c.level << "/" << c.wave;
        EXPECT_DOUBLE_EQ(g.enemies.waves().wave_dur, levels::wave_time(c.level, c.diff));
        EXPECT_DOUBLE_EQ(g.enemies.waves().wave_clock, 0);
    }
}

TEST(WaveStart, LastWaveOfEveryLevelIsAFormation) {
    for (int64_t level = 2; level <= 24; ++level) {
        PlayRun r(level, 2);
        r.g.run.wave = levels::waves_for(level, 2);
        r.g.enemies.start_wave();
        EXPECT_EQ(r.g.enemies.waves().wave_kind, levels::WaveKind::Formation) << level;
    }
}

TEST(WaveStart, FastSwitchShortensEveryWave) {
    PlayRun r(5, 2, {"--norhythm", "--fast"});
    // For level 5 on normal this is 13.26 x 0.08, about 1.06 s.
    EXPECT_DOUBLE_EQ(r.g.enemies.waves().wave_dur, levels::wave_time(5, 2) * 0.08);
}

TEST(WaveStart, ForcedSingleComesAtEveryWaveStart) {
    PlayRun r(5, 2, {"--norhythm", "--single=kosa"}, false);
    Game& g = r.g;
    // The level start has already launched wave 1, hence one line before the test starts a wave
    // itself.
    EXPECT_EQ(r.count("одиночный: КОСА (kosa), волна 1"), 1);
    g.run.wave = 2;
    g.enemies.start_wave();
    EXPECT_EQ(r.count("(kosa), волна 2"), 1);
    EXPECT_EQ(g.enemies.pick_single_id(), "kosa");
}

TEST(WaveClock, SquadronRelaunchesOnScheduleAndNotInTheLastThreeSeconds) {
    PlayRun r(5, 2, {"--norhythm", "--attdebug"}, false);
    Game& g = r.g;
    std::vector<std::pair<double, std::string>> launches;
    // The sink has to be in place before start_wave, or the launch at time 0 would be missed. The
    // squadron's id is the text between the first space and the first colon of a line, and it is
    // stored with the wave clock at that moment.
    g.logger.out_sink = [&](const std::string& l) {
        if (l.find("классы") == std::string::npos) return;
        size_t a = l.find(' ') + 1, b = l.find(':');
        launches.emplace_back(g.enemies.waves().wave_clock, l.substr(a, b - a));
    };
    // Wave 1 was launched by the level start; replay it to see every launch.
    g._clear_field();
    g.run.wave = 1;
    g.enemies.start_wave();
    ASSERT_EQ(g.enemies.waves().wave_kind, levels::WaveKind::Groups);
    EXPECT_NEAR(g.enemies.waves().wave_dur, 13.26, 0.01);
    double end = run_wave(g);
    ASSERT_EQ(launches.size(), 4u);
    const char* ids[] = {"klin", "liniya", "kolonna", "duga"};
    // After the second launch they come 3.8 s apart. A fifth would fall at 12.6 s, only 0.66 s
    // before the wave ends at 13.26 s, so there are four.
    const double at[] = {0, 1.2, 5.0, 8.8};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(launches[i].second, ids[i]);
        // Each re-launch restarts its countdown on a frame boundary, so up to a frame is lost
        // per launch.
        EXPECT_GE(launches[i].first, at[i] - 1e-9) << ids[i];
        // The allowance grows with the index: half a frame for the first launch, 3.5 frames for
        // the fourth.
        EXPECT_LE(launches[i].first, at[i] + (double(i) + 0.5) * DT) << ids[i];
    }
    EXPECT_NEAR(end, g.enemies.waves().wave_dur, 1.5 * DT);
}

TEST(WaveClock, ScriptedSquadronLaunchesOnceAndRunsItsFullTime) {
    PlayRun r(1, 2);
    Game& g = r.g;
    g.run.wave = 2;  // "liniya"; normal lets lone attackers in, but levels 1-4 have none
    g.enemies.start_wave();
    EXPECT_TRUE(g.enemies.waves().group_once);
    // Everything is dead from the start, yet the wave still takes its full 7.65 s. An empty field
    // does not shorten this wave as it does the level 5 waves on easy below.
    kill_all(g);
    double end = run_wave(g);
    // Six means the squadron was not launched again: the dead are still in the list, so a second
    // launch would make it 12.
    EXPECT_EQ(g.field.enemies.size(), 6u);
    EXPECT_NEAR(end, 7.65, 1.5 * DT);
}

TEST(WaveClock, ClearedFieldEndsTheWaveNoSoonerThanItsMinimum) {
    PlayRun r(5, 1);  // easy: no lone attackers to wait for
    Game& g = r.g;
    g.run.wave = 4;  // a formation wave: nothing re-launched
    g.enemies.start_wave();
    kill_all(g);
    // Already true with the wave clock at 0, so the 1.2 s minimum is not part of this answer;
    // check_wave applies it.
    EXPECT_TRUE(g.enemies.wave_may_end());
    double end = run_wave(g);
    EXPECT_NEAR(end, 1.2, 1.5 * DT);
    EXPECT_GE(end, 1.2);
    // The number moves on when the wave ends, not when the next one starts.
    EXPECT_EQ(g.run.wave, 5);
    EXPECT_DOUBLE_EQ(g.enemies.waves().wave_break, 1.0);
}

TEST(WaveClock, EveryLaunchedSquadronGoneEndsTheWaveEarly) {
    PlayRun r(5, 1);
    Game& g = r.g;
    g.run.wave = 1;
    g.enemies.start_wave();
    // Launches fall at 0 and 1.2 s, and the third is not due before 5 s, so exactly two squadrons
    // of 6 are out.
    for (int i = 0; i < 180; ++i) g.enemies.check_wave(DT);  // 3 s: two squadrons launched
    EXPECT_EQ(g.field.enemies.size(), 12u);
    EXPECT_LT(g.enemies.waves().wave_break, 0.5);
    kill_all(g);
    // One call is enough: the minimum of 1.2 s has passed and every squadron launched so far is
    // dead. Those still to come do not hold the wave open.
    g.enemies.check_wave(DT);
    EXPECT_DOUBLE_EQ(g.enemies.waves().wave_break, 1.0);
}

TEST(WaveBreak, LastsOneSecondWithoutAClockThenTheNextWaveStarts) {
    PlayRun r(5, 1);
    Game& g = r.g;
    g.run.wave = 4;
    g.enemies.start_wave();
    kill_all(g);
    run_wave(g);
    double clock = g.enemies.waves().wave_clock;
    // run.wave is 5 by now, but the line is written only when the wave starts, after the break.
    EXPECT_EQ(r.count("волна 5/"), 0);
    int frames = 0;
    // The call that brings the break to 0 also starts the next wave, so the loop ends with wave 5
    // running. The cap of 200 frames stops a break that never ends.
    while (g.enemies.waves().wave_break > 0 && frames < 200) { g.enemies.check_wave(DT); ++frames; }
    EXPECT_NEAR(frames * DT, 1.0, 1.5 * DT);
    EXPECT_EQ(r.count("волна 5/"), 1);
    EXPECT_DOUBLE_EQ(g.enemies.waves().wave_clock, 0);  // reset by the new wave, still for the break
    EXPECT_LT(clock, 2.0);
    EXPECT_FALSE(g.enemies.waves().wave_sync_done);
}

TEST(WaveBreak, AfterTheLastWaveTheBossArrives) {
    PlayRun r(5, 2);
    Game& g = r.g;
    int64_t last = levels::waves_for(5, 2);
    g.run.wave = last;
    g.enemies.start_wave();
    // Puts the clock at the end of the wave, so that a single call finishes it without playing all
    // its seconds.
    g.enemies.set_wave_clock_for_test(g.enemies.waves().wave_dur);
    g.enemies.check_wave(DT);
    EXPECT_TRUE(g.enemies.waves().boss_next);
    // After the last wave the number stays where it is, unlike between two waves.
    EXPECT_EQ(g.run.wave, last);
    int lines = r.count("волна ");
    // 70 frames are about 1.17 s, just over the one-second break. The unchanged line count then
    // shows that the boss came in place of another wave.
    for (int i = 0; i < 70; ++i) g.enemies.check_wave(DT);
    EXPECT_NE(g.boss_fight.boss(), nullptr);
    EXPECT_EQ(g.run.wave, last);
    EXPECT_EQ(r.count("волна "), lines);
    // With a boss on the field the director stands still.
    double clock = g.enemies.waves().wave_clock;
    g.enemies.check_wave(DT);
    EXPECT_DOUBLE_EQ(g.enemies.waves().wave_clock, clock);
}

TEST(WaveClock, StopsWhenTheRunIsOverOrOffThePlayScreen) {
    PlayRun r(5, 2);
    Game& g = r.g;
    g.run.game_over = true;
    g.enemies.check_wave(DT);
    EXPECT_DOUBLE_EQ(g.enemies.waves().wave_clock, 0);
    // Lifted again, so that only the screen can hold the clock in the second half.
    g.run.game_over = false;
    g.screen = Screen::Hangar;
    g.enemies.check_wave(DT);
    EXPECT_DOUBLE_EQ(g.enemies.waves().wave_clock, 0);
}

TEST(LoneAttackers, FirstAfterTwoEligibleSecondsAndOneAtATime) {
    PlayRun r(5, 2);  // normal: waves 2 and 4
    Game& g = r.g;
    g.run.wave = 2;
    g.enemies.start_wave();
    // The wave may not end while a lone attacker is still owed. Once one has been launched it may,
    // even with that attacker still in the air, as the check after the loop shows.
    EXPECT_FALSE(g.enemies.wave_may_end());
    double t = 0;
    while (g.enemies.waves().single_air == 0 && t < 5) { g.enemies.check_wave(DT); t += DT; }
    EXPECT_NEAR(t, 2.0, 1.5 * DT);
    EXPECT_TRUE(g.enemies.waves().single_done);
    EXPECT_TRUE(g.enemies.wave_may_end());
    // New enemies are appended, so the last one is the attacker just launched.
    Enemy* first = g.field.enemies.back().get();
    EXPECT_TRUE(first->single);
    double held = g.enemies.waves().single_timer;
    // One interval after it fell due, which was within the last frame.
    const double interval = std::max(3.0, 6.0 - 0.12 * 5);
    EXPECT_GT(held, interval - DT - 1e-9);
    EXPECT_LE(held, interval + 1e-9);
    for (int i = 0; i < 120; ++i) g.enemies.check_wave(DT);
    EXPECT_DOUBLE_EQ(g.enemies.waves().single_timer, held);  // stands still while one is up
    EXPECT_EQ(g.enemies.waves().single_air, 1);
}

TEST(LoneAttackers, NoneOnWavesThatDoNotAllowThem) {
    PlayRun r(5, 2);
    Game& g = r.g;
    g.run.wave = 3;
    g.enemies.start_wave();
    // Five seconds, well past the two after which a first attacker would come.
    for (int i = 0; i < 300; ++i) g.enemies.check_wave(DT);
    EXPECT_EQ(g.enemies.waves().single_air, 0);
    EXPECT_TRUE(g.enemies.wave_may_end());
}

TEST(Choosers, FormationPoolDropsVolleysWhereTooHard) {
    struct Case { int64_t level, diff; bool volley_allowed; };
    // On difficulty 3 the limit lies between levels 8 and 9. On easy even level 24 gets no
    // volleys, while normal has them there.
    const Case cases[] = {{24, 1, false}, {8, 3, false}, {9, 3, true}, {24, 2, true}};
    for (const auto& c : cases) {
        PlayRun r(c.level, c.diff);
        bool volley = false;
        // One pick could miss a volley that is in the pool, so many are drawn.
        for (int i = 0; i < 300; ++i) {
            std::string id = r.g.enemies.pick_form_scheme();
            ASSERT_TRUE(enemy_data::FORM_SCHEMES.count(id)) << id;
            volley = volley || enemy_data::FORM_SCHEMES.at(id).kind == enemy_data::FormKind::Volley;
        }
        EXPECT_EQ(volley, c.volley_allowed) << c.level << "/" << c.diff;
    }
}

TEST(Choosers, SquadronRoundRobinAndOverrides) {
    PlayRun r(5, 2);
    Game& g = r.g;
    std::vector<std::string> pool = levels::group_schemes(5);
    g.enemies.set_group_next_for_test(0);
    // One pick more than the pool holds, to see it wrap around to the first entry.
    for (size_t i = 0; i < pool.size() + 1; ++i) EXPECT_EQ(g.enemies.next_group_id(), pool[i % pool.size()]);
    g.sw.debug_group = "taran";
    EXPECT_EQ(g.enemies.next_group_id(), "taran");
    g.sw.debug_group = "nonsense";
    // The place in the pool is where the loop left it, so the forced pick of "taran" used up no
    // turn. An unknown name is ignored and the normal order goes on.
    EXPECT_EQ(g.enemies.next_group_id(), pool[(pool.size() + 1) % pool.size()]);
    g.sw.debug_form = "krest";
    EXPECT_EQ(g.enemies.pick_form_scheme(), "krest");
    PlayRun early(3, 2);
    // An empty id means that the level has no lone attackers.
    EXPECT_EQ(early.g.enemies.pick_single_id(), "");
}

TEST(Level, FastRunGoesThroughEveryWaveToTheBoss) {
    PlayRun r(2, 1, {"--norhythm", "--fast", "--god"}, false);
    int64_t waves = levels::waves_for(2, 1);
    // The step limit only keeps a stuck run from looping forever; the assertion after it reports
    // that case.
    for (int i = 0; i < 60 * 60 && !r.g.boss_fight.boss(); ++i) r.h.step();
    ASSERT_NE(r.g.boss_fight.boss(), nullptr);
    for (int64_t w = 1; w <= waves; ++w)
        EXPECT_EQ(r.count("волна " + std::to_string(w) + "/" + std::to_string(waves) + ":"), 1) << w;
    EXPECT_EQ(r.g.run.wave, waves);
}

TEST(WaveBreak, EndsOnTheNextBeatWhenTheMusicRuns) {
    MusicRun m(5, 1);
    Game& g = m.g;
    ASSERT_GE(g.beat_clock.music_t(), 0.0);
    g.run.wave = 4;
    g.enemies.start_wave();
    g.enemies.end_wave();
    // The second ends a little after a beat line: most of a beat is left to wait.
    m.advance(rhythm::next_grid(g.beat_clock.music_t(), rhythm::beat()) + 0.05);
    // check_wave does not move the music, so both halves of the one-second break pass with the
    // music still 0.05 s after a beat. The break is then extended to the next beat, and
    // wave_sync_done marks that this has been done.
    g.enemies.check_wave(0.5);
    g.enemies.check_wave(0.5);
    EXPECT_TRUE(g.enemies.waves().wave_sync_done);
    EXPECT_NEAR(g.enemies.waves().wave_break, rhythm::beat() - 0.05, 1e-3);
    EXPECT_EQ(g.run.wave, 5);
    int lines = 0;
    for (const auto& l : m.rig.h.out) lines += l.find("волна 5/") != std::string::npos;
    EXPECT_EQ(lines, 0);
    double wait = g.enemies.waves().wave_break;
    m.advance(wait);
    // The small surplus takes the break past 0 despite rounding, and the next wave starts in this
    // call.
    g.enemies.check_wave(wait + 1e-6);
    EXPECT_FALSE(g.enemies.waves().wave_sync_done);
    EXPECT_DOUBLE_EQ(g.enemies.waves().wave_break, 0);
    lines = 0;
    for (const auto& l : m.rig.h.out) lines += l.find("волна 5/") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(LoneAttackers, DuoCountsAsTheWavesLoneAttacker) {
    PlayRun r(1, 2);
    Game& g = r.g;
    g.run.wave = 4;  // "duo"; normal lets lone attackers in on wave 4
    g.enemies.start_wave();
    EXPECT_EQ(g.enemies.waves().single_air, 3);
    // The duo's three planes count as lone attackers, so none is owed and the wave may end.
    EXPECT_TRUE(g.enemies.wave_may_end());
    double timer = g.enemies.waves().single_timer;
    for (int i = 0; i < 30; ++i) g.enemies.check_wave(DT);
    EXPECT_DOUBLE_EQ(g.enemies.waves().single_timer, timer);  // stands still while the duo is up
    kill_all(g);
    // kill_all does not lower this count, so the test does it; otherwise the director would still
    // see three in the air.
    g.enemies.set_single_air_for_test(0);
    double end = run_wave(g);
    // The half second already played counts: the 1.2 s minimum is measured on the wave clock, not
    // from the kill.
    EXPECT_NEAR(end, 1.2, 1.5 * DT);
}
