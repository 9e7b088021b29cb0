/*
 * Reduces a scene to one number, so that two frames can be compared without drawing them.
 * SceneDigest::of collects the sprites and feeds their drawing state, in order, to a Hasher;
 * textures go in as hashes cached per id. The order and number of words fed are part of the
 * result, so changing either changes the digests.
 */
#include "digest.h"
#include <cmath>
#include <cstdio>
#include <cstring>

void Hasher::real(float f) {
    if (f == 0) f = 0;  // -0 and 0 draw alike
    // NaN has many bit patterns; one is chosen for all.
    if (std::isnan(f)) f = NAN;
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    word(bits);
}

// Eleven bytes make one full word and a tail of three. The length is not fed in, so callers add it
// themselves, as image_hash does with width and height.
void Hasher::bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        word(w);
    }
    uint64_t tail = 0;
    for (size_t k = 0; i < n; ++i, ++k) tail |= uint64_t(p[i]) << (8 * k);
    word(tail);
}

std::string hex(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", (unsigned long long)v);
    return buf;
}

uint64_t image_hash(const Image& img) {
    Hasher h;
    h.word(uint64_t(img.w));
    h.word(uint64_t(img.h));
    h.bytes(img.px.data(), img.px.size());
    return h.value();
}

uint64_t SceneDigest::texture_hash(const Texture& t) {
    auto it = tex_.find(t.id);
    // A cached hash holds only while the version stands still, so a change to the pixels, lift or
    // premultiplied flag must raise it to be seen.
    if (it != tex_.end() && it->second.first == t.version) return it->second.second;
    Hasher h;
    h.word(image_hash(t.image));
    h.word(uint64_t(int64_t(t.lift)));
    h.word(t.premultiplied);
    tex_[t.id] = {t.version, h.value()};
    return h.value();
}

static void color(Hasher& h, const Color& c) {
    h.real(c.r);
    h.real(c.g);
    h.real(c.b);
    h.real(c.a);
}

static void vec(Hasher& h, Vec2 v) {
    h.real(v.x);
    h.real(v.y);
}

SceneDigest::Result SceneDigest::of(const Scene& scene) {
    scene.collect(drawn_);
    Hasher h;
    h.word(uint64_t(int64_t(scene.backdrop_layer)));
    h.word(uint64_t(int64_t(scene.still_layer)));
    for (const Scene::Drawn& d : drawn_) {
        const Sprite& s = *d.s;
        h.word(s.texture ? texture_hash(*s.texture) : 0);
        if (const GlowMaterial* m = s.material.get()) {
            color(h, m->glow_color);
            vec(h, m->tex_size);
            h.real(m->glow_radius);
            h.real(m->glow_strength);
        } else {
            // Marks a sprite without a material, as the 2 below marks one without a canvas.
            h.word(1);
        }
        for (float f : d.m) h.real(f);  // position, scale and rotation, parents applied
        h.word(s.centered);
        vec(h, s.region_pos);
        vec(h, s.region_size);
        h.word(uint64_t(int64_t(s.layer)));
        color(h, d.tint);
        h.real(d.opacity);
        h.word(uint64_t(s.blend));
        h.word(s.still);
        if (const Canvas* c = s.canvas.get()) {
            h.word(c->cmds.size());
            // Points sit in one array shared by the commands, each owning `count` of them from
            // `first`; the second test stops at its end.
            for (const Canvas::Cmd& cmd : c->cmds) {
                h.word(uint64_t(cmd.kind));
                color(h, cmd.color);
                h.real(cmd.width);
                vec(h, cmd.a);
                vec(h, cmd.b);
                h.word(cmd.closed);
                for (uint32_t i = cmd.first; i < cmd.first + cmd.count && i < c->points.size(); ++i)
                    vec(h, c->points[i]);
            }
        } else {
            h.word(2);
        }
    }
    return {h.value(), drawn_.size()};
}
