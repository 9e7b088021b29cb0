// The pixel font: the glyph table's shape rules, text textures and their cache, text sprites
// and the logo.
#include <gtest/gtest.h>
#include <set>
#include "gfx/font_ps2p.h"
#include "gfx/pixel_font.h"
#include "harness.h"

namespace pf = pixel_font;

static const Color WHITE(1, 1, 1, 1);
static const Color CYAN = Color::hex("35e6ff");

static bool same_pixels(const TexturePtr& a, const TexturePtr& b) {
    return a->width() == b->width() && a->height() == b->height() && a->image.px == b->image.px;
}

static bool inked(const pf::Glyph& g, int x, int y) { return g[size_t(y)][size_t(x)] == 'X'; }

static bool row_empty(const pf::Glyph& g, int y) { return g[size_t(y)].find('X') == std::string::npos; }

// Every glyph on one canvas: the rows over the cap line first (empty for most), then the
// eight rows of the cell, so glyphs with and without marks compare row for row.
static pf::Glyph canvas(const pf::Glyph& g) {
    pf::Glyph c(size_t(font_ps2p::ABOVE - pf::glyph_above(g)), "........");
    c.insert(c.end(), g.begin(), g.end());
    return c;
}

static const std::string MARKED = "ÀÁÂÃÄÅÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝĆĞİŃŚŠŸŹŻŽЁЇЙЎ";

TEST(FontTable, HasThe154DrawableCharacters) {
    const std::string all =
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_{|}~"
        "¡«»¿ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÑÒÓÔÕÖØÙÚÛÜÝÞß"
        "ĄĆĘĞİŁŃŚŞŠŸŹŻŽ"
        "ЁЄІЇЎАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯҐ"
        "№";
    std::u32string cps = pf::decode(all);
    ASSERT_EQ(cps.size(), 154u);
    const auto& table = font_ps2p::GLYPHS();
    EXPECT_EQ(table.size(), 154u);
    for (char32_t c : cps) {
        std::string one;
        for (const auto& [k, v] : table)
            if (pf::decode(k) == std::u32string(1, c)) one = k;
        EXPECT_FALSE(one.empty()) << "no glyph for U+" << std::hex << uint32_t(c);
    }
    EXPECT_EQ(table.count("\\"), 0u);
    EXPECT_EQ(table.count("`"), 0u);
}

TEST(FontTable, GlyphsKeepToTheirCell) {
    // Column 7 and row 7 stay clear so that letters set without a gap stand apart; only these
    // need the room.
    const std::set<std::string> descend = {",", "_", "Ç", "Ą", "Ę", "Ş", "Д", "Ц", "Щ"};
    const std::set<std::string> right = {"Д", "Щ"};
    std::set<char32_t> marked;
    for (char32_t c : pf::decode(MARKED)) marked.insert(c);
    for (const auto& [ch, cell] : font_ps2p::GLYPHS()) {
        // Eight rows, and the rows over the cap line only for the capitals with a mark.
        const bool mark = marked.count(pf::decode(ch)[0]) > 0;
        ASSERT_EQ(cell.size(), size_t(font_ps2p::ROWS + (mark ? font_ps2p::ABOVE : 0))) << ch;
        if (mark) { EXPECT_TRUE(!row_empty(cell, 0) || !row_empty(cell, 1)) << ch << " has no mark"; }
        const pf::Glyph g(cell.end() - font_ps2p::ROWS, cell.end());
        bool any = false;
        for (int y = 0; y < 8; ++y) {
            ASSERT_EQ(g[size_t(y)].size(), 8u) << ch;
            for (int x = 0; x < 8; ++x) {
                char c = g[size_t(y)][size_t(x)];
                ASSERT_TRUE(c == 'X' || c == '.') << ch;
                if (c != 'X') continue;
                any = true;
                if (y == 7) { EXPECT_TRUE(descend.count(ch)) << ch << " inks row 7"; }
                if (x == 7) { EXPECT_TRUE(right.count(ch)) << ch << " inks column 7"; }
            }
        }
        EXPECT_EQ(any, ch != " ") << ch;
    }
    for (const auto& ch : descend) EXPECT_FALSE(row_empty(canvas(font_ps2p::GLYPHS().at(ch)), font_ps2p::ABOVE + 7)) << ch;
}

