// The arsenal: every weapon as a shop row, a cursor, touch drags and a scroll bar.
#include "screens/arsenal.h"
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

const Color GREY_HEAD = Color::hex("9aa6ba");
constexpr int64_t TAP_MS = 250;
constexpr double TAP_MOVE = 14.0;
constexpr int64_t WEAPON_COUNT = weapons_data::WEAPON_COUNT;

// A translated pattern with its number put in, without passing it to printf.
std::string with_num(std::string pattern, int64_t n) {
    size_t at = pattern.find("%d");
    if (at != std::string::npos) pattern.replace(at, 2, std::to_string(n));
    return pattern;
}

}  // namespace

ArsenalScreen::ArsenalScreen(Scene& scene, Look& look, UiKit& kit, const View& view, Progress& prog, Run& run,
                             const std::string& lang, Sprite* const& ship, MenuKeys keys, ArsenalHooks hooks)
    : scene_(scene), look_(look), kit_(kit), view_(view), prog_(prog), run_(run), lang_(lang), ship_(ship),
      keys_(std::move(keys)), hooks_(std::move(hooks)) {}

// Fills list row v at its resting place for the weapon it shows.
bool ArsenalScreen::fill_row(int64_t v, double y) {
    const int64_t idx = row0_ + v;
    ShopRow& r = rows[size_t(v)];
    if (idx < 0 || idx >= WEAPON_COUNT) {
        kit_.hide_row(r);
        return false;
    }
    const auto& w = weapons_data::weapon(idx);
    const int64_t cost = price(idx);
    const bool owned = hooks_.gun_owned(idx);
    const int kind = idx == cursor_ ? 1 : idx == prog_.gun_sel ? 2 : owned ? 3 : 0;
    kit_.fill_row(r, y, kit_.salvo_tex(idx),
                  look_.glow(Color::hex(w.color.c_str()), {float(UiKit::SALVO_BOX_W), float(UiKit::SALVO_BOX_H)}, 3.0,
                             0.9, 1),
                  fmt("%02d ", int(idx + 1)) + weapons_data::weapon_name(idx, lang_), owned ? hooks_.gun_lvl(idx) : -1,
                  cost, cost < 0 || prog_.money >= cost, kind, 0, chip_col());
    return true;
}

double ArsenalScreen::chip_col() const {
    // Over the whole catalogue, so the column keeps its place as the list scrolls.
    std::vector<int64_t> prices;
    for (int64_t i = 0; i < WEAPON_COUNT; ++i) prices.push_back(price(i));
    return kit_.chip_col(prices);
}

// Every weapon fits on a tall screen: the rows take a little of the room left, at most MAX_GAP
// each, so the list does not end in a wide empty band. One row's room stays free below, as at
// the least height, and a list that scrolls keeps its rows a row apart.
void ArsenalScreen::fit_pitch() {
    const double spare = view_.h - LIST_Y - 6 - UiKit::ROW_H * double(WEAPON_COUNT + 1);
    pitch_ = UiKit::ROW_H + (spare > 0 ? std::min(MAX_GAP, std::floor(spare / double(WEAPON_COUNT))) : 0.0);
}

double ArsenalScreen::window_h() const {
    return pitch_ > UiKit::ROW_H ? double(WEAPON_COUNT) * pitch_ : double(visible_rows) * UiKit::ROW_H;
}

void ArsenalScreen::build() {
    visible_rows = std::max<int64_t>(4, int64_t(std::floor((view_.h - LIST_Y - 6) / UiKit::ROW_H)));
    fit_pitch();
    bar = kit_.shop_bar([&] {
        nodes.push_back(look_.text("", GREY_HEAD, 1.5, 12, 30));
        for (int i = 0; i < 2; ++i) nodes.push_back(look_.text("", COL_TEXT, 2, 0, 0));
    });
    for (int64_t i = 0; i <= visible_rows; ++i) rows.push_back(kit_.row());
    track = look_.rect_sprite(VIEW_W - 7, LIST_Y, 3, window_h(), Color(1, 1, 1, 0.13f), Z_PLATE);
    thumb = look_.rect_sprite(VIEW_W - 7, LIST_Y, 3, 26, COL_GOLD, Z_PLATE);
    close();
}

// The arsenal shows as many rows as fit; a taller window needs more of them.
void ArsenalScreen::fit_rows() {
    visible_rows = std::max<int64_t>(4, int64_t(std::floor((view_.h - LIST_Y - 6) / UiKit::ROW_H)));
    fit_pitch();
    while (int64_t(rows.size()) < visible_rows + 1) {
        rows.push_back(kit_.row());
        kit_.hide_row(rows.back());
    }
    while (int64_t(rows.size()) > visible_rows + 1) {
        for (Sprite* part : rows.back().parts) scene_.free(part);
        rows.pop_back();
    }
    if (track) track->scale.y = float(window_h());
}

