// The boss's arrival card: when it shows, how long, how it blinks, and that it only shows.
#include <gtest/gtest.h>
#include <cmath>
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "l10n/l10n.h"
#include "tables/boss_data.h"
#include "harness.h"

namespace {

std::vector<std::string> boss_args(int level, std::vector<std::string> extra = {}) {
    std::vector<std::string> a{"--boss", "--norhythm", "--god", "--level=" + std::to_string(level)};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
}

// What the card showed over its life, frame by frame at one refresh rate.
struct Seen {
    // Seconds since watching began; -1 means it was not seen.
    double warning_until = -1, name_from = -1, gone_at = -1;
    int warning_flashes = 0;  // the warning lighting up, the first time included
};

// Plays the game at the given rate and samples the card before each step, so the first sample is
// the card as it stands at time 0. Events are taken from changes between samples, which makes each
// time accurate to one frame.
Seen watch(Harness& h, double hz, double seconds) {
    Seen s;
    Game& g = *h.game;
    bool lit_before = false, named_before = false;
    const double t0 = g.time;
    for (int i = 0; g.time - t0 < seconds; ++i) {
        const bool lit = g.boss_card.warning_lit(), named = g.boss_card.name_shown();
        const double t = g.time - t0;
        // Counts only the change from dark to lit. As lit_before starts false, a card already lit
        // at the first sample counts as one flash, and a steady warning gives exactly 1.
        if (lit && !lit_before) ++s.warning_flashes;
        if (lit) s.warning_until = t;
        if (named && !named_before) s.name_from = t;
        // The check for a negative value keeps the first moment the card was gone.
        if (!g.boss_card.shown() && s.gone_at < 0) s.gone_at = t;
        lit_before = lit;
        named_before = named;
        h.step(1.0 / hz);
    }
    return s;
}

}  // namespace

TEST(BossCard, WarnsThenNamesTheBossForTheSameTimeAtEveryRefreshRate) {
    for (double hz : {30.0, 60.0, 144.0, 240.0}) {
        SCOPED_TRACE(hz);
        Harness h(boss_args(9));
        Game& g = *h.game;
        ASSERT_TRUE(g.boss_fight.boss());
        ASSERT_TRUE(g.boss_card.shown()) << "the boss is announced as it arrives";
        EXPECT_EQ(g.boss_card.warn->texture->width(),
                  pixel_font::make_texture(l10n::tx("boss_warning"), COL_DANGER)->width());
        // Half a second beyond the card's life, so its disappearance is seen too.
        const Seen s = watch(h, hz, BossCard::TOTAL_S + 0.5);
        const double frame = 1.0 / hz + 1e-9;
        // The last lit stretch may end at WARN_S or up to two blinks before it, depending on how
        // the blinks fit, so the middle is expected with one blink and one frame to either side.
        EXPECT_NEAR(s.warning_until, BossCard::WARN_S - BossCard::BLINK_S, frame + BossCard::BLINK_S);
        EXPECT_NEAR(s.name_from, BossCard::WARN_S, frame);
        EXPECT_NEAR(s.gone_at, BossCard::TOTAL_S, frame);
        // At most three flashes in any second: the common photosensitivity limit.
        EXPECT_LE(s.warning_flashes, 3);
        EXPECT_GE(s.warning_flashes, 2) << "the warning blinks";
    }
}

TEST(BossCard, NamesTheBossInTheGamesLanguage) {
    for (const char* lang : {"en", "ru", "tr"}) {
        SCOPED_TRACE(lang);
        Harness h(boss_args(17, {std::string("--lang=") + lang}));
        Game& g = *h.game;
        // Slightly past the warning, when the name has taken its place.
        h.run_until(g.time + BossCard::WARN_S + 0.1);
        ASSERT_TRUE(g.boss_card.name_shown());
        const auto& rec = boss_data::get_boss(17);
        const TexturePtr want = pixel_font::make_texture(boss_data::boss_name(17, g.lang), Color::hex(rec.pal[0].c_str()));
        EXPECT_EQ(g.boss_card.name->texture->width(), want->width());
        // Width alone would accept a wrong colour or other letters of equal width, so the pixels
        // are compared as well.
        EXPECT_EQ(g.boss_card.name->texture->image.px, want->image.px);
    }
}

TEST(BossCard, HoldsWhilePausedAndGoesWithTheRun) {
    Harness h(boss_args(5));
    Game& g = *h.game;
    h.steps(10);
    h.back();  // pauses the run
    h.step();
    ASSERT_TRUE(g.paused);
    const double age = g.boss_card.age();
    // Many steps while paused: the card's age must follow the run and not the frames drawn.
    h.steps(300);
    EXPECT_DOUBLE_EQ(g.boss_card.age(), age) << "a paused run holds its card";
    EXPECT_TRUE(g.boss_card.shown());
    g._pause_quit();
    EXPECT_FALSE(g.boss_card.shown()) << "leaving the run takes the card with it";
}

TEST(BossCard, ShowsWhenTheWavesBringTheBossToo) {
    Harness h({"--norhythm", "--god", "--level=3"});
    Game& g = *h.game;
    ASSERT_FALSE(g.boss_card.shown());
    // Started without --boss, so the card is absent until this hook, the one the waves use, brings
    // the boss.
    g.enemies.hooks().start_boss();
    EXPECT_TRUE(g.boss_card.shown());
    EXPECT_TRUE(g.boss_card.warning_lit());
}

TEST(BossCard, SteadyCardNeverBlinks) {
    Harness h(boss_args(9));
    Game& g = *h.game;
    // Replaces the card shown on arrival; the last argument asks for a warning that stays lit.
    g.boss_card.show("W", "B", "N", COL_TEXT, true);
    const Seen s = watch(h, 60, BossCard::WARN_S);
    EXPECT_EQ(s.warning_flashes, 1);
    EXPECT_NEAR(s.warning_until, BossCard::WARN_S, 1.0 / 60 + 1e-9);
}

TEST(BossCard, CalmerEffectsKeepTheWarningSteady) {
    Harness h(boss_args(9));
    Game& g = *h.game;
    g.prog.reduce_fx = true;
    // The first card appeared before the setting was changed, so the boss is started again to get
    // a card that follows it.
    g._start_boss();
    const Seen s = watch(h, 60, BossCard::WARN_S);
    EXPECT_EQ(s.warning_flashes, 1);
}
