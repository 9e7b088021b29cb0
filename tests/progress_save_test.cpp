// Progress on disk right after each event. The file is read back after one event and must
// differ from the file before it in exactly the members that event changes: a save that was
// skipped, made too early or that drops a member shows as a wrong difference.
#include <gtest/gtest.h>
#include <functional>
#include <nlohmann/json.hpp>
#include "harness.h"
#include "platform/files.h"

using nlohmann::json;

namespace {

json on_disk(const Harness& h) {
    std::string text;
    if (!files::read(h.save_path(), text)) return json("no file");
    return json::parse(text, nullptr, false);
}

// The members whose value differs between two saves, with their new value (null: gone).
json changed(const json& before, const json& after) {
    json out = json::object();
    if (!before.is_object() || !after.is_object()) return json("not an object");
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!before.contains(it.key()) || before[it.key()] != it.value()) out[it.key()] = it.value();
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!after.contains(it.key())) out[it.key()] = nullptr;
    return out;
}

// A player some way into the game, as the file the game starts from: money 20000; speed 2,
// armor 1, magnet 3, rockets 0; VULCAN at gun level 1, PLASMA at 4 and selected; levels up to
// 5 open; medals {"3": 2}; level 2 holds NO DAMAGE; normal difficulty; the system's language;
// the effects at 40 % and the music at 60 %.
// The test writes it, so a save that drops or garbles a member shows in the difference.
const char* LIVED_IN =
    R"({"ach":{"2":[1,0,0]},"armor":1,"diff":2,"gun":"PLASMA","lang":"","magnet":3,"medals":{"3":2},)"
    R"("money":20000,"music":1,"music_vol":60,"reduce_fx":0,"rocket":0,"sfx":1,"sfx_vol":40,"speed":2,"unlocked":5,"weapons":{"PLASMA":4,"VULCAN":1}})";

struct Player : Harness {
    Player() : Harness({}, 512, false) {
        files::write_atomic(save_path(), LIVED_IN);
        game->start();
    }
};

void tap(Harness& h, Vec2 at) {
    h.press(at);
    h.release(at);
    h.step();
}

// Hangar rows: speed, armor, magnet, rockets, then the weapon row, each 42 high from y 56.
Vec2 hangar_row(int i) { return {144, float(56 + 42 * i + 21)}; }
// Arsenal list rows from y 44; the price chip column starts at x 222.
Vec2 arsenal_name(int idx) { return {120, float(44 + 42 * idx + 21)}; }
Vec2 arsenal_chip(int idx) { return {250, float(44 + 42 * idx + 21)}; }
Vec2 settings_row(double top) { return {144, float(top + SettingsScreen::ROW_H / 2)}; }

void in_hangar(Harness& h) {
    h.game->_goto_hangar();
    h.step();
}
void in_arsenal(Harness& h) {
    h.game->_open_arsenal();
    h.step();
}
void in_settings(Harness& h) {
    h.game->_open_settings();
    h.step();
}

// Plays level `lvl` to its end through the fly-off with the given run tallies.
struct Tally { int64_t dmg, spawn, killed, cash_lost, cash_taken; };
void complete(Harness& h, int64_t lvl, Tally t) {
    Game& g = *h.game;
    g.sel_level = lvl;
    g._start_level();
    g._clear_field();
    g.run.run_dmg = t.dmg;
    g.run.run_spawn = t.spawn;
    g.run.run_killed = t.killed;
    g.run.run_cash_lost = t.cash_lost;
    g.run.run_cash_taken = t.cash_taken;
    g.run.ship_fly = true;
    for (int i = 0; i < 600 && g.screen != Screen::Complete; ++i) h.step();
    ASSERT_EQ(g.screen, Screen::Complete);
}

struct Event {
    const char* what;
    std::function<void(Harness&)> act;
    json want;  // exactly the members the event changes, with their new values
};

}  // namespace

