// The combat's calls back into what the game still owns: sound, coins, the enemies' count in
// the air, the boss, the HUD and the end of a run when the ship is destroyed.
#include "core/game.h"

static_assert(Combat::ENEMY_W == Enemies::ENEMY_W && Combat::ENEMY_H == Enemies::ENEMY_H, "one enemy hit box");
static_assert(Combat::PLAYER_H == Controls::PLAYER_H, "one ship height");

CombatHooks Game::_combat_hooks() {
    CombatHooks h;
    h.sfx = [this](Sfx s, double pitch, double db) { _sfx(s, pitch, db); };
    h.audio = [this] { return snd.get(); };
    h.refresh_hud = [this] { hud.refresh(); };
    h.refresh_hp_bar = [this] { hud.refresh_hp(); };
    h.drop_money = [this](Vec2 at, int64_t value, int64_t count, CoinSource src, bool big) {
        coins.drop(at, value, count, src, big);
    };
    h.kill_money = [this](double value) { return coins.take_kill_money(value); };
    h.start_money_drop = [this] { coins.start_money_drop(); };
    h.single_gone = [this] { enemies.single_gone(); };
    h.boss = [this] { return boss_fight.boss(); };
    h.boss_damage = [this](double dmg, Vec2 at) { boss_fight.damage(dmg, at); };
    h.boss_hit = [this] { boss_fight.count_hit(); };
    h.boss_mask_hit = [this](Vec2 p, double slack) { return boss_fight.mask_hit(p, slack); };
    h.boss_beam_hit = [this](double x, double half_w) { return boss_fight.beam_hit(x, half_w); };
    h.ship_lost = [this] {
        ach.lose_all();
        _clear_field();
        _remove_boss();
        run.game_over = true;
        screen = Screen::GameOver;
        run.go_delay = 1.3;
        game_over.hide_caption();
        hud.drop_banner();
        hud.refresh_hp();
        _save();  // the end of a run: the file holds what is left
    };
    h.vis = [this](const Sprite* s) { return _vis(s); };
    h.hud_icons_corner = [this] { return ach.hud_corner(); };
    h.rumble = [this](double strength, int ms) { plat.rumble(strength, ms); };
    return h;
}
