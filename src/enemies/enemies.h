// The enemies and their waves: the wave director's timeline, the formation and its attack
// runs, squadrons, lone attackers, enemy projectiles and beams, and the building of enemy
// records. It owns the director's and the formation's state; the enemies themselves, their
// shots and beams live in the field. What it needs from the rest of the game (sound, the
// beat grid, the ship being hit, the boss's arrival) comes in through its hooks.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include "core/field.h"
#include "core/log.h"
#include "core/run.h"
#include "core/services.h"
#include "core/switches.h"
#include "gfx/look.h"
#include "platform/platform.h"
#include "tables/levels.h"
#include "tables/sfx.h"

namespace enemy_data { struct GroupScheme; }

// Calls out of the enemies into the rest of the game; the root fills them in.
struct EnemyHooks {
    std::function<void(Sfx, double pitch, double db)> sfx;
    // The beat grid: music time (-1 without a clock), the wait to the next line of `grid`,
    // whether a line of `grid` is due now, the beat's pulse and the formation's sway.
    std::function<double()> music_t;
    std::function<double(double grid)> rhythm_wait;
    std::function<bool(double grid)> rhythm_ready;
    std::function<double()> beat_pulse;
    std::function<double()> sway_phase;
    std::function<void(int64_t dmg)> hit_player;
    std::function<void()> start_boss;
    std::function<void()> refresh_hud;
    // Whether the waves run now: the play screen, and no boss on the field.
    std::function<bool()> waves_due;
    // The game's clock, in seconds (hovering lone attackers move by it).
    std::function<double()> clock;
};

// The layout the enemies fly in; it changes when the window does.
struct EnemyView {
    double field_h = VIEW_H;       // the field's height in units
    double player_start_y = 440;   // where the ship starts: dives aim above it
};

// The wave director's and the formation's timeline: where the wave stands, what comes next
// and the attack timers. Enemies owns and writes it; others read it through `waves()`.
struct WaveState {
    double wave_clock = 0, wave_break = 0;
    bool boss_next = false;
    int64_t single_air = 0;
    double wave_dur = 0;
    levels::WaveKind wave_kind = levels::WaveKind::Formation;
    std::string form_scheme = "klassika"; // the latest formation wave's scheme; the dives keep using it
    int64_t group_next = 0;
    bool group_once = false;
    double raid_next = 0, duo_timer = 0, single_timer = 0;
    bool single_done = false;
    // Formation fire and dive timers; their start values come from the spawners.
    double shoot_timer = 1.5, dive_timer = 3.0;
    // Events that are due and wait for their grid line: formation shot and dive; and the
    // director's one extra wait for the beat after a break.
    bool shoot_pending = false, dive_pending = false;
    bool wave_sync_done = false;
};

// The services are read by their own names (scene, look, rng, plat, sw); the log through log().
class Enemies : private Services {
public:
    // Formation geometry: the slot of column c, row r is (FORM_X + COL_STEP c, FORM_Y + ROW_STEP r).
    static constexpr int COLS = 6, ROWS = 3;
    static constexpr double FORM_X = 34.0, FORM_Y = 78.0, COL_STEP = 44.0, ROW_STEP = 34.0;
    static constexpr double WAVE_BREAK = 1.0;      // break between waves
    static constexpr double WAVE_MIN_CLEAR = 1.2;  // a wave cannot end by being cleared before this
    static constexpr double ENEMY_W = 32.0, ENEMY_H = 26.0;  // also every enemy's hit box

    Enemies(const Services& s, Run& run, Field& field);
    Enemies(const Enemies&) = delete;
    Enemies& operator=(const Enemies&) = delete;

    // The calls into the rest of the game and the current layout (asked for where it is
    // used); the root hands them over once, before the first frame.
    void attach(EnemyHooks hooks, std::function<EnemyView()> view);
    const EnemyHooks& hooks() const { return hooks_; }

    const WaveState& waves() const { return waves_; }
    // A new level starts at its first wave's beginning, with no boss due.
    void reset_for_level();
    // The field was swept: no lone attacker is up any more.
    void clear_singles() { waves_.single_air = 0; }
    // A lone attacker left the field (shot down or flown off).
    void single_gone();

