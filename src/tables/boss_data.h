// The boss catalogue: one record per level, with its look (which is also its hit area),
// toughness, movement, the attack of each phase and its modifiers.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include "platform/name_table.h"

namespace boss_data {

// How a boss moves about the top of the field.
enum class BossMove { Sweep, Crawl, Side, Hover, Circle, Serpent, Blink, Rush, Fixed };
inline constexpr NameRow<BossMove> BOSS_MOVE_NAMES[] = {
    {BossMove::Sweep, "sweep"},     {BossMove::Crawl, "crawl"}, {BossMove::Side, "side"},
    {BossMove::Hover, "hover"},     {BossMove::Circle, "circle"}, {BossMove::Serpent, "serpent"},
    {BossMove::Blink, "blink"},     {BossMove::Rush, "rush"},   {BossMove::Fixed, "fixed"}};
inline const char* name(BossMove m) { return name_in(BOSS_MOVE_NAMES, m); }
inline bool parse(std::string_view text, BossMove& out) { return parse_in(BOSS_MOVE_NAMES, text, out); }

// The shot pattern of one attack; Wall is the phase-3 wall that replaces the phase's pattern.
enum class Pattern { Fan, Aimed, Sides, Columns, Towers, Drops, Bombs, Ring, Mirror, Orbit, Seg, Wall };
inline constexpr NameRow<Pattern> PATTERN_NAMES[] = {
    {Pattern::Fan, "fan"},       {Pattern::Aimed, "aimed"},   {Pattern::Sides, "sides"},
    {Pattern::Columns, "columns"}, {Pattern::Towers, "towers"}, {Pattern::Drops, "drops"},
    {Pattern::Bombs, "bombs"},   {Pattern::Ring, "ring"},     {Pattern::Mirror, "mirror"},
    {Pattern::Orbit, "orbit"},   {Pattern::Seg, "seg"},       {Pattern::Wall, "wall"}};
inline const char* name(Pattern p) { return name_in(PATTERN_NAMES, p); }
inline bool parse(std::string_view text, Pattern& out) { return parse_in(PATTERN_NAMES, text, out); }

// The named numbers of a record: movement (Y .. Amp), modifiers (Spin .. Rocket) and the
// armour cycle (Open, Closed).
enum class Param { Y, Speed, Bob, Rx, Ry, Amp, Spin, Lead, Wall, Echo, Rocket, Open, Closed };
inline constexpr NameRow<Param> PARAM_NAMES[] = {
    {Param::Y, "y"},       {Param::Speed, "speed"}, {Param::Bob, "bob"},       {Param::Rx, "rx"},
    {Param::Ry, "ry"},     {Param::Amp, "amp"},     {Param::Spin, "spin"},     {Param::Lead, "lead"},
    {Param::Wall, "wall"}, {Param::Echo, "echo"},   {Param::Rocket, "rocket"}, {Param::Open, "open"},
    {Param::Closed, "closed"}};
inline const char* name(Param p) { return name_in(PARAM_NAMES, p); }
inline bool parse(std::string_view text, Param& out) { return parse_in(PARAM_NAMES, text, out); }

constexpr int64_t COUNT = 24;
constexpr double BOSS_CELL = 6.0;   // field units per mask cell
constexpr int BOSS_MASK_W = 14;
constexpr int BOSS_MASK_H = 10;

// Named numbers in table order; a key that is absent reads as the caller's default.
struct Params {
    std::vector<std::pair<Param, double>> kv;
    bool has(Param key) const;
    double get(Param key, double fallback) const;
    std::vector<Param> keys() const;
    bool empty() const { return kv.empty(); }
};

struct Attack {
    Pattern pat = Pattern::Fan;
    int64_t n = 1;
    double cd = 1.0;
    int64_t minion = 0;  // 0: calls no minion
};

struct BossRec {
    std::string name;
    std::string ru;
    std::array<std::string, 2> pal;  // body ("X") and glow; accent ("o")
    double hp = 1.0;
    BossMove move_kind = BossMove::Sweep;
    Params move;   // Y, Speed, Bob, Rx, Ry, Amp
    std::array<Attack, 3> atk;
    Params mod;    // Spin, Lead, Wall, Echo, Rocket
    bool has_armor = false;
    Params armor;  // Open, Closed
    std::vector<std::string> mask;  // BOSS_MASK_H rows of BOSS_MASK_W characters
};

extern const std::vector<BossRec>& BOSSES;

// The record of a level, clamped into 1..COUNT.
const BossRec& get_boss(int64_t level);
// The Russian name in "ru", else the English name, else "BOSS".
std::string boss_name(int64_t level, const std::string& lang = "en");

// True when the mask cell is anything but "."; false outside the mask.
bool cell_filled(const BossRec& b, int64_t col, int64_t row);
// Whether a point lies in a filled cell of the boss's mask centred at (cx, cy).
bool point_hits(const BossRec& b, double cx, double cy, double px, double py);

}  // namespace boss_data
