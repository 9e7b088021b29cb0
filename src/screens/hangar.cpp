// The hangar: money, the four ship upgrades, the selected weapon, CHANGE WEAPON, START and
// the achievements of the selected level.
#include "screens/hangar.h"
#include <algorithm>
#include <cmath>
#include <utility>
#include "tables/weapons_data.h"
#include "core/format.h"
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "gfx/units.h"
#include "l10n/l10n.h"

namespace {

// The order is the row order: a cursor value of 0-3 indexes this table in activate(), and open()
// fills the rows from it. The number keys in update() spell out the same order by hand.
const Upgrade UPG_KINDS[4] = {Upgrade::Speed, Upgrade::Armor, Upgrade::Magnet, Upgrade::Rocket};
// In the order of the three values the achievements hook returns.
const char* const ACH_KEYS[3] = {"ach_no_damage", "ach_all_enemies", "ach_all_money"};
const Color GREY_HEAD = Color::hex("9aa6ba");
// Heights on a screen with no extra rows; block_dy() is added wherever they are used.
constexpr double UPG_ROW_Y = 56.0, WPN_HEAD_Y = 229.0, WPN_ROW_Y = 244.0, HANGAR_PAD = 7.0;

}  // namespace

// Progress, language and ship are kept as references and must outlive the screen. The ship is a
// reference to the game's pointer, so it may still be null here and be set later.
HangarScreen::HangarScreen(Scene& scene, Look& look, UiKit& kit, const View& view, const Progress& prog,
                           const std::string& lang, Sprite* const& ship, MenuKeys keys, HangarHooks hooks)
    : scene_(scene), look_(look), kit_(kit), view_(view), prog_(prog), lang_(lang), ship_(ship),
      keys_(std::move(keys)), hooks_(std::move(hooks)) {}

void HangarScreen::build() {
    look_.tex_rect = look_.white_tex();
    // open() finds the two headings by position, upgrades at 0 and weapon at 1, so they must stay
    // first in this order.
    bar = kit_.shop_bar([&] {
        nodes.push_back(look_.text("", GREY_HEAD, 1.5, 12, HEAD_Y));
        nodes.push_back(look_.text("", GREY_HEAD, 1.5, 12, WPN_HEAD_Y));
        for (int i = 0; i < 3; ++i) nodes.push_back(look_.text("", COL_TEXT, 2, 0, 0));
    });
    // Rows 0-3 take the upgrades and row 4 the weapon, matching the cursor values. An empty list
    // also tells open() that build() has not run.
    for (int i = 0; i < 5; ++i) rows.push_back(kit_.row());
    menu_btn = kit_.btn_frame(0, 0, UiKit::BTN_W, UiKit::BTN_H);
    menu_btn_text = look_.text(l10n::tx("start"), COL_TEXT, 3, 0, 0);
    wpn_btn = kit_.btn_frame(0, 0, UiKit::BTN_W, UiKit::BTN_H);
    wpn_btn_text = look_.text(l10n::tx("change_weapon"), COL_TEXT, 2, 0, 0);
    for (int k = 0; k < 3; ++k) {
        ach_star[size_t(k)] = look_.rect_sprite(86, 0, 8, 8, TROPHY_GOLD, Z_TEXT);
        ach_text[size_t(k)] = look_.text("", COL_TEXT, 1.5, 102, 0);
    }
    close();
}

// Only hides: the cursor keeps its place, and the ship's sprite is left as it is.
void HangarScreen::close() {
    UiKit::hide_shop_bar(bar);
    set_visible({menu_btn, menu_btn_text, wpn_btn, wpn_btn_text}, false);
    set_visible(nodes, false);
    for (auto& r : rows) kit_.hide_row(r);
    for (int k = 0; k < 3; ++k) {
        if (ach_star[size_t(k)]) ach_star[size_t(k)]->visible = false;
        if (ach_text[size_t(k)]) ach_text[size_t(k)]->visible = false;
    }
}

