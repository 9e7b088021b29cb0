// The result screen after a cleared level, and the game-over overlay.
#include "screens/results.h"
#include <algorithm>
#include <cmath>
#include <utility>
#include "core/format.h"
#include "tables/levels.h"
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "gfx/units.h"
#include "l10n/l10n.h"
#include "l10n/numbers.h"

namespace {

const Color CYAN_END = Color::hex("7df9ff");
const Color LOST_RED = Color::hex("ff3b3b");
const Color ACH_GREY = Color::hex("6b7689");
// Indexed by difficulty less one, so the caller has to hold the difficulty within 1 to 3 first.
const char* const DIFF_KEYS[3] = {"easy", "normal", "hard"};
// Same order as the got[] flags in open(): entry k names the award that got[k] tells won or
// missed.
const char* const ACH_KEYS[3] = {"ach_no_damage", "ach_all_enemies", "ach_all_money"};
// Labels start at the left edge; values end at the right one, so figures of different lengths line
// up on their last digit.
constexpr double ROW_LEFT = 18.0, ROW_RIGHT = 270.0;
constexpr double GO_BTN_W = 124.0, GO_BTN_H = 44.0;

// On-screen width, the texture's width times the sprite's scale. It is 0 without a sprite or
// texture, and it goes stale as soon as either changes, so measure after setting both.
double width(const Sprite* s) { return s && s->texture ? s->texture->width() * double(s->scale.x) : 0.0; }
// As width(), but the texture's lift is taken off before scaling, so centring goes by the height
// without it.
double height(const Sprite* s) {
    return s && s->texture ? (s->texture->height() - s->texture->lift) * double(s->scale.y) : 0.0;
}

// A translated pattern with its number put in; the pattern never reaches printf, so a stray
// '%' in a translation cannot do harm.
std::string with_num(std::string pattern, int64_t n) {
    // Only the first %d is filled; a pattern without one comes back unchanged.
    size_t at = pattern.find("%d");
    if (at != std::string::npos) pattern.replace(at, 2, std::to_string(n));
    return pattern;
}

// Strips spaces only, at both ends. For "  0 " a and b are both 2, so one character is kept; an
// empty or all-space string gives an empty one.
std::string trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

}  // namespace

ResultScreen::ResultScreen(Scene& scene, Look& look, UiKit& kit, const View& view, const Run& run, Progress& prog,
                           MenuKeys keys, ResultHooks hooks)
    : scene_(scene), look_(look), kit_(kit), view_(view), run_(run), prog_(prog), keys_(std::move(keys)),
      hooks_(std::move(hooks)) {}

// Creates each sprite once, with empty texts, and ends hidden. It has to run before open(), which
// does nothing until the heading exists; open() then only swaps textures, places and visibility.
void ResultScreen::build() {
    Parts& p = parts_;
    p.head[0] = look_.text("", COL_GOLD, 3, 0, 18);
    p.head[1] = look_.text("", COL_GOLD, 2, 0, 46);
    for (auto& pair : p.rows) {
        pair[0] = look_.text("", COL_TEXT, 2, ROW_LEFT, 0);
        pair[1] = look_.text("", COL_TEXT, 2, 0, 0);
    }
    for (auto& t : p.ach_text) t = look_.text("", COL_TEXT, 2, ROW_LEFT, 0);
    p.btn_frame = kit_.btn_frame(0, 0, BTN_W, BTN_H);
    p.btn_texts[0] = look_.text("", COL_TEXT, 3, 0, 0);
    p.btn_texts[1] = look_.text("", COL_TEXT, 2, 0, 0);
    p.cash = scene_.create();
    p.cash->texture = look_.tex_dollar;
    p.cash->layer = Z_TEXT;
    p.cash_num = look_.text("", COL_CASH, 2, 0, 0);
    close();
}

// Hides the sprites but keeps them and the cursor, so the next open() shows the same button lit
// unless set_cursor() came between.
void ResultScreen::close() {
    const Parts& p = parts_;
    set_visible(p.head, false);
    for (auto& pair : p.rows)
        set_visible(pair, false);
    set_visible(p.ach_text, false);
    set_visible(p.btn_texts, false);
    set_visible({p.btn_frame, p.cash, p.cash_num}, false);
}

void ResultScreen::set_row(int i, const std::string& label, const std::string& value, double y, Color col) {
    // An index out of range, or a row not built yet, is ignored.
    if (i < 0 || i >= int(parts_.rows.size()) || !parts_.rows[size_t(i)][0]) return;
    Sprite* l = parts_.rows[size_t(i)][0];
    Sprite* v = parts_.rows[size_t(i)][1];
    l->texture = pixel_font::make_texture(label, COL_TEXT);
    l->pos = {float(ROW_LEFT), float(y)};
    l->visible = true;
    // A plain zero drops the row's colour for the normal text colour, so no money lost does not
    // show in red. "0 / 0" is not a plain zero.
    v->texture = pixel_font::make_texture(value, trimmed(value) == "0" ? COL_TEXT : col);
    // Right-aligned by measured width, so the new texture has to be in place first.
    v->pos = {float(std::round(ROW_RIGHT - width(v))), float(y)};
    v->visible = true;
}

