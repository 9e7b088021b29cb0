// The GL half: one shader program for every sprite, the atlas uploads, one vertex buffer
// per frame and a draw call per change of texture; and a plain copy of the composed still
// layers underneath.
#include "platform/renderer.h"
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>
#include "platform/platform.h"
#include "platform/render_backdrop.h"
#include "platform/render_batch.h"
#include "platform/render_still_runs.h"
#include "platform/render_target.h"

namespace {

const char* VERT_SRC = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec2 a_tpp;
attribute vec4 a_color;
uniform vec4 u_view;
varying vec2 v_uv;
varying vec2 v_tpp;
varying vec4 v_color;
void main() {
    v_uv = a_uv;
    v_tpp = a_tpp;
    v_color = a_color;
    gl_Position = vec4(a_pos * u_view.xy + u_view.zw, 0.0, 1.0);
}
)";

// Pixel-art sampling: the sample sits at the texel's centre except within half a screen
// pixel of a texel edge, where linear filtering blends the two texels by how much of the
// pixel each covers. At whole-number scales no pixel is that close: plain nearest. At an
// entry's edge the neighbour is its gutter, a copy of the edge.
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
void main() {
    vec2 seam = floor(v_uv + 0.5);
    vec2 uv = seam + clamp((v_uv - seam) / v_tpp, -0.5, 0.5);
    gl_FragColor = texture2D(u_tex, uv * u_texel) * v_color;
}
)";

// The composed still layers, copied a texel per window pixel: nearest sampling, no tint,
// no blending, the cheapest fill the rasteriser has. The sampler is full precision: a
// software rasteriser copies a plain texture read with no conversion in it as a block,
// without running the shader per pixel.
const char* COPY_VERT_SRC = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
varying vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = vec4(a_pos, 0.0, 1.0);
}
)";

const char* COPY_FRAG_SRC = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
precision highp sampler2D;
#else
precision mediump float;
#endif
uniform sampler2D u_tex;
varying vec2 v_uv;
void main() {
    gl_FragColor = texture2D(u_tex, v_uv);
}
)";

// The field's target scaled into the window once: the sprites' pixel-art sampling with one
// ratio for the whole quad. At whole-number factors every window pixel sits inside a texel
// (plain nearest); between them only the pixel across a texel edge blends its two texels.
const char* SCALE_FRAG_SRC = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_tex;
uniform vec2 u_texel;
uniform vec2 u_tpp;
varying vec2 v_uv;
void main() {
    vec2 seam = floor(v_uv + 0.5);
    vec2 uv = seam + clamp((v_uv - seam) / u_tpp, -0.5, 0.5);
    gl_FragColor = texture2D(u_tex, uv * u_texel);
}
)";

// Vertex colour alone, for meshes that need no texture (the TESLA's aura).
const char* FLAT_VERT_SRC = R"(
attribute vec2 a_pos;
attribute vec4 a_color;
uniform vec4 u_view;
varying vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = vec4(a_pos * u_view.xy + u_view.zw, 0.0, 1.0);
}
)";

const char* FLAT_FRAG_SRC = R"(
precision mediump float;
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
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

// Vertex attribute slots, fixed for both programs: the sprites' four, then the copy's two.
// Each keeps its pointers from start-up on, so no frame changes the vertex arrays: a GL
// layer that sees them change every frame switches to another layout of them, and the
// software rasteriser compiles its vertex code again for it.
enum : GLuint { A_POS, A_UV, A_TPP, A_COLOR, C_POS, C_UV };

GLuint link(const char* vsrc, const char* fsrc, const std::vector<std::pair<GLuint, const char*>>& attrs,
            std::string& err) {
    GLuint vs = compile(GL_VERTEX_SHADER, vsrc, err);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fsrc, err);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    for (const auto& a : attrs) glBindAttribLocation(prog, a.first, a.second);
    glLinkProgram(prog);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {0};
        glGetProgramInfoLog(prog, sizeof log - 1, nullptr, log);
        err = std::string("shader program: ") + log;
        glDeleteProgram(prog);
        return 0;
    }
    return prog;
}

int pow2(int n) {
    int p = 1;
    while (p < n && p < (1 << 30)) p <<= 1;
    return p;
}

}  // namespace

