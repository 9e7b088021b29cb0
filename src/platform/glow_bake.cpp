#include "platform/glow_bake.h"
#include <algorithm>
#include <cmath>

namespace {
// The halo's share of coverage (alpha); the rest of its light adds, so it brightens
// what lies below instead of hiding it.
constexpr float HALO_ALPHA = 0.6f;
// Texels at least this opaque cast a halo.
constexpr uint8_t SOLID = 128;
// The halo's strength inside a hole of the shape: enough to light it, not to fill it.
constexpr float HOLE_LIGHT = 0.35f;
constexpr float FAR = 1e9f;

uint8_t to_byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

void premultiply(const Image& src, Image& out) {
    if (out.w != src.w || out.h != src.h) out = Image(src.w, src.h);
    const size_t n = size_t(src.w) * size_t(src.h);
    const uint8_t* s = src.px.data();
    uint8_t* d = out.px.data();
    for (size_t i = 0; i < n; ++i, s += 4, d += 4) {
        unsigned a = s[3];
        d[0] = uint8_t((s[0] * a + 127) / 255);
        d[1] = uint8_t((s[1] * a + 127) / 255);
        d[2] = uint8_t((s[2] * a + 127) / 255);
        d[3] = uint8_t(a);
    }
}

Vec2 GlowBaker::radius_texels(const GlowMaterial& m, int w, int h) {
    float r = std::max(0.0f, m.glow_radius);
    float sx = m.tex_size.x > 0 ? float(w) / m.tex_size.x : 1.0f;
    float sy = m.tex_size.y > 0 ? float(h) / m.tex_size.y : 1.0f;
    return {r * sx, r * sy};
}

int GlowBaker::margin(const GlowMaterial& m, int w, int h) {
    Vec2 r = radius_texels(m, w, h);
    if (!(m.glow_strength > 0) || (r.x < 0.05f && r.y < 0.05f)) return 0;
    return int(std::ceil(std::min(4096.0f, std::max(r.x, r.y)))) + 1;
}

void GlowBaker::bake_halo(const Image& src, const GlowMaterial& m, Image& out) {
    const int M = margin(m, src.w, src.h);
    const int w = src.w + 2 * M, h = src.h + 2 * M;
    out = Image(w, h);
    if (M == 0 || src.w <= 0 || src.h <= 0) return;
    const Vec2 r = radius_texels(m, src.w, src.h);
    const float strength = m.glow_strength;
    const size_t n = size_t(w) * size_t(h);
    // Which texels of the padded grid cast a halo.
    solid_.assign(n, 0);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) solid_[size_t(y + M) * w + size_t(x + M)] = src.at(x, y)[3] >= SOLID;
    auto solid = [&](int x, int y) { return solid_[size_t(y) * w + size_t(x)] != 0; };

    // Squared distance to the nearest solid texel, in units of the radius along each
    // axis (so the reach is an ellipse when the texture was stretched). Separable: first
    // down the columns, then along the rows, each within the radius.
    const int hx = int(std::ceil(r.x)), hy = int(std::ceil(r.y));
    const float wx = r.x > 0.05f ? 1.0f / (r.x * r.x) : FAR, wy = r.y > 0.05f ? 1.0f / (r.y * r.y) : FAR;
    col_.assign(n, FAR);
    dist_.assign(n, FAR);
    for (int x = M; x < M + src.w; ++x)
        for (int y = 0; y < h; ++y) {
            float best = FAR;
            for (int j = std::max(0, y - hy); j <= std::min(h - 1, y + hy); ++j)
                if (solid_[size_t(j) * w + size_t(x)]) best = std::min(best, float((j - y) * (j - y)) * wy);
            col_[size_t(y) * w + x] = best;
        }
    for (int y = 0; y < h; ++y) {
        const float* row = &col_[size_t(y) * w];
        for (int x = 0; x < w; ++x) {
            float best = FAR;
            for (int i = std::max(0, x - hx); i <= std::min(w - 1, x + hx); ++i)
                best = std::min(best, row[i] + float((i - x) * (i - x)) * wx);
            dist_[size_t(y) * w + x] = best;
        }
    }

    // What the border reaches through texels that are not solid is outside; the rest of
    // them are holes of the shape.
    outside_.assign(n, 0);
    todo_.clear();
    auto reach = [&](int x, int y) {
        size_t i = size_t(y) * w + x;
        if (outside_[i] || solid(x, y)) return;
        outside_[i] = 1;
        todo_.push_back(int(i));
    };
    for (int x = 0; x < w; ++x) { reach(x, 0); reach(x, h - 1); }
    for (int y = 0; y < h; ++y) { reach(0, y); reach(w - 1, y); }
    while (!todo_.empty()) {
        const int i = todo_.back(), x = i % w, y = i / w;
        todo_.pop_back();
        if (x > 0) reach(x - 1, y);
        if (x + 1 < w) reach(x + 1, y);
        if (y > 0) reach(x, y - 1);
        if (y + 1 < h) reach(x, y + 1);
    }

    const float gr = std::clamp(m.glow_color.r, 0.0f, 1.0f), gg = std::clamp(m.glow_color.g, 0.0f, 1.0f),
                gb = std::clamp(m.glow_color.b, 0.0f, 1.0f), ga = std::clamp(m.glow_color.a, 0.0f, 1.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * w + x;
            if (dist_[i] >= 1.0f) continue;
            // Bright against the pixels, fading softly to nothing at the radius.
            const float fade = 1.0f - std::sqrt(dist_[i]);
            float halo = std::min(1.0f, strength * fade * fade) * ga;
            if (!outside_[i] && !solid(x, y)) halo *= HOLE_LIGHT;
            if (halo <= 0.5f / 255.0f) continue;
            uint8_t* d = out.at(x, y);
            d[0] = to_byte(gr * halo);
            d[1] = to_byte(gg * halo);
            d[2] = to_byte(gb * halo);
            d[3] = to_byte(halo * HALO_ALPHA);
        }
}

void GlowBaker::bake(const Image& src, const GlowMaterial& m, Image& out) {
    premultiply(src, out);
    const int M = margin(m, src.w, src.h);
    if (M == 0) return;
    bake_halo(src, m, halo_);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            uint8_t* d = out.at(x, y);
            const uint8_t* g = halo_.at(x + M, y + M);
            // The pixel itself (premultiplied) over the halo.
            const float below = 1.0f - d[3] / 255.0f;
            for (int k = 0; k < 4; ++k) d[k] = to_byte(d[k] / 255.0f + g[k] / 255.0f * below);
        }
}