void ResultScreen::set_btn(int i, const std::string& text, bool active, double y, bool framed, double scale) {
    if (i < 0 || i > 1 || !parts_.btn_texts[size_t(i)]) return;
    Sprite* t = parts_.btn_texts[size_t(i)];
    t->texture = pixel_font::make_texture(text, active ? CYAN_END : COL_TEXT);
    float k = float(pixel_font::ts(scale));
    t->scale = {k, k};
    // Centres the text in the button's height, counting a line as 5 units times the scale. At
    // scale 3 that is (42 - 15) / 2 = 13.5 below y, then rounded to a whole unit.
    look_.fit_center(t, scale, std::round(y + (BTN_H - 5 * scale) / 2));
    t->visible = true;
    // An unframed call leaves the frame as it is, so drawing REPLAY does not take it away from
    // NEXT LEVEL.
    if (framed && parts_.btn_frame) {
        parts_.btn_frame->pos = {float(std::round((VIEW_W - BTN_W) / 2)), float(y)};
        parts_.btn_frame->visible = true;
    }
}

// Doubles as the redraw: update(), hover() and tap() call it after moving the cursor, so it must
// stay harmless to repeat. It reads the run and changes none of its figures.
void ResultScreen::open() {
    hooks_.hide_menus();
    Parts& p = parts_;
    if (!p.head[0]) return;
    const Run& run = run_;
    // Keeps the DIFF_KEYS index valid: a difficulty of 0 is shown as 1, one of 5 as 3.
    const int64_t d = std::clamp<int64_t>(run.diff, 1, 3);
    // These flags only choose the colour of the award lines; the bonus money is read ready-made
    // from the run. With nothing spawned, 0 >= 0 counts as all enemies killed.
    const bool got[3] = {run.run_dmg == 0, run.run_killed >= run.run_spawn, run.run_cash_lost == 0};

    p.head[0]->texture = pixel_font::make_texture(with_num(l10n::tx("level_cleared"), run.level), COL_GOLD);
    look_.fit_center(p.head[0], 3, 18);
    p.head[1]->texture = pixel_font::make_texture(l10n::tx(DIFF_KEYS[d - 1]), COL_GOLD);
    look_.fit_center(p.head[1], 2, 46);
    set_visible(p.head, true);

    set_row(0, l10n::tx("damage_taken"), std::to_string(run.run_dmg), 78, COL_TEXT);
    set_row(1, l10n::tx("enemies_killed"), fmt("%lld / %lld", (long long)(run.run_killed), (long long)(run.run_spawn)), 102, COL_TEXT);
    set_row(2, l10n::tx("money_lost"), l10n::grouped(run.run_cash_lost), 126, LOST_RED);
    set_row(3, l10n::tx("diff_bonus"), "x" + l10n::decimal(levels::money_diff_mul(d), 1), 150, COL_TEXT);
    for (int k = 0; k < 3; ++k) {
        Sprite* t = p.ach_text[size_t(k)];
        t->texture = pixel_font::make_texture(l10n::tx(ACH_KEYS[k]) + " x" + l10n::decimal(1.5, 1), got[k] ? COL_TEXT : ACH_GREY);
        t->pos = {float(ROW_LEFT), float(180 + 22 * k)};
        t->visible = true;
    }
    // The sum of the three rows above the total. The difficulty and award factors on show are not
    // multiplied in here.
    const int64_t total = run.run_money_kills + run.run_money_boss + run.ach_bonus_money;
    set_row(4, l10n::tx("kills"), l10n::grouped(run.run_money_kills), 256, COL_CASH);
    set_row(5, l10n::tx("boss_kills"), l10n::grouped(run.run_money_boss), 280, COL_CASH);
    set_row(6, l10n::tx("ach_bonus"), l10n::grouped(run.ach_bonus_money), 304, COL_CASH);
    set_row(7, l10n::tx("total"), l10n::grouped(total), 332, COL_CASH);
    kit_.show_cash(p.cash, p.cash_num, 346);

    set_btn(0, l10n::tx("next_level"), cursor_ == 0, view_.sy(BTN_Y), true, 3);
    // REPLAY has no frame: its text sits 16 units below the top of its 42-unit box.
    set_btn(1, l10n::tx("replay"), cursor_ == 1, view_.sy(428), false, 2);
    // Has to follow set_btn(), which places the text itself; only y is replaced, the centred x
    // stays.
    p.btn_texts[1]->pos.y = float(view_.sy(428) + 16);
}

void ResultScreen::update(double delta) {
    hooks_.drive(delta);
    // With two buttons, up and down both mean the other one, and both at once still move the
    // cursor a single step.
    const bool up = keys_.up(), down = keys_.down();
    if (up || down) {
        cursor_ = 1 - cursor_;
        open();
    }
    // All three keys are read before the test, since a short-circuited || would leave the later
    // ones unread.
    bool enter = keys_.once(Key::Enter), space = keys_.once(Key::Space), r = keys_.typed(Key::R);
    if (enter || space || r) act();
}

