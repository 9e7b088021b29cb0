// Numbers from the save and the command line may sit at the 64-bit limits: everything that
// adds to them stops there, and what is printed is the real figure.
#include <gtest/gtest.h>
#include <functional>
#include <limits>
#include "combat_fixture.h"
#include "core/sat.h"
#include "platform/files.h"

namespace {

// Drives the 64-bit values a player can reach, money, armour level and wave number, to their ends
// and checks that sums stop there instead of wrapping. The sat helpers are tested alone first,
// then through real game paths: gains, the saved file, the HUD's countdown, a hit and the log
// line.
constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
constexpr int64_t MIN = std::numeric_limits<int64_t>::min();

}  // namespace

TEST(Saturation, TheHelpersStopAtTheLimits) {
    // Sums that fit stay exact, such as MAX + MIN = -1. 0 - MIN would be one more than MAX, so it
    // stops at MAX. Doubles are cut towards zero, and not-a-number becomes 0.
    struct Case { int64_t got, want; };
    const Case cases[] = {
        {sat::add(MAX, 1), MAX},       {sat::add(MIN, -1), MIN},     {sat::add(MAX, MIN), -1},
        {sat::add(40, 2), 42},         {sat::sub(MIN, 1), MIN},      {sat::sub(MAX, -1), MAX},
        {sat::sub(0, MIN), MAX},       {sat::sub(5, 7), -2},         {sat::mul(MAX, 2), MAX},
        {sat::mul(MIN, 2), MIN},       {sat::mul(MIN, -1), MAX},     {sat::mul(-3, MAX), MIN},
        {sat::mul(-6, 7), -42},        {sat::from(1e300), MAX},      {sat::from(-1e300), MIN},
        {sat::from(-2.9), -2},         {sat::from(std::nan("")), 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(Saturation, MoneyAtTheLimitStaysThereOnEveryGain) {
    struct Case {
        const char* what;
        std::function<void(CombatRig&)> gain;
    };
    const Case cases[] = {
        {"a coin collected",
         [](CombatRig& t) {
             t.g.coins.drop(t.ship(), 10, 1, CoinSource::Kill);
             t.g.coins.update(Harness::DT, t.g.view.h);
         }},
        {"the boss fight's pay",
         [](CombatRig& t) {
             t.g.boss_fight.start(t.g.lang);
             t.g.boss_fight.boss()->pos = {144, 60};
             t.g.boss_fight.set_fight_t_for_test(BossFight::PAY_EVERY - Harness::DT / 2);  // a pay tick is due
             t.g.boss_fight.update(Harness::DT);
         }},
        {"the achievement bonus",
         [](CombatRig& t) {
             t.g.run.run_cash_taken = 10;
             t.g._complete_level();
         }},
    };
    for (const Case& c : cases) {
        CombatRig t;
        // Only 3 below the limit, so a larger gain would wrap to a negative balance without
        // saturation.
        t.g.prog.money = MAX - 3;
        c.gain(t);
        EXPECT_EQ(t.g.prog.money, MAX) << c.what;
        t.g._save();
        std::string text;
        ASSERT_TRUE(files::read(t.h.save_path(), text));
        // The save must hold the exact integer; passing through a double would round it up to
        // 9223372036854775808.
        EXPECT_NE(text.find("\"money\":9223372036854775807"), std::string::npos) << c.what << ": " << text;
    }
}

TEST(Saturation, TheHudCountsDownAcrossTheWholeRange) {
    CombatRig t;
    Game& g = t.g;
    g.prog.money = MAX;
    g.coins.start_money_drop();
    // The distance from MAX to MIN does not fit in 64 bits, so a plain difference between the two
    // would overflow.
    g.prog.money = MIN;
    int64_t last = g.coins.shown_money();
    EXPECT_EQ(last, MAX);
    // The step limit ends the loop if the countdown never finishes; the check on the last value
    // then fails.
    for (int i = 0; i < 200 && g.coins.money_drop_t() >= 0; ++i) {
        g.coins.update_money_drop(0.01);
        int64_t now = g.coins.shown_money();
        EXPECT_LE(now, last) << "step " << i;
        last = now;
    }
    EXPECT_EQ(last, MIN);
}

TEST(Saturation, AHugeArmourGivesTheMostHitPointsNotThree) {
    for (const char* upg : {"--upg=99999999999999999999", "--upg=9223372036854775807"}) {
        // The first number is too big for 64 bits and is read as MAX, the same as the second.
        CombatRig t({upg});
        Game& g = t.g;
        EXPECT_EQ(g.prog.armor_lvl, MAX) << upg;
        EXPECT_EQ(g._max_hp(), MAX) << upg;
        EXPECT_EQ(g.run.hp_max, MAX) << upg;
        // A hit during invulnerability would take nothing and prove nothing.
        g.run.invuln = 0;
        g.combat.hit_player(3);
        EXPECT_EQ(g.run.hp, MAX - 3) << upg;
        EXPECT_FALSE(g.run.game_over) << upg;
    }
}

TEST(Saturation, AHugeWaveSwitchPrintsItsRealNumber) {
    Harness h({"--hangar", "--norhythm", "--wave=99999999999999999999"});
    h.tap_key(Key::Space);
    EXPECT_EQ(h.game->run.wave, MAX);
    EXPECT_TRUE(h.saw("волна 9223372036854775807/")) << "no wrapped low bits";
    // -1 is what the low 32 bits of MAX, all ones, would print as a signed number.
    EXPECT_FALSE(h.saw("волна -1/"));
}
