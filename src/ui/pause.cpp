// The pause panel over a run: QUIT? with YES and NO. Its sprites hang under pause_root,
// so one switch shows or hides the whole panel. And what a tap on the HUD's pause button
// does (the glyph itself is the HUD's).
#include <cmath>
#include "core/game.h"
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "l10n/l10n.h"

namespace {

const Color CYAN_END = Color::hex("7df9ff");

double width(const Sprite* s) { return s && s->texture ? s->texture->width() * double(s->scale.x) : 0.0; }

}  // namespace

void Game::_build_pause() {
    pause_root = scene.create();
    pause_root->layer = Z_PAUSE;
    pause_root->centered = false;
    pause_dim = look.rect_sprite(0, 0, VIEW_W, VIEW_H_DYN, Color(0.02f, 0.01f, 0.05f, 1), Z_PAUSE);
    pause_dim->opacity = 0.62f;
    pause_plate = _grad_plate(PAUSE_W, PAUSE_H);
    pause_plate->layer = Z_PAUSE + 1;
    pause_title = look.text(l10n::tx("quit"), COL_TEXT, 3, 0, 0);
    pause_yes_btn = _btn_frame(0, 0, PAUSE_BTN_W, PAUSE_BTN_H, Color(1, 1, 1, 1), COL_DANGER);
    pause_no_btn = _btn_frame(0, 0, PAUSE_BTN_W, PAUSE_BTN_H, Color(1, 1, 1, 1), CYAN_END);
    pause_yes_txt = look.text(l10n::tx("yes"), COL_TEXT, 3, 0, 0);
    pause_no_txt = look.text(l10n::tx("no"), COL_TEXT, 3, 0, 0);
    for (Sprite* s : {pause_title, pause_yes_btn, pause_no_btn}) s->layer = Z_PAUSE + 2;
    for (Sprite* s : {pause_yes_txt, pause_no_txt}) s->layer = Z_PAUSE + 3;
    for (Sprite* s : {pause_dim, pause_plate, pause_title, pause_yes_btn, pause_no_btn, pause_yes_txt, pause_no_txt})
        scene.reparent(s, pause_root);
    pause_root->visible = false;
}

double Game::_pause_title_y() const { return std::round(VIEW_H_DYN / 2 - 66 + 16); }
double Game::_pause_row_y() const { return std::round(VIEW_H_DYN / 2 - 66 + 66); }

void Game::_show_pause() {
    if (!pause_root) return;
    pause_root->visible = true;
    if (!pause_plate) return;
    pause_plate->pos = {24, float(std::round(VIEW_H_DYN / 2 - 66))};
    look.place_center(pause_title, _pause_title_y());
    const double row = _pause_row_y();
    const double text_top = std::round(row + (PAUSE_BTN_H - 15) / 2);
    Sprite* btns[2] = {pause_yes_btn, pause_no_btn};
    Sprite* txts[2] = {pause_yes_txt, pause_no_txt};
    for (int i = 0; i < 2; ++i) {
        const double x = _pause_btn_x(i);
        btns[i]->pos = {float(x), float(row)};
        _set_btn_frame(btns[i], i == pause_cursor);
        txts[i]->pos = {float(std::round(x + (PAUSE_BTN_W - width(txts[i])) / 2)), float(text_top)};
    }
}

void Game::_hide_pause() {
    if (pause_root) pause_root->visible = false;
    pause_cursor = 1;  // the next opening starts on NO
}

int64_t Game::_pause_item_at(Vec2 p) const {
    double r = _pause_row_y();
    if (p.y < r || p.y > r + PAUSE_BTN_H) return -1;
    if (p.x >= 44 && p.x <= 136) return 0;
    if (p.x >= 152 && p.x <= 244) return 1;
    return -1;
}

void Game::_pause_tap(Vec2 p) {
    const int64_t item = _pause_item_at(p);
    if (item < 0) return;
    _sfx(Sfx::Tap, 1.0, -9);
    if (item == 0) _pause_quit();
    else _pause_resume();
}

void Game::_pause_hover(Vec2 p) {
    const int64_t item = _pause_item_at(p);
    if (item < 0 || item == pause_cursor) return;
    pause_cursor = item;
    _show_pause();
}

bool Game::_pause_btn_live() const { return screen == Screen::Play && !paused && hud_plate && hud_plate->visible; }

bool Game::_pause_btn_hit(Vec2 p) const {
    return p.x >= VIEW_W - PAUSE_HIT_W && p.x <= VIEW_W && p.y >= 0 && p.y <= PAUSE_HIT_H;
}

// A tap is down on the button and up on it with the same finger, and pauses as back does.
// The finger that went down on it never steers, wherever it goes; one that went down
// elsewhere steers on over it and never pauses.
bool Game::_pause_btn_input(const InputEvent& e, Vec2 p) {
    using T = InputEvent::Type;
    if (e.type == T::Press) {
        if (!_pause_btn_live() || !_pause_btn_hit(p)) {
            if (pause_btn_finger < 0) pause_btn_lit = false;  // the mouse went down elsewhere
            return false;
        }
        pause_btn_finger = e.finger;
        pause_btn_lit = true;
        return true;
    }
    if (e.finger != pause_btn_finger || (e.type != T::Drag && e.type != T::Release)) return false;
    const bool over = _pause_btn_hit(p);
    if (e.type == T::Drag) {
        pause_btn_lit = over;  // slid off, it lets go unless the finger comes back
        return true;
    }
    pause_btn_finger = -1;
    pause_btn_lit = false;
    if (over && _pause_btn_live()) {
        _sfx(Sfx::Tap, 1.0, -9);
        _pause_run();
    }
    return true;
}
