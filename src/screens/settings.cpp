// The settings screen: sound, music, difficulty, language, calmer effects, fullscreen, the progress
// reset, and the ways to the controls and about pages.
#include "screens/settings.h"
#include <algorithm>
#include <cmath>
#include <utility>
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "gfx/units.h"
#include "l10n/l10n.h"

namespace {

using S = SettingsScreen;
const double ROW_TOPS[S::ROWS] = {S::SND_Y,   S::MUS_Y,  S::DIFF_Y,  S::LANG_Y, S::CALM_Y,
                                  S::RESET_Y, S::FULL_Y, S::PAGES_Y, S::PAGES_Y};
const char* const LABEL_KEYS[S::ROWS] = {"sound",          "music",      "difficulty", "language", "reduce_fx",
                                         "reset_progress", "fullscreen", "controls",   "about"};
// The two page buttons share a row, each half of it less a gap.
constexpr double PAGE_GAP = 8.0, PAGE_W = (VIEW_W - 2 * UiKit::ROW_X - PAGE_GAP) / 2;
bool is_page(int64_t row) { return row == S::CONTROLS || row == S::ABOUT; }
double row_x(int64_t row) { return row == S::ABOUT ? UiKit::ROW_X + PAGE_W + PAGE_GAP : UiKit::ROW_X; }
double row_w(int64_t row) { return is_page(row) ? PAGE_W : VIEW_W - 2 * UiKit::ROW_X; }
const char* const DIFF_KEYS[3] = {"easy", "normal", "hard"};
constexpr double VALUE_RIGHT = 266.0;
constexpr double LABEL_GAP = 8.0;  // the least room between a label and its value

void set_text(Sprite* s, const std::string& text, Color col) {
    s->texture = pixel_font::make_texture(text, col);
}

double width(const Sprite* s) { return s->texture ? s->texture->width() * double(s->scale.x) : 0.0; }

}  // namespace

SettingsScreen::SettingsScreen(Look& look, UiKit& kit, const View& view, Progress& prog, Run& run,
                               const std::string& lang, MenuKeys keys, SettingsHooks hooks)
    : look_(look), kit_(kit), view_(view), prog_(prog), run_(run), lang_(lang), keys_(std::move(keys)),
      hooks_(std::move(hooks)) {}

void SettingsScreen::build() {
    frames_.push_back(kit_.btn_frame(UiKit::ROW_X, view_.sy(back_top()), VIEW_W - 2 * UiKit::ROW_X, 44));
    for (int i = 0; i < ROWS; ++i) frames_.push_back(kit_.btn_frame(row_x(i), row_top(i), row_w(i), row_h(i)));
    // 0 heading, 1..ROWS row labels, then back; two spare.
    nodes_.push_back(look_.text("", MENU_GOLD, 3, 0, 40));
    for (int i = 0; i < ROWS; ++i) nodes_.push_back(look_.text("", COL_TEXT, 2, TEXT_X, 0));
    nodes_.push_back(look_.text("", MENU_GOLD, 2, 0, 0));
    for (int i = 0; i < 2; ++i) nodes_.push_back(look_.text("", COL_TEXT, 2, 0, 0));
    for (int i = 0; i < ROWS; ++i) vals_.push_back(look_.text("", COL_TEXT, 2, 0, 0));
    for (int64_t row : {SND, MUS}) {
        const double y = ROW_TOPS[row] + PIPS_DY;
        Sprite* minus = look_.text("-", COL_TEXT, 2, 0, y + 1);
        minus->pos.x = float(PIPS_X - 8 - width(minus));
        Sprite* pips = look_.text("", COL_TEXT, 1, PIPS_X, y);
        pips->texture = kit_.pips_tex(0, COL_CASH);
        pips->scale = {1, 2};
        Sprite* plus = look_.text("+", COL_TEXT, 2, 0, y + 1);
        plus->pos.x = float(VIEW_W - PIPS_X + 8);
        for (Sprite* b : {minus, pips, plus}) bars_.push_back(b);
    }
    back_btn_ = kit_.back_button();
    close();
}

void SettingsScreen::close() {
    for (auto* v : {&frames_, &nodes_, &vals_, &bars_})
        set_visible(*v, false);
    UiKit::show_back(back_btn_, false);
}

