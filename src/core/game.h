// The root object: every piece of state of the game, and its operations. Each subsystem's
// .cpp files define that subsystem's operations (src/combat/firing.cpp defines _fire, ...).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include "core/records.h"
#include "platform/platform.h"

class FxLayer;
class Audio;
namespace enemy_data { struct GroupScheme; }
namespace weapons_data { struct Weapon; }

class Game {
public:
    // ---- Field geometry -------------------------------------------------------------
    static constexpr double VIEW_W = 288.0;
    static constexpr double VIEW_H = 512.0;
    static constexpr int PX = 2;
    static constexpr double PLAY_Y_MIN = 40.0;
    static constexpr double PLAY_Y_MAX = 468.0;
    static constexpr double PLAYER_START_Y = 440.0;
    static constexpr double BOSS_WIN_TIME = 3.0;
    static constexpr double FLY_SPEED = 240.0;
    static constexpr int64_t BACK_DUP_MS = 400;
    static constexpr int64_t BACK_QUIT_MS = 2500;
    static constexpr double HANGAR_BTN_LIFT = 18.0;
    static constexpr int64_t HP_START = 4;
    static constexpr int64_t ARMOR_STEP = 1;
    static constexpr int64_t WEAPON_COUNT = 10;

    // ---- Ship control constants -----------------------------------------------------
    static constexpr double PLAYER_SPEED = 135.0;
    static constexpr double SPEED_STEP = 0.12;
    static constexpr double TOUCH_LIFT = 52.0;
    static constexpr double EDGE_BAND = 22.0;
    static constexpr double EDGE_DRAG = 28.0;
    static constexpr double PLAYER_W = 44.0;
    static constexpr double PLAYER_H = 34.0;

    // ---- Draw layers ----------------------------------------------------------------
    static constexpr int Z_BG = -100, Z_BG_GLOW = -99, Z_FX_BACK = -50, Z_FLAME = -1, Z_FIELD = 0,
                         Z_TITLE_DECO = 1, Z_COIN = 2, Z_BOSS = 3, Z_FX_FRONT = 5, Z_ACH = 7, Z_PLATE = 8,
                         Z_TEXT = 9, Z_BANNER_PLATE = 10, Z_BANNER_TEXT = 11, Z_PAUSE = 20;

    Game(Platform& platform, std::vector<std::string> args, uint64_t seed);
    Game(Platform& platform, std::vector<std::string> args);  // seeded from the clock
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Start-up, once; then one frame update per displayed frame; input events between.
    void start();
    void frame(double delta);
    void handle_event(const InputEvent& e);
    // Drains the platform's input queue into handle_event.
    void pump_input();
    bool quit_requested() const { return quit_; }
    int exit_code() const { return exit_code_; }

    // Diagnostic lines: one per call, flushed; tests capture them through `out_sink`.
    void log(const std::string& line);
    std::function<void(const std::string&)> out_sink;

    Platform& plat;
    Scene& scene;
    std::mt19937_64 rng;

    // ---- Progress (saved) -----------------------------------------------------------
    int64_t money = 0;
    int64_t speed_lvl = 0, armor_lvl = 0, magnet_lvl = 0, rocket_lvl = 0;
    std::map<int64_t, int64_t> owned{{0, 0}};
    int64_t gun_sel = 0;
    int64_t unlocked = 1;
    std::map<std::string, int64_t> medals;
    std::map<std::string, std::array<int64_t, 3>> ach;
    bool sfx_on = true, music_on = true;
    int64_t diff_setting = 2;
    std::string lang_pref;

    // ---- Navigation and transient state ---------------------------------------------
    std::string screen = "hangar";
    int64_t sel_level = 1;
    std::string lang = "en";
    bool paused = false;
    double time = 0;
    int64_t back_last_ms = -1000;
    int64_t title_back_ms = -3000;
    double banner_life = 0;
    int64_t title_cursor = 0;
    int64_t result_btn = 0;
    bool arsenal_open = false;
    bool reset_armed = false;

    // ---- Tall screens -----------------------------------------------------------------
    double EXTRA_Y = 0;
    double VIEW_H_DYN = 512;
    double PLAY_Y_MAX_D = 468;
    double PLAYER_START_Y_D = 440;
    double BTN_Y_D = 386;
    double LVL_Y0_D = 104;
    double DECO_DY = 0;