    // For tests: states that play reaches only slowly, set at once.
    void set_wave_clock_for_test(double t) { waves_.wave_clock = t; }
    void set_wave_break_for_test(double t) { waves_.wave_break = t; }
    void set_shoot_timer_for_test(double t) { waves_.shoot_timer = t; }
    void set_dive_timer_for_test(double t) { waves_.dive_timer = t; }
    void set_single_air_for_test(int64_t n) { waves_.single_air = n; }
    void set_single_done_for_test(bool done) { waves_.single_done = done; }
    void set_wave_kind_for_test(levels::WaveKind kind) { waves_.wave_kind = kind; }
    void set_form_scheme_for_test(const std::string& scheme) { waves_.form_scheme = scheme; }
    void set_group_next_for_test(int64_t n) { waves_.group_next = n; }

    // ---- Wave director (wave_director.cpp) ------------------------------------------------
    void end_wave();
    bool wave_may_end() const;
    int64_t alive_enemies() const;
    std::string next_group_id();
    std::string pick_form_scheme();
    std::string pick_single_id();
    void check_wave(double delta);
    void start_wave();
    void print_roster(const std::string& lang);
    // "--levelinfo"; ship_w × ship_h is the ship's sprite, told beside its hit box.
    void print_levelinfo(const std::string& lang, double ship_w, double ship_h);

    // ---- Formation flight and attack runs (formation.cpp) ---------------------------------
    void start_dive();
    void send_attacker(Enemy* e, enemy_data::DiveMode mode, double dx = 0.0, double slow = 1.0);
    void formation_volley();
    void enemy_shoot();
    int64_t attacker_count() const;
    std::vector<Enemy*> formation_idle() const;
    Enemy* nearest_by_x(const std::vector<Enemy*>& list) const;
    Enemy* edge_by_x(const std::vector<Enemy*>& list, int side) const;
    std::vector<Enemy*> sorted_by_x(const std::vector<Enemy*>& list) const;
    void update_enemies(double delta);

    // ---- Spawners (spawners.cpp). One unit of a general squadron: its route, when it starts
    // and how long the route takes at speed 1.
    struct SquadUnit {
        Vec2 p0, p1, p2, p3;
        double delay = 0, dur = 1;
    };
    void spawn_wave();
    void spawn_wave_dendi();
    void spawn_group(const std::string& id);
    void spawn_meteor();
    void spawn_reinforcement();
    void spawn_squadron(const std::vector<SquadUnit>& units, bool count_stats = true);

    // ---- Lone attackers (singles.cpp) -------------------------------------------------------
    void spawn_single(const std::string& id, int64_t tier_override = -1);
    void spawn_duo();
    void update_single(Enemy* e, double delta);
    void single_fire(Enemy* e);

    // ---- Enemy projectiles and beams (enemy_fire.cpp) --------------------------------------
    EBeam* ebeam(Vec2 from, Vec2 dir, double length, int64_t dmg = 1, double warn = 0.55, double fire = 0.32);
    bool beam_hits_player(const EBeam& b) const;
    TexturePtr ebeam_tex();
    void update_ebullets(double delta);
    // A new enemy projectile, already in the field's `ebullets`.
    Bullet* ebullet(Vec2 pos, Vec2 vel, double dmg = 1.0, enemy_data::ShotKind kind = enemy_data::ShotKind::Bolt);
    void update_ebeams(double delta);

    // ---- Enemy construction (enemy_build.cpp) ----------------------------------------------
    std::unique_ptr<Enemy> new_enemy(int64_t tier, bool big = false, enemy_data::Shape shape = enemy_data::Shape::Bat);
    TexturePtr shape_tex(enemy_data::Shape shape, int64_t tier);
    static enemy_data::Shape single_shape(int64_t tier);
    static enemy_data::GroupScheme mirror_scheme(const std::string& id);

private:
    Run& run;
    Field& field;
    EnemyHooks hooks_;
    std::function<EnemyView()> view_;
    WaveState waves_;
    void log(const std::string& line) { Services::log.line(line); }
    Enemy* launch(std::unique_ptr<Enemy> e);
};
