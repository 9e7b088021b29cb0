// The settings screen: sound, music, difficulty, language and the progress reset.
#include <algorithm>
#include <cmath>
#include "audio/audio.h"
#include "core/game.h"
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "l10n/l10n.h"

namespace {

// Runs a screen of five option rows and a back item, from sprites that _build_settings creates
// once and _show_settings refills from prog, lang, set_cursor and reset_armed. Enter, Space and
// taps go through _settings_activate to an item's action, while the letter keys call the toggles
// directly. A toggle changes the stored value, saves, redraws and then plays its sound. The row
// order is one contract: ROW_TOPS, LABEL_KEYS, set_vals and the switch cases must all agree on it.
const double ROW_TOPS[5] = {Game::SET_SND_Y, Game::SET_MUS_Y, Game::SET_DIFF_Y, Game::SET_LANG_Y, Game::SET_RESET_Y};
const char* const LABEL_KEYS[5] = {"sound", "music", "difficulty", "language", "reset_progress"};
const char* const DIFF_KEYS[3] = {"easy", "normal", "hard"};
// Values are right-aligned to this x: a text 40 units wide starts at 226.
constexpr double VALUE_RIGHT = 266.0;

void set_text(Sprite* s, const std::string& text, Color col) {
    s->texture = pixel_font::make_texture(text, col);
}

double width(const Sprite* s) { return s->texture ? s->texture->width() * double(s->scale.x) : 0.0; }

}  // namespace

void Game::_build_settings() {
    // This one has to be pushed before the rows. The highlight formula in _show_settings expects
    // it at index 0, and pushing it last would light the row below the focused one.
    set_frames.push_back(kit.btn_frame(UiKit::ROW_X, view.sy(405), VIEW_W - 2 * UiKit::ROW_X, 44));
    for (double top : ROW_TOPS) set_frames.push_back(kit.btn_frame(UiKit::ROW_X, top, VIEW_W - 2 * UiKit::ROW_X, SET_ROW_H));
    // 0 heading, 1..5 row labels, 6 back; two spare.
    set_nodes.push_back(look.text("", MENU_GOLD, 3, 0, 40));
    for (int i = 0; i < 5; ++i) set_nodes.push_back(look.text("", COL_TEXT, 2, SET_TEXT_X, 0));
    set_nodes.push_back(look.text("", MENU_GOLD, 2, 0, 0));
    for (int i = 0; i < 2; ++i) set_nodes.push_back(look.text("", COL_TEXT, 2, 0, 0));
    for (int i = 0; i < 5; ++i) set_vals.push_back(look.text("", COL_TEXT, 2, 0, 0));
    _hide_settings();
}

void Game::_hide_settings() {
    for (auto* v : {&set_frames, &set_nodes, &set_vals})
        set_visible(*v, false);
}