    // ---- Run --------------------------------------------------------------------------
    int64_t level = 1, diff = 2;
    int64_t wave = 1;
    int64_t hp = 4, hp_max = 4;
    double invuln = 0;
    double fire_cd = 0;
    double rocket_cd = 0;
    int64_t weapon_idx = 0;
    double player_x = 144, player_y = 440;
    Vec2 ship_anchor;
    double level_clock = 0;
    int64_t level_start_money = 0;
    bool game_over = false;
    double go_delay = 0;
    std::unique_ptr<Boss> boss;
    bool boss_dead = false;
    double boss_win_t = 0;
    bool ship_fly = false;
    int64_t run_dmg = 0, run_spawn = 0, run_killed = 0, run_cash_spawn = 0, run_cash_taken = 0,
            run_cash_lost = 0, run_money_kills = 0, run_money_boss = 0;
    double ach_mult = 1.0;
    int64_t ach_bonus_money = 0;
    Vec2 pvel;
    Vec2 ppos;
    // Wave director state used by the run start (the director fills in the rest).
    double wave_clock = 0, wave_break = 0;
    bool boss_next = false;
    int64_t single_air = 0;
    // Coins.
    double money_frac = 0;
    int64_t money_drop_from = 0;
    double money_drop_t = -1;

    // ---- Input and ship control -----------------------------------------------------
    std::map<Key, bool> key_state;
    int64_t touch_id = -1;
    Vec2 finger_target;
    bool finger_follow = false;
    int64_t edge_id = -1;
    double edge_start_x = 0;
    bool edge_armed = false;
    bool demo = false;

    // ---- Play-field records -----------------------------------------------------------
    std::vector<std::unique_ptr<Bullet>> bullets;
    std::vector<std::unique_ptr<Bullet>> ebullets;
    std::vector<std::unique_ptr<Enemy>> enemies;
    std::vector<std::unique_ptr<EBeam>> ebeams;
    std::vector<std::unique_ptr<Pickup>> pickups;
    std::vector<std::unique_ptr<Flash>> muzzle_flashes;
    std::vector<Floater> floaters;
    std::unique_ptr<FxLayer> fx_back, fx_front;
    std::unique_ptr<Audio> snd;

    // ---- Fixed sprites ----------------------------------------------------------------
    Sprite* ship = nullptr;
    Sprite* ui_filter = nullptr;   // the menu dimmer
    double ui_filter_mult = 1.0;   // its opacity multiplier; never faded before start-up
    Sprite* banner_plate = nullptr;
    Sprite* banner_text = nullptr;
    std::string banner_msg;        // what the banner says (until the font draws it)
    Sprite* pause_root = nullptr;  // the pause panel; its parts are children

    // ---- Command line: switches and test drivers -------------------------------------
    std::vector<std::string> args;
    bool fx_demo = false;
    std::string shot_path;
    double shot_delay = 6.0;
    int64_t debug_wave = 0;
    int64_t debug_wpn = 0;
    bool debug_shop = false, debug_buy = false, debug_auto = false;
    bool magnet_test = false, auto_play = false, debug_boss = false;
    int64_t debug_level = 0, debug_diff = 0;
    bool debug_level_set = false, debug_diff_set = false;
    bool debug_arsenal = false, god = false;
    double wave_time_scale = 1.0;
    int64_t upg_debug = 0;
    bool upg_debug_set = false;
    bool debug_hangar = false, debug_settings = false, sound_test = false, snd_log = false;
    bool tap_check = false;
    int64_t debug_cursor = 0;
    bool title_test = false, debug_levelinfo = false, debug_levels = false, flow_test = false;
    bool debug_fake = false, side_off = false, rocket_log = false, debug_result = false;
    bool ars_test = false, ars_debug = false, swipe_test = false, back_test = false;
    bool debug_death = false, boss_test = false, esc_test = false, big_test = false, big_show = false;
    bool ach_test = false, ach_log = false, mask_test = false, beam_test = false, rocket_test = false;
    bool stats_test = false, rhythm_on = true, rhythm_log = false, no_layers = false;
    std::string debug_group, debug_form, debug_single;
    bool roster_print = false, attack_debug = false, idle_test = false, touch_test = false;
    bool replay_test = false, ui_flow = false, ui_replay = false, print_kill = false;
    std::string lang_arg;
    int64_t test_step = 0, flow_step = 0, death_step = 0, boss_step = 0, ui_step = 0, esc_step = 0,
            rocket_step = 0, swipe_step = 0, ars_test_step = 0, big_step = 0, ach_step = 0, st_step = 0;
    int64_t idle_frames = 0, touch_frames = 0, replay_frames = 0;
    std::map<Key, double> test_hold;
    // Screenshot: waits shot_delay seconds of `time`, then for a drawn frame.
    bool shot_armed = false;
    int64_t shot_at_ms = 0;
    double fx_demo_t = 0;
    uint64_t shot_frame = 0;
    bool shot_waiting_frame = false;

