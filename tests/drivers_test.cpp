// The drivers as objects of their own: attached from the switches by the entry point, run at
// their moments in the table's order, and holding the keys they press for a fixed time.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "drivers/drivers.h"
#include "drivers/kit.h"
#include "harness.h"
#include "platform/headless_platform.h"

namespace {

// The frame (0: start-up) of the first output line containing `needle`, and its place in the
// output; -1 for both when there is none.
struct Seen {
    int frame = -1;
    int index = -1;
};

struct Recorded {
    std::vector<std::string> out;
    std::vector<int> frame_of;  // the frame each line was printed in
    Seen first(const std::string& needle) const {
        for (size_t i = 0; i < out.size(); ++i)
            if (out[i].find(needle) != std::string::npos) return {frame_of[i], int(i)};
        return {};
    }
};

Recorded record(const std::vector<std::string>& args, int frames) {
    Harness h(args, 512.0f, false);
    Recorded r;
    int frame = 0;
    h.game->logger.out_sink = [&](const std::string& l) {
        r.out.push_back(l);
        r.frame_of.push_back(frame);
    };
    h.game->start();
    for (frame = 1; frame <= frames && !h.game->quit_requested(); ++frame) h.step();
    return r;
}

}  // namespace

TEST(Drivers, TheSwitchesAloneDriveNothing) {
    const std::vector<std::string> args{"--titletest", "--esctest"};
    // A game no entry point attached drivers to: the switches are read, but nothing drives.
    HeadlessPlatform plat(512.0f, "", "");
    Game bare(plat, args, 5);
    std::vector<std::string> out;
    bare.logger.out_sink = [&](const std::string& l) { out.push_back(l); };
    bare.logger.err_sink = [](const std::string&) {};  // no sounds here: their warnings
    bare.start();
    for (int i = 0; i < 8 * 60; ++i) {
        bare.pump_input();
        bare.frame(Harness::DT);
        plat.frame_drawn();
        plat.scene().end_frame();
    }
    EXPECT_TRUE(bare.sw.title_test && bare.sw.esc_test);
    EXPECT_TRUE(bare.attached().empty());
    for (const std::string& l : out) {
        EXPECT_EQ(l.find("ESC"), std::string::npos) << l;
        EXPECT_EQ(l.find("тест "), std::string::npos) << l;
    }
    EXPECT_EQ(bare.screen, Screen::Title) << "no key was pressed for it";

    // Attached, the same switches drive: the two drivers and the keys they hold.
    Harness h(args);
    EXPECT_EQ(h.game->attached().size(), 3u);
    h.run_until(8.0);
    EXPECT_TRUE(h.saw("ESC до: title пауза=false"));
    EXPECT_TRUE(h.saw("тест 7: SPACE (START) в ангаре -> экран play"));

    // With no switch only the key holder is there, and it holds nothing.
    Harness plain;
    ASSERT_EQ(plain.game->attached().size(), 1u);
    EXPECT_NE(drivers::find<drivers::HeldKeys>(*plain.game), nullptr);
}

// Whether a switch drives the game: the key holder every game has does not count.
TEST(Drivers, AnyAttachedCountsTheSwitchesNotTheKeyHolder) {
    const std::vector<std::pair<std::vector<std::string>, bool>> cases{
        {{}, false}, {{"--lang=ru", "--window=540x960"}, false}, {{"--titletest"}, true},
        {{"--soundtest"}, true}, {{"--shot=/dev/null"}, true}};
    for (const auto& [args, driven] : cases) {
        Harness h(args);
        EXPECT_EQ(drivers::any_attached(*h.game), driven) << (args.empty() ? "" : args[0]);
    }
}

// Drivers due at the same moment of the same frame print in the table's order, which is the
// order the frame ran them in before they were objects.
TEST(Drivers, SameMomentRunsInTheTablesOrder) {
    struct Case {
        std::vector<std::string> args;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        // Each frame: the rhythm log runs ahead of the window request.
        {{"--resize=400x700@1", "--rhythmlog"}, "ритм: ", "окно: прошу 400x700"},
        // As the start-up ends: the tap check, then the back request.
        {{"--settings", "--tapcheck", "--goback"}, "тапы: старт", "BACK перед: settings"},
    };
    for (const Case& c : cases) {
        Recorded r = record(c.args, 90);
        Seen a = r.first(c.before), b = r.first(c.after);
        ASSERT_GE(a.index, 0) << c.before;
        ASSERT_GE(b.index, 0) << c.after;
        EXPECT_EQ(a.frame, b.frame) << c.before << " / " << c.after << ": meant to fall in one frame";
        EXPECT_LT(a.index, b.index) << c.before << " / " << c.after;
    }
}

// A key a driver presses is let go in the first frame 0.15 s of game time after the press,
// at any frame rate.
TEST(Drivers, PressedKeysAreLetGoOnGameTime) {
    for (double hz : {30.0, 60.0, 144.0}) {
        const double dt = 1.0 / hz;
        Harness h({"--esctest"});
        const drivers::HeldKeys* keys = drivers::find<drivers::HeldKeys>(*h.game);
        ASSERT_NE(keys, nullptr);
        while (keys->empty() && h.game->time < 1.0) h.step(dt);
        ASSERT_TRUE(h.saw("ESC до:")) << hz;
        const double pressed = h.game->time;
        EXPECT_GE(pressed, 0.7) << hz;
        while (!keys->empty() && h.game->time < 2.0) h.step(dt);
        const double held = h.game->time - pressed;
        EXPECT_GE(held, 0.15 - 1e-9) << hz << " Hz";
        EXPECT_LT(held, 0.15 + dt) << hz << " Hz";
    }
}