TEST(FontTable, EveryGlyphIsDistinctExceptSharedLatinCyrillicShapes) {
    // Cyrillic letters that are the same letter shape as a Latin one share its glyph on purpose.
    const std::set<std::string> twins = {"А", "В", "Е", "К", "М", "Н", "О", "Р", "С", "Т", "Х", "І", "Ё", "Ї"};
    std::map<pf::Glyph, std::string> seen;
    for (const auto& [ch, g] : font_ps2p::GLYPHS()) {
        if (twins.count(ch)) continue;
        auto [it, fresh] = seen.emplace(g, ch);
        EXPECT_TRUE(fresh) << ch << " looks exactly like " << it->second;
    }
    for (const auto& ch : twins) EXPECT_EQ(seen.count(font_ps2p::GLYPHS().at(ch)), 1u) << ch;
}

TEST(FontTable, LookalikesDifferInManyPixels) {
    // Pairs a reader must never confuse: they differ in more than a pixel or two.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"О", "0"}, {"O", "0"}, {"Ш", "Щ"}, {"Е", "Ё"}, {"C", "Ç"}, {"I", "İ"}, {"Ł", "L"}, {"Б", "Ь"},
        {"Ь", "Ъ"}, {"Б", "Ъ"}, {"Й", "И"}, {"З", "Э"}, {"З", "3"}, {"Ы", "Ь"}, {"Ø", "O"}, {"Ž", "Ż"},
        {"Ź", "Ż"}, {"Ã", "Â"}, {"É", "È"}, {"Ц", "Ч"}, {"Є", "Е"}, {"Ї", "І"}, {"Ґ", "Г"}, {"Ў", "У"}};
    for (const auto& [a, b] : pairs) {
        const auto ga = canvas(font_ps2p::GLYPHS().at(a));
        const auto gb = canvas(font_ps2p::GLYPHS().at(b));
        int diff = 0;
        for (int y = 0; y < font_ps2p::ABOVE + 8; ++y)
            for (int x = 0; x < 8; ++x) diff += inked(ga, x, y) != inked(gb, x, y);
        EXPECT_GE(diff, 3) << a << " vs " << b;
    }
}

TEST(FontTable, MarkedCapitalsStandAtTheFullHeightOfTheirLetter) {
    // Below its mark a capital is its base letter pixel for pixel, so a word of them keeps
    // one height and one baseline; the mark stands over a clear row above the cap line, except
    // the ring of Å, which rests on the A's apex.
    struct Case { const char* marked; const char* base; };
    const Case cases[] = {
        {"À", "A"}, {"Á", "A"}, {"Â", "A"}, {"Ã", "A"}, {"Ä", "A"}, {"Å", "A"}, {"È", "E"}, {"É", "E"},
        {"Ê", "E"}, {"Ë", "E"}, {"Ì", "I"}, {"Í", "I"}, {"Î", "I"}, {"Ï", "I"}, {"Ñ", "N"}, {"Ò", "O"},
        {"Ó", "O"}, {"Ô", "O"}, {"Õ", "O"}, {"Ö", "O"}, {"Ù", "U"}, {"Ú", "U"}, {"Û", "U"}, {"Ü", "U"},
        {"Ý", "Y"}, {"Ÿ", "Y"}, {"Ć", "C"}, {"Ğ", "G"}, {"İ", "I"}, {"Ń", "N"}, {"Ś", "S"}, {"Š", "S"},
        {"Ź", "Z"}, {"Ż", "Z"}, {"Ž", "Z"}, {"Ё", "Е"}, {"Ї", "І"}, {"Й", "И"}, {"Ў", "У"}};
    ASSERT_EQ(std::size(cases), pf::decode(MARKED).size());
    for (const Case& c : cases) {
        const pf::Glyph m = canvas(pf::glyph(c.marked)), b = canvas(pf::glyph(c.base));
        for (int y = 0; y < font_ps2p::ROWS; ++y)
            EXPECT_EQ(m[size_t(font_ps2p::ABOVE + y)], b[size_t(font_ps2p::ABOVE + y)]) << c.marked << " row " << y;
        int mark_rows = 0;
        for (int y = 0; y < font_ps2p::ABOVE; ++y) mark_rows += !row_empty(m, y);
        EXPECT_GE(mark_rows, 1) << c.marked << ": the mark";
        if (std::string(c.marked) != "Å") {
            EXPECT_TRUE(row_empty(m, font_ps2p::ABOVE - 1)) << c.marked << ": a clear row under the mark";
        }
    }
}

