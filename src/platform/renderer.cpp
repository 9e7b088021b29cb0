// Placeholder until the batching renderer lands: clears the frame and reads it back.
#include "platform/renderer.h"
#include <GLES2/gl2.h>

struct Renderer::Impl {};
Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;
bool Renderer::init() { return true; }
void Renderer::draw(const Scene&, int fb_w, int fb_h) {
    glViewport(0, 0, fb_w, fb_h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}
bool Renderer::read_pixels(int fb_w, int fb_h, Image& out) {
    out = Image(fb_w, fb_h);
    std::vector<uint8_t> tmp(size_t(fb_w) * fb_h * 4);
    glReadPixels(0, 0, fb_w, fb_h, GL_RGBA, GL_UNSIGNED_BYTE, tmp.data());
    for (int y = 0; y < fb_h; ++y)
        std::copy(tmp.begin() + size_t(fb_h - 1 - y) * fb_w * 4, tmp.begin() + size_t(fb_h - y) * fb_w * 4,
                  out.px.begin() + size_t(y) * fb_w * 4);
    return glGetError() == GL_NO_ERROR;
}
