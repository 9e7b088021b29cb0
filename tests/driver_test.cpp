// The real executable, headless, with the test-driver switches; checks what it prints.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include "driver_run.h"

namespace fs = std::filesystem;

// Runs the built executable to its end in a fresh Scratch folder, then checks its exit status, its
// captured text and the files it left. run_game returns only after the process has ended, so the
// output is complete when it is searched. The folder goes away with the Scratch object, so files
// must be checked inside the test.
TEST(Driver, ScreenshotWritesAPngAndQuits) {
    Scratch s;
    std::string png = s.dir + "/out.png";
    RunResult r = run_game(s, {"--window=432x768", "--shot=" + png, "--after=1"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("shot: " + png + " err=0 size=432x768"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("поле: bullets=0 ebullets=0 enemies=0 nodes="), std::string::npos) << r.out;
    // Must stop the test here: file_size throws when the file is missing.
    ASSERT_TRUE(fs::exists(png));
    EXPECT_GT(fs::file_size(png), 100u);
    // Nothing is written outside the data folder and the screenshot path.
    for (auto& e : fs::recursive_directory_iterator(s.dir)) {
        // The data and home folders themselves lack the trailing slash tested below, so only files
        // are judged.
        if (!e.is_regular_file()) continue;
        std::string p = e.path().string();
        bool ok = p == png || p.rfind(s.dir + "/data/", 0) == 0 || p.rfind(s.dir + "/home/", 0) == 0;
        EXPECT_TRUE(ok) << "unexpected file " << p;
    }
}

TEST(Driver, UnknownArgumentsAreIgnored) {
    Scratch s;
    // The unknown words come first, so parsing that gave up at one would never reach --shot.
    RunResult r = run_game(s, {"--no-such-switch", "hello", "--shot=" + s.dir + "/a.png", "--after=0.5"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("err=0"), std::string::npos) << r.out;
}

TEST(Driver, NoDisplayIsOneClearLineAndAFailureUnlessAWindowlessDriverWasChosen) {
    Scratch s;
    // No display, no driver named: SDL would fall back to a windowless one and run unseen.
    RunResult r = run_game(s, {"--shot=" + s.dir + "/a.png", "--after=0.5"},
                           "SDL_VIDEODRIVER= DISPLAY= WAYLAND_DISPLAY=");
    // The extra words follow the ones from run_env and env keeps the last value of a name, so the
    // empty SDL_VIDEODRIVER replaces offscreen.
    EXPECT_EQ(r.status, 1);
    // Compares all of standard error, so a second line would fail too.
    EXPECT_EQ(r.err, "tarvic: cannot start graphics (no display to show a window on: neither DISPLAY nor "
                     "WAYLAND_DISPLAY is set)\n");
    EXPECT_FALSE(fs::exists(s.dir + "/a.png"));
    // A display named that SDL cannot reach ends the same way.
    r = run_game(s, {"--shot=" + s.dir + "/a.png", "--after=0.5"}, "SDL_VIDEODRIVER= WAYLAND_DISPLAY= DISPLAY=:4093");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("cannot open the display :4093"), std::string::npos) << r.err;
}

TEST(Driver, NoGlContextIsOneClearLineAndAFailure) {
    Scratch s;
    RunResult r = run_game(s, {"--shot=" + s.dir + "/a.png"}, "SDL_VIDEODRIVER=dummy");
    // A timeout or a crash is also nonzero; the message below tells a reported failure from those.
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("tarvic: cannot start graphics"), std::string::npos) << r.err;
}

TEST(Driver, TitleTestWalksTheMenus) {
    Scratch s;
    RunResult r = run_game(s, {"--titletest", "--shot=" + s.dir + "/t.png", "--after=8"});
    EXPECT_NE(r.out.find("тест 1: DOWN -> экран title, курсор 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("тест 2: ENTER -> экран settings"), std::string::npos) << r.out;
    // The cursor is still 1, as step 1 left it, so the title keeps its place across the settings
    // screen.
    EXPECT_NE(r.out.find("тест 3: ESC -> экран title, курсор 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("тест 4: UP -> курсор 0"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("тест 5: ENTER (START GAME) -> экран levels"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("тест 6: ENTER на плитке -> экран hangar (ждём hangar), уровень 1, diff_setting=2"), std::string::npos) << r.out;
    // Level 1 and difficulty 2 must match step 6, showing that the choice survives the hangar.
    EXPECT_NE(r.out.find("тест 7: SPACE (START) в ангаре -> экран play (ждём play), уровень 1, сложность 2"), std::string::npos) << r.out;
}
