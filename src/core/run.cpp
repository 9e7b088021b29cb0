// A run of one level: start, completion, and clearing the field.
#include <algorithm>
#include <cmath>
#include "core/format.h"
#include "core/game.h"
#include "core/sat.h"
#include "l10n/l10n.h"
#include "tables/boss_data.h"
#include "tables/levels.h"

// Resets the run's figures first, then empties the field, and starts the first wave last, since
// _clear_field would free any enemy spawned earlier.
void Game::_start_level() {
    paused = false;
    pause_panel.hide();
    run.level = std::clamp<int64_t>(sel_level, 1, 24);
    // A difficulty from the debug switch wins over the saved setting; either is held to 1..3.
    run.diff = sw.debug_diff_set ? std::clamp<int64_t>(sw.debug_diff, 1, 3) : std::clamp<int64_t>(prog.diff_setting, 1, 3);
    screen = Screen::Play;
    run.game_over = false;
    controls.finger_follow = false;
    coins.new_run();
    run.wave = sw.debug_wave > 0 ? sw.debug_wave : 1;
    enemies.reset_for_level();
    run.level_start_money = prog.money;
    run.level_clock = 0;
    run.hold = 0;
    run.boss_dead = false;
    run.ach_mult = 1.0;
    run.ach_bonus_money = 0;
    run.run_money_kills = run.run_money_boss = run.run_dmg = run.run_spawn = run.run_killed = 0;
    run.run_cash_spawn = run.run_cash_taken = run.run_cash_lost = 0;
    results.set_cursor(0);
    run.hp_max = _max_hp();
    run.hp = run.hp_max;
    run.invuln = 2.0;
    run.fire_cd = 0;
    run.weapon_idx = prog.gun_sel;
    run.player_x = VIEW_W / 2;
    run.player_y = 360 + view.extra_y;
    run.ship_anchor = {float(run.player_x), float(run.player_y)};
    run.rocket_cd = 0.7;
    combat.snap_side_pods();
    run.boss_win_t = 0;
    run.ship_fly = false;
    if (ship) { _place_ship(); ship->visible = true; }
    game_over.hide_caption();
    _clear_field();
    _remove_boss();
    _free_pickups();
    ach.reset_hud();
    hud.show();
    hud.refresh();
    hud.refresh_hp();
    enemies.start_wave();
}

void Game::_complete_level() {
    // Set before _remove_boss, which refreshes the HUD only while the screen is still Play.
    screen = Screen::Complete;
    run.game_over = false;
    log(fmt("УРОВЕНЬ %lld пройден за %.1f с (сложность %d)", (long long)(run.level), run.level_clock, int(run.diff)));
    _clear_field();
    _remove_boss();
    // Finishing level 5 with 5 unlocked opens 6; replaying 3 changes nothing, and 24 is the
    // ceiling.
    if (run.level >= prog.unlocked) prog.unlocked = std::min<int64_t>(24, run.level + 1);
    // The selection moves on only if it still points at this level. After 24 it stays, as 25 is
    // never unlocked.
    if (sel_level == run.level && run.level + 1 <= prog.unlocked) sel_level = run.level + 1;
    // In order: no damage taken, every spawned enemy killed, no cash lost.
    std::array<int64_t, 3> flags{run.run_dmg == 0 ? 1 : 0, run.run_killed >= run.run_spawn ? 1 : 0, run.run_cash_lost == 0 ? 1 : 0};
    ach.merge(run.level, flags);
    int n = int(flags[0] + flags[1] + flags[2]);
    run.ach_mult = 1 + 0.5 * n;
    // Each flag adds half of the cash taken: 25 with one flag gives 12.5, rounded to 13.
    run.ach_bonus_money = int64_t(std::round(double(run.run_cash_taken) * 0.5 * n));  // halves away from zero
    if (run.ach_bonus_money > 0) prog.money = sat::add(prog.money, run.ach_bonus_money);
    log(fmt("бонус за достижения: x%.1f, монет +%lld (собрано %lld)", run.ach_mult, (long long)(run.ach_bonus_money), (long long)(run.run_cash_taken)));
    _free_pickups();
    // Saved only after the unlock, the flags and the bonus are in, so one write holds them all.
    _save();
    _hide_screens();
    results.open();
    _sfx(Sfx::Win, 1.0, -3);
}

template <class T>
static void release_all(Scene& scene, std::vector<std::unique_ptr<T>>& list) {
    // The nodes go first: clearing the list destroys the records that point to them.
    for (auto& r : list) scene.free(r->node);
    list.clear();
}

void Game::_clear_field() {
    // Bullets hold raw pointers to enemies (hit, lock), so they are released before the enemies
    // are.
    _clear_bullets();
    release_all(scene, field.enemies);
    enemies.clear_singles();
}

void Game::_clear_bullets() {
    release_all(scene, field.bullets);
    release_all(scene, field.ebullets);
    release_all(scene, field.ebeams);
}

void Game::_free_pickups() {
    release_all(scene, field.pickups);
    coins.clear_floaters();
}

void Game::_remove_boss() {
    boss_fight.remove();
    boss_card.hide();
    hud.hide_boss_bar();
    if (screen == Screen::Play) hud.refresh();
}

// Finished waves plus the part of the current one: halfway through wave 3 of 10 is (2 + 0.5) / 10
// = 0.25. A wave without a duration counts as just begun.
double Game::_level_share() const {
    const int64_t waves = std::max<int64_t>(1, levels::waves_for(run.level, run.diff));
    const WaveState& w = enemies.waves();
    const double in_wave = w.wave_dur > 0 ? std::clamp(w.wave_clock / w.wave_dur, 0.0, 1.0) : 0.0;
    return std::clamp((double(run.wave - 1) + in_wave) / double(waves), 0.0, 1.0);
}

void Game::_start_boss() {
    // The fight starts before the card is shown, as the card takes its title from it.
    boss_fight.start(lang);
    const boss_data::BossRec& rec = boss_data::get_boss(run.level);
    boss_card.show(l10n::tx("boss_warning"), l10n::tx("boss"), boss_fight.boss_title(), Color::hex(rec.pal[0].c_str()),
                   prog.reduce_fx);
}