void ArsenalScreen::close() {
    UiKit::hide_shop_bar(bar);
    set_visible({track, thumb}, false);
    hooks_.hide_wpn_btn();
    set_visible(nodes, false);
    for (auto& r : rows) kit_.hide_row(r);
}

void ArsenalScreen::open() {
    if (!bar.plate) return;
    // Entering (rather than redrawing after a purchase): the cursor starts on the selected
    // weapon and no touch of an earlier visit is tracked any more.
    if (!bar.plate->visible) {
        cursor_ = prog_.gun_sel;
        shift_ = 0;
        touch_id_ = -1;
        drag_acc_ = 0;
        touch_moved_ = 0;
    }
    cursor_ = std::clamp<int64_t>(cursor_, 0, WEAPON_COUNT - 1);
    hooks_.close_hangar();
    kit_.show_shop_bar(bar, l10n::tx("arsenal"));
    Sprite* sub = nodes[0];
    sub->texture = pixel_font::make_texture(with_num(l10n::tx("weapons"), WEAPON_COUNT), GREY_HEAD);
    sub->visible = true;
    row0_ = row0_for_cursor();
    shift_ = 0;
    refresh_rows();
    layout_rows();
    update_thumb();
    track->visible = true;
    thumb->visible = true;
    if (ship_) ship_->visible = false;
}

int64_t ArsenalScreen::price(int64_t idx) const {
    if (!hooks_.gun_owned(idx)) return hooks_.gun_price(idx);
    const int64_t lvl = hooks_.gun_lvl(idx);
    if (lvl >= weapons_data::GUN_LVL_MAX) return -1;
    return hooks_.gun_up_cost(idx, lvl);
}

double ArsenalScreen::list_bottom() const {
    return LIST_Y + double(std::min<int64_t>(visible_rows, WEAPON_COUNT)) * pitch_;
}

int64_t ArsenalScreen::row0_for_cursor() const {
    int64_t r = row0_;
    if (cursor_ < r) r = cursor_;
    if (cursor_ >= r + visible_rows) r = cursor_ - visible_rows + 1;
    return std::clamp<int64_t>(r, 0, std::max<int64_t>(0, WEAPON_COUNT - visible_rows));
}

void ArsenalScreen::refresh_rows() {
    for (int64_t v = 0; v < int64_t(rows.size()); ++v) fill_row(v, LIST_Y + pitch_ * double(v));
}

// Rows outside the list window are hidden; a row coming into it is filled again, so a
// smooth scroll never leaves a gap.
void ArsenalScreen::layout_rows() {
    const double bottom = LIST_Y + window_h() - 6;
    for (int64_t v = 0; v < int64_t(rows.size()); ++v) {
        ShopRow& r = rows[size_t(v)];
        const double y = LIST_Y + pitch_ * double(v) - shift_;
        const int64_t idx = row0_ + v;
        if (idx >= WEAPON_COUNT || y < LIST_Y - pitch_ + 6 || y > bottom) {
            kit_.hide_row(r);
            continue;
        }
        Sprite* plate = r[RowPart::Plate];
        if (plate && !plate->visible) fill_row(v, LIST_Y + pitch_ * double(v));
        kit_.shift_row(r, y);
    }
}

void ArsenalScreen::update_thumb() {
    if (!thumb) return;
    const double H = window_h(), n = double(WEAPON_COUNT);
    const double h = std::min(H, std::max(26.0, H * double(visible_rows) / n));
    const double t = double(row0_) / std::max(1.0, n - double(visible_rows));
    const double thumb_top = std::round(LIST_Y + (H - h) * std::clamp(t, 0.0, 1.0) - shift_ / 2);
    thumb->scale = {3, float(h)};
    thumb->pos = {float(VIEW_W - 7), float(thumb_top)};
}

void ArsenalScreen::move(int64_t d) {
    cursor_ = std::clamp<int64_t>(cursor_ + d, 0, WEAPON_COUNT - 1);
    refresh_rows();
    layout_rows();
    update_thumb();
}

void ArsenalScreen::set_cursor(int64_t idx) {
    cursor_ = std::clamp<int64_t>(idx, 0, WEAPON_COUNT - 1);
    row0_ = row0_for_cursor();
    shift_ = 0;
    refresh_rows();
    layout_rows();
    update_thumb();
}

