// The neon glow, baked on the CPU: a texture's own pixels over a soft halo in the glow
// colour around every opaque pixel. Baked once per texture, material and texture change,
// so drawing a glowing sprite costs one sample per pixel like any other sprite. This is
// the game's neon_glow: the four material parameters in, the look out.
#pragma once
#include <vector>
#include "platform/image.h"

// Straight alpha in, premultiplied alpha out (what the renderer samples and blends).
void premultiply(const Image& src, Image& out);

class GlowBaker {
public:
    // `out` gets the size of `src`: the halo stays inside the sprite's rectangle, in the
    // transparent border the masks leave for it. Premultiplied alpha.
    void bake(const Image& src, const GlowMaterial& m, Image& out);

    // Halo radius in real texels along each axis. The material was made for a texture of
    // `tex_size` pixels; a texture of another size stretches the radius with it.
    static Vec2 radius_texels(const GlowMaterial& m, int w, int h);

private:
    std::vector<float> col_, dist_;
};
