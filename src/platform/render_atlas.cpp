/*
 * Turns textures into places on shared surfaces, kept here as CPU pixels with dirty rows noted.
 * resolve finds a texture's record, picks the entry for its material and region, and calls fill
 * when that entry is missing or out of date; fill prepares the pixels in scratch_, gets room from
 * alloc and copies them in with a gutter. Small images share atlas pages, large ones get a surface
 * alone. begin_frame now and then frees what has expired and may repack the pages, which moves
 * entries, so a TexPlace must be resolved again after it.
 */
#include "platform/render_atlas.h"
#include <algorithm>
#include <cstring>

namespace {
constexpr int GUTTER = 1;          // empty texels around each atlas entry
constexpr uint64_t SWEEP_EVERY = 120;  // frames between looks for released textures

// Copies row by row because the two images may differ in width. Nothing is clipped: both
// rectangles must lie inside their images.
void blit(const Image& src, int sx, int sy, int w, int h, Image& dst, int dx, int dy) {
    for (int y = 0; y < h; ++y)
        std::memcpy(dst.at(dx, dy + y), src.at(sx, sy + y), size_t(w) * 4);
}

// 100 gives 128, 128 stays 128, and 1 or less gives 1. The cap at 1 << 30 keeps the shift from
// overflowing an int.
int pow2(int n) {
    int p = 1;
    while (p < n && p < (1 << 30)) p <<= 1;
    return p;
}

// The id is not compared: resolve has already matched the entry by it and asks only whether the
// values changed since the bake.
bool same_glow(const GlowMaterial& a, const GlowMaterial& b) {
    return a.glow_color == b.glow_color && a.tex_size == b.tex_size && a.glow_radius == b.glow_radius &&
           a.glow_strength == b.glow_strength;
}
}  // namespace

// Rows are half-open, and y0 >= y1 means nothing is pending. Two marks merge into one span, so
// 10..20 and 50..60 become 10..60, untouched rows included.
void Surface::mark_rows(int y0, int y1) {
    if (dirty_y0 >= dirty_y1) { dirty_y0 = y0; dirty_y1 = y1; return; }
    dirty_y0 = std::min(dirty_y0, y0);
    dirty_y1 = std::max(dirty_y1, y1);
}

TextureStore::TextureStore(int page) : page_(std::max(64, page)) {
    Image w(4, 4);
    std::fill(w.px.begin(), w.px.end(), uint8_t(255));
    white_tex_ = make_texture(std::move(w));
}

size_t TextureStore::entries() const {
    size_t n = 0;
    for (const Record& r : records_)
        if (r.live)
            for (const Entry& e : r.entries) n += e.live ? 1 : 0;
    return n;
}

TexPlace TextureStore::white() {
    TexPlace p;
    resolve(white_tex_, nullptr, p);
    return p;
}

TextureStore::Record* TextureStore::record(const TexturePtr& tex) {
    // Texture::gl_name remembers our record index, so the usual lookup is one compare.
    unsigned hint = tex->gl_name;
    if (hint > 0 && hint <= records_.size()) {
        Record& r = records_[hint - 1];
        // The id check is needed because sweep frees records for reuse, so an old hint can point
        // at another texture's record. Hints are index + 1, which leaves 0 for none.
        if (r.live && r.id == tex->id) return &r;
    }
    auto it = by_id_.find(tex->id);
    int idx;
    if (it != by_id_.end()) {
        idx = it->second;
    } else {
        if (!free_records_.empty()) {
            idx = free_records_.back();
            free_records_.pop_back();
        } else {
            idx = int(records_.size());
            records_.emplace_back();
        }
        Record& r = records_[size_t(idx)];
        r = Record{};
        r.tex = tex;
        r.id = tex->id;
        r.live = true;
        // It stays at index 0 for the record's whole life: resolve starts from idx 0, and sweep
        // stops before it.
        r.entries.emplace_back();  // the plain entry
        by_id_[tex->id] = idx;
    }
    tex->gl_name = unsigned(idx + 1);
    return &records_[size_t(idx)];
}