// Draws everything from the current progress and cursor, so it doubles as the redraw whenever the
// focus moves.
void HangarScreen::open() {
    // Comes before anything is shown, since the arsenal hides the same two buttons this screen is
    // about to bring up.
    hooks_.close_arsenal();
    if (rows.empty()) return;
    kit_.show_shop_bar(bar, l10n::tx("hangar"));
    nodes[0]->texture = pixel_font::make_texture(l10n::tx("ship_upgrades"), GREY_HEAD);
    nodes[1]->texture = pixel_font::make_texture(l10n::tx("weapon"), GREY_HEAD);
    nodes[0]->pos.y = float(head_y());
    nodes[1]->pos.y = float(WPN_HEAD_Y + block_dy(2));
    for (int i = 0; i < 2; ++i) nodes[size_t(i)]->visible = true;

    // The five rows' prices first: their chips share one column as wide as the widest.
    UpgOffer offers[4];
    for (int i = 0; i < 4; ++i) offers[i] = hooks_.upg_offer(UPG_KINDS[i]);
    // Clamped so that a selection outside the table still draws a real weapon.
    const int64_t g = std::clamp<int64_t>(prog_.gun_sel, 0, weapons_data::WEAPON_COUNT - 1);
    const int64_t price = hooks_.gun_next_price(g);
    const double col = kit_.chip_col({offers[0].cost, offers[1].cost, offers[2].cost, offers[3].cost, price});

    for (int i = 0; i < 4; ++i) {
        const Upgrade kind = UPG_KINDS[i];
        const UpgOffer& offer = offers[i];
        // A negative cost means there is no next level; it then counts as affordable, so the top
        // level is not treated as too dear for the money at hand.
        const bool maxed = offer.cost < 0;
        const UpgIcon ic = kit_.upg_icon(kind);
        // item_at() repeats this sum to find the row under the pointer, so a change to either must
        // be made in both.
        kit_.fill_row(rows[size_t(i)], UPG_ROW_Y + block_dy(1) + UiKit::ROW_H * i, kit_.upg_icon_tex(kind),
                      look_.glow(ic.col, {float(ic.rows.empty() ? 0 : ic.rows[0].size()), float(ic.rows.size())}),
                      l10n::tx(std::string("upg_") + name(kind)), offer.lvl, offer.cost,
                      maxed || prog_.money >= offer.cost, 0, HANGAR_PAD, col);
    }

    // Weapons count from 0 but are shown from 1, so weapon 0 reads "01". A level below zero is
    // drawn as 0.
    kit_.fill_row(rows[4], WPN_ROW_Y + block_dy(2), kit_.salvo_tex(g),
                  look_.glow(Color::hex(weapons_data::weapon(g).color.c_str()),
                             {float(UiKit::SALVO_BOX_W), float(UiKit::SALVO_BOX_H)}, 3.0, 0.9, 1),
                  fmt("%02d ", int(g + 1)) + weapons_data::weapon_name(g, lang_), std::max<int64_t>(0, hooks_.gun_lvl(g)),
                  price, price < 0 || prog_.money >= price, 0, HANGAR_PAD, col);
    // With the cursor on a button, 5 or 6, no row matches and all five lose their mark.
    for (int64_t i = 0; i <= WPN_ROW; ++i) kit_.row_cursor(rows[size_t(i)], i == cursor_);

    show_wpn_btn();
    show_menu_btn();
    kit_.set_btn_frame(wpn_btn, cursor_ == WPN_BTN);
    kit_.set_btn_frame(menu_btn, cursor_ == START);

    const auto got = hooks_.achievements();
    for (int k = 0; k < 3; ++k) {
        // Counted up from the bottom edge: on a view 480 high the three lines stand at 402, 424
        // and 446.
        const double y = std::round(view_.h - 78 + 22 * k);
        const bool on = got[size_t(k)] > 0;
        Sprite* star = ach_star[size_t(k)];
        star->pos = {86, float(y)};
        star->tint = on ? TROPHY_GOLD : BADGE_DIM;
        star->opacity = on ? 1.0f : 0.55f;
        star->visible = true;
        Sprite* t = ach_text[size_t(k)];
        t->texture = pixel_font::make_texture("- " + l10n::tx(ACH_KEYS[k]), on ? TROPHY_GOLD : GREY_HEAD);
        t->pos = {102, float(y)};
        t->visible = true;
    }

    // The sprite belongs to the game and may not exist yet.
    if (ship_) {
        ship_->pos = {144, float(360 + view_.extra_y)};
        ship_->visible = true;
    }
}

