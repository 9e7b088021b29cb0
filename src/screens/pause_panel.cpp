// The pause panel over a run: QUIT? with YES and NO, and CONTROLS.
#include "screens/pause_panel.h"
#include <cmath>
#include <utility>
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "gfx/units.h"
#include "l10n/l10n.h"

namespace {

// Lays a small menu over the run and reports the chosen item through hooks. build() hangs its
// sprites on one root, so showing or hiding the panel flips a single flag. The cursor is the
// shared state: move() and hover() change it and call show() again, which places the sprites and
// lights the chosen button. A tap goes through item_at() to activate() without touching the
// cursor.
const Color CYAN_END = Color::hex("7df9ff");

// Width as drawn, scale included; 0 for a missing sprite or one without a texture.
double width(const Sprite* s) { return s && s->texture ? s->texture->width() * double(s->scale.x) : 0.0; }

}  // namespace

PausePanel::PausePanel(Scene& scene, Look& look, const double& field_h, PauseHooks hooks)
    : scene_(scene), look_(look), field_h_(field_h), hooks_(std::move(hooks)) {}

void PausePanel::build() {
    root = scene_.create();
    root->layer = Z_PAUSE;
    root->centered = false;
    dim = look_.rect_sprite(0, 0, VIEW_W, field_h_, Color(0.02f, 0.01f, 0.05f, 1), Z_PAUSE);
    dim->opacity = 0.62f;
    plate = hooks_.plate(W, H);
    plate->layer = Z_PAUSE + 1;
    title = look_.text(l10n::tx("quit"), COL_TEXT, 3, 0, 0);
    yes_btn = hooks_.btn_frame(0, 0, BTN_W, BTN_H, Color(1, 1, 1, 1), COL_DANGER);
    no_btn = hooks_.btn_frame(0, 0, BTN_W, BTN_H, Color(1, 1, 1, 1), CYAN_END);
    yes_txt = look_.text(l10n::tx("yes"), COL_TEXT, 3, 0, 0);
    no_txt = look_.text(l10n::tx("no"), COL_TEXT, 3, 0, 0);
    ctl_btn = hooks_.btn_frame(0, 0, btn_x(1) + BTN_W - btn_x(0), CTL_H, Color(1, 1, 1, 1), CYAN_END);
    ctl_txt = look_.text(l10n::tx("controls"), COL_TEXT, 2, 0, 0);
    // Each step up in layer keeps labels over buttons, buttons over the plate and the plate over
    // the dimmed field.
    for (Sprite* s : {title, yes_btn, no_btn, ctl_btn}) s->layer = Z_PAUSE + 2;
    for (Sprite* s : {yes_txt, no_txt, ctl_txt}) s->layer = Z_PAUSE + 3;
    for (Sprite* s : {dim, plate, title, yes_btn, no_btn, yes_txt, no_txt, ctl_btn, ctl_txt})
        scene_.reparent(s, root);
    root->visible = false;
}

// The plate's top is 66 above the field's middle, and the added numbers count down from there: a
// field 480 high puts the plate at 174, the title at 190 and the row at 240.
double PausePanel::title_y() const { return std::round(field_h_ / 2 - 66 + 16); }
double PausePanel::row_y() const { return std::round(field_h_ / 2 - 66 + 66); }

void PausePanel::show() {
    if (!root) return;
    root->visible = true;
    if (!plate) return;
    plate->pos = {24, float(std::round(field_h_ / 2 - 66))};
    look_.place_center(title, title_y());
    const double row = row_y();
    const double text_top = std::round(row + (BTN_H - 15) / 2);
    Sprite* btns[2] = {yes_btn, no_btn};
    Sprite* txts[2] = {yes_txt, no_txt};
    for (int i = 0; i < 2; ++i) {
        const double x = btn_x(i);
        btns[i]->pos = {float(x), float(row)};
        // The loop index doubles as the cursor's value, 0 for YES and 1 for NO, so neither lights
        // while the cursor is on CONTROLS.
        hooks_.set_btn_frame(btns[i], i == cursor);
        txts[i]->pos = {float(std::round(x + (BTN_W - width(txts[i])) / 2)), float(text_top)};
    }
    ctl_btn->pos = {float(btn_x(0)), float(row + CTL_DY)};
    hooks_.set_btn_frame(ctl_btn, cursor == CONTROLS);
    ctl_txt->texture = pixel_font::make_texture(l10n::tx("controls"), COL_TEXT);
    look_.place_center(ctl_txt, std::round(row + CTL_DY + (CTL_H - 10) / 2));
}

void PausePanel::hide() {
    if (root) root->visible = false;
    cursor = 1;  // the next opening starts on NO
}

int64_t PausePanel::item_at(Vec2 p) const {
    double r = row_y();
    // Tested before the YES and NO row, whose height check below would turn away a point this far
    // down.
    if (p.y >= r + CTL_DY && p.y <= r + CTL_DY + CTL_H && p.x >= 44 && p.x <= 244) return CONTROLS;
    if (p.y < r || p.y > r + BTN_H) return -1;
    if (p.x >= 44 && p.x <= 136) return 0;
    if (p.x >= 152 && p.x <= 244) return 1;
    return -1;
}

void PausePanel::tap(Vec2 p) {
    const int64_t item = item_at(p);
    if (item < 0) return;
    activate(item);
}

void PausePanel::activate(int64_t item) {
    hooks_.sfx(Sfx::Tap, 1.0, -9);
    if (item == YES) hooks_.quit();
    else if (item == CONTROLS) hooks_.controls();
    else hooks_.resume();
}

void PausePanel::move(int dx, int dy) {
    const int64_t before = cursor;
    if (dy > 0) cursor = CONTROLS;
    else if (dy < 0 && cursor == CONTROLS) cursor = NO;
    else if (dy < 0 || dx) cursor = cursor == CONTROLS ? cursor : 1 - cursor;
    if (cursor != before) show();
}

void PausePanel::hover(Vec2 p) {
    const int64_t item = item_at(p);
    // Off the items the cursor stays where it was. A change calls show(), which also makes the
    // root visible, so hover() belongs to an open panel only.
    if (item < 0 || item == cursor) return;
    cursor = item;
    show();
}

