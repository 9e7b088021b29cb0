// The language tables and the lookup: every language carries every key with the same
// placeholders, only characters the font draws, and texts that fit where their screens put
// them; codes resolve with aliases and fall back to English, a missing key shows itself.
#include <gtest/gtest.h>
#include <functional>
#include <set>
#include "tables/boss_data.h"
#include "tables/weapons_data.h"
#include "gfx/pixel_font.h"
#include "harness.h"
#include "l10n/l10n.h"
#include "l10n/l10n_data.h"

using l10n::tx;
using weapons_data::weapon_name;

namespace {

// Every use calls it, as in DATA().at("en"). The result is a map from language code to that
// language's key-to-text table, and at() throws on an unknown code instead of adding an empty
// table.
const auto& DATA = l10n_data::DATA;

// Collects each '%' together with the character after it, in reading order, so "%s: %d" gives
// {"%s", "%d"}. Two texts with equal lists can take the same arguments in the same order.
std::vector<std::string> placeholders(const std::string& s) {
    std::vector<std::string> out;
    // Written as i + 1 < size rather than i < size - 1, because size() is unsigned and the
    // subtraction would wrap on an empty string. It also leaves out a lone '%' at the very end.
    for (size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == '%') {
            out.push_back(s.substr(i, 2));
            // Steps over the second character, so in "%%s" the pair is "%%" and the 's' is plain
            // text.
            ++i;
        }
    return out;
}

// Width in characters, not bytes: "ZURÜCK" is 7 bytes in UTF-8 but 6 cells. Comparing size() with
// a room would judge accented and Cyrillic texts too wide.
size_t cells(const std::string& s) { return pixel_font::decode(s).size(); }

// Fills the placeholders in order with the given values.
std::string fill(const std::string& f, std::vector<std::string> vals) {
    // Only %s and %d are replaced, each taking the next value: fill("%s - %d", {"ABC", "10"})
    // gives "ABC - 10". Any other '%' is copied as it stands.
    std::string out;
    size_t v = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] == '%' && i + 1 < f.size() && (f[i + 1] == 's' || f[i + 1] == 'd')) {
            // A placeholder beyond the last value becomes empty text instead of reading past the
            // vector, and surplus values are ignored.
            out += v < vals.size() ? vals[v++] : "";
            ++i;
        } else {
            out += f[i];
        }
    }
    return out;
}

// Picks the widest text by cells in the given language, since a different key may be the widest in
// each one. On a tie the first key stays, and an empty key list gives an empty string.
std::string longest(const std::string& lang, const std::vector<std::string>& keys) {
    std::string best;
    for (const auto& k : keys)
        if (cells(tx(k, lang)) > cells(best)) best = tx(k, lang);
    return best;
}

const std::vector<std::string> UPGRADES = {"upg_speed", "upg_armor", "upg_magnet", "upg_rocket"};
// The order matters to nobody who only asks for the longest name, but a weapon left out here would
// escape the width checks of the banners and the arsenal rows.
const std::vector<std::string> WEAPON_KEYS = {"wpn_VULCAN", "wpn_SPREAD3", "wpn_PLASMA", "wpn_MISSILE", "wpn_SMART",
                                              "wpn_LASER",  "wpn_RAIL",    "wpn_CHAIN",  "wpn_FLAK",    "wpn_TESLA"};
const std::vector<std::string> DIFFS = {"easy", "normal", "hard"};

// One width rule: line(lang) builds the widest text the place can show and EveryTextFitsItsRoom
// compares its cell count with the limit. To add a place on a screen, add a Room with the
// worst-case numbers already filled in.
struct Room {
    const char* what;  // where the text stands and at which text scale
    size_t cells;      // character cells it has there
    std::function<std::string(const std::string&)> line;  // the widest line it makes, in a language
    bool english_spills = false;  // the English text given for the game is itself wider
};