void ResultScreen::act() {
    hooks_.sfx(Sfx::Tap, 1.0, -9);
    // NEXT LEVEL needs the following level unlocked: after level 4 with 5 unlocked it picks 5.
    // With only 4 unlocked it falls to the replay branch, which picks 4 again and sets the
    // difficulty to the one just played.
    if (cursor_ == 0 && run_.level + 1 <= prog_.unlocked) {
        hooks_.pick_level(run_.level + 1);
    } else {
        hooks_.pick_level(run_.level);
        prog_.diff_setting = run_.diff;
    }
    // Comes last, as the hangar opens on the level picked above.
    hooks_.to_hangar();
}

void ResultScreen::hover(Vec2 p) {
    int64_t item = -1;
    // Same bands as tap(), each 42 units high with both edges included; x is not checked. Between
    // 422 and 428 no button is hit and the cursor stays.
    if (p.y >= view_.sy(380) && p.y <= view_.sy(422)) item = 0;
    else if (p.y >= view_.sy(428) && p.y <= view_.sy(470)) item = 1;
    if (item < 0 || item == cursor_) return;
    cursor_ = item;
    open();
}

// Menus act on a press only.
void ResultScreen::input(const InputEvent& e, Vec2 p) {
    if (e.type == InputEvent::Type::Press) tap(p);
}

void ResultScreen::tap(Vec2 p) {
    // The redraw comes before act(), which goes by the cursor just set.
    if (p.y >= view_.sy(380) && p.y <= view_.sy(422)) { cursor_ = 0; open(); act(); return; }
    if (p.y >= view_.sy(428) && p.y <= view_.sy(470)) { cursor_ = 1; open(); act(); return; }
    // A press outside both bands leaves without picking a level or touching the difficulty
    // setting.
    hooks_.to_hangar();
}

void ResultScreen::back() { hooks_.to_hangar(); }

GameOverPage::GameOverPage(Look& look, UiKit& kit, Run& run, MenuKeys keys, GameOverHooks hooks)
    : look_(look), kit_(kit), run_(run), keys_(std::move(keys)), hooks_(std::move(hooks)) {}

void GameOverPage::update(double delta) {
    hooks_.settle(delta);
    // The caption shows on the one frame where the delay crosses zero: 0.01 left less a delta of
    // 0.016 gives -0.006. That frame returns too, so keys count from the next one on.
    if (run_.go_delay > 0) {
        run_.go_delay -= delta;
        if (run_.go_delay <= 0) show_caption();
        return;
    }
    if (keys_.typed(Key::R) || keys_.once(Key::Space) || keys_.once(Key::Enter)) hooks_.to_hangar();
}

// A tap anywhere leaves, even before the caption shows; a key waits for it.
void GameOverPage::input(const InputEvent& e, Vec2) {
    if (e.type == InputEvent::Type::Press) hooks_.to_hangar();
}

void GameOverPage::back() { hooks_.to_hangar(); }

// The overlay's sprites belong to the HUD; here they are only placed and shown. Their
// positions stay put on taller screens.
void GameOverPage::show_caption() {
    // Any of the three sprites may be null; each is checked and the others are still placed.
    const CaptionSprites c = hooks_.caption();
    if (c.title) {
        c.title->texture = pixel_font::make_texture(l10n::tx("game_over"), COL_DANGER);
        c.title->centered = false;
        look_.fit_center(c.title, 4, 214);
        c.title->visible = true;
    }
    // Set before the frame is sized, because the width below is measured from this texture.
    if (c.btn_text) c.btn_text->texture = pixel_font::make_texture(l10n::tx("to_hangar"), COL_TEXT);
    // The frame widens for a caption longer than it ("TO HANGAR" at scale 3 is 135 units),
    // so the text never spills over its border.
    const double bw = std::max(GO_BTN_W, c.btn_text ? std::round(width(c.btn_text)) + 16 : 0.0);
    // For a caption of 135 units the frame is 135 + 16 = 151 wide instead of 124, leaving 8 units
    // on each side.
    const double fx = std::round((VIEW_W - bw) / 2), fy = 252;
    if (c.btn) {
        // The frame texture is made again only when its width differs. Height and colours are
        // fixed here, so the width alone tells whether the old one still fits.
        if (!c.btn->texture || c.btn->texture->width() != int(bw))
            c.btn->texture = kit_.frame_tex(int(bw), int(GO_BTN_H), Color(1, 1, 1, 1), CYAN_END);
        c.btn->centered = false;
        c.btn->pos = {float(fx), float(fy)};
        c.btn->visible = true;
    }
    if (c.btn_text) {
        c.btn_text->centered = false;
        c.btn_text->pos = {float(std::round(fx + (bw - width(c.btn_text)) / 2)),
                           float(std::round(fy + (GO_BTN_H - height(c.btn_text)) / 2))};
        c.btn_text->visible = true;
    }
}

// Leaves go_delay alone, so once the delay has run out update() does not bring the caption back
// until a new delay is set.
void GameOverPage::hide_caption() {
    const CaptionSprites c = hooks_.caption();
    set_visible({c.title, c.btn, c.btn_text}, false);
}