void SettingsScreen::open() {
    if (nodes_.empty()) return;
    // The frame of the focused row is lit (the BACK frame is the first of frames_).
    for (size_t i = 0; i < frames_.size(); ++i) {
        kit_.set_btn_frame(frames_[i], int64_t(i) == (cursor_ + 1) % (BACK + 1));
        frames_[i]->pos.y = float(i == 0 ? std::round(view_.sy(back_top())) : row_top(int64_t(i) - 1));
        frames_[i]->visible = i == 0 || has_row(int64_t(i) - 1);
    }
    Sprite* head = nodes_[0];
    set_text(head, l10n::tx("settings"), MENU_GOLD);
    look_.fit_center(head, 3, 40);
    head->visible = true;
    UiKit::show_back(back_btn_, true);
    for (int i = 0; i < ROWS; ++i) {
        Sprite* l = nodes_[size_t(1 + i)];
        set_text(l, l10n::tx(LABEL_KEYS[i]), i == RESET ? COL_RESET : COL_TEXT);
        // A page button's label is centred in its half of the row.
        const double x = is_page(i) ? std::round(row_x(i) + (row_w(i) - width(l)) / 2) : TEXT_X;
        l->pos = {float(x), float(row_top(i) + 12)};
        l->visible = has_row(i);
    }
    Sprite* back = nodes_[size_t(1 + ROWS)];
    set_text(back, l10n::tx("back"), MENU_GOLD);
    look_.fit_center(back, 2, view_.sy(back_top() + 17));
    back->visible = true;

    const std::string on = l10n::tx("on"), off = l10n::tx("off");
    set_text(vals_[0], prog_.sfx_on ? on : off, prog_.sfx_on ? COL_CASH : BADGE_DIM);
    set_text(vals_[1], prog_.music_on ? on : off, prog_.music_on ? COL_CASH : BADGE_DIM);
    set_text(vals_[2], l10n::tx(DIFF_KEYS[std::clamp<int64_t>(prog_.diff_setting, 1, 3) - 1]), COL_CASH);
    set_text(vals_[3], l10n::self_name(lang_), COL_CASH);
    set_text(vals_[CALM], prog_.reduce_fx ? on : off, prog_.reduce_fx ? COL_CASH : BADGE_DIM);
    const bool full = hooks_.fullscreen && hooks_.fullscreen();
    set_text(vals_[FULL], full ? on : off, full ? COL_CASH : BADGE_DIM);
    full_shown_ = full;
    shown_device_ = device();
    set_text(vals_[RESET], armed_ ? l10n::tx("sure") : l10n::hint("tap", shown_device_), armed_ ? COL_RESET : BADGE_DIM);
    for (int i = 0; i < ROWS; ++i) {
        Sprite* v = vals_[size_t(i)];
        v->pos = {float(std::round(VALUE_RIGHT - width(v))), float(row_top(i) + 12)};
        v->visible = has_row(i) && !is_page(i);
        // A label too long for its row beside its value steps down to the page's small size
        // (one unit a font pixel), its middle line kept.
        Sprite* l = nodes_[size_t(1 + i)];
        const float full = float(pixel_font::ts(2)), small = float(pixel_font::ts(1.6));
        l->scale = {full, full};
        l->pos.y = float(row_top(i) + 12);
        if (v->visible && TEXT_X + width(l) > v->pos.x - LABEL_GAP) {
            l->scale = {small, small};
            l->pos.y = float(row_top(i) + 13);
        }
    }
    show_bars();
}

// The level stays readable while muted, in the dim of the OFF beside it.
void SettingsScreen::show_bars() {
    const struct { int64_t vol; bool on; } rows[] = {{prog_.sfx_vol, prog_.sfx_on}, {prog_.music_vol, prog_.music_on}};
    for (size_t r = 0; r < std::size(rows) && 3 * r + 2 < bars_.size(); ++r) {
        const int64_t lit = std::clamp<int64_t>(rows[r].vol, 0, Progress::VOL_MAX) / Progress::VOL_STEP;
        bars_[3 * r + 1]->texture = kit_.pips_tex(lit, rows[r].on ? COL_CASH : BADGE_DIM);
    }
    set_visible(bars_, true);
}

void SettingsScreen::rewind() {
    armed_ = false;
    cursor_ = BACK;
}

void SettingsScreen::refit() {
    if (!frames_.empty()) frames_[0]->pos.y = float(std::round(view_.sy(back_top())));
}

bool SettingsScreen::has_row(int64_t row) const {
    return row != FULL || (hooks_.can_fullscreen && hooks_.can_fullscreen());
}

