// The save module on its own: a Progress and a folder, no window and no game.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "core/save_file.h"
#include "save_fixture.h"

using save_fixture::read;
using save_fixture::write;

namespace {

// Checks SaveFile directly against real files in a scratch directory. A Folder creates its own
// temporary directory, hands out SaveFile objects bound to it, gathers their warning lines and
// deletes the directory when it goes. The tests put JSON or a Progress at save(), load it through
// file(), and compare the members, the bytes on disk and the record in saved_text(). The warning
// callback holds a pointer to the Folder, so the Folder has to be declared before any SaveFile it
// gives out and outlive it.
struct Folder {
    std::string dir;
    std::vector<std::string> warned;
    Folder() {
        // mkdtemp overwrites the X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/tarvic_savefile_XXXXXX";
        dir = ::mkdtemp(tmpl);
    }
    ~Folder() { std::filesystem::remove_all(dir); }
    SaveFile file() {
        return SaveFile(dir, [this](const std::string& line) { warned.push_back(line); });
    }
    std::string save() const { return dir + "/tarvic_save.json"; }
};

}  // namespace

TEST(SaveFile, WhatIsSavedLoadsBackTheSame) {
    Folder f;
    Progress p;
    p.money = 1234;
    p.speed_lvl = 3;
    p.rocket_lvl = 10;
    p.owned = {{0, 2}, {7, 5}};
    p.gun_sel = 7;
    p.unlocked = 9;
    p.medals = {{"3", 2}};
    p.ach = {{"4", {1, 0, 1}}};
    p.music_on = false;
    p.reduce_fx = true;
    p.diff_setting = 3;
    p.lang_pref = "pl";
    SaveFile out = f.file();
    std::string why;
    ASSERT_TRUE(out.save(p, why)) << why;
    EXPECT_EQ(out.saved_text(), read(f.save()));
    EXPECT_FALSE(out.differs(p));

    Progress q;
    // A second SaveFile on the same folder, so the values can only come from the file and not from
    // what the first one remembers.
    SaveFile in = f.file();
    ASSERT_TRUE(in.load(q));
    EXPECT_EQ(save_text(q), save_text(p));
    EXPECT_TRUE(q.reduce_fx);
    EXPECT_FALSE(in.differs(q));
    EXPECT_TRUE(f.warned.empty());
}

TEST(SaveFile, ReducedMotionIsOffUnlessTheFileTurnsItOn) {
    struct Case { const char* json; bool on; };
    const Case cases[] = {
        {R"({"money":5,"sfx":0})", false},  // written before there was such a setting
        {R"({"reduce_fx":1})", true},
        {R"({"reduce_fx":0})", false},
        {R"({"reduce_fx":"1"})", true},
        {R"({"reduce_fx":null})", false},
    };
    for (const auto& c : cases) {
        Folder f;
        write(f.save(), c.json);
        Progress p;
        // Starting from the opposite of the expected value shows that load really sets the member.
        // In the first case it starts true, and a file without the key still has to turn it off.
        p.reduce_fx = !c.on;
        ASSERT_TRUE(f.file().load(p)) << c.json;
        EXPECT_EQ(p.reduce_fx, c.on) << c.json;
    }
}

