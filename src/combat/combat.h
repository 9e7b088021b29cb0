// The weapons and the combat: the gun levels, the main gun and the tesla, the laser beams
// and the aura, the side pods and engine flames, the projectiles' flight and every contact
// and hit. It owns the weapons' state between frames; the game hands it the shared services
// and the structs it works on, and the calls that lead back into the rest of the game (sound,
// coins, the boss, the HUD, the end of a run) as hooks filled in when the game builds it.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <map>
#include <random>
#include <string>
#include <vector>
#include "core/field.h"
#include "core/log.h"
#include "core/progress.h"
#include "core/records.h"
#include "core/run.h"
#include "core/screen.h"
#include "core/services.h"
#include "core/switches.h"
#include "gfx/look.h"
#include "platform/scene.h"
#include "tables/economy_kinds.h"
#include "tables/sfx.h"

class Audio;
namespace weapons_data { struct Weapon; }

// The calls out of the combat into what the game still owns.
struct CombatHooks {
    std::function<void(Sfx, double, double)> sfx;
    std::function<Audio*()> audio;  // none without a sound device
    std::function<void()> refresh_hud, refresh_hp_bar;
    // Coins: a drop, a kill's money (the whole coins of it and of the fraction carried from
    // kill to kill), the run's take-back.
    std::function<void(Vec2, int64_t, int64_t, CoinSource, bool)> drop_money;
    std::function<int64_t(double)> kill_money;
    std::function<void()> start_money_drop;
    std::function<void()> single_gone;  // a single-file enemy left the air
    // The boss: the live record (or none), damage, the hit counter, the mask queries.
    std::function<Boss*()> boss;
    std::function<void(double, Vec2)> boss_damage;
    std::function<void()> boss_hit;
    std::function<bool(Vec2, double)> boss_mask_hit;
    std::function<double(double, double)> boss_beam_hit;
    // The rest of the ship's destruction: the field cleared, the run ended and saved.
    std::function<void()> ship_lost;
    std::function<void(double, int)> rumble;  // strength 0..1, milliseconds
    std::function<std::string(const Sprite*)> vis;
    // The top-left corner of the HUD's icons at the field's bottom right; the flames keep
    // out of the corner below and right of it. None: no icons to keep clear.
    std::function<std::optional<Vec2>()> hud_icons_corner;
};

// The services are read by their own names (scene, look, rng, sw); the log through log().
class Combat : private Services {
public:
    // ---- Laser beams and tesla aura ------------------------------------------------------
    static constexpr int TESLA_AURA_TEX = 256;

    // ---- Flight, contacts and damage -----------------------------------------------------
    static constexpr double INTERCEPT_RADIUS = 60.0;
    static constexpr double HIT_W = 20.0, HIT_H = 16.0;  // the ship's hit box
    static constexpr int64_t HP_HIT = 1, HP_RAM = 3;
    static constexpr int64_t BIG_DOLLAR_ONE_IN = 25, BIG_DOLLAR_MULT = 10;
    static constexpr double ENEMY_W = 32.0, ENEMY_H = 26.0;  // every enemy's hit box
    static constexpr double PLAYER_H = 34.0;                 // the ship's sprite

    // ---- Side pods, rockets, muzzle flashes and engine flames -----------------------------
    static constexpr double POD_DX = 20.0, POD_DY = 0.0, POD_TOP = 9.0, POD_REST_DX = 26.0, POD_MIN_DX = 20.0,
                            POD_MAX_SEP = 62.0, POD_KICK = 3.4, POD_KICK_DAMP = 11.0;
    static constexpr double ROCKET_RATE = 1.3, ROCKET_RATE_STEP = 0.055, ROCKET_DMG = 1.0, ROCKET_DMG_STEP = 0.22;
    static constexpr double MUZZLE_LIFE = 0.07;
    static constexpr int MUZZLE_SPARKS = 3;
    static constexpr double FLAME_DX = 4.0, FLAME_TOP = 13.0, FLAME_SPARK_GAP = 0.07;
    // A flame ends this far above the HUD's icons, and is not drawn at all when less than
    // FLAME_MIN_LEN units of it would be left.
    static constexpr double FLAME_ICON_GAP = 1.0, FLAME_MIN_LEN = 3.0;