    // ---- Core operations (Part of the frame and screens) ------------------------------
    void _apply_screen_size();
    void _set_lang();
    void _build_ship();
    void _after_start();
    void _update_play_screen(double delta);
    double _sy(double y) const { return y + EXTRA_Y; }
    void _on_back();
    void _update_play(double delta);
    void _update_menu_dimmer(double delta);
    void _goto_title();
    void _open_settings();
    void _close_settings();
    void _open_levels();
    void _goto_hangar();
    void _open_arsenal();
    void _arsenal_back();
    void _pause_resume();
    void _pause_quit();
    void _hide_screens();
    void _place_ship();
    void _free_pickups();
    int64_t _max_hp() const { return HP_START + ARMOR_STEP * armor_lvl; }
    void _quit(int code = 0);

    // ---- Input and ship control ------------------------------------------------------
    void _handle_input(const InputEvent& e);
    Vec2 _text_px_to_game(Vec2 p) const;
    Vec2 _game_to_event(Vec2 p) const;
    bool _once(Key k);
    double _move_speed() const;
    Vec2 _clamp_finger(Vec2 p) const;
    void _update_player(double delta);
    void _title_tap(Vec2 p);
    void _settings_tap(Vec2 p);
    void _levels_tap(Vec2 p);
    void _hangar_tap(Vec2 p);
    void _arsenal_input(const InputEvent& e, Vec2 p);
    void _result_tap(Vec2 p);

    // ---- Run lifecycle ----------------------------------------------------------------
    void _start_level();
    void _complete_level();
    void _clear_field();
    void _clear_bullets();
    void _remove_boss();

    // ---- Save file ----------------------------------------------------------------------
    void _load_save();
    void _save();
    std::string _save_path();

    // ---- Command line and test drivers ---------------------------------------------
    void _parse_args();
    void _apply_debug_start();  // debug overrides and the entry screen
    void _stats_tick();
    void _magnet_test_tick();
    void _fx_demo_tick(double delta);
    void _print_levelinfo();
    void _mask_test();
    void _print_roster();
    void _tap_check();
    void _sidelog_tick();
    void _ui_flow_tick();
    void _rocket_test_tick();
    void _beam_test_tick();
    void _swipe_test_tick();
    void _ars_debug_tick();
    void _ars_test_tick();
    void _big_test_tick();
    void _ach_test_tick();
    void _death_test_tick();
    void _boss_test_tick();
    void _rhythm_tick(double delta);
    void test_tick();
    void _sound_test_tick(double delta);
    void _replay_tick();
    void _idle_tick();
    void _touch_tick();
    void _metric_line(const std::string& line);
    void _start_capture();
    void _capture_tick();
    void _capture();
    void _ptest(Key k);
    void _release(Key k);
    std::string _vis(const Sprite* s) const;
    void _tap(Vec2 field_pos);

