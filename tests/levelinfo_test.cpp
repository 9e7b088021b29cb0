// "--levelinfo" and "--roster" on the real executable: the start-up print-outs, after
// which the game runs on (here until the screenshot ends it).
#include <gtest/gtest.h>
#include <string>
#include "driver_run.h"

namespace {
// The print-outs don't end the game, so a screenshot after half a second is added to whatever the
// test asks for. The scratch object lives for this call alone; tests work from the returned status
// and output.
RunResult run(const std::vector<std::string>& extra) {
    Scratch s;
    std::vector<std::string> args = extra;
    args.push_back("--shot=" + s.dir + "/x.png");
    args.push_back("--after=0.5");
    return run_game(s, args);
}
// The newline ties the match to the end of a printed line, so extra text after the expected words
// fails it. The start is not tied: the tail of a longer line would match too.
bool has(const RunResult& r, const std::string& line) { return r.out.find(line + "\n") != std::string::npos; }
}  // namespace

// One difficulty is given on the command line, but the print-out must still hold all three.
TEST(LevelInfo, PrintsEachDifficultyAndRunsOn) {
    RunResult r = run({"--levelinfo", "--level=12", "--diff=1"});
    EXPECT_EQ(r.status, 0);
    // Level 12: enemy hp (2.5 + 9.9) x {0.6, 0.8, 1.0} = 7.44, 9.92, 12.4; rate 1.77 x {1, 1.3, 1.7};
    // speed 1.22 x {1, 1.15, 1.35}; squad 6 + 2 + {0, 2, 4}; wave 14 x {1, 1.02, 1.04}.
    EXPECT_TRUE(has(r, "уровень 12 сложность 1 EASY: HP врага 7, темп x1.77, скорость x1.22, деньги x9.54, "
                       "HP босса 351, звено 8, волна 14.0 с")) << r.out;
    // Normal, before printing: boss 170 x 2.43 x 1.1 = 454.41, rate 1.77 x 1.3 = 2.301, speed 1.22
    // x 1.15 = 1.403, wave 14.28 s.
    EXPECT_TRUE(has(r, "уровень 12 сложность 2 NORMAL: HP врага 10, темп x2.30, скорость x1.40, деньги x12.02, "
                       "HP босса 454, звено 10, волна 14.3 с")) << r.out;
    EXPECT_TRUE(has(r, "уровень 12 сложность 3 HARD: HP врага 12, темп x3.01, скорость x1.65, деньги x14.81, "
                       "HP босса 599, звено 12, волна 14.6 с")) << r.out;
    // Tier hp: 7 x {0.7, 1, 1.6} = 4.9, 7, 11.2; 10 -> 7, 10, 16; 12 -> 8.4, 12, 19.2.
    EXPECT_TRUE(has(r, "   твёрдость: FRAGILE 5  MEDIUM 7  TOUGH 11  (хитбокс игрока 20×16 при спрайте 44×34)"));
    EXPECT_TRUE(has(r, "   твёрдость: FRAGILE 7  MEDIUM 10  TOUGH 16  (хитбокс игрока 20×16 при спрайте 44×34)"));
    // Tiers are worked from hit points that are already rounded. From the raw 12.4 the tough tier
    // would be 19.84 and print 20; from 12 it is 19.2 and prints 19.
    EXPECT_TRUE(has(r, "   твёрдость: FRAGILE 8  MEDIUM 12  TOUGH 19  (хитбокс игрока 20×16 при спрайте 44×34)"));
    EXPECT_NE(r.out.find("shot: "), std::string::npos) << "the game ran on to the screenshot";
}

TEST(LevelInfo, HalvesRoundAwayFromZero) {
    // Level 1: enemy hp 2.5 x {0.6, 0.8, 1.0} = 1.5 -> 2, 2.0, 2.5 -> 3; tiers of 3: 2.1, 3, 4.8.
    RunResult r = run({"--levelinfo", "--level=1"});
    EXPECT_NE(r.out.find("уровень 1 сложность 1 EASY: HP врага 2,"), std::string::npos) << r.out;
    // The hard line is the telling one: rounding halves to even would turn 2.5 into 2, while 1.5
    // gives 2 under both rules.
    EXPECT_NE(r.out.find("уровень 1 сложность 3 HARD: HP врага 3, темп x1.70, скорость x1.35, деньги x11.18, "
                         "HP босса 394, звено 10, волна 7.8 с"),
              std::string::npos) << r.out;
    EXPECT_TRUE(has(r, "   твёрдость: FRAGILE 2  MEDIUM 3  TOUGH 5  (хитбокс игрока 20×16 при спрайте 44×34)"));
}

