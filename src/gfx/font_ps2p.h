// The glyph table of the built-in 8 x 8 pixel font.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace font_ps2p {

constexpr int ROWS = 8;
// Eight rows of eight characters, top row first: 'X' inked, '.' empty.
using Glyph = std::vector<std::string>;
// One-character text (UTF-8, capitals) → its glyph; 154 drawable characters.
const std::map<std::string, Glyph>& GLYPHS();

}  // namespace font_ps2p
