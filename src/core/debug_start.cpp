// Where the switches start the game (level, difficulty, upgrades, faked progress, the entry
// screen), and two helpers of the diagnostic lines: the balance log and a sprite's visibility.
// The drivers are in src/drivers/.
#include <algorithm>
#include <cstdlib>
#include "core/game.h"
#include "platform/files.h"
#include "tables/weapons_data.h"

void Game::_apply_debug_start() {
    if (sw.debug_level_set) {
        run.level = sel_level = std::clamp<int64_t>(sw.debug_level, 1, 24);
        prog.unlocked = std::max(prog.unlocked, run.level);
    }
    if (sw.debug_diff_set) run.diff = std::clamp<int64_t>(sw.debug_diff, 1, 3);
    if (sw.debug_wpn) prog.gun_sel = run.weapon_idx = sw.debug_wpn - 1;
    if (sw.upg_debug_set) {
        // A negative level would steer backwards or leave the ship without hit points.
        int64_t n = std::max<int64_t>(0, sw.upg_debug);
        prog.speed_lvl = prog.armor_lvl = prog.magnet_lvl = prog.rocket_lvl = n;
        int64_t g = std::min<int64_t>(10, n);
        for (int64_t i = 0; i < weapons_data::WEAPON_COUNT; ++i) prog.owned[i] = g;
        run.hp_max = _max_hp();
        run.hp = run.hp_max;
    }
    if (sw.debug_levelinfo) enemies.print_levelinfo(lang, Controls::PLAYER_W, Controls::PLAYER_H);
    if (sw.mask_test) BossFight::mask_test(logger, lang);
    if (sw.roster_print) enemies.print_roster(lang);
    if (sw.debug_fake) {
        prog.unlocked = 7;
        prog.medals = {{"1", 3}, {"2", 2}, {"3", 3}, {"4", 1}, {"5", 1}, {"6", 1}};
        prog.ach["1-1"] = {1, 1, 1}; prog.ach["1-2"] = {1, 0, 0}; prog.ach["1-3"] = {0, 0, 0};
        prog.ach["2-1"] = {1, 1, 0}; prog.ach["2-2"] = {0, 1, 0}; prog.ach["2-3"] = {0, 0, 0};
        prog.ach["3-1"] = {1, 1, 1}; prog.ach["3-2"] = {1, 1, 1}; prog.ach["3-3"] = {1, 1, 1};
    }
    if (sw.debug_death) auto_play = controls.demo = true;
    if (sw.boss_test || sw.big_test || sw.ach_test) auto_play = true;

    if (auto_play || sw.magnet_test || sw.debug_boss || sw.boss_test) {
        _start_level();
        if (sw.debug_boss || sw.boss_test) _start_boss();
        if (sw.big_show) {
            coins.drop({110, 210}, 1, 1);
            coins.drop({178, 210}, 10, 1, CoinSource::Kill, true);
            for (auto& p : field.pickups) { p->delay = 99; p->vel = {}; }
        }
        if (sw.magnet_test) {
            for (double dy : {70.0, 110.0, 150.0}) coins.drop({float(run.player_x), float(run.player_y - dy)}, 1, 1);
            for (auto& p : field.pickups) { p->delay = 0; p->vel = {}; }
        }
        return;
    }
    if (sw.debug_shop || sw.debug_arsenal || sw.debug_hangar) {
        if (sw.ars_test) prog.money = 240;
        _goto_hangar();
        if (sw.debug_shop) {
            prog.money = 600;
            hud.refresh();
            _goto_hangar();
            if (sw.debug_buy) {
                purchases.buy(Upgrade::Speed);
                purchases.buy(Upgrade::Armor);
                purchases.buy(Upgrade::Magnet);
                purchases.buy_gun(1);
                purchases.buy_gun(1);
            }
        }
        if (sw.debug_arsenal) {
            _open_arsenal();
            if (sw.debug_cursor > 0) arsenal.set_cursor(sw.debug_cursor - 1);
        }
        return;
    }
    _goto_title();
    if (sw.debug_settings || sw.debug_controls || sw.debug_about) _open_settings();
    if (sw.debug_controls) _open_controls();
    else if (sw.debug_about) _open_about();
    if (sw.debug_levels) _open_levels();
    if (sw.debug_result) {
        run.run_dmg = 2; run.run_spawn = 44; run.run_killed = 42; run.run_cash_spawn = 31; run.run_cash_taken = 29;
        run.run_cash_lost = 2; run.run_money_kills = 26; run.run_money_boss = 40; run.ach_bonus_money = 14;
        // Where a real completion leaves the ship: above the top after its fly-off, so its
        // pods and engine flames stay out of the picture.
        run.player_y = Run::FLY_OFF_Y;
        run.ship_anchor = {float(run.player_x), float(run.player_y)};
        _place_ship();
        screen = Screen::Complete;
        hud.hide();
        results.open();
    }
}

std::string Game::_vis(const Sprite* s) const { return (s && !s->freed && s->visible) ? "да" : "нет"; }

void Game::_metric_line(const std::string& line) {
    const char* env = std::getenv("BAL_METRIC");
    std::string name = (env && *env) ? env : "metrics.log";
    // The variable names a file, not a path: keep only its last component so it cannot
    // write outside the log folder.
    size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") name = "metrics.log";
    // In the player's data folder, which is theirs to write (the game's own files may be
    // anyone's, or read-only), in a folder of its own: a scratch copy of the save takes
    // only the files beside it, so the log never grows into every copy.
    const std::string data = plat.player_data_dir();
    if (data.empty()) return;
    std::string dir = files::join(data, "bal-logs");
    if (!files::is_dir(dir)) files::make_dir(dir);
    files::append(files::join(dir, name), line + "\n");
}
