// Every number that changes with the level or the difficulty. Stateless: plain tables and
// pure functions. Levels 1..COUNT, difficulties 1..DIFFS (easy, normal, hard), waves from 1.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "platform/name_table.h"

namespace levels {

// What a wave brings: squadrons flying routes, the formation block, or the lone-attacker duo.
enum class WaveKind { Groups, Formation, Duo };
inline constexpr NameRow<WaveKind> WAVE_KIND_NAMES[] = {
    {WaveKind::Groups, "groups"}, {WaveKind::Formation, "formation"}, {WaveKind::Duo, "duo"}};
inline const char* name(WaveKind k) { return name_in(WAVE_KIND_NAMES, k); }
inline bool parse(std::string_view text, WaveKind& out) { return parse_in(WAVE_KIND_NAMES, text, out); }

constexpr int64_t COUNT = 24;
constexpr int64_t DIFFS = 3;
constexpr int64_t WAVES_FIRST = 10;
constexpr int64_t WAVES_LAST = 20;
constexpr double TIME_BY_DIFF = 0.02;
constexpr double TIME_BY_LEVEL = 0.0;
constexpr double BOSS_HP_BASE = 170.0;
constexpr double BOSS_HP_FIRST = 1.6;
constexpr double BOSS_HP_BY_LEVEL = 0.13;
constexpr double RAID_SLOWDOWN = 0.65;
constexpr double MONEY_COMP = 3.6;
constexpr int64_t BAND_LEVELS = 4;

using DiffTable = std::array<double, 3>;
extern const DiffTable HP_BY_DIFF, RATE_BY_DIFF, SPEED_BY_DIFF, MONEY_BY_DIFF, MONEY_HP_PAY,
    BOSS_BY_DIFF, SQUAD_BY_DIFF, MAX_AIR;
extern const std::array<const char*, 3> DIFF_NAMES;
extern const std::array<double, 6> WAVE_LEN;
extern const std::map<int64_t, double> MONEY_LEVEL_BONUS;

using Bands = std::array<std::vector<std::string>, 6>;
extern const Bands GROUP_BANDS, FORM_BANDS, SINGLE_BANDS;
extern const std::array<std::vector<int64_t>, 3> SINGLE_WAVES;
extern const std::array<WaveKind, 10> WAVE_ROLE;

// A level's hand-written waves: one list for every difficulty, or one per difficulty. An entry
// is a squadron id, "form:" and a formation scheme id, or "duo".
struct Script {
    std::vector<std::string> all;
    std::map<int64_t, std::vector<std::string>> by_diff;
};
extern const std::map<int64_t, Script> LEVEL_SCRIPT;

// Halves go away from zero.
int64_t rounded(double v);
// The difficulty's entry of a per-difficulty table, the index clamped.
double _d(const DiffTable& table, int64_t diff);

std::string diff_name(int64_t diff, const std::string& lang = "en");
int64_t enemy_hp(int64_t level, int64_t diff);
double enemy_rate(int64_t level, int64_t diff);
double enemy_speed(int64_t level, int64_t diff);
double raid_speed(int64_t level, int64_t diff);
double money_mul(int64_t level, int64_t diff);
double money_value_f(double base, int64_t level, int64_t diff);
int64_t money_value(double base, int64_t level, int64_t diff);
int64_t boss_hp(int64_t level, int64_t diff);
int64_t boss_money(int64_t level, int64_t diff);
int64_t waves_for(int64_t level, int64_t diff = 1);
double wave_time(int64_t level, int64_t diff);
double level_length(int64_t level, int64_t diff);
int64_t squad_size(int64_t level, int64_t diff);
int64_t band_of(int64_t level);
std::vector<std::string> _upto(const Bands& bands, int64_t band);
std::vector<std::string> group_schemes(int64_t level);
std::vector<std::string> form_schemes(int64_t level);
std::vector<std::string> single_schemes(int64_t level);
int64_t max_air(int64_t diff);
double money_diff_mul(int64_t diff);
bool single_on_wave(int64_t wave_no, int64_t diff);
WaveKind wave_role(int64_t wave_no);
std::vector<std::string> script_of(int64_t level_no, int64_t diff);
std::string scripted_wave(int64_t level_no, int64_t wave_no, int64_t diff = 1);
std::string scripted_group(int64_t level_no, int64_t wave_no, int64_t diff = 1);
// A script entry read: its kind and the scheme id it names (empty for the duo); nothing for
// an empty entry, a wave the script leaves to the roles.
struct ScriptedWave {
    WaveKind kind;
    std::string id;
};
std::optional<ScriptedWave> read_entry(const std::string& entry);

}  // namespace levels