// A material without radius or strength counts as none, so it shares the plain entry instead of
// getting a copy of its own.
const GlowMaterial* TextureStore::glowing(const MaterialPtr& mat) {
    return (mat && mat->glow_radius > 0 && mat->glow_strength > 0) ? mat.get() : nullptr;
}

// On false `out` is left as it was. The pixel buffer's size is checked too, since the copies
// further down trust width and height.
bool TextureStore::resolve(const TexturePtr& tex, const MaterialPtr& mat, TexPlace& out, TexRegion region) {
    if (!tex || tex->width() <= 0 || tex->height() <= 0 || tex->width() > max_size_ || tex->height() > max_size_ ||
        tex->image.px.size() < size_t(tex->width()) * size_t(tex->height()) * 4)
        return false;
    if (region.w > 0 || region.h > 0) {
        // Inside the texture, at least one texel; the whole of it is the plain entry.
        region.x = std::clamp(region.x, 0, tex->width() - 1);
        region.y = std::clamp(region.y, 0, tex->height() - 1);
        // x is clamped first, so at least one texel remains to its right and the clamp's range is
        // valid. In a texture 100 wide, x 90 with w 30 becomes w 10; a w of 0 beside a given h
        // means the full width.
        region.w = std::clamp(region.w > 0 ? region.w : tex->width(), 1, tex->width() - region.x);
        region.h = std::clamp(region.h > 0 ? region.h : tex->height(), 1, tex->height() - region.y);
        if (region == TexRegion{0, 0, tex->width(), tex->height()}) region = {};
    }
    Record* r = record(tex);
    // Raising the record's generation makes all its entries stale at once, yet each is refilled
    // only when it is next asked for.
    if (tex->dirty) {
        ++r->gen;
        tex->dirty = false;
    }
    const GlowMaterial* glow = glowing(mat);
    size_t idx = 0;
    if (glow || region.w > 0) {
        const uint64_t id = glow ? glow->id : 0;
        for (idx = 1; idx < r->entries.size(); ++idx)
            if (r->entries[idx].mat_id == id && r->entries[idx].region == region) break;
        if (idx == r->entries.size()) {
            Entry e;
            if (glow) e.mat = mat;
            e.mat_id = id;
            e.region = region;
            r->entries.push_back(e);
        }
        // A material changed after use gets its halo baked again.
        if (glow && !same_glow(r->entries[idx].params, *glow)) r->entries[idx].gen = ~uint64_t(0);
    }
    Entry& e = r->entries[idx];
    // This catches an entry that is new, one that repack could not place, one behind the texture's
    // generation, and one whose glow changed, marked above with a generation the counter will not
    // reach.
    if (!e.live || e.gen != r->gen) {
        if (!fill(*r, e, *tex, glow)) return false;
    }
    out = e.place;
    return true;
}

bool TextureStore::fill(Record& rec, Entry& e, const Texture& tex, const GlowMaterial* glow) {
    const Image* src = &tex.image;
    // The region is cut out first, so a halo is baked around that part alone and does not see its
    // neighbours in the texture.
    if (e.region.w > 0) {
        part_ = Image(e.region.w, e.region.h);
        blit(tex.image, e.region.x, e.region.y, e.region.w, e.region.h, part_, 0, 0);
        src = &part_;
    }
    int margin = 0;
    if (glow) {
        baker_.bake_halo(*src, *glow, scratch_);
        margin = GlowBaker::margin(*glow, src->w, src->h);
        e.params = *glow;
        ++bakes_;
    } else if (tex.premultiplied) {
        // Multiplying by alpha a second time would darken translucent texels.
        scratch_ = *src;
    } else {
        premultiply(*src, scratch_);
    }
    const int w = scratch_.w, h = scratch_.h;
    // An entry of unchanged size keeps its place, so a texture redrawn often does not use up page
    // room.
    if (!e.live || e.place.w != w || e.place.h != h) {
        if (e.live) release(e.place);
        // Cleared before alloc: release sets the surface to -1, and repack would index surfaces_
        // with that if the entry still counted as live.
        e.live = false;
        if (!alloc(w, h, e.place)) return false;
    }
    // Box of the texels with any alpha, half-open, started inside out so that an image with none
    // is recognised by x0 >= x1. Visible columns 10 to 20 give x0 = 10, x1 = 21, and cx0 = 9, cx1
    // = 22 once widened.
    int x0 = w, y0 = h, x1 = 0, y1 = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (scratch_.at(x, y)[3] != 0) {
                x0 = std::min(x0, x); x1 = std::max(x1, x + 1);
                y0 = std::min(y0, y); y1 = std::max(y1, y + 1);
            }
    if (x0 >= x1) {
        e.place.cx0 = e.place.cy0 = e.place.cx1 = e.place.cy1 = 0;
    } else {
        // The margin leaves room for the sampler's blend across the outermost texel edge.
        e.place.cx0 = std::max(0, x0 - 1); e.place.cy0 = std::max(0, y0 - 1);
        e.place.cx1 = std::min(w, x1 + 1); e.place.cy1 = std::min(h, y1 + 1);
    }
    // Must follow the box above, which find_hollow measures the hollow against.
    find_hollow(scratch_, e.place);
    e.place.margin = margin;
    Surface& s = surfaces_[size_t(e.place.surface)];
    blit(scratch_, 0, 0, w, h, s.px, e.place.x, e.place.y);
    // Reads the edge texels back from the surface, so the blit has to come first. The rows marked
    // next include the gutter.
    extrude(s, e.place);
    s.mark_rows(std::max(0, e.place.y - GUTTER), std::min(s.px.h, e.place.y + h + GUTTER));
    e.live = true;
    e.gen = rec.gen;
    ++uploads_;
    return true;
}

