// The still layers at the back of the scene (a backdrop's gradient and glows) composed
// once on the CPU into one image of the window's size, which the GL side then copies to
// the window, a texel per pixel, before everything else: one plain copy a frame instead of a
// screen of filtered, blended fill per layer. The composition
// follows what the GL side draws (same sampling, same blending, eight bits a channel after
// every layer), so the picture stays within a level or two of drawing the layers one by
// one. It is composed a band of rows per frame once the layers have held still for a frame:
// neither the first frame nor a resize waits for it, and until it is whole the layers are
// drawn as usual.
#pragma once
#include <cstdint>
#include <vector>
#include "platform/render_batch.h"
#include "platform/view_fit.h"

// A hash of what the sprites drawn[from, to) show: transforms, paint, textures and their
// versions, halos, shapes, and where the field sits in the window.
uint64_t drawn_signature(const std::vector<Scene::Drawn>& drawn, size_t from, size_t to, const ViewFit& fit);
// Rasterises the batch's triangles into rows [y0, y1) of a premultiplied canvas as the GL
// side would blend them, alpha included. k: pixels per field unit; (off_x, off_y): where
// field unit 0, 0 falls on the canvas.
void compose_triangles(const SpriteBatch& batch, TextureStore& store, float k, float off_x, float off_y, Image& canvas,
                       int y0, int y1);

class BackdropCache {
public:
    explicit BackdropCache(TextureStore& store);

    // drawn[0, still) are the still layers of this frame. Composes the next band of rows
    // when they changed or are not whole yet; true when image() stands for them now.
    bool update(const std::vector<Scene::Drawn>& drawn, size_t still, const ViewFit& fit);
    // The composed window, opaque, top row first (whole after update returned true).
    const Image& image() const { return canvas_; }
    uint64_t version() const { return uint64_t(compositions_); }  // changes with each new image
    // Rows composed per frame for a window `h` pixels high.
    static int rows_per_frame(int h);
    int compositions() const { return compositions_; }   // finished since start-up

private:
    TextureStore& store_;
    SpriteBatch batch_;               // the still layers as triangles, kept while composing
    std::vector<Scene::Drawn> still_;
    Image canvas_;                    // premultiplied, over the black of a cleared frame
    ViewFit fit_;
    uint64_t sig_ = 0;
    int next_row_ = -1;               // -1: waiting for the layers to hold still
    bool whole_ = false;
    int compositions_ = 0;
};