    // The game's screen, pause, running time, ship sprite and field height are read as they
    // change.
    Combat(const Services& s, Run& run, Field& field, Progress& prog, const double& time, const Screen& screen,
           const bool& paused, Sprite* const& ship, const double& view_h, CombatHooks hooks)
        : Services(s), run(run), field(field), prog(prog), time(time), screen(screen), paused(paused), ship(ship), VIEW_H_DYN(view_h), hooks(std::move(hooks)) {}
    Combat(const Combat&) = delete;
    Combat& operator=(const Combat&) = delete;

    // ---- What the weapons show and count (read by the root, the drivers and the tests) -----
    // The sprites are the combat's output to the field: reachable, owned here.
    const std::array<Sprite*, 3>& beam_nodes() const { return beam_nodes_; }
    Sprite* tesla_aura() const { return tesla_aura_; }
    Sprite* pod_a() const { return pod_a_; }
    Sprite* pod_b() const { return pod_b_; }
    Sprite* flame_a() const { return flame_a_; }
    Sprite* flame_b() const { return flame_b_; }
    double beam_tick() const { return beam_tick_; }
    double beam_hit_t() const { return beam_hit_t_; }
    double tesla_pulse() const { return tesla_pulse_; }
    double tesla_spark_t() const { return tesla_spark_t_; }
    Vec2 pod_pos_a() const { return pod_pos_a_; }
    Vec2 pod_off_a() const { return pod_off_a_; }
    Vec2 pod_off_b() const { return pod_off_b_; }
    double pod_kick_a() const { return pod_kick_a_; }
    Vec2 pod_ship_vel() const { return pod_ship_vel_; }
    int64_t intercept_hits() const { return intercept_hits_; }
    int64_t rocket_salvos() const { return rocket_salvos_; }
    int64_t gun_volleys() const { return gun_volleys_; }
    // The beams hidden with the play screen (the hums are the game's to silence).
    void hide_beams() { set_visible(beam_nodes_, false); }

    // For tests: states that play reaches only after many frames or by chance.
    void set_beam_tick_for_test(double t) { beam_tick_ = t; }
    void set_tesla_pulse_for_test(double p) { tesla_pulse_ = p; }
    void set_tesla_spark_for_test(double t) { tesla_spark_t_ = t; }
    void set_flame_spark_for_test(double t) { flame_spark_t_ = t; }
    void set_left_pod_for_test(Vec2 off, double kick) { pod_off_a_ = off; pod_kick_a_ = kick; }
    void reset_counts_for_test() { gun_volleys_ = 0; rocket_salvos_ = 0; }

    // ---- Gun levels (gun_levels.cpp) -----------------------------------------------------
    // Figures from `owned` and the catalogue. The ones taking a record read the level of the
    // weapon in play, `weapon_idx`.
    bool gun_owned(int64_t idx) const;
    int64_t gun_lvl(int64_t idx) const;
    int64_t gun_eff_lvl(int64_t idx) const;
    double gun_dmg(int64_t idx) const;
    double gun_rate(int64_t idx) const;
    double prog_dmg_scale(int64_t idx) const;
    std::string gun_color(int64_t idx) const;
    int64_t gun_price(int64_t idx) const;
    const std::vector<int64_t>& gun_costs(int64_t idx) const;
    int64_t gun_up_cost(int64_t idx, int64_t lvl) const;
    std::map<std::string, int64_t> owned_named() const;
    std::vector<double> beam_offsets(const weapons_data::Weapon& w) const;
    double beam_scale(const weapons_data::Weapon& w) const;
    int64_t chain_count(const weapons_data::Weapon& w) const;
    double plasma_explode(const weapons_data::Weapon& w) const;
    double tesla_radius(const weapons_data::Weapon& w) const;
    double tesla_fall(const weapons_data::Weapon& w, int64_t strike) const;

    // ---- Firing (firing.cpp) ---------------------------------------------------------------
    void fire();
    void fire_tesla(const weapons_data::Weapon& w);
    void spawn_bullet(const weapons_data::Weapon& w, double angle, double offset, int64_t pick = 0);
    TexturePtr procket_tex(Color col);
    TexturePtr smart_tex(Color col);
    TexturePtr chain_tex(Color col);
    TexturePtr bullet_tex(int mw, int mh, Color col);