struct Renderer::Impl {
    TextureStore store;
    SpriteBatch batch{store};
    BackdropCache backdrop{store};
    StillRuns runs{store};
    std::vector<Scene::Drawn> drawn;
    bool ready = false;
    GLuint prog = 0, vbo = 0, ibo = 0;
    GLint u_view = -1, u_texel = -1, u_tex = -1;
    uint32_t bound_window = 0;  // first vertex the sprite attributes point at
    size_t vbo_cap = 0, ibo_cap = 0;
    GLuint fbo = 0, fbo_tex = 0;
    int fbo_w = 0, fbo_h = 0;
    // The copy of the composed still layers.
    GLuint copy_prog = 0, copy_tex = 0, copy_vbo = 0;
    GLint c_tex = -1;
    int copy_tex_w = 0, copy_tex_h = 0;
    // The copy's texels in the window's own byte order where GL ES takes it (not WebGL): a
    // software rasteriser then copies them as they are.
    bool bgra = false;
    std::vector<uint8_t> swapped;
    uint64_t copy_version = 0;
    bool copy = false;        // this frame starts with the copy
    bool broken_copy = false; // its program would not build: never copy
    ViewFit fit;              // where the field sat in the last drawn frame
    // The field drawn at its own resolution in large windows (render_target.h): its target,
    // and the program that scales it into the window. The copy's buffer holds its quad.
    FieldTarget target;
    GLuint field_fbo = 0, field_tex = 0;
    int field_w = 0, field_h = 0;
    int field_filter = 0;
    GLuint scale_prog = 0;
    GLint s_tex = -1, s_texel = -1, s_tpp = -1;
    bool broken_field = false;  // no target or no program: the field goes straight to the window
    // The flat program, built when a frame first holds a flat mesh; the view it was given.
    GLuint flat_prog = 0;
    GLint f_view = -1;
    bool broken_flat = false;
    float view[4] = {0, 0, 0, 0};
    bool flat_view_set = false;

    explicit Impl(int page) : store(page) {}
    int64_t uploads = 0;
    void upload_surfaces();
    bool build_copy();
    void upload_copy();
    void draw_copy();
    void upload_buffers();
    void point_sprites(uint32_t first_vertex);
    void submit(unsigned target_fb, int fb_w, int fb_h);
    void draw_cmds(size_t from, size_t to);
    void set_view(float scale, float off_x, float off_y, int w, int h);
    bool ensure_field(const FieldTarget& t);
    void draw_field(int fb_w, int fb_h);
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
    if (impl_->field_fbo) glDeleteFramebuffers(1, &impl_->field_fbo);
    if (impl_->field_tex) glDeleteTextures(1, &impl_->field_tex);
    if (impl_->scale_prog) glDeleteProgram(impl_->scale_prog);
    if (impl_->flat_prog) glDeleteProgram(impl_->flat_prog);
    impl_->flat_prog = 0;
    impl_->field_fbo = impl_->field_tex = impl_->scale_prog = 0;
    impl_->field_w = impl_->field_h = 0;
    glDeleteBuffers(1, &impl_->vbo);
    glDeleteBuffers(1, &impl_->ibo);
    glDeleteBuffers(1, &impl_->copy_vbo);
    if (impl_->copy_tex) glDeleteTextures(1, &impl_->copy_tex);
    glDeleteProgram(impl_->prog);
    if (impl_->copy_prog) glDeleteProgram(impl_->copy_prog);
    for (Surface& s : impl_->store.surfaces()) s.gl = 0;
    impl_->store.gl_garbage().clear();
    impl_->fbo = impl_->fbo_tex = 0;
    impl_->copy_tex = 0;
    impl_->copy_prog = 0;
    impl_->copy_version = 0;
}

