// The enemies on their own, without a game: the director hands the boss and the HUD to the
// root through its hooks and stands still while the root says the waves do not run; shots
// draw from the generator they are handed, so the game's random sequence stays one; and the
// layout is asked for where it is used, so a resized field holds at once.
#include <gtest/gtest.h>
#include <random>
#include <utility>
#include <vector>
#include "enemies/enemies.h"
#include "services_bench.h"
#include "tables/levels.h"

namespace {

struct Bench : ServiceBench {
    Enemies en{services, run, field};

    EnemyView view;
    bool due = true;
    int boss_starts = 0, hud_refreshes = 0;
    std::vector<int64_t> hits;

    Bench() {
        look.build_textures();
        log.out_sink = [this](const std::string& l) { lines.push_back(l); };
        EnemyHooks h;
        h.sfx = [this](Sfx s, double pitch, double db) { sounds.push_back({s, pitch, db}); };
        h.music_t = [] { return -1.0; };  // no music clock: nothing waits for the grid
        h.rhythm_wait = [](double) { return 0.0; };
        h.rhythm_ready = [](double) { return true; };
        h.beat_pulse = [] { return 0.0; };
        h.sway_phase = [] { return 0.0; };
        h.hit_player = [this](int64_t dmg) { hits.push_back(dmg); };
        h.start_boss = [this] { ++boss_starts; };
        h.refresh_hud = [this] { ++hud_refreshes; };
        h.waves_due = [this] { return due; };
        h.clock = [] { return 0.0; };
        en.attach(std::move(h), [this] { return view; });
    }
};

}  // namespace

TEST(Enemies, TheDirectorHandsTheBossToTheRootAfterTheLastWaveAndWaitsWhileWavesDoNotRun) {
    Bench b;
    b.run.wave = levels::waves_for(b.run.level, b.run.diff);
    b.en.end_wave();
    ASSERT_TRUE(b.en.waves().boss_next);
    ASSERT_DOUBLE_EQ(b.en.waves().wave_break, Enemies::WAVE_BREAK);

    b.due = false;  // off the play screen, or a boss on the field
    b.en.check_wave(5.0);
    EXPECT_DOUBLE_EQ(b.en.waves().wave_break, Enemies::WAVE_BREAK);
    EXPECT_EQ(b.boss_starts, 0);

    b.due = true;
    b.en.check_wave(0.6);
    EXPECT_EQ(b.boss_starts, 0) << "still in the break";
    b.en.check_wave(0.6);
    EXPECT_EQ(b.boss_starts, 1);
    EXPECT_DOUBLE_EQ(b.en.waves().wave_break, 0);
}

TEST(Enemies, ANewLevelForgetsTheBossThatWasDueAndTheWaveItStoodIn) {
    Bench b;
    b.run.wave = levels::waves_for(b.run.level, b.run.diff);
    b.en.set_wave_clock_for_test(7.5);
    b.en.end_wave();
    ASSERT_TRUE(b.en.waves().boss_next);

    b.en.reset_for_level();
    EXPECT_FALSE(b.en.waves().boss_next);
    EXPECT_DOUBLE_EQ(b.en.waves().wave_break, 0);
    EXPECT_DOUBLE_EQ(b.en.waves().wave_clock, 0);
    b.en.check_wave(2 * Enemies::WAVE_BREAK);
    EXPECT_EQ(b.boss_starts, 0) << "the old level's boss never arrives in the new one";
}

TEST(Enemies, AWaveStartSoundsLogsAndRefreshesTheHudThroughItsHooks) {
    Bench b;
    b.en.start_wave();
    ASSERT_EQ(b.sounds.size(), 1u);
    EXPECT_EQ(b.sounds[0].sfx, Sfx::Wave);
    EXPECT_DOUBLE_EQ(b.sounds[0].db, -10);
    EXPECT_EQ(b.hud_refreshes, 1);
    ASSERT_FALSE(b.lines.empty());
    EXPECT_EQ(b.lines[0].rfind("волна 1/", 0), 0u) << b.lines[0];
    EXPECT_FALSE(b.field.enemies.empty());
}

TEST(Enemies, ShotsDrawFromTheGeneratorTheyAreHanded) {
    Bench a, b;
    const std::mt19937_64 before = a.rng;
    a.en.ebullet({100, 100}, {0, 120});
    EXPECT_TRUE(a.rng != before) << "the shot's pitch came from the game's generator, not a copy";
    b.en.ebullet({100, 100}, {0, 120});
    EXPECT_TRUE(a.rng == b.rng);
    ASSERT_EQ(a.sounds.size(), 1u);
    EXPECT_EQ(a.sounds[0].sfx, Sfx::EShot);
    EXPECT_DOUBLE_EQ(a.sounds[0].pitch, b.sounds[0].pitch);
    EXPECT_GE(a.sounds[0].pitch, 0.92);
    EXPECT_LE(a.sounds[0].pitch, 1.08);
    EXPECT_EQ(a.field.ebullets.size(), 1u);
}

TEST(Enemies, TheFieldHeightIsAskedForWhereItIsUsed) {
    Bench b;
    b.view.field_h = 600;  // a tall window
    b.en.ebullet({100, 560}, {0, 0});
    b.en.update_ebullets(0.01);
    EXPECT_EQ(b.field.ebullets.size(), 1u) << "inside the tall field";
    b.view.field_h = VIEW_H;  // the window turned back
    b.en.update_ebullets(0.01);
    EXPECT_TRUE(b.field.ebullets.empty()) << "below the field as it is now";
}

TEST(Enemies, ABeamHitsTheShipOnceThroughTheHook) {
    Bench b;
    b.run.player_x = 144;
    b.run.player_y = 440;
    b.run.invuln = 0;
    b.en.ebeam({144, 40}, {0, 1}, 472, 2);
    b.en.update_ebeams(0.3);
    EXPECT_TRUE(b.hits.empty()) << "still the warning";
    b.en.update_ebeams(0.3);
    ASSERT_EQ(b.hits.size(), 1u);
    EXPECT_EQ(b.hits[0], 2);
    b.en.update_ebeams(0.1);
    EXPECT_EQ(b.hits.size(), 1u);
}
