// The settings screen on its own, without a game: what it hands back through its hooks and
// when. A new language is in the progress before the save writes it; the reset reads the
// ship's hit points only once the upgrades are gone; leaving sounds before it goes.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "l10n/l10n.h"
#include "screens/settings.h"
#include "services_bench.h"

namespace {

struct Bench : ServiceBench {
    View view;
    UiKit kit{scene, look, prog, view};
    std::string lang = "en";
    std::vector<std::string> calls;  // the hooks in the order they came
    SettingsScreen screen{look, kit, view, prog, run, lang, keys(), hooks()};

    Bench() {
        l10n::set_lang("en");
        screen.build();
        screen.rewind();
        screen.open();
    }
    ~Bench() { l10n::set_lang("en"); }

    static MenuKeys keys() {
        auto none = [](Key) { return false; };
        return {none, none, none};
    }
    SettingsHooks hooks() {
        SettingsHooks h;
        h.sfx = [this](Sfx s, double, double) { calls.push_back(s == Sfx::Tap ? "tap" : s == Sfx::Buy ? "buy" : "sfx"); };
        h.save = [this] { calls.push_back("save " + prog.lang_pref + " money=" + std::to_string(prog.money)); };
        h.sfx_bus = [this](bool on) { calls.push_back(on ? "sfx bus on" : "sfx bus off"); };
        h.music_bus = [this](bool on) { calls.push_back(on ? "music bus on" : "music bus off"); };
        h.set_lang = [this](const std::string& l) { lang = l; calls.push_back("lang " + l); };
        h.relang = [this] { l10n::set_lang(lang); calls.push_back("relang"); };
        h.max_hp = [this] { return 4 + prog.armor_lvl; };
        h.first_level = [this] { calls.push_back("level 1"); };
        h.leave = [this] { calls.push_back("leave"); };
        return h;
    }
    void press(double y) {
        InputEvent e;
        e.type = InputEvent::Type::Press;
        screen.input(e, {144, float(y + SettingsScreen::ROW_H / 2)});
    }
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
    EXPECT_EQ(b.screen.nodes()[1]->texture, pixel_font::make_texture(l10n::tx("sound", "ru"), COL_TEXT));
}

TEST(SettingsAlone, TheResetReadsTheHitPointsAfterTheArmourIsGone) {
    Bench b;
    b.prog.money = 900;
    b.prog.armor_lvl = 3;
    b.run.hp = b.run.hp_max = 7;
    b.press(SettingsScreen::RESET_Y);
    EXPECT_TRUE(b.screen.armed());
    EXPECT_EQ(b.calls, (Calls{"sfx"}));
    b.press(SettingsScreen::RESET_Y);
    EXPECT_FALSE(b.screen.armed());
    EXPECT_EQ(b.run.hp_max, 4);
    EXPECT_EQ(b.run.hp, 4);
    EXPECT_EQ(b.calls, (Calls{"sfx", "level 1", "save  money=0", "buy"}));
}

TEST(SettingsAlone, TheArmingRunsOutOnItsOwnClockAndLeavingDisarms) {
    Bench b;
    b.press(SettingsScreen::RESET_Y);
    b.screen.update(SettingsScreen::ARM_S - 0.01);
    EXPECT_TRUE(b.screen.armed());
    b.screen.update(0.02);
    EXPECT_FALSE(b.screen.armed());
    EXPECT_EQ(b.screen.vals()[4]->texture, pixel_font::make_texture(l10n::tx("tap"), BADGE_DIM));
    b.press(SettingsScreen::RESET_Y);
    b.calls.clear();
    b.screen.back();
    EXPECT_FALSE(b.screen.armed());
    EXPECT_EQ(b.calls, (Calls{"tap", "leave"}));
}
