// The arsenal: every weapon as a shop row, a cursor, touch drags and a scroll bar.
#include <algorithm>
#include <cmath>
#include "tables/weapons_data.h"
#include "core/format.h"
#include "core/game.h"
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "l10n/l10n.h"

namespace {

const Color GREY_HEAD = Color::hex("9aa6ba");
// A release counts as a tap only below both limits: less than 250 ms after the press and less than
// 14 field units of travel.
constexpr int64_t TAP_MS = 250;
constexpr double TAP_MOVE = 14.0;

// A translated pattern with its number put in, without passing it to printf.
std::string with_num(std::string pattern, int64_t n) {
    // Only the first %d is replaced; a translation without one is returned unchanged and shows no
    // number.
    size_t at = pattern.find("%d");
    if (at != std::string::npos) pattern.replace(at, 2, std::to_string(n));
    return pattern;
}

// Fills list row v at its resting place for the weapon it shows; false past the catalogue.
bool fill_ars_row(Game& g, int64_t v, double y) {
    // v counts rows from the top of the window, so the weapon a row shows changes whenever
    // ars_row0 does.
    const int64_t idx = g.ars_row0 + v;
    ShopRow& r = g.ars_rows[size_t(v)];
    if (idx < 0 || idx >= Game::WEAPON_COUNT) {
        g.kit.hide_row(r);
        return false;
    }
    const auto& w = weapons_data::weapon(idx);
    const int64_t price = g._ars_price(idx);
    const bool owned = g.combat.gun_owned(idx);
    // The first match wins: the cursor's mark hides the selected weapon's, which in turn hides the
    // owned one.
    const int kind = idx == g.arsenal_cursor ? 1 : idx == g.prog.gun_sel ? 2 : owned ? 3 : 0;
    // An unowned weapon passes level -1. A negative price means nothing is left to buy and counts
    // as affordable, whatever money there is.
    g.kit.fill_row(r, y, g.kit.salvo_tex(idx),
                g.look.glow(Color::hex(w.color.c_str()), {float(UiKit::SALVO_BOX_W), float(UiKit::SALVO_BOX_H)}, 3.0, 0.9, 1),
                fmt("%02d ", int(idx + 1)) + weapons_data::weapon_name(idx, g.lang), owned ? g.combat.gun_lvl(idx) : -1,
                price, price < 0 || g.prog.money >= price, kind, 0);
    return true;
}

}  // namespace

// Creates the sprites once, with empty texts that _show_arsenal fills on each visit. Until this
// has run ars_top is null, and _show_arsenal returns at once.
void Game::_build_arsenal() {
    // Only whole rows count towards the window, with 6 units kept free below, and it never has
    // fewer than four.
    ars_visible = std::max<int64_t>(4, int64_t(std::floor((view.h - ARS_LIST_Y - 6) / UiKit::ROW_H)));
    ars_top = kit.grad_plate(VIEW_W, 22);
    ars_top->pos = {0, 0};
    ars_nodes.push_back(look.text("", COL_TEXT, 2, 0, 8));
    ars_nodes.push_back(look.text("", GREY_HEAD, 1.5, 12, 30));
    for (int i = 0; i < 2; ++i) ars_nodes.push_back(look.text("", COL_TEXT, 2, 0, 0));
    ars_cash = scene.create();
    ars_cash->texture = look.tex_dollar;
    ars_cash->layer = Z_TEXT;
    ars_cash_num = look.text("", COL_CASH, 2, 26, 8);
    // One row more than the window holds, so that the next weapon can come in at the bottom while
    // a positive ars_shift moves the others up.
    for (int64_t i = 0; i <= ars_visible; ++i) ars_rows.push_back(kit.row());
    ars_track = look.rect_sprite(VIEW_W - 7, ARS_LIST_Y, 3, double(ars_visible) * UiKit::ROW_H, Color(1, 1, 1, 0.13f), Z_PLATE);
    ars_thumb = look.rect_sprite(VIEW_W - 7, ARS_LIST_Y, 3, 26, COL_GOLD, Z_PLATE);
    _hide_arsenal();
}

// Also hides the CHANGE WEAPON button, which belongs to the hangar, so _show_hangar has to call
// this before it shows that button.
void Game::_hide_arsenal() {
    set_visible({ars_top, ars_cash, ars_cash_num, ars_track, ars_thumb, wpn_btn, wpn_btn_text}, false);
    set_visible(ars_nodes, false);
    for (auto& r : ars_rows) kit.hide_row(r);
}

