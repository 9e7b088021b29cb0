// The neon glow, baked on the CPU: a soft halo in the glow colour around every opaque pixel
// of a texture. The renderer draws it as a layer of its own beneath the texture's pixels,
// sampled smoothly while the pixels stay crisp; it is baked once per texture, material and
// texture change. This is the game's neon_glow: the four material parameters in, the look out.
#pragma once
#include <vector>
#include "platform/image.h"

// Straight alpha in, premultiplied alpha out (what the renderer samples and blends).
void premultiply(const Image& src, Image& out);

class GlowBaker {
public:
    // The halo alone, premultiplied, on an image `margin(...)` texels larger than `src` on
    // every side, so no halo is ever cut off by the texture's own border. Its light adds to
    // what lies below and covers only part of it. Inside holes of the shape (transparent
    // texels the shape encloses) it is dimmer, so a hole still reads as one.
    void bake_halo(const Image& src, const GlowMaterial& m, Image& out);
    // The look in one image of the size of `src`: its pixels over the halo, which stops at
    // the border. What the two layers drawn one over the other show inside the texture.
    void bake(const Image& src, const GlowMaterial& m, Image& out);

    // Texels of halo around the texture on each side: the radius and one texel more, over
    // which it fades to nothing.
    static int margin(const GlowMaterial& m, int w, int h);
    // Halo radius in real texels along each axis. The material was made for a texture of
    // `tex_size` pixels; a texture of another size stretches the radius with it.
    static Vec2 radius_texels(const GlowMaterial& m, int w, int h);

private:
    std::vector<float> col_, dist_;
    std::vector<unsigned char> solid_, outside_;
    std::vector<int> todo_;
    Image halo_;
};
