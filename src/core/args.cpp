// The command line: every switch read into its member, in order; later ones win.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include "core/game.h"

namespace {

// Decimal whole number; a value without digits reads as 0; out-of-range values saturate.
int64_t read_int(const std::string& v) {
    errno = 0;
    char* end = nullptr;
    long long n = std::strtoll(v.c_str(), &end, 10);
    if (end == v.c_str()) return 0;
    return int64_t(n);  // strtoll saturates at the 64-bit limits
}

double read_real(const std::string& v) {
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    if (end == v.c_str() || !std::isfinite(d)) return 0.0;
    return d;
}

bool prefix(const std::string& a, const char* p, std::string& value) {
    size_t n = std::char_traits<char>::length(p);
    if (a.compare(0, n, p) != 0) return false;
    value = a.substr(n);
    return true;
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

}  // namespace

void Game::_parse_args() {
    for (const std::string& a : args) {
        std::string v;
        if (a == "--demo") demo = true;
        else if (prefix(a, "--shot=", v)) shot_path = v;
        else if (prefix(a, "--after=", v)) shot_delay = std::max(0.5, read_real(v));
        else if (a == "--fxdemo") fx_demo = true;
        else if (prefix(a, "--wave=", v)) wave = debug_wave = std::max<int64_t>(1, read_int(v));
        else if (prefix(a, "--wpn=", v)) debug_wpn = std::clamp<int64_t>(read_int(v), 1, 10);
        else if (a == "--shop") debug_shop = true;
        else if (a == "--buytest") debug_shop = debug_buy = true;
        else if (a == "--shopauto") debug_shop = debug_auto = true;
        else if (a == "--magnettest") magnet_test = true;
        else if (a == "--auto") auto_play = demo = true;
        else if (a == "--boss") debug_boss = true;
        else if (prefix(a, "--level=", v)) { debug_level = read_int(v); debug_level_set = true; }
        else if (prefix(a, "--diff=", v)) { debug_diff = read_int(v); debug_diff_set = true; }
        else if (a == "--arsenal") debug_arsenal = true;
        else if (a == "--god") god = true;
        else if (a == "--fast") wave_time_scale = 0.08;
        else if (prefix(a, "--upg=", v)) { upg_debug = read_int(v); upg_debug_set = true; }
        else if (a == "--hangar") debug_hangar = true;
        else if (a == "--settings") debug_settings = true;
        else if (a == "--soundtest") sound_test = true;
        else if (a == "--sndlog") snd_log = true;
        else if (a == "--tapcheck") tap_check = true;
        else if (prefix(a, "--cursor=", v)) {
            int64_t n = read_int(v);
            debug_cursor = std::clamp<int64_t>(n, 0, 10);
            title_cursor = std::clamp<int64_t>(n > std::numeric_limits<int64_t>::min() ? n - 1 : n, 0, 1);
        }
        else if (a == "--titletest") title_test = true;
        else if (a == "--levelinfo") debug_levelinfo = true;
        else if (a == "--levels") debug_levels = true;
        else if (a == "--flowtest") flow_test = true;
        else if (a == "--fakeprogress") debug_fake = true;
        else if (a == "--noside") side_off = true;
        else if (a == "--sidelog") rocket_log = true;
        else if (a == "--result") debug_result = true;
        else if (a == "--arsenaltest") debug_arsenal = ars_test = true;
        else if (a == "--arsdebug") debug_arsenal = ars_debug = true;
        else if (a == "--swipetest") debug_arsenal = swipe_test = true;
        else if (a == "--goback") back_test = true;
        else if (a == "--deathtest") debug_death = true;
        else if (a == "--bosstest") boss_test = true;
        else if (a == "--esctest") esc_test = true;
        else if (a == "--bigtest") big_test = true;
        else if (a == "--bigshow") big_show = auto_play = true;
        else if (a == "--achtest") ach_test = true;
        else if (a == "--achlog") ach_log = true;
        else if (a == "--masktest") mask_test = true;
        else if (a == "--beamtest") beam_test = true;
        else if (a == "--rockettest") rocket_test = true;
        else if (a == "--stats") stats_test = true;
        else if (a == "--norhythm") rhythm_on = false;
        else if (a == "--rhythmlog") rhythm_log = true;
        else if (a == "--nolayers") no_layers = true;
        else if (prefix(a, "--group=", v)) debug_group = v;
        else if (prefix(a, "--form=", v)) debug_form = v;
        else if (prefix(a, "--single=", v)) debug_single = v;
        else if (a == "--roster") roster_print = true;
        else if (a == "--attdebug") attack_debug = true;
        else if (a == "--idletest") idle_test = true;
        else if (a == "--touchtest") touch_test = true;
        else if (a == "--replaytest") replay_test = true;
        else if (a == "--uiflow") ui_flow = true;
        else if (a == "--uiflow=replay") ui_flow = ui_replay = true;
        else if (a == "--kills") print_kill = true;
        else if (prefix(a, "--lang=", v)) lang_arg = lower(v);
        else if (prefix(a, "--resize=", v)) {
            int w = 0, h = 0;
            double at = 0;
            char x = 0, sep = 0;
            if (std::sscanf(v.c_str(), "%d%c%d%c%lf", &w, &x, &h, &sep, &at) == 5 && (x == 'x' || x == 'X') &&
                sep == '@' && w >= 16 && h >= 16 && w <= 16384 && h <= 16384 && std::isfinite(at) && at >= 0) {
                resize_w = w;
                resize_h = h;
                resize_at = at;
            }
        }
        // anything else is not ours: ignored
    }
}
