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

// GL_LINEAR with clamping to the edge, on a premultiplied RGBA8 image; u, v in texels.
void bilinear(const Image& img, float u, float v, float out[4]) {
    const float x = u - 0.5f, y = v - 0.5f;
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    const int xa = std::clamp(x0, 0, img.w - 1), xb = std::clamp(x0 + 1, 0, img.w - 1);
    const int ya = std::clamp(y0, 0, img.h - 1), yb = std::clamp(y0 + 1, 0, img.h - 1);
    const uint8_t *p00 = img.at(xa, ya), *p10 = img.at(xb, ya), *p01 = img.at(xa, yb), *p11 = img.at(xb, yb);
    for (int k = 0; k < 4; ++k) {
        const float top = float(p00[k]) + (float(p10[k]) - float(p00[k])) * fx;
        const float bottom = float(p01[k]) + (float(p11[k]) - float(p01[k])) * fx;
        out[k] = (top + (bottom - top) * fy) / 255.0f;
    }
}

constexpr int64_t SUB = 256;  // subpixel steps

// Of the two triangles sharing an edge, exactly one owns the pixel centres on it.
bool owns(int64_t dx, int64_t dy) { return dy > 0 || (dy == 0 && dx < 0); }

}  // namespace

BackdropCache::BackdropCache(TextureStore& store) : store_(store), batch_(store) {}

int BackdropCache::rows_per_frame(int h) { return std::max(64, (h + 7) / 8); }

uint64_t BackdropCache::signature(const std::vector<Scene::Drawn>& drawn, size_t still, const ViewFit& fit) const {
    Hash h;
    h.add(fit.scale);
    h.add(fit.off_x);
    h.add(fit.off_y);
    h.add(fit.win_w);
    h.add(fit.win_h);
    for (size_t i = 0; i < still; ++i) {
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
    const uint64_t sig = signature(drawn, still, fit);
    if (sig != sig_) {
        // Something of the still layers moved (or the window changed): start again.
        sig_ = sig;
        whole_ = false;
        fit_ = fit;
        canvas_ = Image(fit.win_w, fit.win_h);
        for (size_t i = 3; i < canvas_.px.size(); i += 4) canvas_.px[i] = 255;  // the cleared frame
        next_row_ = 0;
    }
    if (!whole_ && next_row_ >= 0) {
        // Built again each time: the atlas may have moved their texels since the last band.
        still_.assign(drawn.begin(), drawn.begin() + long(still));
        batch_.build(still_, fit_.scale);
        const int y1 = std::min(fit_.win_h, next_row_ + rows_per_frame(fit_.win_h));
        compose_rows(next_row_, y1);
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

void BackdropCache::compose_rows(int y0, int y1) {
    const auto& v = batch_.vertices();
    const auto& ix = batch_.indices();
    const float k = fit_.scale;
    for (const DrawCmd& c : batch_.cmds()) {
        if (c.surface < 0) continue;
        const Image& tex = store_.surfaces()[size_t(c.surface)].px;
        for (uint32_t t = 0; t + 2 < c.index_count; t += 3) {
            const RenderVertex* q[3];
            for (int i = 0; i < 3; ++i) q[i] = &v[c.first_vertex + ix[c.first_index + t + uint32_t(i)]];
            // Corners on a grid of 1/256 pixel and integer edge functions, so that a
            // pixel centre on an edge two triangles share is decided the same way for both.
            int64_t px[3], py[3];
            for (int i = 0; i < 3; ++i) {
                px[i] = std::llround((q[i]->x * k + fit_.off_x) * SUB);
                py[i] = std::llround((q[i]->y * k + fit_.off_y) * SUB);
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
            const int bx0 = std::max<int64_t>(0, std::min({px[0], px[1], px[2]}) / SUB - 1);
            const int bx1 = int(std::min<int64_t>(fit_.win_w - 1, std::max({px[0], px[1], px[2]}) / SUB + 1));
            const int by0 = int(std::max<int64_t>(y0, std::min({py[0], py[1], py[2]}) / SUB - 1));
            const int by1 = int(std::min<int64_t>(y1 - 1, std::max({py[0], py[1], py[2]}) / SUB + 1));
            const bool own[3] = {owns(px[2] - px[1], py[2] - py[1]), owns(px[0] - px[2], py[0] - py[2]),
                                 owns(px[1] - px[0], py[1] - py[0])};
            const float inv_area = 1.0f / float(area);
            // What stays the same across a primitive: the sampler's scale and the paint.
            const RenderVertex& f = *q[0];
            for (int y = by0; y <= by1; ++y) {
                const int64_t cy = int64_t(y) * SUB + SUB / 2;
                uint8_t* row = canvas_.at(0, y);
                for (int x = bx0; x <= bx1; ++x) {
                    const int64_t cx = int64_t(x) * SUB + SUB / 2;
                    const int64_t w0 = edge(1, 2, cx, cy), w1 = edge(2, 0, cx, cy), w2 = edge(0, 1, cx, cy);
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    if ((w0 == 0 && !own[0]) || (w1 == 0 && !own[1]) || (w2 == 0 && !own[2])) continue;
                    const float b0 = float(w0) * inv_area, b1 = float(w1) * inv_area, b2 = float(w2) * inv_area;
                    float u = b0 * q[0]->u + b1 * q[1]->u + b2 * q[2]->u;
                    float vv = b0 * q[0]->v + b1 * q[1]->v + b2 * q[2]->v;
                    // The pixel-art sampler, as the fragment shader has it.
                    const float su = std::floor(u + 0.5f), sv = std::floor(vv + 0.5f);
                    u = su + std::clamp((u - su) / f.tpp_x, -0.5f, 0.5f);
                    vv = sv + std::clamp((vv - sv) / f.tpp_y, -0.5f, 0.5f);
                    float s[4];
                    bilinear(tex, u, vv, s);
                    const float src[4] = {s[0] * f.r, s[1] * f.g, s[2] * f.b, s[3] * f.a};
                    uint8_t* d = row + size_t(x) * 4;
                    for (int ch = 0; ch < 4; ++ch) {
                        const float out = src[ch] + float(d[ch]) / 255.0f * (1.0f - std::min(1.0f, src[3]));
                        d[ch] = uint8_t(std::lround(std::clamp(out, 0.0f, 1.0f) * 255.0f));
                    }
                }
            }
        }
    }
}
