// The player's save is written only by a plain start that holds the data folder: test switches
// and a second game play on a scratch copy, and closing the terminal saves as quitting does.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include "core/save_folder.h"
#include "core/switches.h"
#include "driver_run.h"
#include "platform/dir_lock.h"

namespace fs = std::filesystem;
using switches::Group;

namespace {

// A save as a person might have left it: spaced out, keys in their own order. Any rewrite by
// the game changes its bytes.
const char* PLAYER_SAVE = R"({
  "money": 123,
  "unlocked": 2,
  "medals": {"1": 2},
  "lang": "en"
}
)";

// Missing parent folders are made first. Binary mode keeps the bytes exactly as given, which the
// byte-for-byte comparisons need, and the temporary stream closes the file before the function
// returns.
void write_file(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Returns 0 when the file can't be read by `stat`. Comparing inodes shows a save that was replaced
// by a new file even if its bytes came out the same.
ino_t inode(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Splits on spaces; "..." keeps its spaces and loses its quotes.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    // `any` records that a word has begun even if it holds no characters, so `a "" b` gives three
    // words while two spaces in a row add none.
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') { quoted = !quoted; any = true; continue; }
        if (c == ' ' && !quoted) {
            if (any) out.push_back(cur);
            cur.clear();
            any = false;
            continue;
        }
        cur += c;
        any = true;
    }
    // The last word has no space after it to push it out. A quote left open runs to the end of the
    // line as one word.
    if (any) out.push_back(cur);
    return out;
}

// Every start the README shows (code-block lines and inline code running `make run`,
// `./build/tarvic` or `tarvic`), as the arguments it passes to the game.
std::set<std::vector<std::string>> readme_examples(const std::string& readme) {
    std::vector<std::string> candidates;
    std::istringstream in(readme);
    std::string line;
    bool block = false;
    const std::regex inline_code("`([^`]+)`");
    while (std::getline(in, line)) {
        // A fence line only switches the mode and is never a candidate itself.
        if (line.rfind("```", 0) == 0) { block = !block; continue; }
        if (block) { candidates.push_back(line); continue; }
        for (std::sregex_iterator it(line.begin(), line.end(), inline_code), end; it != end; ++it)
            candidates.push_back((*it)[1].str());
    }
    std::set<std::vector<std::string>> out;
    // Taken by value because the line below may shorten it, cutting off a trailing shell comment.
    for (std::string c : candidates) {
        size_t hash = c.find(" #");
        if (hash != std::string::npos) c.resize(hash);
        std::vector<std::string> w = words(c);
        size_t i = 0;
        while (i < w.size() && std::regex_match(w[i], std::regex("[A-Z_]+=.*"))) ++i;  // VAR=value before it
        // Nothing is left to run on a blank line or one that holds only assignments.
        if (i == w.size()) continue;
        const std::string& cmd = w[i];
        std::vector<std::string> args;
        if (cmd == "make" && i + 1 < w.size() && w[i + 1] == "run") {
            // `words` has already dropped the quotes, so `ARGS="--level=5 --diff=3"` arrives as
            // one word. Cutting the five characters of `ARGS=` and splitting again gives the two
            // switches.
            for (size_t k = i + 2; k < w.size(); ++k)
                if (w[k].rfind("ARGS=", 0) == 0)
                    for (const std::string& a : words(w[k].substr(5))) args.push_back(a);
        } else if (cmd == "tarvic" || (cmd.size() > 7 && cmd.compare(cmd.size() - 7, 7, "/tarvic") == 0)) {
            args.assign(w.begin() + long(i) + 1, w.end());
        } else {
            continue;
        }
        // The set folds repeated examples into one, so each distinct start is launched once. A
        // bare `make run` adds the empty list, which stands for a plain start.
        out.insert(args);
    }
    return out;
}

std::string joined(const std::vector<std::string>& args) {
    std::string s;
    for (const auto& a : args) s += (s.empty() ? "" : " ") + a;
    return s.empty() ? "(no switches)" : s;
}

