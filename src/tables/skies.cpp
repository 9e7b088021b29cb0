#include "tables/skies.h"
#include <algorithm>

namespace skies {

namespace {

Color hx(const char* s) { return Color::hex(s); }

const Sky& at(int64_t i) {
    static const Sky table[COUNT] = {
        // 1-4 and the menus: violet night, magenta and cyan glows.
        {hx("3a1063"), hx("07030f"), {{1.0f, 0.31f, 0.85f}, {0.21f, 0.9f, 1.0f}}, {0.3f, 0.22f},
         hx("7d8bb0"), hx("ffd75e"), hx("c8d4ff")},
        // 5-8: deep sea, cyan and violet.
        {hx("0c2f52"), hx("02060d"), {hx("35c8ff"), hx("8a5cff")}, {0.18f, 0.2f}, hx("6f9bb8"), hx("bff4ff"),
         hx("d6f6ff")},
        // 9-12: indigo storm, blue and magenta.
        {hx("1c1d6e"), hx("04040f"), {hx("4f7bff"), hx("d04fff")}, {0.26f, 0.18f}, hx("8088c0"), hx("e0d0ff"),
         hx("dfe4ff")},
        // 13-16: aurora, sea green and blue.
        {hx("0b3640"), hx("020a0b"), {hx("2fe0b0"), hx("3a8cff")}, {0.16f, 0.2f}, hx("74a8a4"), hx("c4ffe8"),
         hx("d8fff4")},
        // 17-20: plum dark, violet and cyan.
        {hx("33104a"), hx("08020d"), {hx("b04fff"), hx("35e6ff")}, {0.24f, 0.16f}, hx("9a84c0"), hx("f0d8ff"),
         hx("efe0ff")},
        // 21-24: the deep, almost black; cold white-blue and a faint magenta.
        {hx("121a36"), hx("010104"), {hx("7d8bff"), hx("ff4fd8")}, {0.2f, 0.14f}, hx("8a93b8"), hx("ffffff"),
         hx("ffffff")},
    };
    return table[std::clamp<int64_t>(i, 0, COUNT - 1)];
}

}  // namespace

const Sky& sky(int64_t band) { return at(band); }

}  // namespace skies