bool Renderer::init() {
    GLint max_tex = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_tex);
    if (max_tex > 0 && max_tex < impl_->store.page_size()) impl_ = std::make_unique<Impl>(max_tex);
    Impl& I = *impl_;
    if (max_tex > 0) I.store.set_max_size(max_tex);
    I.prog = link(VERT_SRC, FRAG_SRC, {{A_POS, "a_pos"}, {A_UV, "a_uv"}, {A_TPP, "a_tpp"}, {A_COLOR, "a_color"}},
                  error_);
    if (!I.prog) return false;
    I.u_view = glGetUniformLocation(I.prog, "u_view");
    I.u_texel = glGetUniformLocation(I.prog, "u_texel");
    I.u_tex = glGetUniformLocation(I.prog, "u_tex");
    glGenBuffers(1, &I.vbo);
    glGenBuffers(1, &I.ibo);
    glGenBuffers(1, &I.copy_vbo);
    // Every array on and pointed once; a frame moves the sprites' pointers only when its
    // vertices outgrow one window of 16-bit indices.
    glBindBuffer(GL_ARRAY_BUFFER, I.copy_vbo);
    // Two quads of four corners: the still layers' copy, then the field's target.
    glBufferData(GL_ARRAY_BUFFER, 2 * 16 * sizeof(float), nullptr, GL_DYNAMIC_DRAW);
    glVertexAttribPointer(C_POS, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(0));
    glVertexAttribPointer(C_UV, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
    glBindBuffer(GL_ARRAY_BUFFER, I.vbo);
    I.bound_window = ~uint32_t(0);
    I.point_sprites(0);
    for (GLuint a : {A_POS, A_UV, A_TPP, A_COLOR, C_POS, C_UV}) glEnableVertexAttribArray(a);
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    I.bgra = ext && std::strstr(ext, "GL_EXT_texture_format_BGRA8888") != nullptr;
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

bool Renderer::Impl::build_copy() {
    // Not needed by the first frames: built when the first composed image is ready.
    if (copy_prog || broken_copy) return copy_prog != 0;
    std::string err;
    copy_prog = link(COPY_VERT_SRC, COPY_FRAG_SRC, {{C_POS, "a_pos"}, {C_UV, "a_uv"}}, err);
    if (!copy_prog) {
        broken_copy = true;  // the layers are drawn one by one instead
        return false;
    }
    c_tex = glGetUniformLocation(copy_prog, "u_tex");
    return true;
}

void Renderer::Impl::upload_copy() {
    const Image& img = backdrop.image();
    if (!copy || copy_version == backdrop.version() || img.w <= 0) return;
    if (!copy_tex) {
        glGenTextures(1, &copy_tex);
        glBindTexture(GL_TEXTURE_2D, copy_tex);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, copy_tex);
    const int w = pow2(img.w), h = pow2(img.h);  // like every other texture: one kind of sampling code
    const GLenum format = bgra ? GL_BGRA_EXT : GL_RGBA;
    if (w != copy_tex_w || h != copy_tex_h) {
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), w, h, 0, format, GL_UNSIGNED_BYTE, nullptr);
        copy_tex_w = w;
        copy_tex_h = h;
    }
    const uint8_t* texels = img.px.data();
    if (bgra) {
        swapped.resize(img.px.size());
        for (size_t i = 0; i + 3 < swapped.size(); i += 4) {
            swapped[i] = img.px[i + 2];
            swapped[i + 1] = img.px[i + 1];
            swapped[i + 2] = img.px[i];
            swapped[i + 3] = img.px[i + 3];
        }
        texels = swapped.data();
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, img.w, img.h, format, GL_UNSIGNED_BYTE, texels);
    ++uploads;
    // The window's corners in clip space with the texels that land on them, as a fan: a
    // software rasteriser takes a fan of four corners for the rectangle it is.
    const float u1 = float(img.w) / float(w), v1 = float(img.h) / float(h);
    const float quad[16] = {-1, 1, 0, 0, 1, 1, u1, 0, 1, -1, u1, v1, -1, -1, 0, v1};
    glBindBuffer(GL_ARRAY_BUFFER, copy_vbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof quad, quad);
    copy_version = backdrop.version();
}

void Renderer::Impl::draw_copy() {
    glDisable(GL_BLEND);
    glUseProgram(copy_prog);
    glUniform1i(c_tex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, copy_tex);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
}