    // ---- Pixel graphics -----------------------------------------------------------------
    static constexpr int TEX_PAD = 3;
    using Mask = std::vector<std::string>;
    using Palette = std::map<char, Color>;
    std::map<std::string, TexturePtr> tex_cache;    // run-time textures by key, never emptied
    std::map<std::string, MaterialPtr> glow_cache;  // shared glow materials by key, never emptied
    static constexpr double P_MASK_W = 22.0, P_MASK_H = 17.0;
    static constexpr double E_MASK_W = 16.0, E_MASK_H = 13.0;
    static constexpr double ENEMY_W = 32.0, ENEMY_H = 26.0;  // also every enemy's hit box
    static constexpr int BIG_DOLLAR_PX = 4;
    static constexpr int FLAME_PAD = 2;
    // The fixed textures, built once by _build_textures; lists are by enemy tier.
    TexturePtr tex_player, tex_ebullet, tex_erocket, tex_flame, tex_muzzle, tex_pod;
    std::array<TexturePtr, 3> tex_enemy, tex_ghost, tex_skull, tex_jelly, tex_attacker;
    TexturePtr tex_dollar, tex_dollar_big, tex_dollar_huge, tex_lock;
    Sprite* bg = nullptr;                      // the backdrop gradient
    std::array<Sprite*, 2> bg_glow{};          // its two soft glows
    const Mask& _ach_rows(const std::string& kind) const;
    TexturePtr _tex(const Mask& rows, const Palette& palette, int pad = TEX_PAD, int px = PX);
    TexturePtr _mono(const Mask& rows, Color col, int px = PX);
    TexturePtr _radial_tex(int n, Color col, double power);
    MaterialPtr _glow(Color col, Vec2 mask_size, double radius = 3.0, double strength = 0.9, int px = PX);
    MaterialPtr _glow_px(Color col, Vec2 tex_size, double radius, double strength = 0.9);
    void _build_textures();
    void _build_background();
    void _build_stars();
    void _burst(Vec2 c, const std::vector<Color>& colors, int count, double life);
    void _ring(Vec2 c, Color col);
    void _blast(Vec2 c, double radius, Color col = Color(0, 0, 0, 0), Color core = Color(0, 0, 0, 0));
    void _hit_spark(Vec2 p, Color col = Color(1, 1, 1, 1), double size = 1.0);
    // Text sprites in the 8 x 8 font (src/gfx/text.cpp); a text scale s gives 5s-unit cells.
    Sprite* _text(const std::string& text, Color col, double scale, double x, double y);
    void _place_center(Sprite* s, double y);
    TexturePtr _text_padded(const std::string& text, Color col, int px, int pad = TEX_PAD);
    Sprite* _logo_sprite(const std::string& text, Color col, double x, double y, double scale = 1);

    // ---- Weapons and combat ------------------------------------------------------------
    // Gun-level figures from `owned` and the catalogue (src/combat/gun_levels.cpp). The ones
    // taking a record read the level of the weapon in play, `weapon_idx`.
    bool _gun_owned(int64_t idx) const;
    int64_t _gun_lvl(int64_t idx) const;
    int64_t _gun_eff_lvl(int64_t idx) const;
    double _gun_dmg(int64_t idx) const;
    double _gun_rate(int64_t idx) const;
    double _prog_dmg_scale(int64_t idx) const;
    std::string _gun_color(int64_t idx) const;
    int64_t _gun_price(int64_t idx) const;
    const std::vector<int64_t>& _gun_costs(int64_t idx) const;
    int64_t _gun_up_cost(int64_t idx, int64_t lvl) const;
    std::map<std::string, int64_t> _owned_named() const;
    std::vector<double> _beam_offsets(const weapons_data::Weapon& w) const;
    double _beam_scale(const weapons_data::Weapon& w) const;
    int64_t _chain_count(const weapons_data::Weapon& w) const;
    double _plasma_explode(const weapons_data::Weapon& w) const;
    double _tesla_radius(const weapons_data::Weapon& w) const;
    double _tesla_fall(const weapons_data::Weapon& w, int64_t strike) const;
    void _fire();
    // Damage routes. `at` far off-field means no point of impact.
    void _damage_enemy(Enemy* e, double dmg, Vec2 at = Vec2(-9999, -9999));
    void _kill_enemy(Enemy* e);
    void _hit_player(int64_t dmg = 1);
    void _bolt(Vec2 a, Vec2 b, Color col, double life = 0.18, double width = 1.0);
    void _fire_side_rockets();
    void _update_bullets(double delta);
    void _check_collisions();
    void _build_beams();
    void _build_tesla_aura();
    void _update_beam(double delta);
    void _update_tesla_aura(double delta);
    void _build_flames();
    void _build_side_pods();
    void _update_flames(double delta);
    void _update_muzzle(double delta);
    void _update_side_pods(double delta);
    void _snap_side_pods();