void TextureStore::find_hollow(const Image& img, TexPlace& p) {
    // Reset first, because a refilled entry may keep its place and would otherwise keep the old
    // hollow as well.
    p.hx0 = p.hy0 = p.hx1 = p.hy1 = 0;
    const int w = img.w, h = img.h;
    if (w < 8 || h < 8) return;
    auto clear = [&](int x, int y) { return img.at(x, y)[3] == 0; };
    // The transparent span through the centre, then as many rows above and below as are
    // transparent all along it: a frame's inside, or nothing.
    const int cx = w / 2, cy = h / 2;
    if (!clear(cx, cy)) return;
    int x0 = cx, x1 = cx + 1;
    while (x0 > 0 && clear(x0 - 1, cy)) --x0;
    while (x1 < w && clear(x1, cy)) ++x1;
    // The width is fixed by the centre row. A round hole is widest there, so rows above and below
    // soon touch the ring and the box usually stays too flat to be used.
    auto row_clear = [&](int y) {
        for (int x = x0; x < x1; ++x)
            if (!clear(x, y)) return false;
        return true;
    };
    int y0 = cy, y1 = cy + 1;
    while (y0 > 0 && row_clear(y0 - 1)) --y0;
    while (y1 < h && row_clear(y1)) ++y1;
    // One texel in on every side: the sampler blends across a texel's edge, so the pixels
    // next to what shows still take a little of it.
    x0 += 1; y0 += 1; x1 -= 1; y1 -= 1;
    // Worth splitting a quad in four only for a large hollow.
    if (x1 - x0 < 4 || y1 - y0 < 4) return;
    // The hollow must cover at least a quarter of the visible box. A 100 x 100 frame with a border
    // of 10 leaves 78 x 78 after the inset: 6084 x 4 is 24336, above 10000, so it is kept.
    if (int64_t(x1 - x0) * (y1 - y0) * 4 < int64_t(p.cx1 - p.cx0) * (p.cy1 - p.cy0)) return;
    p.hx0 = x0; p.hy0 = y0; p.hx1 = x1; p.hy1 = y1;
}

void TextureStore::extrude(Surface& s, const TexPlace& p) {
    // The gutter repeats the edge: sampling just outside gives what clamping would. At the
    // surface's own border GL's clamping to the edge does the same.
    const int x0 = p.x, y0 = p.y, x1 = p.x + p.w - 1, y1 = p.y + p.h - 1;
    const int gx0 = std::max(0, x0 - 1), gx1 = std::min(s.px.w - 1, x1 + 1);
    for (int y = y0; y <= y1; ++y) {
        if (x0 > 0) std::memcpy(s.px.at(x0 - 1, y), s.px.at(x0, y), 4);
        if (x1 + 1 < s.px.w) std::memcpy(s.px.at(x1 + 1, y), s.px.at(x1, y), 4);
    }
    // The rows span the gutter columns too, which fills the corners; the side columns must
    // therefore be written before this.
    const size_t row = size_t(gx1 - gx0 + 1) * 4;
    if (y0 > 0) std::memcpy(s.px.at(gx0, y0 - 1), s.px.at(gx0, y0), row);
    if (y1 + 1 < s.px.h) std::memcpy(s.px.at(gx0, y1 + 1), s.px.at(gx0, y1), row);
}

