// RGBA8 pixels on the CPU, and the shared texture that wraps them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "platform/types.h"

struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> px;  // w * h * 4, rows top first
    Image() = default;
    Image(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * h_ * 4, 0) {}
    uint8_t* at(int x, int y) { return &px[(size_t(y) * w + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &px[(size_t(y) * w + x) * 4]; }
    void set(int x, int y, const Color& c);
    void fill_rect(int x, int y, int rw, int rh, const Color& c);
};

// Writes a PNG; returns 0 on success, non-zero otherwise.
int write_png(const std::string& path, const Image& img);

// A texture holds its image; the renderer uploads it on first use (nearest sampling).
// Builders never change an image after the texture has been handed out, except through
// `replace`, which marks it for upload again when the new pixels differ.
struct Texture {
    Image image;
    uint64_t id;            // unique, for batching and caches keyed by texture
    unsigned gl_name = 0;   // renderer-owned
    bool dirty = true;
    uint64_t version = 0;   // counts the replacements that changed the pixels
    // Top rows that stand above the line a sprite is placed by (the marks over capitals in
    // a text): the sprite's position refers to the image below them.
    int lift = 0;
    bool premultiplied = false;  // the pixels are premultiplied already (a composed image)
    explicit Texture(Image img);
    int width() const { return image.w; }
    int height() const { return image.h; }
    void replace(Image img) {
        if (img.w == image.w && img.h == image.h && img.px == image.px) return;  // nothing to upload
        image = std::move(img);
        dirty = true;
        ++version;
    }
};
using TexturePtr = std::shared_ptr<Texture>;
TexturePtr make_texture(Image img);

// The glow material: the four parameters of the neon glow shader.
struct GlowMaterial {
    Color glow_color{1, 1, 1, 1};
    Vec2 tex_size{1, 1};        // texture pixels of the texture it was made for
    float glow_radius = 0;      // texture pixels
    float glow_strength = 0;
    uint64_t id;
    GlowMaterial();
};
using MaterialPtr = std::shared_ptr<GlowMaterial>;