// The squadron and formation lines show the band's pools, but level 1's waves follow its script,
// so wave 5 can name dendi and wave 7 ryad, which the pool line doesn't have.
TEST(Roster, ScriptedFirstLevel) {
    RunResult r = run({"--roster", "--level=1", "--diff=2"});
    EXPECT_EQ(r.status, 0);
    const char* lines[] = {
        "РОЛИ: уровень 1 (полоса 1), сложность NORMAL, потолок в воздухе 2",
        "  звенья:   klin, liniya, kolonna, duga",
        "  строй:    klassika, dvoyka",
        "  одиночные: в этой полосе ещё не введены",
        "  волна 1: звенья klin",
        "  волна 3: строй klassika",
        "  волна 4: одиночные дуо",
        "  волна 5: строй dendi",
        "  волна 7: строй ryad",
        "  волна 10: звенья liniya",
    };
    for (const char* l : lines) EXPECT_TRUE(has(r, l)) << l << "\n" << r.out;
    // Level 1 has ten waves, so the list must stop there. The colon keeps the search to the wave's
    // own number.
    EXPECT_EQ(r.out.find("  волна 11:"), std::string::npos);
}

// Waves without a script print their kind, not a scheme, since no scheme is fixed for them in the
// list.
TEST(Roster, LoneAttackersByDifficulty) {
    // Level 9 (band 2) has 13 waves; lone attackers come on waves 2 and 4 on normal, none on easy.
    RunResult normal = run({"--roster", "--level=9", "--diff=2"});
    EXPECT_TRUE(has(normal, "  одиночные: vyshka, zalp, drob, razvod, veer, ochered, kosa")) << normal.out;
    EXPECT_TRUE(has(normal, "  волна 1: groups"));
    EXPECT_TRUE(has(normal, "  волна 2: formation, одиночный"));
    EXPECT_TRUE(has(normal, "  волна 3: groups"));
    EXPECT_TRUE(has(normal, "  волна 4: formation, одиночный"));
    // Waves past the tenth repeat the tenth's role, a formation, so 11 and 13 are alike although
    // odd waves up to 9 are squadrons.
    EXPECT_TRUE(has(normal, "  волна 11: formation"));
    EXPECT_TRUE(has(normal, "  волна 13: formation"));
    EXPECT_EQ(normal.out.find("  волна 14:"), std::string::npos);

    RunResult easy = run({"--roster", "--level=9", "--diff=1"});
    // Bands are counted from 0 in the code and printed from 1: level 9 is band 2 and shows as 3.
    EXPECT_TRUE(has(easy, "РОЛИ: уровень 9 (полоса 3), сложность EASY, потолок в воздухе 1")) << easy.out;
    EXPECT_TRUE(has(easy, "  одиночные: на этой сложности не выходят"));
    // Because the match includes the line's end, this also proves that no lone attacker is added
    // to wave 2 on easy.
    EXPECT_TRUE(has(easy, "  волна 2: formation"));
}

// Five points are probed, as offsets from the boss's centre with y growing downwards; "да" is a
// hit and "нет" a miss. The answers follow the shape rather than a full box: TWIN HULLS is empty
// in the middle but hit at the side, and OMEGA is hit at the corner but not at the side.
TEST(MaskTest, ProbesThePrintedBosses) {
    RunResult r = run({"--masktest"});
    EXPECT_EQ(r.status, 0);
    const char* lines[] = {
        "хитбокс боссов: проба точек (центр / борт / верх / низ / угол)",
        "   1 FLAGSHIP     центр=да борт(-30)=нет верх(0,-24)=да низ(0,+24)=нет угол(-40,-26)=нет",
        "   2 TWIN HULLS   центр=нет борт(-30)=да верх(0,-24)=нет низ(0,+24)=нет угол(-40,-26)=нет",
        "   5 HIVE         центр=да борт(-30)=да верх(0,-24)=да низ(0,+24)=нет угол(-40,-26)=нет",
        "  10 RING         центр=да борт(-30)=да верх(0,-24)=нет низ(0,+24)=нет угол(-40,-26)=нет",
        "  18 SHIELD CORE  центр=да борт(-30)=да верх(0,-24)=нет низ(0,+24)=нет угол(-40,-26)=нет",
        "  20 OMEGA        центр=да борт(-30)=нет верх(0,-24)=да низ(0,+24)=нет угол(-40,-26)=да",
    };
    for (const char* l : lines) EXPECT_TRUE(has(r, l)) << l << "\n" << r.out;
}
