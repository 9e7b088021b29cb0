#include "platform/render_batch.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr size_t MAX_BATCH_VERTS = 65536;  // 16-bit indices
}

DrawCmd& SpriteBatch::cmd_for(int surface, size_t nverts) {
    // Indices count from the start of a window of vertices that the GL side binds once; a
    // new window opens only when 16-bit indices cannot reach further. Binding the vertices
    // again for every draw call would cost state changes (and the software rasteriser
    // compiles new vertex code for new offsets).
    const bool full = verts_.size() - window_ + nverts > MAX_BATCH_VERTS;
    if (full) window_ = verts_.size();
    if (cmds_.empty() || split_ || full || cmds_.back().surface != surface) {
        DrawCmd c;
        c.surface = surface;
        c.first_vertex = uint32_t(window_);
        c.first_index = uint32_t(idx_.size());
        cmds_.push_back(c);
        split_ = false;
    }
    return cmds_.back();
}

void SpriteBatch::build(const std::vector<Scene::Drawn>& drawn, float px_per_unit, size_t clip_from) {
    verts_.clear();
    idx_.clear();
    cmds_.clear();
    window_ = 0;
    sprites_ = 0;
    clip_cmd_ = 0;
    split_ = false;
    ppu_ = px_per_unit > 0 ? px_per_unit : 1.0f;
    white_ = store_.white();
    white_u_ = float(white_.x) + float(white_.w) * 0.5f;
    white_v_ = float(white_.y) + float(white_.h) * 0.5f;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const Scene::Drawn& d = drawn[i];
        if (i == clip_from && i > 0) {
            clip_cmd_ = cmds_.size();
            split_ = true;
        }
        const Sprite& s = *d.s;
        float alpha = d.tint.a * d.opacity;
        if (!(alpha > 0)) continue;
        bool drew = false;
        if (s.texture) {
            float add = s.blend == Blend::Add ? 0.0f : 1.0f;
            Paint paint{std::max(0.0f, d.tint.r) * alpha, std::max(0.0f, d.tint.g) * alpha,
                        std::max(0.0f, d.tint.b) * alpha, std::min(alpha, 1.0f) * add};
            // A glow is a layer of its own beneath the pixels: smooth, and as large as the halo.
            TexPlace p;
            if (TextureStore::glowing(s.material) && store_.resolve(s.texture, s.material, p))
                drew = sprite_quad(d, p, paint, true);
            if (store_.resolve(s.texture, nullptr, p)) drew = sprite_quad(d, p, paint, false) || drew;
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

    const float rx = s.region_size.x > 0 ? s.region_pos.x : 0.0f;
    const float ry = s.region_size.y > 0 ? s.region_pos.y : 0.0f;
    // The texels to draw, in the entry's own coordinates: the region, and for a halo its
    // margin all round (the entry holds the texture `margin` texels in from its corner).
    const float k = float(p.margin);
    const float ea = std::clamp(rx, 0.0f, float(p.w)), eb = std::clamp(rx + tw + 2 * k, 0.0f, float(p.w));
    const float ec = std::clamp(ry, 0.0f, float(p.h)), ed = std::clamp(ry + th + 2 * k, 0.0f, float(p.h));
    // Sampling is kept inside them, half a texel in from the edge.
    float cu0 = float(p.x) + ea + 0.5f, cu1 = float(p.x) + eb - 0.5f;
    float cv0 = float(p.y) + ec + 0.5f, cv1 = float(p.y) + ed - 0.5f;
    if (cu1 < cu0) cu0 = cu1 = (cu0 + cu1) * 0.5f;
    if (cv1 < cv0) cv0 = cv1 = (cv0 + cv1) * 0.5f;

    // Cut the quad to the texels that show: the transparent border costs no fill.
    const float ka = std::max(ea, float(p.cx0)), kb = std::min(eb, float(p.cx1));
    const float kc = std::max(ec, float(p.cy0)), kd = std::min(ed, float(p.cy1));
    if (!(ka < kb && kc < kd)) return false;
    const float qx0 = x0 - k + (ka - rx), qx1 = x0 - k + (kb - rx), qy0 = y0 - k + (kc - ry), qy1 = y0 - k + (kd - ry);
    const float qu0 = float(p.x) + ka, qu1 = float(p.x) + kb, qv0 = float(p.y) + kc, qv1 = float(p.y) + kd;
    // A halo is sampled smoothly (one texel per pixel to the sampler is plain bilinear);
    // the pixels themselves stay crisp.
    const float tpp_x = smooth ? 1.0f : 1.0f / lx, tpp_y = smooth ? 1.0f : 1.0f / ly;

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
        v.u0 = cu0; v.v0 = cv0; v.u1 = cu1; v.v1 = cv1;
        verts_.push_back(v);
    }
    const uint16_t q[6] = {0, 1, 2, 0, 2, 3};
    for (uint16_t k : q) idx_.push_back(uint16_t(base + k));
    c.index_count += 6;
    return true;
}
