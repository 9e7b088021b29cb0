// The save file: clamping and cleaning on load, migration of old files, the exact text of
// a new game, atomic replacement, and damaged files left alone.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <limits>
#include <nlohmann/json.hpp>
#include "save_fixture.h"

using namespace save_fixture;

namespace {

// Gives the text as a quoted JSON string with its escapes. A newline in a language code becomes a
// backslash and an n; put in raw, it would make the whole file invalid JSON, and the test would
// then see a damaged file instead of a bad code.
std::string json_text(const std::string& s) { return nlohmann::json(s).dump(); }

}  // namespace

TEST(Save, NewGameIsWrittenExactly) {
    Loaded h(nullptr);
    h.game->_save();
    // The whole file is compared byte for byte, so a new key, another key order or a changed
    // default shows up here.
    EXPECT_EQ(read(h.save_path()), NEW_GAME);
}

// Each case loads one text into a game of its own and looks at the progress in memory. Nothing is
// saved, so what is checked is the work of the load alone.
TEST(Save, LoadCleansAndClamps) {
    struct Case {
        const char* json;
        std::function<void(const Game&)> check;
    };
    const Case cases[] = {
        {R"({"weapons":{"0":3,"5":2},"gun":5})",
         [](const Game& g) {
             // A number as a key is an old weapon id and goes through a table: old 5 is index 2
             // today, while index 5 now belongs to LASER. The selected gun takes the same path, so
             // 5 becomes 2 there too, and the run starts with that weapon.
             EXPECT_EQ(g.prog.owned, (std::map<int64_t, int64_t>{{0, 3}, {2, 2}}));
             EXPECT_EQ(g.prog.gun_sel, 2);
             EXPECT_EQ(g.run.weapon_idx, 2);
         }},
        {R"({"weapons":{"TWIN":4}})", [](const Game& g) {
             // An unknown name is dropped, and weapon 0 is put in at level 0, so the player is not
             // left without a gun.
             EXPECT_EQ(g.prog.owned, (std::map<int64_t, int64_t>{{0, 0}}));
             EXPECT_EQ(g.prog.gun_sel, 0);
         }},
        {R"({"weapons":{"1":4}})", [](const Game& g) { EXPECT_EQ(g.prog.owned, (std::map<int64_t, int64_t>{{0, 0}})); }},
        {R"({"weapons":{"VULCAN":1},"gun":"LASER"})", [](const Game& g) { EXPECT_EQ(g.prog.gun_sel, 0); }},
        {R"({"weapons":{"LASER":15,"RAIL":-2},"gun":"LASER"})",
         [](const Game& g) {
             // Levels are held to 0..10: 15 becomes 10 and -2 becomes 0. A level of 0 still means
             // owned, so RAIL stays in the map, and VULCAN joins at 0 although the file does not
             // name it.
             EXPECT_EQ(g.prog.owned, (std::map<int64_t, int64_t>{{0, 0}, {5, 10}, {6, 0}}));
             EXPECT_EQ(g.prog.gun_sel, 5);
         }},
        {R"({"rocket":15,"speed":15})", [](const Game& g) {
             // The rocket level stops at 10, but the speed level has no such cap and keeps its 15.
             EXPECT_EQ(g.prog.rocket_lvl, 10);
             EXPECT_EQ(g.prog.speed_lvl, 15);
         }},
        {R"({"armor":-10,"speed":-3,"magnet":-1,"rocket":-4})", [](const Game& g) {
             EXPECT_EQ(g.prog.armor_lvl, 0);
             EXPECT_EQ(g.prog.speed_lvl, 0);
             EXPECT_EQ(g.prog.magnet_lvl, 0);
             EXPECT_EQ(g.prog.rocket_lvl, 0);
         }},
        {R"({"unlocked":0,"diff":5})", [](const Game& g) {
             // The unlocked level is held to 1..24 and the difficulty to 1..3. This case takes the
             // lower end of the first and the upper end of the second; the next one swaps them.
             EXPECT_EQ(g.prog.unlocked, 1);
             EXPECT_EQ(g.prog.diff_setting, 3);
         }},
        {R"({"unlocked":30,"diff":-1})", [](const Game& g) {
             EXPECT_EQ(g.prog.unlocked, 24);
             EXPECT_EQ(g.prog.diff_setting, 1);
         }},
        {R"({"medals":{"3":5,"4":0}})", [](const Game& g) {
             // A medal is capped at 3, so 5 becomes 3. A medal of 0 is no medal: its entry goes
             // away instead of staying as a zero.
             EXPECT_EQ(g.prog.medals, (std::map<std::string, int64_t>{{"3", 3}}));
         }},
        {R"({"ach":{"2":[1,0,2],"30":[1,1,1],"5":[1]}})", [](const Game& g) {
             // Level 30 lies past the last level, 24, and level 5 has one flag where three are
             // needed, so both entries go. In the entry that stays, a flag other than 0 becomes 1,
             // which turns the 2 into a 1.
             ASSERT_EQ(g.prog.ach.size(), 1u);
             EXPECT_EQ(g.prog.ach.at("2"), (std::array<int64_t, 3>{1, 0, 1}));
         }},
        {R"({"sfx":0,"music":"0"})", [](const Game& g) {
             EXPECT_FALSE(g.prog.sfx_on);
             EXPECT_FALSE(g.prog.music_on);
         }},
        {R"({"sfx":null,"music":7})", [](const Game& g) {
             EXPECT_TRUE(g.prog.sfx_on) << "a value of no convertible type counts as absent";
             EXPECT_TRUE(g.prog.music_on);
         }},
        {R"({"money":"3.9","speed":2.7})", [](const Game& g) {
             // Fractions are cut, not rounded: 3.9 gives 3 and 2.7 gives 2, whether the number is
             // written bare or as text.
             EXPECT_EQ(g.prog.money, 3);
             EXPECT_EQ(g.prog.speed_lvl, 2);
         }},
        {R"({"money":"0x10","speed":"0X1p4","armor":" 2.5 ","magnet":"inf","rocket":"1e1"})", [](const Game& g) {
             // The C library's strtod would take "0x10", "0X1p4" and "inf" as numbers, so passing
             // text straight to it would fail here. An exponent is allowed: "1e1" is 10.
             EXPECT_EQ(g.prog.money, 0) << "hex text is no number";
             EXPECT_EQ(g.prog.speed_lvl, 0);
             EXPECT_EQ(g.prog.armor_lvl, 2) << "decimal text with spaces around it is";
             EXPECT_EQ(g.prog.magnet_lvl, 0);
             EXPECT_EQ(g.prog.rocket_lvl, 10);
         }},
        {R"({"money":"-7","speed":".5","armor":"3.","magnet":"+4","unlocked":"5e","diff":"nan"})", [](const Game& g) {
             // Money has no lower bound, unlike the levels. The text ".5" is a number and is cut
             // to 0, while "5e" and "nan" are none, so those two fields take their defaults, 1 and
             // 2.
             EXPECT_EQ(g.prog.money, -7);
             EXPECT_EQ(g.prog.speed_lvl, 0);
             EXPECT_EQ(g.prog.armor_lvl, 3);
             EXPECT_EQ(g.prog.magnet_lvl, 4);
             EXPECT_EQ(g.prog.unlocked, 1);
             EXPECT_EQ(g.prog.diff_setting, 2);
         }},
        {R"({"money":1e300,"armor":99999999999999999999999})", [](const Game& g) {
             // Both values are floating point to the JSON parser, the second because its digits do
             // not fit 64 bits. Converting such a double straight to int64_t is undefined
             // behaviour, so the range has to be checked first. The armour level shows that it has
             // no upper cap either.
             EXPECT_EQ(g.prog.money, std::numeric_limits<int64_t>::max()) << "saturates, no overflow";
             EXPECT_EQ(g.prog.armor_lvl, std::numeric_limits<int64_t>::max());
         }},
        {R"({"money":-1e300,"unlocked":{"a":1},"diff":[3]})", [](const Game& g) {
             // An object or an array where a number belongs counts as absent, so the defaults come
             // back.
             EXPECT_EQ(g.prog.money, std::numeric_limits<int64_t>::min());
             EXPECT_EQ(g.prog.unlocked, 1);
             EXPECT_EQ(g.prog.diff_setting, 2);
         }},
    };
    for (const auto& c : cases) {
        // The checks inside the lambdas do not know which case they belong to; the trace adds the
        // JSON text to their failure messages.
        SCOPED_TRACE(c.json);
        Loaded h(c.json);
        c.check(*h.game);
    }
}

