// Canvas shapes as triangles on the white texels, so they batch with the sprites.
#include <algorithm>
#include <cmath>
#include <vector>
#include "platform/render_batch.h"

namespace {
constexpr int MAX_CIRCLE_SEGMENTS = 512;
constexpr size_t MAX_POLY_POINTS = 30000;  // two vertices each must fit one batch
}

void SpriteBatch::shape_vertex(const float m[6], float x, float y, const Paint& paint) {
    RenderVertex v;
    v.x = m[0] * x + m[1] * y + m[4];
    v.y = m[2] * x + m[3] * y + m[5];
    v.u = white_u_;
    v.v = white_v_;
    v.tpp_x = v.tpp_y = 1.0f;
    v.r = paint.r; v.g = paint.g; v.b = paint.b; v.a = paint.a;
    verts_.push_back(v);
}

void SpriteBatch::shapes(const Scene::Drawn& d, const Canvas& c, float opacity) {
    const float* m = d.m;
    const bool add = d.s->blend == Blend::Add;
    for (const Canvas::Cmd& k : c.cmds) {
        float alpha = k.color.a * d.tint.a * opacity;
        if (!(alpha > 0)) continue;
        Paint paint{std::max(0.0f, k.color.r * d.tint.r) * alpha, std::max(0.0f, k.color.g * d.tint.g) * alpha,
                    std::max(0.0f, k.color.b * d.tint.b) * alpha, add ? 0.0f : std::min(alpha, 1.0f)};
        switch (k.kind) {
            case Canvas::Kind::Rect: {
                DrawCmd& dc = cmd_for(white_.surface, 4);
                const uint16_t base = uint16_t(verts_.size() - dc.first_vertex);
                shape_vertex(m, k.a.x, k.a.y, paint);
                shape_vertex(m, k.a.x + k.b.x, k.a.y, paint);
                shape_vertex(m, k.a.x + k.b.x, k.a.y + k.b.y, paint);
                shape_vertex(m, k.a.x, k.a.y + k.b.y, paint);
                const uint16_t q[6] = {0, 1, 2, 0, 2, 3};
                for (uint16_t i : q) idx_.push_back(uint16_t(base + i));
                dc.index_count += 6;
                break;
            }
            case Canvas::Kind::Circle: {
                const float r = k.b.x;
                if (!(r > 0)) break;
                const int n = std::clamp(int(k.b.y), 3, MAX_CIRCLE_SEGMENTS);
                DrawCmd& dc = cmd_for(white_.surface, size_t(n) + 1);
                const uint16_t base = uint16_t(verts_.size() - dc.first_vertex);
                shape_vertex(m, k.a.x, k.a.y, paint);
                for (int i = 0; i < n; ++i) {
                    float a = 6.28318531f * float(i) / float(n);
                    shape_vertex(m, k.a.x + std::cos(a) * r, k.a.y + std::sin(a) * r, paint);
                }
                for (int i = 0; i < n; ++i) {
                    idx_.push_back(base);
                    idx_.push_back(uint16_t(base + 1 + i));
                    idx_.push_back(uint16_t(base + 1 + (i + 1) % n));
                }
                dc.index_count += uint32_t(n) * 3;
                break;
            }
            case Canvas::Kind::Polyline: polyline(d, c, k, paint); break;
            case Canvas::Kind::Radial: radial(d, c, k, paint); break;
        }
    }
}

void SpriteBatch::polyline(const Scene::Drawn& d, const Canvas& c, const Canvas::Cmd& k, const Paint& paint) {
    const float hw = k.width * 0.5f;
    if (!(hw > 0) || k.first >= c.points.size()) return;
    const size_t end = std::min(c.points.size(), size_t(k.first) + k.count);
    pts_.clear();
    for (size_t i = k.first; i < end && pts_.size() < MAX_POLY_POINTS; ++i) {
        Vec2 p = c.points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        // Repeated points have no direction; they would give the strip no normal.
        if (!pts_.empty() && (p - pts_.back()).length() < 1e-4f) continue;
        pts_.push_back(p);
    }
    // A line that ends where it began (a full arc) is a ring: joined there too, no notch.
    bool closed = k.closed;
    if (pts_.size() > 3 && (pts_.front() - pts_.back()).length() < 1e-3f) {
        pts_.pop_back();
        closed = true;
    }
    const size_t n = pts_.size();
    if (n < 2) return;
    if (n < 3) closed = false;
    const size_t segs = closed ? n : n - 1;
    auto normal = [&](size_t i) {  // of the segment from point i to the next
        Vec2 dir = (pts_[(i + 1) % n] - pts_[i]).normalized();
        return Vec2{-dir.y, dir.x};
    };
    // Mitred joins, the mitre cut at twice the half width so sharp turns stay bounded.
    offs_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        bool has_prev = closed || i > 0, has_next = closed || i + 1 < n;
        Vec2 nn = has_next ? normal(i) : normal(i - 1);
        Vec2 np = has_prev ? normal((i + n - 1) % n) : nn;
        Vec2 mit = np + nn;
        float ml = mit.length();
        if (ml < 1e-3f) {
            offs_[i] = nn * hw;
            continue;
        }
        mit = mit / ml;
        float dot = mit.x * nn.x + mit.y * nn.y;
        offs_[i] = mit * (hw / std::max(dot, 0.5f));
    }
    DrawCmd& dc = cmd_for(white_.surface, n * 2);
    const uint16_t base = uint16_t(verts_.size() - dc.first_vertex);
    for (size_t i = 0; i < n; ++i) {
        shape_vertex(d.m, pts_[i].x + offs_[i].x, pts_[i].y + offs_[i].y, paint);
        shape_vertex(d.m, pts_[i].x - offs_[i].x, pts_[i].y - offs_[i].y, paint);
    }
    for (size_t i = 0; i < segs; ++i) {
        uint16_t l0 = uint16_t(base + 2 * i), r0 = uint16_t(l0 + 1);
        uint16_t l1 = uint16_t(base + 2 * ((i + 1) % n)), r1 = uint16_t(l1 + 1);
        const uint16_t q[6] = {l0, r0, r1, l0, r1, l1};
        idx_.insert(idx_.end(), q, q + 6);
    }
    dc.index_count += uint32_t(segs) * 6;
}