TEST(SaveFile, VolumesLoadOnTheirStepsAndOlderFilesPlayAtFull) {
    // Volumes end up on steps of ten between 0 and 100, with halves going up: 55 gives 60 and 54
    // gives 50. A missing key or null gives 100.
    struct Case { const char* json; int64_t sfx, music; };
    const Case cases[] = {
        {R"({"money":5,"sfx":0,"music":1})", 100, 100},  // written before there were volumes
        {R"({"sfx_vol":30,"music_vol":0})", 30, 0},
        {R"({"sfx_vol":0,"music_vol":100})", 0, 100},
        {R"({"sfx_vol":-20,"music_vol":400})", 0, 100},              // held at the ends
        {R"({"sfx_vol":55,"music_vol":54})", 60, 50},                // onto the nearest step
        {R"({"sfx_vol":"70","music_vol":null})", 70, 100},
        {R"({"sfx_vol":1e300,"music_vol":-9223372036854775808})", 100, 0},
    };
    for (const auto& c : cases) {
        Folder f;
        write(f.save(), c.json);
        Progress p;
        // 40 is a valid step that no case expects, so a member that load left alone would show.
        p.sfx_vol = p.music_vol = 40;
        ASSERT_TRUE(f.file().load(p)) << c.json;
        EXPECT_EQ(p.sfx_vol, c.sfx) << c.json;
        EXPECT_EQ(p.music_vol, c.music) << c.json;
    }
    // And what is saved comes back.
    Folder f;
    Progress p;
    p.sfx_vol = 20;
    p.music_vol = 90;
    std::string why;
    ASSERT_TRUE(f.file().save(p, why)) << why;
    Progress q;
    ASSERT_TRUE(f.file().load(q));
    EXPECT_EQ(q.sfx_vol, 20);
    EXPECT_EQ(q.music_vol, 90);
}

TEST(SaveFile, NoFileIsANewGameAndNoFault) {
    Folder f;
    Progress p;
    SaveFile s = f.file();
    // load returns false for a damaged file as well; the quiet note_due() and empty warnings are
    // what mark this as a plain new game.
    EXPECT_FALSE(s.load(p));
    EXPECT_EQ(save_text(p), save_fixture::NEW_GAME);
    EXPECT_EQ(s.saved_text(), save_fixture::NEW_GAME);
    EXPECT_FALSE(s.note_due());
    EXPECT_TRUE(f.warned.empty());
}

TEST(SaveFile, ADamagedFileIsKeptBesideAndTheProgressLeftAsItWas) {
    Folder f;
    write(f.save(), "{\"money\": 5,");
    Progress p;
    // Differs from both the new game's 0 and the 5 in the broken text, so a reset or a partial
    // load would be seen.
    p.money = 77;
    SaveFile s = f.file();
    EXPECT_FALSE(s.load(p));
    EXPECT_EQ(p.money, 77);
    ASSERT_FALSE(s.kept_as().empty());
    EXPECT_EQ(read(f.dir + "/" + s.kept_as()), "{\"money\": 5,");
    EXPECT_TRUE(s.note_due());
    ASSERT_EQ(f.warned.size(), 1u);
    EXPECT_NE(f.warned[0].find("did not load (not JSON)"), std::string::npos) << f.warned[0];
    std::string why;
    ASSERT_TRUE(s.save(p, why)) << why;
    EXPECT_NE(read(f.save()).find("\"money\":77"), std::string::npos);
}

TEST(SaveFile, AFailedWriteKeepsTheRecordOfWhatIsOnDisk) {
    Folder f;
    Progress p;
    SaveFile s = f.file();
    // With no file yet, this sets the record to the new game text, the baseline that the failed
    // save must not change.
    s.load(p);
    const std::string before = s.saved_text();
    ::mkdir(f.save().c_str(), 0700);  // a folder in the save's place
    p.money = 500;
    std::string why;
    EXPECT_FALSE(s.save(p, why));
    EXPECT_NE(why.find("tarvic_save.json"), std::string::npos) << why;
    EXPECT_EQ(s.saved_text(), before);
    EXPECT_TRUE(s.differs(p));
    // This removes a directory only if it is empty, so the failed save must have left nothing
    // inside it.
    std::filesystem::remove(f.save());
    ASSERT_TRUE(s.save(p, why)) << why;
    EXPECT_FALSE(s.differs(p));
}

TEST(SaveFile, NoFolderIsAFailureWithItsReason) {
    Progress p;
    // There is no callback here, so neither load nor save may count on having one to call.
    SaveFile s("", nullptr);
    EXPECT_FALSE(s.load(p));
    std::string why;
    EXPECT_FALSE(s.save(p, why));
    EXPECT_EQ(why, "there is no data folder to keep it in");
}