void Game::_show_arsenal() {
    if (!ars_top) return;
    // Entering (rather than redrawing after a purchase): the cursor starts on the selected
    // weapon and no touch of an earlier visit is tracked any more.
    if (!ars_top->visible) {
        arsenal_cursor = prog.gun_sel;
        ars_shift = 0;
        ars_touch_id = -1;
        ars_drag_acc = 0;
        ars_touch_moved = 0;
    }
    // gun_sel is copied in unchecked, so the cursor is brought into the catalogue before rows and
    // prices are looked up by it.
    arsenal_cursor = std::clamp<int64_t>(arsenal_cursor, 0, WEAPON_COUNT - 1);
    _hide_hangar();
    ars_top->visible = true;
    kit.show_cash_left(ars_cash, ars_cash_num);
    Sprite* head = ars_nodes[0];
    head->texture = pixel_font::make_texture(l10n::tx("arsenal"), COL_TEXT);
    look.share_bar(ars_cash_num, head, 26, VIEW_W - 4);
    head->visible = true;
    Sprite* sub = ars_nodes[1];
    sub->texture = pixel_font::make_texture(with_num(l10n::tx("weapons"), WEAPON_COUNT), GREY_HEAD);
    sub->visible = true;
    // The list jumps straight to the cursor here. With the shift at zero as well, _update_arsenal
    // finds no gap and does not glide.
    ars_row0 = _ars_row0_for_cursor();
    ars_shift = 0;
    _refresh_ars_rows();
    _layout_ars_rows();
    _update_ars_thumb();
    ars_track->visible = true;
    ars_thumb->visible = true;
    if (ship) ship->visible = false;
}

// The purchase price for an unowned weapon, the next level's cost for an owned one, and -1 at full
// level. Callers must handle -1 before treating the result as money.
int64_t Game::_ars_price(int64_t idx) const {
    if (!combat.gun_owned(idx)) return combat.gun_price(idx);
    const int64_t lvl = combat.gun_lvl(idx);
    if (lvl >= weapons_data::GUN_LVL_MAX) return -1;
    return combat.gun_up_cost(idx, lvl);
}

// Returns the top row that shows the cursor with the least scrolling and leaves ars_row0 alone.
// With six rows visible from row 0, cursor 7 gives 7 - 6 + 1 = 2. The outer clamp gives 0 when the
// whole catalogue fits.
int64_t Game::_ars_row0_for_cursor() {
    int64_t r = ars_row0;
    if (arsenal_cursor < r) r = arsenal_cursor;
    if (arsenal_cursor >= r + ars_visible) r = arsenal_cursor - ars_visible + 1;
    return std::clamp<int64_t>(r, 0, std::max<int64_t>(0, WEAPON_COUNT - ars_visible));
}

// Puts rows at their resting places without regard to ars_shift, so _layout_ars_rows has to follow
// while the list is between rows.
void Game::_refresh_ars_rows() {
    for (int64_t v = 0; v < int64_t(ars_rows.size()); ++v) fill_ars_row(*this, v, ARS_LIST_Y + UiKit::ROW_H * double(v));
}

// Rows outside the list window are hidden; a row coming into it is filled again, so a
// smooth scroll never leaves a gap.
void Game::_layout_ars_rows() {
    const double bottom = ARS_LIST_Y + double(ars_visible) * UiKit::ROW_H - 6;
    for (int64_t v = 0; v < int64_t(ars_rows.size()); ++v) {
        ShopRow& r = ars_rows[size_t(v)];
        const double y = ARS_LIST_Y + UiKit::ROW_H * double(v) - ars_shift;
        const int64_t idx = ars_row0 + v;
        // A row is dropped once fewer than 6 units of it remain inside the window, at either end.
        if (idx >= WEAPON_COUNT || y < ARS_LIST_Y - UiKit::ROW_H + 6 || y > bottom) {
            kit.hide_row(r);
            continue;
        }
        Sprite* plate = r[RowPart::Plate];
        // A hidden plate means the row was cleared earlier, so its content is restored before it
        // is moved.
        if (plate && !plate->visible) fill_ars_row(*this, v, ARS_LIST_Y + UiKit::ROW_H * double(v));
        kit.shift_row(r, y);
    }
}

