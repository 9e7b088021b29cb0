#include "icon.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "gfx/mask_data.h"
#include "platform/glow_bake.h"

namespace icon {
namespace {

// The game's own colours: the backdrop gradient, its two soft glows, the ship's halo.
const Color TOP = Color::hex("3a1063"), BOTTOM = Color::hex("07030f");
const Color MAGENTA = Color::hex("ff4fd8"), CYAN = Color::hex("5ff0ff");
constexpr int MASK_W = 22, MASK_H = 17;
constexpr float HALO_RADIUS = 3.0f, HALO_STRENGTH = 0.9f;  // in mask pixels, as in play

// Premultiplied float RGBA canvas.
struct Canvas {
    int n;
    std::vector<float> px;
    explicit Canvas(int n_) : n(n_), px(size_t(n_) * n_ * 4, 0.0f) {}
    float* at(int x, int y) { return &px[(size_t(y) * n + x) * 4]; }
};

float smooth_falloff(float d, float power) { return d >= 1.0f ? 0.0f : std::pow(1.0f - d, power); }

// Coverage of a pixel by a rounded square of side `side` centred in the canvas, radius `r`.
float rounded_coverage(float x, float y, float centre, float half, float r) {
    float qx = std::fabs(x - centre) - (half - r), qy = std::fabs(y - centre) - (half - r);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    float inside = std::min(std::max(qx, qy), 0.0f);
    float dist = outside + inside - r;  // negative inside
    return std::clamp(0.5f - dist, 0.0f, 1.0f);
}

void paint_backdrop(Canvas& c, Shape shape) {
    const float n = float(c.n);
    const bool rounded = shape == Shape::Rounded;
    // A margin of 1/32 leaves room for the launcher's own highlight around the tile.
    const float half = rounded ? n * 0.5f - std::max(1.0f, n / 32.0f) : n * 0.5f + 1.0f;
    const float radius = rounded ? n * 0.2f : 0.0f;
    struct Blob { float x, y, r; Color col; float opacity; };
    const Blob blobs[2] = {{0.22f, 0.18f, 0.62f, MAGENTA, 0.32f}, {0.80f, 0.86f, 0.66f, CYAN, 0.22f}};
    for (int y = 0; y < c.n; ++y)
        for (int x = 0; x < c.n; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float cover = rounded_coverage(px, py, n * 0.5f, half, radius);
            if (cover <= 0) continue;
            Color col = TOP.lerp(BOTTOM, std::clamp(py / n, 0.0f, 1.0f));
            for (const Blob& b : blobs) {
                float k = smooth_falloff(std::hypot(px - b.x * n, py - b.y * n) / (b.r * n), 2.2f) * b.opacity;
                col.r += b.col.r * k; col.g += b.col.g * k; col.b += b.col.b * k;
            }
            // The ship's own light on the backdrop, a wide soft bloom under it.
            float bloom = smooth_falloff(std::hypot(px - n * 0.5f, py - n * 0.5f) / (n * 0.42f), 2.0f) * 0.28f;
            col.r += CYAN.r * bloom; col.g += CYAN.g * bloom; col.b += CYAN.b * bloom;
            float* d = c.at(x, y);
            d[0] = std::min(col.r, 1.0f) * cover;
            d[1] = std::min(col.g, 1.0f) * cover;
            d[2] = std::min(col.b, 1.0f) * cover;
            d[3] = cover;
        }
}

// The ship's mask at `s` icon pixels per mask pixel, with room around it for the halo.
Image ship_image(int s, int pad) {
    Image img(MASK_W * s + 2 * pad, MASK_H * s + 2 * pad);
    for (int my = 0; my < MASK_H && my < int(PLAYER_ROWS.size()); ++my)
        for (int mx = 0; mx < MASK_W && mx < int(PLAYER_ROWS[size_t(my)].size()); ++mx) {
            auto it = COL_PLAYER.find(PLAYER_ROWS[size_t(my)][size_t(mx)]);
            if (it == COL_PLAYER.end()) continue;
            img.fill_rect(pad + mx * s, pad + my * s, s, s, it->second);
        }
    return img;
}

}  // namespace

int ship_scale(int size, Shape shape) {
    // Wide enough to read at 32 px; the full-bleed shape keeps the wing tips inside the
    // circle such platforms may cut.
    float share = shape == Shape::Rounded ? 0.70f : 0.58f;
    return std::max(1, int(std::lround(size * share / MASK_W)));
}

Image draw(int size, Shape shape) {
    size = std::max(16, size);
    Canvas c(size);
    paint_backdrop(c, shape);

    const int s = ship_scale(size, shape);
    const int pad = int(std::ceil(HALO_RADIUS * s)) + 1;
    Image ship = ship_image(s, pad);
    GlowMaterial m;
    m.glow_color = CYAN;
    m.tex_size = {float(ship.w), float(ship.h)};
    m.glow_radius = HALO_RADIUS * s;
    m.glow_strength = HALO_STRENGTH;
    Image baked;
    GlowBaker().bake(ship, m, baked);

    // Centred on whole pixels so the mask's edges stay sharp.
    const int ox = (size - ship.w) / 2, oy = (size - ship.h) / 2;
    for (int y = 0; y < baked.h; ++y)
        for (int x = 0; x < baked.w; ++x) {
            int cx = ox + x, cy = oy + y;
            if (cx < 0 || cy < 0 || cx >= size || cy >= size) continue;
            const uint8_t* p = baked.at(x, y);
            float a = p[3] / 255.0f;
            float* d = c.at(cx, cy);
            for (int k = 0; k < 3; ++k) d[k] = std::min(1.0f, p[k] / 255.0f + d[k] * (1.0f - a));
            d[3] = std::min(1.0f, a + d[3] * (1.0f - a));
        }

    Image out(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float* d = c.at(x, y);
            if (d[3] <= 0) continue;
            out.set(x, y, Color(d[0] / d[3], d[1] / d[3], d[2] / d[3], d[3]));
        }
    return out;
}

}  // namespace icon
