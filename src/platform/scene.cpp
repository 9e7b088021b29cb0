/*
 * Records canvas shapes as commands and keeps the sprite tree that is flattened into a sorted draw
 * list. Canvas calls append to `cmds`, and shapes of variable length also put their points in the
 * shared `points` array. Scene owns the sprites through `sprites_`, while parent and child links
 * are plain pointers. `free` only marks sprites, and `end_frame` destroys them, so pointers in a
 * list from `collect` must not be used after an `end_frame` that deletes their sprites.
 */
#include "platform/scene.h"
#include <algorithm>
#include <cmath>

void Canvas::rect(Vec2 tl, Vec2 size, const Color& c) {
    Cmd k;
    k.kind = Kind::Rect;
    k.color = c;
    k.a = tl; k.b = size;
    cmds.push_back(k);
}

void Canvas::circle(Vec2 centre, float radius, const Color& c, int segments) {
    Cmd k;
    k.kind = Kind::Circle;
    k.color = c;
    // The segment count travels as a float in `b.y`, at least 3 so that the outline encloses an
    // area.
    k.a = centre; k.b = {radius, float(std::max(3, segments))};
    cmds.push_back(k);
}

void Canvas::arc(Vec2 centre, float radius, float a0, float a1, int segments, const Color& c, float width) {
    segments = std::max(1, segments);
    std::vector<Vec2> pts;
    pts.reserve(size_t(segments) + 1);
    // Both ends are included, so 4 segments give 5 points, the last exactly at fraction 1.
    for (int i = 0; i <= segments; ++i) {
        float a = a0 + (a1 - a0) * float(i) / float(segments);
        pts.push_back({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius});
    }
    polyline(pts, c, width);
}

void Canvas::polyline(const std::vector<Vec2>& pts, const Color& c, float width, bool closed) {
    if (pts.size() < 2) return;
    Cmd k;
    k.kind = Kind::Polyline;
    k.color = c;
    k.width = width;
    // An index rather than a pointer, because `points` may reallocate as later shapes are added.
    k.first = uint32_t(points.size());
    k.count = uint32_t(pts.size());
    k.closed = closed;
    points.insert(points.end(), pts.begin(), pts.end());
    cmds.push_back(k);
}

void Canvas::radial(Vec2 centre, const std::vector<Vec2>& rings, const Color& c, int segments, Vec2 keep_tl,
                    Vec2 keep_size) {
    if (rings.size() < 2) return;
    Cmd k;
    k.kind = Kind::Radial;
    k.color = c;
    k.a = centre;
    k.b = {0, float(std::max(3, segments))};
    k.first = uint32_t(points.size());
    // The keep rectangle takes the first two entries, so 3 rings give a count of 5 and the rings
    // start at `first + 2`.
    k.count = uint32_t(rings.size() + 2);
    points.push_back(keep_tl);
    points.push_back(keep_size);
    points.insert(points.end(), rings.begin(), rings.end());
    cmds.push_back(k);
}

float Sprite::tex_w() const {
    if (region_size.x > 0) return region_size.x;
    return texture ? float(texture->width()) : 0.0f;
}
float Sprite::tex_h() const {
    if (region_size.y > 0) return region_size.y;
    return texture ? float(texture->height()) : 0.0f;
}

Sprite* Scene::create(Sprite* parent) {
    auto s = std::make_unique<Sprite>();
    s->order = next_order_++;
    Sprite* raw = s.get();
    sprites_.push_back(std::move(s));
    ++live_;
    // A released parent is ignored and the new sprite becomes a root; a live sprite thus never
    // hangs under a released one.
    if (parent && !parent->freed) {
        raw->parent = parent;
        parent->children.push_back(raw);
    }
    return raw;
}

void Scene::free(Sprite* s) {
    if (!s || s->freed) return;
    // Set before the recursion, so a sprite is counted out of `live_` and queued only once.
    s->freed = true;
    --live_;
    pending_free_.push_back(s);
    for (Sprite* c : s->children) free(c);
}

