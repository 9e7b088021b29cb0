// The settings screen on its own, without a game: what it hands back through its hooks and
// when. A new language is in the progress before the save writes it; the reset reads the
// ship's hit points only once the upgrades are gone; leaving sounds before it goes.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "l10n/l10n.h"
#include "screens/settings.h"
#include "services_bench.h"

namespace {

// Members are built in the order they are declared, after the services of the base. The screen
// stands last among them because it is handed references to the look, the kit, the view and the
// language, which must exist by then.
struct Bench : ServiceBench {
    View view;
    UiKit kit{scene, look, prog, view};
    std::string lang = "en";
    std::vector<std::string> calls;  // the hooks in the order they came
    Key down = Key::None;            // the one key the screen sees pressed this update
    SettingsScreen screen{look, kit, view, prog, run, lang, keys(), hooks()};

    // The current language of l10n is shared by the whole process, so it is set before the screen
    // builds its texts.
    Bench() {
        l10n::set_lang("en");
        screen.build();
        screen.rewind();
        screen.open();
    }
    // A test may have switched the shared language through relang; the next test must start in
    // English again.
    ~Bench() { l10n::set_lang("en"); }

    // The three key questions get the same answer, from the one key held in down.
    MenuKeys keys() {
        auto is = [this](Key k) { return k == down; };
        return {is, is, is};
    }
    // Holds the key for exactly one update of no duration, so the arming clock does not move, then
    // lets it go.
    void key(Key k) {
        down = k;
        screen.update(0);
        down = Key::None;
    }
    // The arrow keys act on the row under the pointer, so a test points at a row before it sends a
    // key.
    void point(int64_t row) { screen.hover({144, float(TOPS[row] + 10)}); }
    SettingsHooks hooks() {
        SettingsHooks h;
        h.sfx = [this](Sfx s, double, double) { calls.push_back(s == Sfx::Tap ? "tap" : s == Sfx::Buy ? "buy" : "sfx"); };
        // Notes the progress as it stands when the save is asked for, which is how the tests prove
        // that a value was changed before it and not after. With no language chosen the text has
        // two spaces, as in "save  money=0".
        h.save = [this] { calls.push_back("save " + prog.lang_pref + " money=" + std::to_string(prog.money)); };
        h.sfx_bus = [this](bool on) { calls.push_back(on ? "sfx bus on" : "sfx bus off"); };
        h.music_bus = [this](bool on) { calls.push_back(on ? "music bus on" : "music bus off"); };
        h.sfx_level = [this](int64_t v) { calls.push_back("sfx level " + std::to_string(v)); };
        h.music_level = [this](int64_t v) { calls.push_back("music level " + std::to_string(v)); };
        // Only the name of the language changes here. The texts follow in relang, so the recorded
        // calls show whether the save came between the two.
        h.set_lang = [this](const std::string& l) { lang = l; calls.push_back("lang " + l); };
        h.relang = [this] { l10n::set_lang(lang); calls.push_back("relang"); };
        // Worked out anew at each call: with armour 3 it gives 7, after a reset 4. A screen that
        // asked too early would get the old 7.
        h.max_hp = [this] { return 4 + prog.armor_lvl; };
        h.first_level = [this] { calls.push_back("level 1"); };
        h.leave = [this] { calls.push_back("leave"); };
        return h;
    }
    // Takes the top of a row and presses half a row lower, so the point lies inside the row.
    void press(double y, float x = 144) {
        InputEvent e;
        e.type = InputEvent::Type::Press;
        screen.input(e, {x, float(y + SettingsScreen::ROW_H / 2)});
    }
    // A press on the second line of a sound row.
    void press_bar(int64_t row, float x) {
        InputEvent e;
        e.type = InputEvent::Type::Press;
        screen.input(e, {x, float(TOPS[row] + SettingsScreen::PIPS_DY + 6)});
    }
    // The order must match the row constants of the screen, since those are used as indices here.
    static constexpr double TOPS[] = {SettingsScreen::SND_Y, SettingsScreen::MUS_Y, SettingsScreen::DIFF_Y,
                                      SettingsScreen::LANG_Y, SettingsScreen::CALM_Y, SettingsScreen::RESET_Y};
    int64_t vol(int64_t row) const { return row == SettingsScreen::SND ? prog.sfx_vol : prog.music_vol; }
};

using Calls = std::vector<std::string>;

}  // namespace

