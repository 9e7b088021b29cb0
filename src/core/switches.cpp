/*
 * Turns the argument list into one Switches value and, separately, sorts arguments into groups by
 * name. parse walks a chain of tests with small readers for numbers and text, while group_of looks
 * the same names up in TABLE; neither consults the other. unknown and fakes_progress are built on
 * group_of alone, so a switch added to parse but not to TABLE would take effect, yet be reported
 * as unknown and count as leaving the save alone. Nothing is kept between calls.
 */
#include "core/switches.h"
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace switches {

namespace {


// Decimal whole number; a value without digits reads as 0; out-of-range values saturate.
int64_t read_int(const std::string& v) {
    errno = 0;
    char* end = nullptr;
    // Reading stops at the first character that is not a digit, after optional leading spaces and
    // a sign: "12abc" gives 12, "-3" gives -3 and "0x10" gives 0.
    long long n = std::strtoll(v.c_str(), &end, 10);
    if (end == v.c_str()) return 0;
    return int64_t(n);  // strtoll saturates at the 64-bit limits
}

// Reads a number with strtod, which also accepts "inf" and "nan"; those, a value too large for a
// double such as "1e999", and text with no number at all come back as 0. For --after= the caller
// then lifts that 0 to its floor of 0.5.
double read_real(const std::string& v) {
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    if (end == v.c_str() || !std::isfinite(d)) return 0.0;
    return d;
}

// Tests whether a starts with p and, only then, puts the rest into value; on a mismatch value
// keeps what it had. An argument shorter than p simply compares unequal. "--shot=" with nothing
// after it still matches and yields an empty string.
bool prefix(const std::string& a, const char* p, std::string& value) {
    size_t n = std::char_traits<char>::length(p);
    if (a.compare(0, n, p) != 0) return false;
    value = a.substr(n);
    return true;
}

// Works on its own copy and changes only ASCII A to Z, so the result does not depend on the locale
// and the bytes of non-ASCII UTF-8 letters pass through untouched.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}


// One known switch and its group. The last character of text decides how it is compared, so
// "--uiflow=replay", which ends in a letter, is a plain name and not "--uiflow=" with a value.
struct Entry {
    const char* text;  // a name ending in '=' takes a value after it
    Group group;
};

// In step with the parser (args.cpp, the window switches) and with --help; a test reads every
// switch literal of the sources and finds it here.
constexpr Entry TABLE[] = {
    {"--shot=", Group::Screenshot}, {"--after=", Group::Screenshot},

    {"--window=", Group::Window}, {"--fullscreen", Group::Window}, {"--resize=", Group::Window},

    {"--level=", Group::Start}, {"--diff=", Group::Start}, {"--wave=", Group::Start},
    {"--wpn=", Group::Start}, {"--upg=", Group::Start}, {"--hangar", Group::Start},
    {"--shop", Group::Start}, {"--settings", Group::Start}, {"--levels", Group::Start},
    {"--arsenal", Group::Start}, {"--cursor=", Group::Start}, {"--result", Group::Start},
    {"--controls", Group::Start}, {"--about", Group::Start}, {"--fakeprogress", Group::Start},

    {"--lang=", Group::Language},

    {"--auto", Group::Play}, {"--demo", Group::Play}, {"--boss", Group::Play}, {"--god", Group::Play},
    {"--fast", Group::Play}, {"--noside", Group::Play}, {"--norhythm", Group::Play},
    {"--nolayers", Group::Play}, {"--group=", Group::Play}, {"--form=", Group::Play},
    {"--single=", Group::Play}, {"--fxdemo", Group::Play},

    {"--levelinfo", Group::Diagnostics}, {"--roster", Group::Diagnostics}, {"--masktest", Group::Diagnostics},
    {"--stats", Group::Diagnostics}, {"--kills", Group::Diagnostics}, {"--sndlog", Group::Diagnostics},
    {"--rhythmlog", Group::Diagnostics}, {"--sidelog", Group::Diagnostics}, {"--arsdebug", Group::Diagnostics},
    {"--achlog", Group::Diagnostics}, {"--attdebug", Group::Diagnostics},

    {"--titletest", Group::Driver}, {"--flowtest", Group::Driver}, {"--esctest", Group::Driver},
    {"--goback", Group::Driver}, {"--uiflow", Group::Driver}, {"--uiflow=replay", Group::Driver},
    {"--replaytest", Group::Driver}, {"--idletest", Group::Driver}, {"--touchtest", Group::Driver},
    {"--deathtest", Group::Driver}, {"--bosstest", Group::Driver}, {"--bigtest", Group::Driver},
    {"--bigshow", Group::Driver}, {"--achtest", Group::Driver}, {"--magnettest", Group::Driver},
    {"--rockettest", Group::Driver}, {"--beamtest", Group::Driver}, {"--buytest", Group::Driver},
    {"--shopauto", Group::Driver}, {"--arsenaltest", Group::Driver}, {"--swipetest", Group::Driver},
    {"--tapcheck", Group::Driver}, {"--soundtest", Group::Driver},

    {"--help", Group::Help}, {"-h", Group::Help}, {"--version", Group::Help},
};

// The text must not be empty, as its last character is read. With "--wave=" the first seven
// characters are compared, so "--wave=3" and even "--wave=" match but "--wave" does not. A plain
// name has to be equal as a whole: "--shop" does not take "--shopauto", nor "--god" "--god=1".
bool matches(const Entry& e, const std::string& arg) {
    const size_t n = std::strlen(e.text);
    if (e.text[n - 1] == '=') return arg.compare(0, n, e.text) == 0;
    return arg == e.text;
}

// Lists the harmless groups instead of the others, so a group added to the enum counts as faking
// progress until it is named here. None belongs in the list because parse ignores such arguments.
bool keeps_the_save(Group g) {
    return g == Group::None || g == Group::Screenshot || g == Group::Window || g == Group::Language ||
           g == Group::Help;
}

}  // namespace

// Each argument takes the first branch that fits. Flags are only ever moved away from their
// defaults, so repeating one changes nothing, while a repeated value switch replaces the earlier
// value. Some switches bring another along: --auto also sets demo, --buytest also opens the shop.
// Names such as --window= and --help are in TABLE but have no branch here, so they fall through.
Switches parse(const std::vector<std::string>& args) {
    Switches s;
    for (const std::string& a : args) {
        std::string v;
        if (a == "--demo") s.demo = true;
        else if (prefix(a, "--shot=", v)) s.shot_path = v;
        else if (prefix(a, "--after=", v)) s.shot_delay = std::max(0.5, read_real(v));
        else if (a == "--fxdemo") s.fx_demo = true;
        else if (prefix(a, "--wave=", v)) s.debug_wave = std::max<int64_t>(1, read_int(v));
        else if (prefix(a, "--wpn=", v)) s.debug_wpn = std::clamp<int64_t>(read_int(v), 1, 10);
        else if (a == "--shop") s.debug_shop = true;
        else if (a == "--buytest") s.debug_shop = s.debug_buy = true;
        else if (a == "--shopauto") s.debug_shop = s.debug_auto = true;
        else if (a == "--magnettest") s.magnet_test = true;
        else if (a == "--auto") s.auto_play = s.demo = true;
        else if (a == "--boss") s.debug_boss = true;
        else if (prefix(a, "--level=", v)) { s.debug_level = read_int(v); s.debug_level_set = true; }
        else if (prefix(a, "--diff=", v)) { s.debug_diff = read_int(v); s.debug_diff_set = true; }
        else if (a == "--arsenal") s.debug_arsenal = true;
        else if (a == "--god") s.god = true;
        else if (a == "--fast") s.wave_time_scale = 0.08;
        else if (prefix(a, "--upg=", v)) { s.upg_debug = read_int(v); s.upg_debug_set = true; }
        else if (a == "--hangar") s.debug_hangar = true;
        else if (a == "--settings") s.debug_settings = true;
        else if (a == "--controls") s.debug_controls = true;
        else if (a == "--about") s.debug_about = true;
        else if (a == "--soundtest") s.sound_test = true;
        else if (a == "--sndlog") s.snd_log = true;
        else if (a == "--tapcheck") s.tap_check = true;
        else if (prefix(a, "--cursor=", v)) {
            // One number feeds two cursors: debug_cursor takes it as it is within 0 to 10,
            // title_cursor counts from one and has two places. So 0 and 1 give title 0, 2 gives
            // title 1, and 7 gives debug_cursor 7 with title 1.
            int64_t n = read_int(v);
            s.debug_cursor = std::clamp<int64_t>(n, 0, 10);
            // read_int saturates, so the lowest 64-bit value can really arrive here; subtracting 1
            // from it would overflow, hence the test before the subtraction.
            s.title_cursor = std::clamp<int64_t>(n > std::numeric_limits<int64_t>::min() ? n - 1 : n, 0, 1);
            s.title_cursor_set = true;
        }
        else if (a == "--titletest") s.title_test = true;
        else if (a == "--levelinfo") s.debug_levelinfo = true;
        else if (a == "--levels") s.debug_levels = true;
        else if (a == "--flowtest") s.flow_test = true;
        else if (a == "--fakeprogress") s.debug_fake = true;
        else if (a == "--noside") s.side_off = true;
        else if (a == "--sidelog") s.rocket_log = true;
        else if (a == "--result") s.debug_result = true;
        else if (a == "--arsenaltest") s.debug_arsenal = s.ars_test = true;
        else if (a == "--arsdebug") s.debug_arsenal = s.ars_debug = true;
        else if (a == "--swipetest") s.debug_arsenal = s.swipe_test = true;
        else if (a == "--goback") s.back_test = true;
        else if (a == "--deathtest") s.debug_death = true;
        else if (a == "--bosstest") s.boss_test = true;
        else if (a == "--esctest") s.esc_test = true;
        else if (a == "--bigtest") s.big_test = true;
        else if (a == "--bigshow") s.big_show = s.auto_play = true;
        else if (a == "--achtest") s.ach_test = true;
        else if (a == "--achlog") s.ach_log = true;
        else if (a == "--masktest") s.mask_test = true;
        else if (a == "--beamtest") s.beam_test = true;
        else if (a == "--rockettest") s.rocket_test = true;
        else if (a == "--stats") s.stats_test = true;
        else if (a == "--norhythm") s.rhythm_on = false;
        else if (a == "--rhythmlog") s.rhythm_log = true;
        else if (a == "--nolayers") s.no_layers = true;
        else if (prefix(a, "--group=", v)) s.debug_group = v;
        else if (prefix(a, "--form=", v)) s.debug_form = v;
        else if (prefix(a, "--single=", v)) s.debug_single = v;
        else if (a == "--roster") s.roster_print = true;
        else if (a == "--attdebug") s.attack_debug = true;
        else if (a == "--idletest") s.idle_test = true;
        else if (a == "--touchtest") s.touch_test = true;
        else if (a == "--replaytest") s.replay_test = true;
        else if (a == "--uiflow") s.ui_flow = true;
        else if (a == "--uiflow=replay") s.ui_flow = s.ui_replay = true;
        else if (a == "--kills") s.print_kill = true;
        else if (prefix(a, "--lang=", v)) s.lang_arg = lower(v);
        else if (prefix(a, "--resize=", v)) {
            int w = 0, h = 0;
            double at = 0;
            char x = 0, sep = 0;
            if (std::sscanf(v.c_str(), "%d%c%d%c%lf", &w, &x, &h, &sep, &at) == 5 && (x == 'x' || x == 'X') &&
                sep == '@' && w >= 16 && h >= 16 && w <= 16384 && h <= 16384 && std::isfinite(at) && at >= 0) {
                // Written together and only after every check, so a malformed --resize= leaves an
                // earlier good one in force.
                s.resize_w = w;
                s.resize_h = h;
                s.resize_at = at;
            }
        }
        // anything else is not ours: ignored
    }
    return s;
}

// Scans TABLE from the top and returns the first match. Only the name counts: "--wave=abc" is
// still Start, although its value reads as 0.
Group group_of(const std::string& arg) {
    for (const Entry& e : TABLE)
        if (matches(e, arg)) return e.group;
    return Group::None;
}

// A lone "-" and words without a leading dash are passed over, and repeats are kept. A value
// switch written without its "=", such as "--wave", is reported as well.
std::vector<std::string> unknown(const std::vector<std::string>& args) {
    std::vector<std::string> out;
    for (const std::string& a : args)
        if (a.size() > 1 && a[0] == '-' && group_of(a) == Group::None) out.push_back(a);
    return out;
}

// Judged by group, not by what parse made of the value, so "--level=" with nothing after it counts
// too. An empty list gives false; "--lang=de --fullscreen" stays false, and adding "--god" makes
// it true.
bool fakes_progress(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (!keeps_the_save(group_of(a))) return true;
    return false;
}

}  // namespace switches
