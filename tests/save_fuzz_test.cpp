// A bounded random-mutation fuzz of loading the save: no crash, and every member lands in
// its range whatever the file holds.
#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include "harness.h"
#include "tables/weapons_data.h"

namespace {

// Feeds randomly damaged save texts to Game::_load_save and checks that the loaded progress stays
// in range. Each round picks one of these seeds, mutates it, writes it over the save in a shared
// Harness folder, loads it into a new Game and runs check_ranges. The loop ends on the time limit,
// the round limit or the first failing input.
const std::vector<std::string> SEEDS = {
    R"({"ach":{"2":[1,0,1]},"armor":3,"diff":2,"gun":"PLASMA","lang":"ru","magnet":1,"medals":{"3":2},"money":50,"music":1,"rocket":4,"sfx":0,"speed":2,"unlocked":6,"weapons":{"PLASMA":2,"VULCAN":3}})",
    R"({"weapons":{"0":3,"5":2,"18":9},"gun":18,"unlocked":"12","diff":"3"})",
    R"({"money":1e308,"speed":-1e308,"ach":{"24":[1,1,1,9],"0":[1,1,1]},"medals":{"x":-4}})",
};

const std::vector<std::string> TOKENS = {
    "{", "}", "[", "]", ",", ":", "\"", "0", "-1", "1e999", "99999999999999999999", "null", "true", "\"gun\"",
    "\"weapons\"", "\"ach\"", "\"medals\"", "\"VULCAN\"", "\"TESLA\"", "\"19\"", "-0.5", "\\u0000", "\xc3\xa9"};

std::string mutate(std::string s, std::mt19937_64& rng) {
    int edits = 1 + int(rng() % 6);
    for (int e = 0; e < edits; ++e) {
        // pos may equal the size, which lets an insert append; erasing and overwriting need a byte
        // at pos and skip that case. Once a truncation at 0 has emptied the text, only an insert
        // changes it.
        size_t pos = s.empty() ? 0 : rng() % (s.size() + 1);
        switch (rng() % 4) {
            case 0: if (!s.empty() && pos < s.size()) s.erase(pos, 1 + rng() % 4); break;
            case 1: s.insert(pos, TOKENS[rng() % TOKENS.size()]); break;
            case 2: if (pos < s.size()) s[pos] = char(rng() % 256); break;
            case 3: s = s.substr(0, pos); break;  // truncation
        }
    }
    return s;
}

void check_ranges(const Game& g) {
    EXPECT_GE(g.prog.speed_lvl, 0);
    EXPECT_GE(g.prog.armor_lvl, 0);
    EXPECT_GE(g.prog.magnet_lvl, 0);
    EXPECT_GE(g.prog.rocket_lvl, 0);
    EXPECT_LE(g.prog.rocket_lvl, 10);
    EXPECT_GE(g.prog.unlocked, 1);
    EXPECT_LE(g.prog.unlocked, 24);
    EXPECT_GE(g.prog.diff_setting, 1);
    EXPECT_LE(g.prog.diff_setting, 3);
    // A failed ASSERT leaves only this function, so the caller has to look for failures itself.
    ASSERT_TRUE(g.prog.owned.count(0));
    for (auto [idx, lvl] : g.prog.owned) {
        EXPECT_GE(idx, 0);
        EXPECT_LT(idx, weapons_data::WEAPON_COUNT);
        EXPECT_GE(lvl, 0);
        EXPECT_LE(lvl, 10);
    }
    EXPECT_TRUE(g.prog.owned.count(g.prog.gun_sel));
    EXPECT_EQ(g.run.weapon_idx, g.prog.gun_sel);
    for (auto& [k, v] : g.prog.medals) {
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 3);
    }
    for (auto& [k, v] : g.prog.ach)
        for (auto f : v) EXPECT_TRUE(f == 0 || f == 1);
}

}  // namespace

TEST(SaveFuzz, MutatedFilesLoadIntoRange) {
    // The fixed seed repeats the same sequence of inputs on each run; the clock only decides how
    // far along it a run gets.
    std::mt19937_64 rng(20261230);
    Harness h({}, 512, false);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int runs = 0;
    while (std::chrono::steady_clock::now() < until && runs < 20000) {
        std::string text = mutate(SEEDS[rng() % SEEDS.size()], rng);
        { std::ofstream f(h.save_path(), std::ios::binary); f << text; }
        // A new Game each round, so nothing loaded from the previous input can hide a member this
        // one failed to set.
        Game g(*h.plat, {}, 1);
        g.logger.out_sink = g.logger.err_sink = [](const std::string&) {};
        g._load_save();
        check_ranges(g);
        // Most inputs do not load and are kept aside: one copy at a time is enough.
        if (!g.save_file.kept_as().empty()) std::remove((h.dir + "/data/" + g.save_file.kept_as()).c_str());
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "input: " << text;
            break;
        }
        ++runs;
    }
    // Guards against a pass that tried hardly any inputs. The round that breaks out is not
    // counted, so an early failure trips this too.
    EXPECT_GT(runs, 100);
}
