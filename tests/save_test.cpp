// The save file: clamping and cleaning on load, migration of old files, the exact text of
// a new game, atomic replacement, and damaged files left alone.
#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <fstream>
#include <sstream>
#include "harness.h"
#include "platform/files.h"

namespace {

const char* NEW_GAME =
    R"({"ach":{},"armor":0,"diff":2,"gun":"VULCAN","lang":"","magnet":0,"medals":{},"money":0,"music":1,)"
    R"("rocket":0,"sfx":1,"speed":0,"unlocked":1,"weapons":{"VULCAN":0}})";

void write(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
}

std::string read(const std::string& path) {
    std::string s;
    files::read(path, s);
    return s;
}

// A game whose save folder holds `text` (nothing when null), loaded but not started.
struct Loaded : Harness {
    explicit Loaded(const char* text, std::vector<std::string> locales = {}) : Harness({}, 512, false) {
        plat->set_locales(std::move(locales));
        if (text) write(save_path(), text);
        game->_load_save();
    }
};

// The names in a folder, sorted.
std::vector<std::string> folder(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(Save, NewGameIsWrittenExactly) {
    Loaded h(nullptr);
    h.game->_save();
    EXPECT_EQ(read(h.save_path()), NEW_GAME);
}

TEST(Save, LoadCleansAndClamps) {
    struct Case {
        const char* json;
        std::function<void(const Game&)> check;
    };
    const Case cases[] = {
        {R"({"weapons":{"0":3,"5":2},"gun":5})",
         [](const Game& g) {
             EXPECT_EQ(g.owned, (std::map<int64_t, int64_t>{{0, 3}, {2, 2}}));
             EXPECT_EQ(g.gun_sel, 2);
             EXPECT_EQ(g.run.weapon_idx, 2);
         }},
        {R"({"weapons":{"TWIN":4}})", [](const Game& g) {
             EXPECT_EQ(g.owned, (std::map<int64_t, int64_t>{{0, 0}}));
             EXPECT_EQ(g.gun_sel, 0);
         }},
        {R"({"weapons":{"1":4}})", [](const Game& g) { EXPECT_EQ(g.owned, (std::map<int64_t, int64_t>{{0, 0}})); }},
        {R"({"weapons":{"VULCAN":1},"gun":"LASER"})", [](const Game& g) { EXPECT_EQ(g.gun_sel, 0); }},
        {R"({"weapons":{"LASER":15,"RAIL":-2},"gun":"LASER"})",
         [](const Game& g) {
             EXPECT_EQ(g.owned, (std::map<int64_t, int64_t>{{0, 0}, {5, 10}, {6, 0}}));
             EXPECT_EQ(g.gun_sel, 5);
         }},
        {R"({"rocket":15,"speed":15})", [](const Game& g) {
             EXPECT_EQ(g.rocket_lvl, 10);
             EXPECT_EQ(g.speed_lvl, 15);
         }},
        {R"({"armor":-10,"speed":-3,"magnet":-1,"rocket":-4})", [](const Game& g) {
             EXPECT_EQ(g.armor_lvl, 0);
             EXPECT_EQ(g.speed_lvl, 0);
             EXPECT_EQ(g.magnet_lvl, 0);
             EXPECT_EQ(g.rocket_lvl, 0);
         }},
        {R"({"unlocked":0,"diff":5})", [](const Game& g) {
             EXPECT_EQ(g.unlocked, 1);
             EXPECT_EQ(g.diff_setting, 3);
         }},
        {R"({"unlocked":30,"diff":-1})", [](const Game& g) {
             EXPECT_EQ(g.unlocked, 24);
             EXPECT_EQ(g.diff_setting, 1);
         }},
        {R"({"medals":{"3":5,"4":0}})", [](const Game& g) {
             EXPECT_EQ(g.medals, (std::map<std::string, int64_t>{{"3", 3}}));
         }},
        {R"({"ach":{"2":[1,0,2],"30":[1,1,1],"5":[1]}})", [](const Game& g) {
             ASSERT_EQ(g.ach.size(), 1u);
             EXPECT_EQ(g.ach.at("2"), (std::array<int64_t, 3>{1, 0, 1}));
         }},
        {R"({"sfx":0,"music":"0"})", [](const Game& g) {
             EXPECT_FALSE(g.sfx_on);
             EXPECT_FALSE(g.music_on);
         }},
        {R"({"sfx":null,"music":7})", [](const Game& g) {
             EXPECT_TRUE(g.sfx_on) << "a value of no convertible type counts as absent";
             EXPECT_TRUE(g.music_on);
         }},
        {R"({"money":"3.9","speed":2.7})", [](const Game& g) {
             EXPECT_EQ(g.money, 3);
             EXPECT_EQ(g.speed_lvl, 2);
         }},
        {R"({"money":"0x10","speed":"0X1p4","armor":" 2.5 ","magnet":"inf","rocket":"1e1"})", [](const Game& g) {
             EXPECT_EQ(g.money, 0) << "hex text is no number";
             EXPECT_EQ(g.speed_lvl, 0);
             EXPECT_EQ(g.armor_lvl, 2) << "decimal text with spaces around it is";
             EXPECT_EQ(g.magnet_lvl, 0);
             EXPECT_EQ(g.rocket_lvl, 10);
         }},
        {R"({"money":"-7","speed":".5","armor":"3.","magnet":"+4","unlocked":"5e","diff":"nan"})", [](const Game& g) {
             EXPECT_EQ(g.money, -7);
             EXPECT_EQ(g.speed_lvl, 0);
             EXPECT_EQ(g.armor_lvl, 3);
             EXPECT_EQ(g.magnet_lvl, 4);
             EXPECT_EQ(g.unlocked, 1);
             EXPECT_EQ(g.diff_setting, 2);
         }},
        {R"({"money":1e300,"armor":99999999999999999999999})", [](const Game& g) {
             EXPECT_EQ(g.money, std::numeric_limits<int64_t>::max()) << "saturates, no overflow";
             EXPECT_EQ(g.armor_lvl, std::numeric_limits<int64_t>::max());
         }},
        {R"({"money":-1e300,"unlocked":{"a":1},"diff":[3]})", [](const Game& g) {
             EXPECT_EQ(g.money, std::numeric_limits<int64_t>::min());
             EXPECT_EQ(g.unlocked, 1);
             EXPECT_EQ(g.diff_setting, 2);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Loaded h(c.json);
        c.check(*h.game);
    }
}

TEST(Save, OldFileMigratesOnTheNextSave) {
    Loaded h(R"({"weapons":{"0":3,"5":2},"gun":5,"money":40})");
    h.game->_save();
    std::string s = read(h.save_path());
    EXPECT_NE(s.find(R"("weapons":{"PLASMA":2,"VULCAN":3})"), std::string::npos) << s;
    EXPECT_NE(s.find(R"("gun":"PLASMA")"), std::string::npos) << s;
}

TEST(Save, LanguageFromTheFileOrTheSystem) {
    struct Case { const char* json; std::vector<std::string> sys; const char* want; };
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
    EXPECT_EQ(h.out[1], R"(сохранение загружено: денег=12 уровни=3 стволов=2 выбран=7 медали={"2":1})");
}

TEST(Save, DamagedFileStartsANewGameAndIsKeptUntilAGoodSave) {
    for (const char* bad : {"{\"money\":50,\"unlo", "[1,2,3]", "", "\xff\xfe garbage", "null"}) {
        Loaded h(bad);
        EXPECT_EQ(h.game->money, 0);
        EXPECT_EQ(h.game->unlocked, 1);
        EXPECT_EQ(read(h.save_path()), bad) << "the damaged file is not touched by loading";
        h.game->_save();
        EXPECT_EQ(read(h.save_path()), NEW_GAME);
    }
}

TEST(Save, InterruptedWriteKeepsTheOldFile) {
    const char* old = R"({"money":777,"unlocked":5})";
    for (files::Fault f : {files::Fault::Open, files::Fault::Write, files::Fault::Flush, files::Fault::Sync,
                           files::Fault::Rename}) {
        Loaded h(old);
        h.game->money = 1;
        files::inject_fault(f);
        h.game->_save();
        files::inject_fault(files::Fault::None);
        EXPECT_EQ(read(h.save_path()), old) << "fault " << int(f);
        EXPECT_EQ(folder(h.dir + "/data"), std::vector<std::string>{"tarvic_save.json"}) << "no temporary left behind";
        Loaded again(read(h.save_path()).c_str());
        EXPECT_EQ(again.game->money, 777);
    }
}

TEST(Save, RoundTripKeepsProgress) {
    Loaded h(nullptr);
    Game& g = *h.game;
    g.money = 1234;
    g.speed_lvl = 3;
    g.armor_lvl = 2;
    g.rocket_lvl = 10;
    g.owned = {{0, 4}, {7, 9}};
    g.gun_sel = 7;
    g.unlocked = 9;
    g.medals = {{"1", 2}};
    g.ach["4"] = {1, 0, 1};
    g.sfx_on = false;
    g.diff_setting = 3;
    g.lang_pref = "pl";
    g._save();
    Loaded b(read(h.save_path()).c_str());
    Game& r = *b.game;
    EXPECT_EQ(r.money, 1234);
    EXPECT_EQ(r.speed_lvl, 3);
    EXPECT_EQ(r.armor_lvl, 2);
    EXPECT_EQ(r.rocket_lvl, 10);
    EXPECT_EQ(r.owned, g.owned);
    EXPECT_EQ(r.gun_sel, 7);
    EXPECT_EQ(r.unlocked, 9);
    EXPECT_EQ(r.medals, g.medals);
    EXPECT_EQ(r.ach, g.ach);
    EXPECT_FALSE(r.sfx_on);
    EXPECT_TRUE(r.music_on);
    EXPECT_EQ(r.diff_setting, 3);
    EXPECT_EQ(r.lang, "pl");
}

TEST(Save, StartUpWithAForcedLevelUnlocksItForTheNextSave) {
    Harness h({"--level=30", "--diff=9"});
    EXPECT_EQ(h.game->unlocked, 24);
    h.game->_save();
    EXPECT_NE(read(h.save_path()).find(R"("unlocked":24)"), std::string::npos);
}

TEST(Save, ResetWritesTheFreshFileThroughTheReplaceAndNeverDeletes) {
    // A reset whose write fails keeps the old file: it is replaced, never removed first.
    const char* old = R"({"money":777,"unlocked":5,"sfx":0})";
    Loaded h(old);
    files::inject_fault(files::Fault::Rename);
    h.game->_reset_progress();
    files::inject_fault(files::Fault::None);
    EXPECT_EQ(read(h.save_path()), old);
    // When it succeeds the file holds the fresh progress and the kept settings.
    h.game->_reset_progress();
    Loaded again(read(h.save_path()).c_str());
    EXPECT_EQ(again.game->money, 0);
    EXPECT_EQ(again.game->unlocked, 1);
    EXPECT_FALSE(again.game->sfx_on);
}

TEST(Save, TheTemporaryFileIsOursAloneAndTheSaveKeepsItsLink) {
    Loaded h(R"({"money":5})");
    const std::string data = h.dir + "/data";
    // Another game's temporary of a fixed name must not stand in the way.
    ASSERT_EQ(mkdir((h.save_path() + ".tmp").c_str(), 0755), 0);
    h.game->money = 6;
    h.game->_save();
    EXPECT_EQ(Loaded(read(h.save_path()).c_str()).game->money, 6);
    rmdir((h.save_path() + ".tmp").c_str());
    // A save that is a link to a file elsewhere is written there, and stays a link.
    const std::string target = h.dir + "/elsewhere.json";
    write(target, R"({"money":5})");
    std::remove(h.save_path().c_str());
    ASSERT_EQ(symlink("../elsewhere.json", h.save_path().c_str()), 0);
    h.game->money = 9;
    h.game->_save();
    struct stat st;
    ASSERT_EQ(lstat(h.save_path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced by a file";
    EXPECT_EQ(Loaded(read(target).c_str()).game->money, 9);
    EXPECT_EQ(folder(data), std::vector<std::string>{"tarvic_save.json"});
}

TEST(Save, AGoodSaveSweepsTheTemporariesOfAKilledOneButNotAFreshOne) {
    Loaded h(R"({"money":5})");
    const std::string data = h.dir + "/data";
    const std::string stale = h.save_path() + ".a1B2c3", fresh = h.save_path() + ".Z9y8X7";
    const std::string other = data + "/notes.json.q1w2e3";  // not a temporary of the save
    for (const std::string& p : {stale, fresh, other}) write(p, "{\"money\":1");
    struct timespec old[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, stale.c_str(), old, 0), 0);
    ASSERT_EQ(utimensat(AT_FDCWD, other.c_str(), old, 0), 0);
    h.game->money = 6;
    h.game->_save();
    EXPECT_EQ(folder(data), (std::vector<std::string>{"notes.json.q1w2e3", "tarvic_save.json",
                                                      "tarvic_save.json.Z9y8X7"}));
}

TEST(Save, QuittingSavesWhatChangedAndLeavesAnUnchangedFileAlone) {
    {
        Loaded h(R"({"money":5})");
        h.game->money = 40;  // coins of a run under way when the window closes
        h.game->finish();
        EXPECT_EQ(Loaded(read(h.save_path()).c_str()).game->money, 40);
    }
    {
        const char* damaged = "{\"money\":50,\"unlo";
        Loaded h(damaged);
        h.game->finish();
        EXPECT_EQ(read(h.save_path()), damaged) << "nothing changed: the file is not rewritten";
    }
}
