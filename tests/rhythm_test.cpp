// The beat grid's maths, the beat clock on a real music clock, and the music modes.
#include <gtest/gtest.h>
#include <cmath>
#include "audio/beat_clock.h"
#include "core/switches.h"
#include "tables/rhythm.h"
#include "audio_fixture.h"

namespace {

// Checks the grid functions on plain numbers first, then BeatClock on top of music that AudioRig
// renders, and last the choice of music mode and tempo. The time heard is what render() has
// produced plus what r.clock has moved on since, so a test can place itself milliseconds from a
// beat. A music time of -1 means there is no clock, and then every wait ends at once. The tempo is
// one global shared by all tests, so each test holds a RhythmReset whose destructor restores the
// default even when an ASSERT returns early.
struct RhythmReset {
    ~RhythmReset() { rhythm::bpm = rhythm::DEFAULT_BPM; }
};

}  // namespace

TEST(Rhythm, GridLengthsAndNextGridLine) {
    RhythmReset reset;
    rhythm::bpm = 138.0;
    // 0.43478 s, so a bar of four beats lasts 1.7391 s.
    const double b = 60.0 / 138.0;
    EXPECT_NEAR(rhythm::beat(), 0.4348, 1e-4);
    EXPECT_DOUBLE_EQ(rhythm::s8(), b / 2);
    EXPECT_DOUBLE_EQ(rhythm::bar(), b * 4);
    // The wait runs to the next multiple of g, with 2 ms of tolerance on both sides of a line. At
    // t = 1.0 the next line is 3 beats, 1.3043 s, which is 0.3043 s away; 2.1 ms after that line
    // the wait is nearly a whole beat again.
    struct Case { double t, g, want; };
    const Case cases[] = {
        {1.0, b, 3 * b - 1.0},        // 0.3043 to the line at 1.3043
        {1.29, b, 3 * b - 1.29},      // 14.3 ms early
        {3 * b, b, 0.0},              // on the line
        {3 * b + 0.001, b, 0.0},      // 1 ms after it
        {3 * b - 0.0019, b, 0.0},     // within 2 ms before it
        {3 * b + 0.0021, b, b - 0.0021},
        {-1.0, b, 0.0},               // no clock
        {1.0, 0.0, 0.0},              // no grid
        {1.0, -0.5, 0.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(rhythm::next_grid(c.t, c.g), c.want, 1e-9) << c.t << " " << c.g;
    rhythm::bpm = 0.0;  // a tempo below 1 counts as 1
    EXPECT_DOUBLE_EQ(rhythm::beat(), 60.0);
}

TEST(Rhythm, PulseBarAndBeatInBar) {
    RhythmReset reset;
    rhythm::bpm = 138.0;
    const double b = 60.0 / 138.0;
    EXPECT_DOUBLE_EQ(rhythm::beat_pulse(2 * b), 1.0);
    // The pulse is 1 on the line and falls by a factor of e every 0.17 s.
    EXPECT_NEAR(rhythm::beat_pulse(2 * b + 0.17), std::exp(-1.0), 1e-9);
    EXPECT_EQ(rhythm::beat_pulse(-1.0), 0.0);
    EXPECT_EQ(rhythm::beat_pulse(1.0, 0.0), 0.0);
    EXPECT_EQ(rhythm::bar_index(2.0), 1);  // the second bar starts at 1.739 s
    EXPECT_EQ(rhythm::beat_in_bar(2.0), 0);
    // 1.7 / 0.4348 is 3.91 beats, so this is still the last beat of the first bar; beats count
    // from 0.
    EXPECT_EQ(rhythm::beat_in_bar(1.7), 3);
    EXPECT_EQ(rhythm::bar_index(-0.5), -1);
    // A negative time gives -1, not a beat wrapped round from the previous bar.
    EXPECT_EQ(rhythm::beat_in_bar(-0.5), -1);
    rhythm::bpm = 126.0;
    EXPECT_EQ(rhythm::beat_in_bar(2.0), 0);  // bars of 1.905 s
    EXPECT_EQ(rhythm::beat_in_bar(1.8), 3);
}

TEST(Rhythm, ReadyReleasesOnlyInsideTheCatchWindowAndCountsIt) {
    RhythmReset reset;
    AudioRig r(all_clips());
    Game& g = *r.h.game;
    g._update_music_mode();
    r.render(1.0);  // music exactly 1.0 s in, nothing since the mix, no latency
    ASSERT_NEAR(g.beat_clock.music_t(), 1.0, 1e-9);
    // The same distance as in the grid test: 3 beats are 1.3043 s, minus 1.0 s.
    EXPECT_NEAR(g.beat_clock.wait(rhythm::beat()), 0.3043, 1e-4);
    // A refused release must leave the statistics alone, since callers may ask every frame.
    EXPECT_FALSE(g.beat_clock.ready(rhythm::beat()));
    EXPECT_EQ(g.beat_clock.releases().hits, 0);
    // Moves the time heard without rendering more music; the clock adds what has passed since the
    // mix.
    r.clock += 0.29;  // heard now: 1.29 s
    EXPECT_TRUE(g.beat_clock.ready(rhythm::beat()));
    EXPECT_EQ(g.beat_clock.releases().hits, 1);
    // 1.3043 - 1.29 = 0.0143 s early, which is inside the window, and the deviation is kept in
    // seconds.
    EXPECT_NEAR(g.beat_clock.releases().dev_sum, 0.0143, 1e-4);
    EXPECT_NEAR(g.beat_clock.releases().dev_max, 0.0143, 1e-4);
    // 1 ms past the line: released, and it counts as exactly on time.
    r.clock += 3 * rhythm::beat() - 1.29 + 0.001;
    EXPECT_TRUE(g.beat_clock.ready(rhythm::beat()));
    EXPECT_EQ(g.beat_clock.releases().hits, 2);
    EXPECT_NEAR(g.beat_clock.releases().dev_sum, 0.0143, 1e-4);
    // A beat line is an eighth-note line too.
    EXPECT_EQ(g.beat_clock.wait(rhythm::s8()), 0.0);
    // 1 ms after the beat the pulse has only fallen to about 0.994.
    EXPECT_NEAR(g.beat_clock.pulse(), std::exp(-0.001 / 0.17), 1e-6);
}

TEST(Rhythm, MusicOffReleasesEveryWaitAtOnce) {
    RhythmReset reset;
    AudioRig r(all_clips());
    Game& g = *r.h.game;
    r.render(1.0);
    ASSERT_GE(g.beat_clock.music_t(), 0.0);
    g.snd->set_music(false);
    // Without music the sway runs on the game's time, here sin(2.7).
    g.time = 3.0;
    EXPECT_EQ(g.beat_clock.music_t(), -1.0);
    // The answer must not depend on the grid, or a waiting event could hang with the music off.
    for (double grid : {rhythm::beat(), rhythm::s8(), rhythm::bar()}) {
        EXPECT_TRUE(g.beat_clock.ready(grid));
        EXPECT_EQ(g.beat_clock.wait(grid), 0.0);
    }
    EXPECT_EQ(g.beat_clock.releases().hits, 0);  // nothing was released on a grid
    EXPECT_EQ(g.beat_clock.pulse(), 0.0);
    EXPECT_DOUBLE_EQ(g.beat_clock.sway_phase(), std::sin(0.9 * 3.0));
}

TEST(Rhythm, NoRhythmSwitchAndNoMixerMeanNoClock) {
    RhythmReset reset;
    AudioRig r(all_clips(), {"--norhythm"});
    r.render(1.0);
    // The switch cuts the clock off, not the sound, so music_time() still answers.
    EXPECT_GE(r.snd().music_time(), 0.0);  // the music plays...
    EXPECT_EQ(r.h.game->beat_clock.music_t(), -1.0);  // ...but nothing waits for it
    EXPECT_TRUE(r.h.game->beat_clock.ready(rhythm::beat()));
    Harness silent;
    EXPECT_EQ(silent.game->beat_clock.music_t(), -1.0);
    EXPECT_TRUE(silent.game->beat_clock.ready(rhythm::beat()));
}

TEST(Rhythm, AClockOfItsOwnKeepsTheMusicTimeItListensToAndCountsOnlyItsOwnReleases) {
    RhythmReset reset;
    AudioRig r(all_clips());
    Switches sw;
    double time = 2.0;
    // The clock refers to this variable and does not copy it: the sway follows when time is
    // changed to 5.0 below.
    BeatClock clock(sw, time);
    // Before it listens to any sound: no clock, every wait released at once and not counted,
    // and the sway on the game's time as that time moves on.
    EXPECT_EQ(clock.music_t(), -1.0);
    EXPECT_TRUE(clock.ready(rhythm::beat()));
    EXPECT_EQ(clock.releases().hits, 0);
    time = 5.0;
    EXPECT_DOUBLE_EQ(clock.sway_phase(), std::sin(0.9 * 5.0));
    clock.listen(&r.snd());
    r.render(1.0);
    r.clock += 3 * rhythm::beat() - 1.0 - 0.01;  // heard now: 10 ms before a beat line
    EXPECT_NEAR(clock.music_t(), r.snd().music_time(), 1e-12);
    EXPECT_NEAR(clock.music_t(), r.h.game->beat_clock.music_t(), 1e-12);
    // 10 ms before the line is inside the catch window, so this counts as a release with a
    // deviation of 0.01.
    EXPECT_TRUE(clock.ready(rhythm::beat()));
    EXPECT_EQ(clock.releases().hits, 1);
    EXPECT_NEAR(clock.releases().dev_max, 0.01, 1e-4);
    EXPECT_EQ(r.h.game->beat_clock.releases().hits, 0);  // the game's clock released nothing
    // Taking the sound away returns the clock to having no time, as before listen().
    clock.listen(nullptr);
    EXPECT_EQ(clock.music_t(), -1.0);
}

TEST(Rhythm, SwayFollowsTwoBeatsOfMusic) {
    RhythmReset reset;
    AudioRig r(all_clips());
    r.render(1.0);
    r.clock += 0.5 * rhythm::beat() - 1.0 + 1.0;  // t = 1.0 + half a beat
    double t = r.h.game->beat_clock.music_t();
    // One sway takes two beats. Here t is 1.2174 s and two beats are 0.8696 s, so the phase is 1.4
    // turns and the sine about 0.588.
    EXPECT_NEAR(r.h.game->beat_clock.sway_phase(), std::sin(2 * M_PI * t / (2 * rhythm::beat())), 1e-9);
}

TEST(Rhythm, MusicModeByScreenWaveBossAndPause) {
    RhythmReset reset;
    AudioRig r(all_clips());
    Game& g = *r.h.game;
    // Pause and game over win over everything else in play, even a living boss. Then a living boss
    // decides, then the wave: 1 and 2 are calm, later ones are not.
    struct Case { Screen screen; bool paused, over; int64_t wave; int boss; MusicMode mode; };
    // boss: 0 none, 1 alive, 2 present but dead
    const Case cases[] = {
        {Screen::Title, false, false, 1, 0, MusicMode::Menu},  {Screen::Hangar, false, false, 5, 0, MusicMode::Menu},
        {Screen::Play, false, false, 1, 0, MusicMode::Calm},   {Screen::Play, false, false, 2, 0, MusicMode::Calm},
        {Screen::Play, false, false, 3, 0, MusicMode::Wave},   {Screen::Play, true, false, 3, 0, MusicMode::Menu},
        {Screen::Play, false, true, 3, 0, MusicMode::Menu},    {Screen::Play, false, false, 12, 1, MusicMode::Boss},
        {Screen::Play, false, false, 12, 2, MusicMode::Wave},  {Screen::Play, true, false, 12, 1, MusicMode::Menu},
        {Screen::Complete, false, false, 12, 0, MusicMode::Menu}, {Screen::Play, false, false, 2, 0, MusicMode::Calm},
    };
    for (const Case& c : cases) {
        g.screen = c.screen;
        g.paused = c.paused;
        g.run.game_over = c.over;
        g.run.wave = c.wave;
        // Clears the boss of the previous case, which would otherwise still decide the mode of
        // this one.
        g.boss_fight.drop_for_test();
        if (c.boss) {
            g.boss_fight.place_for_test();
            g.boss_fight.boss()->alive = c.boss == 1;
        }
        g._update_music_mode();
        EXPECT_EQ(r.snd().mode, c.mode) << name(c.screen) << " paused=" << c.paused << " wave=" << c.wave;
    }
    g.boss_fight.drop_for_test();
}

TEST(Rhythm, TempoFollowsTheBossTrackOnceItIsTheClock) {
    RhythmReset reset;
    AudioRig r(all_clips());
    Game& g = *r.h.game;
    g.screen = Screen::Play;
    g.run.wave = 9;
    g.boss_fight.place_for_test();
    // The mode changes at once, but the tempo waits until the boss track has taken over as the
    // clock, which needs updates and rendered sound.
    for (int i = 0; i < 60; ++i) {
        g._update_music_mode();
        r.snd().update(1.0 / 60.0);
        r.render(0.01);
    }
    // One more call, because the tempo is read here and the last sound update came after the
    // previous one.
    g._update_music_mode();
    EXPECT_EQ(rhythm::bpm, 126.0);
    EXPECT_NEAR(rhythm::beat(), 60.0 / 126.0, 1e-12);
    g.boss_fight.drop_for_test();
    for (int i = 0; i < 60; ++i) {
        g._update_music_mode();
        r.snd().update(1.0 / 60.0);
    }
    // With the boss gone the clock goes back to the other tracks and the tempo to 138.
    g._update_music_mode();
    EXPECT_EQ(rhythm::bpm, 138.0);
}

TEST(Rhythm, NoLayersKeepsTheModeAndStillSetsTheTempo) {
    RhythmReset reset;
    AudioRig r(all_clips(), {"--nolayers"});
    Game& g = *r.h.game;
    g.screen = Screen::Title;
    // A tempo that is plainly wrong, so that 138 below can only come from the call.
    rhythm::bpm = 1.0;
    g._update_music_mode();
    // On the title screen this would be Menu if the layers were on.
    EXPECT_EQ(r.snd().mode, MusicMode::Wave);
    EXPECT_EQ(rhythm::bpm, 138.0);
}

TEST(Rhythm, RhythmLogLineEverySecond) {
    RhythmReset reset;
    AudioRig r(all_clips(), {"--rhythmlog"});
    r.h.steps(61);
    int lines = 0;
    for (const auto& l : r.h.out)
        if (l.rfind("ритм: t=", 0) == 0) {
            ++lines;
            // With the title's music and no releases all the figures are zero; the match stops
            // after the first layer, so the rest of the list is free.
            EXPECT_NE(l.find("| на сетке 0 событий, средн.откл 0 мс, макс 0 мс | режим menu, слои: drums"),
                      std::string::npos)
                << l;
        }
    EXPECT_EQ(lines, 1);
}
