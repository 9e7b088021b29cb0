// The title screen: the logo, the localised title, a small swaying scene and two items.
#include "screens/title.h"
#include <cmath>
#include <utility>
#include "gfx/colors.h"
#include "gfx/mask_data.h"
#include "gfx/pixel_font.h"
#include "gfx/units.h"
#include "l10n/l10n.h"

namespace {
// Draws the title menu and turns keys, pointer moves, presses and back requests into calls on the
// hooks it was given. build() makes the sprites once and leaves them hidden; open() draws the
// texts anew, lights the item under cursor_ and shows the page. update(), hover() and tap() call
// open() again after moving the cursor, and activate() acts on whatever cursor_ then holds. The
// moving decoration depends on phase_ and the view's offset alone, so place_scene() can run at any
// time.
const char* const LOGO = "TARVIC";
const char* const ITEM_KEYS[2] = {"start_game", "settings"};
const double ITEM_SCALE[2] = {4, 3};
// The masks' sizes in texels, for the glow: the player's ship, an enemy.
const Vec2 SHIP_MASK{float(P_MASK_W), float(P_MASK_H)}, ENEMY_MASK{float(E_MASK_W), float(E_MASK_H)};
}  // namespace

TitleScreen::TitleScreen(Scene& scene, Look& look, UiKit& kit, const View& view, MenuKeys keys, TitleHooks hooks)
    : scene_(scene), look_(look), kit_(kit), view_(view), keys_(std::move(keys)), hooks_(std::move(hooks)) {}

// Must run before open(), which writes through these sprite pointers unchecked. The close() at the
// end hides everything and calls hide_settings, so that hook has to be set by now.
void TitleScreen::build() {
    copies_[0] = look_.logo_sprite(LOGO, Color::hex("35e6ff"), 142, 80, 3);
    copies_[1] = look_.logo_sprite(LOGO, Color::hex("ff2fd0"), 146, 80, 3);
    for (Sprite* c : copies_) c->layer = Z_ACH;
    logo_ = look_.logo_sprite(LOGO, COL_TEXT, 144, 80, 3);
    // The logo and its two coloured copies never move: drawn as one composed image.
    for (Sprite* c : copies_) c->still = true;
    logo_->still = true;
    for (auto& n : nodes_) n = look_.text("", COL_TEXT, 2, 0, 0);
    for (auto& f : frames_) {
        f = scene_.create();
        f->layer = Z_TEXT;
    }
    quit_text_ = look_.text("", COL_TEXT, 2, 0, 0);
    quit_frame_ = scene_.create();
    quit_frame_->layer = Z_TEXT;
    ship_ = scene_.create();
    ship_->texture = look_.tex_player;
    ship_->material = look_.glow(PLAYER_GLOW, SHIP_MASK);
    ship_->layer = Z_TITLE_DECO;
    for (int i = 0; i < 3; ++i) {
        Sprite* e = scene_.create();
        e->texture = look_.tex_enemy[size_t(i)];
        e->material = look_.glow(ENEMY_GLOW[i], ENEMY_MASK);
        e->layer = Z_TITLE_DECO;
        deco_[size_t(i)] = e;
    }
    close();
    place_scene();
}

void TitleScreen::open() {
    for (int i = 0; i < ITEMS; ++i) {
        Sprite* t = nodes_[size_t(i)];
        double sc = ITEM_SCALE[i];
        t->texture = pixel_font::make_texture(l10n::tx(ITEM_KEYS[i]), COL_TEXT);
        float k = float(pixel_font::ts(sc));
        t->scale = {k, k};
        look_.place_center(t, kit_.title_text_y(i, sc));
        t->visible = true;
        kit_.set_title_frame(frames_[size_t(i)], t, UiKit::TITLE_BTN_Y0 + i * UiKit::TITLE_BTN_DY + view_.extra_y);
        // The item Enter or Space would choose is lit, as on every menu.
        kit_.set_btn_frame(frames_[size_t(i)], i == cursor_);
        frames_[size_t(i)]->visible = true;
    }
    // items() is 3 only when the quit_game hook is set, so 3 > 2 draws QUIT here; otherwise its
    // two sprites stay hidden.
    if (items() > QUIT) {
        const double sc = ITEM_SCALE[1];
        quit_text_->texture = pixel_font::make_texture(l10n::tx("quit_game"), COL_TEXT);
        const float k = float(pixel_font::ts(sc));
        quit_text_->scale = {k, k};
        look_.place_center(quit_text_, kit_.title_text_y(QUIT, sc));
        quit_text_->visible = true;
        kit_.set_title_frame(quit_frame_, quit_text_, UiKit::TITLE_BTN_Y0 + QUIT * UiKit::TITLE_BTN_DY + view_.extra_y);
        kit_.set_btn_frame(quit_frame_, cursor_ == QUIT);
        quit_frame_->visible = true;
    }
    Sprite* name = nodes_[2];
    const std::string localised = l10n::tx("title");
    name->texture = pixel_font::make_texture(localised, MENU_GOLD);
    look_.fit_center(name, 2, 118);
    name->visible = subtitle_says_more(localised);
    logo_->visible = true;
    set_visible(copies_, true);
    ship_->visible = true;
    set_visible(deco_, true);
    place_scene();
    hooks_.hide_settings();
}

