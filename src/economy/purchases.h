// Ship upgrades and weapon purchases: prices, the checks, the banners and sounds, and the save
// after every successful purchase. The money, levels and weapons it changes are the
// progress's; the banners, screens and weapon prices it asks of the rest of the game.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include "core/progress.h"
#include "core/run.h"
#include "core/screen.h"
#include "platform/types.h"
#include "tables/economy_kinds.h"
#include "tables/sfx.h"

struct PurchaseHooks {
    std::function<void(Sfx, double, double)> sfx;
    std::function<void(const std::string&, Color, double)> banner;  // text, colour, y
    std::function<double()> banner_y;                              // where shop messages go
    std::function<void()> save;
    std::function<void()> refresh_hud;
    std::function<void()> show_hangar;
    std::function<void()> show_arsenal;
    std::function<int64_t()> max_hp;  // the hull for the armour level now in the progress
    std::function<bool(int64_t)> gun_owned;
    std::function<int64_t(int64_t)> gun_lvl;
    std::function<int64_t(int64_t)> gun_price;
    std::function<int64_t(int64_t, int64_t)> gun_up_cost;
};

class Purchases {
public:
    static constexpr std::array<int64_t, 10> UPG_COSTS{100, 150, 240, 466, 746, 1204, 1926, 3074, 4902, 10951};
    static constexpr int64_t UPG_LVL_MAX = 10;

    // screen and lang are the game's own, read at each purchase.
    Purchases(Progress& prog, Run& run, const Screen& screen, const std::string& lang, PurchaseHooks hooks)
        : prog_(prog), run_(run), screen_(screen), lang_(lang), hooks_(std::move(hooks)) {}
    Purchases(const Purchases&) = delete;
    Purchases& operator=(const Purchases&) = delete;

    int64_t upg_cost(int64_t lvl) const;
    int64_t upg_level(Upgrade kind) const;
    void buy(Upgrade kind);
    void buy_gun(int64_t idx);
    // The weapon purchase shared by the hangar and the arsenal: checks, pays, owns or levels
    // up, plays the sound and saves; a refusal shows its banner. select_owned: levelling up
    // also selects the weapon. with_banner: show "%s BOUGHT" here (the arsenal's pick shows
    // it after returning to the hangar, through bought_banner()). True on success.
    bool gun_purchase(int64_t idx, bool select_owned, bool with_banner = true);
    void bought_banner(int64_t idx);
    void arsenal_buy(int64_t idx);

private:
    Progress& prog_;
    Run& run_;
    const Screen& screen_;
    const std::string& lang_;
    PurchaseHooks hooks_;
};
