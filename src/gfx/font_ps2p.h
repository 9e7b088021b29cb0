// The glyph table of the built-in 8 x 8 pixel font.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace font_ps2p {

constexpr int ROWS = 8;
constexpr int ABOVE = 3;  // rows over the cap line that the marks of capitals use (a clear row the last)
// Eight rows of eight characters, top row first: 'X' inked, '.' empty. A capital with a
// mark above has ABOVE more rows first, standing over the cap line of the others.
using Glyph = std::vector<std::string>;
// One-character text (UTF-8, capitals) → its glyph; 154 drawable characters.
const std::map<std::string, Glyph>& GLYPHS();

}  // namespace font_ps2p
