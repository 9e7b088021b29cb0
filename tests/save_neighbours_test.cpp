// What a save does to the folder it lives in: the file keeps its mode, a link is followed
// from where the link sits, files the game did not make stay untouched, and a write that
// fails at any step leaves the folder exactly as it found it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <climits>
#include <filesystem>
#include "core/save_file.h"
#include "save_fixture.h"

using namespace save_fixture;
namespace fs = std::filesystem;

namespace {

mode_t mode_of(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : mode_t(-1);
}

// Runs in another working folder and comes back, so a path taken relative to it shows.
struct InFolder {
    char old[PATH_MAX];
    explicit InFolder(const std::string& dir) {
        EXPECT_NE(::getcwd(old, sizeof old), nullptr);
        EXPECT_EQ(::chdir(dir.c_str()), 0);
    }
    ~InFolder() { EXPECT_EQ(::chdir(old), 0); }
};

struct Fault {
    files::Fault f;
    const char* step;
};
const Fault WRITE_FAULTS[] = {
    {files::Fault::Open, "create a temporary file"}, {files::Fault::Write, "write"},
    {files::Fault::Flush, "flush"},                  {files::Fault::Sync, "fsync"},
    {files::Fault::Rename, "rename"},
};

}  // namespace

TEST(SaveNeighbours, EverySaveKeepsTheFilesMode) {
    for (mode_t m : {mode_t(0600), mode_t(0640), mode_t(0644), mode_t(0400)}) {
        SCOPED_TRACE(m);
        Loaded h(R"({"money":5})");
        ASSERT_EQ(::chmod(h.save_path().c_str(), m), 0);
        for (int save = 0; save < 2; ++save) {
            h.game->prog.money = 6 + save;
            h.game->_save();
            EXPECT_EQ(mode_of(h.save_path()), m);
        }
        EXPECT_EQ(Loaded(read(h.save_path()).c_str()).game->prog.money, 7);
    }
}

TEST(SaveNeighbours, ADamagedPrivateFileStaysPrivateInItsCopyAndItsReplacement) {
    Harness h({}, 512, false);
    write(h.save_path(), "{\"money\":");
    ASSERT_EQ(::chmod(h.save_path().c_str(), 0600), 0);
    h.game->start();
    h.game->prog.money = 12;
    h.game->_save();
    const std::string kept = h.game->save_file.kept_as();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(mode_of(h.dir + "/data/" + kept), mode_t(0600)) << kept;
    EXPECT_EQ(mode_of(h.save_path()), mode_t(0600));
}

TEST(SaveNeighbours, ALinkToNothingYetIsFollowedFromTheLinksFolder) {
    // The links are relative and their targets do not exist; the working folder holds a
    // decoy of the same relative name that must stay as it was.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // link (in data/) -> target
        std::string lands;                                       // relative to the scratch folder
    };
    const Case cases[] = {
        {"one hop up", {{"tarvic_save.json", "../kept/save.json"}}, "kept/save.json"},
        {"beside it", {{"tarvic_save.json", "real.json"}}, "data/real.json"},
        {"two hops, each from its own folder",
         {{"tarvic_save.json", "../kept/hop.json"}, {"../kept/hop.json", "deeper/save.json"}},
         "kept/deeper/save.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded h(nullptr);
        const std::string data = h.data();
        fs::create_directories(h.dir + "/kept/deeper");
        fs::create_directories(h.dir + "/cwd/data");
        fs::create_directories(h.dir + "/cwd/kept/deeper");
        for (const auto& [link, to] : c.links) ASSERT_EQ(::symlink(to.c_str(), (data + "/" + link).c_str()), 0);
        const std::string decoy = h.dir + "/cwd/" + c.lands;
        write(decoy, "decoy");
        {
            InFolder cwd(h.dir + "/cwd/data");
            h.game->prog.money = 41;
            h.game->_save();
        }
        EXPECT_EQ(read(decoy), "decoy");
        const std::string target = h.dir + "/" + c.lands;
        ASSERT_TRUE(files::exists(target));
        EXPECT_EQ(Loaded(read(target).c_str()).game->prog.money, 41);
        struct stat st;
        ASSERT_EQ(::lstat(h.save_path().c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced by a file";
    }
}

TEST(SaveNeighbours, AWriteThatFailsAtAnyStepLeavesTheFolderAsItWas) {
    for (const Fault& fault : WRITE_FAULTS) {
        SCOPED_TRACE(fault.step);
        Loaded h(R"({"money":5})");
        const std::string data = h.data();
        ASSERT_EQ(::chmod(h.save_path().c_str(), 0600), 0);
        write(data + "/notes.txt", "mine");
        write(data + "/.tarvic_save.json.swp", "an editor's");
        const std::vector<std::string> before = folder(data);
        const std::string bytes = read(h.save_path());
        files::inject_fault(fault.f);
        std::string why;
        EXPECT_FALSE(files::write_atomic(h.save_path(), "{\"money\":6}", &why));
        files::inject_fault(files::Fault::None);
        EXPECT_EQ(why.rfind(fault.step, 0), 0u) << why;
        EXPECT_EQ(folder(data), before) << "a temporary was left behind or a file went";
        EXPECT_EQ(read(h.save_path()), bytes);
        EXPECT_EQ(mode_of(h.save_path()), mode_t(0600));
        EXPECT_EQ(read(data + "/notes.txt"), "mine");
    }
}

// The record of what is on disk follows only the writes that went through: after a failed
// save the next one and the quit still see a difference and write it, into the same file
// with the same mode.
TEST(SaveNeighbours, AFailedSaveIsOwedUntilAWriteGoesThrough) {
    for (const Fault& fault : WRITE_FAULTS) {
        SCOPED_TRACE(fault.step);
        Harness h({}, 512, false);
        write(h.save_path(), R"({"money":5000})");
        ASSERT_EQ(::chmod(h.save_path().c_str(), 0600), 0);
        write(h.dir + "/data/notes.txt", "mine");
        h.game->start();
        Game& g = *h.game;
        const std::string on_disk = read(h.save_path()), saved = g.save_file.saved_text();
        files::inject_fault(fault.f);
        g.prog.money = 1234;
        g._save();
        g.prog.money = 4321;
        g._save();
        EXPECT_EQ(read(h.save_path()), on_disk);
        EXPECT_EQ(g.save_file.saved_text(), saved) << "claims a write that failed";
        EXPECT_TRUE(g.save_file.differs(g.prog));
        files::inject_fault(files::Fault::None);
        g.finish();
        EXPECT_EQ(Loaded(read(h.save_path()).c_str()).game->prog.money, 4321);
        EXPECT_EQ(g.save_file.saved_text(), read(h.save_path()));
        EXPECT_EQ(mode_of(h.save_path()), mode_t(0600));
        EXPECT_EQ(folder(h.dir + "/data"), (std::vector<std::string>{"notes.txt", "tarvic_save.json"}));
    }
}