void Game::_update_ars_thumb() {
    if (!ars_thumb) return;
    const double H = double(ars_visible) * UiKit::ROW_H, n = double(WEAPON_COUNT);
    // The thumb's share of the track is the visible share of the list: 60 percent for six of ten
    // weapons, but at least 26 units and at most the track.
    const double h = std::min(H, std::max(26.0, H * double(ars_visible) / n));
    // Runs from 0 at the top to 1 at the last window position; the floor of 1 prevents a division
    // by zero when the whole list fits.
    const double t = double(ars_row0) / std::max(1.0, n - double(ars_visible));
    const double top = std::round(ARS_LIST_Y + (H - h) * std::clamp(t, 0.0, 1.0) - ars_shift / 2);
    ars_thumb->scale = {3, float(h)};
    ars_thumb->pos = {float(VIEW_W - 7), float(top)};
}

// Moves only the cursor, stopping at both ends. ars_row0 stays, and _update_arsenal then scrolls
// the list after it.
void Game::_arsenal_move(int64_t d) {
    arsenal_cursor = std::clamp<int64_t>(arsenal_cursor + d, 0, WEAPON_COUNT - 1);
    _refresh_ars_rows();
    _layout_ars_rows();
    _update_ars_thumb();
}

// Unlike _arsenal_move, places the list at once, with no scroll.
void Game::_arsenal_set_cursor(int64_t idx) {
    arsenal_cursor = std::clamp<int64_t>(idx, 0, WEAPON_COUNT - 1);
    ars_row0 = _ars_row0_for_cursor();
    ars_shift = 0;
    _refresh_ars_rows();
    _layout_ars_rows();
    _update_ars_thumb();
}

// An owned weapon is selected and saved; any other is bought first, and a refused purchase leaves
// the arsenal open.
void Game::_arsenal_pick(int64_t idx) {
    if (idx < 0 || idx >= WEAPON_COUNT) return;
    if (combat.gun_owned(idx)) {
        // Both copies of the selection change together, before the save.
        prog.gun_sel = run.weapon_idx = idx;
        _save();
        _arsenal_back();
        return;
    }
    // Bought here, announced in the hangar, so the banner sits at the hangar's height.
    if (!purchases.gun_purchase(idx, true, false)) return;
    _arsenal_back();
    purchases.bought_banner(idx);
}

void Game::_arsenal_tap(Vec2 p) {
    // This test must come before the division: a point just above the list gives a small negative
    // quotient, which truncates to 0 and would hit the first row.
    if (p.y < ARS_LIST_Y || p.y >= ARS_LIST_Y + double(ars_visible) * UiKit::ROW_H) return;
    const int64_t idx = ars_row0 + int64_t((p.y - ARS_LIST_Y) / UiKit::ROW_H);
    if (idx >= WEAPON_COUNT) return;
    // The right end of the row, as wide as its price chip, buys or upgrades; the rest of the row
    // picks. The -1 of a full level is measured as 0.
    if (p.x >= VIEW_W - UiKit::ROW_X - kit.chip_w(std::max<int64_t>(0, _ars_price(idx)))) {
        purchases.arsenal_buy(idx);
        return;
    }
    // The cursor goes to the tapped row first, so it stays there if the purchase is refused.
    _arsenal_move(idx - arsenal_cursor);
    _arsenal_pick(idx);
}

