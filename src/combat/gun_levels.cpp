// The gun-level figures of the game's own weapons: the catalogue's rules applied to `owned`.
#include "tables/weapons_data.h"
#include "combat/combat.h"

namespace wd = weapons_data;

// Having an entry is what counts, whatever its level: a gun at level 0 is owned.
bool Combat::gun_owned(int64_t idx) const { return prog.owned.count(idx) > 0; }

// Returns -1 for a gun that is not owned, which keeps it apart from an owned gun at level 0.
int64_t Combat::gun_lvl(int64_t idx) const {
    auto it = prog.owned.find(idx);
    return it == prog.owned.end() ? -1 : it->second;
}

// This and the figures below pass the -1 of an unowned gun on to the catalogue's rules unchanged.
int64_t Combat::gun_eff_lvl(int64_t idx) const { return wd::eff_lvl(wd::weapon(idx), gun_lvl(idx)); }
double Combat::gun_dmg(int64_t idx) const { return wd::gun_dmg(wd::weapon(idx), gun_lvl(idx)); }
double Combat::gun_rate(int64_t idx) const { return wd::gun_rate(wd::weapon(idx), gun_lvl(idx)); }
double Combat::prog_dmg_scale(int64_t idx) const { return wd::prog_dmg_scale(wd::weapon(idx), gun_lvl(idx)); }
std::string Combat::gun_color(int64_t idx) const { return wd::gun_color(wd::weapon(idx), gun_lvl(idx)); }
int64_t Combat::gun_price(int64_t idx) const { return wd::weapon(idx).price; }
const std::vector<int64_t>& Combat::gun_costs(int64_t idx) const { return wd::gun_costs(wd::weapon(idx)); }
// The level comes from the caller, not from `owned`, so any step can be priced.
int64_t Combat::gun_up_cost(int64_t idx, int64_t lvl) const { return wd::gun_up_cost(wd::weapon(idx), lvl); }
std::map<std::string, int64_t> Combat::owned_named() const { return wd::_owned_named(prog.owned); }

// w must be the record of the weapon in play; another one would be combined with the wrong gun's
// level.
std::vector<double> Combat::beam_offsets(const wd::Weapon& w) const { return wd::beam_offsets(w, gun_lvl(run.weapon_idx)); }
double Combat::beam_scale(const wd::Weapon& w) const { return wd::beam_scale(w, gun_lvl(run.weapon_idx)); }
int64_t Combat::chain_count(const wd::Weapon& w) const { return wd::chain_count(w, gun_lvl(run.weapon_idx)); }
double Combat::plasma_explode(const wd::Weapon& w) const { return wd::plasma_explode(w, gun_lvl(run.weapon_idx)); }
double Combat::tesla_radius(const wd::Weapon& w) const { return wd::tesla_radius(w, gun_lvl(run.weapon_idx)); }
// Depends on the record and the strike's index alone, not on the gun level.
double Combat::tesla_fall(const wd::Weapon& w, int64_t strike) const { return wd::tesla_fall(w, strike); }
