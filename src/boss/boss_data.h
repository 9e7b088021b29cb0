// The boss catalogue: one record per level, with its look (which is also its hit area),
// toughness, movement, the attack of each phase and its modifiers.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace boss_data {

constexpr int64_t COUNT = 24;
constexpr double BOSS_CELL = 6.0;   // field units per mask cell
constexpr int BOSS_MASK_W = 14;
constexpr int BOSS_MASK_H = 10;

// Named numbers in table order; a key that is absent reads as the caller's default.
struct Params {
    std::vector<std::pair<std::string, double>> kv;
    bool has(const std::string& key) const;
    double get(const std::string& key, double fallback) const;
    std::vector<std::string> keys() const;
    bool empty() const { return kv.empty(); }
};

struct Attack {
    std::string pat;
    int64_t n = 1;
    double cd = 1.0;
    int64_t minion = 0;  // 0: calls no minion
};

struct BossRec {
    std::string name;
    std::string ru;
    std::array<std::string, 2> pal;  // body ("X") and glow; accent ("o")
    double hp = 1.0;
    std::string move_kind = "sweep";
    Params move;   // "y", "speed", "bob", "rx", "ry", "amp"
    std::array<Attack, 3> atk;
    Params mod;    // "spin", "lead", "wall", "echo", "rocket"
    bool has_armor = false;
    Params armor;  // "open", "closed"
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