TEST(Save, OldFileMigratesOnTheNextSave) {
    Loaded h(R"({"weapons":{"0":3,"5":2},"gun":5,"money":40})");
    h.game->_save();
    std::string s = read(h.save_path());
    // The weapons object is matched whole, braces included, so an old numeric key left beside the
    // new names would fail. The names come out in alphabetical order.
    EXPECT_NE(s.find(R"("weapons":{"PLASMA":2,"VULCAN":3})"), std::string::npos) << s;
    EXPECT_NE(s.find(R"("gun":"PLASMA")"), std::string::npos) << s;
}

TEST(Save, LanguageFromTheFileOrTheSystem) {
    struct Case { const char* json; std::vector<std::string> sys; const char* want; };
    // An empty preference asks the system, but an unknown one such as "xx" gives English even on a
    // German system. "in" is the former code for Indonesian and must end up as "id". With neither
    // a readable file nor a system language, English is left.
    const Case cases[] = {
        {R"({"lang":""})", {"de_DE"}, "de"},
        {R"({"lang":"xx"})", {"de_DE"}, "en"},
        {R"({"lang":"ru"})", {"de_DE"}, "ru"},
        {nullptr, {"in"}, "id"},
        {"not json", {}, "en"},
    };
    for (const auto& c : cases) {
        Loaded h(c.json, c.sys);
        EXPECT_EQ(h.game->lang, c.want) << (c.json ? c.json : "(no file)");
    }
}

