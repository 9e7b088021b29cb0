// The controls page: the table of bindings and its drawing.
#include "screens/controls_page.h"
#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "gfx/units.h"
#include "l10n/l10n.h"

namespace controls_page {

// Kept beside the keys the screens read: a shortcut that moves must move here too.
const std::vector<Group>& groups() {
    // build() makes one sprite per heading and two per line in this order, and open() walks the
    // same order, so an entry added here needs no change in either.
    static const std::vector<Group> g = {
        {"ctl_keyboard",
         {{"key_arrows WASD", "act_move"},
          {"ENTER key_space", "act_choose"},
          {"ESC", "back / act_pause"},
          {"key_rclick", "back"},
          {"R", "replay"},
          {"F11", "fullscreen"}}},
        {"hangar", {{"1-5", "act_buy"}, {"E", "arsenal"}}},
        {"arsenal", {{"2 / (X)", "act_buy"}}},
        {"settings", {{"M / L", "music / language"}}},
        {"quit", {{"Y / N", "yes / no"}}},
        {"ctl_pad",
         {{"key_stick", "act_move"}, {"(A)", "act_choose"}, {"(B)", "back"}, {"START", "act_pause"}}},
        {"ctl_touch",
         {{"gest_drag", "act_move"}, {"gest_tap", "act_choose"}, {"gest_edge", "back"}, {"II", "act_pause"}}},
    };
    return g;
}

// Only a word's first character decides: in "back / act_pause" the outer two words are translated
// and the slash stays. Runs of spaces collapse to one, and an empty line gives an empty string.
std::string words(const char* line) {
    std::istringstream in(line);
    std::string w, out;
    while (in >> w) {
        const bool key = !w.empty() && w[0] >= 'a' && w[0] <= 'z';
        out += (out.empty() ? "" : " ") + (key ? l10n::tx(w) : w);
    }
    return out;
}

}  // namespace controls_page

namespace {

// The F11 line is the desktop window's; a browser tab has no such key of ours.
bool desktop_only(const controls_page::Binding& b) { return std::string(b.keys) == "F11"; }

}  // namespace

ControlsPage::ControlsPage(Look& look, UiKit& kit, const View& view, MenuKeys keys, HelpHooks hooks)
    : HelpPage(look, kit, view, std::move(keys), std::move(hooks)) {}

// Must run once before open(). The sprites start without text, as the words and places depend on
// the language and are set at each opening.
void ControlsPage::build() {
    shell_.build();
    for (const auto& g : controls_page::groups()) {
        heads_.push_back(shell_.text(COL_CASH, 2));
        for (size_t i = 0; i < g.lines.size(); ++i) {
            keys_txt_.push_back(shell_.text(MENU_GOLD, LINE_SC));
            does_txt_.push_back(shell_.text(COL_TEXT, LINE_SC));
        }
    }
    close();
}

void ControlsPage::open() {
    // No headings means build() has not run, so there is nothing to show.
    if (heads_.empty()) return;
    shell_.open("controls");
    // An unset hook counts as no desktop window.
    const bool desk = hooks_.can_fullscreen && hooks_.can_fullscreen();
    // The actions start a gap after the widest key of this language.
    double key_w = 0;
    // Hidden lines are measured too, so the action column stands at the same x in a window and in
    // a browser tab.
    for (const auto& g : controls_page::groups())
        for (const auto& b : g.lines)
            key_w = std::max(key_w, pixel_font::text_width(controls_page::words(b.keys), LINE_SC));
    // With a widest key of 100 units the actions start at 18 + 100 + 14 = 132, which leaves them
    // 140 up to RIGHT.
    const double does_x = std::round(KEY_X + key_w + COL_GAP);
    double y = TOP;
    size_t line = 0, gi = 0;
    for (const auto& g : controls_page::groups()) {
        Sprite* h = heads_[gi++];
        h->texture = pixel_font::make_texture(l10n::tx(g.head), COL_CASH);
        h->pos = {float(KEY_X), float(y)};
        h->visible = true;
        y += HEAD_DY;
        for (const auto& b : g.lines) {
            Sprite* k = keys_txt_[line];
            Sprite* d = does_txt_[line];
            // Counted before the skip below: a hidden line still uses up its pair of sprites, or
            // every later line would be drawn with the wrong pair.
            ++line;
            const bool shown = desk || !desktop_only(b);
            k->visible = d->visible = shown;
            // Skipping before y advances closes the gap.
            if (!shown) continue;
            k->texture = pixel_font::make_texture(controls_page::words(b.keys), MENU_GOLD);
            d->texture = pixel_font::make_texture(controls_page::words(b.does), COL_TEXT);
            k->pos = {float(KEY_X), float(y)};
            // A long action in a long language steps down a size rather than leave the page.
            const double sc = pixel_font::text_width(controls_page::words(b.does), LINE_SC) <= RIGHT - does_x
                                  ? LINE_SC : SMALL_SC;
            d->scale = {float(pixel_font::ts(sc)), float(pixel_font::ts(sc))};
            // The smaller text moves down by half the height it lost, so it stays level with the
            // middle of its key.
            d->pos = {float(does_x), float(y + (LINE_SC - sc) * pixel_font::GH * pixel_font::CELL / 2)};
            y += LINE_DY;
        }
        // The first group takes 17 + 6 * 13 + 4 = 99 units on a desktop, so the next heading lands
        // at 149; without the F11 line it lands at 136.
        y += GROUP_GAP;
    }
}

// Hides the sprites but keeps them for the next open(); build() also ends here so the page starts
// hidden.
void ControlsPage::close() {
    shell_.close();
    for (auto* v : {&heads_, &keys_txt_, &does_txt_}) set_visible(*v, false);
}