    // ---- Enemies and waves ---------------------------------------------------------------
    void _check_wave(double delta);
    void _start_wave();
    void _update_enemies(double delta);
    void _update_ebullets(double delta);
    // A new enemy projectile, already in `ebullets`.
    Bullet* _ebullet(Vec2 pos, Vec2 vel, double dmg = 1.0, const std::string& kind = "bolt");
    void _update_ebeams(double delta);
    // Enemy construction (src/enemies/enemy_build.cpp).
    std::unique_ptr<Enemy> _new_enemy(int64_t tier, bool big = false, const std::string& shape = "bat");
    TexturePtr _shape_tex(const std::string& shape, int64_t tier);
    static std::string _single_shape(int64_t tier);
    static enemy_data::GroupScheme _mirror_scheme(const std::string& id);

    // ---- Bosses ------------------------------------------------------------------------------
    void _update_boss(double delta);
    void _start_boss();
    // Whether a point, widened by `slack`, touches a filled cell of the boss's mask.
    bool _boss_mask_hit(Vec2 p, double slack = 0.0) const;
    void _damage_boss(double dmg, Vec2 at = Vec2(-9999, -9999));

    // ---- Economy ------------------------------------------------------------------------------
    void _update_pickups(double delta);
    void _update_money_drop(double delta);
    void _clear_floaters();
    // `count` coins worth `value` each, spilled at pos.
    void _drop_money(Vec2 pos, int64_t value, int64_t count = 1, const std::string& src = "kill", bool big = false);
    void _lose_all_achievements();
    void _buy(const std::string& kind);
    void _buy_gun(int64_t idx);
    void _build_ach_hud();
    void _update_ach_hud(double delta);
    void _reset_ach_hud();
    void _ach_merge(int64_t lvl, const std::array<int64_t, 3>& flags);

    // ---- Audio and rhythm ------------------------------------------------------------------
    // Beat-locked releases so far: count, sum and largest early-release time (seconds).
    int64_t rhythm_hits = 0;
    double rhythm_dev_sum = 0, rhythm_dev_max = 0;
    double rhythm_log_t = 0;   // time since the last rhythm log line
    double st_t = 0;           // sound test: time since the driver started
    bool st_played = false;    // sound test: whether the effect now sounding was started
    // Events that are due and wait for their grid line: formation shot and dive, boss shot;
    // and the wave director's one extra wait for the beat after a break.
    bool shoot_pending = false, dive_pending = false, boss_shot_pending = false;
    bool wave_sync_done = false;
    void _sfx(const std::string& name, double pitch = 1.0, double db = 0.0);
    void _update_music_mode();
    // The beat grid: music time (-1 without a clock) and the queries built on it.
    double _music_t() const;
    double _rhythm_wait(double grid) const;
    bool _rhythm_ready(double grid, double window = 0.022);
    double _beat_pulse(double k = 0.17) const;
    double _sway_phase() const;

