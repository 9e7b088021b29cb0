#include "platform/render_backdrop.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

struct Hash {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T> void add(const T& v) { bytes(&v, sizeof v); }
};

constexpr int64_t SUB = 256;  // subpixel steps

// Whole part of a coordinate that is never below -1 (texels lie at positive coordinates).
inline int floor_pos(float x) { return int(x + 1.0f) - 1; }

// GL_LINEAR with clamping to the edge, on a premultiplied RGBA8 image; u, v in texels.
// Weights in 1/256 steps, as the rasteriser's own eight-bit filtering has them. Out: 0..255.
inline void bilinear(const Image& img, float u, float v, int out[4]) {
    const float x = u - 0.5f, y = v - 0.5f;
    const int x0 = floor_pos(x), y0 = floor_pos(y);
    const int fx = int((x - float(x0)) * 256.0f), fy = int((y - float(y0)) * 256.0f);
    const int xa = std::clamp(x0, 0, img.w - 1), xb = std::min(x0 + 1, img.w - 1);
    const int ya = std::clamp(y0, 0, img.h - 1), yb = std::min(y0 + 1, img.h - 1);
    const uint8_t *p00 = img.at(xa, ya), *p10 = img.at(std::max(xb, 0), ya);
    const uint8_t *p01 = img.at(xa, std::max(yb, 0)), *p11 = img.at(std::max(xb, 0), std::max(yb, 0));
    for (int k = 0; k < 4; ++k) {
        const int top = p00[k] * (256 - fx) + p10[k] * fx;
        const int bottom = p01[k] * (256 - fx) + p11[k] * fx;
        out[k] = (top * (256 - fy) + bottom * fy + (1 << 15)) >> 16;
    }
}

int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t ceil_div(int64_t a, int64_t b) { return -floor_div(-a, b); }

// Of the two triangles sharing an edge, exactly one owns the pixel centres on it.
bool owns(int64_t dx, int64_t dy) { return dy > 0 || (dy == 0 && dx < 0); }

}  // namespace

BackdropCache::BackdropCache(TextureStore& store) : store_(store), batch_(store) {}

int BackdropCache::rows_per_frame(int h) { return std::max(32, (h + 15) / 16); }

uint64_t drawn_signature(const std::vector<Scene::Drawn>& drawn, size_t from, size_t to, const ViewFit& fit) {
    Hash h;
    h.add(fit.scale);
    h.add(fit.off_x);
    h.add(fit.off_y);
    h.add(fit.win_w);
    h.add(fit.win_h);
    for (size_t i = from; i < to; ++i) {
        const Scene::Drawn& d = drawn[i];
        const Sprite& s = *d.s;
        h.add(d.m);
        h.add(d.tint);
        h.add(d.opacity);
        h.add(s.blend);
        h.add(s.centered);
        h.add(s.region_pos);
        h.add(s.region_size);
        if (s.texture) {
            h.add(s.texture->id);
            h.add(s.texture->version);
            h.add(s.texture->lift);
        }
        if (const GlowMaterial* g = TextureStore::glowing(s.material)) {
            h.add(g->glow_color);
            h.add(g->tex_size);
            h.add(g->glow_radius);
            h.add(g->glow_strength);
        }
        if (s.canvas) {
            for (const Canvas::Cmd& c : s.canvas->cmds) {
                h.add(c.kind);
                h.add(c.color);
                h.add(c.width);
                h.add(c.a);
                h.add(c.b);
                h.add(c.first);
                h.add(c.count);
                h.add(c.closed);
            }
            if (!s.canvas->points.empty()) h.bytes(s.canvas->points.data(), s.canvas->points.size() * sizeof(Vec2));
        }
    }
    return h.h;
}

bool BackdropCache::update(const std::vector<Scene::Drawn>& drawn, size_t still, const ViewFit& fit) {
    if (still == 0 || fit.win_w <= 0 || fit.win_h <= 0) return false;
    const uint64_t sig = drawn_signature(drawn, 0, still, fit);
    if (sig != sig_) {
        // Something of the still layers moved (or the window changed): start again, once
        // they have held still for a frame. Layers that change every frame are never
        // composed, and the first frame pays nothing for it.
        sig_ = sig;
        whole_ = false;
        next_row_ = -1;
        return false;
    }
    if (!whole_ && next_row_ < 0) {
        fit_ = fit;
        canvas_ = Image(fit.win_w, fit.win_h);
        for (size_t i = 3; i < canvas_.px.size(); i += 4) canvas_.px[i] = 255;  // the cleared frame
        next_row_ = 0;
    }
    if (!whole_) {
        // Built again each time: the atlas may have moved their texels since the last band.
        still_.assign(drawn.begin(), drawn.begin() + long(still));
        batch_.build(still_, fit_.scale);
        const int y1 = std::min(fit_.win_h, next_row_ + rows_per_frame(fit_.win_h));
        compose_triangles(batch_, store_, fit_.scale, fit_.off_x, fit_.off_y, canvas_, next_row_, y1);
        next_row_ = y1;
        if (next_row_ >= fit_.win_h) {
            still_.clear();
            next_row_ = -1;
            whole_ = true;
            ++compositions_;
        }
    }
    return whole_;
}

