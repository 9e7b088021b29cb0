#include "platform/render_still_runs.h"
#include <algorithm>
#include <cmath>
#include "platform/render_backdrop.h"

StillRuns::Composed* StillRuns::find(uint64_t sig) {
    for (auto& c : composed_)
        if (c->sig == sig) return c.get();
    return nullptr;
}

void StillRuns::compose(const std::vector<Scene::Drawn>& drawn, size_t a, size_t b, const ViewFit& fit, Composed& out) {
    out.worth = false;
    run_.assign(drawn.begin() + long(a), drawn.begin() + long(b));
    batch_.build(run_, fit.scale);
    const auto& v = batch_.vertices();
    const float k = fit.scale;
    if (v.empty() || !(k > 0)) return;
    float x0 = v[0].x, y0 = v[0].y, x1 = x0, y1 = y0;
    for (const RenderVertex& p : v) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    // The window's pixels the run touches.
    const int bx = std::max(0, int(std::floor(x0 * k + fit.off_x)));
    const int by = std::max(0, int(std::floor(y0 * k + fit.off_y)));
    const int ex = std::min(fit.win_w, int(std::ceil(x1 * k + fit.off_x)));
    const int ey = std::min(fit.win_h, int(std::ceil(y1 * k + fit.off_y)));
    // Within one atlas page, so the image is never one that GL would refuse.
    if (ex <= bx || ey <= by || ex - bx > store_.page_size() || ey - by > store_.page_size()) return;
    // Worth it only where the sprites overlap: one image must cost well under their fill.
    const double fill = batch_.fill_within(x0, y0, x1, y1) * double(k) * double(k);
    if (double(ex - bx) * double(ey - by) > 0.7 * fill) return;
    Image canvas(ex - bx, ey - by);
    compose_triangles(batch_, store_, k, fit.off_x - float(bx), fit.off_y - float(by), canvas, 0, canvas.h);
    out.tex = make_texture(std::move(canvas));
    out.tex->premultiplied = true;
    out.sprite = std::make_unique<Sprite>();
    out.sprite->texture = out.tex;
    out.sprite->centered = false;
    out.sprite->layer = drawn[a].s->layer;
    // A texel per window pixel, its corner on the pixel grid: sampled at texel centres.
    const float m[6] = {1 / k, 0, 0, 1 / k, (float(bx) - fit.off_x) / k, (float(by) - fit.off_y) / k};
    std::copy(m, m + 6, out.m);
    out.worth = true;
    ++compositions_;
}

int StillRuns::apply(std::vector<Scene::Drawn>& drawn, size_t from, const ViewFit& fit) {
    for (auto& c : composed_) c->used = false;
    seen_next_.clear();
    int shown = 0;
    size_t w = from;
    for (size_t i = from; i < drawn.size();) {
        if (!drawn[i].s->still) {
            drawn[w++] = drawn[i++];
            continue;
        }
        size_t b = i;
        while (b < drawn.size() && drawn[b].s->still) ++b;
        const uint64_t sig = drawn_signature(drawn, i, b, fit);
        Composed* c = find(sig);
        if (!c && std::find(seen_.begin(), seen_.end(), sig) != seen_.end()) {
            composed_.push_back(std::make_unique<Composed>());
            c = composed_.back().get();
            c->sig = sig;
            compose(drawn, i, b, fit, *c);
        }
        if (!c) seen_next_.push_back(sig);  // composed if it looks the same next frame
        if (c) c->used = true;
        if (c && c->worth) {
            Scene::Drawn d{};
            d.s = c->sprite.get();
            std::copy(c->m, c->m + 6, d.m);
            d.tint = Color(1, 1, 1, 1);
            d.opacity = 1;
            drawn[w++] = d;
            ++shown;
        } else {
            for (size_t j = i; j < b; ++j) drawn[w++] = drawn[j];
        }
        i = b;
    }
    drawn.resize(w);
    // What this frame did not show is gone: its image is released with it.
    composed_.erase(std::remove_if(composed_.begin(), composed_.end(), [](const auto& c) { return !c->used; }),
                    composed_.end());
    seen_.swap(seen_next_);
    return shown;
}