// An in-process scratch root: TMPDIR points into it while the object lives.
struct TempRoot {
    // Declared first, so the folder exists before the constructor body points TMPDIR into it, and
    // it is destroyed only after the destructor has put the environment back.
    Scratch s;
    std::string old_tmp, old_keep;
    // These tell a variable that was unset from one that was set but empty, so each can be
    // restored to what it was.
    bool had_tmp = false, had_keep = false;
    TempRoot() {
        // The value is copied into a string before `setenv`, which may invalidate the pointer
        // `getenv` returned.
        if (const char* t = std::getenv("TMPDIR")) { had_tmp = true; old_tmp = t; }
        if (const char* k = std::getenv("TARVIC_KEEP_SCRATCH")) { had_keep = true; old_keep = k; }
        ::setenv("TMPDIR", s.tmp.c_str(), 1);
        ::unsetenv("TARVIC_KEEP_SCRATCH");
    }
    ~TempRoot() {
        if (had_tmp) ::setenv("TMPDIR", old_tmp.c_str(), 1); else ::unsetenv("TMPDIR");
        if (had_keep) ::setenv("TARVIC_KEEP_SCRATCH", old_keep.c_str(), 1); else ::unsetenv("TARVIC_KEEP_SCRATCH");
    }
    // The slash at the end matters: the tests append file names directly to this path.
    std::string data() const { return s.dir + "/data/tarvic/"; }
};

}  // namespace

TEST(Switches, EachArgumentHasItsGroup) {
    struct Case {
        const char* arg;
        Group group;
    } cases[] = {
        {"--shot=a.png", Group::Screenshot}, {"--after=1", Group::Screenshot},
        {"--window=540x960", Group::Window}, {"--fullscreen", Group::Window}, {"--resize=400x700@1", Group::Window},
        {"--level=5", Group::Start}, {"--level=", Group::Start}, {"--levels", Group::Start},
        {"--shop", Group::Start}, {"--upg=3", Group::Start}, {"--cursor=2", Group::Start},
        {"--fakeprogress", Group::Start}, {"--lang=de", Group::Language}, {"--auto", Group::Play},
        {"--group=V", Group::Play}, {"--norhythm", Group::Play}, {"--stats", Group::Diagnostics},
        {"--levelinfo", Group::Diagnostics}, {"--uiflow", Group::Driver}, {"--uiflow=replay", Group::Driver},
        {"--magnettest", Group::Driver}, {"--tapcheck", Group::Driver}, {"--soundtest", Group::Driver},
        {"--help", Group::Help}, {"-h", Group::Help},
        // What the parser ignores is not a switch: a name without its value, a longer name,
        // another case, a value on a switch that takes none.
        {"--level", Group::None}, {"--levelsx", Group::None}, {"--LEVEL=5", Group::None}, {"--shop=1", Group::None},
        {"--uiflow=other", Group::None}, {"hello", Group::None}, {"", Group::None}, {"-", Group::None},
    };
    // The argument is printed on failure, since the table rows have no names of their own.
    for (const Case& c : cases) EXPECT_EQ(switches::group_of(c.arg), c.group) << c.arg;
}

TEST(Switches, OnlyPlainStartsMayWriteTheSave) {
    struct Case {
        std::vector<std::string> args;
        bool fakes;
    } cases[] = {
        {{}, false},
        {{"--window=540x960", "--fullscreen", "--lang=de", "--shot=a.png", "--after=1", "--resize=400x700@2"}, false},
        {{"--no-such-switch", "hello", "--level"}, false},
        {{"--help"}, false},
        {{"--level=5", "--diff=3"}, true},
        {{"--lang=de", "--god"}, true},
        {{"--shot=a.png", "--after=1", "--levels"}, true},
        {{"--settings", "--tapcheck"}, true},
        {{"--tapcheck"}, true},
        {{"--stats"}, true},
        {{"--uiflow=replay"}, true},
    };
    // One switch that fakes progress is enough among harmless ones: `--lang=de` with `--god` gives
    // true. Words the parser ignores leave the start plain, so `--level` without its value gives
    // false.
    for (const Case& c : cases) EXPECT_EQ(switches::fakes_progress(c.args), c.fakes) << joined(c.args);
}