TEST(FontTable, AcuteAndGraveAreSlantedStrokes) {
    // An upright dash over an I is the dot of İ: an acute climbs to the right, a grave to the
    // left, over two rows at least, so Í and İ (and Í and Ì) are never one another.
    const std::string acute = "ÁÉÍÓÚÝĆŃŚŹ", grave = "ÀÈÌÒÙ";
    auto check = [](char32_t ch, int lean) {
        const pf::Glyph& g = pf::glyph(ch);
        std::vector<std::pair<int, int>> spans;  // first and last inked column, top row first
        for (int y = 0; y < pf::glyph_above(g); ++y) {
            const std::string& row = g[size_t(y)];
            if (row.find('X') == std::string::npos) continue;
            spans.emplace_back(int(row.find('X')), int(row.rfind('X')));
        }
        ASSERT_GE(spans.size(), 2u) << uint32_t(ch) << ": a stroke of one row";
        for (size_t i = 1; i < spans.size(); ++i) {
            // Each lower row starts and ends further to the side the stroke falls to.
            EXPECT_EQ(lean > 0, spans[i].first < spans[i - 1].first) << uint32_t(ch) << " row " << i;
            EXPECT_EQ(lean > 0, spans[i].second < spans[i - 1].second) << uint32_t(ch) << " row " << i;
            EXPECT_NE(spans[i].first, spans[i - 1].first) << uint32_t(ch) << ": one vertical column";
        }
    };
    for (char32_t c : pf::decode(acute)) check(c, +1);
    for (char32_t c : pf::decode(grave)) check(c, -1);
}

TEST(FontCase, UpperCasingIsPerCharacterAndLocaleFree) {
    struct Case { char32_t in, out; };
    const Case cases[] = {
        {U'a', U'A'}, {U'z', U'Z'}, {U'i', U'I'}, {0x131, U'I'},  // ı
        {0xDF, 0xDF},                                              // ß stays
        {0xFF, 0x178},                                             // ÿ → Ÿ
        {0xE7, 0xC7}, {0xF1, 0xD1}, {0xF8, 0xD8}, {0xFE, 0xDE}, {0xF7, 0xF7},  // ç ñ ø þ, ÷ unchanged
        {0x105, 0x104}, {0x107, 0x106}, {0x119, 0x118}, {0x11F, 0x11E}, {0x142, 0x141},  // ą ć ę ğ ł
        {0x144, 0x143}, {0x15B, 0x15A}, {0x15F, 0x15E}, {0x161, 0x160}, {0x17A, 0x179},  // ń ś ş š ź
        {0x17C, 0x17B}, {0x17E, 0x17D}, {0x130, 0x130}, {0x153, 0x152},                  // ż ž İ œ
        {0x430, 0x410}, {0x44F, 0x42F}, {0x451, 0x401}, {0x454, 0x404}, {0x456, 0x406},  // а я ё є і
        {0x457, 0x407}, {0x45E, 0x40E}, {0x491, 0x490}, {U'1', U'1'}, {U'Q', U'Q'}};     // ї ў ґ
    for (const auto& c : cases) EXPECT_EQ(uint32_t(pf::upper(c.in)), uint32_t(c.out)) << std::hex << uint32_t(c.in);
}

TEST(FontText, WaveCaptionSizes) {
    TexturePtr t = pf::make_texture("WAVE 1", WHITE);
    EXPECT_EQ(t->width(), 48);
    EXPECT_EQ(t->height(), 8);
    EXPECT_DOUBLE_EQ(pf::text_width("WAVE 1", 2), 60.0);
    EXPECT_DOUBLE_EQ(t->height() * pf::ts(2), 10.0);
    EXPECT_DOUBLE_EQ(pf::text_width("ABC", 1.5), 22.5);
    EXPECT_DOUBLE_EQ(pf::ts(1.5), 0.9375);
}

TEST(FontText, MarksRiseOverTheCapLineOfTheirText) {
    // "ÉTÉ" and "ETE" share their cap line: the marked text is taller by the mark's rows, those
    // lifted above the sprite's anchor, and below them it has exactly the pixels of the other.
    TexturePtr marked = pf::make_texture("ÉTÉ", WHITE), plain = pf::make_texture("ETE", WHITE);
    ASSERT_EQ(marked->height(), 8 + font_ps2p::ABOVE);
    EXPECT_EQ(marked->lift, font_ps2p::ABOVE);
    EXPECT_EQ(plain->lift, 0);
    ASSERT_EQ(marked->width(), plain->width());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < plain->width(); ++x)
            EXPECT_EQ(marked->image.at(x, y + font_ps2p::ABOVE)[3], plain->image.at(x, y)[3]) << x << "," << y;
    int mark = 0;
    for (int x = 0; x < marked->width(); ++x) mark += marked->image.at(x, 0)[3] > 0;
    EXPECT_EQ(mark, 4) << "two acutes, each a stroke of two-pixel dashes";
    EXPECT_DOUBLE_EQ(pf::text_width("ÉTÉ", 2), pf::text_width("ETE", 2));
}

