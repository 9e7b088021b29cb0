// The root object: every piece of state of the game, and its operations. Each subsystem's
// .cpp files define that subsystem's operations (src/core/run.cpp defines _start_level, ...).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include "tables/sfx.h"
#include "core/driver.h"
#include "core/field.h"
#include "core/log.h"
#include "core/page.h"
#include "core/play_page.h"
#include "core/progress.h"
#include "core/records.h"
#include "core/run.h"
#include "core/save_file.h"
#include "core/services.h"
#include "core/sat.h"
#include "core/switches.h"
#include "gfx/view.h"
#include "audio/beat_clock.h"
#include "economy/achievements.h"
#include "economy/coin_flow.h"
#include "economy/purchases.h"
#include "core/screen.h"
#include "tables/levels.h"
#include "gfx/look.h"
#include "boss/boss_fight.h"
#include "controls/controls.h"
#include "combat/combat.h"
#include "screens/about_page.h"
#include "screens/arsenal.h"
#include "screens/controls_page.h"
#include "screens/hangar.h"
#include "screens/boss_card.h"
#include "screens/level_select.h"
#include "screens/hud.h"
#include "screens/pause_panel.h"
#include "screens/results.h"
#include "screens/settings.h"
#include "screens/menu_keys.h"
#include "screens/title.h"
#include "screens/ui_kit.h"
#include "enemies/enemies.h"
#include "platform/platform.h"

class Audio;
namespace weapons_data { struct Weapon; }

class Game {
public:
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
    // Once, when the game quits or its window closes: progress not yet in the file is saved.
    void finish();

    // Diagnostic lines (one per call, flushed) and the faults a player should know of (one
    // English line on standard error); tests capture both through the logger's sinks.
    Log logger;
    void log(const std::string& line);
    void warn(const std::string& line);

    Platform& plat;
    Scene& scene;
    std::mt19937_64 rng;
    // Textures, glows, text sprites, the backdrop and the effects layers.
    Look look{scene, rng};

    // ---- Progress (saved) -----------------------------------------------------------
    Progress prog;

    // ---- Navigation and transient state ---------------------------------------------
    Screen screen = Screen::Hangar;
    int64_t sel_level = 1;
    std::string lang = "en";
    bool paused = false;
    double time = 0;
    int64_t back_last_ms = -1000;

    // ---- The field's shape in this window ---------------------------------------------
    View view;

    // ---- Run --------------------------------------------------------------------------
    Run run;

    // ---- Input and ship control (src/controls/); its calls back in core/ship_control.cpp ----
    ControlsHooks _controls_hooks();
    Controls controls{plat, view, run, prog, screen, paused, time, _controls_hooks()};

    // ---- Play-field records -----------------------------------------------------------
    Field field;
    std::unique_ptr<Audio> snd;

    // ---- Fixed sprites ----------------------------------------------------------------
    Sprite* ship = nullptr;
    Sprite* ui_filter = nullptr;   // the menu dimmer
    double ui_filter_mult = 1.0;   // its opacity multiplier; never faded before start-up

    // ---- Command line and test drivers -----------------------------------------------
    Switches sw;              // the command line, read once
    bool auto_play = false;   // the autopilot flies the ship (switches and drivers turn it on)
    // The drivers an entry point attached before start (src/drivers/); the frame runs each
    // at its moments, in the order attached. None of their state lives here.
    void attach(std::unique_ptr<Driver> d) { drivers_.push_back(std::move(d)); }
    const std::vector<std::unique_ptr<Driver>>& attached() const { return drivers_; }
    void _drive(Moment m, double delta);