// Follows one finger from press to release, with -1 for none; the wheel works independently of it.
void Game::_arsenal_input(const InputEvent& e, Vec2 p) {
    using T = InputEvent::Type;
    if (e.type == T::Wheel) {
        if (e.wheel == 0) return;
        // A small turn such as 0.3 rounds to 0 and is raised to one row; 2.6 gives three.
        const int64_t n = std::max<int64_t>(1, int64_t(std::lround(std::fabs(e.wheel))));
        _arsenal_move(e.wheel > 0 ? -n : n);  // a notch away from the user scrolls up
        return;
    }
    if (e.type == T::Press) {
        if (ars_touch_id != -1) return;
        ars_touch_id = e.finger;
        ars_touch_started = plat.now_ms();
        ars_touch_moved = 0;
        ars_drag_acc = 0;
        ars_touch_last = p;
        return;
    }
    if (e.finger != ars_touch_id) return;
    if (e.type == T::Drag) {
        // The motion is taken from successive positions, so it is in field units whatever
        // the platform reports as relative motion.
        const double dx = p.x - ars_touch_last.x, dy = p.y - ars_touch_last.y;
        ars_touch_last = p;
        // Adds up the path and not the distance from the start, so a finger that moves away and
        // comes back is no tap.
        ars_touch_moved += std::fabs(dx) + std::fabs(dy);
        ars_drag_acc += dy;
        // Dragging down moves the cursor up. The remainder is kept, so a drag of two and a half
        // rows moves two and carries the half over.
        while (ars_drag_acc >= UiKit::ROW_H) { ars_drag_acc -= UiKit::ROW_H; _arsenal_move(-1); }
        while (ars_drag_acc <= -UiKit::ROW_H) { ars_drag_acc += UiKit::ROW_H; _arsenal_move(1); }
    } else if (e.type == T::Release) {
        // The finger is released before the tap is acted on, so a tap that closes the arsenal
        // leaves no touch tracked.
        ars_touch_id = -1;
        const bool tap = plat.now_ms() - ars_touch_started < TAP_MS && ars_touch_moved < TAP_MOVE;
        ars_drag_acc = 0;
        if (tap) _arsenal_tap(p);
    }
}

void Game::_update_arsenal(double delta) {
    const int64_t want = _ars_row0_for_cursor();
    // The distance still to scroll: whole rows to the target, less the part already covered by
    // ars_shift.
    const double gap = double(want - ars_row0) * UiKit::ROW_H - ars_shift;
    // While a finger is down the list jumps to its target, so it keeps up with the drag.
    if (ars_touch_id != -1 && gap != 0) {
        ars_row0 = want;
        ars_shift = 0;
        _refresh_ars_rows();
        _layout_ars_rows();
        _update_ars_thumb();
    } else if (std::fabs(gap) > 0.5) {
        const double step = ARS_SCROLL_SPEED * delta;
        // The last step lands exactly on the target; a full step would overshoot and swing back.
        if (std::fabs(gap) <= step) {
            ars_shift = 0;
            ars_row0 = want;
            _refresh_ars_rows();
        } else {
            ars_shift += gap > 0 ? step : -step;
            // Each full row height of shift becomes a change of ars_row0, and the rows are
            // refilled because each now stands for another weapon.
            while (ars_shift >= UiKit::ROW_H) { ars_shift -= UiKit::ROW_H; ++ars_row0; _refresh_ars_rows(); }
            while (ars_shift <= -UiKit::ROW_H) { ars_shift += UiKit::ROW_H; --ars_row0; _refresh_ars_rows(); }
        }
        _layout_ars_rows();
        _update_ars_thumb();
    }

    // Both keys are read before the test, since || would skip the second read whenever the first
    // is true.
    bool down = _menu_key(Key::Down), s = _menu_key(Key::S);
    if (down || s) _arsenal_move(1);
    bool up = _menu_key(Key::Up), w = _menu_key(Key::W);
    if (up || w) _arsenal_move(-1);
    bool right = _menu_key(Key::Right), d = _menu_key(Key::D);
    if (right || d) _arsenal_move(ars_visible);
    // Left has no letter beside it, because A leaves the arsenal.
    if (_menu_key(Key::Left)) _arsenal_move(-ars_visible);
    bool enter = _once(Key::Enter), one = _once(Key::Num1), space = _once(Key::Space);
    if (enter || one || space) { _arsenal_pick(arsenal_cursor); return; }
    // 2 (a pad's X): what a tap on the row's price does, buy or upgrade it and stay here.
    const bool two = _once(Key::Num2), second = _once(Key::Second);
    if (two || second) { purchases.arsenal_buy(arsenal_cursor); return; }
    if (_once_typed(Key::A)) _arsenal_back();
}

void Game::_arsenal_hover(Vec2 p) {
    if (ars_touch_id != -1) return;  // a drag scrolls; it does not point
    if (p.y < ARS_LIST_Y || p.y >= ARS_LIST_Y + double(ars_visible) * UiKit::ROW_H) return;
    const int64_t idx = ars_row0 + int64_t((p.y - ARS_LIST_Y) / UiKit::ROW_H);
    // Staying on the same row does nothing, which avoids refilling the whole list on each pointer
    // movement.
    if (idx >= WEAPON_COUNT || idx == arsenal_cursor) return;
    _arsenal_move(idx - arsenal_cursor);
}
