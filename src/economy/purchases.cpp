// Ship upgrades and weapon purchases: prices, the checks, the banners and sounds, and the save
// after every successful purchase.
#include <algorithm>
#include "tables/weapons_data.h"
#include "economy/purchases.h"
#include "gfx/colors.h"
#include "l10n/l10n.h"
#include "l10n/numbers.h"

namespace {

// Fills a translated template's "%s" and "%d" in order. Translations are data, so they never
// reach printf; a template with fewer slots simply drops the extra values.
std::string fill(const std::string& f, const std::vector<std::string>& vals) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        // The length check keeps a lone "%" at the end as plain text. With two values, "%s %d/%d"
        // loses its third slot, because a slot without a value is removed and not printed.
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

// The index is the level held now: level 0 pays 100 for level 1, and level 9 pays 10951 for level
// 10. Levels outside that range get the nearest end's price.
int64_t Purchases::upg_cost(int64_t lvl) const { return UPG_COSTS[size_t(std::clamp<int64_t>(lvl, 0, 9))]; }

int64_t Purchases::upg_level(Upgrade kind) const {
    switch (kind) {
        case Upgrade::Speed: return prog_.speed_lvl;
        case Upgrade::Armor: return prog_.armor_lvl;
        case Upgrade::Rocket: return prog_.rocket_lvl;
        case Upgrade::Magnet: break;
    }
    return prog_.magnet_lvl;
}

void Purchases::buy(Upgrade kind) {
    const int64_t lvl = upg_level(kind);
    // Checked before the price, since upg_cost() would still quote the last price for a finished
    // upgrade.
    if (lvl >= UPG_LVL_MAX) {
        hooks_.banner(l10n::tx("max_level"), COL_DANGER, hooks_.banner_y());
        hooks_.sfx(Sfx::Deny, 1.0, -7);
        return;
    }
    const int64_t cost = upg_cost(lvl);
    // Having exactly the price is enough: at level 2, 240 coins buy level 3 and leave 0.
    if (prog_.money < cost) {
        hooks_.banner(fill(l10n::tx("need"), {l10n::grouped(cost)}), COL_DANGER, hooks_.banner_y());
        hooks_.sfx(Sfx::Deny, 1.0, -7);
        return;
    }
    prog_.money -= cost;
    hooks_.sfx(Sfx::Buy, 1.0, -4);
    const int64_t now = lvl + 1;
    if (kind == Upgrade::Speed) prog_.speed_lvl = now;
    else if (kind == Upgrade::Armor) {
        prog_.armor_lvl = now;
        // max_hp() works from the armour level in the progress, so that level must be raised
        // first. The purchase also refills the hull.
        run_.hp_max = hooks_.max_hp();
        run_.hp = run_.hp_max;
    } else if (kind == Upgrade::Rocket) prog_.rocket_lvl = now;
    else prog_.magnet_lvl = now;
    // Saved only once the money and the level have both changed, so the stored progress holds the
    // whole purchase.
    hooks_.save();
    hooks_.refresh_hud();
    if (screen_ == Screen::Hangar) hooks_.show_hangar();
    hooks_.banner(fill(l10n::tx("lvl"), {l10n::tx(std::string("upg_") + name(kind)), std::to_string(now)}), COL_GOLD, hooks_.banner_y());
}

bool Purchases::gun_purchase(int64_t idx, bool select_owned, bool with_banner) {
    // An index outside the weapon table is refused without a banner or sound, unlike the other
    // refusals.
    if (idx < 0 || idx >= weapons_data::WEAPON_COUNT) return false;
    const std::string name = weapons_data::weapon_name(idx, lang_);
    const double y = hooks_.banner_y();
    if (!hooks_.gun_owned(idx)) {
        const int64_t price = hooks_.gun_price(idx);
        if (prog_.money < price) {
            hooks_.banner(fill(l10n::tx("need"), {l10n::grouped(price)}), COL_DANGER, y);
            hooks_.sfx(Sfx::Deny, 1.0, -7);
            return false;
        }
        prog_.money -= price;
        // An entry in owned holds the weapon's level, and a new weapon enters at 0; the upgrade
        // path below writes g + 1.
        prog_.owned[idx] = 0;
        hooks_.sfx(Sfx::Buy, 1.0, -4);
        // A new weapon is selected whatever select_owned says; that flag matters only for
        // levelling up. The progress and the current run change together so they agree on the
        // weapon.
        prog_.gun_sel = run_.weapon_idx = idx;
        hooks_.save();
        if (with_banner) bought_banner(idx);
        return true;
    }
    const int64_t g = hooks_.gun_lvl(idx);
    if (g >= weapons_data::GUN_LVL_MAX) {
        hooks_.banner(l10n::tx("max_level"), COL_DANGER, y);
        hooks_.sfx(Sfx::Deny, 1.0, -7);
        return false;
    }
    const int64_t cost = hooks_.gun_up_cost(idx, g);
    if (prog_.money < cost) {
        hooks_.banner(fill(l10n::tx("need"), {l10n::grouped(cost)}), COL_DANGER, y);
        hooks_.sfx(Sfx::Deny, 1.0, -7);
        return false;
    }
    prog_.money -= cost;
    prog_.owned[idx] = g + 1;
    hooks_.sfx(Sfx::Buy, 1.0, -4);
    // Has to come before the save, or the new selection would be missing from it.
    if (select_owned) prog_.gun_sel = run_.weapon_idx = idx;
    hooks_.save();
    hooks_.banner(fill(l10n::tx("lvl"), {name, std::to_string(g + 1)}), COL_GOLD, y);
    return true;
}

void Purchases::bought_banner(int64_t idx) {
    hooks_.banner(fill(l10n::tx("bought"), {weapons_data::weapon_name(idx, lang_)}), COL_CASH, hooks_.banner_y());
}

void Purchases::buy_gun(int64_t idx) {
    // The result is ignored on purpose: the open screen is redrawn after a refusal as well.
    gun_purchase(idx, true);
    hooks_.refresh_hud();
    if (screen_ == Screen::Hangar) hooks_.show_hangar();
    else if (screen_ == Screen::Arsenal) hooks_.show_arsenal();
}

void Purchases::arsenal_buy(int64_t idx) {
    // Levelling up from the price chip leaves the selection alone; the arsenal stays open.
    gun_purchase(idx, false);
    // Redraws only if the arsenal is still the open screen, so the call can't bring it up over
    // another one.
    if (screen_ == Screen::Arsenal) hooks_.show_arsenal();
}