TEST(SettingsAlone, EachRowHandsBackInItsOrder) {
    struct Case { double row; Calls want; };
    const Case cases[] = {
        // The tap after the switch, so it is heard only when the sound came on.
        {SettingsScreen::SND_Y, {"sfx bus off", "save  money=0", "tap"}},
        {SettingsScreen::MUS_Y, {"music bus off", "save  money=0", "tap"}},
        {SettingsScreen::DIFF_Y, {"save  money=0", "tap"}},
        // The preference is in the progress when the save writes it; the texts follow.
        {SettingsScreen::LANG_Y, {"lang ru", "save ru money=0", "relang", "tap"}},
    };
    // A new bench for each row, so neither the calls nor the switched settings of one row reach
    // the next.
    for (const auto& c : cases) {
        Bench b;
        b.press(c.row);
        EXPECT_EQ(b.calls, c.want) << c.row;
    }
}

TEST(SettingsAlone, TheLanguageRowShowsTheNewLanguageAtOnce) {
    Bench b;
    b.press(SettingsScreen::LANG_Y);
    EXPECT_EQ(b.prog.lang_pref, "ru");
    EXPECT_EQ(b.screen.vals()[3]->texture, pixel_font::make_texture("РУССКИЙ", COL_CASH));
    // The label of another row is checked as well: all the texts must be redrawn, not just the
    // value that was pressed.
    EXPECT_EQ(b.screen.nodes()[1]->texture, pixel_font::make_texture(l10n::tx("sound", "ru"), COL_TEXT));
}

TEST(SettingsAlone, TheResetReadsTheHitPointsAfterTheArmourIsGone) {
    Bench b;
    b.prog.money = 900;
    b.prog.armor_lvl = 3;
    // 7 is the 4 of the bare ship plus the 3 of its armour, so hit points left as they were would
    // be noticed.
    b.run.hp = b.run.hp_max = 7;
    b.press(SettingsScreen::RESET_Y);
    EXPECT_TRUE(b.screen.armed());
    // The first press only arms the row and gives a sound that is neither the tap nor the
    // purchase. Nothing is saved or wiped yet.
    EXPECT_EQ(b.calls, (Calls{"sfx"}));
    b.press(SettingsScreen::RESET_Y);
    EXPECT_FALSE(b.screen.armed());
    EXPECT_EQ(b.run.hp_max, 4);
    EXPECT_EQ(b.run.hp, 4);
    // The progress is already empty when the save is called, as its money=0 shows, and the sound
    // of success comes last.
    EXPECT_EQ(b.calls, (Calls{"sfx", "level 1", "save  money=0", "buy"}));
}

TEST(SettingsAlone, TheArmingRunsOutOnItsOwnClockAndLeavingDisarms) {
    Bench b;
    b.press(SettingsScreen::RESET_Y);
    // The two updates add up to just 0.01 past the limit, so the row must be armed shortly before
    // it and disarmed shortly after, with no key or press in between.
    b.screen.update(SettingsScreen::ARM_S - 0.01);
    EXPECT_TRUE(b.screen.armed());
    b.screen.update(0.02);
    EXPECT_FALSE(b.screen.armed());
    EXPECT_EQ(b.screen.vals()[SettingsScreen::RESET]->texture, pixel_font::make_texture(l10n::tx("tap"), BADGE_DIM));
    b.press(SettingsScreen::RESET_Y);
    b.calls.clear();
    b.screen.back();
    EXPECT_FALSE(b.screen.armed());
    // The tap must come before the screen is left, and the row that was armed a moment ago may
    // neither reset nor save.
    EXPECT_EQ(b.calls, (Calls{"tap", "leave"}));
}