void Game::_show_settings() {
    // Before _build_settings has run there is nothing to fill, and the fixed indexes below would
    // run off empty lists.
    if (set_nodes.empty()) return;
    // The frame of the focused row is lit (the BACK frame is the first of set_frames).
    for (size_t i = 0; i < set_frames.size(); ++i) {
        // Item numbers put BACK last while the frames put it first, so the cursor is rotated by
        // one: item 0 lights frame 1, and SET_BACK wraps round to frame 0.
        kit.set_btn_frame(set_frames[i], int64_t(i) == (set_cursor + 1) % (SET_BACK + 1));
        set_frames[i]->visible = true;
    }
    Sprite* head = set_nodes[0];
    set_text(head, l10n::tx("settings"), MENU_GOLD);
    look.fit_center(head, 3, 40);
    head->visible = true;
    for (int i = 0; i < 5; ++i) {
        Sprite* l = set_nodes[size_t(1 + i)];
        set_text(l, l10n::tx(LABEL_KEYS[i]), i == 4 ? COL_RESET : COL_TEXT);
        l->pos = {float(SET_TEXT_X), float(ROW_TOPS[i] + 12)};
        l->visible = true;
    }
    Sprite* back = set_nodes[6];
    set_text(back, l10n::tx("back"), MENU_GOLD);
    look.fit_center(back, 2, view.sy(422));
    back->visible = true;

    const std::string on = l10n::tx("on"), off = l10n::tx("off");
    set_text(set_vals[0], prog.sfx_on ? on : off, prog.sfx_on ? COL_CASH : BADGE_DIM);
    set_text(set_vals[1], prog.music_on ? on : off, prog.music_on ? COL_CASH : BADGE_DIM);
    // The clamp keeps the index inside DIFF_KEYS whatever number was stored: 0 reads as easy, 7 as
    // hard.
    set_text(set_vals[2], l10n::tx(DIFF_KEYS[std::clamp<int64_t>(prog.diff_setting, 1, 3) - 1]), COL_CASH);
    set_text(set_vals[3], l10n::self_name(lang), COL_CASH);
    set_text(set_vals[4], l10n::tx(reset_armed ? "sure" : "tap"), reset_armed ? COL_RESET : BADGE_DIM);
    for (int i = 0; i < 5; ++i) {
        Sprite* v = set_vals[size_t(i)];
        // Runs after the set_text calls, because width() measures the texture now in place.
        // Rounding keeps the text on whole units.
        v->pos = {float(std::round(VALUE_RIGHT - width(v))), float(ROW_TOPS[i] + 12)};
        v->visible = true;
    }
}

void Game::_toggle_sfx() {
    prog.sfx_on = !prog.sfx_on;
    // Without an audio object the choice is still stored, saved and shown.
    if (snd) snd->set_sfx(prog.sfx_on);
    _save();
    _show_settings();
    // After the switch, so the tap is heard only when the sound came on.
    _sfx(Sfx::Tap, 1.0, -9);
}

void Game::_toggle_music() {
    prog.music_on = !prog.music_on;
    if (snd) snd->set_music(prog.music_on);
    _save();
    _show_settings();
    _sfx(Sfx::Tap, 1.0, -9);
}

void Game::_toggle_diff() {
    // Cycles 1, 2, 3 and back to 1. A stored value out of range comes back in as well: 7 gives 1,
    // and -4 gives max(1, -3) = 1.
    prog.diff_setting = prog.diff_setting >= 3 ? 1 : std::max<int64_t>(1, prog.diff_setting + 1);
    _save();
    _show_settings();
    _sfx(Sfx::Tap, 1.0, -9);
}

void Game::_toggle_lang() {
    lang = l10n::next_lang(lang);
    prog.lang_pref = lang;
    _save();
    // The texts kept by other screens are redrawn here, since _show_settings covers just this
    // screen's own.
    _relang_ui();
    _show_settings();
    _sfx(Sfx::Tap, 1.0, -9);
}

// Texts that other screens keep between showings; everything else is drawn on showing.
void Game::_relang_ui() {
    // Comes ahead of the lookups below, which pass no language of their own.
    _set_lang();
    // A text whose sprite does not exist yet is skipped. Just the texture is swapped, so scale and
    // position stay as they were.
    if (menu_btn_text) set_text(menu_btn_text, l10n::tx("start"), COL_TEXT);
    if (wpn_btn_text) set_text(wpn_btn_text, l10n::tx("change_weapon"), COL_TEXT);
    if (pause_panel.title) set_text(pause_panel.title, l10n::tx("quit"), COL_TEXT);
    if (pause_panel.yes_txt) set_text(pause_panel.yes_txt, l10n::tx("yes"), COL_TEXT);
    if (pause_panel.no_txt) set_text(pause_panel.no_txt, l10n::tx("no"), COL_TEXT);
    if (go_title) set_text(go_title, l10n::tx("game_over"), COL_DANGER);
    if (go_btn_text) set_text(go_btn_text, l10n::tx("to_hangar"), COL_TEXT);
    _refresh_hud();
}

// Two taps are needed: the first arms the reset for 3 seconds and changes the row to its warning
// text, the second, while still armed, wipes the progress.
void Game::_reset_tap() {
    if (!reset_armed) {
        reset_armed = true;
        reset_arm_t = 3.0;
        _sfx(Sfx::Deny, 1.0, -6);
        _show_settings();
        return;
    }
    _reset_progress();
}

