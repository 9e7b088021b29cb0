// The weapon catalogue and the pure figures derived from a weapon and its gun level.
// Plain data and free functions: nothing here reads or changes game state.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "tables/sfx.h"
#include "platform/name_table.h"

namespace weapons_data {

// How a weapon fires: projectiles, a chain of hops, a held beam, or arcs to nearby targets.
enum class WeaponKind { Shot, Chain, Beam, Tesla };
inline constexpr NameRow<WeaponKind> WEAPON_KIND_NAMES[] = {
    {WeaponKind::Shot, "shot"}, {WeaponKind::Chain, "chain"}, {WeaponKind::Beam, "beam"}, {WeaponKind::Tesla, "tesla"}};
inline const char* name(WeaponKind k) { return name_in(WEAPON_KIND_NAMES, k); }
inline bool parse(std::string_view text, WeaponKind& out) { return parse_in(WEAPON_KIND_NAMES, text, out); }

constexpr int64_t GUN_LVL_MAX = 10;
constexpr double GUN_DMG_STEP = 0.1;
constexpr double GUN_RATE_STEP = 0.02;
constexpr int64_t WEAPON_COUNT = 10;
extern const std::array<int64_t, 10> GUN_UP_COSTS;
extern const std::array<const char*, 20> OLD_GUN_NAMES;

// Level progression of a weapon. An empty optional is an absent key.
struct Prog {
    int64_t shots3 = 0, shots6 = 0;  // 0: no change
    bool parallel = false;
    double step = 7.0;       // mask px between parallel shots
    double off_step = 0.0;   // mask px between shots of a straight multi-shot volley
    double wing = 0.0;       // half-width of the volley, mask px
    double fan_deg = 0.0;    // angle of the outermost shots
    std::vector<int64_t> nogrowth;
    std::optional<double> multi_dmg, multi_dmg3;
    std::string color_max;   // empty: none
    std::optional<double> explode3, explode6;
    bool explode_core = false;
    bool intercept = false;
    bool lock = false;
    std::optional<std::vector<double>> beam3, beam6;
    int64_t chain3 = 0, chain6 = 0;
    std::optional<double> radius_max;
    std::vector<double> tesla_fall;
    double tesla_repeat = 0.5;
};

struct Weapon {
    std::string name;
    WeaponKind kind = WeaponKind::Shot;
    int64_t shots = 1;
    double spread = 0;   // degrees between neighbours of a fan
    std::vector<double> offsets{0};  // mask px; shot i uses min(i, last)
    double speed = 0;
    double rate = 0;     // seconds between volleys at effective level 0
    double dmg = 0;
    int64_t price = 0;
    double w = 4, h = 8; // mask px
    std::string color;   // "#rrggbb"
    int64_t pierce = 0;
    double homing = 0;
    double explode = 0;
    double range = 0;
    double radius = 0;
    int64_t chain = 0;
    Prog prog;
    std::vector<int64_t> costs;  // used only with at least 10 entries
    std::optional<Sfx> snd;  // none: the plain shot's sound
    double svol = 0;
    double beam_w = 6;
    std::vector<double> beam_offsets{0};
};

extern const std::vector<Weapon>& WEAPONS;

// The record at an index clamped into the catalogue.
const Weapon& weapon(int64_t idx);
// Localised display name; falls back to the record's name.
std::string weapon_name(int64_t idx, const std::string& lang = "en");

// Figures by gun level. `lvl` is the gun level; -1 (not owned) counts as 0, and levels
// above GUN_LVL_MAX count as GUN_LVL_MAX.
int64_t eff_lvl(const Weapon& w, int64_t lvl);
double gun_dmg(const Weapon& w, int64_t lvl);
double gun_rate(const Weapon& w, int64_t lvl);
int64_t volley_size(const Weapon& w, int64_t lvl);
double prog_dmg_scale(const Weapon& w, int64_t lvl);
std::string gun_color(const Weapon& w, int64_t lvl);
const std::vector<int64_t>& gun_costs(const Weapon& w);
int64_t gun_up_cost(const Weapon& w, int64_t lvl);
std::vector<double> beam_offsets(const Weapon& w, int64_t lvl);
double beam_scale(const Weapon& w, int64_t lvl);
int64_t chain_count(const Weapon& w, int64_t lvl);
double plasma_explode(const Weapon& w, int64_t lvl);
double tesla_radius(const Weapon& w, int64_t lvl);
double tesla_fall(const Weapon& w, int64_t strike);

// Save-file converters (the game's own names for them).
int64_t _gun_idx_by_name(const std::string& name);  // -1 when no record has that name
int64_t _gun_idx_from_old(int64_t legacy);          // -1 for legacy weapons that no longer exist
// Weapon name -> gun level for every owned index inside the catalogue.
std::map<std::string, int64_t> _owned_named(const std::map<int64_t, int64_t>& owned);

}  // namespace weapons_data
