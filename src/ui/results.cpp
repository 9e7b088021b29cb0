// The result screen after a cleared level, and the game-over overlay.
#include <algorithm>
#include <cmath>
#include "core/format.h"
#include "core/game.h"
#include "tables/levels.h"
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "l10n/l10n.h"

namespace {

const Color CYAN_END = Color::hex("7df9ff");
const Color LOST_RED = Color::hex("ff3b3b");
const Color ACH_GREY = Color::hex("6b7689");
const char* const DIFF_KEYS[3] = {"easy", "normal", "hard"};
const char* const ACH_KEYS[3] = {"ach_no_damage", "ach_all_enemies", "ach_all_money"};
// Labels start at the left edge and values end at the right one, whatever their length.
constexpr double ROW_LEFT = 18.0, ROW_RIGHT = 270.0;
// The smallest size of the game-over button. The width grows with the caption: a text 135 units
// wide asks for 135 + 16 = 151, while one of 100 leaves it at 124.
constexpr double GO_BTN_W = 124.0, GO_BTN_H = 44.0;

// A missing sprite or texture counts as zero width, so callers can measure before anything is
// built.
double width(const Sprite* s) { return s && s->texture ? s->texture->width() * double(s->scale.x) : 0.0; }
// The texture's lift is taken off before scaling, so it does not push centred text out of the
// middle.
double height(const Sprite* s) {
    return s && s->texture ? (s->texture->height() - s->texture->lift) * double(s->scale.y) : 0.0;
}

// A translated pattern with its number put in; the pattern never reaches printf, so a stray
// '%' in a translation cannot do harm.
std::string with_num(std::string pattern, int64_t n) {
    // Only the first "%d" is replaced: "LEVEL %d" with 7 gives "LEVEL 7". A pattern without it
    // comes back unchanged.
    size_t at = pattern.find("%d");
    if (at != std::string::npos) pattern.replace(at, 2, std::to_string(n));
    return pattern;
}

std::string trimmed(const std::string& s) {
    // Only spaces are cut: " 0 " gives "0". A string of nothing but spaces finds no first
    // character and gives an empty one.
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

}  // namespace

// Makes the sprites once, mostly with empty texts, and leaves them hidden; _show_complete fills
// them in. There is one button frame, since only the first button is drawn with one.
void Game::_build_complete() {
    comp_head[0] = look.text("", COL_GOLD, 3, 0, 18);
    comp_head[1] = look.text("", COL_GOLD, 2, 0, 46);
    for (auto& pair : comp_rows) {
        pair[0] = look.text("", COL_TEXT, 2, ROW_LEFT, 0);
        pair[1] = look.text("", COL_TEXT, 2, 0, 0);
    }
    for (auto& t : comp_ach_text) t = look.text("", COL_TEXT, 2, ROW_LEFT, 0);
    comp_btn_frames = kit.btn_frame(0, 0, COMP_BTN_W, COMP_BTN_H);
    comp_btn_texts[0] = look.text("", COL_TEXT, 3, 0, 0);
    comp_btn_texts[1] = look.text("", COL_TEXT, 2, 0, 0);
    complete_cash = scene.create();
    complete_cash->texture = look.tex_dollar;
    complete_cash->layer = Z_TEXT;
    complete_cash_num = look.text("", COL_CASH, 2, 0, 0);
    _hide_complete();
}

void Game::_hide_complete() {
    set_visible(comp_head, false);
    for (auto& pair : comp_rows)
        set_visible(pair, false);
    set_visible(comp_ach_text, false);
    set_visible(comp_btn_texts, false);
    set_visible({comp_btn_frames, complete_cash, complete_cash_num}, false);
}

void Game::_set_comp_row(int i, const std::string& label, const std::string& value, double y, Color col) {
    // A row number outside the table, or a call before _build_complete, does nothing.
    if (i < 0 || i >= int(comp_rows.size()) || !comp_rows[size_t(i)][0]) return;
    Sprite* l = comp_rows[size_t(i)][0];
    Sprite* v = comp_rows[size_t(i)][1];
    l->texture = pixel_font::make_texture(label, COL_TEXT);
    l->pos = {float(ROW_LEFT), float(y)};
    l->visible = true;
    // A zero is drawn in the plain text colour whatever the row asks for, so no money lost does
    // not show in red.
    v->texture = pixel_font::make_texture(value, trimmed(value) == "0" ? COL_TEXT : col);
    // The new texture must be set first, since width() measures it. A value 40 units wide starts
    // at 230 and ends at 270.
    v->pos = {float(std::round(ROW_RIGHT - width(v))), float(y)};
    v->visible = true;
}

void Game::_set_comp_btn(int i, const std::string& text, bool active, double y, bool framed, double scale) {
    if (i < 0 || i > 1 || !comp_btn_texts[size_t(i)]) return;
    Sprite* t = comp_btn_texts[size_t(i)];
    t->texture = pixel_font::make_texture(text, active ? CYAN_END : COL_TEXT);
    float k = float(pixel_font::ts(scale));
    t->scale = {k, k};
    // Centres the text in the button's height, taking the letters as 5 units tall per unit of
    // scale, which is 15 at scale 3.
    look.fit_center(t, scale, std::round(y + (COMP_BTN_H - 5 * scale) / 2));
    t->visible = true;
    // The shared frame moves only for a framed button, so drawing the second one leaves it around
    // the first.
    if (framed && comp_btn_frames) {
        comp_btn_frames->pos = {float(std::round((VIEW_W - COMP_BTN_W) / 2)), float(y)};
        comp_btn_frames->visible = true;
    }
}

// Rebuilds the whole screen from the run's counters and result_btn. It runs again whenever the
// choice changes, so it must only read the run and never add to it.
void Game::_show_complete() {
    _hide_levels();
    _hide_title();
    if (!comp_head[0]) return;
    // Kept within 1 to 3 because d - 1 indexes DIFF_KEYS.
    const int64_t d = std::clamp<int64_t>(run.diff, 1, 3);
    // In the order of ACH_KEYS: no damage taken, every spawned enemy killed, no money lost. A run
    // that spawned nothing passes the second test, as 0 >= 0.
    const bool got[3] = {run.run_dmg == 0, run.run_killed >= run.run_spawn, run.run_cash_lost == 0};

    comp_head[0]->texture = pixel_font::make_texture(with_num(l10n::tx("level_cleared"), run.level), COL_GOLD);
    look.fit_center(comp_head[0], 3, 18);
    comp_head[1]->texture = pixel_font::make_texture(l10n::tx(DIFF_KEYS[d - 1]), COL_GOLD);
    look.fit_center(comp_head[1], 2, 46);
    set_visible(comp_head, true);

    _set_comp_row(0, l10n::tx("damage_taken"), std::to_string(run.run_dmg), 78, COL_TEXT);
    _set_comp_row(1, l10n::tx("enemies_killed"), fmt("%lld / %lld", (long long)(run.run_killed), (long long)(run.run_spawn)), 102, COL_TEXT);
    _set_comp_row(2, l10n::tx("money_lost"), std::to_string(run.run_cash_lost), 126, LOST_RED);
    _set_comp_row(3, l10n::tx("diff_bonus"), fmt("x%.1f", levels::money_diff_mul(d)), 150, COL_TEXT);
    for (int k = 0; k < 3; ++k) {
        Sprite* t = comp_ach_text[size_t(k)];
        // A missed achievement keeps its line and turns grey, so the layout stays the same. The
        // three lines sit at 180, 202 and 224.
        t->texture = pixel_font::make_texture(l10n::tx(ACH_KEYS[k]) + " x1.5", got[k] ? COL_TEXT : ACH_GREY);
        t->pos = {float(ROW_LEFT), float(180 + 22 * k)};
        t->visible = true;
    }
    // A sum for display only, of the three rows shown above it: 120, 300 and 50 give 470. Nothing
    // is paid out here.
    const int64_t total = run.run_money_kills + run.run_money_boss + run.ach_bonus_money;
    _set_comp_row(4, l10n::tx("kills"), std::to_string(run.run_money_kills), 256, COL_CASH);
    _set_comp_row(5, l10n::tx("boss_kills"), std::to_string(run.run_money_boss), 280, COL_CASH);
    _set_comp_row(6, l10n::tx("ach_bonus"), std::to_string(run.ach_bonus_money), 304, COL_CASH);
    _set_comp_row(7, l10n::tx("total"), std::to_string(total), 332, COL_CASH);
    kit.show_cash(complete_cash, complete_cash_num, 346);

    _set_comp_btn(0, l10n::tx("next_level"), result_btn == 0, view.sy(COMP_BTN_Y), true, 3);
    // REPLAY has no frame: its text sits 16 units below the top of its 42-unit box.
    _set_comp_btn(1, l10n::tx("replay"), result_btn == 1, view.sy(428), false, 2);
    // Has to follow _set_comp_btn, which places the text by its own centring.
    comp_btn_texts[1]->pos.y = float(view.sy(428) + 16);
}

void Game::_update_complete() {
    bool up = _menu_key(Key::Up), w = _menu_key(Key::W), down = _menu_key(Key::Down), s = _menu_key(Key::S);
    if (up || w || down || s) {
        // With two buttons any direction means the other one: 0 becomes 1 and 1 becomes 0. Two
        // direction keys in the same frame still flip it once.
        result_btn = 1 - result_btn;
        _show_complete();
    }
    // All three keys are read before the test, so || skips none of the calls.
    bool enter = _once(Key::Enter), space = _once(Key::Space), r = _once_typed(Key::R);
    if (enter || space || r) _complete_action();
}

void Game::_complete_action() {
    _sfx(Sfx::Tap, 1.0, -9);
    // The next level is taken only if it is open. After level 3 with 4 unlocked, the choice goes
    // to 4; with 3 unlocked it falls through to a replay of level 3.
    if (result_btn == 0 && run.level + 1 <= prog.unlocked) {
        sel_level = run.level + 1;
    } else {
        sel_level = run.level;
        // A replay brings back the difficulty the run was played at, even if the setting has
        // changed since.
        prog.diff_setting = run.diff;
    }
    _goto_hangar();
}

void Game::_result_hover(Vec2 p) {
    if (screen != Screen::Complete) return;
    int64_t item = -1;
    // These bands must match the ones in _result_tap. The gap between 422 and 428 belongs to
    // neither button and leaves the choice as it is.
    if (p.y >= view.sy(380) && p.y <= view.sy(422)) item = 0;
    else if (p.y >= view.sy(428) && p.y <= view.sy(470)) item = 1;
    // Moving within the same button stops here, which spares a rebuild of the whole screen for
    // every pointer move.
    if (item < 0 || item == result_btn) return;
    result_btn = item;
    _show_complete();
}

void Game::_result_tap(Vec2 p) {
    if (screen == Screen::Complete) {
        // The tapped button is selected and drawn first, because _complete_action decides by
        // result_btn.
        if (p.y >= view.sy(380) && p.y <= view.sy(422)) { result_btn = 0; _show_complete(); _complete_action(); return; }
        if (p.y >= view.sy(428) && p.y <= view.sy(470)) { result_btn = 1; _show_complete(); _complete_action(); return; }
    }
    // A tap outside both buttons, or on another screen, goes to the hangar without touching the
    // selected level or the difficulty.
    _goto_hangar();
}

// The overlay's sprites belong to the HUD; here they are only placed and shown. Their
// positions stay put on taller screens.
void Game::_show_gameover_caption() {
    if (go_title) {
        go_title->texture = pixel_font::make_texture(l10n::tx("game_over"), COL_DANGER);
        go_title->centered = false;
        look.fit_center(go_title, 4, 214);
        go_title->visible = true;
    }
    // The caption is renewed before the frame is sized, since the width below is measured from
    // this texture.
    if (go_btn_text) go_btn_text->texture = pixel_font::make_texture(l10n::tx("to_hangar"), COL_TEXT);
    // The frame widens for a caption longer than it ("TO HANGAR" at scale 3 is 135 units),
    // so the text never spills over its border.
    const double bw = std::max(GO_BTN_W, go_btn_text ? std::round(width(go_btn_text)) + 16 : 0.0);
    const double fx = std::round((VIEW_W - bw) / 2), fy = 252;
    if (go_btn) {
        // The frame is drawn again only when its width differs from the one wanted, so showing the
        // same caption again reuses it.
        if (!go_btn->texture || go_btn->texture->width() != int(bw))
            go_btn->texture = kit.frame_tex(int(bw), int(GO_BTN_H), Color(1, 1, 1, 1), CYAN_END);
        go_btn->centered = false;
        go_btn->pos = {float(fx), float(fy)};
        go_btn->visible = true;
    }
    if (go_btn_text) {
        go_btn_text->centered = false;
        // Centred in the frame as widened: a caption of 135 in a frame of 151 gets 8 units on each
        // side.
        go_btn_text->pos = {float(std::round(fx + (bw - width(go_btn_text)) / 2)),
                            float(std::round(fy + (GO_BTN_H - height(go_btn_text)) / 2))};
        go_btn_text->visible = true;
    }
}

void Game::_hide_gameover_caption() {
    set_visible({go_title, go_btn, go_btn_text}, false);
}
