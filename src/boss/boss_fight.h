// The boss fight: the boss on the field, its catalogue record, its moves, attack clock,
// patterns, minions, hit mask and end. It owns the boss and the fight's state; the game
// hands it the shared services and the structs it works on, and the calls that lead back
// into the rest of the game (sound, the player's hits, coins, the HUD, the beat grid) as
// hooks filled in when the game builds it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include "core/field.h"
#include "core/log.h"
#include "core/progress.h"
#include "core/records.h"
#include "core/run.h"
#include "core/services.h"
#include "core/switches.h"
#include "gfx/look.h"
#include "platform/scene.h"
#include "tables/economy_kinds.h"
#include "tables/enemy_data.h"
#include "tables/sfx.h"

namespace boss_data { struct BossRec; struct Params; struct Attack; enum class Param; }

// The calls out of the fight into what the game still owns.
struct BossHooks {
    std::function<void(Sfx, double, double)> sfx;
    std::function<void()> ram_player;  // the player ran into the boss
    std::function<void(Vec2, int64_t, int64_t, CoinSource)> drop_money;
    std::function<Bullet*(Vec2, Vec2, double, enemy_data::ShotKind)> ebullet;
    std::function<std::unique_ptr<Enemy>(int64_t, bool, enemy_data::Shape)> new_enemy;
    std::function<void()> clear_field, clear_bullets, remove_boss;
    std::function<void()> refresh_boss_bar, refresh_hud;
    std::function<void(const std::string&)> metric_line;
    std::function<double()> music_t, beat_pulse;
    std::function<bool(double)> rhythm_ready;
    std::function<double()> field_h;  // the field's height: a tall window makes it taller
};

class BossFight {
public:
    static constexpr double WIN_TIME = 3.0;  // from the boss's end to the flight up
    static constexpr int64_t GUEST_MAX = 2;
    static constexpr double GUEST_GAP = 7.0;
    static inline const Color FLASH_TINT{2.4f, 1.7f, 2.0f, 1.0f};  // the boss on a hit

    // `clock` is the game's running time, read as it advances.
    BossFight(const Services& s, Run& run, Field& field, Progress& prog, const double& clock, BossHooks hooks);
    BossFight(const BossFight&) = delete;
    BossFight& operator=(const BossFight&) = delete;

    // ---- The fight (boss_fight.cpp) ----------------------------------------------------
    void start(const std::string& lang);
    void update(double delta);
    void damage(double dmg, Vec2 at = Vec2(-9999, -9999));
    void die();  // boss_defeat.cpp
    TexturePtr tex(int64_t lvl);
    MaterialPtr glow(int64_t lvl);  // the halo of the level's boss, in its body colour
    double mod(boss_data::Param key, double fallback = 0.0) const;

    // ---- The hit mask (boss_hit.cpp) -----------------------------------------------------
    // Whether a point, widened by `slack`, touches a filled cell of the boss's mask.
    bool mask_hit(Vec2 p, double slack = 0.0) const;
    // The mask cell (column, row) under a point; false outside the mask.
    bool mask_cell(Vec2 p, int& col, int& row) const;
    bool cell_filled(int col, int row) const;
    // Bottom edge of the lowest filled cell under a vertical beam; -9999: no hit.
    double beam_hit(double x, double half_w) const;
    // "--masktest": probes of every boss's mask, written to the log (boss_mask.cpp).
    static void mask_test(Log& log, const std::string& lang);

    // ---- Attacks (boss_attacks.cpp, boss_patterns.cpp, boss_minions.cpp) ---------------
    const boss_data::Attack& phase_atk() const;
    void attack_timers(double delta);
    void fire(const boss_data::Attack& atk, bool is_echo = false);
    Vec2 aim_point() const;
    void aimed(int64_t n);
    void fan(int64_t n);
    void columns(int64_t n, double step);
    void sides(int64_t n);
    void ring(int64_t n);
    void drops(int64_t n, double speed, double size);
    void mirror(int64_t n);
    void wall(double gap);
    void rockets(int64_t n);
    void orbit(int64_t n);
    void seg(int64_t n);
    Bullet* bullet(Vec2 vel, Vec2 pos, double size = 6.0);
    void guest(int64_t k = 1);
    void move(double delta);  // boss_move.cpp

    std::unique_ptr<Boss> boss;
    const boss_data::BossRec* boss_arch = nullptr;  // the level's catalogue record
    const boss_data::Params* boss_mod = nullptr;    // its modifiers
    std::string boss_title;
    double boss_spawn_t = 0;   // the clock at arrival: the armour cycle's origin
    int64_t boss_hits = 0;     // player hits on the boss, for diagnostics
    double boss_guest_cd = 0;  // pause before another minion may come
    bool boss_shot_pending = false;  // a shot that is due and waits for its grid line

private:
    void log(const std::string& line) { log_.line(line); }

    Scene& scene;
    Look& look;
    std::mt19937_64& rng;
    const Log& log_;
    Run& run;
    Field& field;
    Progress& prog;
    const Switches& sw;
    const double& time;
    BossHooks hooks;
};
