// The level grid: 24 numbered tiles, marks on the open ones, locks on the rest.
#include "screens/level_select.h"
#include <algorithm>
#include <cmath>
#include <utility>
#include "core/format.h"
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "gfx/units.h"
#include "l10n/l10n.h"

namespace {
// Draws the whole grid afresh from the selected level and the unlock count, and turns keys,
// pointer and taps into a new selection or a way out. build() makes the sprites once and leaves
// them hidden; open() then sets their textures, places and visibility. Keys and hover go through
// move(), which changes the shared selection and calls open() again, while a tap on an open tile
// sets the selection itself and goes straight on to the hangar.
const Color CYAN_END = Color::hex("7df9ff");
// Rounds to the nearest multiple of two: 37 / 2 is 18.5, which rounds to 19 and gives 38.
double even(double v) { return std::round(v / 2) * 2; }
}  // namespace

LevelSelect::LevelSelect(Scene& scene, Look& look, UiKit& kit, const View& view, Progress& prog, Achievements& ach,
                         int64_t& sel_level, MenuKeys keys, LevelSelectHooks hooks)
    : scene_(scene), look_(look), kit_(kit), view_(view), prog_(prog), ach_(ach), sel_(sel_level),
      keys_(std::move(keys)), hooks_(std::move(hooks)) {}

Vec2 LevelSelect::center(int64_t n) const {
    // Levels count from 1 and fill each row left to right: level 6 has i = 5, so column 1 of row
    // 1, centred at x = 51 + 62 = 113, y = lvl_y0 + 68.
    int64_t i = n - 1;
    return {float(X0 + DX * double(i % COLS)), float(view_.lvl_y0 + DY * double(i / COLS))};
}

void LevelSelect::build() {
    for (int64_t n = 1; n <= COUNT; ++n) {
        nodes_.push_back(look_.text("", COL_TEXT, 2, 0, 0));
        Sprite* m = scene_.create();
        m->centered = false;
        m->layer = Z_TEXT;
        marks_.push_back(m);
        Sprite* l = scene_.create();
        l->texture = look_.tex_lock;
        l->opacity = 0.7f;
        l->layer = Z_TEXT;
        locks_.push_back(l);
        frames_.push_back(kit_.btn_frame(0, 0, TILE_W, TILE_H));
    }
    for (int i = 0; i < 5; ++i) hint_.push_back(look_.text("", COL_GOLD, 3, 0, 0));
    back_btn_ = kit_.back_button();
    close();
}

void LevelSelect::close() {
    for (auto* v : {&nodes_, &marks_, &locks_, &frames_, &hint_}) set_visible(*v, false);
    UiKit::show_back(back_btn_, false);
}

void LevelSelect::open() {
    sel_ = std::clamp<int64_t>(sel_, 1, COUNT);
    // Everything is hidden first, so a level unlocked since the last call shows its mark without
    // the old lock.
    close();
    if (nodes_.empty()) return;
    for (int64_t n = 1; n <= COUNT; ++n) {
        const size_t i = size_t(n - 1);
        const Vec2 c = center(n);
        const bool open = n <= prog_.unlocked;
        Sprite* num = nodes_[i];
        num->texture = pixel_font::make_texture(fmt("%02d", int(n)), open ? COL_TEXT : LVL_DIM);
        num->pos = {c.x - 7, c.y - 18};
        num->visible = true;
        if (open) {
            Sprite* m = marks_[i];
            m->texture = ach_.marks_tex(ach_.count(n));
            m->pos = {float(even(c.x - 13)), float(even(c.y + 8))};
            m->visible = true;
        } else {
            Sprite* l = locks_[i];
            l->pos = {c.x, c.y + 7};
            l->visible = true;
        }
        Sprite* f = frames_[i];
        f->texture = n == sel_ ? kit_.frame_tex(int(TILE_W), int(TILE_H), COL_TEXT, CYAN_END)
                               : kit_.frame_tex(int(TILE_W), int(TILE_H), LVL_DIM, LVL_DIM);
        f->pos = {float(std::round(c.x - TILE_W / 2)), float(std::round(c.y - TILE_H / 2))};
        f->visible = true;
    }
    Sprite* head = hint_[0];
    head->texture = pixel_font::make_texture(l10n::tx("select_level"), COL_GOLD);
    look_.fit_center(head, 3, 32 + view_.deco_dy);
    head->visible = true;
    UiKit::show_back(back_btn_, true);
}

