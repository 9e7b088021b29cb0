// The sprite scene: what an engine's 2D node tree would give us, and nothing more.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>
#include "platform/image.h"
#include "platform/types.h"

enum class Blend : uint8_t { Alpha, Add };

// Immediate shapes in the sprite's local units, drawn in the order given.
struct Canvas {
    enum class Kind : uint8_t { Rect, Circle, Polyline, Radial };
    struct Cmd {
        Kind kind = Kind::Rect;
        Color color;
        float width = 1;            // polylines
        Vec2 a, b;                  // rect: top-left, size; circle, radial: centre, (radius, segments)
        uint32_t first = 0, count = 0;  // polyline points in `points`; radial: keep, rings
        bool closed = false;
    };
    std::vector<Cmd> cmds;
    std::vector<Vec2> points;

    void clear() { cmds.clear(); points.clear(); }
    bool empty() const { return cmds.empty(); }
    void rect(Vec2 top_left, Vec2 size, const Color& c);
    void circle(Vec2 centre, float radius, const Color& c, int segments = 32);
    // An arc outline from angle a0 to a1 (radians), `segments` straight pieces.
    void arc(Vec2 centre, float radius, float a0, float a1, int segments, const Color& c, float width);
    void polyline(const std::vector<Vec2>& pts, const Color& c, float width, bool closed = false);
    // A soft disc as rings round `centre`: each ring is (radius, alpha), the alpha times c's,
    // blended straight between neighbouring rings; nothing inside the first ring or outside
    // the last. Pieces wholly outside the rectangle `keep_tl`, `keep_size` are left out.
    void radial(Vec2 centre, const std::vector<Vec2>& rings, const Color& c, int segments, Vec2 keep_tl,
                Vec2 keep_size);
};

struct Sprite {
    TexturePtr texture;          // none: only the canvas (if any) is drawn
    MaterialPtr material;        // none: plain textured quad
    Vec2 pos;                    // relative to the parent
    Vec2 scale{1, 1};
    float rotation = 0;          // radians, clockwise on screen (y grows down)
    bool centered = true;        // false: pos is the top-left corner
    Vec2 region_pos, region_size;  // sub-rectangle of the texture in pixels; size 0 = whole
    int layer = 0;               // absolute draw layer; equal layers in creation order
    bool visible = true;         // a hidden parent hides its children
    Color tint{1, 1, 1, 1};      // multiplies down the tree; above 1 brightens
    float opacity = 1;           // multiplies down the tree
    Blend blend = Blend::Alpha;
    // Holds still for many frames (a logo): a run of such sprites, one after another in
    // drawing order, may be drawn as one image composed of them.
    bool still = false;
    std::unique_ptr<Canvas> canvas;

    Sprite* parent = nullptr;
    std::vector<Sprite*> children;
    uint64_t order = 0;          // creation order
    bool freed = false;          // released; gone at the end of the frame

    Canvas& draw() { if (!canvas) canvas = std::make_unique<Canvas>(); return *canvas; }
    float tex_w() const;
    float tex_h() const;
};

class Scene {
public:
    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new sprite, attached to `parent` or to the root.
    Sprite* create(Sprite* parent = nullptr);
    // Releases the sprite and its children at the end of the frame; null and already
    // released sprites are skipped. A released sprite is never drawn again.
    void free(Sprite* s);
    void reparent(Sprite* s, Sprite* parent);
    // Deletes what was released this frame.
    void end_frame();

    size_t count() const { return live_; }      // sprites not released
    const std::vector<std::unique_ptr<Sprite>>& all() const { return sprites_; }
    // Visible sprites in draw order with their world transforms resolved.
    struct Drawn {
        const Sprite* s;
        float m[6];      // world transform: x' = m0 x + m1 y + m4, y' = m2 x + m3 y + m5
        Color tint;
        float opacity;
    };
    void collect(std::vector<Drawn>& out) const;

    // Sprites on this layer and below are backdrop: in a window wider than the field they
    // fill the side bands too. Everything above is cut to the field.
    int backdrop_layer = -1000000;
    // Sprites on this layer and above (text, menus) are drawn at the window's own resolution
    // over the field, which a large window draws at a lower one (render_target.h).
    int overlay_layer = 1000000;
    // Sprites on this layer and below stay still (a gradient, its glows): the renderer may
    // compose them once into one texture and draw that instead, until one of them changes.
    int still_layer = -1000000;
    // Sprites on layers shift_from..shift_to are drawn moved by `shift` (a camera's shake);
    // the others, and the transforms the sprites hold, stay as they are.
    Vec2 shift;
    int shift_from = 1, shift_to = 0;

private:
    struct WalkItem { const Sprite* s; float m[6]; Color tint; float op; };
    mutable std::vector<WalkItem> walk_;
    std::vector<std::unique_ptr<Sprite>> sprites_;
    std::vector<Sprite*> pending_free_;
    uint64_t next_order_ = 1;
    size_t live_ = 0;
};

// Shows or hides every sprite of a list (a braced list, a vector, an array); null entries are
// skipped, so a screen not built yet hides without checks.
template <class Sprites>
void set_visible(const Sprites& sprites, bool on) {
    for (Sprite* s : sprites)
        if (s) s->visible = on;
}
inline void set_visible(std::initializer_list<Sprite*> sprites, bool on) { set_visible<>(sprites, on); }
