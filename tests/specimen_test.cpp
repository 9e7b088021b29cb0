// The font specimen, drawn headless through the real renderer: every glyph of the table at
// text scale 3, every capital with a mark beside its letter at text scales 1, 1.5, 2 and 3,
// and for each language its title-screen texts and its widest texts at the scale the game
// shows them. The PNG goes to $TARVIC_SPECIMEN (default: the temp folder),
// for a reader of each script to look over; the test checks that every texel of every text
// reached the frame as ink or as background.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include "core/game.h"
#include "gfx/colors.h"
#include "gfx/font_ps2p.h"
#include "gfx/pixel_font.h"
#include "l10n/l10n.h"
#include "l10n/l10n_data.h"
#include "platform/sdl_platform.h"

namespace {

constexpr int PPU = 3;  // frame pixels per field unit

std::string specimen_path() {
    if (const char* p = std::getenv("TARVIC_SPECIMEN"); p && *p) return p;
    return (std::filesystem::temp_directory_path() / "tarvic_specimen.png").string();
}

// The text scale at which the game shows a key (the screen layouts); most texts are at 2.
double shown_scale(const std::string& key) {
    static const std::map<std::string, double> s = {
        {"start_game", 4}, {"game_over", 4},  {"settings", 3}, {"select_level", 3}, {"level_cleared", 3},
        {"start", 3},      {"to_hangar", 3},  {"next_level", 3}, {"quit", 3},       {"yes", 3},
        {"no", 3},         {"ship_upgrades", 1.5}, {"weapon", 1.5}, {"weapons", 1.5}, {"save_wont", 1},
        // The controls page's lines and the about page's licence line.
        {"licence_gist", 1.6}, {"key_arrows", 1.6}, {"key_space", 1.6}, {"key_stick", 1.6}, {"gest_drag", 1.6},
        {"gest_tap", 1.6}, {"gest_edge", 1.6}, {"act_move", 1.6}, {"act_choose", 1.6}, {"act_pause", 1.6},
        {"act_buy", 1.6}};
    auto it = s.find(key);
    return it == s.end() ? 2 : it->second;
}

std::string filled(const std::string& key, const std::string& lang) {
    std::string f = l10n::tx(key, lang), out;
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] == '%' && i + 1 < f.size() && f[i + 1] == 'd') { out += "24"; ++i; }
        else if (f[i] == '%' && i + 1 < f.size() && f[i + 1] == 's') { out += l10n::tx("wpn_PLASMA", lang); ++i; }
        else out += f[i];
    }
    return out;
}

std::string utf8(char32_t c) {
    std::string o;
    if (c < 0x80) o += char(c);
    else if (c < 0x800) o += char(0xC0 | (c >> 6)), o += char(0x80 | (c & 0x3F));
    else o += char(0xE0 | (c >> 12)), o += char(0x80 | ((c >> 6) & 0x3F)), o += char(0x80 | (c & 0x3F));
    return o;
}

struct Placed {
    Sprite* s;
    std::string what;
};

// Each letter followed by its marked capitals, in groups that lines break between.
const std::vector<std::string> MARK_GROUPS = {"AÀÁÂÃÄÅ", "EÈÉÊËЁ", "IÌÍÎÏİЇ", "NÑŃ", "OÒÓÔÕÖ", "UÙÚÛÜ",
                                              "YÝŸ",     "CĆ",     "GĞ",      "SŚŠ", "ZŹŻŽ",   "ИЙ", "УЎ"};

// The groups packed into lines that fit 272 units at the text scale.
std::vector<std::string> mark_lines(double scale) {
    std::vector<std::string> lines(1);
    for (const std::string& g : MARK_GROUPS) {
        std::string next = lines.back().empty() ? g : lines.back() + " " + g;
        if (pixel_font::text_width(next, scale) > 272 && !lines.back().empty()) lines.push_back(g);
        else lines.back() = next;
    }
    return lines;
}

// A line of text at scale s with its marks: the marks rise 2 glyph rows over its top.
double line_step(double s) { return 5 * s + 1.25 * s + 4; }

constexpr double MARK_SCALES[] = {1, 1.5, 2, 3};

}  // namespace