// Takes a by value, so the shared key lists passed in stay unchanged while the copy grows.
std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Rooms from the screen layouts: a cell is 5 × scale units on the 288-unit field.
const std::vector<Room>& rooms() {
    // These helpers return closures that are stored in the static list below and run long after
    // this call has ended. They therefore capture by value; a captured reference to a parameter
    // would dangle.
    auto key = [](const char* k) { return [k](const std::string& l) { return tx(k, l); }; };
    // For a label and a value standing at opposite ends of one row. The single space joined
    // between them demands at least one free cell, so the two cannot touch even with the widest
    // value.
    auto row = [](const char* label, std::vector<std::string> vals) {
        return [label, vals](const std::string& l) { return tx(label, l) + " " + longest(l, vals); };
    };
    // As for row, but the value is a fixed worst-case number and not a translated text, so only
    // the label changes with the language.
    auto result = [](const char* label, const char* value) {
        return [label, value](const std::string& l) { return tx(label, l) + " " + value; };
    };
    // The limits are rounded down. Title item 0 at scale 4 has 20-unit cells and 288 - 32 = 256
    // units, so 12 cells; a settings row at scale 2 has 266 - 18 = 248 units of 10-unit cells, so
    // 24. When a screen's layout or scale changes, its number here has to be worked out again.
    static const std::vector<Room> r = {
        // Title screen.
        {"title item 0, scale 4, frame text + 32 within 288", 12, key("start_game")},
        {"title item 1, scale 3, frame text + 32 within 288", 17, key("settings")},
        {"localised title, scale 2, centred", 26, key("title")},
        // HUD and banners (scale 2; a banner's text is centred across 288 units).
        {"HUD level label, scale 2, right edge 280, after a 5-digit money count", 20,
         [](const std::string& l) { return tx("level", l) + " 24 " + longest(l, DIFFS); }},
        {"HUD boss label, scale 2, centred over the middle 100 units", 10, key("boss")},
        {"wave banner with the wave number", 27, [](const std::string& l) { return tx("wave", l) + " 20"; }},
        {"banner: second back press", 27, key("press_back_exit")},
        {"banner: second back press, keys", 27, key("press_back_exit_key")},
        {"banner: second back press, pad", 27, key("press_back_exit_pad")},
        {"banner: locked level", 27, key("locked")},
        {"banner: top level reached", 27, key("max_level")},
        {"banner: too dear, with the price", 27, [](const std::string& l) { return fill(tx("need", l), {"99999"}); }},
        {"banner: level bought, longest name", 27,
         [](const std::string& l) { return fill(tx("lvl", l), {longest(l, concat(UPGRADES, WEAPON_KEYS)), "10"}); }},
        {"banner: weapon bought, longest name", 27,
         [](const std::string& l) { return fill(tx("bought", l), {longest(l, WEAPON_KEYS)}); }},
        {"banner: a save that failed", 27, key("save_failed")},
        {"banner: a damaged save kept, above the copy's name", 27, key("save_kept")},
        {"banner: a save that cannot be read", 27, key("save_unreadable")},
        {"banner's second line, scale 1, centred", 55, key("save_wont")},
        {"game over title, scale 4, centred", 14, key("game_over")},
        {"game over button, scale 3, its frame widened to the text and 16 units of air", 17, key("to_hangar")},
        // Level select and settings.
        {"level select heading, scale 3, centred", 19, key("select_level")},
        {"settings heading, scale 3, centred", 19, key("settings")},
        {"settings row, label at 18 and value ending at 266, scale 2", 24, row("sound", {"on", "off"})},
        {"settings row", 24, row("music", {"on", "off"})},
        {"settings row", 24, row("difficulty", DIFFS)},
        {"settings row", 24, row("reset_progress", {"tap", "tap_key", "tap_pad", "sure"})},
        {"settings row", 24, row("reduce_fx", {"on", "off"})},
        {"settings row, the language's own name", 24,
         [](const std::string& l) { return tx("language", l) + " " + l10n::self_name(l); }},
        {"settings back, scale 2, centred", 26, key("back")},
        // Hangar and arsenal.
        {"hangar heading, scale 2, right edge 284, after the money", 20, key("hangar")},
        {"arsenal heading, scale 2, right edge 284, after the money", 20, key("arsenal")},
        {"hangar sub-heading, scale 1.5 from x 12", 36, key("ship_upgrades")},
        {"hangar sub-heading, scale 1.5 from x 12", 36, key("weapon")},
        {"arsenal count, scale 1.5 from x 12", 36, [](const std::string& l) { return fill(tx("weapons", l), {"10"}); }},
        {"START button, scale 3, 156-unit frame", 10, key("start")},
        {"CHANGE WEAPON button, scale 2, 156-unit frame", 15, key("change_weapon")},
        {"shop row name, scale 2, x 54 to the chip at 215 less a cell", 15,
         [](const std::string& l) { return longest(l, UPGRADES); }},
        {"weapon row name with its number, scale 2 (1.5 where it would reach the chip), x 54 to the chip at 215 "
         "less a cell", 20, [](const std::string& l) { return "01 " + longest(l, WEAPON_KEYS); }},
        {"NEW, scale 2, in place of the pip bar: x 54 to 192", 13, key("new")},
        {"achievement line in the hangar, scale 1.5 from x 102", 24,
         [](const std::string& l) { return "- " + longest(l, {"ach_no_damage", "ach_all_enemies", "ach_all_money"}); }},
        // Result screen and pause panel.
        {"result heading, scale 3, centred", 19, [](const std::string& l) { return fill(tx("level_cleared", l), {"24"}); }},
        {"result sub-heading, scale 2, centred", 26, [](const std::string& l) { return longest(l, DIFFS); }},
        {"result row, label at 18 and value ending at 270, scale 2", 25, result("damage_taken", "99")},
        {"result row", 25, result("enemies_killed", "999 / 999")},
        {"result row", 25, result("money_lost", "99999")},
        {"result row", 25, result("diff_bonus", "x1.6")},
        {"result row", 25, result("kills", "99999")},
        {"result row", 25, result("boss_kills", "99999")},
        {"result row", 25, result("ach_bonus", "99999")},
        {"result row", 25, result("total", "99999")},
        {"result achievement, scale 2 from x 18", 26,
         [](const std::string& l) { return longest(l, {"ach_no_damage", "ach_all_enemies", "ach_all_money"}) + " x1.5"; }},
        {"result button 0, scale 3, 168-unit frame", 10, key("next_level")},
        {"result button 1, scale 2, centred", 26, key("replay")},
        {"pause title, scale 3, 240-unit plate", 16, key("quit")},
        {"pause button, scale 3, 92-unit frame", 5, key("yes")},
        {"pause button, scale 3, 92-unit frame", 5, key("no")},
    };
    return r;
}

}  // namespace

