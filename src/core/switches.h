// The command line: every switch read once into one plain value, and what each switch is for.
// Nothing else reads the raw arguments; the entry points ask whether a start may write the
// player's save.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Read in order, a later switch overriding an earlier one; anything else is ignored.
struct Switches {
    // Screenshot and window.
    std::string shot_path;
    double shot_delay = 6.0;
    int resize_w = 0, resize_h = 0;  // --resize=WxH@S: at S seconds the window is asked to be W x H
    double resize_at = -1;
    // Where to start.
    int64_t debug_wave = 0;          // 0: not given
    int64_t debug_wpn = 0;
    int64_t debug_level = 0, debug_diff = 0;
    bool debug_level_set = false, debug_diff_set = false;
    int64_t upg_debug = 0;
    bool upg_debug_set = false;
    int64_t debug_cursor = 0;
    int64_t title_cursor = 0;        // what --cursor= makes of the title's two items
    bool title_cursor_set = false;
    bool debug_shop = false, debug_arsenal = false, debug_hangar = false, debug_settings = false;
    bool debug_controls = false, debug_about = false;  // the help pages, over the settings
    bool debug_levels = false, debug_result = false, debug_fake = false;
    std::string lang_arg;
    // Play.
    bool demo = false, auto_play = false, debug_boss = false, god = false, fx_demo = false;
    double wave_time_scale = 1.0;
    bool side_off = false, rhythm_on = true, no_layers = false;
    std::string debug_group, debug_form, debug_single;
    // Diagnostics.
    bool debug_levelinfo = false, roster_print = false, mask_test = false, stats_test = false;
    bool print_kill = false, snd_log = false, rhythm_log = false, rocket_log = false, ars_debug = false;
    bool ach_log = false, attack_debug = false;
    // Test drivers.
    bool debug_buy = false, debug_auto = false, magnet_test = false, sound_test = false, tap_check = false;
    bool title_test = false, flow_test = false, ars_test = false, swipe_test = false, back_test = false;
    bool debug_death = false, boss_test = false, esc_test = false, big_test = false, big_show = false;
    bool ach_test = false, beam_test = false, rocket_test = false, idle_test = false, touch_test = false;
    bool replay_test = false, ui_flow = false, ui_replay = false;
};

namespace switches {

// The switches of an argument list; a pure function of it.
Switches parse(const std::vector<std::string>& args);

// The groups of the README's "Switches" and of --help; `Language` is the one switch of "Where
// to start" that is never saved.
enum class Group { None, Screenshot, Window, Start, Language, Play, Diagnostics, Driver, Help };

// The group of one argument; None for anything the game does not read (ignored).
Group group_of(const std::string& arg);
// The arguments that look like switches ("-" and more) and are none of ours, in their order.
std::vector<std::string> unknown(const std::vector<std::string>& args);

// True when any argument fakes progress or drives the game (where to start, play, diagnostics,
// test drivers). Such a start keeps its save in a scratch copy: the player's file is never
// written. A screenshot, the window, the language and the help change nothing by themselves.
bool fakes_progress(const std::vector<std::string>& args);

}  // namespace switches