double SettingsScreen::row_top(int64_t row) const {
    const double top = ROW_TOPS[std::clamp<int64_t>(row, 0, ROWS - 1)];
    return row > FULL && !has_row(FULL) ? top - (PAGES_Y - FULL_Y) : top;
}

double SettingsScreen::back_top() const { return has_row(FULL) ? BACK_Y : BACK_Y_NO_FULL; }

void SettingsScreen::leave() {
    armed_ = false;
    hooks_.sfx(Sfx::Tap, 1.0, -9);
    hooks_.leave();
}

void SettingsScreen::toggle_sfx() {
    prog_.sfx_on = !prog_.sfx_on;
    hooks_.sfx_bus(prog_.sfx_on);
    hooks_.save();
    open();
    // After the switch, so the tap is heard only when the sound came on.
    hooks_.sfx(Sfx::Tap, 1.0, -9);
}

void SettingsScreen::toggle_music() {
    prog_.music_on = !prog_.music_on;
    hooks_.music_bus(prog_.music_on);
    hooks_.save();
    open();
    hooks_.sfx(Sfx::Tap, 1.0, -9);
}

void SettingsScreen::toggle_diff() { step_diff(1); }

void SettingsScreen::step_diff(int64_t dir) {
    const int64_t d = prog_.diff_setting;
    prog_.diff_setting = dir > 0 ? (d >= 3 ? 1 : std::max<int64_t>(1, d + 1)) : (d <= 1 ? 3 : std::min<int64_t>(3, d - 1));
    hooks_.save();
    open();
    hooks_.sfx(Sfx::Tap, 1.0, -9);
}

void SettingsScreen::toggle_lang() { set_lang(l10n::next_lang(lang_)); }

void SettingsScreen::lang_back() { set_lang(l10n::prev_lang(lang_)); }

void SettingsScreen::set_lang(const std::string& code) {
    hooks_.set_lang(code);
    prog_.lang_pref = lang_;
    hooks_.save();
    hooks_.relang();
    open();
    hooks_.sfx(Sfx::Tap, 1.0, -9);
}

void SettingsScreen::step_sfx_vol(int64_t dir) {
    const int64_t v = std::clamp<int64_t>(prog_.sfx_vol + dir * Progress::VOL_STEP, 0, Progress::VOL_MAX);
    if (v == prog_.sfx_vol) return;  // at an end the bar stops, and nothing is written
    prog_.sfx_vol = v;
    hooks_.sfx_level(v);
    hooks_.save();
    open();
    // After the change, so the tap is heard at the new level.
    hooks_.sfx(Sfx::Tap, 1.0, -9);
}

void SettingsScreen::step_music_vol(int64_t dir) {
    const int64_t v = std::clamp<int64_t>(prog_.music_vol + dir * Progress::VOL_STEP, 0, Progress::VOL_MAX);
    if (v == prog_.music_vol) return;
    prog_.music_vol = v;
    hooks_.music_level(v);
    hooks_.save();
    open();
    hooks_.sfx(Sfx::Tap, 1.0, -9);
}

void SettingsScreen::toggle_calm() {
    prog_.reduce_fx = !prog_.reduce_fx;
    hooks_.save();
    open();
    hooks_.sfx(Sfx::Tap, 1.0, -9);
}

// The platform owns the window's state; the save keeps a copy for the next start.
void SettingsScreen::toggle_fullscreen() {
    if (!has_row(FULL) || !hooks_.set_fullscreen) return;
    hooks_.set_fullscreen(!hooks_.fullscreen());
    prog_.fullscreen = hooks_.fullscreen();
    hooks_.save();
    open();
    hooks_.sfx(Sfx::Tap, 1.0, -9);
}

void SettingsScreen::reset_tap() {
    if (!armed_) {
        armed_ = true;
        arm_t_ = ARM_S;
        hooks_.sfx(Sfx::Deny, 1.0, -6);
        open();
        return;
    }
    reset_progress();
}

void SettingsScreen::reset_progress() {
    prog_.money = 0;
    prog_.speed_lvl = prog_.armor_lvl = prog_.magnet_lvl = prog_.rocket_lvl = 0;
    prog_.owned = {{0, 0}};
    prog_.gun_sel = run_.weapon_idx = 0;
    prog_.unlocked = 1;
    prog_.medals.clear();
    prog_.ach.clear();
    hooks_.first_level();
    prog_.diff_setting = 1;
    run_.hp_max = hooks_.max_hp();
    run_.hp = run_.hp_max;
    armed_ = false;
    arm_t_ = 0;
    // The whole file is written afresh from memory, through the same replace as every save:
    // the old one stays until the new one is complete.
    hooks_.save();
    open();
    hooks_.sfx(Sfx::Buy, 1.0, -6);
}

