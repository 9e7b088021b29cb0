// Turning character masks into textures, and the shared glow materials.
#include <algorithm>
#include <cmath>
#include "core/format.h"
#include "gfx/look.h"

// Each mask character becomes a px by px square inside a border of pad characters: a 3 x 7 mask
// with pad 1 and px 2 gives an image of 10 x 18. The first row sets the width, so longer rows are
// cut and shorter ones leave their right end unpainted.
TexturePtr Look::tex(const MaskRows& rows, const MaskPalette& palette, int pad, int px) {
    // A negative border or a pixel size below 1 would ask for an impossible image.
    pad = std::max(0, pad);
    px = std::max(1, px);
    int h = int(rows.size());
    int w = h ? int(rows[0].size()) : 0;
    Image img((w + 2 * pad) * px, (h + 2 * pad) * px);
    for (int y = 0; y < h; ++y) {
        const std::string& row = rows[size_t(y)];
        for (int x = 0; x < w && x < int(row.size()); ++x) {
            auto it = palette.find(row[size_t(x)]);
            if (it != palette.end()) img.fill_rect((x + pad) * px, (y + pad) * px, px, px, it->second);
        }
    }
    return make_texture(std::move(img));
}

// Gives every character but the dot the same colour, then goes through tex with the TEX_PAD border
// that glow() counts on.
TexturePtr Look::mono(const MaskRows& rows, Color col, int px) {
    MaskPalette pal;
    for (const auto& r : rows)
        for (char c : r)
            if (c != '.') pal[c] = col;
    return tex(rows, pal, TEX_PAD, px);
}

static std::string hex_rgba(const Color& c) {
    auto b = [](float v) { return int(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255.0f)); };
    return fmt("%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
}

// Equal arguments return the same shared material, so changing one returned here changes it for
// every sprite that holds it. Any new argument that affects the material must join the key.
MaterialPtr Look::glow(Color col, Vec2 mask_size, double radius, double strength, int px) {
    std::string key = fmt("%s|%gx%g|%g|%g|%d", hex_rgba(col).c_str(), mask_size.x, mask_size.y, radius, strength, px);
    auto it = glow_cache.find(key);
    if (it != glow_cache.end()) return it->second;
    auto m = std::make_shared<GlowMaterial>();
    m->glow_color = col;
    // Has to equal the size tex() produces for this mask with a border of TEX_PAD and the same px.
    m->tex_size = {(mask_size.x + 2 * TEX_PAD) * px, (mask_size.y + 2 * TEX_PAD) * px};
    m->glow_radius = float(radius * px);
    m->glow_strength = float(strength);
    glow_cache[key] = m;
    return m;
}

// Takes sizes already in texture pixels, adds no border and skips the cache: each call makes a
// material of its own.
MaterialPtr Look::glow_px(Color col, Vec2 tex_size, double radius, double strength) {
    auto m = std::make_shared<GlowMaterial>();
    m->glow_color = col;
    m->tex_size = tex_size;
    m->glow_radius = float(radius);
    m->glow_strength = float(strength);
    return m;
}
