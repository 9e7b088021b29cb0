// Turns a text and a colour into a texture in the 8 x 8 font, and gives the scale rule.
// Texts are UTF-8; each character is drawn as the glyph of its capital.
#pragma once
#include <string>
#include "gfx/font_ps2p.h"
#include "platform/image.h"
#include "platform/types.h"

namespace pixel_font {

constexpr int GW = 8, GH = 8;  // glyph cell in pixels
constexpr int GAP = 0;         // pixels between glyphs
constexpr double CELL = 0.625; // units per glyph pixel at text scale 1

using font_ps2p::Glyph;

// Sprite scale for a text scale: a character cell is 5 × scale units square.
double ts(double scale);
// UTF-8 to code points; a malformed byte becomes U+FFFD (which draws as a blank cell).
std::u32string decode(const std::string& text);
// Capital of one character, per character and locale-free: ß stays ß, ı and i give I, ÿ gives Ÿ.
char32_t upper(char32_t c);
// The glyph of a character's capital, or the space glyph when the table has none.
const Glyph& glyph(char32_t c);
const Glyph& glyph(const std::string& one_char);
// Length of the longest row, at least 1.
int glyph_w(const Glyph& g);
// Rows the glyph has over the cap line: 0, or ABOVE for a capital with a mark above.
int glyph_above(const Glyph& g);
// Drawn width in units; 0 for an empty text.
double text_width(const std::string& text, double scale);
// True when every character of the text (after upper-casing) has a glyph of its own.
bool drawable(const std::string& text);
// A colour as "rrggbbaa", the form cache keys use.
std::string hex_rgba(const Color& c);
// The texture of the text in the colour, cached by text and colour for the program's life.
TexturePtr make_texture(const std::string& text, const Color& col);
size_t cache_size();
// The text a cached text texture shows, "" for any other texture (for layout checks).
std::string text_of(const Texture& t);

}  // namespace pixel_font
