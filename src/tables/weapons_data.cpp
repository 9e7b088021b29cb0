/*
 * Builds a fixed catalogue of ten weapons once and works out their figures for a given gun level.
 * A caller takes a record from weapon() and passes it with the level to the figure functions,
 * which do not change it. Damage and firing interval go through eff_lvl, while volley, beam, chain
 * and blast figures switch at gun levels 3 and 6. A weapon's index is its place in the catalogue,
 * and the converters at the end go through names, so they do not depend on that order.
 */
#include "tables/weapons_data.h"

#include <algorithm>
#include "l10n/l10n.h"

namespace weapons_data {

// Indexed by the current gun level: 12 is paid at level 0 and 14000 at level 9, so ten entries
// cover the levels below GUN_LVL_MAX.
const std::array<int64_t, 10> GUN_UP_COSTS = {12, 20, 60, 200, 330, 1200, 2200, 4000, 6500, 14000};

// The position is the legacy index, so names without a record must stay to keep the later ones in
// place. Legacy 11 is RAIL, now index 6; legacy 1 is TWIN, which gives -1.
const std::array<const char*, 20> OLD_GUN_NAMES = {
    "VULCAN", "TWIN",      "SPREAD3", "SPREAD5", "SHOTGUN",  "PLASMA",  "MISSILE",
    "SMART",  "BIO",       "LASER",   "TWINLASER", "RAIL",   "RICOCHET", "CHAIN",
    "MINE",   "ORBITAL",   "SIDE",    "REAR",    "FLAK",     "BLACKHOLE"};

namespace {

std::vector<int64_t> standard_costs() { return {GUN_UP_COSTS.begin(), GUN_UP_COSTS.end()}; }

// The order of the push_back calls sets the weapon indices. Their number must match WEAPON_COUNT,
// because weapon() clamps to that constant and then indexes without a bounds check.
std::vector<Weapon> build_catalogue() {
    std::vector<Weapon> v;
    Weapon w;

    // Each block starts from a fresh record, so a field it leaves out has its default and not the
    // previous weapon's value.
    w = Weapon{};
    w.name = "VULCAN"; w.kind = WeaponKind::Shot; w.shots = 1; w.spread = 0; w.offsets = {0};
    w.speed = 430; w.rate = 0.3; w.dmg = 2.0; w.price = 0; w.w = 4; w.h = 8;
    w.color = "#9ff6ff"; w.costs = standard_costs(); w.snd = Sfx::WpnVulcan; w.svol = 0;
    // Levels 3 and 6 add a shot and are also in nogrowth, so they bring no growth in damage or
    // rate.
    w.prog.shots3 = 2; w.prog.shots6 = 3; w.prog.parallel = true; w.prog.step = 7;
    w.prog.nogrowth = {3, 6}; w.prog.multi_dmg = 0.7; w.prog.color_max = "#5c8bff";
    v.push_back(w);

    w = Weapon{};
    w.name = "SPREAD3"; w.kind = WeaponKind::Shot; w.shots = 3; w.spread = 9; w.offsets = {0, 0, 0};
    w.speed = 400; w.rate = 0.3; w.dmg = 1.97; w.price = 400; w.w = 4; w.h = 8;
    w.color = "#64b4ff"; w.costs = standard_costs(); w.snd = Sfx::WpnSpread3; w.svol = 0;
    // No multi_dmg is set, so each shot keeps its full damage scale when the fan grows to 4 and
    // then 5.
    w.prog.shots3 = 4; w.prog.shots6 = 5; w.prog.parallel = false; w.prog.step = 7;
    w.prog.nogrowth = {3, 6}; w.prog.color_max = "#c08bff";
    v.push_back(w);

    w = Weapon{};
    w.name = "PLASMA"; w.kind = WeaponKind::Shot; w.shots = 1; w.offsets = {0};
    w.speed = 260; w.rate = 0.45; w.dmg = 7.5; w.price = 450; w.w = 12; w.h = 15;
    w.explode = 30; w.color = "#b46bff";
    // A list of its own counts only with at least ten entries; gun_costs replaces a shorter one
    // with the standard list.
    w.costs = {12, 20, 45, 120, 250, 500, 900, 1600, 2800, 6300};
    w.snd = Sfx::WpnPlasma; w.svol = -4;
    w.prog.explode3 = 45; w.prog.explode6 = 65; w.prog.color_max = "#e8d0ff";
    w.prog.explode_core = true; w.prog.multi_dmg = 1.0;
    v.push_back(w);

    w = Weapon{};
    w.name = "MISSILE"; w.kind = WeaponKind::Shot; w.shots = 2; w.offsets = {-10, 10};
    w.speed = 300; w.rate = 0.55; w.dmg = 3.0; w.price = 500; w.w = 6; w.h = 12;
    w.homing = 3.2; w.explode = 14; w.color = "#ff4fd8"; w.snd = Sfx::WpnMissile;
    w.prog.shots3 = 3; w.prog.shots6 = 4; w.prog.wing = 10; w.prog.fan_deg = 7;
    w.prog.intercept = true; w.prog.multi_dmg = 0.7; w.prog.nogrowth = {3, 6};
    v.push_back(w);

    w = Weapon{};
    w.name = "SMART"; w.kind = WeaponKind::Shot; w.shots = 1; w.offsets = {0};
    w.speed = 380; w.rate = 0.24; w.dmg = 3.4; w.price = 550; w.w = 4; w.h = 8;
    w.homing = 2.0; w.color = "#3dffb0"; w.snd = Sfx::WpnSmart;
    // multi_dmg3 holds for levels 3 to 5 and multi_dmg from 6, so the scale is 0.48 and then 0.4.
    w.prog.shots3 = 2; w.prog.shots6 = 3; w.prog.multi_dmg = 0.4; w.prog.multi_dmg3 = 0.48;
    w.prog.lock = true;
    v.push_back(w);

    w = Weapon{};
    w.name = "LASER"; w.kind = WeaponKind::Beam; w.shots = 1; w.offsets = {0};
    w.speed = 400; w.rate = 0.25; w.dmg = 0.58; w.price = 600; w.w = 4; w.h = 8;
    w.color = "#8a7bff"; w.snd = Sfx::WpnLaser;
    w.prog.beam3 = std::vector<double>{-8, 8};
    w.prog.beam6 = std::vector<double>{-14, 0, 14};
    w.prog.multi_dmg = 0.72;
    v.push_back(w);

    w = Weapon{};
    w.name = "RAIL"; w.kind = WeaponKind::Shot; w.shots = 1; w.offsets = {0};
    w.speed = 950; w.rate = 0.6; w.dmg = 12.0; w.price = 1400; w.w = 4; w.h = 24;
    w.pierce = 99; w.color = "#ffffff"; w.snd = Sfx::WpnRail;
    w.prog.shots3 = 2; w.prog.shots6 = 3; w.prog.off_step = 9;
    w.prog.multi_dmg = 0.36; w.prog.multi_dmg3 = 0.49;
    v.push_back(w);

    w = Weapon{};
    w.name = "CHAIN"; w.kind = WeaponKind::Chain; w.shots = 1; w.offsets = {0};
    w.speed = 380; w.rate = 0.34; w.dmg = 4.7; w.price = 800; w.w = 6; w.h = 6;
    w.chain = 2; w.color = "#c9a0ff"; w.snd = Sfx::WpnChain;
    w.prog.chain3 = 3; w.prog.chain6 = 4;
    v.push_back(w);

    w = Weapon{};
    w.name = "FLAK"; w.kind = WeaponKind::Shot; w.shots = 1; w.offsets = {0};
    w.speed = 520; w.rate = 0.4; w.dmg = 7.0; w.price = 900; w.w = 6; w.h = 10;
    w.explode = 40; w.range = 430; w.color = "#bfe6ff"; w.snd = Sfx::WpnFlak;
    w.prog.explode3 = 55; w.prog.explode6 = 70;
    v.push_back(w);

    w = Weapon{};
    w.name = "TESLA"; w.kind = WeaponKind::Tesla; w.shots = 1; w.offsets = {0};
    w.speed = 0; w.rate = 0.4; w.dmg = 3.3; w.price = 1000; w.w = 6; w.h = 6;
    w.radius = 240; w.color = "#7df9ff"; w.snd = Sfx::WpnTesla; w.svol = -6;
    w.prog.radius_max = 420; w.prog.tesla_fall = {1.0, 0.7, 0.5}; w.prog.tesla_repeat = 0.5;
    w.prog.color_max = "#4c6bff";
    v.push_back(w);

    return v;
}

// Gun levels outside 0..GUN_LVL_MAX (not owned, or a damaged save) read as the nearest level.
int64_t clamp_lvl(int64_t lvl) { return std::clamp<int64_t>(lvl, 0, GUN_LVL_MAX); }

// Built on first use, so lookups made while other files initialise still find it.
const std::vector<Weapon>& catalogue() {
    static const std::vector<Weapon> v = build_catalogue();
    return v;
}

}  // namespace

// Bound during this file's own initialisation, so the functions here call catalogue() instead,
// which also works earlier than that.
const std::vector<Weapon>& WEAPONS = catalogue();

// A negative index gives the first weapon and one past the end gives the last, so a wrong index
// yields a valid record without any sign of it.
const Weapon& weapon(int64_t idx) {
    return catalogue()[static_cast<size_t>(std::clamp<int64_t>(idx, 0, WEAPON_COUNT - 1))];
}

// An empty result from the lookup of a key such as "wpn_VULCAN" selects the record's own name.
std::string weapon_name(int64_t idx, const std::string& lang) {
    const Weapon& w = weapon(idx);
    std::string s = l10n::maybe("wpn_" + w.name, lang);
    return s.empty() ? w.name : s;
}

// Takes one off for each nogrowth level already reached. VULCAN at level 3 counts as 2, the same
// as at level 2, and at level 10 it counts as 8.
int64_t eff_lvl(const Weapon& w, int64_t lvl) {
    int64_t l = clamp_lvl(lvl);
    int64_t e = l;
    for (int64_t n : w.prog.nogrowth)
        if (n <= l) --e;
    return std::max<int64_t>(e, 0);
}

// Growth is linear on the base damage: VULCAN at level 10 has effective level 8, so 2.0 * 1.8 =
// 3.6.
double gun_dmg(const Weapon& w, int64_t lvl) {
    return w.dmg * (1.0 + GUN_DMG_STEP * static_cast<double>(eff_lvl(w, lvl)));
}

// This is an interval, so growth divides it and it stays above zero. VULCAN at level 10 fires
// every 0.3 / 1.16, about 0.26 seconds.
double gun_rate(const Weapon& w, int64_t lvl) {
    return w.rate / (1.0 + GUN_RATE_STEP * static_cast<double>(eff_lvl(w, lvl)));
}

// The higher tier is tried first, and a zero falls through to the one below, so a weapon with only
// shots3 would keep it from level 6 on.
int64_t volley_size(const Weapon& w, int64_t lvl) {
    int64_t l = clamp_lvl(lvl);
    if (l >= 6 && w.prog.shots6 > 0) return w.prog.shots6;
    if (l >= 3 && w.prog.shots3 > 0) return w.prog.shots3;
    return w.shots;
}

double prog_dmg_scale(const Weapon& w, int64_t lvl) {
    const Prog& p = w.prog;
    if (!p.multi_dmg && !p.multi_dmg3) return 1.0;
    if (volley_size(w, lvl) <= w.shots) return 1.0;
    if (clamp_lvl(lvl) >= 6) return p.multi_dmg.value_or(1.0);
    if (p.multi_dmg3) return *p.multi_dmg3;
    return p.multi_dmg.value_or(1.0);
}

std::string gun_color(const Weapon& w, int64_t lvl) {
    if (!w.prog.color_max.empty() && clamp_lvl(lvl) >= GUN_LVL_MAX) return w.prog.color_max;
    return w.color;
}

// Returns a reference, so the fallback list is static; a local one would be gone when the caller
// reads it.
const std::vector<int64_t>& gun_costs(const Weapon& w) {
    static const std::vector<int64_t> standard = standard_costs();
    return w.costs.size() >= 10 ? w.costs : standard;
}

// Level -1 reads the first cost and level 10 the last, so the result does not tell that a weapon
// is at full level; the caller must test for that.
int64_t gun_up_cost(const Weapon& w, int64_t lvl) {
    const std::vector<int64_t>& c = gun_costs(w);
    return c[static_cast<size_t>(std::clamp<int64_t>(lvl, 0, static_cast<int64_t>(c.size()) - 1))];
}

std::vector<double> beam_offsets(const Weapon& w, int64_t lvl) {
    int64_t l = clamp_lvl(lvl);
    if (l >= 6 && w.prog.beam6) return *w.prog.beam6;
    if (l >= 3 && w.prog.beam3) return *w.prog.beam3;
    return w.beam_offsets;
}

// Compares beam counts with the base list: LASER has one beam and 1.0 at level 2, then two beams
// and 0.72 at level 3.
double beam_scale(const Weapon& w, int64_t lvl) {
    if (w.prog.multi_dmg && beam_offsets(w, lvl).size() > w.beam_offsets.size()) return *w.prog.multi_dmg;
    return 1.0;
}

int64_t chain_count(const Weapon& w, int64_t lvl) {
    int64_t l = clamp_lvl(lvl);
    if (l >= 6 && w.prog.chain6 > 0) return w.prog.chain6;
    if (l >= 3 && w.prog.chain3 > 0) return w.prog.chain3;
    return w.chain;
}

// Serves any weapon with a blast: FLAK goes 40, 55, 70. The tiers are optionals, so a stored 0
// would count as a value here, unlike in chain_count.
double plasma_explode(const Weapon& w, int64_t lvl) {
    int64_t l = clamp_lvl(lvl);
    if (l >= 6 && w.prog.explode6) return *w.prog.explode6;
    if (l >= 3 && w.prog.explode3) return *w.prog.explode3;
    return w.explode;
}

// Grows evenly with the gun level itself, not the effective one: TESLA at level 5 reaches 240 +
// 180 * 5 / 10 = 330. The divisor 10 has to match GUN_LVL_MAX.
double tesla_radius(const Weapon& w, int64_t lvl) {
    if (w.radius <= 0) return 0.0;
    double rmax = w.prog.radius_max.value_or(w.radius);
    return w.radius + (rmax - w.radius) * static_cast<double>(clamp_lvl(lvl)) / 10.0;
}

// Strikes count from 0, so TESLA gives 1.0, 0.7 and 0.5; a strike outside the list gives 1.0.
double tesla_fall(const Weapon& w, int64_t strike) {
    if (strike < 0 || strike >= static_cast<int64_t>(w.prog.tesla_fall.size())) return 1.0;
    return w.prog.tesla_fall[static_cast<size_t>(strike)];
}

int64_t _gun_idx_by_name(const std::string& name) {
    const std::vector<Weapon>& all = catalogue();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].name == name) return static_cast<int64_t>(i);
    return -1;
}

// Goes through the name, so reordering the catalogue does not disturb old indices.
int64_t _gun_idx_from_old(int64_t legacy) {
    if (legacy < 0 || legacy >= static_cast<int64_t>(OLD_GUN_NAMES.size())) return -1;
    return _gun_idx_by_name(OLD_GUN_NAMES[static_cast<size_t>(legacy)]);
}

// Indices outside the catalogue are dropped, while levels are copied as they are, without
// clamping.
std::map<std::string, int64_t> _owned_named(const std::map<int64_t, int64_t>& owned) {
    std::map<std::string, int64_t> out;
    for (const auto& [idx, lvl] : owned)
        if (idx >= 0 && idx < WEAPON_COUNT) out[catalogue()[static_cast<size_t>(idx)].name] = lvl;
    return out;
}

}  // namespace weapons_data