    // ---- Flight, contacts and damage (projectiles.cpp, collisions.cpp) --------------------
    void update_bullets(double delta);
    void check_collisions();
    // Damage routes. `at` far off-field means no point of impact.
    void damage_enemy(Enemy* e, double dmg, Vec2 at = Vec2(-9999, -9999));
    void kill_enemy(Enemy* e);
    bool spend_bullet(size_t i);
    // The boss's mask along a projectile's last step; `at` is the first point that hit.
    bool boss_mask_swept(Vec2 p, Vec2 travel, double slack, Vec2& at) const;
    void explode_at(Vec2 c, double radius, double dmg = 3.0, Color core = Color(0, 0, 0, 0), double scale = 1.0,
                    Color flash = Color(0, 0, 0, 0));
    void chain_zap(Vec2 from, int64_t jumps, double dmg = 3.0, const std::vector<Enemy*>& skip = {});
    void bolt(Vec2 a, Vec2 b, Color col, double life = 0.18, double width = 1.0);

    // ---- Laser beams and tesla aura (beams.cpp) -------------------------------------------
    TexturePtr beam_tex();
    TexturePtr aura_tex();
    void build_beams();
    void build_tesla_aura();
    void update_beam(double delta);
    void update_tesla_aura(double delta);
    // Off the play screen: beams and aura hidden, both hums silent.
    void weapon_fx_off();

    // ---- Side pods, rockets, muzzle flashes and engine flames (side_pods.cpp) ---------------
    void build_flames();
    void build_side_pods();
    void update_flames(double delta);
    // A pod's position moved inside the field's width, so that it is drawn whole.
    Vec2 in_field(Vec2 pod) const;
    // Shortens a flame `dx` from the ship's centre line, stretched by `scale`, so that it ends
    // above the HUD's icons, or hides it when too little would be left.
    void keep_off_icons(Sprite& flame, float dx, Vec2& scale, const std::optional<Vec2>& corner) const;
    void update_muzzle(double delta);
    void update_side_pods(double delta);
    void snap_side_pods();
    Vec2 pod_want_offset(double side, Vec2 ship_vel) const;
    double side_rocket_rate() const;
    double side_rocket_dmg() const;
    void fire_side_rockets();
    void spawn_side_rocket(Vec2 start, double dmg, Color col);
    void muzzle(Vec2 rel, Vec2 at, Color col, Sprite* owner = nullptr);
    void engine_spark(Vec2 p, bool shown = true);  // `shown`: false throws the dice only

    // ---- Ship hits and death (player_hit.cpp) ---------------------------------------------
    void hit_player(int64_t dmg = 1);
    // `count` worthless coins flung from pos.
    void scatter_coins(Vec2 pos, int64_t count);

private:
    // ---- Laser beams and tesla aura ------------------------------------------------------
    std::array<Sprite*, 3> beam_nodes_{};
    double beam_tick_ = 0;      // seconds to the next laser damage tick
    double beam_hit_t_ = 0;     // brighter, wider look of a beam that is hitting
    double beam_ring_t_ = 0;    // pause before another hit ring
    Vec2 beam_hit_at_{-9999, -9999};  // last hit point of the tick; far off-field: none
    Sprite* tesla_aura_ = nullptr;
    double tesla_pulse_ = 0;    // 0..1, raised by every tesla strike
    double tesla_spark_t_ = 0;  // seconds to the next burst of nose sparks
    int64_t aura_log_frame_ = 0;  // frames of aura shown, for its periodic diagnostic line

    // ---- Flight, contacts and damage -----------------------------------------------------
    int64_t intercept_hits_ = 0;  // enemy projectiles shot down, for diagnostics
    struct PathHit { double t; Enemy* e; };
    std::vector<PathHit> path_hits_;   // scratch of the contact pass, kept between frames

    // ---- Side pods, rockets, muzzle flashes and engine flames -----------------------------
    Sprite* pod_a_ = nullptr;
    Sprite* pod_b_ = nullptr;
    Vec2 pod_pos_a_, pod_pos_b_;
    Vec2 pod_off_a_{-26, 0}, pod_off_b_{26, 0};
    double pod_kick_a_ = 0, pod_kick_b_ = 0;
    Vec2 pod_ship_prev_;
    Vec2 pod_ship_vel_;          // the ship's velocity as the pods saw it last frame
    Sprite* flame_a_ = nullptr;
    Sprite* flame_b_ = nullptr;
    double flame_spark_t_ = 0;
    int64_t rocket_salvos_ = 0;  // side-rocket volleys fired, for the side-rocket log
    int64_t gun_volleys_ = 0;    // volleys of the main gun since start-up (tesla: strikes)

    Run& run;
    Field& field;
    Progress& prog;
    const double& time;
    const Screen& screen;
    const bool& paused;
    Sprite* const& ship;
    const double& VIEW_H_DYN;
    CombatHooks hooks;
    void log(const std::string& line) { Services::log.line(line); }
};
