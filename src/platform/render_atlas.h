// Where the renderer keeps texture pixels: small textures share atlas pages, so a frame
// of many different sprites binds few textures; big ones get a surface of their own.
// The halo of each glowing variant (texture + glow material) is baked once and stored
// beside them, larger than its texture by the halo's margin.
// Pure CPU: each surface keeps a premultiplied mirror and the band of rows that changed;
// the GL side uploads those bands.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>
#include "platform/glow_bake.h"
#include "platform/image.h"

struct Surface {
    Image px;                 // premultiplied mirror of the GL texture
    bool atlas = false;       // an atlas page (shelf packed) or one texture alone
    bool alive = false;
    int dirty_y0 = 0, dirty_y1 = 0;  // rows to upload, [y0, y1)
    bool fresh = true;        // needs a whole upload (new or repacked)
    unsigned gl = 0;          // GL texture name, owned by the GL side
    struct Shelf { int y, h, x; };
    std::vector<Shelf> shelves;
    int64_t dead_area = 0;    // texels of released entries still occupying the page
    void mark_rows(int y0, int y1);
};

// A part of a texture in whole texels; an empty one is the whole texture.
struct TexRegion {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const TexRegion& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// A texture's pixels on a surface, with a gutter of one texel all round that repeats its
// outermost texels, so that filtering at its edge never reaches a neighbour's pixels.
struct TexPlace {
    int surface = -1;
    int x = 0, y = 0, w = 0, h = 0;
    // Where anything is drawn, relative to x, y: the pixels that are not fully transparent
    // and one texel around them. Quads are cut to it, so borders cost no fill.
    int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
    // A hollow inside that draws nothing (a frame's inside), already one texel in from what
    // shows; empty when there is none worth leaving out. Quads go round it.
    int hx0 = 0, hy0 = 0, hx1 = 0, hy1 = 0;
    int margin = 0;   // a halo: texels it reaches beyond the texture on every side
};

class TextureStore {
public:
    // page: side of an atlas page in texels (GL ES 2 guarantees little; 1024 is safe).
    explicit TextureStore(int page = 1024);

    // The place of the texture's pixels (or of a region of them, held apart), or with a
    // glowing material the place of the halo it gives them. Uploads on first use and again
    // after `Texture::dirty`; false for an empty texture.
    bool resolve(const TexturePtr& tex, const MaterialPtr& mat, TexPlace& out, TexRegion region = {});
    // The material's glow when it shows any, else null.
    static const GlowMaterial* glowing(const MaterialPtr& mat);
    // A block of white texels for shapes.
    TexPlace white();

    // Between frames: forgets entries whose texture or material is gone and repacks the
    // pages when they have filled up with such leftovers.
    void begin_frame();

    std::vector<Surface>& surfaces() { return surfaces_; }
    // GL names of surfaces that died; the GL side deletes them and clears the list.
    std::vector<unsigned>& gl_garbage() { return gl_garbage_; }
    int page_size() const { return page_; }
    // Textures bigger than the GL limit are not drawn (GL would refuse them anyway).
    void set_max_size(int n) { max_size_ = n; }
    int bakes() const { return bakes_; }         // halos baked so far
    int uploads() const { return uploads_; }     // texture images copied in so far
    int repacks() const { return repacks_; }
    size_t entries() const;                      // live entries

private:
    struct Entry {
        std::weak_ptr<GlowMaterial> mat;         // expired: the entry can go
        uint64_t mat_id = 0;
        TexRegion region;                        // empty: the whole texture
        GlowMaterial params;                     // what the halo was baked with
        uint64_t gen = ~uint64_t(0);
        TexPlace place;
        bool live = false;
    };
    struct Record {
        std::weak_ptr<Texture> tex;
        uint64_t id = 0;
        uint64_t gen = 0;
        std::vector<Entry> entries;              // [0] plain; then regions and halos
        bool live = false;
    };

    Record* record(const TexturePtr& tex);
    bool fill(Record& rec, Entry& e, const Texture& tex, const GlowMaterial* mat);
    static void find_hollow(const Image& img, TexPlace& p);
    void extrude(Surface& s, const TexPlace& p);
    bool alloc(int w, int h, TexPlace& out);
    bool alloc_on_page(int s, int w, int h, TexPlace& out);
    int new_surface(int w, int h, bool atlas);
    void release(TexPlace& p);
    void sweep();
    void repack();

    int page_;
    int max_size_ = 4096;
    std::vector<Surface> surfaces_;
    std::vector<unsigned> gl_garbage_;
    std::vector<Record> records_;
    std::vector<int> free_records_;
    std::unordered_map<uint64_t, int> by_id_;
    TexturePtr white_tex_;
    GlowBaker baker_;
    Image scratch_, part_;
    uint64_t frame_ = 0;
    bool crowded_ = false;   // an allocation had to open another page
    int bakes_ = 0, uploads_ = 0, repacks_ = 0;
};