TEST(Switches, EverySwitchTheSourcesReadHasAGroup) {
    // The parser, the window switches and any later reader: a switch left out of the table
    // would pass for a plain start and write the player's save.
    std::set<std::string> found;
    // The equals sign is captured along with the name, because the group depends on it: `--level=`
    // is a start switch while a bare `--level` is none.
    const std::regex quoted("\"(--[a-z]+=?[a-z]*)\"");
    for (auto& e : fs::recursive_directory_iterator(std::string(TARVIC_SRC) + "/src")) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() != ".cpp" || name == "help.cpp") continue;
        const std::string code = slurp(e.path().string());
        for (std::sregex_iterator it(code.begin(), code.end(), quoted), end; it != end; ++it) found.insert((*it)[1]);
    }
    // If the search matched nothing, the loop below would have nothing to check and the test would
    // pass.
    ASSERT_GT(found.size(), 40u) << "the parser's switches were not found";
    for (const std::string& sw : found) EXPECT_NE(switches::group_of(sw), Group::None) << sw;
}

TEST(SaveFolder, APlainStartHoldsThePlayersFolderForItsLife) {
    TempRoot t;
    write_file(t.data() + "tarvic_save.json", PLAYER_SAVE);
    {
        // Window and screenshot switches still count as a plain start, so this opens the player's
        // own folder.
        SaveFolder f(t.data(), {"--window=540x960", "--shot=a.png"});
        EXPECT_EQ(f.dir(), t.data());
        EXPECT_FALSE(f.scratch());
        EXPECT_EQ(f.notice(), "");
        // Tried while `f` is alive, so it must find the folder taken. Both go at the end of the
        // block, and the lock must then be free to take.
        DirLock other(t.data(), SaveFolder::LOCK_NAME);
        EXPECT_EQ(other.state(), DirLock::State::Busy);
    }
    DirLock after(t.data(), SaveFolder::LOCK_NAME);
    EXPECT_EQ(after.state(), DirLock::State::Held) << "the lock outlived the game";
    EXPECT_TRUE(scratch_saves(t.s).empty());
}

TEST(SaveFolder, TestSwitchesAndASecondGamePlayOnACopyThatGoesAtTheEnd) {
    TempRoot t;
    write_file(t.data() + "tarvic_save.json", PLAYER_SAVE);
    // Plain files beside the save are copied too, while names that begin with a dot and subfolders
    // are left out. The checks below cover all three.
    write_file(t.data() + "notes.txt", "beside the save");
    write_file(t.data() + ".hidden", "a temporary or a lock");
    fs::create_directories(t.data() + "folder");
    struct Case {
        std::vector<std::string> args;
        bool hold;  // another game holds the folder
        const char* why;
    } cases[] = {
        {{"--shop"}, false, "test switches given: "},
        {{"--level=5", "--diff=3"}, true, "test switches given: "},
        {{}, true, "another tarvic is playing on the save in "},
        {{"--shot=a.png", "--after=1"}, true, "another tarvic is playing on the save in "},
    };
    for (const Case& c : cases) {
        // Lives outside the inner block, so the other game's lock outlasts the `SaveFolder` under
        // test.
        std::unique_ptr<DirLock> first;
        if (c.hold) first = std::make_unique<DirLock>(t.data(), SaveFolder::LOCK_NAME);
        // Kept outside the block because the path is needed once `f` is gone, to see that its
        // destructor removed the copy.
        std::string dir;
        {
            SaveFolder f(t.data(), c.args);
            dir = f.dir();
            EXPECT_TRUE(f.scratch()) << joined(c.args);
            // Finding the text at position 0 means the string starts with it.
            EXPECT_EQ(dir.rfind(t.s.tmp + "/tarvic-scratch-", 0), 0u) << dir;
            // When both reasons apply, as with `--level=5` while another game holds the folder,
            // the notice names the switches and not the other game.
            EXPECT_EQ(f.notice().rfind(c.why, 0), 0u) << f.notice();
            EXPECT_NE(f.notice().find("scratch copy of the save in " + dir + " (removed at exit)"), std::string::npos)
                << f.notice();
            EXPECT_EQ(f.notice().find('\n'), std::string::npos);
            EXPECT_EQ(slurp(dir + "tarvic_save.json"), PLAYER_SAVE);
            EXPECT_EQ(slurp(dir + "notes.txt"), "beside the save");
            EXPECT_FALSE(fs::exists(dir + ".hidden"));
            EXPECT_FALSE(fs::exists(dir + "folder"));
            EXPECT_FALSE(fs::exists(dir + SaveFolder::LOCK_NAME)) << "a scratch start took the lock";
            // Possible only where no other game holds the folder, since the lock would then be
            // busy anyway.
            if (!c.hold) {
                DirLock player(t.data(), SaveFolder::LOCK_NAME);
                EXPECT_EQ(player.state(), DirLock::State::Held) << "a test start kept the player out";
            }
        }
        EXPECT_FALSE(fs::exists(dir)) << "the scratch copy outlived the game";
    }
    EXPECT_EQ(slurp(t.data() + "tarvic_save.json"), PLAYER_SAVE);
}