// Each TEST_P on this fixture runs once per language code, which the body reads through
// GetParam().
class EachLanguage : public ::testing::TestWithParam<std::string> {};

// The last argument names each instance after its code, so a failure shows the language in the
// test's name. GoogleTest wants such names unique and made of letters, digits or underscores, so a
// code like "pt-BR" in the list would not do.
INSTANTIATE_TEST_SUITE_P(All, EachLanguage, ::testing::ValuesIn(l10n_data::LANG_ORDER),
                         [](const auto& info) { return info.param; });

// Checked in both directions: the first loop finds keys the language lacks, the second finds keys
// English does not have, such as a misspelt one. Comparing sizes alone would miss one of each.
TEST_P(EachLanguage, CarriesExactlyTheEnglishKeys) {
    const auto& en = DATA().at("en");
    const auto& t = DATA().at(GetParam());
    for (const auto& [k, v] : en) EXPECT_TRUE(t.count(k)) << k;
    for (const auto& [k, v] : t) EXPECT_TRUE(en.count(k)) << "extra key " << k;
}

// Order counts as well as number: values are put in by position, so a translation that swapped %s
// and %d would show the name where the number belongs.
TEST_P(EachLanguage, KeepsThePlaceholdersInOrder) {
    const auto& en = DATA().at("en");
    for (const auto& [k, v] : DATA().at(GetParam())) {
        // A key unknown to English would make en.at(k) throw and end the test early;
        // CarriesExactlyTheEnglishKeys already reports it.
        if (!en.count(k)) continue;
        EXPECT_EQ(placeholders(v), placeholders(en.at(k))) << k << ": " << v;
    }
}

