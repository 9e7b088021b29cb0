// The boss's arrival card.
#include "screens/boss_card.h"
#include <algorithm>
#include <cmath>
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "gfx/units.h"

namespace {

// Alpha 0.55 lets the sky show through the plate; update() multiplies a fade on top through the
// sprite's opacity.
const Color PLATE(0.04f, 0.02f, 0.09f, 0.55f);
constexpr double STRIPE_H = 4, WARN_SCALE = 3, NAME_SCALE = 3, LABEL_SCALE = 2;

// The hazard stripe: danger and dark in diagonal bands, one texel per unit.
TexturePtr stripe_tex(Look& look) {
    // The colour is part of the key, so another danger colour would get a stripe of its own, while
    // both stripes of the card share one.
    const std::string key = "card_stripe|" + pixel_font::hex_rgba(COL_DANGER);
    return look.cached(key, [&] {
        Image img{int(VIEW_W), int(STRIPE_H)};
        // Integer division by 6 makes the bands and the parity picks the colour: on row 0, texels
        // 0-5 are danger and 6-11 dark. Each row down starts its bands one texel further left,
        // which gives the slant.
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) img.set(x, y, ((x + y) / 6) % 2 ? Color(0.08f, 0.02f, 0.06f, 0.9f) : COL_DANGER);
        return make_texture(std::move(img));
    });
}

}  // namespace

void BossCard::build() {
    root = scene_.create();
    root->layer = Z_CARD;
    root->centered = false;
    stripe_top_ = scene_.create();
    stripe_bottom_ = scene_.create();
    for (Sprite* s : {stripe_top_, stripe_bottom_}) {
        s->texture = stripe_tex(look_);
        s->centered = false;
        s->layer = Z_CARD;
    }
    // One unit high for now; place() stretches it.
    plate_ = look_.rect_sprite(0, 0, VIEW_W, 1, PLATE, Z_CARD);
    warn = look_.text("", COL_DANGER, WARN_SCALE, 0, 0);
    label_ = look_.text("", COL_TEXT, LABEL_SCALE, 0, 0);
    name = look_.text("", COL_TEXT, NAME_SCALE, 0, 0);
    for (Sprite* s : {warn, label_, name}) s->layer = Z_CARD + 1;
    for (Sprite* s : {stripe_top_, stripe_bottom_, plate_, warn, label_, name}) scene_.reparent(s, root);
    root->visible = false;
}

void BossCard::show(const std::string& warning, const std::string& label, const std::string& boss_name,
                    Color name_col, bool steady) {
    if (!root) return;
    warn->texture = pixel_font::make_texture(warning, COL_DANGER);
    label_->texture = pixel_font::make_texture(label, COL_TEXT);
    name->texture = pixel_font::make_texture(boss_name, name_col);
    steady_ = steady;
    age_ = 0;
    root->visible = true;
    // Placed only after the new textures are set, because fit_center() is given no width and has
    // to take it from the sprite.
    place();
    // A zero step picks the parts for age 0 and brings back the opacity a previous card faded
    // away, so the first frame never shows warning and name together.
    update(0);
}

void BossCard::place() {
    if (!root) return;
    // Between the boss's row and the ship's lane, in the field's middle on any height.
    const double mid = std::round(view_.h / 2 - 24);
    Look::fit_center(warn, WARN_SCALE, mid - 8);
    Look::fit_center(label_, LABEL_SCALE, mid - 14);
    Look::fit_center(name, NAME_SCALE, mid + 2);
    // The parts fit edge to edge: a stripe from mid - 22 is 4 high, so the plate starts at mid -
    // 18, and 44 units later, at mid + 26, the lower stripe begins.
    stripe_top_->pos = {0, float(mid - 22)};
    stripe_bottom_->pos = {0, float(mid + 26)};
    plate_->pos = {0, float(mid - 18)};
    plate_->scale.y = 44;
}

// A hidden card needs nothing here, as show() places it afresh.
void BossCard::relayout() {
    if (shown()) place();
}

void BossCard::update(double delta) {
    if (!shown()) return;
    age_ += delta;
    if (age_ >= TOTAL_S) {
        hide();
        return;
    }
    const bool warning = age_ < WARN_S;
    // A steady card never blinks; else on and off in BLINK_S halves, starting lit.
    warn->visible = warning && (steady_ || int(std::floor(age_ / BLINK_S)) % 2 == 0);
    stripe_top_->visible = stripe_bottom_->visible = warning;
    label_->visible = name->visible = !warning;
    plate_->visible = true;
    // The fade is the share of FADE_S still left: at age 2.4 there is 0.2 s to go, so opacity 0.5.
    // Before 2.2 s the clamp holds it at 1.
    const double left = TOTAL_S - age_;
    const float fade = float(std::clamp(left / FADE_S, 0.0, 1.0));
    for (Sprite* s : {plate_, label_, name}) s->opacity = fade;
}

void BossCard::hide() {
    if (root) root->visible = false;
}