// The browser keeps two tabs off one save itself: its folder gets no lock file, and test
// switches still play on a copy.
TEST(SaveFolder, WhenThePlatformKeepsTheSaveToOneGameNoLockFileIsMade) {
    TempRoot t;
    write_file(t.data() + "tarvic_save.json", PLAYER_SAVE);
    {
        DirLock other(t.data(), SaveFolder::LOCK_NAME);  // what a lock file would have stopped
        // The folder is locked by `other`, yet in this mode the start still gets the player's
        // folder and gives no notice.
        SaveFolder plain(t.data(), {}, SaveFolder::Lock::Platform);
        EXPECT_EQ(plain.dir(), t.data());
        EXPECT_EQ(plain.notice(), "");
    }
    // Clears any file the `DirLock` above has left, so that one found below could only come from
    // the `SaveFolder`.
    fs::remove(t.data() + SaveFolder::LOCK_NAME);
    {
        SaveFolder plain(t.data(), {}, SaveFolder::Lock::Platform);
        EXPECT_FALSE(fs::exists(t.data() + SaveFolder::LOCK_NAME));
        // Made while `plain` is still alive: the switches alone send it to a copy.
        SaveFolder test(t.data(), {"--buytest"}, SaveFolder::Lock::Platform);
        EXPECT_TRUE(test.scratch());
        EXPECT_EQ(slurp(test.dir() + "tarvic_save.json"), PLAYER_SAVE);
    }
    EXPECT_EQ(slurp(t.data() + "tarvic_save.json"), PLAYER_SAVE);
}

TEST(SaveFolder, NoFolderNoSaveAndAFolderWithoutASaveIsANewGame) {
    TempRoot t;
    // An empty path means there is nowhere to save, so even a test switch makes no copy and gives
    // no notice.
    SaveFolder none("", {"--shop"});
    EXPECT_EQ(none.dir(), "");
    EXPECT_EQ(none.notice(), "");
    fs::create_directories(t.data());
    // The folder exists but holds nothing, so the copy is made and is empty too.
    SaveFolder empty(t.data(), {"--shop"});
    ASSERT_TRUE(empty.scratch());
    EXPECT_TRUE(fs::is_empty(empty.dir()));
    // A folder the player's data never was: the copy is empty and still not the player's.
    SaveFolder missing(t.s.dir + "/nowhere/", {"--shop"});
    ASSERT_TRUE(missing.scratch());
    EXPECT_TRUE(fs::is_empty(missing.dir()));
    // A folder that doesn't exist must not be reported as a copy that partly failed.
    EXPECT_EQ(missing.notice().find("not all of it"), std::string::npos) << missing.notice();
}