TEST_P(EachLanguage, UsesOnlyCapitalsTheFontDrawsAndTheUsualSigns) {
    for (const auto& [k, v] : DATA().at(GetParam())) {
        EXPECT_FALSE(v.empty()) << k;
        // Takes the placeholders out first, since the '%' and the small 's' or 'd' would fail the
        // checks below although the player does not see them.
        std::string plain = fill(v, {"", ""});
        EXPECT_TRUE(pixel_font::drawable(plain)) << k << ": " << v;
        for (char32_t c : pixel_font::decode(plain)) {
            // A character that its own upper-case form differs from is a small letter. This covers
            // accented and Cyrillic letters too, not just a to z.
            EXPECT_EQ(uint32_t(pixel_font::upper(c)), uint32_t(c)) << k << ": not upper case: " << v;
            // Colons and commas as the language sets them, brackets round a pad's button.
            bool sign = c == U' ' || c == U'\'' || c == U'?' || c == U'-' || c == U'.' || c == 0xBF || c == U':' ||
                        c == U',' || c == U'(' || c == U')';
            bool digit = c >= U'0' && c <= U'9';
            // From 0xC0 (À) upwards everything counts as a letter here, and whether the font has
            // it is left to drawable() above. The inverted question mark, 0xBF, lies just below
            // that bound and so is listed among the signs.
            bool letter = (c >= U'A' && c <= U'Z') || c >= 0xC0;
            EXPECT_TRUE(sign || digit || letter) << k << ": sign U+" << std::hex << uint32_t(c) << " in " << v;
        }
        // Spaces are checked on v and not on plain: with its placeholder removed, a correct "A %s
        // B" would leave two spaces in a row.
        EXPECT_EQ(v.find("  "), std::string::npos) << k;
        EXPECT_EQ(v.front() == ' ' || v.back() == ' ', false) << k;
    }
    EXPECT_TRUE(pixel_font::drawable(l10n::self_name(GetParam())));
}

TEST_P(EachLanguage, EveryTextFitsItsRoom) {
    const std::string& l = GetParam();
    // Guards against a list that was emptied or cut short, with which the loop would pass without
    // checking much.
    ASSERT_GT(rooms().size(), 40u);
    for (const auto& room : rooms()) {
        if (room.english_spills && l == "en") continue;
        std::string line = room.line(l);
        // The limit is inclusive: a text of exactly room.cells characters still fits.
        EXPECT_LE(cells(line), room.cells) << room.what << ": \"" << line << "\"";
    }
}

TEST(L10nData, EnglishSpillsOnlyWhereItsOwnTextDoes) {
    // The one English text wider than its frame: TO HANGAR takes 9 cells of a frame that holds 8.
    EXPECT_EQ(cells(tx("to_hangar", "en")), 9u);
}

TEST(L10nData, LanguagesAndTheirOwnNames) {
    // The order is pinned and not only the set, because next_lang() steps through the languages in
    // this sequence.
    EXPECT_EQ(l10n_data::LANG_ORDER,
              (std::vector<std::string>{"en", "ru", "pl", "es", "pt", "de", "fr", "it", "tr", "id"}));
    // Together with the list above this shows that no table exists for a language that cannot be
    // chosen.
    EXPECT_EQ(DATA().size(), 10u);
    EXPECT_EQ(l10n_data::LANG_SELF.at("pt"), "PORTUGUÊS");
    EXPECT_EQ(l10n_data::LANG_SELF.at("tr"), "TÜRKÇE");
    for (const auto& l : l10n_data::LANG_ORDER) EXPECT_FALSE(tx("title", l).empty()) << l;
}