TEST(Save, LoadPrintsItsTwoLines) {
    Loaded h(R"({"money":12,"unlocked":3,"weapons":{"VULCAN":1,"RAIL":2},"gun":"RAIL","medals":{"2":1}})");
    ASSERT_EQ(h.out.size(), 2u);
    EXPECT_EQ(h.out[0], "сборка 1.0 (волны по зачистке, пауза 1.0 с)");
    // The gun is printed counting from 1: RAIL has index 6 and shows as 7. The medals appear as
    // JSON, with the level as a text key.
    EXPECT_EQ(h.out[1], R"(сохранение загружено: денег=12 уровни=3 стволов=2 выбран=7 медали={"2":1})");
}

TEST(Save, DamagedFileStartsANewGameAndIsKeptUntilAGoodSave) {
    // These are a file cut off in the middle, valid JSON that is not an object, an empty file,
    // bytes that are not UTF-8, and a bare null. The load must treat them alike, so being
    // parseable is not enough to be accepted.
    for (const char* bad : {"{\"money\":50,\"unlo", "[1,2,3]", "", "\xff\xfe garbage", "null"}) {
        Loaded h(bad);
        EXPECT_EQ(h.game->prog.money, 0);
        EXPECT_EQ(h.game->prog.unlocked, 1);
        EXPECT_EQ(read(h.save_path()), bad) << "the damaged file is not touched by loading";
        h.game->_save();
        EXPECT_EQ(read(h.save_path()), NEW_GAME);
    }
}

TEST(Save, InterruptedWriteKeepsTheOldFile) {
    const char* old = R"({"money":777,"unlocked":5})";
    // One fault for each step of the write, from opening the temporary to renaming it over the
    // save. Up to the rename the old file must still be whole, whichever step fails.
    for (files::Fault f : {files::Fault::Open, files::Fault::Write, files::Fault::Flush, files::Fault::Sync,
                           files::Fault::Rename}) {
        Loaded h(old);
        h.game->prog.money = 1;
        files::inject_fault(f);
        h.game->_save();
        // The fault is set by a free function and not on the game, so it is cleared right after
        // the save, before another game is loaded or the next turn begins.
        files::inject_fault(files::Fault::None);
        EXPECT_EQ(read(h.save_path()), old) << "fault " << int(f);
        // The listing must hold the save and nothing else, so a failed write also has to clean up
        // its own temporary.
        EXPECT_EQ(folder(h.dir + "/data"), std::vector<std::string>{"tarvic_save.json"}) << "no temporary left behind";
        Loaded again(read(h.save_path()).c_str());
        EXPECT_EQ(again.game->prog.money, 777);
    }
}

