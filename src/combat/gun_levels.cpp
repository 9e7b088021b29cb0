// The gun-level figures of the game's own weapons: the catalogue's rules applied to `owned`.
#include "tables/weapons_data.h"
#include "core/game.h"

namespace wd = weapons_data;

bool Game::_gun_owned(int64_t idx) const { return prog.owned.count(idx) > 0; }

int64_t Game::_gun_lvl(int64_t idx) const {
    auto it = prog.owned.find(idx);
    return it == prog.owned.end() ? -1 : it->second;
}

int64_t Game::_gun_eff_lvl(int64_t idx) const { return wd::eff_lvl(wd::weapon(idx), _gun_lvl(idx)); }
double Game::_gun_dmg(int64_t idx) const { return wd::gun_dmg(wd::weapon(idx), _gun_lvl(idx)); }
double Game::_gun_rate(int64_t idx) const { return wd::gun_rate(wd::weapon(idx), _gun_lvl(idx)); }
double Game::_prog_dmg_scale(int64_t idx) const { return wd::prog_dmg_scale(wd::weapon(idx), _gun_lvl(idx)); }
std::string Game::_gun_color(int64_t idx) const { return wd::gun_color(wd::weapon(idx), _gun_lvl(idx)); }
int64_t Game::_gun_price(int64_t idx) const { return wd::weapon(idx).price; }
const std::vector<int64_t>& Game::_gun_costs(int64_t idx) const { return wd::gun_costs(wd::weapon(idx)); }
int64_t Game::_gun_up_cost(int64_t idx, int64_t lvl) const { return wd::gun_up_cost(wd::weapon(idx), lvl); }
std::map<std::string, int64_t> Game::_owned_named() const { return wd::_owned_named(prog.owned); }

std::vector<double> Game::_beam_offsets(const wd::Weapon& w) const { return wd::beam_offsets(w, _gun_lvl(run.weapon_idx)); }
double Game::_beam_scale(const wd::Weapon& w) const { return wd::beam_scale(w, _gun_lvl(run.weapon_idx)); }
int64_t Game::_chain_count(const wd::Weapon& w) const { return wd::chain_count(w, _gun_lvl(run.weapon_idx)); }
double Game::_plasma_explode(const wd::Weapon& w) const { return wd::plasma_explode(w, _gun_lvl(run.weapon_idx)); }
double Game::_tesla_radius(const wd::Weapon& w) const { return wd::tesla_radius(w, _gun_lvl(run.weapon_idx)); }
double Game::_tesla_fall(const wd::Weapon& w, int64_t strike) const { return wd::tesla_fall(w, strike); }