TEST(PlayerSave, EveryReadmeExampleLeavesTheSaveByteForByte) {
    const std::set<std::vector<std::string>> examples = readme_examples(slurp(std::string(TARVIC_SRC) + "/README.md"));
    // Guards the search itself: if the README's layout changed and `readme_examples` missed these
    // starts, the loop below would check too little without failing.
    for (const std::vector<std::string>& must :
         {std::vector<std::string>{}, {"--level=5", "--diff=3"}, {"--help"}, {"--shot=out.png", "--after=1"}})
        EXPECT_TRUE(examples.count(must)) << "the README no longer shows " << joined(must);
    for (const std::vector<std::string>& args : examples) {
        // A fresh root for each example, so no start sees what an earlier one left.
        Scratch s;
        write_file(real_save(s), PLAYER_SAVE);
        const ino_t before = inode(real_save(s));
        // Removed at exit, as a player's start does.
        Running game(s, args, "TARVIC_KEEP_SCRATCH=");
        // Loaded, so the start has done what its switches ask; then it is closed as a window is.
        if (game.wait_for("сохранение загружено", 60)) {
            // The wait lets the start run on past loading, so a save written shortly afterwards is
            // caught as well. A start that never reports loading gets no signal and is only waited
            // for.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            game.signal(SIGTERM);
        }
        int st = game.wait(60);
        // `st` is a raw wait status, so a process killed by SIGTERM fails here, while one that
        // handles the signal and exits with 0 passes.
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << joined(args) << " ended with " << st << "\n" << game.err();
        EXPECT_EQ(slurp(real_save(s)), PLAYER_SAVE) << joined(args);
        // Equal bytes alone would miss a save replaced by an identical file, which gets a new
        // inode.
        EXPECT_EQ(inode(real_save(s)), before) << joined(args) << ": the save was rewritten";
        const bool fakes = switches::fakes_progress(args);
        // Checked both ways: the notice must appear for switches that fake progress and must be
        // absent for the rest.
        EXPECT_EQ(game.err().find("test switches given: playing on a scratch copy") != std::string::npos, fakes)
            << joined(args) << "\n" << game.err();
        EXPECT_TRUE(scratch_saves(s).empty()) << joined(args) << ": the scratch folder was left behind";
    }
}

TEST(PlayerSave, SwitchesThatFakeProgressChangeOnlyTheScratchCopy) {
    struct Case {
        std::vector<std::string> args;
        const char* in_copy;  // what the driver left in the scratch copy
    } cases[] = {
        {{"--shop"}, "\"money\":600"},
        {{"--upg=4"}, "\"armor\":4"},
        {{"--level=7"}, "\"unlocked\":7"},
        {{"--magnettest"}, "\"magnet\":3"},
        {{"--buytest"}, "\"speed\":1"},
        {{"--fakeprogress"}, "\"unlocked\":7"},
    };
    for (const Case& c : cases) {
        Scratch s;
        write_file(real_save(s), PLAYER_SAVE);
        std::vector<std::string> args = c.args;
        // The screenshot at 2 s is what ends the game, and these two switches don't count as
        // faking progress, so the case's own switch decides the outcome.
        args.push_back("--shot=" + s.dir + "/x.png");
        args.push_back("--after=2");
        RunResult r = run_game(s, args);
        EXPECT_EQ(r.status, 0) << joined(c.args) << r.err;
        EXPECT_EQ(slurp(real_save(s)), PLAYER_SAVE) << joined(c.args);
        // The driver saw the player's progress through the copy, and saved into it.
        EXPECT_NE(r.out.find("сохранение загружено: денег=123 уровни=2"), std::string::npos) << joined(c.args) << r.out;
        // The copy is kept at exit here, as the notice below says, so its save can be read after
        // the process has gone.
        const std::string dir = only_scratch(s);
        EXPECT_NE(r.err.find("tarvic: test switches given: playing on a scratch copy of the save in " + dir +
                             "/ (kept at exit); the player's save is not touched\n"),
                  std::string::npos)
            << r.err;
        const std::string copy = slurp(dir + "/tarvic_save.json");
        // The values sought differ from the player's save, which has 2 levels open and 123 money,
        // so a match means the game wrote to the copy.
        EXPECT_NE(copy.find(c.in_copy), std::string::npos) << joined(c.args) << ": " << copy;
    }
}

