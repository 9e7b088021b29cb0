// Where sprites really put their ink: the field-unit box of a drawn sprite's opaque texels,
// from the scene's own world transforms, for the layout rules of the screen tests (inside
// its frame, no overlap, a margin kept).
#pragma once
#include <algorithm>
#include <string>
#include <vector>
#include "gfx/pixel_font.h"
#include "platform/scene.h"

struct InkBox {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    bool empty() const { return x1 < x0 || y1 < y0; }
    double w() const { return x1 - x0; }
    void add(double x, double y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    // Some part of one lies within `air` units of the other.
    bool near(const InkBox& o, double air = 0) const {
        return !empty() && !o.empty() && x0 < o.x1 + air && o.x0 < x1 + air && y0 < o.y1 + air && o.y0 < y1 + air;
    }
    std::string str() const {
        return "[" + std::to_string(x0) + ", " + std::to_string(y0) + " .. " + std::to_string(x1) + ", " +
               std::to_string(y1) + "]";
    }
};

// The texels with alpha above 0 of a drawn sprite, or its whole quad when `all` is set (a
// frame's outer edge).
inline InkBox ink_box(const Scene::Drawn& d, bool all = false) {
    InkBox b;
    const Sprite* s = d.s;
    if (!s || !s->texture) return b;
    const Texture& t = *s->texture;
    const float tw = float(t.width()), th = float(t.height());
    const float ox = s->centered ? -tw / 2 : 0.0f, lift = float(t.lift);
    const float oy = (s->centered ? -(th - lift) / 2 : 0.0f) - lift;
    auto corner = [&](float lx, float ly) {
        b.add(d.m[0] * lx + d.m[1] * ly + d.m[4], d.m[2] * lx + d.m[3] * ly + d.m[5]);
    };
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            if (!all && t.image.at(x, y)[3] == 0) continue;
            corner(ox + float(x), oy + float(y));
            corner(ox + float(x + 1), oy + float(y + 1));
        }
    return b;
}

// The same for one sprite; empty when it is not drawn this frame.
inline InkBox ink_box(const Scene& scene, const Sprite* s, bool all = false) {
    std::vector<Scene::Drawn> drawn;
    scene.collect(drawn);
    for (const auto& d : drawn)
        if (d.s == s) return ink_box(d, all);
    return InkBox{};
}

// The text a sprite shows, when its texture is a text texture ("" otherwise).
inline std::string shown_text(const Sprite* s) { return s && s->texture ? pixel_font::text_of(*s->texture) : ""; }
