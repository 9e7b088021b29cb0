#include "platform/glow_bake.h"
#include <algorithm>
#include <cmath>

namespace {
// The halo's share of coverage (alpha); the rest of its light adds, so it brightens
// what lies below instead of hiding it.
constexpr float HALO_ALPHA = 0.6f;
// Texels at least this opaque cast a halo.
constexpr uint8_t SOLID = 128;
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

void GlowBaker::bake(const Image& src, const GlowMaterial& m, Image& out) {
    premultiply(src, out);
    const int w = src.w, h = src.h;
    Vec2 r = radius_texels(m, w, h);
    float strength = std::max(0.0f, m.glow_strength);
    if (w <= 0 || h <= 0 || strength <= 0 || (r.x < 0.05f && r.y < 0.05f)) return;

    // Squared distance to the nearest solid texel, in units of the radius along each
    // axis (so the reach is an ellipse when the texture was stretched). Separable: first
    // down the columns, then along the rows, each within the radius.
    const int hx = int(std::ceil(r.x)), hy = int(std::ceil(r.y));
    const float wx = r.x > 0.05f ? 1.0f / (r.x * r.x) : FAR, wy = r.y > 0.05f ? 1.0f / (r.y * r.y) : FAR;
    const size_t n = size_t(w) * size_t(h);
    col_.assign(n, FAR);
    dist_.assign(n, FAR);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            float best = FAR;
            for (int j = std::max(0, y - hy); j <= std::min(h - 1, y + hy); ++j)
                if (src.px[(size_t(j) * w + x) * 4 + 3] >= SOLID) best = std::min(best, float((j - y) * (j - y)) * wy);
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

    const float gr = std::clamp(m.glow_color.r, 0.0f, 1.0f), gg = std::clamp(m.glow_color.g, 0.0f, 1.0f),
                gb = std::clamp(m.glow_color.b, 0.0f, 1.0f), ga = std::clamp(m.glow_color.a, 0.0f, 1.0f);
    for (size_t i = 0; i < n; ++i) {
        if (dist_[i] >= 1.0f) continue;
        // Bright against the pixels, fading softly to nothing at the radius.
        float fade = 1.0f - std::sqrt(dist_[i]);
        float halo = std::min(1.0f, strength * fade * fade) * ga;
        if (halo <= 0.5f / 255.0f) continue;
        uint8_t* d = &out.px[i * 4];
        // The pixel itself (premultiplied) over the halo.
        float below = 1.0f - d[3] / 255.0f;
        d[0] = to_byte(d[0] / 255.0f + gr * halo * below);
        d[1] = to_byte(d[1] / 255.0f + gg * halo * below);
        d[2] = to_byte(d[2] / 255.0f + gb * halo * below);
        d[3] = to_byte(d[3] / 255.0f + halo * HALO_ALPHA * below);
    }
}