TEST(ProgressSave, EachEventWritesExactlyWhatItChanged) {
    // Prices: upgrades 100, 150, 240, 466, ... by level; VULCAN's next level from 1 costs 20
    // (standard list), PLASMA's from 4 costs 250 (its own list); RAIL 1400, MISSILE 500.
    const Event events[] = {
        {"hangar: speed 2 -> 3 for 240", [](Harness& h) { in_hangar(h); tap(h, hangar_row(0)); },
         {{"speed", 3}, {"money", 19760}}},
        {"hangar: armor 1 -> 2 for 150", [](Harness& h) { in_hangar(h); tap(h, hangar_row(1)); },
         {{"armor", 2}, {"money", 19850}}},
        {"hangar: magnet 3 -> 4 for 466", [](Harness& h) { in_hangar(h); tap(h, hangar_row(2)); },
         {{"magnet", 4}, {"money", 19534}}},
        {"hangar: rockets 0 -> 1 for 100", [](Harness& h) { in_hangar(h); tap(h, hangar_row(3)); },
         {{"rocket", 1}, {"money", 19900}}},
        {"hangar: the selected PLASMA 4 -> 5 for 250", [](Harness& h) { in_hangar(h); tap(h, hangar_row(4)); },
         {{"weapons", {{"PLASMA", 5}, {"VULCAN", 1}}}, {"money", 19750}}},
        {"arsenal chip: VULCAN 1 -> 2 for 20, PLASMA stays selected",
         [](Harness& h) { in_arsenal(h); tap(h, arsenal_chip(0)); },
         {{"weapons", {{"PLASMA", 4}, {"VULCAN", 2}}}, {"money", 19980}}},
        {"arsenal chip: RAIL bought for 1400 and selected", [](Harness& h) { in_arsenal(h); tap(h, arsenal_chip(6)); },
         {{"weapons", {{"PLASMA", 4}, {"RAIL", 0}, {"VULCAN", 1}}}, {"gun", "RAIL"}, {"money", 18600}}},
        {"arsenal row: MISSILE bought for 500 and selected", [](Harness& h) { in_arsenal(h); tap(h, arsenal_name(3)); },
         {{"weapons", {{"MISSILE", 0}, {"PLASMA", 4}, {"VULCAN", 1}}}, {"gun", "MISSILE"}, {"money", 19500}}},
        {"arsenal row: the owned VULCAN selected", [](Harness& h) { in_arsenal(h); tap(h, arsenal_name(0)); },
         {{"gun", "VULCAN"}}},
        {"settings: sound off", [](Harness& h) { in_settings(h); tap(h, settings_row(SettingsScreen::SND_Y)); },
         {{"sfx", 0}}},
        {"settings: music off", [](Harness& h) { in_settings(h); tap(h, settings_row(SettingsScreen::MUS_Y)); },
         {{"music", 0}}},
        {"settings: the effects' volume 40 -> 30, tapped on the left of its bar",
         [](Harness& h) { in_settings(h); tap(h, {40, float(SettingsScreen::SND_Y + SettingsScreen::PIPS_DY + 6)}); },
         {{"sfx_vol", 30}}},
        {"settings: the music's volume 60 -> 70, tapped on the right of its bar",
         [](Harness& h) { in_settings(h); tap(h, {250, float(SettingsScreen::MUS_Y + SettingsScreen::PIPS_DY + 6)}); },
         {{"music_vol", 70}}},
        {"settings: normal -> hard", [](Harness& h) { in_settings(h); tap(h, settings_row(SettingsScreen::DIFF_Y)); },
         {{"diff", 3}}},
        {"settings: English -> Russian", [](Harness& h) { in_settings(h); tap(h, settings_row(SettingsScreen::LANG_Y)); },
         {{"lang", "ru"}}},
        // Completing the highest open level opens the next; all three earned with 40 coins
        // picked up pay 40 x 0.5 x 3 = 60. The medals are carried unchanged.
        {"complete level 5 of 5, all three, 40 coins",
         [](Harness& h) { complete(h, 5, {0, 30, 30, 0, 40}); },
         {{"unlocked", 6}, {"ach", {{"2", {1, 0, 0}}, {"5", {1, 1, 1}}}}, {"money", 20060}}},
        // An earlier level opens nothing; one achievement with 5 coins pays 2.5, rounded to 3.
        {"complete level 3 of 5, all money only, 5 coins",
         [](Harness& h) { complete(h, 3, {1, 30, 29, 0, 5}); },
         {{"ach", {{"2", {1, 0, 0}}, {"3", {0, 0, 1}}}}, {"money", 20003}}},
        // What was earned before stays earned; no coin picked up pays nothing.
        {"complete level 2 again, all enemies only, no coins",
         [](Harness& h) { complete(h, 2, {2, 30, 30, 1, 0}); },
         {{"ach", {{"2", {1, 1, 0}}}}}},
    };
    for (const Event& e : events) {
        SCOPED_TRACE(e.what);
        Player h;
        const json before = json::parse(LIVED_IN);
        e.act(h);
        EXPECT_EQ(changed(before, on_disk(h)), e.want);
    }
}

// Dying takes back the run's coins, and the file keeps the money of the level start.
TEST(ProgressSave, DyingKeepsNoneOfTheRunsCoinsOnDisk) {
    Player h;
    const json before = json::parse(LIVED_IN);
    Game& g = *h.game;
    g.sel_level = 2;
    g._start_level();
    g.prog.money += 300;  // collected during the run
    g.run.invuln = 0;
    g.combat.hit_player(99);
    h.steps(3);
    ASSERT_TRUE(g.run.game_over);
    EXPECT_EQ(changed(before, on_disk(h)), json::object());
}
