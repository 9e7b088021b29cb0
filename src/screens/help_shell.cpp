/*
 * Builds the frame shared by the help pages and turns input into the one action they have, going
 * back. HelpShell creates its sprites once in build(), then open() sets their texts and places for
 * the current language and height. HelpPage reads keys and presses, and both end in back(), which
 * leaves through a hook.
 */
#include "screens/help_shell.h"
#include <cmath>
#include <utility>
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "gfx/units.h"
#include "l10n/l10n.h"

void HelpShell::build() {
    // Dark enough that the keys read over a busy field, light enough that it is still there.
    dim = look_.rect_sprite(0, 0, VIEW_W, view_.h, MENU_DIM, Z);
    dim->opacity = 0.9f;
    head = text(MENU_GOLD, 3);
    back_frame = kit_.btn_frame(UiKit::ROW_X, 0, VIEW_W - 2 * UiKit::ROW_X, BACK_H);
    back_frame->layer = Z + 1;
    back_text = text(MENU_GOLD, 2);
    corner = kit_.back_button();
    corner->layer = Z + 2;
    close();
}

Sprite* HelpShell::text(Color col, double sc) {
    Sprite* s = look_.text("", col, sc, 0, 0);
    s->layer = Z + 2;
    return s;
}

void HelpShell::open(const std::string& key) {
    // Stretched again at each opening, as the height may have changed since build().
    dim->scale = {float(VIEW_W), float(view_.h)};
    head->texture = pixel_font::make_texture(l10n::tx(key), MENU_GOLD);
    look_.fit_center(head, 3, HEAD_Y);
    back_frame->pos.y = float(std::round(back_y()));
    back_text->texture = pixel_font::make_texture(l10n::tx("back"), MENU_GOLD);
    look_.fit_center(back_text, 2, std::round(back_y() + 17));
    light_back(true);
    set_visible({dim, head, back_frame, back_text}, true);
    UiKit::show_back(corner, true);
}

void HelpShell::close() {
    set_visible({dim, head, back_frame, back_text}, false);
    UiKit::show_back(corner, false);
}

// The button answers across the full width and 4 units beyond its edges: with back_y() at 452,
// from 448 to 500.
bool HelpShell::on_back(Vec2 p) const {
    return UiKit::back_hit(p) || (p.y >= back_y() - 4 && p.y <= back_y() + BACK_H + 4);
}

void HelpShell::hover(Vec2 p) { UiKit::light_back(corner, UiKit::back_hit(p)); }

void HelpShell::light_back(bool on) { kit_.set_btn_frame(back_frame, on); }

HelpPage::HelpPage(Look& look, UiKit& kit, const View& view, MenuKeys keys, HelpHooks hooks)
    : shell_(look, kit, view), keys_(std::move(keys)), hooks_(std::move(hooks)) {}

void HelpPage::back() {
    hooks_.sfx(Sfx::Tap, 1.0, -9);
    hooks_.leave();
}

void HelpPage::update(double) {
    // Both keys are read before the test, so || cannot skip one.
    const bool enter = keys_.once(Key::Enter), space = keys_.once(Key::Space);
    if (enter || space) back();
}

void HelpPage::input(const InputEvent& e, Vec2 p) {
    if (e.type == InputEvent::Type::Press && shell_.on_back(p)) back();
}