void Renderer::Impl::point_sprites(uint32_t first_vertex) {
    if (first_vertex == bound_window) return;
    bound_window = first_vertex;
    const size_t base = size_t(first_vertex) * sizeof(RenderVertex);
    auto at = [&](size_t off) { return reinterpret_cast<const void*>(base + off); };
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glVertexAttribPointer(A_POS, 2, GL_FLOAT, GL_FALSE, sizeof(RenderVertex), at(offsetof(RenderVertex, x)));
    glVertexAttribPointer(A_UV, 2, GL_FLOAT, GL_FALSE, sizeof(RenderVertex), at(offsetof(RenderVertex, u)));
    glVertexAttribPointer(A_TPP, 2, GL_FLOAT, GL_FALSE, sizeof(RenderVertex), at(offsetof(RenderVertex, tpp_x)));
    glVertexAttribPointer(A_COLOR, 4, GL_FLOAT, GL_FALSE, sizeof(RenderVertex), at(offsetof(RenderVertex, r)));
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

void Renderer::Impl::set_view(float scale, float off_x, float off_y, int w, int h) {
    // Field units to clip space: scale, then the field's offset in the frame (wide windows).
    view[0] = 2.0f * scale / float(w);
    view[1] = -2.0f * scale / float(h);
    view[2] = 2.0f * off_x / float(w) - 1.0f;
    view[3] = 1.0f - 2.0f * off_y / float(h);
    glUniform4f(u_view, view[0], view[1], view[2], view[3]);
    flat_view_set = false;
}

void Renderer::Impl::draw_cmds(size_t from, size_t to) {
    int bound = -1;
    bool flat = false;  // the sprite program is in use
    for (size_t ci = from; ci < to; ++ci) {
        const DrawCmd& c = batch.cmds()[ci];
        if (c.index_count == 0) continue;
        if (c.flat && !flat_prog && !broken_flat) {
            std::string err;
            flat_prog = link(FLAT_VERT_SRC, FLAT_FRAG_SRC, {{A_POS, "a_pos"}, {A_COLOR, "a_color"}}, err);
            broken_flat = !flat_prog;  // then drawn on the white texels like any shape
            if (flat_prog) f_view = glGetUniformLocation(flat_prog, "u_view");
            glUseProgram(prog);
        }
        const bool want_flat = c.flat && flat_prog;
        if (want_flat != flat) {
            glUseProgram(want_flat ? flat_prog : prog);
            if (want_flat && !flat_view_set) {
                glUniform4f(f_view, view[0], view[1], view[2], view[3]);
                flat_view_set = true;
            }
            flat = want_flat;
        }
        if (flat) {
            point_sprites(c.first_vertex);
            glDrawElements(GL_TRIANGLES, GLsizei(c.index_count), GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(size_t(c.first_index) * sizeof(uint16_t)));
            continue;
        }
        const Surface& s = store.surfaces()[size_t(c.surface)];
        if (c.surface != bound) {
            glBindTexture(GL_TEXTURE_2D, s.gl);
            glUniform2f(u_texel, 1.0f / float(s.px.w), 1.0f / float(s.px.h));
            bound = c.surface;
        }
        point_sprites(c.first_vertex);  // calls share their window of vertices
        glDrawElements(GL_TRIANGLES, GLsizei(c.index_count), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(size_t(c.first_index) * sizeof(uint16_t)));
    }
    if (flat) glUseProgram(prog);  // the callers go on with the sprite program
}

bool Renderer::Impl::ensure_field(const FieldTarget& t) {
    if (broken_field) return false;
    if (!scale_prog) {
        std::string err;
        scale_prog = link(COPY_VERT_SRC, SCALE_FRAG_SRC, {{C_POS, "a_pos"}, {C_UV, "a_uv"}}, err);
        if (!scale_prog) {
            broken_field = true;
            return false;
        }
        s_tex = glGetUniformLocation(scale_prog, "u_tex");
        s_texel = glGetUniformLocation(scale_prog, "u_texel");
        s_tpp = glGetUniformLocation(scale_prog, "u_tpp");
    }
    if (!field_tex) glGenTextures(1, &field_tex);
    glBindTexture(GL_TEXTURE_2D, field_tex);
    const int filter = t.nearest ? GL_NEAREST : GL_LINEAR;
    if (filter != field_filter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        field_filter = filter;
    }
    if (field_fbo && field_w == t.w && field_h == t.h) return true;
    if (!field_fbo) glGenFramebuffers(1, &field_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, field_fbo);
    // In the window's own byte order where GL takes it as a target: the software rasteriser
    // then copies its texels into the window as they are, like the still layers' copy.
    bool ok = false;
    for (const GLenum format : {bgra ? GLenum(GL_BGRA_EXT) : GLenum(GL_RGBA), GLenum(GL_RGBA)}) {
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), t.w, t.h, 0, format, GL_UNSIGNED_BYTE, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, field_tex, 0);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (ok) break;
    }
    while (glGetError() != GL_NO_ERROR) {}  // a format it refused
    field_w = ok ? t.w : 0;
    field_h = ok ? t.h : 0;
    if (!ok) broken_field = true;
    return ok;
}

