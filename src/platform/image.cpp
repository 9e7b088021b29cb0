/*
 * Converts colours between hex text, floats and RGBA8 bytes, writes pixels within an image's
 * bounds, saves images as PNG, and numbers textures and glow materials from one shared counter.
 */
#include "platform/image.h"
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <stb_image_write.h>

// Atomic, so objects made on different threads still get distinct ids; a texture and a material
// never share one.
static std::atomic<uint64_t> g_next_id{1};

static uint8_t to_byte(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    // Rounds to nearest: 0.5 gives 127.5, stored as 128.
    return uint8_t(std::lround(v * 255.0f));
}

// Null, short or non-hex input gives a default Color; characters after the sixth digit are
// ignored. "#FF8000" gives 1, 128/255, 0, alpha 1.
Color Color::hex(const char* s) {
    if (!s) return {};
    if (*s == '#') ++s;
    if (std::strlen(s) < 6) return {};
    unsigned v = 0;
    for (int i = 0; i < 6; ++i) {
        char c = s[i];
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10
              : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (d < 0) return {};
        v = v * 16 + unsigned(d);
    }
    return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1.0f};
}

void Image::set(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    uint8_t* p = at(x, y);
    p[0] = to_byte(c.r); p[1] = to_byte(c.g); p[2] = to_byte(c.b); p[3] = to_byte(c.a);
}

void Image::fill_rect(int x, int y, int rw, int rh, const Color& c) {
    // Clipping first keeps the loops inside the image; a zero or negative size fills nothing.
    for (int j = std::max(0, y); j < std::min(h, y + rh); ++j)
        for (int i = std::max(0, x); i < std::min(w, x + rw); ++i) set(i, j, c);
}

int write_png(const std::string& path, const Image& img) {
    if (img.w <= 0 || img.h <= 0) return 1;
    int ok = stbi_write_png(path.c_str(), img.w, img.h, 4, img.px.data(), img.w * 4);
    // stb returns non-zero on success, the reverse of this function's result.
    return ok ? 0 : 1;
}

Texture::Texture(Image img) : image(std::move(img)), id(g_next_id++) {}
TexturePtr make_texture(Image img) { return std::make_shared<Texture>(std::move(img)); }
GlowMaterial::GlowMaterial() : id(g_next_id++) {}