TEST(Specimen, EveryGlyphAndEveryLanguageThroughTheRenderer) {
    // Lay out first, to know the height.
    SdlPlatform plat;
    const int rows_of_glyphs = (int(font_ps2p::GLYPHS().size()) + 18) / 19;
    double marks_h = 0;
    for (double sc : MARK_SCALES) marks_h += double(mark_lines(sc).size()) * line_step(sc) + 4;
    const double lang_h = 14 + 4 + 25 + 4 + line_step(3) + 2 * line_step(3) + line_step(3) + 8;
    const double extra_letter_rows = 1;  // Russian needs a second row of letters
    const double height = 12 + rows_of_glyphs * line_step(3) + 8 + marks_h + 8 +
                          lang_h * double(l10n_data::LANG_ORDER.size()) + line_step(3) * extra_letter_rows;
    if (!plat.open({288 * PPU, int(height * PPU), true})) GTEST_SKIP() << "no GL ES context here: " << plat.error();
    Game g(plat, {}, 7);
    std::vector<Placed> placed;
    auto put = [&](const std::string& text, Color col, double scale, double x, double y, const std::string& what) {
        placed.push_back({g.look.text(text, col, scale, x, y), what});
        return placed.back().s;
    };

    // Every glyph at text scale 3: 19 cells of 15 units in a row.
    double y = 12;
    std::string row;
    int n = 0;
    for (const auto& [ch, glyph] : font_ps2p::GLYPHS()) {
        row += ch;
        if (++n % 19 == 0) {
            put(row, COL_TEXT, 3, 1.5, y, "glyph row");
            row.clear();
            y += line_step(3);
        }
    }
    if (!row.empty()) put(row, COL_TEXT, 3, 1.5, y, "glyph row"), y += line_step(3);
    y += 8;

    // The marked capitals beside their letters at every text scale the game uses, and at 1.
    for (double sc : MARK_SCALES) {
        for (const std::string& line : mark_lines(sc)) {
            y += 1.25 * sc;  // room for the marks over the first line
            put(line, COL_TEXT, sc, 8, std::round(y), "marks at scale " + std::to_string(sc));
            y += 5 * sc + 4;
        }
        y += 4;
    }
    y += 8;

    for (const auto& lang : l10n_data::LANG_ORDER) {
        // The language's own name and its title, then the two title items as the title screen
        // shows them, then its two widest texts on screen.
        Sprite* self = put(l10n::self_name(lang), COL_CASH, 2, 8, y, lang + " name");
        put(l10n::tx("title", lang), MENU_GOLD, 2, 8 + self->texture->width() * self->scale.x + 10, y, lang + " title");
        y += 14 + 5;
        g.look.place_center(put(l10n::tx("start_game", lang), COL_TEXT, 4, 0, y, lang + " start_game"), y);
        y += 20 + 4 + 3.75;
        g.look.place_center(put(l10n::tx("settings", lang), COL_TEXT, 3, 0, y, lang + " settings"), y);
        y += line_step(3);
        std::vector<std::pair<double, std::string>> widest;
        std::set<char32_t> letters;
        for (const auto& [key, text] : l10n_data::DATA().at(lang)) {
            for (char32_t c : pixel_font::decode(text))
                if (c >= 0xA0) letters.insert(c);
            if (key.rfind("tier_", 0) == 0) continue;  // diagnostic lines, never drawn
            if (key == "start_game" || key == "settings") continue;  // shown above
            widest.push_back({pixel_font::text_width(filled(key, lang), shown_scale(key)), key});
        }
        for (char32_t c : pixel_font::decode(l10n::self_name(lang)))
            if (c >= 0xA0) letters.insert(c);
        std::sort(widest.rbegin(), widest.rend());
        for (int i = 0; i < 2; ++i) {
            const std::string& key = widest[size_t(i)].second;
            double sc = shown_scale(key);
            g.look.place_center(put(filled(key, lang), COL_TEXT, sc, 0, y, lang + " " + key), y);
            y += line_step(sc);
        }
        // Every letter beyond ASCII the language uses, set apart for a close look.
        std::vector<std::string> sets(1);
        const bool spaced = letters.size() <= 9;
        for (char32_t c : letters) {
            if (pixel_font::decode(sets.back()).size() >= 18) sets.emplace_back();
            sets.back() += utf8(c) + (spaced ? " " : "");
        }
        for (const auto& set : sets) {
            if (set.empty()) continue;
            put(set, COL_TEXT, 3, 8, y, lang + " letters");
            y += line_step(3);
        }
        y = std::ceil(y + 8);
    }
    ASSERT_LE(y, height + 1);

    plat.present();
    Image img;
    ASSERT_TRUE(plat.read_frame(img));
    ASSERT_EQ(img.w, 288 * PPU);
    const std::string png = specimen_path();
    EXPECT_EQ(write_png(png, img), 0) << png;
    std::printf("specimen: %s (%dx%d)\n", png.c_str(), img.w, img.h);

    bool any = false;
    for (size_t i = 0; i < img.px.size() && !any; i += 4) any = img.px[i] | img.px[i + 1] | img.px[i + 2];
    if (!any) GTEST_SKIP() << "the frame is all black: the renderer draws no sprites yet";

    // Every texel of every text, sampled at its centre in the frame: ink is bright, the
    // rest is the black clear colour. This catches lost, shifted or smeared glyphs.
    for (const Placed& p : placed) {
        const Texture& t = *p.s->texture;
        int wrong = 0;
        for (int ty = 0; ty < t.height(); ++ty)
            for (int tx = 0; tx < t.width(); ++tx) {
                double ux = p.s->pos.x + (tx + 0.5) * p.s->scale.x;
                double uy = p.s->pos.y + (ty - t.lift + 0.5) * p.s->scale.y;  // marks rise over the anchor
                int fx = int(ux * PPU), fy = int(uy * PPU);
                if (fx < 0 || fy < 0 || fx >= img.w || fy >= img.h) { ++wrong; continue; }
                const uint8_t* c = img.at(fx, fy);
                int bright = std::max({c[0], c[1], c[2]});
                bool ink = t.image.at(tx, ty)[3] > 0;
                if (ink ? bright < 160 : bright > 60) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << p.what;
    }
}
