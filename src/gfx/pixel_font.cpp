/*
 * Turns UTF-8 text into textures in a pixel font. A text is decoded to code points, each is raised
 * to its capital and looked up in an index over the glyph table, and make_texture lays the glyphs
 * side by side in one image. Measuring uses the same lookup and widths as drawing, so the two
 * agree. Two function-local statics live on between calls: the glyph index, built on first use,
 * and the texture cache, which text_of also searches backwards.
 */
#include "gfx/pixel_font.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>

namespace pixel_font {

double ts(double scale) { return scale * CELL; }

std::u32string decode(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char b = s[i];
        // The high bits of the first byte give the length; 0 marks a stray continuation byte or an
        // invalid lead.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (len == 0) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte; each continuation byte then adds six. For ü, C3
        // BC: 0xC3 leaves 3, and 3 << 6 | 0x3C is 0xFC.
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        // Stops the loop below at the end of the text when the last sequence is cut short.
        int avail = int(std::min(size_t(len), n - i));
        int k = 1;
        for (; k < avail && (s[i + size_t(k)] & 0xC0) == 0x80; ++k) c = (c << 6) | (s[i + size_t(k)] & 0x3F);
        if (k < len) {  // a cut-off sequence is one bad character
            out.push_back(0xFFFD);
            // Skips only the bytes that fitted, so the one that broke the sequence is read again
            // as a new character: E2 followed by 'A' gives U+FFFD and then A.
            i += size_t(k);
            continue;
        }
        out.push_back(c);
        i += size_t(len);
    }
    return out;
}

char32_t upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c < 0xE0) return c;
    if (c <= 0xFE) return c == 0xF7 ? c : c - 0x20;  // Latin-1; ÷ has no case
    if (c == 0xFF) return 0x178;                       // ÿ → Ÿ
    if (c == 0x131) return U'I';                       // dotless ı
    if (c == 0x17F) return U'S';                       // long s
    // The ranges leave out 0x130, 0x131, 0x138 and 0x149, which do not follow the even and odd
    // pairing; masking them would give a wrong letter.
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return c & ~char32_t(1);                       // pairs: capital even, small odd
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1) ? c : c - 1;                    // pairs: capital odd, small even
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;     // а..я
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;     // ѐ..џ (ё, є, і, ї, ў)
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF)) return c & ~char32_t(1);  // ґ and kin
    return c;
}

// Code point → glyph, built once from the table.
static const std::unordered_map<char32_t, const Glyph*>& by_code() {
    static const std::unordered_map<char32_t, const Glyph*> m = [] {
        std::unordered_map<char32_t, const Glyph*> r;
        // The index keeps pointers into the table, so the table must stay in place for as long as
        // texts are drawn. Keys that are not exactly one character are skipped.
        for (const auto& [key, rows] : font_ps2p::GLYPHS()) {
            std::u32string cp = decode(key);
            if (cp.size() == 1) r[cp[0]] = &rows;
        }
        return r;
    }();
    return m;
}

// Null means the table has no such glyph; drawable() reports that, while glyph() hides it behind a
// space.
static const Glyph* find(char32_t c) {
    const auto& m = by_code();
    auto it = m.find(upper(c));
    return it == m.end() ? nullptr : it->second;
}

const Glyph& glyph(char32_t c) {
    const Glyph* g = find(c);
    // The table must contain a space, since at() throws without one.
    return g ? *g : *by_code().at(U' ');
}

const Glyph& glyph(const std::string& one_char) {
    std::u32string cp = decode(one_char);
    return glyph(cp.empty() ? U' ' : cp[0]);
}

int glyph_w(const Glyph& g) {
    // Starting at 1 keeps an empty glyph from having no width at all.
    size_t w = 1;
    for (const auto& row : g) w = std::max(w, row.size());
    return int(w);
}

int glyph_above(const Glyph& g) { return std::max(0, int(g.size()) - font_ps2p::ROWS); }

static int pixel_width(const std::u32string& cps) {
    int w = 0;
    for (char32_t c : cps) w += glyph_w(glyph(c));
    if (!cps.empty()) w += GAP * int(cps.size() - 1);
    return w;
}

double text_width(const std::string& text, double scale) {
    std::u32string cps = decode(text);
    if (cps.empty()) return 0;
    return pixel_width(cps) * scale * CELL;
}

bool drawable(const std::string& text) {
    for (char32_t c : decode(text))
        if (!find(c)) return false;
    return true;
}

std::string hex_rgba(const Color& c) {
    // Clamps before scaling so that each channel fits two digits: 0.5 gives 127.5, rounded to 128,
    // "80".
    auto b = [](float v) { return int(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255.0f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

// The size from which a new text first sweeps the cache. It is no hard limit, as textures still in
// use survive the sweep.
constexpr size_t CACHE_SWEEP = 1024;

static std::map<std::string, TexturePtr>& cache() {
    static std::map<std::string, TexturePtr> c;
    return c;
}

TexturePtr make_texture(const std::string& text, const Color& col) {
    std::string key = text + "|" + hex_rgba(col);
    auto& c = cache();
    auto it = c.find(key);
    if (it != c.end()) return it->second;
    std::u32string cps = decode(text);
    // An empty text still gets an image one pixel wide.
    int w = std::max(1, pixel_width(cps));
    // Only a text with a marked capital grows rows over its cap line; the others keep 8.
    int lift = 0;
    for (char32_t ch : cps) lift = std::max(lift, glyph_above(glyph(ch)));
    Image img(w, GH + lift);
    int off = 0;
    for (char32_t ch : cps) {
        const Glyph& g = glyph(ch);
        // Lines up the cap lines: the glyph with the tallest mark starts at row 0, one without a
        // mark starts lift rows down.
        const int top = lift - glyph_above(g);
        for (int y = 0; y < int(g.size()) && top + y < img.h; ++y) {
            const std::string& row = g[size_t(y)];
            for (int x = 0; x < int(row.size()); ++x)
                if (row[size_t(x)] == 'X' && off + x < w) img.set(off + x, top + y, col);
        }
        off += glyph_w(g) + GAP;
    }
    // The leading :: picks the global function that takes an image, not this one.
    TexturePtr t = ::make_texture(std::move(img));
    t->lift = lift;
    // Figures that change all the time (money counting) would fill the cache for ever; what
    // only the cache still holds is shown nowhere and goes.
    if (c.size() >= CACHE_SWEEP)
        for (auto i = c.begin(); i != c.end();) i = i->second.use_count() == 1 ? c.erase(i) : std::next(i);
    c[key] = t;
    return t;
}

size_t cache_size() { return cache().size(); }

std::string text_of(const Texture& t) {
    for (const auto& [key, tex] : cache())
        if (tex.get() == &t) return key.substr(0, key.rfind('|'));
    return "";
}

}  // namespace pixel_font
