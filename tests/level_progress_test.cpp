// The run shows how far the level is to its boss: a thin line under the HUD's plate and the
// wave's count, while the waves run; the boss bar takes over when the boss comes.
#include <gtest/gtest.h>
#include "l10n/l10n.h"
#include "gfx/pixel_font.h"
#include "gfx/colors.h"
#include "tables/levels.h"
#include "harness.h"

TEST(LevelProgress, GrowsWithTheWavesAndGivesWayToTheBoss) {
    Harness h({"--level=5", "--norhythm", "--god"});
    Game& g = *h.game;
    g._start_level();
    h.step();
    const Hud::Parts& p = g.hud.parts();
    const int64_t waves = levels::waves_for(5, g.run.diff);
    ASSERT_GT(waves, 2);
    ASSERT_TRUE(p.progress_track->visible && p.wave_count->visible);
    EXPECT_EQ(p.wave_count->texture->image.px,
              pixel_font::make_texture(l10n::tx("wave") + " 1/" + std::to_string(waves), COL_TEXT)->image.px);
    EXPECT_FLOAT_EQ(p.progress_track->pos.y, float(Hud::PROGRESS_Y));
    EXPECT_LT(p.progress_fill->scale.x, 2.0f);
    // Halfway through the third wave: two and a half waves of the level behind.
    g.run.wave = 3;
    g.enemies.set_wave_clock_for_test(g.enemies.waves().wave_dur / 2);
    h.step();
    EXPECT_NEAR(p.progress_fill->scale.x, VIEW_W * 2.5 / double(waves), 1.0);
    EXPECT_EQ(p.progress_fill->scale.x, std::floor(p.progress_fill->scale.x)) << "whole units";
    // The count right-aligned in the row under the plate, clear of the hit-point bar.
    EXPECT_NEAR(p.wave_count->pos.x + p.wave_count->texture->width() * p.wave_count->scale.x, VIEW_W - 8, 1.0);
    EXPECT_GT(p.wave_count->pos.x, p.hp->pos.x + p.hp->texture->width());
    // Paused, it stays; with the boss it goes.
    h.back();
    h.step();
    ASSERT_TRUE(g.paused);
    EXPECT_TRUE(p.progress_track->visible);
    g._pause_resume();
    g._start_boss();
    h.step();
    EXPECT_FALSE(p.progress_track->visible || p.progress_fill->visible || p.wave_count->visible);
    // Off the run, nothing of it shows.
    g._goto_hangar();
    h.step();
    EXPECT_FALSE(p.progress_track->visible || p.wave_count->visible);
}

TEST(LevelProgress, TheShareStaysInItsBoundsWhateverTheCounters) {
    Harness h({"--level=5", "--norhythm", "--god"});
    Game& g = *h.game;
    g._start_level();
    for (int64_t wave : {int64_t(-3), int64_t(0), int64_t(1), int64_t(99)}) {
        g.run.wave = wave;
        g.enemies.set_wave_clock_for_test(1e9);
        const double s = g._level_share();
        EXPECT_GE(s, 0.0) << wave;
        EXPECT_LE(s, 1.0) << wave;
    }
}
