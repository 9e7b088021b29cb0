// The hangar: money, the four ship upgrades, the selected weapon, CHANGE WEAPON, START and
// the achievements of the selected level. It owns its sprites and its focus cursor, and the
// START and CHANGE WEAPON buttons the arsenal hides too. The game hands it what it draws
// from and, as hooks, the purchases, the weapons' prices and the ways to the other screens.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "core/page.h"
#include "core/progress.h"
#include "gfx/look.h"
#include "gfx/view.h"
#include "platform/scene.h"
#include "screens/menu_keys.h"
#include "screens/ui_kit.h"
#include "tables/economy_kinds.h"

// An upgrade as the shop offers it: its level and the price of the next one (-1 at the top).
struct UpgOffer {
    int64_t lvl = 0, cost = -1;
};

struct HangarHooks {
    std::function<void(double)> drive;  // the test drivers' hangar moment, before the keys are read
    std::function<UpgOffer(Upgrade)> upg_offer;
    std::function<void(Upgrade)> buy;
    std::function<void(int64_t)> buy_gun;         // the next level of weapon i
    std::function<int64_t(int64_t)> gun_lvl;      // weapon i's level
    std::function<int64_t(int64_t)> gun_next_price;  // weapon i's next step (buying or a level), -1 at the top
    std::function<std::array<int64_t, 3>()> achievements;  // the selected level's three
    std::function<void()> start_level, open_arsenal;
    std::function<void()> back;                   // to the level grid
    std::function<void()> close_arsenal;          // its sprites hidden, as the hangar shows
};

class HangarScreen : public Page {
public:
    // The focus cursor: rows 0-3 the upgrades, 4 the weapon row, then CHANGE WEAPON and
    // START, where it starts so that Enter and Space start the level.
    static constexpr int64_t WPN_ROW = 4, WPN_BTN = 5, START = 6;
    static constexpr double TOP_H = UiKit::SHOP_BAR_H, HEAD_Y = 48.0;  // the top bar's height, the first heading's top
    double head_y() const;  // the first heading's top in this window

    // The progress, language and ship sprite are the game's, read as they are when shown.
    HangarScreen(Scene& scene, Look& look, UiKit& kit, const View& view, const Progress& prog,
                 const std::string& lang, Sprite* const& ship, MenuKeys keys, HangarHooks hooks);
    HangarScreen(const HangarScreen&) = delete;
    HangarScreen& operator=(const HangarScreen&) = delete;

    void build();
    void open() override;   // also redraws it in place after a purchase
    void close() override;
    void update(double delta) override;
    void input(const InputEvent& e, Vec2 p) override;  // acts on a press
    void hover(Vec2 p) override;
    void back() override;

    int64_t cursor() const { return cursor_; }
    void cursor_to_start() { cursor_ = START; }
    void relang();  // the buttons' texts in the language now set
    void show_menu_btn();
    void show_wpn_btn();
    void hide_wpn_btn();

    // Its sprites, read by tests; only the hangar changes them.
    ShopBar bar;
    std::vector<Sprite*> nodes;  // the headings below the bar and the screen's other texts
    std::vector<ShopRow> rows;
    std::array<Sprite*, 3> ach_star{}, ach_text{};
    // START and CHANGE WEAPON (a test builds its own to place them).
    Sprite* menu_btn = nullptr;
    Sprite* menu_btn_text = nullptr;
    Sprite* wpn_btn = nullptr;
    Sprite* wpn_btn_text = nullptr;

private:
    double block_dy(int k) const;  // how far block k (1..3, top to bottom) moves down on a tall screen
    int64_t item_at(double y) const;  // -1: none
    void activate(int64_t item);

    Scene& scene_;
    Look& look_;
    UiKit& kit_;
    const View& view_;
    const Progress& prog_;
    const std::string& lang_;
    Sprite* const& ship_;
    MenuKeys keys_;
    HangarHooks hooks_;
    int64_t cursor_ = START;
};