// Dead slots are reused and surfaces are not erased, because every TexPlace refers to its surface
// by index. A side of 300 becomes 512, or max_size_ if that lies between the two; it is never less
// than asked for.
int TextureStore::new_surface(int w, int h, bool atlas) {
    size_t i = 0;
    while (i < surfaces_.size() && surfaces_[i].alive) ++i;
    if (i == surfaces_.size()) surfaces_.emplace_back();
    Surface& s = surfaces_[i];
    // Power-of-two sides like the atlas pages: the software rasteriser compiles its sampling
    // code again for each other kind of texture size.
    s.px = Image(std::min(pow2(w), std::max(w, max_size_)), std::min(pow2(h), std::max(h, max_size_)));
    s.atlas = atlas;
    s.alive = true;
    s.fresh = true;
    s.dirty_y0 = s.dirty_y1 = 0;
    s.gl = 0;
    s.shelves.clear();
    s.dead_area = 0;
    return int(i);
}

bool TextureStore::alloc_on_page(int si, int w, int h, TexPlace& out) {
    Surface& s = surfaces_[size_t(si)];
    const int ew = w + 2 * GUTTER, eh = h + 2 * GUTTER;
    Surface::Shelf* best = nullptr;
    // Takes the lowest shelf that fits, but none much taller than the entry, which would waste the
    // space above it. With eh = 32, shelves from 32 to 50 high qualify.
    for (auto& sh : s.shelves)
        if (sh.h >= eh && sh.h <= eh + eh / 2 + 2 && s.px.w - sh.x >= ew && (!best || sh.h < best->h)) best = &sh;
    if (!best) {
        int top = s.shelves.empty() ? 0 : s.shelves.back().y + s.shelves.back().h;
        if (top + eh > s.px.h || ew > s.px.w) return false;
        s.shelves.push_back({top, eh, 0});
        best = &s.shelves.back();
    }
    out = {si, best->x + GUTTER, best->y + GUTTER, w, h};
    // Shelves only grow to the right. Room given up by a released entry comes back only when
    // repack clears the page.
    best->x += ew;
    return true;
}

bool TextureStore::alloc(int w, int h, TexPlace& out) {
    // With a page of 1024, an image up to 510 on both sides goes on a page. The limit also ensures
    // that an empty page can take whatever reaches it.
    if (w + 2 * GUTTER > page_ / 2 || h + 2 * GUTTER > page_ / 2) {
        // Alone at the corner: GL clamps at the left and top, the rest of the power-of-two
        // surface leaves room for the gutter at the right and bottom.
        int s = new_surface(w, h, false);
        out = {s, 0, 0, w, h};
        return true;
    }
    bool had_page = false;
    for (size_t i = 0; i < surfaces_.size(); ++i) {
        if (!surfaces_[i].alive || !surfaces_[i].atlas) continue;
        had_page = true;
        if (alloc_on_page(int(i), w, h, out)) return true;
    }
    // Only a note for begin_frame: packing here would move places already handed out for this
    // frame.
    if (had_page) crowded_ = true;
    return alloc_on_page(new_surface(page_, page_, true), w, h, out);
}

// A page entry only adds to the dead area, while a lone surface frees its pixels and queues its GL
// name in gl_garbage_. The -1 at the end makes a second release do nothing.
void TextureStore::release(TexPlace& p) {
    if (p.surface < 0 || size_t(p.surface) >= surfaces_.size()) return;
    Surface& s = surfaces_[size_t(p.surface)];
    if (s.atlas) {
        s.dead_area += int64_t(p.w + 2 * GUTTER) * (p.h + 2 * GUTTER);
    } else {
        s.alive = false;
        s.px = Image();
        if (s.gl) gl_garbage_.push_back(s.gl);
        s.gl = 0;
    }
    p.surface = -1;
}