TEST(Save, RoundTripKeepsProgress) {
    Loaded h(nullptr);
    Game& g = *h.game;
    g.prog.money = 1234;
    g.prog.speed_lvl = 3;
    g.prog.armor_lvl = 2;
    g.prog.rocket_lvl = 10;
    // The selected gun has to be among the owned ones, because the load falls back to 0 for a gun
    // the player does not own. Weapon 7 is therefore given a level before it is selected.
    g.prog.owned = {{0, 4}, {7, 9}};
    g.prog.gun_sel = 7;
    g.prog.unlocked = 9;
    g.prog.medals = {{"1", 2}};
    g.prog.ach["4"] = {1, 0, 1};
    g.prog.sfx_on = false;
    g.prog.diff_setting = 3;
    g.prog.lang_pref = "pl";
    g._save();
    // A second game reads the text the first one wrote, so the values below can only have come
    // through the file.
    Loaded b(read(h.save_path()).c_str());
    Game& r = *b.game;
    EXPECT_EQ(r.prog.money, 1234);
    EXPECT_EQ(r.prog.speed_lvl, 3);
    EXPECT_EQ(r.prog.armor_lvl, 2);
    EXPECT_EQ(r.prog.rocket_lvl, 10);
    EXPECT_EQ(r.prog.owned, g.prog.owned);
    EXPECT_EQ(r.prog.gun_sel, 7);
    EXPECT_EQ(r.prog.unlocked, 9);
    EXPECT_EQ(r.prog.medals, g.prog.medals);
    EXPECT_EQ(r.prog.ach, g.prog.ach);
    EXPECT_FALSE(r.prog.sfx_on);
    // Only the sound was switched off. Music still being on shows that the two switches are stored
    // apart.
    EXPECT_TRUE(r.prog.music_on);
    EXPECT_EQ(r.prog.diff_setting, 3);
    EXPECT_EQ(r.lang, "pl");
}

TEST(Save, StartUpWithAForcedLevelUnlocksItForTheNextSave) {
    Harness h({"--level=30", "--diff=9"});
    // The forced level 30 is held to the last level, 24, and this already counts as unlocked
    // progress before the first save.
    EXPECT_EQ(h.game->prog.unlocked, 24);
    h.game->_save();
    EXPECT_NE(read(h.save_path()).find(R"("unlocked":24)"), std::string::npos);
}

TEST(Save, ResetWritesTheFreshFileThroughTheReplaceAndNeverDeletes) {
    // A reset whose write fails keeps the old file: it is replaced, never removed first.
    const char* old = R"({"money":777,"unlocked":5,"sfx":0})";
    Loaded h(old);
    // With the rename failing, the new content never gets its place. A reset that removed the save
    // first would leave the player with no file at this point.
    files::inject_fault(files::Fault::Rename);
    h.game->settings.reset_progress();
    files::inject_fault(files::Fault::None);
    EXPECT_EQ(read(h.save_path()), old);
    // When it succeeds the file holds the fresh progress and the kept settings.
    h.game->settings.reset_progress();
    Loaded again(read(h.save_path()).c_str());
    EXPECT_EQ(again.game->prog.money, 0);
    EXPECT_EQ(again.game->prog.unlocked, 1);
    // The sound switch was 0 in the old file and survives the reset, while money and levels return
    // to their defaults.
    EXPECT_FALSE(again.game->prog.sfx_on);
}