// Every move also keeps the difficulty within what the level allows.
void LevelSelect::move(int64_t to) {
    sel_ = to;
    // std::clamp needs a low bound no higher than the high one, so max_diff_for must return at
    // least 1.
    prog_.diff_setting = std::clamp<int64_t>(prog_.diff_setting, 1, hooks_.max_diff_for(sel_));
    open();
}

void LevelSelect::update(double) {
    // Keys stop at the last unlocked level. Up and down clamp to the ends rather than keep the
    // column: with 6 levels unlocked, down from 3 asks for 7 and lands on 6.
    const int64_t top = std::max<int64_t>(1, prog_.unlocked);
    if (keys_.left()) move(std::max<int64_t>(1, sel_ - 1));
    if (keys_.right()) move(std::min<int64_t>(top, sel_ + 1));
    if (keys_.up()) move(std::max<int64_t>(1, sel_ - COLS));
    if (keys_.down()) move(std::min<int64_t>(top, sel_ + COLS));
    // Both keys are read before the test; a short-circuit would leave a Space press for a later
    // look.
    bool enter = keys_.once(Key::Enter), space = keys_.once(Key::Space);
    if (enter || space) hooks_.goto_hangar();
}

void LevelSelect::input(const InputEvent& e, Vec2 p) {
    if (e.type != InputEvent::Type::Press) return;  // a menu acts on a press only
    if (UiKit::back_hit(p)) {
        hooks_.sfx(Sfx::Tap, 1.0, -9);
        back();
        return;
    }
    tap(p);
}

void LevelSelect::hover(Vec2 p) {
    UiKit::light_back(back_btn_, UiKit::back_hit(p));
    // Only an open tile can be selected, as with the keys.
    for (int64_t n = 1; n <= std::min<int64_t>(COUNT, prog_.unlocked); ++n) {
        const Vec2 c = center(n);
        // Tiles of 54 by 56 on steps of 62 by 68 leave gaps of 8 and 12, so a point hits at most
        // one tile, and in a gap the selection stays.
        if (std::fabs(p.x - c.x) > TILE_W / 2 || std::fabs(p.y - c.y) > TILE_H / 2) continue;
        // Moves only on a change, since move() makes every number's texture again.
        if (n != sel_) move(n);
        return;
    }
}

void LevelSelect::tap(Vec2 p) {
    for (int64_t n = 1; n <= COUNT; ++n) {
        const Vec2 c = center(n);
        if (std::fabs(p.x - c.x) > TILE_W / 2 || std::fabs(p.y - c.y) > TILE_H / 2) continue;
        hooks_.sfx(Sfx::Tap, 1.0, -9);
        if (n <= prog_.unlocked) {
            // The selection is settled before the hook runs, because the hangar reads it.
            sel_ = n;
            prog_.diff_setting = std::clamp<int64_t>(prog_.diff_setting, 1, hooks_.max_diff_for(sel_));
            hooks_.goto_hangar();
        } else {
            // Under the grid: 5 * 68 + 44 = 384 below lvl_y0, 16 past the last row's lower edge.
            hooks_.banner(l10n::tx("locked"), COL_DANGER, 2, view_.lvl_y0 + double(rows() - 1) * DY + 44);
        }
        return;
    }
}

void LevelSelect::back() { hooks_.goto_title(); }