// Sound, music and language choices are left alone; difficulty goes back to 1 with the rest.
void Game::_reset_progress() {
    prog.money = 0;
    prog.speed_lvl = prog.armor_lvl = prog.magnet_lvl = prog.rocket_lvl = 0;
    // Weapon 0 at level 0 stays owned, so the selection set on the next line points at something
    // the player has.
    prog.owned = {{0, 0}};
    prog.gun_sel = run.weapon_idx = 0;
    prog.unlocked = 1;
    prog.medals.clear();
    prog.ach.clear();
    sel_level = 1;
    prog.diff_setting = 1;
    // Asked for after the upgrade levels are zeroed, so whatever it takes from them is already the
    // reset value.
    run.hp_max = _max_hp();
    run.hp = run.hp_max;
    reset_armed = false;
    reset_arm_t = 0;
    // The whole file is written afresh from memory, through the same replace as every save:
    // the old one stays until the new one is complete.
    _save();
    _show_settings();
    _sfx(Sfx::Buy, 1.0, -6);
}

void Game::_update_settings(double delta) {
    if (reset_armed) {
        reset_arm_t -= delta;
        if (reset_arm_t <= 0) {
            reset_armed = false;
            // Redrawn at once so the row stops asking for confirmation when the next tap would
            // merely arm it again.
            _show_settings();
        }
    }
    if (_once_typed(Key::A)) { _close_settings(); return; }
    // Enter and Space act on the focused row; it starts on BACK, which leaves the screen.
    bool enter = _once(Key::Enter), space = _once(Key::Space);
    if (enter || space) { _settings_activate(set_cursor); return; }
    // S, M and L are all polled, but one toggle at most runs per update: S wins over M, and M over
    // L.
    bool s = _once_typed(Key::S);
    if (s) _toggle_sfx();
    bool m = _once_typed(Key::M);
    if (m && !s) _toggle_music();
    bool l = _once_typed(Key::L);
    if (l && !s && !m) _toggle_lang();
    // Only the arrows move the cursor here: S and A are this screen's letters.
    const int64_t before = set_cursor;
    // Adding SET_BACK modulo SET_BACK + 1 is one step back without going negative, so Up from item
    // 0 lands on BACK.
    if (_menu_key(Key::Up)) set_cursor = (set_cursor + SET_BACK) % (SET_BACK + 1);
    if (_menu_key(Key::Down)) set_cursor = (set_cursor + 1) % (SET_BACK + 1);
    // Up and Down in the same update cancel out, and then nothing is redrawn.
    if (set_cursor != before) _show_settings();
}

void Game::_settings_activate(int64_t item) {
    switch (item) {
        case 0: _toggle_sfx(); break;
        case 1: _toggle_music(); break;
        case 2: _toggle_diff(); break;
        case 3: _toggle_lang(); break;
        case 4: _reset_tap(); break;
        default: _close_settings(); break;
    }
}

// Gives a row 0 to 4, SET_BACK, or -1 for no item. Row edges are inclusive, and a lower row number
// wins where two meet.
int64_t Game::_settings_item_at(Vec2 p) const {
    if (p.x >= UiKit::ROW_X && p.x <= VIEW_W - UiKit::ROW_X)
        for (int i = 0; i < 5; ++i)
            if (p.y >= ROW_TOPS[i] && p.y <= ROW_TOPS[i] + SET_ROW_H) return i;
    // Everything from this height down counts as BACK, including the side margins outside the
    // frames.
    return p.y >= view.sy(380) ? SET_BACK : -1;
}

void Game::_settings_hover(Vec2 p) {
    const int64_t item = _settings_item_at(p);
    if (item < 0 || item == set_cursor) return;
    set_cursor = item;
    _show_settings();
}

// Acts on the item under the finger without moving set_cursor, so the highlight stays where it
// was.
void Game::_settings_tap(Vec2 p) {
    const int64_t item = _settings_item_at(p);
    if (item >= 0) _settings_activate(item);
}