TEST(SettingsAlone, LeftAndRightAndTheBarsHalvesStepTheVolumeByTenAndStopAtTheEnds) {
    struct Way { const char* what; std::function<void(Bench&, int64_t row, int dir)> step; };
    // Three ways to the same step. The bar is split at x = 144: 40 and 250 lie well to either
    // side, 143 and 145 just beside the middle, so no dead zone may lie there.
    const Way ways[] = {
        {"arrows", [](Bench& b, int64_t row, int dir) { b.point(row); b.key(dir < 0 ? Key::Left : Key::Right); }},
        {"taps", [](Bench& b, int64_t row, int dir) { b.press_bar(row, dir < 0 ? 40 : 250); }},
        {"taps near the middle", [](Bench& b, int64_t row, int dir) { b.press_bar(row, dir < 0 ? 143 : 145); }},
    };
    for (const auto& w : ways) {
        for (int64_t row : {SettingsScreen::SND, SettingsScreen::MUS}) {
            SCOPED_TRACE(std::string(w.what) + (row == SettingsScreen::SND ? " sound" : " music"));
            Bench b;
            const std::string bus = row == SettingsScreen::SND ? "sfx" : "music";
            w.step(b, row, +1);
            EXPECT_EQ(b.vol(row), 100);
            EXPECT_TRUE(b.calls.empty()) << "at the top nothing moves and nothing is written";
            // Ten steps lead from 100 to 0. Each must set the bus first, then save, then tap, so
            // the tap is already heard at the new level.
            for (int64_t want = 90; want >= 0; want -= 10) {
                b.calls.clear();
                w.step(b, row, -1);
                EXPECT_EQ(b.vol(row), want);
                EXPECT_EQ(b.calls, (Calls{bus + " level " + std::to_string(want), "save  money=0", "tap"}));
            }
            b.calls.clear();
            // At the bottom a further step does nothing at all, so it causes no needless write.
            w.step(b, row, -1);
            EXPECT_EQ(b.vol(row), 0);
            EXPECT_TRUE(b.calls.empty());
            w.step(b, row, +1);
            EXPECT_EQ(b.vol(row), 10);
            EXPECT_EQ(b.prog.sfx_on && b.prog.music_on, true) << "the volume leaves the switches alone";
            // The sound and music rows are 0 and 1, so 1 - row is the other one.
            EXPECT_EQ(b.vol(1 - row), 100) << "and the other bus";
        }
    }
}

TEST(SettingsAlone, TheBarShowsTheLevelLitWhileOnAndDimWhileMuted) {
    Bench b;
    b.point(SettingsScreen::MUS);
    // Three steps of ten take the music from 100 to 70, so 7 of its pips should be lit while the
    // sound still shows 10.
    for (int i = 0; i < 3; ++i) b.key(Key::Left);
    ASSERT_EQ(b.screen.bars().size(), 6u);
    EXPECT_EQ(b.screen.bars()[1]->texture, b.kit.pips_tex(10, COL_CASH));
    EXPECT_EQ(b.screen.bars()[4]->texture, b.kit.pips_tex(7, COL_CASH));
    b.press(SettingsScreen::MUS_Y);  // the first line still switches
    EXPECT_FALSE(b.prog.music_on);
    // Muting keeps the stored level, so the bar still shows 7 pips, only dimmed, and switching
    // back on returns to 70.
    EXPECT_EQ(b.prog.music_vol, 70);
    EXPECT_EQ(b.screen.bars()[4]->texture, b.kit.pips_tex(7, BADGE_DIM));
    for (Sprite* s : b.screen.bars()) EXPECT_TRUE(s->visible);
    b.screen.close();
    for (Sprite* s : b.screen.bars()) EXPECT_FALSE(s->visible);
}

TEST(SettingsAlone, LeftAndRightOnTheLanguageRowGoBothWaysAndNotOnTheReset) {
    Bench b;
    b.point(SettingsScreen::LANG);
    // The languages form a ring: left from English, the first, gives Indonesian, the last. The
    // first step right returns to English and the second reaches Russian.
    b.key(Key::Left);
    EXPECT_EQ(b.lang, "id") << "before the first, the last";
    b.key(Key::Right);
    b.key(Key::Right);
    EXPECT_EQ(b.lang, "ru");
    EXPECT_EQ(b.calls.back(), "tap");
    // The reset has no value: the arrows neither arm it nor wipe anything.
    for (int64_t row : {SettingsScreen::RESET}) {
        Bench o;
        o.point(row);
        o.key(Key::Left);
        o.key(Key::Right);
        // No call at all is expected, not even a tap, and the row must not be armed, or the next
        // press on it would wipe the progress.
        EXPECT_TRUE(o.calls.empty()) << row;
        EXPECT_FALSE(o.screen.armed());
    }
}
