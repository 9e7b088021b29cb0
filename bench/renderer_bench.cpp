// Batch building for a heavy frame of 2000 sprites (plain, glowing, canvas shapes), and
// synthetic frames drawn through GL ES: 300 and 2000 sprites scattered over the field, and a
// frame laid out like play. BM_FrameGL/2000 is a stress case, far more overdraw than any
// real frame; the figures that count come from the real scenes in play_bench.
#include <benchmark/benchmark.h>
#include <GLES2/gl2.h>
#include <cmath>
#include <cstdio>
#include <random>
#include "bench_env.h"
#include "bench_window.h"
#include "platform/render_batch.h"
#include "platform/sdl_platform.h"

namespace {

// The fill is inset by pad on the four sides: block(56, 46, 6, c) paints 44 × 34 pixels starting
// at (6, 6), and a pad of 0 paints the whole image.
TexturePtr block(int w, int h, int pad, Color c) {
    Image img(w, h);
    img.fill_rect(pad, pad, w - 2 * pad, h - 2 * pad, c);
    return make_texture(std::move(img));
}

// tex_size is passed in by hand and is not read from a texture, so one material can serve sprites
// with different textures, as HeavyScene's do.
MaterialPtr glow(Color c, float radius, Vec2 tex_size) {
    auto m = std::make_shared<GlowMaterial>();
    m->glow_color = c;
    m->glow_radius = radius;
    m->glow_strength = 0.9f;
    m->tex_size = tex_size;
    return m;
}

// What a busy frame of play holds: a backdrop, enemies and bullets that glow, plain
// sprites, and effect sprites drawing shapes, spread over the field's layers.
struct HeavyScene {
    Scene scene;
    std::vector<TexturePtr> keep;
    std::vector<MaterialPtr> mats;
    // The backdrop comes on top of count, so HeavyScene(2000) holds 2001 sprites. The fixed seed
    // repeats the same scatter from run to run, which keeps the figures comparable.
    explicit HeavyScene(int count) {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> ux(0, 288), uy(0, 512);
        TexturePtr bg = block(1, 514, 0, {0.2f, 0.05f, 0.35f});
        TexturePtr tex[3] = {block(56, 46, 6, {0.37f, 0.94f, 1}), block(44, 38, 6, {1, 0.79f, 0.24f}),
                             block(16, 18, 6, {1, 0.42f, 0.24f})};
        keep = {bg, tex[0], tex[1], tex[2]};
        mats = {glow({0.37f, 0.94f, 1}, 6, {56, 46}), glow({1, 0.42f, 0.24f}, 5, {22, 24})};
        // A single column of texels stretched to 288 units wide. Layer -100 puts it below the
        // scattered sprites, whose layers start at 0.
        Sprite* b = scene.create();
        b->texture = bg;
        b->centered = false;
        b->scale = {288, 1};
        b->layer = -100;
        for (int i = 0; i < count; ++i) {
            Sprite* s = scene.create();
            // The braces matter: a braced list is evaluated left to right, so x takes its random
            // number before y. Function arguments would carry no such guarantee.
            s->pos = {ux(rng), uy(rng)};
            s->layer = i % 4;
            // Of every ten sprites, kinds 0 to 5 glow, 6 to 8 are plain and 9 draws shapes: 1200,
            // 600 and 200 of 2000. Kind 4 is rotated as well, so some of the glowing ones are not
            // axis-aligned.
            int kind = i % 10;
            if (kind == 9) {
                Canvas& c = s->draw();
                c.rect({0, 0}, {4, 4}, {1, 1, 1, 0.7f});
                c.circle({0, 0}, 6, {1, 0.3f, 0.8f, 0.3f}, 16);
                c.polyline({{0, 0}, {6, 8}, {2, 14}, {9, 22}}, {0.8f, 0.6f, 1, 0.5f}, 2);
                s->blend = Blend::Add;
                // Replaces the i % 4 given above, so the additive shapes sit over layers 0 to 3.
                s->layer = 5;
            } else {
                s->texture = tex[i % 3];
                // i % 3 picks the texture and i % 2 the glow, so all six pairs occur (i = 0 to 5
                // already gives each one once). The batch therefore meets more glow variants than
                // there are materials.
                if (kind < 6) s->material = mats[i % 2];
                if (kind == 4) s->rotation = 0.4f;
            }
        }
    }
};

// A frame of play as the game draws it: the backdrop with its two additive glows, the
// stars, a formation of glowing enemies, the ship, bullets, coins and effect shapes.
struct PlayScene {
    Scene scene;
    std::vector<TexturePtr> keep;
    std::vector<MaterialPtr> mats;
    PlayScene() {
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> ux(0, 288), uy(0, 512);
        Image grad(1, 514);
        // 514 rows make 513 steps, so dividing by 513 puts the factor at exactly 0 on the first
        // row and 1 on the last.
        for (int y = 0; y < 514; ++y) grad.set(0, y, Color{0.23f, 0.06f, 0.39f}.lerp({0.03f, 0.01f, 0.06f}, y / 513.0f));
        Image blob(96, 96);
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) {
                // 47.5 is the middle of pixels 0 to 95. The alpha falls from about 0.97 beside the
                // centre, through 0.22 at half the radius, to nothing at the rim; in a corner d is
                // about 1.4, a is clamped to 0 and the pixel is left unset.
                float d = std::hypot(x - 47.5f, y - 47.5f) / 48.0f, a = std::max(0.0f, 1 - d);
                if (a > 0) blob.set(x, y, {1, 1, 1, std::pow(a, 2.2f)});
            }
        TexturePtr g = make_texture(std::move(grad)), b = make_texture(std::move(blob));
        TexturePtr star = block(1, 1, 0, {0.5f, 0.55f, 0.7f});
        TexturePtr ship = block(56, 46, 6, {0.37f, 0.94f, 1}), enemy = block(44, 38, 6, {0.2f, 0.9f, 1});
        TexturePtr bullet = block(14, 16, 6, {1, 0.9f, 0.5f}), coin = block(18, 22, 4, {0.24f, 1, 0.54f});
        keep = {g, b, star, ship, enemy, bullet, coin};
        // The order is relied on below by index: 0 the ship, 1 the enemies, 2 the bullets, 3 the
        // coins.
        mats = {glow({0.37f, 0.94f, 1}, 6, {56, 46}), glow({0.2f, 0.9f, 1}, 6, {44, 38}),
                glow({1, 0.9f, 0.5f}, 6, {22, 24}), glow({0.24f, 1, 0.54f}, 6, {24, 24})};
        // Hands the sprite back so that the caller can change what differs from the defaults. A
        // null material makes a plain sprite.
        auto add = [&](const TexturePtr& t, const MaterialPtr& m, Vec2 pos, int layer) {
            Sprite* s = scene.create();
            s->texture = t;
            s->material = m;
            s->pos = pos;
            s->layer = layer;
            return s;
        };
        Sprite* bg = add(g, nullptr, {0, 0}, -100);
        bg->centered = false;
        bg->scale = {288, 1};
        // The blob's radius is 48 pixels, so scales of 170 / 48 and 190 / 48 give glows of 170 and
        // 190 units' radius. Layer -99 is the one BM_FramePlayGL names as its still layer: moving
        // these sprites above it would take them out of the composed backdrop.
        for (int i = 0; i < 2; ++i) {
            Sprite* s = add(b, nullptr, {i ? 220.0f : 70.0f, i ? 300.0f : 120.0f}, -99);
            s->scale = Vec2{1, 1} * (i ? 190 / 48.0f : 170 / 48.0f);
            s->blend = Blend::Add;
            s->opacity = i ? 0.22f : 0.3f;
            s->tint = i ? Color{0.21f, 0.9f, 1} : Color{1, 0.31f, 0.85f};
        }
        for (int i = 0; i < 90; ++i) add(star, nullptr, {ux(rng), uy(rng)}, -50);
        // Three rows of six: i = 0 lands at (50, 80) and i = 17, column 5 of row 2, at (240, 148).
        for (int i = 0; i < 18; ++i) add(enemy, mats[1], {float(50 + 38 * (i % 6)), float(80 + 34 * (i / 6))}, 0);
        add(ship, mats[0], {144, 440}, 0);
        for (int i = 0; i < 150; ++i) add(bullet, mats[2], {ux(rng), uy(rng)}, 0);
        for (int i = 0; i < 40; ++i) add(coin, mats[3], {ux(rng), uy(rng)}, 2);
        // One sprite carries all 86 shapes, so they add a single entry to the sprite count. An arc
        // to 6.2832 is a full circle.
        Sprite* fx = scene.create();
        fx->layer = 5;
        for (int i = 0; i < 80; ++i) fx->draw().rect({ux(rng), uy(rng)}, {4, 4}, {1, 0.8f, 0.4f, 0.8f});
        for (int i = 0; i < 6; ++i) fx->draw().arc({ux(rng), uy(rng)}, 30, 0, 6.2832f, 40, {1, 0.3f, 0.8f, 0.5f}, 1);
    }
};

