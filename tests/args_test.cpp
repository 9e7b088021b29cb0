// The command line: values, clamping, and what is ignored.
#include <gtest/gtest.h>
#include "harness.h"

TEST(Args, LevelAndDifficultyAreClamped) {
    Harness h({"--level=30", "--diff=9"});
    EXPECT_EQ(h.game->level, 24);
    EXPECT_EQ(h.game->sel_level, 24);
    EXPECT_EQ(h.game->diff, 3);
    EXPECT_GE(h.game->unlocked, 24);
}

TEST(Args, WeaponNumber) {
    struct Case { const char* arg; int64_t want; };
    const Case cases[] = {{"--wpn=11", 9}, {"--wpn=0", 0}, {"--wpn=x", 0}, {"--wpn=4", 3}, {"--wpn=-5", 0}};
    for (const auto& c : cases) {
        Harness h({c.arg});
        EXPECT_EQ(h.game->gun_sel, c.want) << c.arg;
        EXPECT_EQ(h.game->weapon_idx, c.want) << c.arg;
    }
}

TEST(Args, ValuesAndOverrides) {
    Harness h({"--after=0.1", "--wave=0", "--cursor=5", "--bogus", "plain", "--lang=RU", "--fast",
               "--uiflow=replay", "--after=nan", "--after=2.5"},
              512, false);
    h.game->_parse_args();
    Game& g = *h.game;
    EXPECT_DOUBLE_EQ(g.shot_delay, 2.5) << "a later switch wins";
    EXPECT_EQ(g.debug_wave, 1);
    EXPECT_EQ(g.debug_cursor, 5);
    EXPECT_EQ(g.title_cursor, 1);
    EXPECT_EQ(g.lang_arg, "ru");
    EXPECT_DOUBLE_EQ(g.wave_time_scale, 0.08);
    EXPECT_TRUE(g.ui_flow);
    EXPECT_TRUE(g.ui_replay);
}

TEST(Args, ShotDelayHasAFloor) {
    for (const char* a : {"--after=0.1", "--after=", "--after=-3"}) {
        Harness h({a}, 512, false);
        h.game->_parse_args();
        EXPECT_DOUBLE_EQ(h.game->shot_delay, 0.5) << a;
    }
}

TEST(Args, NoArgumentsChangeNothing) {
    Harness h;
    Game& g = *h.game;
    EXPECT_EQ(g.screen, Screen::Title);
    EXPECT_FALSE(g.demo);
    EXPECT_DOUBLE_EQ(g.shot_delay, 6.0);
    EXPECT_TRUE(g.rhythm_on);
    h.steps(30);
    EXPECT_TRUE(h.out.empty() || !h.saw("тест")) << "no driver prints";
    EXPECT_TRUE(g.test_hold.empty());
}

TEST(Args, GoBackSwitchPrintsBeforeAndAfter) {
    Harness h({"--hangar", "--goback"});
    EXPECT_TRUE(h.saw("BACK перед: hangar пауза=false"));
    EXPECT_TRUE(h.saw("BACK после: levels пауза=false панель=false"));
}
