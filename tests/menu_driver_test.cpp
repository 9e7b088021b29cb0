// The menu test drivers, run in the real executable and in process.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include "driver_run.h"
#include "harness.h"
#include "l10n/numbers.h"

namespace {

void write_file(const std::string& path, const std::string& text) {
    // std::ofstream does not create missing directories; without this step the open would fail and
    // the text would be lost with no error.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

}  // namespace

TEST(MenuDriver, TapCheckSwitchesTheBusesAndReallyResetsTheScratchCopy) {
    Scratch s;
    const std::string player = real_save(s);
    // The values differ from what a reset leaves (money 900 against 0, unlocked 6 against 1,
    // difficulty 3 against 1), so a reset that did nothing cannot pass. The language is the one
    // value expected to stay.
    const std::string before = R"({"money": 900, "unlocked": 6, "speed": 2, "diff": 3, "medals": {"2": 1},
                         "ach": {"2": [1, 1, 1]}, "lang": "de"})";
    write_file(player, before);
    RunResult r = run_game(s, {"--settings", "--tapcheck", "--shot=" + s.dir + "/t.png", "--after=1"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The reset is real, in the copy of the save the test start plays on; the player's is untouched.
    EXPECT_EQ(slurp(player), before);
    const std::string save = only_scratch(s) + "/tarvic_save.json";
    const char* lines[] = {
        "тапы: старт sfx=true music=true\n",
        "тапы: звук 1 -> экран=settings sfx=false music=true",
        "тапы: звук 2 -> экран=settings sfx=true music=true",
        "тапы: музыка -> экран=settings sfx=true music=false",
        "тапы: ниже строк -> экран=title sfx=true music=false",
        "тапы: сброс 1 -> взведён=true\n",
        ("тапы: сброс 2 -> взведён=false деньги=0 открыто=1 оружие=1 уровни=0/0/0/0 сложность=1 достижений=0 "
         "сохранение=да\n"),
    };
    // The search for a line starts where the last one was found, so the lines must come in this
    // order, though other output may stand between them. A missing line leaves the position alone,
    // and the later ones are still looked for.
    size_t at = 0;
    for (const char* l : lines) {
        size_t p = r.out.find(l, at);
        EXPECT_NE(p, std::string::npos) << l << "\n" << r.out;
        if (p != std::string::npos) at = p;
    }
    // The game writes its save without spaces after the colons, while the text put in above has
    // them. A match on "lang":"de" therefore also shows that the file was written anew and not
    // just left as copied.
    const std::string text = slurp(save);
    EXPECT_NE(text.find("\"money\":0"), std::string::npos) << text;
    EXPECT_NE(text.find("\"unlocked\":1"), std::string::npos) << text;
    EXPECT_NE(text.find("\"medals\":{}"), std::string::npos) << text;
    EXPECT_NE(text.find("\"lang\":\"de\""), std::string::npos) << "the language survives the reset: " << text;
}

TEST(MenuDriver, SwipeTestWalksTheCursorUpAndBack) {
    Scratch s;
    RunResult r = run_game(s, {"--window=432x768", "--swipetest", "--shot=" + s.dir + "/s.png", "--after=4"});
    // 432x768 over a field of 288x512 is 1.5 pixels to a field unit on both axes.
    EXPECT_NE(r.out.find("свайп: окно 432x768, поле 288x512, строк видно 11, курсор 9\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("свайп вниз на 100: курсор 7 (ждём 7)\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("свайп вверх на 100: курсор 9 (ждём 9)\n"), std::string::npos) << r.out;
}

TEST(MenuDriver, UiFlowFromTheResultScreenIntoPlay) {
    for (bool replay : {false, true}) {
        Harness h({"--result", replay ? "--uiflow=replay" : "--uiflow"});
        h.run_until(3.5);
        // The two runs differ only in this line: whichever item is chosen, ENTER leads to the
        // hangar and SPACE from there into play. The second SPACE must leave the game in play.
        const std::string first = replay ? "uiflow: выбрал REPLAY (виден=да), жму ENTER"
                                         : "uiflow: выбран NEXT LEVEL (REPLAY виден=да), жму ENTER";
        std::vector<std::string> flow;
        for (const auto& l : h.out)
            if (l.rfind("uiflow: ", 0) == 0) flow.push_back(l);
        // The indexing below needs exactly four lines, so a wrong count ends the test here.
        ASSERT_EQ(flow.size(), 4u);
        EXPECT_EQ(flow[0], first);
        EXPECT_EQ(flow[1], "uiflow: ENTER -> экран=hangar, жму SPACE");
        EXPECT_EQ(flow[2], "uiflow: SPACE -> экран=play, жму SPACE ещё раз");
        EXPECT_EQ(flow[3], "uiflow: экран=play; в бою видно — NEXT=нет REPLAY=нет HUD=да");
        EXPECT_EQ(h.game->sel_level, 1) << "level 1 is the only one open";
    }
}

TEST(MenuDriver, ArsenalTestAndLogLines) {
    Harness h({"--arsenaltest", "--arsdebug"});
    h.run_until(6.25);
    Game& g = *h.game;
    EXPECT_TRUE(h.saw("арсенал-тест: DOWN 1 -> курсор 2, деньги 240, уровень -1, экран arsenal"));
    EXPECT_TRUE(h.saw("арсенал-тест: DOWN 10 -> курсор 10, деньги 240, уровень -1, экран arsenal"));
    EXPECT_TRUE(h.saw("арсенал-тест: тап по цене -> курсор 10, деньги 240, уровень -1, экран arsenal"));
    EXPECT_TRUE(h.saw("арсенал-тест: SPACE -> курсор 10, деньги 240, уровень -1, экран arsenal"));
    // The log counts rows from one and gun_price from zero, so row 10 is gun 9. Its price is more
    // than the 240 held: the money stays as it was and the banner names the price.
    EXPECT_EQ(g.hud.banner_msg(), "NEED " + l10n::grouped(g.combat.gun_price(9)));
    EXPECT_TRUE(h.saw("арс: t=0.5 курсор 1, окно с 1, сдвиг 0, тач -1, 512 точек высоты"));
    int log_lines = 0;
    for (const auto& l : h.out) log_lines += l.rfind("арс: ", 0) == 0;
    // Lines fall at 0.5, 1.0 and so on up to 6.0, which makes 12; stopping at 6.25 keeps the end
    // of the run clear of the next one at 6.5.
    EXPECT_EQ(log_lines, 12) << "one line per half second";
}

TEST(MenuDriver, ShopAutoStartsTheLevelFromTheHangar) {
    Harness h({"--shopauto"});
    h.run_until(1.5);
    EXPECT_TRUE(h.saw("автотест: нажал SPACE в ангаре"));
    EXPECT_EQ(h.game->screen, Screen::Play);
}

TEST(MenuDriver, CursorSwitchPutsTheArsenalCursor) {
    // The switch counts rows from one, cursor() from zero: 7 becomes 6.
    Harness h({"--arsenal", "--cursor=7"});
    h.step();
    EXPECT_EQ(h.game->screen, Screen::Arsenal);
    EXPECT_EQ(h.game->arsenal.cursor(), 6);
}