    // ---- Screens and HUD ------------------------------------------------------------------
    // UI building blocks (src/ui/ui_kit.cpp): frames, plates, pip bars, volley icons, shop rows
    // and the money displays. Images that depend only on their parameters live in tex_cache.
    static constexpr int BTN_FRAME_TH = 2;
    static constexpr double ROW_H = 42.0, ROW_X = 10.0;
    static constexpr int UPG_COLS = 10;
    static constexpr double UPG_SEG = 12.0, UPG_GAP = 2.0, UPG_BAR_H = 6.0;
    static constexpr double BUY_W = 56.0, BUY_H = 36.0, BTN_W = 156.0, BTN_H = 34.0, WPN_BTN_Y = 300.0;
    static constexpr int SALVO_BOX_W = 34, SALVO_BOX_H = 30;
    static constexpr double TITLE_BTN_Y0 = 280.0, TITLE_BTN_DY = 60.0, TITLE_BTN_H = 42.0, TITLE_FRAME_PAD = 16.0;
    // A shop row: its sprites by part ("plate", "frame", "icon", "pips", "name", "lvl",
    // "chip_ok", "chip_icon", "chip_num") and its current top.
    struct ShopRow {
        std::map<std::string, Sprite*> parts;
        double y = 0;
        Sprite* operator[](const std::string& k) const {
            auto it = parts.find(k);
            return it == parts.end() ? nullptr : it->second;
        }
    };
    struct UpgIcon {
        Mask rows;
        Color col;
        const Palette* pal = nullptr;  // none: the mask is drawn in the colour
    };
    TexturePtr tex_rect;  // 1 × 1 white, stretched into every plain rectangle
    // The hangar's START and CHANGE WEAPON buttons (built by _build_hangar, shared with the arsenal).
    Sprite* menu_btn = nullptr;
    Sprite* menu_btn_text = nullptr;
    Sprite* wpn_btn = nullptr;
    Sprite* wpn_btn_text = nullptr;
    TexturePtr _white_tex();
    TexturePtr _frame_tex(int w, int h, Color a0, Color a1, int th = BTN_FRAME_TH);
    TexturePtr _pips_tex(int64_t lvl, Color col);
    TexturePtr _salvo_tex(int64_t idx);
    void _plot_rect(Image& img, int x0, int y0, int w, int h, Color col);
    UpgIcon _upg_icon(const std::string& kind) const;
    TexturePtr _upg_icon_tex(const std::string& kind);
    Sprite* _rect_sprite(double x, double y, double w, double h, Color col, int z);
    Sprite* _grad_plate(double w, double h, Color a0 = Color(1.0f, 0.25f, 0.85f, 0.95f),
                        Color a1 = Color(0.13f, 0.85f, 1.0f, 0.95f));
    Sprite* _btn_frame(double x, double y, double w, double h, Color a0 = Color(1, 1, 1, 1),
                       Color a1 = Color::hex("7df9ff"));
    ShopRow _row();
    void _set_btn_frame(Sprite* fr, bool on);
    void _set_title_frame(Sprite* tf, Sprite* s, double y);
    double _title_text_y(int64_t i, double sc) const;
    void _fill_row(ShopRow& r, double y, TexturePtr icon, MaterialPtr icon_mat, const std::string& name, int64_t lvl,
                   int64_t price, bool afford, int frame_kind = 0, double right_pad = 0);
    void _rows_visible(std::vector<ShopRow>& rows, bool on);
    void _hide_row(ShopRow& r);
    void _shift_row(ShopRow& r, double y);
    void _show_cash_left(Sprite* icon, Sprite* num);
    void _show_cash(Sprite* icon, Sprite* num, double y);
    void _center_btn_text(Sprite* s, double y);
    void _show_menu_btn();
    void _show_wpn_btn();
    void _build_hud();
    void _show_hud();
    void _hide_hud();
    void _refresh_hud();
    void _refresh_hp_bar();
    void _hide_boss_bar();
    void _refresh_boss_bar();
    void _banner(const std::string& text, Color col, double scale, double y);
    // Title screen.
    static constexpr int64_t TITLE_ITEMS = 2;
    Sprite* title_logo = nullptr;
    std::array<Sprite*, 2> title_copies{};   // coloured fringes behind the logo
    std::array<Sprite*, 6> title_nodes{};    // 0 START GAME, 1 SETTINGS, 2 the localised title
    std::array<Sprite*, 2> title_frames{};
    Sprite* title_ship = nullptr;
    std::array<Sprite*, 3> title_deco{};
    double title_phase = 0;
    void _title_activate();
    void _place_title_scene();
    void _build_title();
    void _show_title();
    void _hide_title();
    void _update_title(double delta);
    void _build_levels();
    void _show_levels();
    void _hide_levels();
    void _update_levels();
    void _build_settings();
    void _show_settings();
    void _hide_settings();
    void _update_settings();
    void _build_hangar();
    void _show_hangar();
    void _hide_hangar();
    void _update_hangar();
    void _build_arsenal();
    void _show_arsenal();
    void _hide_arsenal();
    void _update_arsenal(double delta);
    int64_t _ars_row0_for_cursor();
    void _arsenal_set_cursor(int64_t idx);
    void _build_complete();
    void _show_complete();
    void _hide_complete();
    void _update_complete();
    void _complete_action();
    void _build_pause();
    void _show_pause();
    void _hide_pause();
    void _pause_tap(Vec2 p);
    double _pause_row_y() const;
    void _update_gameover(double delta);
    void _show_gameover_caption();
    void _hide_gameover_caption();

private:
    bool quit_ = false;
    int exit_code_ = 0;
};