void Renderer::Impl::draw_field(int fb_w, int fb_h) {
    // The field's rectangle in the window, in clip space, with the target's texels on it:
    // the target's first row (GL's bottom) is the field's bottom edge.
    const float px0 = fit.off_x, px1 = fit.off_x + FIELD_UNITS_W * fit.scale;
    const float py0 = fit.off_y, py1 = fit.off_y + fit.field_h * fit.scale;
    auto cx = [&](float px) { return 2.0f * px / float(fb_w) - 1.0f; };
    auto cy = [&](float py) { return 1.0f - 2.0f * py / float(fb_h); };
    // A whole factor is a plain copy of each texel (texture coordinates 0..1); between whole
    // factors the sharp bilinear program (in texels).
    const bool plain = target.nearest && build_copy();
    const float su = plain ? 1.0f / float(target.w) : 1.0f, sv = plain ? 1.0f / float(target.h) : 1.0f;
    const float u1 = FIELD_UNITS_W * target.ppu * su, vt = float(target.h) * sv;
    const float vb = (float(target.h) - fit.field_h * target.ppu) * sv;
    const float quad[16] = {cx(px0), cy(py0), 0, vt, cx(px1), cy(py0), u1, vt,
                            cx(px1), cy(py1), u1, vb, cx(px0), cy(py1), 0, vb};
    glBindBuffer(GL_ARRAY_BUFFER, copy_vbo);
    glBufferSubData(GL_ARRAY_BUFFER, sizeof quad, sizeof quad, quad);
    if (plain) {
        glUseProgram(copy_prog);
        glUniform1i(c_tex, 0);
    } else {
        glUseProgram(scale_prog);
        glUniform1i(s_tex, 0);
        glUniform2f(s_texel, 1.0f / float(target.w), 1.0f / float(target.h));
        glUniform2f(s_tpp, target.tpp, target.tpp);
    }
    glBindTexture(GL_TEXTURE_2D, field_tex);
    glDrawArrays(GL_TRIANGLE_FAN, 4, 4);
}