    // ---- Core operations (Part of the frame and screens) ------------------------------
    void _apply_screen_size();
    void _tall_members();   // the view's shape from the platform's fit
    void _on_resize();      // a new window size: every screen lays itself out again
    void _on_away();        // focus lost, minimised, backgrounded: pause, quiet, save
    void _on_return();      // back again: sound returns, the run stays paused
    void _on_pad_lost();    // a pad pulled out: a run pauses, as when the player is away
    void _pause_run();      // a run that is not paused yet pauses, with its panel
    bool away = false;      // between _on_away and _on_return
    void _set_lang();
    void _build_ship();
    void _update_play_screen(double delta);
    void _on_back();
    void _update_play(double delta);
    void _update_menu_dimmer(double delta);
    void _goto_title();
    void _open_settings();
    void _open_levels();
    void _goto_hangar();
    int64_t _max_diff_for(int64_t lvl) const;  // the hardest difficulty offered for level lvl
    void _open_arsenal();
    void _arsenal_back();
    void _pause_resume();
    void _pause_quit();
    // The controls page from the settings or the pause panel, the about page from the
    // settings; leaving either returns to the screen it came from.
    void _open_controls();
    void _open_about();
    void _help_back();
    Screen help_from = Screen::Settings;
    void _keep_window();  // the window's fullscreen and place into the progress, for the next start
    WindowState window_at_start;  // as it opened: what needs no keeping
    void _hide_screens();
    // The one table from screen to page (core/pages.cpp); the frame reaches a screen only so.
    std::array<Page*, std::size(SCREEN_NAMES)> pages_{};
    PlayPage play_page{*this};  // the run's page (core/play_page.h)
    MenuKeys _menu_keys();  // the input's answers, for the menu screens
    void _build_pages();
    Page& _page(Screen s) { return *pages_[size_t(s)]; }
    Page& _page() { return _page(screen); }
    void _relayout_play();
    void _place_ship();
    void _free_pickups();
    int64_t _max_hp() const { return sat::add(Run::HP_START, sat::mul(Run::ARMOR_STEP, prog.armor_lvl)); }
    void _quit(int code = 0);

    // ---- The ship's frame: its flight (the controls'), its sprite, its guns ------------
    void _update_player(double delta);

    // ---- Run lifecycle ----------------------------------------------------------------
    void _start_level();
    void _complete_level();
    void _clear_field();
    void _clear_bullets();
    void _remove_boss();

    // ---- Save file ----------------------------------------------------------------------
    SaveFile save_file;              // the file in the data folder and what it holds
    void _load_save();               // reads it into prog and sets the language from it
    void _save();                    // writes prog; a failure is told and tried again later
    bool save_fail_due = false;      // a write failed: its banner shows in the next frame
    void _save_notices();            // the banners due, once a frame

    // ---- Switches at start-up and the diagnostics they print -------------------------
    void _apply_switches();   // the switches that set the game's own state
    void _apply_debug_start();  // debug overrides and the entry screen
    void _metric_line(const std::string& line);  // a line appended to the balance log
    std::string _vis(const Sprite* s) const;     // "да" while the sprite exists and shows

    // ---- The subsystems' shared services, handed to each beside the records it works on ------
    Services services{plat, scene, look, rng, logger, sw};

    // ---- Weapons and combat (src/combat/) ------------------------------------------------
    CombatHooks _combat_hooks();  // the combat's calls back into the game (core/combat_hooks.cpp)
    Combat combat{services, run, field, prog, time, screen, paused, ship, view.h, _combat_hooks()};
    // Projectiles from index `first` on were fired `lead` seconds into a frame whose whole
    // length their flight is about to take: they start that much behind.
    void _fly_from_due(size_t first, double lead);

    // ---- Enemies and waves (src/enemies/) -------------------------------------------------
    Enemies enemies{services, run, field};
    void _hook_enemies();   // fills in the enemies' calls into the rest of the game