TEST(FontText, EmptyTextIsOneTransparentColumn) {
    TexturePtr t = pf::make_texture("", WHITE);
    EXPECT_EQ(t->width(), 1);
    EXPECT_EQ(t->height(), 8);
    for (uint8_t b : t->image.px) EXPECT_EQ(b, 0);
    EXPECT_EQ(pf::text_width("", 3), 0.0);
}

TEST(FontText, PixelsFollowTheGlyphsInTheColour) {
    TexturePtr t = pf::make_texture("A0", CYAN);
    ASSERT_EQ(t->width(), 16);
    const auto& a = pf::glyph(U'A');
    const auto& z = pf::glyph(U'0');
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            bool ink = x < 8 ? inked(a, x, y) : inked(z, x - 8, y);
            const uint8_t* p = t->image.at(x, y);
            EXPECT_EQ(p[3], ink ? 255 : 0) << x << "," << y;
            if (ink) {
                EXPECT_EQ(p[0], 0x35);
                EXPECT_EQ(p[1], 0xe6);
                EXPECT_EQ(p[2], 0xff);
            }
        }
}

TEST(FontText, LowerCaseDrawsAsCapitals) {
    const std::pair<const char*, const char*> cases[] = {
        {"привет, ёжик! щука ъ ь э ю я", "ПРИВЕТ, ЁЖИК! ЩУКА Ъ Ь Э Ю Я"},
        {"zażółć gęślą jaźń", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"},
        {"çğış ıi öü", "ÇĞIŞ II ÖÜ"},
        {"àéîõü ñ ø æ þ ÿ", "ÀÉÎÕÜ Ñ Ø Æ Þ Ÿ"},
        {"ї є і ґ ў", "Ї Є І Ґ Ў"},
        {"straße", "STRAßE"}};
    for (const auto& [lower, upper] : cases) {
        EXPECT_TRUE(same_pixels(pf::make_texture(lower, WHITE), pf::make_texture(upper, WHITE))) << lower;
        EXPECT_TRUE(pf::drawable(lower)) << lower;
    }
}

TEST(FontText, SharpSTakesOneCell) {
    EXPECT_EQ(pf::make_texture("ß", WHITE)->width(), 8);
    EXPECT_EQ(pf::make_texture("STRAßE", WHITE)->width(), 48);
}

TEST(FontText, UnknownCharactersAreOneBlankCell) {
    // œ has no glyph; a tab, a backslash, an emoji and a broken UTF-8 byte neither.
    const char* cases[] = {"œ", "\t", "\\", "`", "\xF0\x9F\x9A\x80", "\xC3", "\xE2\x82"};
    for (const char* c : cases) {
        std::string s = std::string("A") + c + "B";
        TexturePtr t = pf::make_texture(s, WHITE);
        ASSERT_EQ(t->width(), 24) << c;
        for (int y = 0; y < 8; ++y)
            for (int x = 8; x < 16; ++x) EXPECT_EQ(t->image.at(x, y)[3], 0) << c;
        EXPECT_TRUE(same_pixels(t, pf::make_texture("A B", WHITE))) << c;
        EXPECT_FALSE(pf::drawable(s)) << c;
    }
    EXPECT_EQ(&pf::glyph("œ"), &pf::glyph(U' '));
    EXPECT_EQ(pf::glyph_w(pf::Glyph{}), 1);
}

TEST(FontText, CacheByTextAndColour) {
    TexturePtr a = pf::make_texture("CACHE ME", WHITE);
    size_t n = pf::cache_size();
    EXPECT_EQ(pf::make_texture("CACHE ME", WHITE).get(), a.get());
    EXPECT_EQ(pf::cache_size(), n);
    TexturePtr b = pf::make_texture("CACHE ME", CYAN);
    EXPECT_NE(b.get(), a.get());
    EXPECT_NE(pf::make_texture("CACHE ME", WHITE.with_alpha(0.5f)).get(), a.get());
    // Lower case is another key but the same picture.
    EXPECT_NE(pf::make_texture("cache me", WHITE).get(), a.get());
    EXPECT_EQ(pf::cache_size(), n + 3);
}

TEST(FontText, TextsNoLongerShownLeaveTheCache) {
    // A long session shows ever new figures (the money counting up): the cache must not keep
    // every one of them, only those still on screen.
    TexturePtr kept = pf::make_texture("KEPT 1", WHITE);
    for (int i = 0; i < 20000; ++i) pf::make_texture(std::to_string(i), WHITE);
    EXPECT_LE(pf::cache_size(), 2048u);
    EXPECT_EQ(pf::make_texture("KEPT 1", WHITE).get(), kept.get()) << "a texture in use stays cached";
    EXPECT_EQ(pf::text_of(*kept), "KEPT 1");
}

struct TextSprites : ::testing::Test {
    Harness h{{}, 512.0f, false};
    Game& g = *h.game;
};

TEST_F(TextSprites, TextIsTopLeftAnchoredAtItsScale) {
    Sprite* s = g.look.text("HANGAR", WHITE, 1.5, 12, 48);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->centered);
    EXPECT_EQ(s->layer, 9);
    EXPECT_FLOAT_EQ(s->scale.x, 0.9375f);
    EXPECT_FLOAT_EQ(s->scale.y, 0.9375f);
    EXPECT_EQ(s->pos, Vec2(12, 48));
    EXPECT_EQ(s->texture.get(), pf::make_texture("HANGAR", WHITE).get());
    EXPECT_EQ(s->parent, nullptr);
}

