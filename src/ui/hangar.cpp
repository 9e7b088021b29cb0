// The hangar: money, the four ship upgrades, the selected weapon, CHANGE WEAPON, START and
// the achievements of the selected level.
#include <algorithm>
#include <cmath>
#include "tables/weapons_data.h"
#include "core/format.h"
#include "core/game.h"
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "l10n/l10n.h"

namespace {

// The order is shared by the rows on screen, the cursor values 0 to 3 and _hangar_activate, so it
// must change in step with them.
const Upgrade UPG_KINDS[4] = {Upgrade::Speed, Upgrade::Armor, Upgrade::Magnet, Upgrade::Rocket};
// Entry k labels slot k of what ach.get returns, so the order must match that result.
const char* const ACH_KEYS[3] = {"ach_no_damage", "ach_all_enemies", "ach_all_money"};
const Color GREY_HEAD = Color::hex("9aa6ba");
// The row positions serve both the drawing in _show_hangar and the hit test in _hangar_item_at.
constexpr double UPG_ROW_Y = 56.0, WPN_ROW_Y = 244.0, HANGAR_PAD = 7.0;

}  // namespace

int64_t Game::_max_diff_for(int64_t) const { return 3; }

// Creates the sprites once and leaves them hidden. Headings and achievement lines start empty and
// get their textures in _show_hangar, while the two button labels are made here.
void Game::_build_hangar() {
    look.tex_rect = look.white_tex();
    hangar_top = kit.grad_plate(VIEW_W, 22);
    hangar_top->pos = {0, 0};
    hangar_nodes.push_back(look.text("", COL_TEXT, 2, 0, 8));
    hangar_nodes.push_back(look.text("", GREY_HEAD, 1.5, 12, 48));
    hangar_nodes.push_back(look.text("", GREY_HEAD, 1.5, 12, 229));
    for (int i = 0; i < 3; ++i) hangar_nodes.push_back(look.text("", COL_TEXT, 2, 0, 0));
    hangar_cash = scene.create();
    hangar_cash->texture = look.tex_dollar;
    hangar_cash->layer = Z_TEXT;
    hangar_cash_num = look.text("", COL_CASH, 2, 26, 8);
    // Four rows for the upgrades and a fifth for the selected weapon.
    for (int i = 0; i < 5; ++i) hangar_rows.push_back(kit.row());
    menu_btn = kit.btn_frame(0, 0, UiKit::BTN_W, UiKit::BTN_H);
    menu_btn_text = look.text(l10n::tx("start"), COL_TEXT, 3, 0, 0);
    wpn_btn = kit.btn_frame(0, 0, UiKit::BTN_W, UiKit::BTN_H);
    wpn_btn_text = look.text(l10n::tx("change_weapon"), COL_TEXT, 2, 0, 0);
    for (int k = 0; k < 3; ++k) {
        hangar_ach_star[size_t(k)] = look.rect_sprite(86, 0, 8, 8, TROPHY_GOLD, Z_TEXT);
        hangar_ach_text[size_t(k)] = look.text("", COL_TEXT, 1.5, 102, 0);
    }
    _hide_hangar();
}

// The CHANGE WEAPON button is hidden by this and by _hide_arsenal, so whichever screen is shown
// must hide the other before turning the button on.
void Game::_hide_hangar() {
    set_visible({hangar_top, hangar_cash, hangar_cash_num, menu_btn, menu_btn_text, wpn_btn, wpn_btn_text}, false);
    set_visible(hangar_nodes, false);
    for (auto& r : hangar_rows) kit.hide_row(r);
    for (int k = 0; k < 3; ++k) {
        if (hangar_ach_star[size_t(k)]) hangar_ach_star[size_t(k)]->visible = false;
        if (hangar_ach_text[size_t(k)]) hangar_ach_text[size_t(k)]->visible = false;
    }
}

