// Any bytes as the save: loading never crashes, every member lands in its range, a file that
// does not load is kept aside byte for byte, and what is saved from it reads back to the same
// file.
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "core/game.h"
#include "tables/weapons_data.h"
#include "platform/files.h"
#include "platform/headless_platform.h"

namespace {

// In memory where there is a memory file system: every save syncs to disk, which would
// otherwise be most of the time spent.
std::string scratch() {
    char shm[] = "/dev/shm/tarvic_save_fuzz_XXXXXX", tmp[] = "/tmp/tarvic_save_fuzz_XXXXXX";
    if (mkdtemp(shm)) return std::string(shm) + "/";
    if (mkdtemp(tmp)) return std::string(tmp) + "/";
    std::abort();
}

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "save fuzz: %s\n", what);
    std::abort();
}

void check_ranges(const Game& g) {
    require(g.prog.speed_lvl >= 0 && g.prog.armor_lvl >= 0 && g.prog.magnet_lvl >= 0, "an upgrade level below 0");
    require(g.prog.rocket_lvl >= 0 && g.prog.rocket_lvl <= 10, "rocket level out of 0..10");
    require(g.prog.unlocked >= 1 && g.prog.unlocked <= 24, "unlocked out of 1..24");
    require(g.prog.diff_setting >= 1 && g.prog.diff_setting <= 3, "difficulty out of 1..3");
    require(g.prog.owned.count(0) == 1, "the first gun not owned");
    for (auto [idx, lvl] : g.prog.owned)
        require(idx >= 0 && idx < weapons_data::WEAPON_COUNT && lvl >= 0 && lvl <= 10, "a gun or its level out of range");
    require(g.prog.owned.count(g.prog.gun_sel) == 1 && g.run.weapon_idx == g.prog.gun_sel, "the chosen gun not owned");
    for (const auto& [k, v] : g.prog.medals) require(v >= 1 && v <= 3, "medals out of 1..3");
    for (const auto& [k, v] : g.prog.ach)
        for (int64_t f : v) require(f == 0 || f == 1, "an achievement flag not 0 or 1");
}

std::string load_and_save(HeadlessPlatform& plat, const std::string& path) {
    std::string before;
    files::read(path, before);
    Game g(plat, {}, 1);
    g.logger.out_sink = g.logger.err_sink = [](const std::string&) {};
    g._load_save();
    check_ranges(g);
    // A file that did not load is kept aside before the save replaces it; one copy at a time
    // is enough here.
    const std::string dir = path.substr(0, path.find_last_of('/') + 1);
    if (!g.save_file.kept_as().empty()) {
        std::string copy;
        require(files::read(dir + g.save_file.kept_as(), copy) && copy == before, "the damaged file was not kept as it was");
        std::remove((dir + g.save_file.kept_as()).c_str());
    }
    g._save();
    std::string text;
    require(files::read(path, text), "the save was not written");
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = scratch();
    static HeadlessPlatform plat(512, dir, dir);
    const std::string path = dir + "tarvic_save.json";
    FILE* f = std::fopen(path.c_str(), "wb");
    require(f != nullptr, "cannot write the scratch save");
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    const std::string first = load_and_save(plat, path);
    const std::string second = load_and_save(plat, path);
    require(first == second, "a save does not read back to itself");
    return 0;
}