TEST_F(TextSprites, PlaceCenterRoundsTheLeftEdge) {
    Sprite* s = g.look.text("WAVE 1", WHITE, 2, 0, 0);
    g.look.place_center(s, 196);
    EXPECT_EQ(s->pos, Vec2(114, 196));  // (288 − 60) / 2
    Sprite* odd = g.look.text("ABC", WHITE, 3, 0, 0);  // 45 wide: 121.5 rounds away from zero
    g.look.place_center(odd, 18);
    EXPECT_EQ(odd->pos, Vec2(122, 18));
    g.look.place_center(nullptr, 5);  // nothing to move, nothing breaks
}

TEST_F(TextSprites, PaddedTextScalesPixelsAndKeepsABorder) {
    TexturePtr t = g.look.text_padded("I", WHITE, 2, 3);
    EXPECT_EQ(t->width(), (8 + 6) * 2);
    EXPECT_EQ(t->height(), (8 + 6) * 2);
    const auto& gl = pf::glyph(U'I');
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) {
            int gx = x / 2 - 3, gy = y / 2 - 3;
            bool ink = gx >= 0 && gx < 8 && gy >= 0 && gy < 8 && inked(gl, gx, gy);
            EXPECT_EQ(t->image.at(x, y)[3], ink ? 255 : 0) << x << "," << y;
        }
    // Not cached: every call makes its own texture.
    EXPECT_NE(g.look.text_padded("I", WHITE, 2, 3).get(), t.get());
}

TEST_F(TextSprites, LogoShrinksToTheViewLess24Units) {
    Sprite* big = g.look.logo_sprite("ABCDEFGHIJ", WHITE, 144, 80, 3);
    ASSERT_EQ(big->texture->width(), 172);
    ASSERT_EQ(big->texture->height(), 28);
    EXPECT_FLOAT_EQ(big->scale.x, float(264.0 / 172.0));
    EXPECT_NEAR(big->texture->width() * big->scale.x, 264.0, 1e-3);
    EXPECT_NEAR(big->texture->height() * big->scale.y, 42.98, 0.01);
    EXPECT_TRUE(big->centered);
    EXPECT_EQ(big->pos, Vec2(144, 80));
    EXPECT_EQ(big->layer, 9);
    ASSERT_NE(big->material, nullptr);
    EXPECT_FLOAT_EQ(big->material->glow_radius, 3.0f);
    EXPECT_FLOAT_EQ(big->material->glow_strength, 0.7f);

    // Short enough to keep its text scale: 6 characters at scale 3 are 100 × 0.625 × 3 wide.
    Sprite* small = g.look.logo_sprite("TARVIC", WHITE, 144, 80, 1);
    EXPECT_FLOAT_EQ(small->scale.x, 0.625f);
    // The glow material is shared by logos of the same length and colour.
    EXPECT_EQ(g.look.logo_sprite("ABCDEF", WHITE, 0, 0)->material.get(), small->material.get());
}