void Scene::reparent(Sprite* s, Sprite* parent) {
    if (!s || s->freed) return;
    if (s->parent) {
        auto& v = s->parent->children;
        v.erase(std::remove(v.begin(), v.end(), s), v.end());
    }
    s->parent = (parent && !parent->freed) ? parent : nullptr;
    if (s->parent) s->parent->children.push_back(s);
}

void Scene::end_frame() {
    if (pending_free_.empty()) return;
    for (Sprite* s : pending_free_) {
        // Links are cut while every sprite still exists. A released parent needs no cleanup, as it
        // is destroyed in the same pass.
        if (s->parent && !s->parent->freed) {
            auto& v = s->parent->children;
            v.erase(std::remove(v.begin(), v.end(), s), v.end());
        }
    }
    pending_free_.clear();
    sprites_.erase(std::remove_if(sprites_.begin(), sprites_.end(),
                                  [](const std::unique_ptr<Sprite>& s) { return s->freed; }),
                   sprites_.end());
}

// Multiplies the parent's matrix by the sprite's local one. With a parent scaled by 2 at (10, 0),
// a child at (3, 4) lands at (16, 8).
static void compose(const float p[6], const Sprite& s, float out[6]) {
    float c = std::cos(s.rotation), sn = std::sin(s.rotation);
    // local = T(pos) * R * S
    float l0 = c * s.scale.x, l1 = -sn * s.scale.y, l2 = sn * s.scale.x, l3 = c * s.scale.y;
    out[0] = p[0] * l0 + p[1] * l2;
    out[1] = p[0] * l1 + p[1] * l3;
    out[2] = p[2] * l0 + p[3] * l2;
    out[3] = p[2] * l1 + p[3] * l3;
    out[4] = p[0] * s.pos.x + p[1] * s.pos.y + p[4];
    out[5] = p[2] * s.pos.x + p[3] * s.pos.y + p[5];
}

void Scene::collect(std::vector<Drawn>& out) const {
    out.clear();
    // Walk roots in creation order; children inherit transform, tint and opacity. The walk
    // stack is kept between frames so drawing allocates nothing.
    std::vector<WalkItem>& stack = walk_;
    stack.clear();
    static const float ident[6] = {1, 0, 0, 1, 0, 0};
    // Pushed in reverse so that the stack pops the oldest root first.
    for (auto it = sprites_.rbegin(); it != sprites_.rend(); ++it) {
        const Sprite* s = it->get();
        if (s->parent || s->freed || !s->visible) continue;
        WalkItem item{s, {}, s->tint, s->opacity};
        compose(ident, *s, item.m);
        stack.push_back(item);
    }
    while (!stack.empty()) {
        WalkItem it = stack.back();
        stack.pop_back();
        Drawn d{it.s, {}, it.tint, it.op};
        std::copy(it.m, it.m + 6, d.m);
        // The shift goes into the output copy, not into `it.m`, so children don't inherit it and
        // each sprite moves at most once. The default range 1..0 matches no layer.
        if (it.s->layer >= shift_from && it.s->layer <= shift_to) {
            d.m[4] += shift.x;
            d.m[5] += shift.y;
        }
        out.push_back(d);
        for (auto c = it.s->children.rbegin(); c != it.s->children.rend(); ++c) {
            const Sprite* ch = *c;
            // Skipping a child here drops its whole subtree, since its children are never pushed.
            if (ch->freed || !ch->visible) continue;
            WalkItem ci{ch, {}, Color{it.tint.r * ch->tint.r, it.tint.g * ch->tint.g, it.tint.b * ch->tint.b,
                                  it.tint.a * ch->tint.a},
                    it.op * ch->opacity};
            compose(it.m, *ch, ci.m);
            stack.push_back(ci);
        }
    }
    // Layers are absolute, so a child on a lower layer than its parent is drawn before it.
    std::stable_sort(out.begin(), out.end(), [](const Drawn& a, const Drawn& b) {
        if (a.s->layer != b.s->layer) return a.s->layer < b.s->layer;
        return a.s->order < b.s->order;
    });
}
