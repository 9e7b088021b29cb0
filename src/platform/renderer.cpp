// The GL half: one shader program for every sprite, the atlas uploads, one vertex buffer
// per frame and a draw call per change of texture.
#include "platform/renderer.h"
#include <GLES2/gl2.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include "platform/platform.h"
#include "platform/render_batch.h"

namespace {

const char* VERT_SRC = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec2 a_tpp;
attribute vec4 a_color;
attribute vec4 a_clamp;
uniform vec4 u_view;
varying vec2 v_uv;
varying vec2 v_tpp;
varying vec4 v_color;
varying vec4 v_clamp;
void main() {
    v_uv = a_uv;
    v_tpp = a_tpp;
    v_color = a_color;
    v_clamp = a_clamp;
    gl_Position = vec4(a_pos * u_view.xy + u_view.zw, 0.0, 1.0);
}
)";

// Pixel-art sampling: the sample sits at the texel's centre except within half a screen
// pixel of a texel edge, where linear filtering blends the two texels by how much of the
// pixel each covers. At whole-number scales no pixel is that close: plain nearest.
const char* FRAG_SRC = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_tex;
uniform vec2 u_texel;
varying vec2 v_uv;
varying vec2 v_tpp;
varying vec4 v_color;
varying vec4 v_clamp;
void main() {
    vec2 seam = floor(v_uv + 0.5);
    vec2 uv = seam + clamp((v_uv - seam) / v_tpp, -0.5, 0.5);
    uv = clamp(uv, v_clamp.xy, v_clamp.zw);
    gl_FragColor = texture2D(u_tex, uv * u_texel) * v_color;
}
)";

GLuint compile(GLenum kind, const char* src, std::string& err) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {0};
        glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
        err = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

struct Renderer::Impl {
    TextureStore store;
    SpriteBatch batch{store};
    std::vector<Scene::Drawn> drawn;
    bool ready = false;
    GLuint prog = 0, vbo = 0, ibo = 0;
    GLint a_pos = -1, a_uv = -1, a_tpp = -1, a_color = -1, a_clamp = -1;
    GLint u_view = -1, u_texel = -1, u_tex = -1;
    size_t vbo_cap = 0, ibo_cap = 0;
    GLuint fbo = 0, fbo_tex = 0;
    int fbo_w = 0, fbo_h = 0;
    ViewFit fit;              // where the field sat in the last drawn frame

    explicit Impl(int page) : store(page) {}
    int64_t uploads = 0;
    void upload_surfaces();
    void upload_buffers();
    void submit(int fb_w, int fb_h);
    bool ensure_fbo(int w, int h);
    bool read_back(unsigned target, int fb_w, int fb_h, Image& out);
};

Renderer::Renderer() : impl_(std::make_unique<Impl>(1024)) {}

Renderer::~Renderer() { release_gl(); }

void Renderer::release_gl() {
    if (!impl_->ready) return;
    impl_->ready = false;
    for (Surface& s : impl_->store.surfaces())
        if (s.gl) glDeleteTextures(1, &s.gl);
    for (unsigned g : impl_->store.gl_garbage()) glDeleteTextures(1, &g);
    if (impl_->fbo) glDeleteFramebuffers(1, &impl_->fbo);
    if (impl_->fbo_tex) glDeleteTextures(1, &impl_->fbo_tex);
    glDeleteBuffers(1, &impl_->vbo);
    glDeleteBuffers(1, &impl_->ibo);
    glDeleteProgram(impl_->prog);
    for (Surface& s : impl_->store.surfaces()) s.gl = 0;
    impl_->store.gl_garbage().clear();
    impl_->fbo = impl_->fbo_tex = 0;
}

bool Renderer::init() {
    GLint max_tex = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_tex);
    if (max_tex > 0 && max_tex < impl_->store.page_size()) impl_ = std::make_unique<Impl>(max_tex);
    Impl& I = *impl_;
    if (max_tex > 0) I.store.set_max_size(max_tex);
    GLuint vs = compile(GL_VERTEX_SHADER, VERT_SRC, error_);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, FRAG_SRC, error_);
    if (!fs) { glDeleteShader(vs); return false; }
    I.prog = glCreateProgram();
    glAttachShader(I.prog, vs);
    glAttachShader(I.prog, fs);
    glLinkProgram(I.prog);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(I.prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {0};
        glGetProgramInfoLog(I.prog, sizeof log - 1, nullptr, log);
        error_ = std::string("shader program: ") + log;
        return false;
    }
    I.a_pos = glGetAttribLocation(I.prog, "a_pos");
    I.a_uv = glGetAttribLocation(I.prog, "a_uv");
    I.a_tpp = glGetAttribLocation(I.prog, "a_tpp");
    I.a_color = glGetAttribLocation(I.prog, "a_color");
    I.a_clamp = glGetAttribLocation(I.prog, "a_clamp");
    I.u_view = glGetUniformLocation(I.prog, "u_view");
    I.u_texel = glGetUniformLocation(I.prog, "u_texel");
    I.u_tex = glGetUniformLocation(I.prog, "u_tex");
    glGenBuffers(1, &I.vbo);
    glGenBuffers(1, &I.ibo);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    I.ready = glGetError() == GL_NO_ERROR;
    if (!I.ready) error_ = "GL setup failed";
    return I.ready;
}

