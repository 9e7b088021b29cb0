// Where the balance log of --stats goes: the player's data folder, never the game's own files.
#include <gtest/gtest.h>
#include <filesystem>
#include "harness.h"
#include "driver_run.h"

namespace fs = std::filesystem;

TEST(BalanceLog, TenSecondsOfPlayAppendALineToTheDataFolder) {
    Harness h({"--stats", "--level=1", "--god", "--auto"}, 512.0f, false);
    // The build folder holds tools/ beside the game's sounds: the log once went there.
    fs::create_directories(h.dir + "/tools");
    h.game->start();
    h.run_until(h.game->time + 11.0);
    ASSERT_TRUE(h.saw("стат t=10 ")) << "ten seconds of play gave no stats line";
    EXPECT_FALSE(fs::exists(h.dir + "/tools/bal-logs")) << "written beside the game's own files";
    std::string log = slurp(h.dir + "/data/bal-logs/metrics.log");
    EXPECT_EQ(log.rfind("стат t=10 ", 0), 0u) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}