namespace {
// Pieces round for each ring of a radial mesh: the mesh's count halved, in whole halvings,
// as far as its bands allow. A band's colour is straight between its rings, so a chord
// short of the circle shows the profile a little further out; where a band's alpha changes
// slowly that is under half a level of 255, and fewer, bigger pieces cost the rasteriser
// less at their edges. A ring has at least the pieces of the ring inside it, so each band
// joins a ring to one with a whole multiple of its pieces.
std::vector<int> ring_segments(const Vec2* rings, size_t n_rings, int n, float brightest) {
    std::vector<int> need(n_rings, 3);
    for (size_t r = 0; r + 1 < n_rings; ++r) {
        const float r0 = rings[r].x, r1 = rings[r + 1].x;
        int c = n;
        if (r1 > r0 && r0 >= 0) {
            const float slope = std::fabs(std::max(0.0f, rings[r + 1].y) - std::max(0.0f, rings[r].y)) / (r1 - r0);
            const float level = slope * r1 * brightest * 255.0f;  // levels per unit of chord sag / r1
            while (c % 2 == 0 && c / 2 >= 8 && level * (1.0f - std::cos(3.14159265f / float(c / 2))) < 0.5f) c /= 2;
        }
        need[r] = std::max(need[r], c);
        need[r + 1] = std::max(need[r + 1], c);
    }
    for (size_t r = 1; r < n_rings; ++r) need[r] = std::max(need[r], need[r - 1]);
    return need;
}
}  // namespace

void SpriteBatch::radial(const Scene::Drawn& d, const Canvas& c, const Canvas::Cmd& k, const Paint& paint) {
    if (k.count < 4 || size_t(k.first) + k.count > c.points.size()) return;
    const Vec2 keep0 = c.points[k.first], keep1 = keep0 + c.points[k.first + 1];
    const Vec2* rings = &c.points[k.first + 2];
    const size_t n_rings = k.count - 2;
    const int n = std::clamp(int(k.b.y), 3, MAX_CIRCLE_SEGMENTS);
    const std::vector<int> segs =
        ring_segments(rings, n_rings, n, std::max({paint.r, paint.g, paint.b, paint.a}));
    auto on_ring = [&](float r, int count, int i) {
        const float t = 6.28318531f * float(i) / float(count);
        return k.a + Vec2{std::cos(t), std::sin(t)} * r;
    };
    // Each piece between two rings and one of the inner ring's pieces is drawn on its own,
    // so one wholly outside `keep` costs nothing; its corners carry their ring's alpha. Its
    // outer edge has the outer ring's pieces: a fan from the inner corner.
    std::vector<Vec2> q;
    for (size_t r = 0; r + 1 < n_rings; ++r) {
        const float r0 = rings[r].x, r1 = rings[r + 1].x;
        if (!(r1 > r0) || !(r0 >= 0)) continue;
        const float a0 = std::max(0.0f, rings[r].y), a1 = std::max(0.0f, rings[r + 1].y);
        if (!(a0 > 0) && !(a1 > 0)) continue;
        const Paint p0{paint.r * a0, paint.g * a0, paint.b * a0, std::min(1.0f, paint.a * a0)};
        const Paint p1{paint.r * a1, paint.g * a1, paint.b * a1, std::min(1.0f, paint.a * a1)};
        const int inner = segs[r], per = segs[r + 1] / segs[r];
        for (int i = 0; i < inner; ++i) {
            q.clear();  // the inner pair, then the outer edge
            q.push_back(on_ring(r0, inner, i));
            q.push_back(on_ring(r0, inner, i + 1));
            for (int j = 0; j <= per; ++j) q.push_back(on_ring(r1, segs[r + 1], i * per + j));
            float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
            for (const Vec2& v : q) {
                x0 = std::min(x0, v.x); x1 = std::max(x1, v.x);
                y0 = std::min(y0, v.y); y1 = std::max(y1, v.y);
            }
            if (x1 < keep0.x || x0 > keep1.x || y1 < keep0.y || y0 > keep1.y) continue;
            DrawCmd& dc = cmd_for(white_.surface, q.size(), true);
            const uint16_t base = uint16_t(verts_.size() - dc.first_vertex);
            for (size_t v = 0; v < q.size(); ++v) shape_vertex(d.m, q[v].x, q[v].y, v < 2 ? p0 : p1);
            for (int j = 0; j < per; ++j) {
                const uint16_t ix[3] = {0, uint16_t(2 + j), uint16_t(3 + j)};
                for (uint16_t t : ix) idx_.push_back(uint16_t(base + t));
            }
            const uint16_t last[3] = {0, uint16_t(2 + per), 1};
            for (uint16_t t : last) idx_.push_back(uint16_t(base + t));
            dc.index_count += uint32_t(per + 1) * 3;
        }
    }
}
