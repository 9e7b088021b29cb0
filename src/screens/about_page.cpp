// The about page: name, version, licence and copyright, one centred line each.
#include "screens/about_page.h"
#include <utility>
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "l10n/l10n.h"

namespace {

struct Line {
    double y, scale;
    Color col;
};
// The name, the version, the licence, what it allows, and the copyright in two lines.
const Line LINES[] = {{120, 4, MENU_GOLD},  {176, 2, COL_TEXT},   {228, 2, COL_CASH},
                      {252, 1.6, COL_TEXT}, {320, 1.6, BADGE_DIM}, {334, 1.6, BADGE_DIM}};

// A pattern without %s still shows its value, appended after a space: "Version" with "1.2.0" gives
// "Version 1.2.0".
std::string filled(const std::string& pattern, const std::string& value) {
    const size_t at = pattern.find("%s");
    return at == std::string::npos ? pattern + " " + value : pattern.substr(0, at) + value + pattern.substr(at + 2);
}

}  // namespace

AboutPage::AboutPage(Look& look, UiKit& kit, const View& view, std::string version, MenuKeys keys,
                     HelpHooks hooks)
    : HelpPage(look, kit, view, std::move(keys), std::move(hooks)), look_(look), version_(std::move(version)) {}

// Makes one sprite for each entry of LINES and leaves the page hidden; the wording waits for
// open(). Call it once: it appends to lines_, and open() uses that vector's size to index both
// LINES and its own texts.
void AboutPage::build() {
    shell_.build();
    for (const Line& l : LINES) lines_.push_back(shell_.text(l.col, l.scale));
    close();
}

void AboutPage::open() {
    // Before build() there are no sprites to fill, so opening does nothing.
    if (lines_.empty()) return;
    shell_.open("about");
    // The order must match LINES, since text i takes its colour, scale and height from LINES[i].
    // The texts are looked up at each opening, not kept from build().
    const std::string texts[] = {l10n::tx("title"),          filled(l10n::tx("version"), version_),
                                 filled(l10n::tx("licence"), LICENCE), l10n::tx("licence_gist"),
                                 COPYRIGHT_1,                 COPYRIGHT_2};
    for (size_t i = 0; i < lines_.size(); ++i) {
        lines_[i]->texture = pixel_font::make_texture(texts[i], LINES[i].col);
        look_.fit_center(lines_[i], LINES[i].scale, LINES[i].y);
        lines_[i]->visible = true;
    }
}

void AboutPage::close() {
    shell_.close();
    set_visible(lines_, false);
}