// Redraws the whole screen from the current money, levels and cursor, so it serves for entering
// and again after each cursor move.
void Game::_show_hangar() {
    // Comes first because it hides the CHANGE WEAPON button that is shown further down.
    _hide_arsenal();
    if (hangar_rows.empty()) return;
    hangar_top->visible = true;
    kit.show_cash_left(hangar_cash, hangar_cash_num);

    Sprite* head = hangar_nodes[0];
    head->texture = pixel_font::make_texture(l10n::tx("hangar"), COL_TEXT);
    look.share_bar(hangar_cash_num, head, 26, VIEW_W - 4);
    hangar_nodes[1]->texture = pixel_font::make_texture(l10n::tx("ship_upgrades"), GREY_HEAD);
    hangar_nodes[2]->texture = pixel_font::make_texture(l10n::tx("weapon"), GREY_HEAD);
    for (int i = 0; i < 3; ++i) hangar_nodes[size_t(i)]->visible = true;

    for (int i = 0; i < 4; ++i) {
        const Upgrade kind = UPG_KINDS[i];
        const int64_t lvl = purchases.upg_level(kind);
        const bool maxed = lvl >= Purchases::UPG_LVL_MAX;
        // At full level no cost is looked up; -1 stands for no price, and the row then counts as
        // affordable.
        const int64_t cost = maxed ? -1 : purchases.upg_cost(lvl);
        const UpgIcon ic = kit.upg_icon(kind);
        kit.fill_row(hangar_rows[size_t(i)], UPG_ROW_Y + UiKit::ROW_H * i, kit.upg_icon_tex(kind),
                  look.glow(ic.col, {float(ic.rows.empty() ? 0 : ic.rows[0].size()), float(ic.rows.size())}),
                  l10n::tx(std::string("upg_") + name(kind)), lvl, cost, maxed || prog.money >= cost, 0, HANGAR_PAD);
    }

    // The selection is clamped once here, so the icon, colour, name, level and price below all
    // describe the same weapon.
    const int64_t g = std::clamp<int64_t>(prog.gun_sel, 0, WEAPON_COUNT - 1);
    const int64_t price = _ars_price(g);
    kit.fill_row(hangar_rows[4], WPN_ROW_Y, kit.salvo_tex(g),
              look.glow(Color::hex(weapons_data::weapon(g).color.c_str()), {float(UiKit::SALVO_BOX_W), float(UiKit::SALVO_BOX_H)}, 3.0,
                    0.9, 1),
              fmt("%02d ", int(g + 1)) + weapons_data::weapon_name(g, lang), std::max<int64_t>(0, combat.gun_lvl(g)), price,
              price < 0 || prog.money >= price, 0, HANGAR_PAD);
    // The row items use the same numbers as hangar_rows; the two buttons have their own highlight
    // below.
    for (int64_t i = 0; i <= HANGAR_WPN_ROW; ++i) kit.row_cursor(hangar_rows[size_t(i)], i == hangar_cursor);

    _show_wpn_btn();
    _show_menu_btn();
    kit.set_btn_frame(wpn_btn, hangar_cursor == HANGAR_WPN_BTN);
    kit.set_btn_frame(menu_btn, hangar_cursor == HANGAR_START);

    const auto got = ach.get(sel_level);
    for (int k = 0; k < 3; ++k) {
        const double y = std::round(view.h - 78 + 22 * k);
        const bool on = got[size_t(k)] > 0;
        Sprite* star = hangar_ach_star[size_t(k)];
        star->pos = {86, float(y)};
        star->tint = on ? TROPHY_GOLD : BADGE_DIM;
        star->opacity = on ? 1.0f : 0.55f;
        star->visible = true;
        Sprite* t = hangar_ach_text[size_t(k)];
        t->texture = pixel_font::make_texture("- " + l10n::tx(ACH_KEYS[k]), on ? TROPHY_GOLD : GREY_HEAD);
        t->pos = {102, float(y)};
        t->visible = true;
    }

    // Turns the ship back on after _show_arsenal has hidden it.
    if (ship) {
        ship->pos = {144, float(360 + view.extra_y)};
        ship->visible = true;
    }
}

