#include "platform/render_batch.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr size_t MAX_BATCH_VERTS = 65536;  // 16-bit indices
}

DrawCmd& SpriteBatch::cmd_for(int surface, size_t nverts, bool flat) {
    // Indices count from the start of a window of vertices that the GL side binds once; a
    // new window opens only when 16-bit indices cannot reach further. Binding the vertices
    // again for every draw call would cost state changes (and the software rasteriser
    // compiles new vertex code for new offsets).
    const bool full = verts_.size() - window_ + nverts > MAX_BATCH_VERTS;
    if (full) window_ = verts_.size();
    if (cmds_.empty() || split_ || full || cmds_.back().surface != surface || cmds_.back().flat != flat) {
        DrawCmd c;
        c.surface = surface;
        c.flat = flat;
        c.first_vertex = uint32_t(window_);
        c.first_index = uint32_t(idx_.size());
        cmds_.push_back(c);
        split_ = false;
    }
    return cmds_.back();
}

void SpriteBatch::build(const std::vector<Scene::Drawn>& drawn, float px_per_unit, size_t clip_from,
                        size_t overlay_from, float field_ppu) {
    verts_.clear();
    idx_.clear();
    cmds_.clear();
    window_ = 0;
    sprites_ = 0;
    clip_cmd_ = 0;
    overlay_cmd_ = 0;
    split_ = false;
    const float window_ppu = px_per_unit > 0 ? px_per_unit : 1.0f;
    ppu_ = window_ppu;
    overlay_from = std::max(overlay_from, clip_from);
    white_ = store_.white();
    white_u_ = float(white_.x) + float(white_.w) * 0.5f;
    white_v_ = float(white_.y) + float(white_.h) * 0.5f;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const Scene::Drawn& d = drawn[i];
        if (i == clip_from) {
            if (i > 0) {
                clip_cmd_ = cmds_.size();
                split_ = true;
            }
            if (field_ppu > 0) ppu_ = field_ppu;
        }
        if (i == overlay_from) {
            overlay_cmd_ = cmds_.size();
            split_ = true;
            ppu_ = window_ppu;
        }
        const Sprite& s = *d.s;
        float alpha = d.tint.a * d.opacity;
        if (!(alpha > 0)) continue;
        bool drew = false;
        if (s.texture) {
            float add = s.blend == Blend::Add ? 0.0f : 1.0f;
            Paint paint{std::max(0.0f, d.tint.r) * alpha, std::max(0.0f, d.tint.g) * alpha,
                        std::max(0.0f, d.tint.b) * alpha, std::min(alpha, 1.0f) * add};
            // A region is held apart in whole texels, so filtering at its edge stays in it.
            TexRegion region;
            if (s.region_size.x > 0 || s.region_size.y > 0)
                region = {int(std::lround(s.region_pos.x)), int(std::lround(s.region_pos.y)),
                          int(std::lround(s.tex_w())), int(std::lround(s.tex_h()))};
            // A glow is a layer of its own beneath the pixels: smooth, and as large as the halo.
            TexPlace p;
            if (TextureStore::glowing(s.material) && store_.resolve(s.texture, s.material, p, region))
                drew = sprite_quad(d, p, paint, true);
            if (store_.resolve(s.texture, nullptr, p, region)) drew = sprite_quad(d, p, paint, false) || drew;
        }
        if (s.canvas && !s.canvas->empty() && white_.surface >= 0) {
            const size_t before = verts_.size();
            shapes(d, *s.canvas, d.opacity);
            drew = drew || verts_.size() > before;
        }
        if (drew) ++sprites_;
    }
    // Every sprite was backdrop: nothing to clip.
    if (clip_from >= drawn.size() && !drawn.empty()) clip_cmd_ = cmds_.size();
    if (overlay_from >= drawn.size()) overlay_cmd_ = cmds_.size();
}