TEST(L10nData, WeaponAndBossNamesAreDrawable) {
    // Names are asked for through weapon_name() and not by key, so what is tested is the text a
    // screen would get for each index from 0 to 9.
    for (const auto& l : l10n_data::LANG_ORDER)
        for (int64_t i = 0; i < 10; ++i) EXPECT_TRUE(pixel_font::drawable(weapon_name(i, l))) << l << " " << i;
    for (const auto& b : boss_data::BOSSES) {
        EXPECT_TRUE(pixel_font::drawable(b.name)) << b.name;
        EXPECT_TRUE(pixel_font::drawable(b.ru)) << b.ru;
    }
}

// The current language is global state in l10n, and both set_lang() and a Harness started with
// another language change it. Putting English back after each test lets the next one rely on that
// start.
struct Lookup : ::testing::Test {
    void TearDown() override { l10n::set_lang("en"); }
};

TEST_F(Lookup, ResolveCodes) {
    // The cases show the rules: letter case and outer spaces do not matter, '-' and '_' both end
    // the language part, and what follows is dropped, so "it_IT.UTF-8" gives "it". Only the first
    // part counts, hence "xx-ru" gives nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"EN-us", "en"}, {"ru_RU", "ru"}, {"in", "id"}, {"in_ID", "id"}, {"pt-BR", "pt"}, {"PT_pt", "pt"},
        {"nb", ""}, {"iw", ""}, {"zh", ""}, {"", ""}, {"   ", ""}, {"  de  ", "de"}, {"fr-CA", "fr"},
        {"-", ""}, {"tr", "tr"}, {"it_IT.UTF-8", "it"}, {"xx-ru", ""}};
    for (const auto& [in, out] : cases) EXPECT_EQ(l10n::resolve(in), out) << "'" << in << "'";
    // Where resolve() answers an unsupported code with an empty string, normalize() answers with
    // English, so its callers get a usable language.
    EXPECT_EQ(l10n::normalize("nb"), "en");
    EXPECT_EQ(l10n::normalize("ID"), "id");
}

TEST_F(Lookup, NextLanguageWrapsAndStartsFromTheNormalisedCode) {
    EXPECT_EQ(l10n::next_lang("id"), "en");
    EXPECT_EQ(l10n::next_lang("pt-BR"), "de");
    // "zh" is first normalised to "en", and the language after "en" is "ru".
    EXPECT_EQ(l10n::next_lang("zh"), "ru");
    std::string c = "en";
    std::set<std::string> seen;
    // Ten steps must meet ten different codes and end where they began, which proves a single
    // ring: no language is skipped and none leads into a shorter loop.
    for (int i = 0; i < 10; ++i) seen.insert(c = l10n::next_lang(c));
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(c, "en");
}

TEST_F(Lookup, SelfNames) {
    EXPECT_EQ(l10n::self_name("xx"), "ENGLISH");
    EXPECT_EQ(l10n::self_name("ru_RU"), "РУССКИЙ");
    EXPECT_EQ(l10n::self_name("pt-BR"), "PORTUGUÊS");
}