void Renderer::Impl::upload_surfaces() {
    for (unsigned g : store.gl_garbage()) glDeleteTextures(1, &g);
    store.gl_garbage().clear();
    for (Surface& s : store.surfaces()) {
        if (!s.alive) continue;
        if (!s.gl) {
            glGenTextures(1, &s.gl);
            glBindTexture(GL_TEXTURE_2D, s.gl);
            // Linear only for the pixel-art sampler's edge blend; the shader picks texel centres.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            s.fresh = true;
        }
        if (s.fresh) {
            glBindTexture(GL_TEXTURE_2D, s.gl);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, s.px.w, s.px.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, s.px.px.data());
            s.fresh = false;
            s.dirty_y0 = s.dirty_y1 = 0;
            ++uploads;
        } else if (s.dirty_y1 > s.dirty_y0) {
            // Whole rows: GL ES 2 cannot upload a sub-rectangle of a wider CPU image.
            glBindTexture(GL_TEXTURE_2D, s.gl);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, s.dirty_y0, s.px.w, s.dirty_y1 - s.dirty_y0, GL_RGBA,
                            GL_UNSIGNED_BYTE, s.px.at(0, s.dirty_y0));
            s.dirty_y0 = s.dirty_y1 = 0;
            ++uploads;
        }
    }
}

void Renderer::Impl::upload_buffers() {
    const auto& v = batch.vertices();
    const auto& ix = batch.indices();
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    size_t vb = v.size() * sizeof(RenderVertex), ib = ix.size() * sizeof(uint16_t);
    // Grow the buffers now and then; otherwise replace the contents in place.
    if (vb > vbo_cap) {
        vbo_cap = std::max(vb, vbo_cap * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vbo_cap), nullptr, GL_STREAM_DRAW);
    }
    if (ib > ibo_cap) {
        ibo_cap = std::max(ib, ibo_cap * 2);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(ibo_cap), nullptr, GL_STREAM_DRAW);
    }
    if (vb) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vb), v.data());
    if (ib) glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ib), ix.data());
}