bool SpriteBatch::sprite_quad(const Scene::Drawn& d, const TexPlace& p, const Paint& paint, bool smooth) {
    const Sprite& s = *d.s;
    const float* m = d.m;
    const float tw = s.tex_w(), th = s.tex_h();
    // Screen pixels per texel along the texture's two axes.
    const float lx = std::hypot(m[0], m[2]) * ppu_, ly = std::hypot(m[1], m[3]) * ppu_;
    if (!(tw > 0 && th > 0 && lx > 1e-6f && ly > 1e-6f)) return false;
    // Rows lifted above the anchor (a text's marks over capitals) do not count for it.
    const float lift = s.region_size.y > 0 ? 0.0f : float(s.texture->lift);
    const float x0 = s.centered ? -tw * 0.5f : 0.0f, y0 = (s.centered ? -(th - lift) * 0.5f : 0.0f) - lift;
    const float x1 = x0 + tw, y1 = y0 + th;
    // An upright sprite drawn at a whole number of pixels per texel has its corner moved
    // onto the pixel grid: every texel then covers whole pixels and stays sharp, also for
    // odd sizes drawn centred. Neighbours move by the same rounding, so no seam opens.
    float snap_x = 0, snap_y = 0;
    if (std::fabs(m[1]) < 1e-6f && std::fabs(m[2]) < 1e-6f) {
        if (std::fabs(lx - std::round(lx)) < 1e-3f) {
            float px = (m[0] * (m[0] > 0 ? x0 : x1) + m[4]) * ppu_;
            snap_x = (std::round(px) - px) / ppu_;
        }
        if (std::fabs(ly - std::round(ly)) < 1e-3f) {
            float py = (m[3] * (m[3] > 0 ? y0 : y1) + m[5]) * ppu_;
            snap_y = (std::round(py) - py) / ppu_;
        }
    }

    // The texels to draw, in the entry's own coordinates: all of them (a region has an
    // entry of its own); a halo's entry holds the texture `margin` texels in from its corner.
    const float k = float(p.margin);
    // Cut the quad to the texels that show: the transparent border costs no fill.
    const float ka = std::max(0.0f, float(p.cx0)), kb = std::min(float(p.w), float(p.cx1));
    const float kc = std::max(0.0f, float(p.cy0)), kd = std::min(float(p.h), float(p.cy1));
    if (!(ka < kb && kc < kd)) return false;
    // A halo is sampled smoothly (one texel per pixel to the sampler is plain bilinear);
    // the pixels themselves stay crisp.
    const float tpp_x = smooth ? 1.0f : 1.0f / lx, tpp_y = smooth ? 1.0f : 1.0f / ly;
    // One quad of the entry's texels [ta, tb) × [tc, td).
    auto quad = [&](float ta, float tb, float tc, float td) {
        const float qx0 = x0 - k + ta, qx1 = x0 - k + tb, qy0 = y0 - k + tc, qy1 = y0 - k + td;
        const float qu0 = float(p.x) + ta, qu1 = float(p.x) + tb, qv0 = float(p.y) + tc, qv1 = float(p.y) + td;
        DrawCmd& c = cmd_for(p.surface, 4);
        const uint16_t base = uint16_t(verts_.size() - c.first_vertex);
        const float lxs[4] = {qx0, qx1, qx1, qx0}, lys[4] = {qy0, qy0, qy1, qy1};
        const float us[4] = {qu0, qu1, qu1, qu0}, vs[4] = {qv0, qv0, qv1, qv1};
        for (int i = 0; i < 4; ++i) {
            RenderVertex v;
            v.x = m[0] * lxs[i] + m[1] * lys[i] + m[4] + snap_x;
            v.y = m[2] * lxs[i] + m[3] * lys[i] + m[5] + snap_y;
            v.u = us[i];
            v.v = vs[i];
            v.tpp_x = tpp_x;
            v.tpp_y = tpp_y;
            v.r = paint.r; v.g = paint.g; v.b = paint.b; v.a = paint.a;
            verts_.push_back(v);
        }
        const uint16_t q[6] = {0, 1, 2, 0, 2, 3};
        for (uint16_t i : q) idx_.push_back(uint16_t(base + i));
        c.index_count += 6;
    };
    // An upright sprite with a hollow (a frame) is drawn as four strips round it. Tilted, the
    // strips' corners would meet inside pixels that show, so it stays one quad.
    const bool upright = std::fabs(m[1]) < 1e-6f && std::fabs(m[2]) < 1e-6f;
    if (upright && p.hx1 > p.hx0 && float(p.hx0) > ka && float(p.hx1) < kb && float(p.hy0) > kc && float(p.hy1) < kd) {
        const float hx0 = float(p.hx0), hx1 = float(p.hx1), hy0 = float(p.hy0), hy1 = float(p.hy1);
        quad(ka, kb, kc, hy0);
        quad(ka, hx0, hy0, hy1);
        quad(hx1, kb, hy0, hy1);
        quad(ka, kb, hy1, kd);
    } else {
        quad(ka, kb, kc, kd);
    }
    return true;
}

namespace {
// Area of a triangle's part inside an axis-aligned rectangle (polygon clipping, one side at a time).
double clipped_area(Vec2 a, Vec2 b, Vec2 c, float x0, float y0, float x1, float y1) {
    Vec2 buf[2][12];
    int n = 3;
    buf[0][0] = a; buf[0][1] = b; buf[0][2] = c;
    int cur = 0;
    for (int side = 0; side < 4 && n > 0; ++side) {
        auto inside = [&](Vec2 p) {
            return side == 0 ? p.x >= x0 : side == 1 ? p.x <= x1 : side == 2 ? p.y >= y0 : p.y <= y1;
        };
        auto cross = [&](Vec2 p, Vec2 q) {
            float t = side < 2 ? ((side == 0 ? x0 : x1) - p.x) / (q.x - p.x) : ((side == 2 ? y0 : y1) - p.y) / (q.y - p.y);
            return Vec2{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
        };
        int m = 0;
        for (int i = 0; i < n && m < 11; ++i) {
            Vec2 p = buf[cur][i], q = buf[cur][(i + 1) % n];
            if (inside(p)) buf[1 - cur][m++] = p;
            if (inside(p) != inside(q)) buf[1 - cur][m++] = cross(p, q);
        }
        n = m;
        cur = 1 - cur;
    }
    double area = 0;
    for (int i = 0; i < n; ++i) {
        Vec2 p = buf[cur][i], q = buf[cur][(i + 1) % n];
        area += double(p.x) * q.y - double(q.x) * p.y;
    }
    return std::fabs(area) * 0.5;
}
}  // namespace

double SpriteBatch::fill_within(float x0, float y0, float x1, float y1) const {
    double sum = 0;
    for (const DrawCmd& c : cmds_)
        for (uint32_t i = 0; i + 2 < c.index_count; i += 3) {
            const RenderVertex& a = verts_[c.first_vertex + idx_[c.first_index + i]];
            const RenderVertex& b = verts_[c.first_vertex + idx_[c.first_index + i + 1]];
            const RenderVertex& d = verts_[c.first_vertex + idx_[c.first_index + i + 2]];
            sum += clipped_area({a.x, a.y}, {b.x, b.y}, {d.x, d.y}, x0, y0, x1, y1);
        }
    return sum;
}