    // ---- Bosses ------------------------------------------------------------------------------
    BossHooks _boss_hooks();  // the fight's calls back into the game (core/boss_hooks.cpp)
    BossFight boss_fight{services, run, field, prog, time, _boss_hooks()};
    PauseHooks _pause_hooks();  // the panel's calls back into the game (core/pages.cpp)
    PausePanel pause_panel{scene, look, view.h, _pause_hooks()};
    BossCard boss_card{scene, look, view};  // the boss's arrival, announced
    void _start_boss();  // the fight begins and its card shows
    double _level_share() const;  // how much of the level's waves is behind the run (0..1)

    // ---- Economy ------------------------------------------------------------------------------
    // Coins, the magnet and the floating texts; upgrades and purchases. Their calls back into
    // the game are filled in core/economy_hooks.cpp.
    CoinHooks _coin_hooks();
    CoinFlow coins{services, run, field, prog, _coin_hooks()};
    PurchaseHooks _purchase_hooks();
    Purchases purchases{prog, run, screen, lang, _purchase_hooks()};
    // Level achievements (src/economy/achievements.cpp).
    Achievements ach{services, run, field, prog};

    // ---- Audio and rhythm ------------------------------------------------------------------
    void _sfx(Sfx sfx, double pitch = 1.0, double db = 0.0);
    void _update_music_mode();
    // The beat grid on the music's clock (src/audio/beat_clock.h); it listens to snd from start-up.
    BeatClock beat_clock{sw, time};

    // ---- Screens and HUD ------------------------------------------------------------------
    // UI building blocks (src/screens/ui_kit.h): frames, plates, pip bars, volley icons, shop rows.
    UiKit kit{scene, look, prog, view};
    // The title screen and the level grid (src/screens/), their calls into the game in core/pages.cpp.
    TitleHooks _title_hooks();
    TitleScreen title{scene, look, kit, view, _menu_keys(), _title_hooks()};
    LevelSelectHooks _level_select_hooks();
    LevelSelect level_select{scene, look, kit, view, prog, ach, sel_level, _menu_keys(), _level_select_hooks()};
    // The hangar and the arsenal (src/screens/), their hooks filled in core/pages.cpp.
    HangarHooks _hangar_hooks();
    HangarScreen hangar{scene, look, kit, view, prog, lang, ship, _menu_keys(), _hangar_hooks()};
    ArsenalHooks _arsenal_hooks();
    ArsenalScreen arsenal{scene, look, kit, view, prog, run, lang, ship, _menu_keys(), _arsenal_hooks()};
    // The in-play HUD with its pause button, the banner and the game-over caption's sprites
    // (src/screens/hud.h).
    HudHooks _hud_hooks();  // core/pages.cpp
    Hud hud{scene, look, kit, run, boss_fight.boss_slot(), screen, paused, lang, _hud_hooks()};
    void _build_menu_dimmer();  // just before the HUD: a layer draws in creation order
    double _banner_y() const;      // where shop messages go
    double _banner_scale() const;  // and at which text scale
    // Settings (src/screens/settings.h); a new language reaches the texts other screens keep.
    SettingsHooks _settings_hooks();  // its calls back into the game (core/pages.cpp)
    SettingsScreen settings{look, kit, view, prog, run, lang, _menu_keys(), _settings_hooks()};
    void _relang_ui();
    // The result screen and the game-over page (src/screens/results.cpp).
    ResultHooks _results_hooks();     // their calls back into the game (core/pages.cpp)
    GameOverHooks _game_over_hooks();
    ResultScreen results{scene, look, kit, view, run, prog, _menu_keys(), _results_hooks()};
    GameOverPage game_over{look, kit, run, _menu_keys(), _game_over_hooks()};
    // The controls and about pages (src/screens/), over a menu or a paused run.
    HelpHooks _help_hooks();
    ControlsPage controls_page{look, kit, view, _menu_keys(), _help_hooks()};
    AboutPage about_page{look, kit, view, _version(), _menu_keys(), _help_hooks()};
    static std::string _version();

private:
    bool quit_ = false;
    int exit_code_ = 0;
    std::vector<std::unique_ptr<Driver>> drivers_;
};