void Renderer::Impl::submit(int fb_w, int fb_h) {
    glViewport(0, 0, fb_w, fb_h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (batch.cmds().empty() || fb_w <= 0 || fb_h <= 0) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(prog);
    // Field units to clip space: scale, then the field's offset in the frame (wide windows).
    glUniform4f(u_view, 2.0f * fit.scale / float(fb_w), -2.0f * fit.scale / float(fb_h),
                2.0f * fit.off_x / float(fb_w) - 1.0f, 1.0f - 2.0f * fit.off_y / float(fb_h));
    glUniform1i(u_tex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    const GLint attrs[5] = {a_pos, a_uv, a_tpp, a_color, a_clamp};
    const int sizes[5] = {2, 2, 2, 4, 4};
    const size_t offs[5] = {offsetof(RenderVertex, x), offsetof(RenderVertex, u), offsetof(RenderVertex, tpp_x),
                            offsetof(RenderVertex, r), offsetof(RenderVertex, u0)};
    for (GLint a : attrs)
        if (a >= 0) glEnableVertexAttribArray(GLuint(a));
    int bound = -1;
    uint32_t window = ~uint32_t(0);
    const size_t clip_from = batch.clip_cmd();
    const bool bands = fit.band > 0;
    for (size_t ci = 0; ci < batch.cmds().size(); ++ci) {
        const DrawCmd& c = batch.cmds()[ci];
        if (ci == clip_from && bands) {
            // Above the backdrop nothing may show in the side bands (enemies entering, HUD).
            glEnable(GL_SCISSOR_TEST);
            const int x0 = int(std::lround(fit.off_x));
            const int x1 = int(std::lround(fit.off_x + VIEW_UNITS_W * fit.scale));
            const int y1 = int(std::lround(fit.off_y + fit.field_h * fit.scale));
            glScissor(x0, fb_h - y1, x1 - x0, y1 - int(std::lround(fit.off_y)));
        }
        if (c.index_count == 0) continue;
        const Surface& s = store.surfaces()[size_t(c.surface)];
        if (c.surface != bound) {
            glBindTexture(GL_TEXTURE_2D, s.gl);
            glUniform2f(u_texel, 1.0f / float(s.px.w), 1.0f / float(s.px.h));
            bound = c.surface;
        }
        if (c.first_vertex != window) {  // calls share their window of vertices
            window = c.first_vertex;
            const size_t base = size_t(window) * sizeof(RenderVertex);
            for (int i = 0; i < 5; ++i)
                if (attrs[i] >= 0)
                    glVertexAttribPointer(GLuint(attrs[i]), sizes[i], GL_FLOAT, GL_FALSE, sizeof(RenderVertex),
                                          reinterpret_cast<const void*>(base + offs[i]));
        }
        glDrawElements(GL_TRIANGLES, GLsizei(c.index_count), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(size_t(c.first_index) * sizeof(uint16_t)));
    }
    for (GLint a : attrs)
        if (a >= 0) glDisableVertexAttribArray(GLuint(a));
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::draw(const Scene& scene, int fb_w, int fb_h) {
    Impl& I = *impl_;
    auto t0 = std::chrono::steady_clock::now();
    scene.collect(I.drawn);
    I.store.begin_frame();
    I.fit = fit_view(fb_w, fb_h);
    // The backdrop's sprites come first (drawn is in layer order); the rest is clipped.
    size_t clip_from = 0;
    while (clip_from < I.drawn.size() && I.drawn[clip_from].s->layer <= scene.backdrop_layer) ++clip_from;
    I.batch.build(I.drawn, I.fit.scale, clip_from);
    auto t1 = std::chrono::steady_clock::now();
    stats_.sprites = I.batch.sprites();
    stats_.draw_calls = int(I.batch.cmds().size());
    stats_.vertices = int(I.batch.vertices().size());
    stats_.build_ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    stats_.glow_bakes = I.store.bakes();
    int n = 0;
    for (const Surface& s : I.store.surfaces()) n += s.alive ? 1 : 0;
    stats_.surfaces = n;
    if (!I.ready) return;
    I.upload_surfaces();
    stats_.uploads = I.uploads;
    I.upload_buffers();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    I.submit(fb_w, fb_h);
    // Hand the frame to the rasteriser now. Some swaps (the offscreen driver's) do not
    // flush, and a software rasteriser then queues frames and stalls for hundreds of
    // milliseconds at the next texture upload.
    glFlush();
}

bool Renderer::Impl::ensure_fbo(int w, int h) {
    if (fbo && fbo_w == w && fbo_h == h) return true;
    if (!fbo) glGenFramebuffers(1, &fbo);
    if (!fbo_tex) glGenTextures(1, &fbo_tex);
    glBindTexture(GL_TEXTURE_2D, fbo_tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fbo_tex, 0);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    fbo_w = ok ? w : 0;
    fbo_h = ok ? h : 0;
    return ok;
}

bool Renderer::read_pixels(int fb_w, int fb_h, Image& out) {
    Impl& I = *impl_;
    if (!I.ready || fb_w <= 0 || fb_h <= 0) return false;
    // The window's back buffer is undefined once swapped, so the last frame's batch (still
    // in the buffers) is drawn again off screen, at any size. Without an off-screen buffer
    // it is drawn into the back buffer, which the next frame overwrites anyway.
    bool off = I.ensure_fbo(fb_w, fb_h);
    return I.read_back(off ? I.fbo : 0, fb_w, fb_h, out);
}

bool Renderer::read_window(int win_w, int win_h, Image& out) {
    Impl& I = *impl_;
    if (!I.ready || win_w <= 0 || win_h <= 0) return false;
    // Into the window's own back buffer: the formats every frame uses, so the software
    // rasteriser compiles nothing new for a screenshot. The next frame overwrites it.
    return I.read_back(0, win_w, win_h, out);
}

bool Renderer::Impl::read_back(unsigned target, int fb_w, int fb_h, Image& out) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    submit(fb_w, fb_h);
    out = Image(fb_w, fb_h);
    std::vector<uint8_t> tmp(size_t(fb_w) * fb_h * 4);
    glReadPixels(0, 0, fb_w, fb_h, GL_RGBA, GL_UNSIGNED_BYTE, tmp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (int y = 0; y < fb_h; ++y)
        std::copy(tmp.begin() + ptrdiff_t(size_t(fb_h - 1 - y) * fb_w * 4),
                  tmp.begin() + ptrdiff_t(size_t(fb_h - y) * fb_w * 4), out.px.begin() + ptrdiff_t(size_t(y) * fb_w * 4));
    // Nothing behind the frame: read it as opaque whatever the buffer's alpha holds.
    for (size_t i = 3; i < out.px.size(); i += 4) out.px[i] = 255;
    return glGetError() == GL_NO_ERROR;
}
