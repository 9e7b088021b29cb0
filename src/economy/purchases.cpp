// Ship upgrades and weapon purchases: prices, the checks, the banners and sounds, and the save
// after every successful purchase.
#include <algorithm>
#include "tables/weapons_data.h"
#include "core/game.h"
#include "gfx/colors.h"
#include "l10n/l10n.h"

namespace {

// Fills a translated template's "%s" and "%d" in order. Translations are data, so they never
// reach printf; a template with fewer slots simply drops the extra values.
std::string fill(const std::string& f, const std::vector<std::string>& vals) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] == '%' && i + 1 < f.size() && (f[i + 1] == 's' || f[i + 1] == 'd')) {
            if (next < vals.size()) out += vals[next];
            ++next;
            ++i;
        } else if (f[i] == '%' && i + 1 < f.size() && f[i + 1] == '%') {
            out += '%';
            ++i;
        } else {
            out += f[i];
        }
    }
    return out;
}


}  // namespace

int64_t Game::_upg_cost(int64_t lvl) const { return UPG_COSTS[size_t(std::clamp<int64_t>(lvl, 0, 9))]; }

int64_t Game::_upg_level(Upgrade kind) const {
    switch (kind) {
        case Upgrade::Speed: return prog.speed_lvl;
        case Upgrade::Armor: return prog.armor_lvl;
        case Upgrade::Rocket: return prog.rocket_lvl;
        case Upgrade::Magnet: break;
    }
    return prog.magnet_lvl;
}

void Game::_buy(Upgrade kind) {
    const int64_t lvl = _upg_level(kind);
    if (lvl >= UPG_LVL_MAX) {
        _banner(l10n::tx("max_level"), COL_DANGER, 2, _banner_y());
        _sfx(Sfx::Deny, 1.0, -7);
        return;
    }
    const int64_t cost = _upg_cost(lvl);
    if (prog.money < cost) {
        _banner(fill(l10n::tx("need"), {std::to_string(cost)}), COL_DANGER, 2, _banner_y());
        _sfx(Sfx::Deny, 1.0, -7);
        return;
    }
    prog.money -= cost;
    _sfx(Sfx::Buy, 1.0, -4);
    const int64_t now = lvl + 1;
    if (kind == Upgrade::Speed) prog.speed_lvl = now;
    else if (kind == Upgrade::Armor) {
        prog.armor_lvl = now;
        run.hp_max = _max_hp();
        run.hp = run.hp_max;
    } else if (kind == Upgrade::Rocket) prog.rocket_lvl = now;
    else prog.magnet_lvl = now;
    _save();
    _refresh_hud();
    if (screen == Screen::Hangar) _show_hangar();
    _banner(fill(l10n::tx("lvl"), {l10n::tx(std::string("upg_") + name(kind)), std::to_string(now)}), COL_GOLD, 2, _banner_y());
}

bool Game::_gun_purchase(int64_t idx, bool select_owned, bool bought_banner) {
    if (idx < 0 || idx >= WEAPON_COUNT) return false;
    const std::string name = weapons_data::weapon_name(idx, lang);
    const double y = _banner_y();
    if (!_gun_owned(idx)) {
        const int64_t price = _gun_price(idx);
        if (prog.money < price) {
            _banner(fill(l10n::tx("need"), {std::to_string(price)}), COL_DANGER, 2, y);
            _sfx(Sfx::Deny, 1.0, -7);
            return false;
        }
        prog.money -= price;
        prog.owned[idx] = 0;
        _sfx(Sfx::Buy, 1.0, -4);
        prog.gun_sel = run.weapon_idx = idx;
        _save();
        if (bought_banner) _bought_banner(idx);
        return true;
    }
    const int64_t g = _gun_lvl(idx);
    if (g >= weapons_data::GUN_LVL_MAX) {
        _banner(l10n::tx("max_level"), COL_DANGER, 2, y);
        _sfx(Sfx::Deny, 1.0, -7);
        return false;
    }
    const int64_t cost = _gun_up_cost(idx, g);
    if (prog.money < cost) {
        _banner(fill(l10n::tx("need"), {std::to_string(cost)}), COL_DANGER, 2, y);
        _sfx(Sfx::Deny, 1.0, -7);
        return false;
    }
    prog.money -= cost;
    prog.owned[idx] = g + 1;
    _sfx(Sfx::Buy, 1.0, -4);
    if (select_owned) prog.gun_sel = run.weapon_idx = idx;
    _save();
    _banner(fill(l10n::tx("lvl"), {name, std::to_string(g + 1)}), COL_GOLD, 2, y);
    return true;
}

void Game::_bought_banner(int64_t idx) {
    _banner(fill(l10n::tx("bought"), {weapons_data::weapon_name(idx, lang)}), COL_CASH, 2, _banner_y());
}

void Game::_buy_gun(int64_t idx) {
    _gun_purchase(idx, true);
    _refresh_hud();
    if (screen == Screen::Hangar) _show_hangar();
    else if (screen == Screen::Arsenal) _show_arsenal();
}

void Game::_arsenal_buy(int64_t idx) {
    // Levelling up from the price chip leaves the selection alone; the arsenal stays open.
    _gun_purchase(idx, false);
    if (screen == Screen::Arsenal) _show_arsenal();
}
