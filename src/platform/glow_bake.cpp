#include "platform/glow_bake.h"
#include <algorithm>
#include <cmath>

namespace {
// How strongly the blurred coverage lights the halo: right beside a solid edge the
// coverage is about one half, which this brings to a bright but not saturated glow.
constexpr float HALO_GAIN = 2.0f;
// The halo's share of coverage (alpha); the rest of its light adds, so it brightens
// what lies below instead of hiding it.
constexpr float HALO_ALPHA = 0.6f;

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

void GlowBaker::kernel(float radius, std::vector<float>& k) {
    // Gaussian with the radius at two standard deviations: the halo has faded to a few
    // percent where the radius ends.
    int half = int(std::ceil(radius));
    float sigma = std::max(radius * 0.5f, 0.35f);
    k.assign(size_t(2 * half + 1), 0.0f);
    float sum = 0;
    for (int i = -half; i <= half; ++i) {
        float w = std::exp(-float(i * i) / (2 * sigma * sigma));
        k[size_t(i + half)] = w;
        sum += w;
    }
    for (float& w : k) w /= sum;
}

void GlowBaker::bake(const Image& src, const GlowMaterial& m, Image& out) {
    premultiply(src, out);
    const int w = src.w, h = src.h;
    Vec2 r = radius_texels(m, w, h);
    float strength = std::max(0.0f, m.glow_strength);
    if (w <= 0 || h <= 0 || strength <= 0 || (r.x < 0.05f && r.y < 0.05f)) return;

    kernel(r.x, kx_);
    kernel(r.y, ky_);
    const int hx = int(kx_.size() / 2), hy = int(ky_.size() / 2);
    const size_t n = size_t(w) * size_t(h);
    alpha_.resize(n);
    tmp_.resize(n);
    for (size_t i = 0; i < n; ++i) alpha_[i] = src.px[i * 4 + 3] / 255.0f;

    // Separable blur of the coverage; outside the texture counts as transparent.
    for (int y = 0; y < h; ++y) {
        const float* row = &alpha_[size_t(y) * w];
        float* o = &tmp_[size_t(y) * w];
        for (int x = 0; x < w; ++x) {
            float acc = 0;
            int i0 = std::max(-hx, -x), i1 = std::min(hx, w - 1 - x);
            for (int i = i0; i <= i1; ++i) acc += kx_[size_t(i + hx)] * row[x + i];
            o[x] = acc;
        }
    }
    for (int y = 0; y < h; ++y) {
        int j0 = std::max(-hy, -y), j1 = std::min(hy, h - 1 - y);
        float* o = &alpha_[size_t(y) * w];
        for (int x = 0; x < w; ++x) {
            float acc = 0;
            for (int j = j0; j <= j1; ++j) acc += ky_[size_t(j + hy)] * tmp_[size_t(y + j) * w + x];
            o[x] = acc;
        }
    }

    const float gr = std::clamp(m.glow_color.r, 0.0f, 1.0f), gg = std::clamp(m.glow_color.g, 0.0f, 1.0f),
                gb = std::clamp(m.glow_color.b, 0.0f, 1.0f), ga = std::clamp(m.glow_color.a, 0.0f, 1.0f);
    for (size_t i = 0; i < n; ++i) {
        float halo = std::min(1.0f, alpha_[i] * strength * HALO_GAIN) * ga;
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