bool TitleScreen::subtitle_says_more(const std::string& localised) {
    // Under a logo that already reads the same it is only an echo.
    return !localised.empty() && localised != LOGO;
}

void TitleScreen::close() {
    set_visible({logo_, ship_}, false);
    set_visible(copies_, false);
    set_visible(nodes_, false);
    set_visible(frames_, false);
    set_visible({quit_frame_, quit_text_}, false);
    set_visible(deco_, false);
    hooks_.hide_settings();
}

// Positions are rounded to whole units. The ship swings between x 70 and 218 around 144; the
// enemies swing 20 either way around x 64, 136 and 208, each with its own phase offset so that
// they do not move in step.
void TitleScreen::place_scene() {
    double ph = phase_;
    if (ship_)
        ship_->pos = {float(std::round(144 + 74 * std::sin(0.7 * ph))),
                      float(std::round(236 + view_.deco_dy + 5 * std::sin(1.6 * ph)))};
    for (int i = 0; i < 3; ++i)
        if (Sprite* e = deco_[size_t(i)])
            e->pos = {float(std::round(64 + 72 * i + 20 * std::sin(0.45 * ph + 1.1 * i))),
                      float(std::round(176 + view_.deco_dy + 8 * std::sin(0.9 * ph + 1.7 * i)))};
}

void TitleScreen::activate() {
    hooks_.sfx(Sfx::Tap, 1.0, -9);
    // SETTINGS is the fallback: a cursor on QUIT without a quit_game hook lands there too.
    if (cursor_ == 0) hooks_.open_levels();
    else if (cursor_ == QUIT && hooks_.quit_game) hooks_.quit_game();
    else hooks_.open_settings();
}

void TitleScreen::update(double delta) {
    phase_ += delta;
    place_scene();
    bool down = keys_.repeat(Key::Down), s = keys_.repeat(Key::S), up = keys_.repeat(Key::Up), w = keys_.repeat(Key::W);
    // Keys of both ways in one frame cancel out; the items go round.
    const int64_t n = items(), net = int64_t(down) + int64_t(s) - int64_t(up) - int64_t(w);
    // A net move that is a multiple of n ends on the same item, so nothing is redrawn. The extra +
    // n keeps the remainder from going negative: with two items, Up from 0 gives (-1 + 2) % 2 = 1.
    if (net % n != 0) {
        cursor_ = ((cursor_ + net) % n + n) % n;
        open();
    }
    // Read after the move, so Enter in the same frame chooses the newly lit item.
    if (keys_.once(Key::Enter) || keys_.once(Key::Space)) activate();
}

void TitleScreen::input(const InputEvent& e, Vec2 p) {
    if (e.type == InputEvent::Type::Press) tap(p);  // a menu acts on a press only
}

// Only the height counts: a press anywhere across the screen level with a frame hits it, both
// edges included.
int64_t TitleScreen::item_at(Vec2 p) const {
    const double t0 = UiKit::TITLE_BTN_Y0 + view_.extra_y;
    for (int64_t i = 0; i < items(); ++i) {
        const double top = t0 + double(i) * UiKit::TITLE_BTN_DY;
        if (p.y >= top && p.y <= top + UiKit::TITLE_BTN_H) return i;
    }
    return -1;
}

void TitleScreen::hover(Vec2 p) {
    const int64_t item = item_at(p);
    // open() rebuilds every text, so it runs only when the pointer reaches another item.
    if (item < 0 || item == cursor_) return;
    cursor_ = item;
    open();
}

void TitleScreen::tap(Vec2 p) {
    const int64_t item = item_at(p);
    if (item < 0) return;
    cursor_ = item;
    // Redrawn before acting: open() makes the page visible, and after activate() it would bring
    // the title back over the page just entered.
    open();
    activate();
}

void TitleScreen::back() {
    // A second back within the window quits; the first only says so.
    const int64_t now = hooks_.back_ms();
    // With a warning at 10000 ms, a back at 12400 quits and one at 12500 warns again. back_ms_
    // starts at -3000, so even a back at time 0 is 3000 ms away and only warns.
    if (now - back_ms_ < BACK_QUIT_MS) { hooks_.quit(0); return; }
    back_ms_ = now;
    const InputDevice d = hooks_.device ? hooks_.device() : InputDevice::Touch;
    // Under QUIT where it shows, so that it covers no item.
    hooks_.banner(l10n::hint("press_back_exit", d), COL_DANGER, 2, (items() > QUIT ? 468 : 430) + view_.extra_y);
}