// Screens of pixels the batch covers: the sum of its triangles over the view's area.
double fill_screens(const SpriteBatch& batch, float view_h) {
    // Overlaps count again: a backdrop over the whole view and a sprite over half of it give 1.5.
    return batch.fill_within(0, 0, VIEW_UNITS_W, view_h) / (double(VIEW_UNITS_W) * view_h);
}

// Works out the fill on the processor with a store and batch of its own, needing no GL context and
// leaving a renderer's state alone. SceneT only has to have a member named scene.
template <class SceneT>
double scene_fill(SceneT& sc, float view_h) {
    TextureStore store;
    SpriteBatch batch(store);
    std::vector<Scene::Drawn> drawn;
    sc.scene.collect(drawn);
    batch.build(drawn, 1.5f);
    return fill_screens(batch, view_h);
}

// Times collecting and batching alone, without a window or GL. The store and the vectors outlive
// the iterations, so only the first one starts with an empty store.
void BM_BuildBatch(benchmark::State& state) {
    HeavyScene hs(int(state.range(0)));
    TextureStore store;
    SpriteBatch batch(store);
    std::vector<Scene::Drawn> drawn;
    for (auto _ : state) {
        hs.scene.collect(drawn);
        store.begin_frame();
        batch.build(drawn, 1.5f);
        // Makes the result count as used, so the compiler cannot drop the work that produced it.
        benchmark::DoNotOptimize(batch.vertices().data());
    }
    // Read after the loop, these describe the last iteration's batch; the scene does not change
    // between iterations.
    state.counters["sprites"] = batch.sprites();
    state.counters["draw_calls"] = double(batch.cmds().size());
    state.counters["vertices"] = double(batch.vertices().size());
    // What binding each texture (and glow variant) on its own would cost: one call per change.
    int switches = 0;
    // An id of 0 stands for no texture or no material, and is also the starting value, so leading
    // sprites with neither cost nothing. Texture and material pairs (5, 0), (5, 0), (7, 0), (7, 2)
    // count three switches. The sprites are read through d.s, so the scene must still be alive
    // here.
    uint64_t last_tex = 0, last_mat = 0;
    for (const Scene::Drawn& d : drawn) {
        uint64_t t = d.s->texture ? d.s->texture->id : 0, m = d.s->material ? d.s->material->id : 0;
        if (t != last_tex || m != last_mat) ++switches;
        last_tex = t;
        last_mat = m;
    }
    state.counters["calls_without_atlas"] = switches;
    state.SetLabel("goal: <= 1000 us to build a frame's batches");
}
BENCHMARK(BM_BuildBatch)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Frames go straight to the renderer without present(), the call that waits when a window is
// paced, so no display-rate wait enters the figure.
void BM_FrameGL(benchmark::State& state) {
    SdlPlatform plat;
    if (!open_bench_window(plat, state, true)) return;
    HeavyScene hs(int(state.range(0)));
    Renderer& r = plat.renderer();
    const int w = plat.window_w(), h = plat.window_h();
    r.draw(hs.scene, w, h);  // first use: uploads and bakes
    // Empties the queue, so that the first timed frame does not also pay for the uploads and
    // bakes.
    glFinish();
    double build = 0;
    for (auto _ : state) {
        r.draw(hs.scene, w, h);
        glFinish();  // the rasteriser's work, not just the queueing
        build += r.stats().build_ms;
    }
    state.counters["draw_calls"] = r.stats().draw_calls;
    // The mean over the run, build having summed one value per frame; the max avoids a division by
    // zero when there were no iterations.
    state.counters["build_ms"] = build / double(std::max<int64_t>(1, state.iterations()));
    state.counters["pixels"] = double(w) * h;
    // The second argument is the window's height in view units: at 432 × 768 it is 16/9 of
    // VIEW_UNITS_W. This extra batch is built after the loop, outside the timing.
    const double screens = scene_fill(hs, float(h) * VIEW_UNITS_W / float(w));
    state.counters["fill_screens"] = screens;
    char label[120];
    if (state.range(0) >= 2000)
        std::snprintf(label, sizeof label, "stress case: %.1f screens of overdraw, no goal", screens);
    else
        std::snprintf(label, sizeof label, "%.1f screens of fill, no goal (see play_bench)", screens);
    state.SetLabel(label);
}
// Wall time, because the rasteriser works on threads of its own, which the benchmark thread's
// processor time would leave out.
BENCHMARK(BM_FrameGL)->Arg(300)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The play frame through the renderer; with still=1 its backdrop (the gradient and the
// two glows) is the still layers, composed once and copied under each frame.
void BM_FramePlayGL(benchmark::State& state) {
    SdlPlatform plat;
    if (!open_bench_window(plat, state, true)) return;
    PlayScene ps;
    // Takes in the gradient at -100 and the glows at -99, while the stars at -50 are still drawn
    // every frame. With still=0 the scene keeps its default.
    if (state.range(0)) ps.scene.still_layer = -99;
    Renderer& r = plat.renderer();
    const int w = plat.window_w(), h = plat.window_h();
    for (int i = 0; i < 40; ++i) r.draw(ps.scene, w, h);  // uploads, bakes, the composition
    glFinish();
    for (auto _ : state) {
        r.draw(ps.scene, w, h);
        glFinish();
    }
    // These figures, build_ms included, come from the last frame drawn; BM_FrameGL averages its
    // build time instead.
    state.counters["sprites"] = r.stats().sprites;
    state.counters["draw_calls"] = r.stats().draw_calls;
    state.counters["build_ms"] = r.stats().build_ms;
    state.counters["fill_screens"] = r.fill_screens();
    char label[160];
    std::snprintf(label, sizeof label, "%.2f screens of fill%s; against MinimalQuads below", r.fill_screens(),
                  state.range(0) ? " (backdrop composed)" : "");
    state.SetLabel(label);
}
BENCHMARK(BM_FramePlayGL)->ArgName("still")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The yardstick: the very triangles of the play frame (built by the same batch) drawn by the
// least a GL ES quad renderer does: position, texture coordinate and colour per vertex, one
// texture sample times the colour, a call per texture. linear=0 samples nearest (no
// antialiasing at fractional scales), linear=1 filters like the renderer's textures do.
void BM_FramePlayMinimalQuads(benchmark::State& state) {
    SdlPlatform plat;
    if (!open_bench_window(plat, state, true)) return;
    const bool linear = state.range(0) != 0;
    PlayScene ps;
    const int w = plat.window_w(), h = plat.window_h();
    // scale is window pixels per view unit, and view_h the window's height in those units, so the
    // visible area keeps the window's shape.
    const float scale = float(w) / VIEW_UNITS_W, view_h = float(h) / scale;
    TextureStore store;
    SpriteBatch batch(store);
    std::vector<Scene::Drawn> drawn;
    // Built once, before the timing: the yardstick measures submitting and rasterising, not
    // batching. The surfaces can be read for upload only after build() has run, since the store
    // starts out empty.
    ps.scene.collect(drawn);
    store.begin_frame();
    batch.build(drawn, scale);
    // u_view holds 2 / width and 2 / height of the view, so x from 0 to the full width maps to -1
    // to 1. y is flipped: 0 becomes 1, the top of the screen, and view_h becomes -1.
    const char* vs = "attribute vec2 a_pos; attribute vec2 a_uv; attribute vec4 a_color; uniform vec2 u_view;"
                     "varying vec2 v_uv; varying vec4 v_color;"
                     "void main() { v_uv = a_uv; v_color = a_color;"
                     " gl_Position = vec4(a_pos.x * u_view.x - 1.0, 1.0 - a_pos.y * u_view.y, 0.0, 1.0); }";
    const char* fs = "precision mediump float; uniform sampler2D u_tex; varying vec2 v_uv; varying vec4 v_color;"
                     "void main() { gl_FragColor = texture2D(u_tex, v_uv) * v_color; }";
    auto shader = [](GLenum kind, const char* src) {
        GLuint s = glCreateShader(kind);
        glShaderSource(s, 1, &src, nullptr);
        glCompileShader(s);
        return s;
    };
    GLuint prog = glCreateProgram();
    glAttachShader(prog, shader(GL_VERTEX_SHADER, vs));
    glAttachShader(prog, shader(GL_FRAGMENT_SHADER, fs));
    glLinkProgram(prog);
    glUseProgram(prog);
    // Indexed like store.surfaces(), so a command's surface number finds its texture directly.
    // Surfaces that are not alive keep the name 0.
    std::vector<GLuint> texs(store.surfaces().size(), 0);
    for (size_t i = 0; i < texs.size(); ++i) {
        const Surface& sf = store.surfaces()[i];
        if (!sf.alive) continue;
        glGenTextures(1, &texs[i]);
        glBindTexture(GL_TEXTURE_2D, texs[i]);
        const GLint f = linear ? GL_LINEAR : GL_NEAREST;
        // Must be set even for nearest sampling: GL's default minifying filter expects mipmaps,
        // and without them the texture would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        // GL ES 2 requires edge clamping for textures whose sides are not powers of two.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, sf.px.w, sf.px.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, sf.px.px.data());
    }
    // Eight floats, 32 bytes, with the position at byte 0, the texture coordinate at 8 and the
    // colour at 16. The attribute pointers below use these offsets, so the two must change
    // together.
    struct V { float x, y, u, v, r, g, b, a; };
    std::vector<V> verts;
    std::vector<uint8_t> scaled;
    GLuint vbo, ibo;
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    // Two bytes per index, matching GL_UNSIGNED_SHORT in the draw call. The buffer stays bound and
    // unchanged for all frames.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(batch.indices().size() * 2), batch.indices().data(), GL_STATIC_DRAW);
    const GLint a_pos = glGetAttribLocation(prog, "a_pos"), a_uv = glGetAttribLocation(prog, "a_uv"),
                a_color = glGetAttribLocation(prog, "a_color");
    glUniform2f(glGetUniformLocation(prog, "u_view"), 2.0f / VIEW_UNITS_W, 2.0f / view_h);
    glUniform1i(glGetUniformLocation(prog, "u_tex"), 0);
    glEnable(GL_BLEND);
    // Treats the source colour as already multiplied by its alpha. A source of 0.4 with alpha 0
    // simply adds 0.4 to what is there, so this one setting can also express additive drawing.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    auto frame = [&] {
        // What such a renderer does each frame: vertices out, one upload, a call per texture.
        // Texture coordinates go out normalised to their surface, found through the call
        // whose indices reach the vertex.
        verts.clear();
        // Copied in order, so a vertex has the same index in verts as in the batch.
        for (const RenderVertex& rv : batch.vertices()) verts.push_back({rv.x, rv.y, rv.u, rv.v, rv.r, rv.g, rv.b, rv.a});
        // Marks the vertices already normalised. Triangles share corners, so the indices reach
        // some vertices more than once: u = 128 on a surface 512 wide must become 0.25 and not be
        // divided again.
        scaled.assign(verts.size(), 0);
        for (const DrawCmd& c : batch.cmds()) {
            const Surface& sf = store.surfaces()[size_t(c.surface)];
            for (uint32_t k = 0; k < c.index_count; ++k) {
                // Indices are 16-bit and relative to the command's first_vertex: index 10 in a
                // command starting at vertex 5000 means vertex 5010.
                const size_t vi = c.first_vertex + batch.indices()[c.first_index + k];
                if (scaled[vi]) continue;
                scaled[vi] = 1;
                verts[vi].u /= float(sf.px.w);
                verts[vi].v /= float(sf.px.h);
            }
        }
        glViewport(0, 0, w, h);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(V)), verts.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(GLuint(a_pos));
        glEnableVertexAttribArray(GLuint(a_uv));
        glEnableVertexAttribArray(GLuint(a_color));
        glActiveTexture(GL_TEXTURE0);
        // A value no command is expected to start at, so the first one drawn sets the attribute
        // pointers.
        uint32_t window = ~0u;
        for (const DrawCmd& c : batch.cmds()) {
            if (c.index_count == 0) continue;
            // GL ES 2 draws have no base vertex, so the start goes into the attribute pointers
            // instead: first_vertex 100 gives byte 3200, with texture coordinates at 3208 and
            // colours at 3216. The pointers refer to the buffer bound at that moment, so vbo has
            // to be bound first.
            if (c.first_vertex != window) {
                window = c.first_vertex;
                const size_t base = size_t(window) * sizeof(V);
                glVertexAttribPointer(GLuint(a_pos), 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<const void*>(base));
                glVertexAttribPointer(GLuint(a_uv), 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<const void*>(base + 8));
                glVertexAttribPointer(GLuint(a_color), 4, GL_FLOAT, GL_FALSE, sizeof(V),
                                      reinterpret_cast<const void*>(base + 16));
            }
            glBindTexture(GL_TEXTURE_2D, texs[size_t(c.surface)]);
            glDrawElements(GL_TRIANGLES, GLsizei(c.index_count), GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(size_t(c.first_index) * 2));
        }
        glFinish();
    };
    // Untimed frames, so the first use of the textures and the program stays out of the figure.
    for (int i = 0; i < 5; ++i) frame();
    for (auto _ : state) frame();
    state.counters["draw_calls"] = double(batch.cmds().size());
    state.counters["fill_screens"] = batch.fill_within(0, 0, VIEW_UNITS_W, view_h) / (double(VIEW_UNITS_W) * view_h);
    state.SetLabel(linear ? "yardstick, filtered like the renderer's textures" : "yardstick, nearest sampling");
    // Done while plat, and with it the GL context, still exists; it is destroyed only when the
    // function returns.
    for (GLuint t : texs)
        if (t) glDeleteTextures(1, &t);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteProgram(prog);
}
BENCHMARK(BM_FramePlayMinimalQuads)->ArgName("linear")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The macro's main sets the environment before any benchmark opens a window, so the offscreen
// driver and thread count are in place by then.
TARVIC_BENCHMARK_MAIN();
