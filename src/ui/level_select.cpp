// The level grid: 24 numbered tiles, marks on the open ones, locks on the rest.
#include <algorithm>
#include <cmath>
#include "core/format.h"
#include "core/game.h"
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "l10n/l10n.h"

namespace {
const Color CYAN_END = Color::hex("7df9ff");
}

// Snaps a coordinate to the nearest even number, with halves going away from zero: 41 gives 20.5,
// then 21, so 42, while 40.9 gives 40.
double Game::_lv_even(double v) { return std::round(v / 2) * 2; }

// Levels count from 1 and fill the grid row by row: LVL_COLS is the last tile of the first row and
// LVL_COLS + 1 starts the second. The result is the tile's centre, which the drawing, the hover
// test and the tap test share, so a change here moves all three together.
Vec2 Game::_lvl_center(int64_t n) const {
    int64_t i = n - 1;
    return {float(LVL_X0 + LVL_DX * double(i % LVL_COLS)), float(view.lvl_y0 + LVL_DY * double(i / LVL_COLS))};
}

// Makes one sprite of each kind per level, once. The four lists grow in step, so index n - 1 means
// level n in each of them. Showing the grid later only swaps textures, positions and visibility.
void Game::_build_levels() {
    for (int64_t n = 1; n <= LVL_COUNT; ++n) {
        lvl_nodes.push_back(look.text("", COL_TEXT, 2, 0, 0));
        Sprite* m = scene.create();
        m->centered = false;
        m->layer = Z_TEXT;
        lvl_marks.push_back(m);
        Sprite* l = scene.create();
        l->texture = look.tex_lock;
        l->opacity = 0.7f;
        l->layer = Z_TEXT;
        lvl_locks.push_back(l);
        lvl_frames.push_back(kit.btn_frame(0, 0, LVL_TILE_W, LVL_TILE_H));
    }
    for (int i = 0; i < 5; ++i) lvl_hint.push_back(look.text("", COL_GOLD, 3, 0, 0));
    _hide_levels();
}

void Game::_hide_levels() {
    for (auto* v : {&lvl_nodes, &lvl_marks, &lvl_locks, &lvl_frames, &lvl_hint})
        set_visible(*v, false);
}

void Game::_show_levels() {
    sel_level = std::clamp<int64_t>(sel_level, 1, LVL_COUNT);
    // Everything is hidden first because a tile shows either its marks or its lock. Without this,
    // a level opened since the last call would keep its old lock under the new marks.
    _hide_levels();
    // Before _build_levels has run there is nothing to index, here or in lvl_hint[0] below.
    if (lvl_nodes.empty()) return;
    for (int64_t n = 1; n <= LVL_COUNT; ++n) {
        const size_t i = size_t(n - 1);
        const Vec2 c = _lvl_center(n);
        // The unlocked count is itself the highest open level: 3 opens levels 1, 2 and 3.
        const bool open = n <= prog.unlocked;
        Sprite* num = lvl_nodes[i];
        num->texture = pixel_font::make_texture(fmt("%02d", int(n)), open ? COL_TEXT : LVL_DIM);
        num->pos = {c.x - 7, c.y - 18};
        num->visible = true;
        if (open) {
            Sprite* m = lvl_marks[i];
            m->texture = ach.marks_tex(ach.count(n));
            m->pos = {float(_lv_even(c.x - 13)), float(_lv_even(c.y + 8))};
            m->visible = true;
        } else {
            Sprite* l = lvl_locks[i];
            l->pos = {c.x, c.y + 7};
            l->visible = true;
        }
        Sprite* f = lvl_frames[i];
        // The selection is drawn only through the frame's colours, so a changed sel_level needs
        // another _show_levels to be seen.
        f->texture = n == sel_level ? kit.frame_tex(int(LVL_TILE_W), int(LVL_TILE_H), COL_TEXT, CYAN_END)
                                    : kit.frame_tex(int(LVL_TILE_W), int(LVL_TILE_H), LVL_DIM, LVL_DIM);
        f->pos = {float(std::round(c.x - LVL_TILE_W / 2)), float(std::round(c.y - LVL_TILE_H / 2))};
        f->visible = true;
    }
    Sprite* head = lvl_hint[0];
    head->texture = pixel_font::make_texture(l10n::tx("select_level"), COL_GOLD);
    look.fit_center(head, 3, 32 + view.deco_dy);
    head->visible = true;
}

// Every move also keeps the difficulty within what the level allows.
void Game::_lvl_move(int64_t to) {
    // The target is taken as it is; the callers keep it between 1 and the last open level.
    sel_level = to;
    prog.diff_setting = std::clamp<int64_t>(prog.diff_setting, 1, _max_diff_for(sel_level));
    _show_levels();
}

void Game::_update_levels() {
    // At least 1, so that the upper bound of the moves never falls below the lower one.
    const int64_t top = std::max<int64_t>(1, prog.unlocked);
    if (_menu_key(Key::Left)) _lvl_move(std::max<int64_t>(1, sel_level - 1));
    if (_menu_key(Key::Right)) _lvl_move(std::min<int64_t>(top, sel_level + 1));
    // Both keys are read before the test: inside the condition, || would skip the second call
    // whenever the first was true.
    bool up = _menu_key(Key::Up), w = _menu_key(Key::W);
    // A jump past the edge is clamped, not refused: Up from the first row lands on level 1
    // whatever the column, and Down past the last open level lands on that level.
    if (up || w) _lvl_move(std::max<int64_t>(1, sel_level - LVL_COLS));
    bool down = _menu_key(Key::Down), s = _menu_key(Key::S);
    if (down || s) _lvl_move(std::min<int64_t>(top, sel_level + LVL_COLS));
    bool enter = _once(Key::Enter), space = _once(Key::Space);
    // Returns so that A in the same frame cannot open the hangar a second time.
    if (enter || space) { _goto_hangar(); return; }
    if (_once_typed(Key::A)) _goto_hangar();
}

void Game::_levels_hover(Vec2 p) {
    // Only an open tile can be selected, as with the keys.
    for (int64_t n = 1; n <= std::min<int64_t>(LVL_COUNT, prog.unlocked); ++n) {
        const Vec2 c = _lvl_center(n);
        if (std::fabs(p.x - c.x) > LVL_TILE_W / 2 || std::fabs(p.y - c.y) > LVL_TILE_H / 2) continue;
        // A pointer resting on the selected tile changes nothing, which spares rebuilding the
        // whole grid's textures.
        if (n != sel_level) _lvl_move(n);
        return;
    }
}

// Unlike the hover, this tests locked tiles too, because a tap on one has to be answered with a
// message.
void Game::_levels_tap(Vec2 p) {
    for (int64_t n = 1; n <= LVL_COUNT; ++n) {
        const Vec2 c = _lvl_center(n);
        if (std::fabs(p.x - c.x) > LVL_TILE_W / 2 || std::fabs(p.y - c.y) > LVL_TILE_H / 2) continue;
        _sfx(Sfx::Tap, 1.0, -9);
        if (n <= prog.unlocked) {
            // The same two assignments as in _lvl_move, without redrawing a grid that is about to
            // be left.
            sel_level = n;
            prog.diff_setting = std::clamp<int64_t>(prog.diff_setting, 1, _max_diff_for(sel_level));
            _goto_hangar();
        } else {
            // The message's top is 44 units below the centre of the last row of tiles.
            _banner(l10n::tx("locked"), COL_DANGER, 2, view.lvl_y0 + double(_lvl_rows() - 1) * LVL_DY + 44);
        }
        return;
    }
}