TEST(PlayerSave, ASecondGameOnTheSameFolderPlaysOnACopy) {
    Scratch s;
    write_file(real_save(s), PLAYER_SAVE);
    const std::string folder = s.dir + "/data/tarvic/";
    Running first(s, {}, "", "first");
    // The second game must not start before the first has loaded the save, or it might be the one
    // to get the folder.
    ASSERT_TRUE(first.wait_for("сохранение загружено", 60)) << first.err();
    EXPECT_EQ(first.err().find("scratch"), std::string::npos) << first.err();
    // The temporary lock lasts only for this statement, so it can't get in the way of the games
    // started later.
    EXPECT_EQ(DirLock(folder, SaveFolder::LOCK_NAME).state(), DirLock::State::Busy) << "the first game holds no lock";

    // Screenshot switches count as a plain start, so the first game's lock is the only reason left
    // for a copy.
    RunResult second = run_game(s, {"--shot=" + s.dir + "/b.png", "--after=1"});
    EXPECT_EQ(second.status, 0) << second.err;
    const std::string dir = only_scratch(s);
    EXPECT_NE(second.err.find("tarvic: another tarvic is playing on the save in " + folder +
                              ": playing on a scratch copy of the save in " + dir +
                              "/ (kept at exit); nothing this game earns is kept\n"),
              std::string::npos)
        << second.err;
    EXPECT_NE(second.out.find("сохранение загружено: денег=123 уровни=2"), std::string::npos) << second.out;

    first.signal(SIGTERM);
    // Waiting for the exit matters: the third game may start only when the first no longer holds
    // the lock.
    EXPECT_EQ(first.wait(), 0);
    // The folder is free again: the next game plays on the player's save.
    RunResult third = run_game(s, {"--shot=" + s.dir + "/c.png", "--after=0.5"});
    EXPECT_EQ(third.status, 0) << third.err;
    EXPECT_EQ(third.err.find("scratch"), std::string::npos) << third.err;
    // The one copy is the second game's; the third has added none.
    EXPECT_EQ(scratch_saves(s).size(), 1u);
    EXPECT_EQ(slurp(real_save(s)), PLAYER_SAVE);
}

TEST(PlayerSave, ClosingTheTerminalSavesAsQuittingDoes) {
    // SIGHUP is what a closing terminal sends. All four signals must end in a normal exit with
    // status 0, not in death by signal.
    for (int sig : {SIGHUP, SIGQUIT, SIGINT, SIGTERM}) {
        Scratch s;
        write_file(real_save(s), PLAYER_SAVE);
        // --level=7 opens levels up to 7 at start and nothing saves it before the game ends.
        Running game(s, {"--level=7"});
        ASSERT_TRUE(game.wait_for("сохранение загружено", 60)) << game.err();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        game.signal(sig);
        const int st = game.wait();
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << strsignal(sig) << ": ended with " << st;
        const std::string copy = slurp(only_scratch(s) + "/tarvic_save.json");
        // The copy began with 2 levels open, so a 7 shows that the progress was saved on the way
        // out.
        EXPECT_NE(copy.find("\"unlocked\":7"), std::string::npos) << strsignal(sig) << ": " << copy;
        EXPECT_EQ(slurp(real_save(s)), PLAYER_SAVE) << strsignal(sig);
    }
}

TEST(PlayerSave, AnIgnoredHangupStaysIgnored) {
    // Started under nohup, the game outlives its terminal as the player asked: it takes its
    // screenshot at 2 s instead of quitting at the hangup.
    Scratch s;
    write_file(real_save(s), PLAYER_SAVE);
    // The shell prefix ignores SIGHUP before the game starts, and an ignored signal stays ignored
    // across `exec`, which is how nohup works too.
    Running game(s, {"--shot=" + s.dir + "/n.png", "--after=2"}, "", "nohup", "trap '' HUP; ");
    ASSERT_TRUE(game.wait_for("сохранение загружено", 60)) << game.err();
    // Sent once the save is loaded, ahead of the screenshot due at 2 s.
    game.signal(SIGHUP);
    EXPECT_EQ(game.wait(), 0);
    // This is the check that decides: a game that quit at the hangup would also exit with 0, but
    // would have taken no screenshot.
    EXPECT_NE(game.out().find("shot: " + s.dir + "/n.png err=0"), std::string::npos) << game.out();
}
