// The boss fight's calls back into what the game still owns: sound, the player's hits,
// coins, enemy shots and minions, the field's sweeps, the HUD and the beat grid.
#include "core/game.h"

BossHooks Game::_boss_hooks() {
    BossHooks h;
    h.sfx = [this](Sfx s, double pitch, double db) { _sfx(s, pitch, db); };
    h.ram_player = [this] { combat.hit_player(combat.HP_RAM); };
    h.drop_money = [this](Vec2 at, int64_t value, int64_t count, CoinSource src) { coins.drop(at, value, count, src); };
    h.ebullet = [this](Vec2 pos, Vec2 vel, double dmg, enemy_data::ShotKind kind) { return enemies.ebullet(pos, vel, dmg, kind); };
    h.new_enemy = [this](int64_t tier, bool big, enemy_data::Shape shape) { return enemies.new_enemy(tier, big, shape); };
    h.clear_field = [this] { _clear_field(); };
    h.clear_bullets = [this] { _clear_bullets(); };
    h.remove_boss = [this] { _remove_boss(); };
    h.refresh_boss_bar = [this] { hud.refresh_boss_bar(); };
    h.refresh_hud = [this] { hud.refresh(); };
    h.metric_line = [this](const std::string& line) { _metric_line(line); };
    h.music_t = [this] { return beat_clock.music_t(); };
    h.beat_pulse = [this] { return beat_clock.pulse(); };
    h.rhythm_ready = [this](double grid) { return beat_clock.ready(grid); };
    h.field_h = [this] { return view.h; };
    return h;
}