// Number keys buy directly, without moving the cursor. Opening the arsenal or activating an item
// ends the update at once, so no later key acts on a screen that may have been left.
void Game::_update_hangar(double delta) {
    if (_once(Key::Num1)) purchases.buy(Upgrade::Speed);
    if (_once(Key::Num2)) purchases.buy(Upgrade::Armor);
    if (_once(Key::Num3)) purchases.buy(Upgrade::Magnet);
    // 4 and 5 follow the rows below: the rockets, then the selected weapon's next level.
    if (_once(Key::Num4)) purchases.buy(Upgrade::Rocket);
    if (_once(Key::Num5)) purchases.buy_gun(prog.gun_sel);
    if (_once_typed(Key::A)) { _open_arsenal(); return; }
    // Enter and Space act on the focused item; it starts on START.
    bool space = _once(Key::Space), enter = _once(Key::Enter);
    if (space || enter) { _hangar_activate(hangar_cursor); return; }
    const int64_t before = hangar_cursor;
    bool up = _menu_key(Key::Up), w = _menu_key(Key::W), down = _menu_key(Key::Down), s = _menu_key(Key::S);
    // Adding HANGAR_START is one step back modulo the item count and avoids a negative remainder.
    // If HANGAR_START is 6, item 0 wraps to 6 and item 3 goes to 9 % 7 = 2.
    if (up || w) hangar_cursor = (hangar_cursor + HANGAR_START) % (HANGAR_START + 1);
    if (down || s) hangar_cursor = (hangar_cursor + 1) % (HANGAR_START + 1);
    // The redraw rebuilds textures, so it runs only when the cursor has moved.
    if (hangar_cursor != before) _show_hangar();
}

// Shared by the keys and by taps. A value that matches no item, such as the -1 of a tap between
// items, does nothing.
void Game::_hangar_activate(int64_t item) {
    if (item == HANGAR_START) _start_level();
    else if (item == HANGAR_WPN_BTN) _open_arsenal();
    else if (item == HANGAR_WPN_ROW) purchases.buy_gun(prog.gun_sel);
    else if (item >= 0 && item < 4) purchases.buy(UPG_KINDS[item]);
}

// Only the height counts, so an item reacts across the full width. The rows exclude their lower
// edge, so a point on the border of two upgrade rows belongs to the lower one alone.
int64_t Game::_hangar_item_at(double y) const {
    if (y >= view.btn_y && y <= view.btn_y + UiKit::BTN_H) return HANGAR_START;
    if (y >= UiKit::WPN_BTN_Y && y <= UiKit::WPN_BTN_Y + UiKit::BTN_H) return HANGAR_WPN_BTN;
    if (y >= WPN_ROW_Y && y < WPN_ROW_Y + UiKit::ROW_H) return HANGAR_WPN_ROW;
    for (int i = 3; i >= 0; --i) {
        const double top = UPG_ROW_Y + UiKit::ROW_H * i;
        if (y >= top && y < top + UiKit::ROW_H) return i;
    }
    return -1;
}

void Game::_hangar_hover(Vec2 p) {
    const int64_t item = _hangar_item_at(p.y);
    // Over a gap the cursor keeps its item, and a pointer resting on the same item causes no
    // redraw.
    if (item < 0 || item == hangar_cursor) return;
    hangar_cursor = item;
    _show_hangar();
}

// Acts on the item under the finger without moving the cursor to it.
void Game::_hangar_tap(Vec2 p) { _hangar_activate(_hangar_item_at(p.y)); }

// Uses the same height as the START test in _hangar_item_at, so the drawn button and its touch
// area stay together.
void Game::_show_menu_btn() { UiKit::show_btn(menu_btn, menu_btn_text, view.btn_y); }

// WPN_BTN_Y is likewise shared with the hit test.
void Game::_show_wpn_btn() { UiKit::show_btn(wpn_btn, wpn_btn_text, UiKit::WPN_BTN_Y); }