InputDevice SettingsScreen::device() const { return hooks_.device ? hooks_.device() : InputDevice::Touch; }

void SettingsScreen::update(double delta) {
    // The reset hint names what the player now plays with.
    if (!armed_ && !nodes_.empty() && nodes_[0]->visible && device() != shown_device_) open();
    // F11 and Alt+Enter switch the window behind this screen's back: the row follows.
    if (has_row(FULL) && !nodes_.empty() && nodes_[0]->visible && hooks_.fullscreen() != full_shown_) open();
    if (armed_) {
        arm_t_ -= delta;
        if (arm_t_ <= 0) {
            armed_ = false;
            open();
        }
    }
    // Enter and Space act on the focused row; it starts on BACK, which leaves the screen.
    // Escape (or Backspace) leaves from any row, through the game's back.
    bool enter = keys_.once(Key::Enter), space = keys_.once(Key::Space);
    if (enter || space) { activate(cursor_); return; }
    // M and L switch the music and the language from any row; the sound has no letter, as
    // every letter near it is a movement key on some keyboard.
    bool m = keys_.typed(Key::M);
    if (m) toggle_music();
    bool l = keys_.typed(Key::L);
    if (l && !m) toggle_lang();
    // Left and Right turn the value of the focused row: the volumes stop at their ends, the
    // difficulty and the language go round both ways, a switch flips.
    const bool left = keys_.left(), right = keys_.right();
    if (left != right) turn(cursor_, right ? 1 : -1);
    const int64_t before = cursor_;
    if (keys_.up()) step_cursor(-1);
    if (keys_.down()) step_cursor(1);
    if (cursor_ != before) open();
}

void SettingsScreen::step_cursor(int64_t dir) {
    do cursor_ = (cursor_ + (dir < 0 ? BACK : 1)) % (BACK + 1);
    while (cursor_ != BACK && !has_row(cursor_));
}

void SettingsScreen::turn(int64_t row, int64_t dir) {
    switch (row) {
        case SND: step_sfx_vol(dir); break;
        case MUS: step_music_vol(dir); break;
        case 2: step_diff(dir); break;
        case LANG: dir > 0 ? toggle_lang() : lang_back(); break;
        case CALM: toggle_calm(); break;
        case FULL: toggle_fullscreen(); break;
        default: break;  // the reset, the page buttons and BACK have no value to turn
    }
}

void SettingsScreen::activate(int64_t item) {
    switch (item) {
        case 0: toggle_sfx(); break;
        case 1: toggle_music(); break;
        case 2: toggle_diff(); break;
        case 3: toggle_lang(); break;
        case CALM: toggle_calm(); break;
        case FULL: toggle_fullscreen(); break;
        case RESET: reset_tap(); break;
        case CONTROLS: hooks_.sfx(Sfx::Tap, 1.0, -9); hooks_.open_controls(); break;
        case ABOUT: hooks_.sfx(Sfx::Tap, 1.0, -9); hooks_.open_about(); break;
        default: leave(); break;
    }
}

int64_t SettingsScreen::item_at(Vec2 p) const {
    for (int i = 0; i < ROWS; ++i)
        if (has_row(i) && p.x >= row_x(i) && p.x <= row_x(i) + row_w(i) && p.y >= row_top(i) &&
            p.y <= row_top(i) + row_h(i))
            return i;
    // Below the rows, the whole width is BACK's.
    return p.y >= view_.sy(back_top() - 25) ? BACK : -1;
}

void SettingsScreen::hover(Vec2 p) {
    UiKit::light_back(back_btn_, UiKit::back_hit(p));
    const int64_t item = item_at(p);
    if (item < 0 || item == cursor_) return;
    cursor_ = item;
    open();
}

// Menus act on a press only.
void SettingsScreen::input(const InputEvent& e, Vec2 p) {
    if (e.type != InputEvent::Type::Press) return;
    if (UiKit::back_hit(p)) { leave(); return; }
    const int64_t item = item_at(p);
    // The second line of a sound row: its left half turns the volume down, its right half up.
    if ((item == SND || item == MUS) && p.y >= row_top(item) + VOL_DY) {
        const int64_t dir = p.x < VIEW_W / 2 ? -1 : 1;
        item == SND ? step_sfx_vol(dir) : step_music_vol(dir);
        return;
    }
    if (item >= 0) activate(item);
}
