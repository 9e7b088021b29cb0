/*
 * Turns a level, a difficulty and a wave number into hit points, speeds, money, wave counts and
 * scheme ids, all computed from constant tables. Difficulty reaches a table through diff_index,
 * while band_of groups levels for wave length and for the scheme lists that _upto gathers. A
 * scripted wave goes from script_of through scripted_wave to read_entry. The functions keep no
 * changing state, so they can be called in any order once the tables are constructed.
 */
#include "tables/levels.h"

#include <algorithm>
#include <cmath>
#include "l10n/l10n.h"

namespace levels {

const DiffTable HP_BY_DIFF = {0.6, 0.8, 1.0};
const DiffTable RATE_BY_DIFF = {1.0, 1.3, 1.7};
const DiffTable SPEED_BY_DIFF = {1.0, 1.15, 1.35};
const DiffTable MONEY_BY_DIFF = {1.0, 1.2, 1.35};
const DiffTable MONEY_HP_PAY = {1.0, 1.05, 1.15};
const DiffTable BOSS_BY_DIFF = {0.85, 1.1, 1.45};
// Whole numbers kept as doubles to share the DiffTable type; squad_size and max_air cast them
// back.
const DiffTable SQUAD_BY_DIFF = {0, 2, 4};
const DiffTable MAX_AIR = {1, 2, 3};
const std::array<const char*, 3> DIFF_NAMES = {"easy", "normal", "hard"};
const std::array<double, 6> WAVE_LEN = {7.5, 13.0, 14.0, 15.0, 17.0, 18.0};
const std::map<int64_t, double> MONEY_LEVEL_BONUS = {{1, 2.0}, {2, 1.65}, {3, 1.4}, {4, 1.15}};

// Row b holds the ids that join in band b, and _upto adds the earlier rows. The last row is empty,
// so levels 21 to 24 draw on the same ids as 17 to 20.
const Bands GROUP_BANDS = {{
    {"klin", "liniya", "kolonna", "duga"},
    {"eshelon", "kare", "rashod", "veer", "koltso"},
    {"zmeyka", "petlya", "skhod", "mayatnik", "garpun"},
    {"spiral", "shchit", "staya"},
    {"taran", "karusel", "desant"},
    {},
}};
const Bands FORM_BANDS = {{
    {"klassika", "dvoyka"},
    {"ryad", "blizhniy", "stenka", "voronka"},
    {"parallel", "konveyer", "triumvirat", "otskok"},
    {"krest", "zamena", "yula", "shchel"},
    {"lovushka", "karusel_stroya", "hor", "pila", "meteor", "dezertir"},
    {},
}};
// The first row is empty, so single_schemes returns an empty list for levels 1 to 4.
const Bands SINGLE_BANDS = {{
    {},
    {"vyshka", "zalp", "drob"},
    {"razvod", "veer", "ochered", "kosa"},
    {"krest", "mayatnik", "kacheli", "pritsel", "pauk"},
    {"koltso_ognya", "samonavod", "spiral", "okhotnik", "ten", "rikoshet", "lazer", "strazh"},
    {},
}};

// Indexed by difficulty, then a list of wave numbers counted from 1: none on easy, waves 2 and 4
// on normal.
const std::array<std::vector<int64_t>, 3> SINGLE_WAVES = {{{}, {2, 4}, {1, 2, 3, 4}}};

const std::array<WaveKind, 10> WAVE_ROLE = {WaveKind::Groups, WaveKind::Formation, WaveKind::Groups,
                                            WaveKind::Formation, WaveKind::Groups, WaveKind::Formation,
                                            WaveKind::Groups, WaveKind::Formation, WaveKind::Groups,
                                            WaveKind::Formation};

// A list longer than the level's computed wave count lengthens the level, see waves_for. These
// lists have ten entries, exactly what level 1 gets anyway.
const std::map<int64_t, Script> LEVEL_SCRIPT = {
    {1, Script{{},
               {{1, {"liniya", "duga", "form:klassika", "duo", "form:dvoyka", "klin", "form:klassika", "duo",
                     "liniya", "duga"}},
                {2, {"klin", "liniya", "form:klassika", "duo", "form:dendi", "duga", "form:ryad", "duo", "klin",
                     "liniya"}},
                {3, {"klin", "duga", "form:klassika", "duo", "form:dendi2", "kolonna", "form:stenka", "duo",
                     "klin", "duga"}}}}},
};

namespace {
size_t diff_index(int64_t diff) { return static_cast<size_t>(std::clamp<int64_t>(diff - 1, 0, 2)); }
}  // namespace

int64_t rounded(double v) { return static_cast<int64_t>(std::round(v)); }

double _d(const DiffTable& table, int64_t diff) { return table[diff_index(diff)]; }

std::string diff_name(int64_t diff, const std::string& lang) { return l10n::tx(DIFF_NAMES[diff_index(diff)], lang); }

// The floor of 1 keeps an enemy from starting with no hit points. Level 1 on hard gives 2.5, which
// rounds to 3.
int64_t enemy_hp(int64_t level, int64_t diff) {
    return std::max<int64_t>(1, rounded((2.5 + 0.9 * static_cast<double>(level - 1)) * _d(HP_BY_DIFF, diff)));
}

double enemy_rate(int64_t level, int64_t diff) {
    return (1.0 + 0.07 * static_cast<double>(level - 1)) * _d(RATE_BY_DIFF, diff);
}

double enemy_speed(int64_t level, int64_t diff) {
    return (1.0 + 0.02 * static_cast<double>(level - 1)) * _d(SPEED_BY_DIFF, diff);
}

double raid_speed(int64_t level, int64_t diff) { return enemy_speed(level, diff) * RAID_SLOWDOWN; }

// The bonus covers only the levels listed in its table and tapers off. On easy, level 1 pays 1.0 x
// 3.6 x 2.0 = 7.2, while level 5, without a bonus, pays 1.6 x 3.6 = 5.76.
double money_mul(int64_t level, int64_t diff) {
    auto it = MONEY_LEVEL_BONUS.find(level);
    double bonus = it == MONEY_LEVEL_BONUS.end() ? 1.0 : it->second;
    return (1.0 + 0.15 * static_cast<double>(level - 1)) * _d(MONEY_BY_DIFF, diff) * _d(MONEY_HP_PAY, diff) *
           MONEY_COMP * bonus;
}

// Keeps the fraction and has no minimum, unlike money_value, which rounds and pays at least 1.
double money_value_f(double base, int64_t level, int64_t diff) { return base * money_mul(level, diff); }

int64_t money_value(double base, int64_t level, int64_t diff) {
    return std::max<int64_t>(1, rounded(base * money_mul(level, diff)));
}

// The first-level factor makes that boss tougher than the next: on easy, 231 at level 1 against
// 163 at level 2.
int64_t boss_hp(int64_t level, int64_t diff) {
    double first = level <= 1 ? BOSS_HP_FIRST : 1.0;
    return rounded(BOSS_HP_BASE * (1.0 + BOSS_HP_BY_LEVEL * static_cast<double>(level - 1)) * _d(BOSS_BY_DIFF, diff) *
                   first);
}

// Leaves out MONEY_COMP and the early-level bonus that money_mul applies, so changing those does
// not move boss rewards.
int64_t boss_money(int64_t level, int64_t diff) {
    return rounded(40.0 * (1.0 + 0.2 * static_cast<double>(level - 1)) * _d(MONEY_BY_DIFF, diff) *
                   _d(MONEY_HP_PAY, diff));
}

// Interpolates linearly from WAVES_FIRST to WAVES_LAST: level 13 gives 10 + 10 x 12/23, rounded to
// 15. Difficulty matters only through the script's length.
int64_t waves_for(int64_t level, int64_t diff) {
    int64_t l = std::clamp<int64_t>(level, 1, COUNT);
    double t = COUNT > 1 ? static_cast<double>(l - 1) / static_cast<double>(COUNT - 1) : 0.0;
    int64_t n = rounded(static_cast<double>(WAVES_FIRST) + static_cast<double>(WAVES_LAST - WAVES_FIRST) * t);
    return std::max<int64_t>(n, static_cast<int64_t>(script_of(l, diff).size()));
}

double wave_time(int64_t level, int64_t diff) {
    return WAVE_LEN[static_cast<size_t>(std::clamp<int64_t>(band_of(level), 0, 5))] *
           (1.0 + TIME_BY_DIFF * static_cast<double>(diff - 1)) *
           (1.0 + TIME_BY_LEVEL * static_cast<double>(level - 1));
}

double level_length(int64_t level, int64_t diff) {
    return wave_time(level, diff) * static_cast<double>(waves_for(level)) +
           static_cast<double>(boss_hp(level, diff)) / 20.0;
}

// Integer division adds one enemy every five levels. Level 24 on hard reaches 6 + 4 + 4 = 14,
// exactly the cap.
int64_t squad_size(int64_t level, int64_t diff) {
    return std::clamp<int64_t>(6 + level / 5 + static_cast<int64_t>(_d(SQUAD_BY_DIFF, diff)), 6, 14);
}

// Levels 1 to 4 give band 0, 5 to 8 give band 1. The result must stay within 0..5 because it
// indexes six-row tables.
int64_t band_of(int64_t level) {
    return std::clamp<int64_t>((std::clamp<int64_t>(level, 1, COUNT) - 1) / BAND_LEVELS, 0, 5);
}

// Keeps table order, earliest band first; an id repeated in a later row is listed once, at its
// first place.
std::vector<std::string> _upto(const Bands& bands, int64_t band) {
    std::vector<std::string> out;
    int64_t last = std::clamp<int64_t>(band, 0, 5);
    for (int64_t b = 0; b <= last; ++b)
        for (const std::string& id : bands[static_cast<size_t>(b)])
            if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    return out;
}

std::vector<std::string> group_schemes(int64_t level) { return _upto(GROUP_BANDS, band_of(level)); }
std::vector<std::string> form_schemes(int64_t level) { return _upto(FORM_BANDS, band_of(level)); }
std::vector<std::string> single_schemes(int64_t level) { return _upto(SINGLE_BANDS, band_of(level)); }

int64_t max_air(int64_t diff) { return static_cast<int64_t>(_d(MAX_AIR, diff)); }

double money_diff_mul(int64_t diff) { return _d(MONEY_BY_DIFF, diff) * _d(MONEY_HP_PAY, diff); }

bool single_on_wave(int64_t wave_no, int64_t diff) {
    const auto& waves = SINGLE_WAVES[diff_index(diff)];
    return std::find(waves.begin(), waves.end(), wave_no) != waves.end();
}

// Out-of-range waves take the nearest entry, so every wave past the tenth is a Formation.
WaveKind wave_role(int64_t wave_no) { return WAVE_ROLE[static_cast<size_t>(std::clamp<int64_t>(wave_no - 1, 0, 9))]; }

// Per-difficulty lists take precedence over the shared one, and a difficulty absent from them
// yields an empty script rather than falling back to it. The level is not clamped.
std::vector<std::string> script_of(int64_t level_no, int64_t diff) {
    auto it = LEVEL_SCRIPT.find(level_no);
    if (it == LEVEL_SCRIPT.end()) return {};
    const Script& s = it->second;
    if (s.by_diff.empty()) return s.all;
    auto d = s.by_diff.find(std::clamp<int64_t>(diff, 1, 3));
    return d == s.by_diff.end() ? std::vector<std::string>{} : d->second;
}

std::string scripted_wave(int64_t level_no, int64_t wave_no, int64_t diff) {
    std::vector<std::string> s = script_of(level_no, diff);
    if (wave_no < 1 || wave_no > static_cast<int64_t>(s.size())) return "";
    return s[static_cast<size_t>(wave_no - 1)];
}

std::string scripted_group(int64_t level_no, int64_t wave_no, int64_t diff) {
    std::optional<ScriptedWave> w = read_entry(scripted_wave(level_no, wave_no, diff));
    return w && w->kind == WaveKind::Groups ? w->id : "";
}

// Anything that is neither "duo" nor prefixed passes as a squadron id without a lookup, so a
// mistyped prefix becomes an unknown squadron. "form:ryad" gives Formation with id "ryad".
std::optional<ScriptedWave> read_entry(const std::string& entry) {
    static const std::string FORM = "form:";
    if (entry.empty()) return std::nullopt;
    if (entry == name(WaveKind::Duo)) return ScriptedWave{WaveKind::Duo, ""};
    if (entry.compare(0, FORM.size(), FORM) == 0) return ScriptedWave{WaveKind::Formation, entry.substr(FORM.size())};
    return ScriptedWave{WaveKind::Groups, entry};
}

}  // namespace levels
