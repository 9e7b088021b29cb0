// The command line: values, clamping, and what is ignored.
#include <gtest/gtest.h>
#include "drivers/drivers.h"
#include "drivers/kit.h"
#include "harness.h"

// Checks how command-line strings become settings, at two depths. switches::parse turns a list of
// strings into a plain Switches value, which is enough for formats, defaults and floors. A Harness
// given the same strings starts a whole game, where the effect is read from run, prog and the
// printed output. The difference matters for ranges: parse may keep a number as typed while the
// started game holds it within bounds.
TEST(Args, LevelAndDifficultyAreClamped) {
    Harness h({"--level=30", "--diff=9"});
    EXPECT_EQ(h.game->run.level, 24);
    EXPECT_EQ(h.game->sel_level, 24);
    EXPECT_EQ(h.game->run.diff, 3);
    EXPECT_GE(h.game->prog.unlocked, 24);
}

TEST(Args, WeaponNumber) {
    struct Case { const char* arg; int64_t want; };
    // The argument counts from 1 and the stored index from 0, so 4 gives 3. A number past the end
    // stops at index 9, while zero, negatives and non-numbers all give 0.
    const Case cases[] = {{"--wpn=11", 9}, {"--wpn=0", 0}, {"--wpn=x", 0}, {"--wpn=4", 3}, {"--wpn=-5", 0}};
    for (const auto& c : cases) {
        Harness h({c.arg});
        EXPECT_EQ(h.game->prog.gun_sel, c.want) << c.arg;
        EXPECT_EQ(h.game->run.weapon_idx, c.want) << c.arg;
    }
}

TEST(Args, ValuesAndOverrides) {
    // Unknown words are mixed in with real switches to show they disturb nothing, and --after is
    // given three times so that the last one has to win.
    const Switches s = switches::parse({"--after=0.1", "--wave=0", "--cursor=5", "--bogus", "plain", "--lang=RU",
                                        "--fast", "--uiflow=replay", "--after=nan", "--after=2.5"});
    EXPECT_DOUBLE_EQ(s.shot_delay, 2.5) << "a later switch wins";
    // A wave of 0 is raised to 1.
    EXPECT_EQ(s.debug_wave, 1);
    EXPECT_EQ(s.debug_cursor, 5);
    EXPECT_TRUE(s.title_cursor_set);
    // One switch feeds two fields: debug_cursor keeps the 5, while title_cursor is held to the two
    // title items.
    EXPECT_EQ(s.title_cursor, 1);
    EXPECT_EQ(s.lang_arg, "ru");
    EXPECT_DOUBLE_EQ(s.wave_time_scale, 0.08);
    EXPECT_TRUE(s.ui_flow);
    EXPECT_TRUE(s.ui_replay);
}

TEST(Args, ShotDelayHasAFloor) {
    // Too small, empty and negative values all end at the same floor.
    for (const char* a : {"--after=0.1", "--after=", "--after=-3"})
        EXPECT_DOUBLE_EQ(switches::parse({a}).shot_delay, 0.5) << a;
}

// The parse is a pure function of the arguments: each switch sets its own value and nothing
// else reads them raw.
TEST(Args, EachSwitchSetsItsValue) {
    struct Case {
        std::vector<std::string> args;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        bool (*check)(const Switches&);
    };
    // The row without arguments pins the defaults. A negative resize_at means no resize was asked
    // for, which is also how the malformed or too small --resize forms must end. A number beyond
    // 64 bits stops at INT64_MAX.
    const Case cases[] = {
        {{}, [](const Switches& s) { return !s.demo && !s.auto_play && s.rhythm_on && s.resize_at < 0; }},
        {{"--auto"}, [](const Switches& s) { return s.auto_play && s.demo; }},
        {{"--bigshow"}, [](const Switches& s) { return s.big_show && s.auto_play && !s.demo; }},
        {{"--buytest"}, [](const Switches& s) { return s.debug_shop && s.debug_buy; }},
        {{"--arsdebug"}, [](const Switches& s) { return s.debug_arsenal && s.ars_debug; }},
        {{"--level=-4", "--diff=x"}, [](const Switches& s) {
             // The level stays at -4 as typed, and the unreadable difficulty becomes 0 with its
             // flag still set.
             return s.debug_level_set && s.debug_level == -4 && s.debug_diff_set && s.debug_diff == 0; }},
        {{"--upg=99999999999999999999"}, [](const Switches& s) { return s.upg_debug_set && s.upg_debug == INT64_MAX; }},
        {{"--norhythm", "--nolayers", "--noside"}, [](const Switches& s) {
             return !s.rhythm_on && s.no_layers && s.side_off; }},
        {{"--resize=640x360@2.5"}, [](const Switches& s) {
             return s.resize_w == 640 && s.resize_h == 360 && s.resize_at == 2.5; }},
        {{"--resize=8x8@1", "--resize=640x360@-1", "--resize=640x360"}, [](const Switches& s) { return s.resize_at < 0; }},
        {{"--group=taran", "--form=krest", "--single=x"}, [](const Switches& s) {
             return s.debug_group == "taran" && s.debug_form == "krest" && s.debug_single == "x"; }},
        {{"--cursor=0"}, [](const Switches& s) { return s.debug_cursor == 0 && s.title_cursor == 0 && s.title_cursor_set; }},
    };
    for (const Case& c : cases) {
        std::string joined;
        // The arguments are joined for the failure message, since a lambda cannot say which row it
        // belongs to.
        for (const std::string& a : c.args) joined += a + " ";
        EXPECT_TRUE(c.check(switches::parse(c.args))) << joined;
    }
}

TEST(Args, NoArgumentsChangeNothing) {
    Harness h;
    Game& g = *h.game;
    EXPECT_EQ(g.screen, Screen::Title);
    EXPECT_FALSE(g.controls.demo);
    EXPECT_DOUBLE_EQ(g.sw.shot_delay, 6.0);
    EXPECT_TRUE(g.sw.rhythm_on);
    // Half a second of play gives a driver that was started by mistake time to print or to press a
    // key.
    h.steps(30);
    EXPECT_TRUE(h.out.empty() || !h.saw("тест")) << "no driver prints";
    const drivers::HeldKeys* keys = drivers::find<drivers::HeldKeys>(g);
    // An assertion and not an expectation, because the next line follows the pointer.
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(keys->empty()) << "no driver holds a key";
}

TEST(Args, GoBackSwitchPrintsBeforeAndAfter) {
    Harness h({"--hangar", "--goback"});
    // No step is made here, so both lines must have been printed by the time the Harness is built.
    EXPECT_TRUE(h.saw("BACK перед: hangar пауза=false"));
    EXPECT_TRUE(h.saw("BACK после: levels пауза=false панель=false"));
}

// What looks like a switch and is none of ours, in order; values of known switches count as known.
TEST(Switches, UnknownOnesAreListedInOrder) {
    struct Case { std::vector<std::string> args; std::vector<std::string> want; };
    const Case cases[] = {
        {{}, {}},
        {{"--level=3", "--god", "-h", "--version", "--uiflow=replay"}, {}},
        {{"--bogus", "--level=3", "-x"}, {"--bogus", "-x"}},
        {{"--level", "--levels"}, {"--level"}},  // the value form needs its '='
        {{"plain", "-", "5"}, {}},                // not switches at all
        {{"--GOD"}, {"--GOD"}},
    };
    // Whole lists are compared, so order and repeats count as well. Names are case-sensitive,
    // unlike the value of --lang.
    for (const Case& c : cases) EXPECT_EQ(switches::unknown(c.args), c.want);
}