void Renderer::Impl::submit(unsigned target_fb, int fb_w, int fb_h) {
    const bool off = target.offscreen && !broken_field && field_w > 0;
    const bool whole = off && fit.band <= 0;  // the backdrop is in the target too
    glBindFramebuffer(GL_FRAMEBUFFER, whole ? field_fbo : target_fb);
    if (whole)
        glViewport(0, 0, target.w, target.h);
    else
        glViewport(0, 0, fb_w, fb_h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    if (copy) {
        draw_copy();  // covers the whole frame: no clear needed
    } else {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (fb_w <= 0 || fb_h <= 0) return;
    const size_t end = batch.cmds().size();
    const size_t clip_from = std::min(batch.clip_cmd(), end);
    const size_t overlay_from = off ? std::min(batch.overlay_cmd(), end) : end;
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(prog);
    glUniform1i(u_tex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    auto window_view = [&] {
        glEnable(GL_BLEND);
        glUseProgram(prog);
        set_view(fit.scale, fit.off_x, fit.off_y, fb_w, fb_h);
    };
    auto clip_to_field = [&] {
        // Above the backdrop nothing may show in the side bands (enemies entering, HUD).
        if (fit.band <= 0) return;
        glEnable(GL_SCISSOR_TEST);
        const int x0 = int(std::lround(fit.off_x));
        const int x1 = int(std::lround(fit.off_x + VIEW_UNITS_W * fit.scale));
        const int y1 = int(std::lround(fit.off_y + fit.field_h * fit.scale));
        glScissor(x0, fb_h - y1, x1 - x0, y1 - int(std::lround(fit.off_y)));
    };
    if (whole) {
        glEnable(GL_BLEND);
        set_view(target.ppu, 0, 0, target.w, target.h);
        draw_cmds(0, overlay_from);
        // The target is opaque: it replaces the window's pixels.
        glBindFramebuffer(GL_FRAMEBUFFER, target_fb);
        glViewport(0, 0, fb_w, fb_h);
        glDisable(GL_BLEND);
        draw_field(fb_w, fb_h);
        window_view();
    } else if (off) {
        window_view();
        draw_cmds(0, clip_from);
        // The field on its own, over nothing: its premultiplied pixels then go over the
        // backdrop in one blend, as its sprites would have one by one.
        glBindFramebuffer(GL_FRAMEBUFFER, field_fbo);
        glViewport(0, 0, target.w, target.h);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        set_view(target.ppu, 0, 0, target.w, target.h);
        draw_cmds(clip_from, overlay_from);
        glBindFramebuffer(GL_FRAMEBUFFER, target_fb);
        glViewport(0, 0, fb_w, fb_h);
        clip_to_field();
        draw_field(fb_w, fb_h);
        window_view();
    } else {
        window_view();
        draw_cmds(0, clip_from);
        clip_to_field();
    }
    draw_cmds(off ? overlay_from : clip_from, end);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::draw(const Scene& scene, int fb_w, int fb_h) {
    Impl& I = *impl_;
    auto t0 = std::chrono::steady_clock::now();
    scene.collect(I.drawn);
    I.store.begin_frame();
    I.fit = fit_view(fb_w, fb_h);
    I.target = field_target(I.fit);
    if (I.target.offscreen && I.ready && !I.ensure_field(I.target)) I.target = FieldTarget{};
    // A portrait window is all field: the backdrop goes into the target with the rest.
    const bool whole = I.target.offscreen && I.fit.band <= 0;
    // The backdrop's sprites come first (drawn is in layer order); the rest is clipped.
    // Its still layers, once composed, are one quad.
    size_t still = 0;
    while (still < I.drawn.size() && I.drawn[still].s->layer <= scene.still_layer) ++still;
    I.copy = !I.broken_copy && I.backdrop.update(I.drawn, still, whole ? I.target.fit() : I.fit) && (!I.ready || I.build_copy());
    stats_.still_cached = I.copy;
    stats_.still_compositions = I.backdrop.compositions();
    if (I.copy) I.drawn.erase(I.drawn.begin(), I.drawn.begin() + long(still));
    size_t clip_from = 0;
    while (clip_from < I.drawn.size() && I.drawn[clip_from].s->layer <= scene.backdrop_layer) ++clip_from;
    // Composed runs are field sprites: made at the resolution the field is drawn at.
    stats_.still_runs = I.runs.apply(I.drawn, clip_from, I.target.offscreen ? I.target.fit() : I.fit);
    stats_.run_compositions = I.runs.compositions();
    size_t overlay_from = clip_from;
    while (overlay_from < I.drawn.size() && I.drawn[overlay_from].s->layer < scene.overlay_layer) ++overlay_from;
    if (I.target.offscreen)
        I.batch.build(I.drawn, I.fit.scale, whole ? 0 : clip_from, overlay_from, I.target.ppu);
    else
        I.batch.build(I.drawn, I.fit.scale, clip_from);
    auto t1 = std::chrono::steady_clock::now();
    stats_.sprites = I.batch.sprites();
    stats_.draw_calls = int(I.batch.cmds().size()) + (I.copy ? 1 : 0);
    stats_.vertices = int(I.batch.vertices().size());
    stats_.build_ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    stats_.glow_bakes = I.store.bakes();
    int n = 0;
    for (const Surface& s : I.store.surfaces()) n += s.alive ? 1 : 0;
    stats_.surfaces = n;
    if (!I.ready) return;
    I.upload_surfaces();
    I.upload_copy();
    stats_.uploads = I.uploads;
    I.upload_buffers();
    I.submit(0, fb_w, fb_h);
    // Hand the frame to the rasteriser now. Some swaps (the offscreen driver's) do not
    // flush, and a software rasteriser then queues frames and stalls for hundreds of
    // milliseconds at the next texture upload.
    glFlush();
}

double Renderer::fill_screens() const {
    const ViewFit& f = impl_->fit;
    if (f.win_w <= 0 || f.win_h <= 0) return 0;
    // The window in field units.
    const float x0 = -f.off_x / f.scale, y0 = -f.off_y / f.scale;
    const float x1 = x0 + float(f.win_w) / f.scale, y1 = y0 + float(f.win_h) / f.scale;
    const double copy = impl_->copy ? 1.0 : 0.0;  // the still layers' copy covers the window
    return copy + impl_->batch.fill_within(x0, y0, x1, y1) / (double(x1 - x0) * double(y1 - y0));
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
    submit(target, fb_w, fb_h);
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
