// The economy's calls back into the game: sound, the HUD and the shop's screens, saving, the
// weapons' figures.
#include "core/game.h"

// The hooks are given by position, so their order must match CoinHooks: the two refresh calls look
// alike and could be swapped unnoticed.
CoinHooks Game::_coin_hooks() {
    return CoinHooks{[this](Sfx s, double pitch, double db) { _sfx(s, pitch, db); }, [this] { hud.refresh(); },
                     [this] { hud.refresh_money(); }};
}

// Also filled by position, with several lambdas of the same shape. They capture this, so the Game
// must outlive the hooks, and scale, prices and levels are read at each call.
PurchaseHooks Game::_purchase_hooks() {
    return PurchaseHooks{[this](Sfx s, double pitch, double db) { _sfx(s, pitch, db); },
                         [this](const std::string& text, Color col, double y) { hud.banner(text, col, _banner_scale(), y); },
                         [this] { return _banner_y(); }, [this] { _save(); }, [this] { hud.refresh(); },
                         [this] { hangar.open(); }, [this] { arsenal.open(); }, [this] { return _max_hp(); },
                         [this](int64_t i) { return combat.gun_owned(i); }, [this](int64_t i) { return combat.gun_lvl(i); },
                         [this](int64_t i) { return combat.gun_price(i); },
                         [this](int64_t i, int64_t lvl) { return combat.gun_up_cost(i, lvl); }};
}
