// The look of the game: textures drawn from character masks and their shared glow
// materials, text sprites, the backdrop (gradient, soft glows, the side bands of a wide
// window) and the two effects layers. It owns these caches, textures and sprites; the game
// hands it the scene, the generator the effects draw from, and the view's shape wherever
// the backdrop follows it.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include "gfx/mask_data.h"
#include "gfx/shake.h"
#include "gfx/units.h"
#include "platform/scene.h"

class FxLayer;

// The view the backdrop is laid out for: what a tall screen adds below the field, the
// field's height in units (512 and that), and the units of backdrop beside the field on
// each side of a wide window.
struct ViewShape {
    double extra_y = 0;
    double field_h = VIEW_H;
    double band = 0;
};

class Look {
public:
    static constexpr double TEXT_MARGIN = 4.0;  // the least room between any text and the screen's edge
    static constexpr int BIG_DOLLAR_PX = 4;
    static constexpr int FLAME_PAD = 2;

    // Builds nothing yet: the start-up builds each part at its place in the scene's order.
    Look(Scene& scene, std::mt19937_64& rng);
    ~Look();
    Look(const Look&) = delete;
    Look& operator=(const Look&) = delete;

    // ---- Textures and glow materials (masks.cpp, textures.cpp) ---------------------------
    // A mask's texture: each pixel px × px texels, a clear border of pad mask pixels.
    static TexturePtr tex(const MaskRows& rows, const MaskPalette& palette, int pad = TEX_PAD, int px = PX);
    static TexturePtr mono(const MaskRows& rows, Color col, int px = PX);  // every drawn pixel in col
    static TexturePtr radial_tex(int n, Color col, double power);
    static TexturePtr white_tex();  // 1 × 1 white
    // The glow of a mask of mask_size pixels drawn at px, shared by every sprite that asks
    // for the same one.
    MaterialPtr glow(Color col, Vec2 mask_size, double radius = 3.0, double strength = 0.9, int px = PX);
    // A glow of its own for a texture of tex_size texels.
    static MaterialPtr glow_px(Color col, Vec2 tex_size, double radius, double strength = 0.9);
    void build_textures();
    // A rectangle in one colour: the shared white texel, stretched.
    Sprite* rect_sprite(double x, double y, double w, double h, Color col, int z);

    // Run-time textures and glows by key, shared by every builder; never emptied.
    std::map<std::string, TexturePtr> tex_cache;
    // The texture cached under `key`, made by `make` the first time it is asked for.
    TexturePtr cached(const std::string& key, const std::function<TexturePtr()>& make);
    std::map<std::string, MaterialPtr> glow_cache;
    // The fixed textures, built once by build_textures; lists are by enemy tier.
    TexturePtr tex_player, tex_ebullet, tex_erocket, tex_ewave, tex_flame, tex_muzzle, tex_pod;
    std::array<TexturePtr, 3> tex_enemy, tex_ghost, tex_skull, tex_jelly, tex_attacker;
    TexturePtr tex_dollar, tex_dollar_big, tex_dollar_huge, tex_lock;
    TexturePtr tex_rect;  // 1 × 1 white, stretched into every plain rectangle

    // ---- Text sprites in the 8 × 8 font (text.cpp); a text scale s gives 5s-unit cells ----
    Sprite* text(const std::string& text, Color col, double scale, double x, double y);
    static void place_center(Sprite* s, double y);
    // Centred like place_center at text scale `scale`, smaller where it would not fit.
    static void fit_center(Sprite* s, double scale, double y);
    // A number at num_x and a label ending at label_right share a top bar without meeting.
    static void share_bar(Sprite* num, Sprite* label, double num_x, double label_right);
    static TexturePtr text_padded(const std::string& text, Color col, int px, int pad = TEX_PAD);
    Sprite* logo_sprite(const std::string& text, Color col, double x, double y, double scale = 1);

    // ---- Backdrop (backdrop.cpp) ------------------------------------------------------------
    void build_background(const ViewShape& v);
    // The soft glows over the field's gradient: centre, radius, colour, opacity.
    struct BackdropGlow { Vec2 pos; double radius; Color col; float opacity; };
    static constexpr int GLOW_TEX = 96;  // texels across the glows' radial texture
    static TexturePtr glow_tex();
    static std::array<BackdropGlow, 2> field_glows(const ViewShape& v, int64_t sky = 0);
    // What the field's backdrop shows at a point under a sky (gradient and glows, without the stars).
    static Color backdrop_at(Vec2 p, const ViewShape& v, int64_t sky = 0);
    void layout_background(const ViewShape& v);  // gradient, glows and the stars' area for the view
    // The sky of a group of levels (tables/skies.h): gradient, glows and stars change colour.
    void set_sky(int64_t band);
    int64_t sky() const { return sky_; }
    void build_stars(const ViewShape& v);        // the back effects layer and its falling stars
    void build_band_dim(const ViewShape& v);
    // The side bands darken as the field does under the menu dimmer (opacity menu) and the
    // pause dim (opacity pause, colour pause_tint) together.
    void update_band_dim(double menu, double pause, Color pause_tint, double band);
    Sprite* bg = nullptr;                      // the backdrop gradient
    std::array<Sprite*, 2> bg_glow{};          // its two soft glows
    std::array<Sprite*, 2> band_glow{};        // one in each side band of a wide window
    std::array<Sprite*, 2> band_dim{};         // the menu dimmer and pause dim over the bands
    std::array<Sprite*, 2> field_edge{};       // faint lines where the field meets a band

    // ---- Effects (effects.cpp): stars behind the field; sparks, rings, blasts and bolts in front
    void build_fx_front();
    void update_fx(double delta);
    void burst(Vec2 c, const std::vector<Color>& colors, int count, double life);
    void ring(Vec2 c, Color col, double max_radius = 48.0);
    // What died breaks apart: pixel debris and a shockwave ring in its colours, both sized by
    // `size` (its width in units). They draw from the look's own generator, so an explosion
    // never changes the game's random sequence.
    void explosion(Vec2 c, double size, const std::vector<Color>& colors);
    // The most used colours of a sprite's image (up to `most`), opaque, most used first.
    static std::vector<Color> ink_colors(const Texture& t, size_t most = 3);
    // Its drawn width in units (0 without a texture).
    static double drawn_width(const Sprite* s);
    void blast(Vec2 c, double radius, Color col = Color(0, 0, 0, 0), Color core = Color(0, 0, 0, 0));
    void hit_spark(Vec2 p, Color col = Color(1, 1, 1, 1), double size = 1.0);
    std::unique_ptr<FxLayer> fx_back, fx_front;

    // ---- The field's shake (shake.cpp) ------------------------------------------------------
    // Steps the shake and moves the field's layers (the ship, enemies, boss, coins, shots and
    // front effects) by it; the backdrop and the HUD stay. Calm (the player's reduced motion)
    // holds the field still whatever kicked it.
    void update_shake(double delta, bool calm);
    Shake shake;

private:
    Scene& scene_;
    std::mt19937_64& rng_;
    std::mt19937_64 fx_rng_{0x5eed};
    int64_t sky_ = 0, bg_sky_ = -1;
    ViewShape shape_;  // what the backdrop was last laid out for
    void tint_stars();
};
