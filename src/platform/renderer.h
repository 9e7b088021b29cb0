// OpenGL ES 2.0 renderer for the scene. The CPU half (batch building, render_batch.h, and
// the texture atlas with the baked glow, render_atlas.h) is separate from the GL half so
// that it can be measured and tested without a context.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "platform/scene.h"

struct RenderStats {
    int sprites = 0;      // sprites drawn
    int draw_calls = 0;
    int vertices = 0;
    double build_ms = 0;  // batch building, last frame
    int surfaces = 0;     // GL textures in use (atlas pages and big textures)
    int glow_bakes = 0;   // halos baked since start-up
    int64_t uploads = 0;  // texture uploads to GL (whole or rows) since start-up
    bool still_cached = false;  // the still layers were drawn as their composed texture
    int still_compositions = 0; // times they were composed since start-up
    int still_runs = 0;         // runs of still sprites drawn as one composed image
    int run_compositions = 0;   // such images composed since start-up
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current GL ES 2 context. False (and `error()` says why) when shaders fail.
    bool init();
    const std::string& error() const { return error_; }

    // Draws the scene into the current framebuffer of fb_w × fb_h pixels, the field placed
    // by fit_view (view_fit.h): the backdrop fills the window, the rest is cut to the field.
    // Flushes at the end, so the platform can swap at once.
    void draw(const Scene& scene, int fb_w, int fb_h);
    // The last drawn frame (top row first). It is drawn again into an off-screen buffer
    // for this, so it can be read after the window's buffers were swapped.
    bool read_pixels(int fb_w, int fb_h, Image& out);
    // The same for a frame of the window's own size, drawn again into its back buffer.
    bool read_window(int win_w, int win_h, Image& out);
    const RenderStats& stats() const { return stats_; }
    // Windows of pixels the last frame covered inside the window (overlaps counted, the
    // copy of the still layers as one); measured on demand.
    double fill_screens() const;
    // Frees the GL objects while the context is still current; later draws do nothing.
    void release_gl();

    struct Impl;
private:
    std::unique_ptr<Impl> impl_;
    RenderStats stats_;
    std::string error_;
};