void compose_triangles(const SpriteBatch& batch, TextureStore& store, float k, float off_x, float off_y, Image& canvas,
                       int y0, int y1) {
    const auto& v = batch.vertices();
    const auto& ix = batch.indices();
    for (const DrawCmd& c : batch.cmds()) {
        if (c.surface < 0) continue;
        const Image& tex = store.surfaces()[size_t(c.surface)].px;
        for (uint32_t t = 0; t + 2 < c.index_count; t += 3) {
            const RenderVertex* q[3];
            for (int i = 0; i < 3; ++i) q[i] = &v[c.first_vertex + ix[c.first_index + t + uint32_t(i)]];
            // Corners on a grid of 1/256 pixel and integer edge functions, so that a pixel
            // centre on an edge two triangles share is decided the same way for both.
            int64_t px[3], py[3];
            for (int i = 0; i < 3; ++i) {
                px[i] = std::llround((q[i]->x * k + off_x) * SUB);
                py[i] = std::llround((q[i]->y * k + off_y) * SUB);
            }
            auto edge = [&](int a, int b, int64_t x, int64_t y) {
                return (px[b] - px[a]) * (y - py[a]) - (py[b] - py[a]) * (x - px[a]);
            };
            int64_t area = edge(0, 1, px[2], py[2]);
            if (area == 0) continue;
            if (area < 0) {  // one winding for every triangle
                std::swap(q[1], q[2]);
                std::swap(px[1], px[2]);
                std::swap(py[1], py[2]);
                area = -area;
            }
            const int bx0 = int(std::max<int64_t>(0, std::min({px[0], px[1], px[2]}) / SUB - 1));
            const int bx1 = int(std::min<int64_t>(canvas.w - 1, std::max({px[0], px[1], px[2]}) / SUB + 1));
            const int by0 = int(std::max<int64_t>(y0, std::min({py[0], py[1], py[2]}) / SUB - 1));
            const int by1 = int(std::min<int64_t>(y1 - 1, std::max({py[0], py[1], py[2]}) / SUB + 1));
            if (bx0 > bx1 || by0 > by1) continue;
            // Edge i is the one facing corner i; its function steps by a constant per pixel.
            const int a_of[3] = {1, 2, 0}, b_of[3] = {2, 0, 1};
            bool own[3];
            int64_t step_x[3];
            for (int i = 0; i < 3; ++i) {
                const int a = a_of[i], b = b_of[i];
                own[i] = owns(px[b] - px[a], py[b] - py[a]);
                step_x[i] = -(py[b] - py[a]) * SUB;
            }
            // Texture coordinates are affine across the triangle: a start each row, a step each pixel.
            const double inv = 1.0 / double(area);
            double du_dx = 0, dv_dx = 0;
            for (int i = 0; i < 3; ++i) {
                du_dx += double(q[i]->u) * double(step_x[i]) * inv;
                dv_dx += double(q[i]->v) * double(step_x[i]) * inv;
            }
            // What stays the same across a primitive: the sampler's scale and the paint.
            const RenderVertex& f = *q[0];
            const float itx = 1.0f / f.tpp_x, ity = 1.0f / f.tpp_y;
            const float paint[4] = {f.r, f.g, f.b, f.a};
            const int64_t cx0 = int64_t(bx0) * SUB + SUB / 2;
            for (int y = by0; y <= by1; ++y) {
                const int64_t cy = int64_t(y) * SUB + SUB / 2;
                // The row's span inside all three edges: w + n * step >= (own ? 0 : 1).
                int64_t lo = 0, hi = bx1 - bx0;
                int64_t w[3];
                for (int i = 0; i < 3 && lo <= hi; ++i) {
                    w[i] = edge(a_of[i], b_of[i], cx0, cy);
                    const int64_t need = own[i] ? 0 : 1, st = step_x[i];
                    if (st > 0) lo = std::max(lo, ceil_div(need - w[i], st));
                    else if (st < 0) hi = std::min(hi, floor_div(w[i] - need, -st));
                    else if (w[i] < need) hi = -1;
                }
                if (lo > hi) continue;
                double u = 0, vv = 0;
                for (int i = 0; i < 3; ++i) {
                    u += double(q[i]->u) * double(w[i]) * inv;
                    vv += double(q[i]->v) * double(w[i]) * inv;
                }
                u += du_dx * double(lo);
                vv += dv_dx * double(lo);
                uint8_t* d = canvas.at(bx0 + int(lo), y);
                // Magnified texels give runs of pixels with the same sample: fetched once.
                float last_u = -1e9f, last_v = -1e9f;
                int t[4] = {0, 0, 0, 0};
                for (int64_t n = lo; n <= hi; ++n, d += 4, u += du_dx, vv += dv_dx) {
                    // The pixel-art sampler, as the fragment shader has it.
                    const float fu = float(u), fv = float(vv);
                    const float su = float(floor_pos(fu + 0.5f)), sv = float(floor_pos(fv + 0.5f));
                    const float uu = su + std::clamp((fu - su) * itx, -0.5f, 0.5f);
                    const float vu = sv + std::clamp((fv - sv) * ity, -0.5f, 0.5f);
                    if (uu != last_u || vu != last_v) {
                        bilinear(tex, uu, vu, t);
                        last_u = uu;
                        last_v = vu;
                    }
                    if ((t[0] | t[1] | t[2] | t[3]) == 0) continue;
                    const float keep = 1.0f - std::min(1.0f, float(t[3]) * (1.0f / 255.0f) * paint[3]);
                    for (int ch = 0; ch < 4; ++ch) {
                        const float out = float(t[ch]) * paint[ch] + float(d[ch]) * keep;
                        d[ch] = uint8_t(std::min(255.0f, out) + 0.5f);
                    }
                }
            }
        }
    }
}
