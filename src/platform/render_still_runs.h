// Runs of still sprites above the backdrop (a logo, its coloured copies and their halos:
// six large blended quads over one another) composed once on the CPU into one image at
// the window's resolution, then drawn as a single quad a texel per pixel. Composed the
// way the GL side blends (see compose_triangles), so the picture stays within a level or
// two of drawing the sprites one by one. A run is composed once it has held still for a
// frame and drawn as it is on any frame it changes: a run that moves costs nothing extra.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "platform/render_batch.h"
#include "platform/view_fit.h"

class StillRuns {
public:
    explicit StillRuns(TextureStore& store) : store_(store) {}

    // Replaces every composed run of still sprites in drawn[from, end) by its one image.
    // Returns how many runs are drawn composed this frame.
    int apply(std::vector<Scene::Drawn>& drawn, size_t from, const ViewFit& fit);
    int compositions() const { return compositions_; }  // made since start-up

private:
    struct Composed {
        uint64_t sig = 0;
        bool worth = false;   // false: composing saves no fill; drawn as it is
        TexturePtr tex;
        std::unique_ptr<Sprite> sprite;
        float m[6] = {1, 0, 0, 1, 0, 0};
        bool used = false;
    };
    Composed* find(uint64_t sig);
    void compose(const std::vector<Scene::Drawn>& drawn, size_t a, size_t b, const ViewFit& fit, Composed& out);

    TextureStore& store_;
    SpriteBatch batch_{store_};
    std::vector<Scene::Drawn> run_;
    std::vector<std::unique_ptr<Composed>> composed_;
    std::vector<uint64_t> seen_, seen_next_;  // runs of the last frame not composed yet
    int compositions_ = 0;
};