// Purchases do not redraw here; that is left to the hooks, which can call open().
void HangarScreen::update(double delta) {
    hooks_.drive(delta);
    if (keys_.once(Key::Num1)) hooks_.buy(Upgrade::Speed);
    if (keys_.once(Key::Num2)) hooks_.buy(Upgrade::Armor);
    if (keys_.once(Key::Num3)) hooks_.buy(Upgrade::Magnet);
    // 4 and 5 follow the rows below: the rockets, then the selected weapon's next level.
    if (keys_.once(Key::Num4)) hooks_.buy(Upgrade::Rocket);
    // Takes the weapon selected at this moment, the one the fifth row stands for.
    if (keys_.once(Key::Num5)) hooks_.buy_gun(prog_.gun_sel);
    // E for the arsenal: no shortcut sits on a movement key.
    if (keys_.typed(Key::E)) { hooks_.open_arsenal(); return; }
    // Enter and Space act on the focused item; it starts on START.
    bool space = keys_.once(Key::Space), enter = keys_.once(Key::Enter);
    // Returns at once, as the hook may have left this screen and a redraw below would bring it
    // back.
    if (space || enter) { activate(cursor_); return; }
    const int64_t before = cursor_;
    // Adding 6 modulo 7 is one step back with wrap-around: 0 goes to 6 and 6 to 5. Down goes from
    // 6 to 0.
    if (keys_.up()) cursor_ = (cursor_ + START) % (START + 1);
    if (keys_.down()) cursor_ = (cursor_ + 1) % (START + 1);
    // Up and down in the same frame cancel out and cost no redraw.
    if (cursor_ != before) open();
}

// An item of -1 matches no branch, so a press on empty space does nothing.
void HangarScreen::activate(int64_t item) {
    if (item == START) hooks_.start_level();
    else if (item == WPN_BTN) hooks_.open_arsenal();
    else if (item == WPN_ROW) hooks_.buy_gun(prog_.gun_sel);
    else if (item >= 0 && item < 4) hooks_.buy(UPG_KINDS[item]);
}

// Only the height is tested, so an item answers across the full width of the screen.
int64_t HangarScreen::item_at(double y) const {
    if (y >= view_.btn_y && y <= view_.btn_y + UiKit::BTN_H) return START;
    const double wpn_btn_y = UiKit::WPN_BTN_Y + block_dy(3), wpn_row_y = WPN_ROW_Y + block_dy(2);
    if (y >= wpn_btn_y && y <= wpn_btn_y + UiKit::BTN_H) return WPN_BTN;
    if (y >= wpn_row_y && y < wpn_row_y + UiKit::ROW_H) return WPN_ROW;
    // Rows include their top edge but not their bottom one, so a shared edge belongs to the lower
    // row.
    for (int i = 3; i >= 0; --i) {
        const double row_top = UPG_ROW_Y + block_dy(1) + UiKit::ROW_H * i;
        if (y >= row_top && y < row_top + UiKit::ROW_H) return i;
    }
    return -1;
}

void HangarScreen::hover(Vec2 p) {
    UiKit::light_back(bar.back, UiKit::back_hit(p));
    const int64_t item = item_at(p.y);
    // Off the items the last focus stays, and moving within one item does not rebuild the
    // textures.
    if (item < 0 || item == cursor_) return;
    cursor_ = item;
    open();
}

void HangarScreen::input(const InputEvent& e, Vec2 p) {
    if (e.type != InputEvent::Type::Press) return;
    // Tested first, because item_at() ignores x and could claim the same press.
    if (UiKit::back_hit(p)) { back(); return; }
    // Acts on the item under the pointer, wherever the cursor stands.
    activate(item_at(p.y));
}

void HangarScreen::back() { hooks_.back(); }

// The other texts are made anew by open(); these two are otherwise set only in build().
void HangarScreen::relang() {
    if (menu_btn_text) menu_btn_text->texture = pixel_font::make_texture(l10n::tx("start"), COL_TEXT);
    if (wpn_btn_text) wpn_btn_text->texture = pixel_font::make_texture(l10n::tx("change_weapon"), COL_TEXT);
}

void HangarScreen::show_menu_btn() { UiKit::show_btn(menu_btn, menu_btn_text, view_.btn_y); }

// The same height as in item_at(), so the button is pressed where it is drawn.
void HangarScreen::show_wpn_btn() { UiKit::show_btn(wpn_btn, wpn_btn_text, UiKit::WPN_BTN_Y + block_dy(3)); }

// A taller screen's extra rows go a quarter to each gap above the ship (under the top bar,
// between the upgrades and the weapon, above CHANGE WEAPON, above the ship), so the blocks
// spread instead of leaving one wide hole; START, the ship and the achievements move by all.
double HangarScreen::block_dy(int k) const { return std::round(view_.extra_y * k / 4); }

// With 40 extra rows the blocks move down by 10, 20 and 30; the first heading goes with block 1.
double HangarScreen::head_y() const { return HEAD_Y + block_dy(1); }

void HangarScreen::hide_wpn_btn() { set_visible({wpn_btn, wpn_btn_text}, false); }