TEST_F(Lookup, TextFallsBackToEnglishThenToTheKey) {
    EXPECT_EQ(tx("no_such_key"), "no_such_key");
    EXPECT_EQ(tx("no_such_key", "ru"), "no_such_key");
    EXPECT_EQ(tx("start_game", "ru"), "НАЧАТЬ ИГРУ");
    EXPECT_EQ(tx("start_game", "zz"), "START GAME");  // an unknown code reads English
    EXPECT_EQ(tx("back", "EN-gb"), "BACK");
    // maybe() differs from tx() when a key is missing: it gives an empty string instead of the
    // key, so a caller can tell that there is no text.
    EXPECT_EQ(l10n::maybe("wpn_RAIL", "de"), "RAILGUN");
    EXPECT_EQ(l10n::maybe("no_such_key", "de"), "");
    // Index 6 is the weapon of the key wpn_RAIL, so German gets its translated name while English
    // reads RAIL.
    EXPECT_EQ(weapon_name(6, "de"), "RAILGUN");
    EXPECT_EQ(weapon_name(6, "en"), "RAIL");
}

TEST_F(Lookup, CurrentLanguageServesTheDefault) {
    EXPECT_EQ(l10n::current, "en");
    l10n::set_lang("fr-FR");
    EXPECT_EQ(l10n::current, "fr");
    EXPECT_EQ(tx("back"), "RETOUR");
    EXPECT_EQ(l10n::maybe("back"), "RETOUR");
    EXPECT_EQ(tx("back", "de"), "ZURÜCK");  // an explicit code wins over the current one
    // An unknown code moves the current language to English; it does not leave the French set
    // before.
    l10n::set_lang("klingon");
    EXPECT_EQ(l10n::current, "en");
}

TEST_F(Lookup, DetectTakesTheFirstSystemLocale) {
    // Only the first locale decides. With {"zh_CN", "ru"} the answer is English, although the
    // second entry is a supported language.
    struct Case { std::vector<std::string> locales; const char* want; };
    const Case cases[] = {
        {{}, "en"},
        {{"in_ID"}, "id"},  // the legacy code of Indonesian
        {{"ru_RU", "en_US"}, "ru"},
        {{"zh_CN", "ru"}, "en"},
    };
    for (const auto& c : cases) EXPECT_EQ(l10n::detect(c.locales), c.want) << c.locales.size() << " locales";
}

TEST_F(Lookup, BossNamesAreRussianOnlyInRussian) {
    // The expected names are worked out from the table entry, so the test holds whether or not
    // this boss has a name: the Russian one in Russian, else the general one, else "BOSS".
    const auto& b = boss_data::get_boss(1);
    EXPECT_EQ(boss_data::boss_name(1, "fr"), b.name.empty() ? "BOSS" : b.name);
    EXPECT_EQ(boss_data::boss_name(1), b.name.empty() ? "BOSS" : b.name);
    EXPECT_EQ(boss_data::boss_name(1, "ru"), !b.ru.empty() ? b.ru : b.name.empty() ? "BOSS" : b.name);
}

TEST_F(Lookup, CommandLineLanguageIsNormalisedForThisRun) {
    const std::pair<const char*, const char*> cases[] = {
        {"--lang=RU", "ru"}, {"--lang=pt-BR", "pt"}, {"--lang=in", "id"}, {"--lang=xx", "en"}};
    for (const auto& [arg, lang] : cases) {
        // A fresh game for each argument, so the language of one case cannot carry over into the
        // next.
        Harness h({arg});
        EXPECT_EQ(h.game->lang, lang) << arg;
        EXPECT_EQ(l10n::current, lang) << arg;
        EXPECT_TRUE(h.game->prog.lang_pref.empty()) << arg;  // not stored as the player's choice
    }
}

TEST_F(Lookup, WithoutASaveTheLanguageFollowsTheDevice) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{}, "en"}, {{"in_ID"}, "id"}, {{"de_AT", "en"}, "de"}, {{"zh_TW"}, "en"}};
    for (const auto& [locales, lang] : cases) {
        // The locales must be in place before start() runs, since the language is chosen from
        // them; that is why start() is called by hand here, after set_locales().
        Harness h({}, 512.0f, false);
        h.plat->set_locales(locales);
        h.game->start();
        EXPECT_EQ(h.game->lang, lang);
        EXPECT_EQ(l10n::current, lang);
    }
}
