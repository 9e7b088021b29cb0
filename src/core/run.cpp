// A run of one level: start, completion, and clearing the field.
#include <algorithm>
#include <cmath>
#include "core/format.h"
#include "core/game.h"
#include "core/sat.h"

void Game::_start_level() {
    paused = false;
    _hide_pause();
    level = std::clamp<int64_t>(sel_level, 1, 24);
    diff = sw.debug_diff_set ? std::clamp<int64_t>(sw.debug_diff, 1, 3) : std::clamp<int64_t>(diff_setting, 1, 3);
    screen = Screen::Play;
    game_over = false;
    finger_follow = false;
    money_frac = 0;
    wave = sw.debug_wave > 0 ? sw.debug_wave : 1;
    wave_clock = 0;
    wave_break = 0;
    boss_next = false;
    level_start_money = money;
    money_drop_t = -1;
    level_clock = 0;
    boss_dead = false;
    ach_mult = 1.0;
    ach_bonus_money = 0;
    run_money_kills = run_money_boss = run_dmg = run_spawn = run_killed = 0;
    run_cash_spawn = run_cash_taken = run_cash_lost = 0;
    result_btn = 0;
    hp_max = _max_hp();
    hp = hp_max;
    invuln = 2.0;
    fire_cd = 0;
    weapon_idx = gun_sel;
    player_x = VIEW_W / 2;
    player_y = 360 + EXTRA_Y;
    ship_anchor = {float(player_x), float(player_y)};
    rocket_cd = 0.7;
    _snap_side_pods();
    boss_win_t = 0;
    ship_fly = false;
    if (ship) { _place_ship(); ship->visible = true; }
    _hide_gameover_caption();
    _clear_field();
    _remove_boss();
    _free_pickups();
    _reset_ach_hud();
    _show_hud();
    _refresh_hud();
    _refresh_hp_bar();
    _start_wave();
}

void Game::_complete_level() {
    screen = Screen::Complete;
    game_over = false;
    log(fmt("УРОВЕНЬ %lld пройден за %.1f с (сложность %d)", (long long)(level), level_clock, int(diff)));
    _clear_field();
    _remove_boss();
    if (level >= unlocked) unlocked = std::min<int64_t>(24, level + 1);
    if (sel_level == level && level + 1 <= unlocked) sel_level = level + 1;
    std::array<int64_t, 3> flags{run_dmg == 0 ? 1 : 0, run_killed >= run_spawn ? 1 : 0, run_cash_lost == 0 ? 1 : 0};
    _ach_merge(level, flags);
    int n = int(flags[0] + flags[1] + flags[2]);
    ach_mult = 1 + 0.5 * n;
    ach_bonus_money = int64_t(std::round(double(run_cash_taken) * 0.5 * n));  // halves away from zero
    if (ach_bonus_money > 0) money = sat::add(money, ach_bonus_money);
    log(fmt("бонус за достижения: x%.1f, монет +%lld (собрано %lld)", ach_mult, (long long)(ach_bonus_money), (long long)(run_cash_taken)));
    _free_pickups();
    _save();
    _hide_screens();
    _show_complete();
    _sfx(Sfx::Win, 1.0, -3);
}

template <class T>
static void release_all(Scene& scene, std::vector<std::unique_ptr<T>>& list) {
    for (auto& r : list) scene.free(r->node);
    list.clear();
}

void Game::_clear_field() {
    _clear_bullets();
    release_all(scene, field.enemies);
    single_air = 0;
}

void Game::_clear_bullets() {
    release_all(scene, field.bullets);
    release_all(scene, field.ebullets);
    release_all(scene, field.ebeams);
}

void Game::_free_pickups() {
    release_all(scene, field.pickups);
    _clear_floaters();
}

void Game::_remove_boss() {
    if (boss) {
        scene.free(boss->node);
        boss.reset();
    }
    _hide_boss_bar();
    if (screen == Screen::Play) _refresh_hud();
}
