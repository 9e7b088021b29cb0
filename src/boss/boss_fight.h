// The boss fight: the boss on the field, its catalogue record, its moves, attack clock,
// patterns, minions, hit mask and end. It owns the boss and the fight's state; the game
// hands it the shared services and the structs it works on, and the calls that lead back
// into the rest of the game (sound, the player's hits, coins, the HUD, the beat grid) as
// hooks filled in when the game builds it.
#pragma once
#include <array>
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
    std::function<void(double, int)> rumble;  // strength 0..1, milliseconds
};

// The services are read by their own names (scene, look, rng, sw); the log through log().
class BossFight : private Services {
public:
    static constexpr double WIN_TIME = 3.0;  // from the boss's end to the flight up
    static constexpr int64_t GUEST_MAX = 2;
    static constexpr double GUEST_GAP = 7.0;
    // A hit lights the boss for FLASH_TIME: its colours FLASH_MIX of the way to white, never
    // all of it, so body and detail stay apart; drawn FLASH_POP larger. However fast the hits
    // come, at most FLASH_MAX flashes start in any second (one with reduced flashing).
    static constexpr double FLASH_TIME = 0.12, FLASH_MIX = 0.3, FLASH_POP = 1.06;
    static constexpr int FLASH_MAX = 3;
    // The field holds still this long when the boss enters a new phase and when it dies.
    static constexpr double PHASE_HOLD = 0.07, DEATH_HOLD = 0.1;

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
    int64_t phase_at(double hp) const;  // 1..3 by the share of hit points left

    // ---- The flash and the weight of its blows (boss_flash.cpp) ----------------------------
    // The boss's mask in its flash colours.
    static MaskPalette flash_palette(const boss_data::BossRec& b);
    TexturePtr flash_tex(int64_t lvl);
    // Starts a flash unless enough have started within the last second; true if it did.
    bool start_flash();
    // The field shakes and holds on a new phase and on the boss's end.
    void phase_blow();
    void death_blow();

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

    // ---- What the rest of the game reads ------------------------------------------------
    // The boss on the field, or none: the fight's output that combat, the ship and the HUD see.
    Boss* boss() { return boss_.get(); }
    const Boss* boss() const { return boss_.get(); }
    const std::unique_ptr<Boss>& boss_slot() const { return boss_; }  // the HUD watches it
    const std::string& boss_title() const { return boss_title_; }
    double boss_spawn_t() const { return boss_spawn_t_; }
    double fight_t() const { return fight_t_; }
    int64_t boss_hits() const { return boss_hits_; }
    double guest_cd() const { return boss_guest_cd_; }
    bool shot_pending() const { return boss_shot_pending_; }
    static constexpr double PAY_EVERY = 0.5;  // the fight pays 100 for each of these it lasts

    // The player's fire landed on the boss (the diagnostics' count).
    void count_hit() { ++boss_hits_; }
    // The boss leaves the field: its sprite freed, its record gone.
    void remove();

    // ---- For tests: states that play reaches only slowly --------------------------------------
    // A bare boss record with no sprite and no catalogue state, as the hits, the HUD and the music see it.
    Boss& place_for_test() {
        boss_ = std::make_unique<Boss>();
        return *boss_;
    }
    // The record dropped as it stands, its sprite (if any) left to the scene.
    void drop_for_test() { boss_.reset(); }
    void set_fight_t_for_test(double t) { fight_t_ = t; }
    void set_guest_cd_for_test(double cd) { boss_guest_cd_ = cd; }

private:
    void log(const std::string& line) { Services::log.line(line); }

    Run& run;
    Field& field;
    Progress& prog;
    const double& time;
    BossHooks hooks;
    // When the latest flashes started, newest first (by the game's clock).
    std::array<double, FLASH_MAX> flash_starts_;

    std::unique_ptr<Boss> boss_;
    const boss_data::BossRec* boss_arch_ = nullptr;  // the level's catalogue record
    const boss_data::Params* boss_mod_ = nullptr;    // its modifiers
    std::string boss_title_;
    double boss_spawn_t_ = 0;   // the clock at arrival: the armour cycle's origin
    double fight_t_ = 0;        // the fight's own field time: a hit-stop holds it, as it holds the fight
    int64_t boss_hits_ = 0;     // player hits on the boss, for diagnostics
    double boss_guest_cd_ = 0;  // pause before another minion may come
    bool boss_shot_pending_ = false;  // a shot that is due and waits for its grid line
};