TEST(Save, TheTemporaryFileIsOursAloneAndTheSaveKeepsItsLink) {
    Loaded h(R"({"money":5})");
    const std::string data = h.dir + "/data";
    // Another game's temporary of a fixed name must not stand in the way.
    ASSERT_EQ(mkdir((h.save_path() + ".tmp").c_str(), 0755), 0);
    h.game->prog.money = 6;
    h.game->_save();
    // The temporary Loaded lives until the end of the full statement, so its game is still there
    // when the money is read.
    EXPECT_EQ(Loaded(read(h.save_path()).c_str()).game->prog.money, 6);
    rmdir((h.save_path() + ".tmp").c_str());
    // A save that is a link to a file elsewhere is written there, and stays a link.
    const std::string target = h.dir + "/elsewhere.json";
    write(target, R"({"money":5})");
    std::remove(h.save_path().c_str());
    // A relative link is resolved from the folder it lies in, here data, so "../elsewhere.json"
    // leads to the target written above. A rename onto the link's own path would replace the link,
    // so the save has to find the target first.
    ASSERT_EQ(symlink("../elsewhere.json", h.save_path().c_str()), 0);
    h.game->prog.money = 9;
    h.game->_save();
    struct stat st;
    // lstat looks at the link itself; stat would follow it and report the ordinary file behind it.
    ASSERT_EQ(lstat(h.save_path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced by a file";
    EXPECT_EQ(Loaded(read(target).c_str()).game->prog.money, 9);
    EXPECT_EQ(folder(data), std::vector<std::string>{"tarvic_save.json"});
}

TEST(Save, AGoodSaveSweepsOnlyItsOwnStaleTemporaries) {
    Loaded h(R"({"money":5})");
    const std::string data = h.data();
    // Our temporaries are named with a dot, the save's name, ".tmp-" and six characters. Both
    // names here fit that pattern, so only their age tells them apart.
    const std::string stale = ".tarvic_save.json.tmp-a1B2c3", fresh = ".tarvic_save.json.tmp-Z9y8X7";
    // Files a player keeps beside the save, some named as an older game named its
    // temporaries (the save's name, a dot and six characters): none of them is ours to remove.
    const std::vector<std::string> theirs = {
        "tarvic_save.json.backup", "tarvic_save.json.a1B2c3", "tarvic_save.json.old", "tarvic_save.json~",
        "tarvic_save.json.tmp-a1B2c3", ".tarvic_save.json.swp", ".tarvic_save.json.tmp-a1B2c3d",
        ".tarvic_save.json.tmp-a1B2", "notes.json.q1w2e3", ".notes.json.tmp-q1w2e3"};
    // Two minutes back is old enough for a sweep. The foreign files get this age as well, so it
    // must be their names that save them.
    const time_t long_ago = time(nullptr) - 120;
    // utimensat takes the access time first and the modification time second; both are set to the
    // same moment.
    struct timespec old[2] = {{long_ago, 0}, {long_ago, 0}};
    for (const std::string& name : theirs) {
        write(data + "/" + name, "{\"money\":1");
        ASSERT_EQ(utimensat(AT_FDCWD, (data + "/" + name).c_str(), old, 0), 0);
    }
    write(data + "/" + stale, "{\"money\":1");
    ASSERT_EQ(utimensat(AT_FDCWD, (data + "/" + stale).c_str(), old, 0), 0);
    write(data + "/" + fresh, "{\"money\":1");  // another game may be writing it now
    // Saving three times gives the sweep several chances to take the fresh temporary or a foreign
    // file by mistake.
    for (int save = 0; save < 3; ++save) {
        h.game->prog.money = 6 + save;
        h.game->_save();
    }
    std::vector<std::string> want = theirs;
    want.push_back("tarvic_save.json");
    want.push_back(fresh);
    std::sort(want.begin(), want.end());
    // Of all the files written above, only the stale temporary may be missing.
    EXPECT_EQ(folder(data), want);
    for (const std::string& name : theirs) EXPECT_EQ(read(data + "/" + name), "{\"money\":1") << name;
}

TEST(Save, NumbersAreWholeNumbersOrAbsent) {
    struct Case {
        const char* json;
        int64_t money;
    };
    const int64_t MAX = std::numeric_limits<int64_t>::max(), MIN = std::numeric_limits<int64_t>::min();
    // Whole numbers have to stay integers on the way in: 9007199254740993 is 2^53 + 1, which a
    // double cannot hold, so a detour through one would lose the last digit. A whole number just
    // past the signed range is absent and gives 0, unlike 1e300, which saturates. Spaces or a tab
    // around the digits are fine, but other text behind them, or a second sign, is not.
    const Case cases[] = {
        {R"({"money":9223372036854775807})", MAX},
        {R"({"money":-9223372036854775808})", MIN},
        {R"({"money":9223372036854775808})", 0},  // beyond the signed range: no number of ours
        {R"({"money":18446744073709551615})", 0},
        {R"({"money":"12abc"})", 0},
        {R"({"money":"3x"})", 0},
        {R"({"money":"7 8"})", 0},
        {R"({"money":"+"})", 0},
        {R"({"money":""})", 0},
        {R"({"money":"+12"})", 12},
        {R"({"money":" 12\t"})", 12},
        {R"({"money":"12"})", 12},
        // Numeric text reads as the same number written bare would, to the last digit.
        {R"({"money":"9223372036854775807"})", MAX},
        {R"({"money":"9223372036854775806"})", MAX - 1},
        {R"({"money":"9007199254740993"})", 9007199254740993},
        {R"({"money":"-9223372036854775808"})", MIN},
        {R"({"money":"9223372036854775808"})", 0},
        {R"({"money":"18446744073709551615"})", 0},
        {R"({"money":"+9223372036854775807"})", MAX},
        {R"({"money":" 9223372036854775807 "})", MAX},
        {R"({"money":"9223372036854775807x"})", 0},
        {R"({"money":"9223372036854775807 1"})", 0},
        {R"({"money":"0x10"})", 0},
        {R"({"money":"1e3"})", 1000},
        {R"({"money":"-0"})", 0},
        {R"({"money":"007"})", 7},
        {R"({"money":"-007"})", -7},
        {R"({"money":"+-3"})", 0},
        {R"({"money":"-+3"})", 0},
        {R"({"money":"--3"})", 0},
    };
    for (const auto& c : cases) {
        Loaded h(c.json);
        EXPECT_EQ(h.game->prog.money, c.money) << c.json;
    }
    // Absent means the default, also where the default is not 0.
    Loaded h(R"({"unlocked":18446744073709551615,"diff":9223372036854775808,"speed":9223372036854775808})");
    // An unlocked level of 0 would have been raised to 1 anyway, but the difficulty tells the
    // cases apart: absent gives 2, while clamping a huge number would give 3.
    EXPECT_EQ(h.game->prog.unlocked, 1);
    EXPECT_EQ(h.game->prog.diff_setting, 2);
    EXPECT_EQ(h.game->prog.speed_lvl, 0);
}

TEST(Save, AnySwitchValueOtherThanZeroIsOn) {
    struct Case {
        const char* json;
        bool sfx, music;
    };
    // The value must be compared with zero before any cut to a whole number, or 0.5 and 1e-300
    // would switch the sound off. Negative zero equals zero and is off. The number too large for a
    // signed integer, absent as money, still leaves the switch on.
    const Case cases[] = {
        {R"({"sfx":0.5,"music":"0.5"})", true, true},
        {R"({"sfx":-0.25,"music":1e-300})", true, true},
        {R"({"sfx":0.0,"music":"0.0"})", false, false},
        {R"({"sfx":"-0","music":-0.0})", false, false},
        {R"({"sfx":"0.5x","music":true})", true, true},  // no number: the default
        {R"({"sfx":18446744073709551615,"music":2})", true, true},
    };
    for (const auto& c : cases) {
        Loaded h(c.json);
        EXPECT_EQ(h.game->prog.sfx_on, c.sfx) << c.json;
        EXPECT_EQ(h.game->prog.music_on, c.music) << c.json;
    }
}

TEST(Save, ALanguageIsAShortCodeOrNothing) {
    // Letters, a hyphen and an underscore pass, up to 16 characters. An empty code is kept as
    // well, without a complaint, since it means no preference.
    const std::string kept[] = {"de", "pt-BR", "zh_Hant", "ABCDEFGHIJKLMNOP", ""};
    // The first has 17 characters, one too many. The others hold a space, a semicolon, a letter
    // outside ASCII, dots with a slash, and a newline at the end.
    const std::string dropped[] = {"ABCDEFGHIJKLMNOPQ", "de DE", "ru;", "\xc3\xa9", "../x", "en\n"};
    for (const std::string& code : kept) {
        Loaded h(R"({"lang":")" + code + R"("})");
        EXPECT_EQ(h.game->prog.lang_pref, code);
        EXPECT_TRUE(h.err.empty()) << code;
    }
    for (const std::string& code : dropped) {
        Loaded h(std::string(R"({"lang":)") + json_text(code) + "}");
        EXPECT_EQ(h.game->prog.lang_pref, "") << code;
        EXPECT_EQ(h.game->lang, "en");
        EXPECT_EQ(h.err.size(), 1u) << code;
    }
}

TEST(Save, JunkIsDroppedAtLoadWithOneLineForEachKind) {
    // A language code of a megabyte; fifty thousand medals and achievements of no level, and
    // level numbers written in other ways, which are one level each.
    std::string text = R"({"lang":")" + std::string(1 << 20, 'x') + R"(","medals":{)";
    for (int i = 0; i < 50000; ++i) text += "\"m" + std::to_string(i) + "\":3,";
    // Levels 0, 25 and -1 lie outside 1..24 and are dropped. "3", "03" and "3.0" are the same
    // level, so they fall together under "3" and the best medal, 2, is kept.
    text += R"("0":3,"25":3,"-1":2,"3":1,"03":2,"3.0":1},"ach":{)";
    for (int i = 0; i < 50000; ++i) text += "\"a" + std::to_string(i) + "\":[1,1,1],";
    // "2" and "002" are one level too, but achievements are joined flag by flag: [1,0,0] and
    // [0,1,0] give [1,1,0]. Level 7 has only two flags and is dropped.
    text += R"("0":[1,1,1],"2":[1,0,0],"002":[0,1,0],"7":[1,1]},"money":12})";
    Loaded h(text);
    const Game& g = *h.game;
    EXPECT_EQ(g.prog.lang_pref, "");
    EXPECT_EQ(g.prog.medals, (std::map<std::string, int64_t>{{"3", 2}}));
    ASSERT_EQ(g.prog.ach.size(), 1u);
    EXPECT_EQ(g.prog.ach.at("2"), (std::array<int64_t, 3>{1, 1, 0}));
    EXPECT_EQ(g.prog.money, 12) << "the rest of the file loads";
    EXPECT_EQ(h.err.size(), 3u) << "a line for the language, the medals and the achievements";
    // The message about the language must not quote the megabyte it rejects.
    for (const std::string& line : h.err) EXPECT_LT(line.size(), 160u) << line.substr(0, 160);
    ASSERT_EQ(h.out.size(), 2u);
    EXPECT_EQ(h.out[1], R"(сохранение загружено: денег=12 уровни=1 стволов=1 выбран=1 медали={"3":2})");
    h.game->_save();
    // What the load dropped must not return with the save, so a huge file shrinks to its few real
    // entries.
    EXPECT_LT(read(h.save_path()).size(), 300u);
}

TEST(Save, QuittingSavesWhatChangedAndLeavesAnUnchangedFileAlone) {
    {
        Loaded h(R"({"money":5})");
        h.game->prog.money = 40;  // coins of a run under way when the window closes
        h.game->finish();
        EXPECT_EQ(Loaded(read(h.save_path()).c_str()).game->prog.money, 40);
    }
    {
        const char* damaged = "{\"money\":50,\"unlo";
        Loaded h(damaged);
        // The game in memory is a new one and differs from the damaged text, yet it has not
        // changed since the load. Quitting goes by that change, so the damaged file stays for a
        // possible rescue.
        h.game->finish();
        EXPECT_EQ(read(h.save_path()), damaged) << "nothing changed: the file is not rewritten";
    }
}
