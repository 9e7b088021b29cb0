// Whole-file reads on what a folder can hold besides files: a named pipe nobody writes to
// and a folder are refused at once, never waited on.
#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "platform/wav.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

struct Scratch {
    std::string dir;
    Scratch() {
        std::random_device rd;
        dir = (fs::temp_directory_path() / ("tarvic_files_" + std::to_string(rd()) + std::to_string(rd()))).string();
        fs::create_directories(dir + "/folder.wav");
        std::ofstream(dir + "/plain.txt", std::ios::binary) << "abc";
        ::mkfifo((dir + "/pipe.wav").c_str(), 0600);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// Runs `f` with a time limit; a call that hangs on the pipe is let go (the pipe opened for
// writing once, and closed) so the test can fail rather than wait for ever.
template <class F>
bool finishes(const std::string& pipe, F f) {
    auto done = std::async(std::launch::async, f);
    const bool ok = done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    return ok;
}

}  // namespace

TEST(Files, ReadRefusesAPipeAndAFolderAndReadsAFile) {
    Scratch s;
    std::string out = "old";
    bool got = true;
    ASSERT_TRUE(finishes(s.dir + "/pipe.wav", [&] { got = files::read(s.dir + "/pipe.wav", out); }));
    EXPECT_FALSE(got);
    EXPECT_EQ(out, "");
    EXPECT_FALSE(files::read(s.dir + "/folder.wav", out));
    EXPECT_TRUE(files::read(s.dir + "/plain.txt", out));
    EXPECT_EQ(out, "abc");
}

TEST(Files, SoundLoadSaysThatAPipeOrAFolderIsNotAFile) {
    Scratch s;
    for (const char* name : {"/pipe.wav", "/folder.wav"}) {
        bool opened = false;
        std::string why;
        std::shared_ptr<AudioClip> clip;
        ASSERT_TRUE(finishes(s.dir + "/pipe.wav", [&] { clip = wav::load(s.dir + name, opened, &why); })) << name;
        EXPECT_FALSE(clip) << name;
        EXPECT_TRUE(opened) << name << ": it is there, so it is named as damaged, not as missing";
        EXPECT_EQ(why, "not a regular file") << name;
    }
}

TEST(Files, SoundLoadNamesALinkLoopAndAnUnreadableFileForWhatTheyAre) {
    Scratch s;
    fs::create_symlink("b.wav", s.dir + "/a.wav");
    fs::create_symlink("a.wav", s.dir + "/b.wav");
    fs::create_symlink("nowhere.wav", s.dir + "/dangling.wav");
    std::ofstream(s.dir + "/locked.wav", std::ios::binary) << "RIFF";
    fs::permissions(s.dir + "/locked.wav", fs::perms::none);
    struct Case { const char* name; bool opened; const char* why; };
    std::vector<Case> cases = {
        {"/a.wav", true, "a symbolic link loop"},
        {"/dangling.wav", false, "missing"},
        {"/none.wav", false, "missing"},
    };
    // Root reads whatever the permissions say; the installed game is tested as another user.
    if (::geteuid() != 0) cases.push_back({"/locked.wav", true, "not readable (permission denied)"});
    for (const Case& c : cases) {
        bool opened = !c.opened;
        std::string why;
        EXPECT_FALSE(wav::load(s.dir + c.name, opened, &why)) << c.name;
        EXPECT_EQ(opened, c.opened) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
    }
}