void ArsenalScreen::pick(int64_t idx) {
    if (idx < 0 || idx >= WEAPON_COUNT) return;
    if (hooks_.gun_owned(idx)) {
        prog_.gun_sel = run_.weapon_idx = idx;
        hooks_.save();
        hooks_.back();
        return;
    }
    // Bought here, announced in the hangar, so the banner sits at the hangar's height.
    if (!hooks_.gun_purchase(idx, true, false)) return;
    hooks_.back();
    hooks_.bought_banner(idx);
}

void ArsenalScreen::tap(Vec2 p) {
    if (p.y < LIST_Y || p.y >= LIST_Y + window_h()) return;
    const int64_t idx = row0_ + int64_t((p.y - LIST_Y) / pitch_);
    if (idx >= WEAPON_COUNT) return;
    if (p.x >= VIEW_W - UiKit::ROW_X - chip_col()) {
        hooks_.buy(idx);
        return;
    }
    move(idx - cursor_);
    pick(idx);
}

void ArsenalScreen::input(const InputEvent& e, Vec2 p) {
    using T = InputEvent::Type;
    if (e.type == T::Wheel) {
        if (e.wheel == 0) return;
        const int64_t n = std::max<int64_t>(1, int64_t(std::lround(std::fabs(e.wheel))));
        move(e.wheel > 0 ? -n : n);  // a notch away from the user scrolls up
        return;
    }
    if (e.type == T::Press) {
        if (touch_id_ != -1) return;
        if (UiKit::back_hit(p)) { back(); return; }
        touch_id_ = e.finger;
        touch_started_ = hooks_.now_ms();
        touch_moved_ = 0;
        drag_acc_ = 0;
        touch_last_ = p;
        return;
    }
    if (e.finger != touch_id_) return;
    if (e.type == T::Drag) {
        // The motion is taken from successive positions, so it is in field units whatever
        // the platform reports as relative motion.
        const double dx = p.x - touch_last_.x, dy = p.y - touch_last_.y;
        touch_last_ = p;
        touch_moved_ += std::fabs(dx) + std::fabs(dy);
        drag_acc_ += dy;
        while (drag_acc_ >= pitch_) { drag_acc_ -= pitch_; move(-1); }
        while (drag_acc_ <= -pitch_) { drag_acc_ += pitch_; move(1); }
    } else if (e.type == T::Release) {
        touch_id_ = -1;
        const bool is_tap = hooks_.now_ms() - touch_started_ < TAP_MS && touch_moved_ < TAP_MOVE;
        drag_acc_ = 0;
        if (is_tap) tap(p);
    }
}

void ArsenalScreen::update(double delta) {
    const int64_t want = row0_for_cursor();
    const double gap = double(want - row0_) * pitch_ - shift_;
    if (touch_id_ != -1 && gap != 0) {
        row0_ = want;
        shift_ = 0;
        refresh_rows();
        layout_rows();
        update_thumb();
    } else if (std::fabs(gap) > 0.5) {
        const double step = SCROLL_SPEED * delta;
        if (std::fabs(gap) <= step) {
            shift_ = 0;
            row0_ = want;
            refresh_rows();
        } else {
            shift_ += gap > 0 ? step : -step;
            while (shift_ >= pitch_) { shift_ -= pitch_; ++row0_; refresh_rows(); }
            while (shift_ <= -pitch_) { shift_ += pitch_; --row0_; refresh_rows(); }
        }
        layout_rows();
        update_thumb();
    }

    if (keys_.down()) move(1);
    if (keys_.up()) move(-1);
    if (keys_.right()) move(visible_rows);
    if (keys_.left()) move(-visible_rows);
    bool enter = keys_.once(Key::Enter), one = keys_.once(Key::Num1), space = keys_.once(Key::Space);
    if (enter || one || space) { pick(cursor_); return; }
    // 2 (a pad's X): what a tap on the row's price does, buy or upgrade it and stay here.
    const bool two = keys_.once(Key::Num2), second = keys_.once(Key::Second);
    if (two || second) hooks_.buy(cursor_);
}

void ArsenalScreen::hover(Vec2 p) {
    if (touch_id_ != -1) return;  // a drag scrolls; it does not point
    UiKit::light_back(bar.back, UiKit::back_hit(p));
    if (p.y < LIST_Y || p.y >= LIST_Y + window_h()) return;
    const int64_t idx = row0_ + int64_t((p.y - LIST_Y) / pitch_);
    if (idx >= WEAPON_COUNT || idx == cursor_) return;
    move(idx - cursor_);
}

void ArsenalScreen::back() { hooks_.back(); }
