// Turning the scene into vertices and draw calls, on the CPU alone: no GL here, so the
// batch can be measured and tested without a context.
#pragma once
#include <cstdint>
#include <cstddef>
#include <vector>
#include "platform/render_atlas.h"
#include "platform/scene.h"

// One vertex. Positions in field units; texture coordinates in texels of the surface.
// Colour is premultiplied: additive sprites carry alpha 0, so one blend function
// (one, one minus source alpha) serves both blend modes and never splits a batch. Sampling
// needs no bounds: every entry's gutter repeats its edge.
struct RenderVertex {
    float x, y;
    float u, v;
    float tpp_x, tpp_y;         // texels per screen pixel, for the pixel-art sampler
    float r, g, b, a;
};

// One draw call: indices are relative to first_vertex (GL ES 2 has no base vertex), the
// start of the window of vertices it shares with the calls around it.
struct DrawCmd {
    int surface = -1;
    uint32_t first_vertex = 0;
    uint32_t first_index = 0;
    uint32_t index_count = 0;
    // Vertex colour alone (a soft mesh on the white texels): drawn by a program that reads
    // no texture, the same picture at a fraction of the fill's cost.
    bool flat = false;
};

class SpriteBatch {
public:
    explicit SpriteBatch(TextureStore& store) : store_(store) {}

    // Builds the whole frame. px_per_unit: screen pixels per field unit. The sprites from
    // index clip_from on start a draw call of their own, clip_cmd(), so that they can be cut
    // to the field while those before fill the window. Those from overlay_from on start
    // another, overlay_cmd(): with field_ppu set, the sprites between the two are drawn at
    // field_ppu pixels a unit into a target of their own (render_target.h), the rest at
    // px_per_unit.
    void build(const std::vector<Scene::Drawn>& drawn, float px_per_unit, size_t clip_from = 0,
               size_t overlay_from = SIZE_MAX, float field_ppu = 0);
    size_t clip_cmd() const { return clip_cmd_; }
    size_t overlay_cmd() const { return overlay_cmd_; }

    const std::vector<RenderVertex>& vertices() const { return verts_; }
    const std::vector<uint16_t>& indices() const { return idx_; }
    const std::vector<DrawCmd>& cmds() const { return cmds_; }
    int sprites() const { return sprites_; }
    // Field units² of the rectangle that the frame's triangles cover, overlaps counted:
    // its fill. Walks every triangle, for measurements rather than every frame.
    double fill_within(float x0, float y0, float x1, float y1) const;

private:
    struct Paint { float r, g, b, a; };
    DrawCmd& cmd_for(int surface, size_t nverts, bool flat = false);
    // false: nothing shows. smooth: a halo, sampled bilinearly over its whole margin.
    bool sprite_quad(const Scene::Drawn& d, const TexPlace& p, const Paint& paint, bool smooth);
    void shapes(const Scene::Drawn& d, const Canvas& c, float opacity);
    void shape_vertex(const float m[6], float x, float y, const Paint& paint);
    void polyline(const Scene::Drawn& d, const Canvas& c, const Canvas::Cmd& k, const Paint& paint);
    void radial(const Scene::Drawn& d, const Canvas& c, const Canvas::Cmd& k, const Paint& paint);

    TextureStore& store_;
    std::vector<RenderVertex> verts_;
    std::vector<uint16_t> idx_;
    std::vector<DrawCmd> cmds_;
    std::vector<Vec2> pts_, offs_;   // polyline scratch
    TexPlace white_;
    float white_u_ = 0, white_v_ = 0;
    float ppu_ = 1;
    int sprites_ = 0;
    size_t clip_cmd_ = 0;
    size_t overlay_cmd_ = 0;
    bool split_ = false;   // the next sprite starts a new draw call
    size_t window_ = 0;    // first vertex of the current index window
};