void TextureStore::sweep() {
    for (size_t i = 0; i < records_.size(); ++i) {
        Record& r = records_[i];
        if (!r.live) continue;
        if (r.tex.expired()) {
            for (Entry& e : r.entries)
                if (e.live) release(e.place);
            // Uses r.id, so it has to come before the record is reset.
            by_id_.erase(r.id);
            r = Record{};
            free_records_.push_back(int(i));
            continue;
        }
        // Runs backwards so that an erase does not shift entries still to be visited.
        for (size_t k = r.entries.size(); k-- > 1;) {
            if (!r.entries[k].mat.expired()) continue;
            if (r.entries[k].live) release(r.entries[k].place);
            r.entries.erase(r.entries.begin() + long(k));
        }
    }
}

void TextureStore::repack() {
    ++repacks_;
    // Copy every live entry out of the old pages into fresh ones, tallest first.
    std::vector<Image> old(surfaces_.size());
    for (size_t i = 0; i < surfaces_.size(); ++i) {
        Surface& s = surfaces_[i];
        if (!s.alive || !s.atlas) continue;
        // The old pixels are moved aside because new places can overlap old ones. `old` shares its
        // indices with surfaces_, so from.surface finds the right page.
        old[i] = std::move(s.px);
        s.px = Image(page_, page_);
        s.shelves.clear();
        s.dead_area = 0;
        s.fresh = true;
    }
    // These pointers stay valid because nothing below adds or removes records or entries.
    std::vector<Entry*> live;
    for (Record& r : records_)
        if (r.live)
            for (Entry& e : r.entries)
                if (e.live && surfaces_[size_t(e.place.surface)].atlas) live.push_back(&e);
    // Tall entries open the shelves and slightly lower ones then fit beside them. The stable sort
    // keeps equal heights in record order.
    std::stable_sort(live.begin(), live.end(), [](Entry* a, Entry* b) { return a->place.h > b->place.h; });
    for (Entry* e : live) {
        TexPlace from = e->place, to;
        if (!alloc(from.w, from.h, to)) { e->live = false; continue; }
        // These boxes are relative to the entry's own corner, so they move unchanged.
        to.cx0 = from.cx0; to.cy0 = from.cy0; to.cx1 = from.cx1; to.cy1 = from.cy1;
        to.hx0 = from.hx0; to.hy0 = from.hy0; to.hx1 = from.hx1; to.hy1 = from.hy1;
        to.margin = from.margin;
        // With its gutter, which repeats its edge.
        blit(old[size_t(from.surface)], from.x - GUTTER, from.y - GUTTER, from.w + 2 * GUTTER, from.h + 2 * GUTTER,
             surfaces_[size_t(to.surface)].px, to.x - GUTTER, to.y - GUTTER);
        e->place = to;
    }
    // alloc may have set this again while filling the new pages.
    crowded_ = false;
    // Pages left empty go, but one page always stays for the next texture.
    bool kept = false;
    for (Surface& s : surfaces_) {
        if (!s.alive || !s.atlas) continue;
        if (s.shelves.empty() && kept) {
            s.alive = false;
            s.px = Image();
            if (s.gl) gl_garbage_.push_back(s.gl);
            s.gl = 0;
        }
        kept = true;
    }
}

void TextureStore::begin_frame() {
    ++frame_;
    if (frame_ % SWEEP_EVERY != 0 && !crowded_) return;
    // Comes before the dead area is summed, since releasing expired entries adds to it.
    sweep();
    if (!crowded_) return;
    // Cleared even if no repack follows, so a page full of live entries does not cause a sweep
    // every frame.
    crowded_ = false;
    int64_t dead = 0;
    for (const Surface& s : surfaces_)
        if (s.alive && s.atlas) dead += s.dead_area;
    // Repacks only when the dead area of all pages together exceeds a quarter of one page: for a
    // page of 1024, more than 262144 texels.
    if (dead * 4 > int64_t(page_) * page_) repack();
}
