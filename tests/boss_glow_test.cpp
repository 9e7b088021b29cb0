// Every boss with its halo through the real renderer, at rest and in its hit flash, in the
// default window and one 5/3 its size (the largest drawn straight into the window, not
// through the field's target), read back pixel by pixel: the halo fades in from
// nothing on every side, it is smooth rather than a staircase of texels, the body keeps its
// own colours above it, holes inside the body stay darker than the body, and the flash still
// brightens. The frames are also laid out as a sheet of PNGs ($TARVIC_BOSS_SHEETS, a folder,
// or the temp folder).
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "tables/boss_data.h"
#include "core/game.h"
#include "platform/sdl_platform.h"

namespace {

constexpr int BOSSES = 24;
constexpr float SCALE = 3;            // as the fight draws them
const Vec2 CENTRE{144, 220};
const Color BACK{0.10f, 0.04f, 0.18f, 1};  // a flat stand-in for the backdrop

int level_of(const uint8_t* p) { return std::max({p[0], p[1], p[2]}); }
double mean_of(const uint8_t* p) { return (p[0] + p[1] + p[2]) / 3.0; }

// Transparent texels that no path of transparent texels joins to the texture's border.
std::vector<bool> enclosed(const Image& t) {
    const int w = t.w, h = t.h;
    std::vector<bool> outside(size_t(w) * h, false);
    std::vector<int> todo;
    auto push = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        size_t i = size_t(y) * w + x;
        if (outside[i] || t.at(x, y)[3] != 0) return;
        outside[i] = true;
        todo.push_back(int(i));
    };
    for (int x = 0; x < w; ++x) { push(x, 0); push(x, h - 1); }
    for (int y = 0; y < h; ++y) { push(0, y); push(w - 1, y); }
    while (!todo.empty()) {
        int i = todo.back();
        todo.pop_back();
        int x = i % w, y = i / w;
        push(x + 1, y); push(x - 1, y); push(x, y + 1); push(x, y - 1);
    }
    std::vector<bool> hole(size_t(w) * h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) hole[size_t(y) * w + x] = t.at(x, y)[3] == 0 && !outside[size_t(y) * w + x];
    return hole;
}

// One frame of one boss, and where its texels land.
struct Frame {
    Image img;
    float ppu = 1;       // pixels per field unit
    Vec2 corner;         // the texture's top-left corner in field units
    const Image* tex = nullptr;
    // The pixel at the centre of texel (tx, ty).
    const uint8_t* texel(int tx, int ty) const {
        int x = int((corner.x + (tx + 0.5f) * SCALE) * ppu), y = int((corner.y + (ty + 0.5f) * SCALE) * ppu);
        return img.at(x, y);
    }
    // The texel under pixel (x, y), or false outside the texture.
    bool texel_at(int x, int y, int& tx, int& ty) const {
        float u = ((x + 0.5f) / ppu - corner.x) / SCALE, v = ((y + 0.5f) / ppu - corner.y) / SCALE;
        tx = int(std::floor(u));
        ty = int(std::floor(v));
        return tx >= 0 && ty >= 0 && tx < tex->w && ty < tex->h;
    }
};

class BossGlow : public ::testing::Test {
protected:
    void draw_all(int w, int h) {
        SdlPlatform plat;
        if (!plat.open({w, h, true})) GTEST_SKIP() << "no GL ES context here: " << plat.error();
        Game g(plat, {}, 7);
        Sprite* back = g.look.rect_sprite(0, 0, 288, plat.view_height(), BACK, -100);
        (void)back;
        Sprite* s = g.scene.create();
        s->scale = {SCALE, SCALE};
        s->pos = CENTRE;
        for (int lvl = 1; lvl <= BOSSES; ++lvl) {
            textures.push_back(g.boss_fight.tex(lvl));
            textures.push_back(g.boss_fight.flash_tex(lvl));
            s->material = g.boss_fight.glow(lvl);
            for (bool flash : {false, true}) {
                // As the fight draws it: the flash is the mask in its lit colours.
                s->texture = textures[textures.size() - (flash ? 1 : 2)];
                plat.present();
                Frame f;
                ASSERT_TRUE(plat.read_frame(f.img));
                f.ppu = float(plat.window_w()) / 288.0f;
                f.corner = {CENTRE.x - s->texture->width() * SCALE / 2, CENTRE.y - s->texture->height() * SCALE / 2};
                f.tex = &s->texture->image;
                (flash ? flashed : rest).push_back(std::move(f));
            }
        }
        back_level = level_of(rest[0].img.at(1, 1));
    }

    // The sheet: every boss in a 6 × 4 grid, a 144 × 150 unit cell each.
    void write_sheet(const std::vector<Frame>& frames, const std::string& name) {
        const char* env = std::getenv("TARVIC_BOSS_SHEETS");
        std::string dir = env && *env ? env : std::filesystem::temp_directory_path().string();
        std::filesystem::create_directories(dir);
        const float ppu = frames[0].ppu;
        const int cw = int(144 * ppu), ch = int(150 * ppu);
        Image sheet(cw * 6, ch * 4);
        for (size_t i = 0; i < frames.size(); ++i) {
            const int ox = int((CENTRE.x - 72) * ppu), oy = int((CENTRE.y - 75) * ppu);
            for (int y = 0; y < ch; ++y)
                std::copy(frames[i].img.at(ox, oy + y), frames[i].img.at(ox, oy + y) + size_t(cw) * 4,
                          sheet.at(int(i % 6) * cw, int(i / 6) * ch + y));
        }
        std::string path = dir + "/" + name;
        EXPECT_EQ(write_png(path, sheet), 0) << path;
        std::printf("boss sheet: %s\n", path.c_str());
    }

    std::vector<TexturePtr> textures;  // kept alive for the frames' texel lookups
    std::vector<Frame> rest, flashed;
    int back_level = 0;
};

// From each edge of the frame inwards, along every row and column: the first pixel that
// differs from the backdrop is barely lit. A halo cut off by its quad starts bright.
int hardest_rim(const Frame& f, int back) {
    const Image& im = f.img;
    int worst = 0;
    auto ray = [&](int x, int y, int dx, int dy) {
        for (; x >= 0 && y >= 0 && x < im.w && y < im.h; x += dx, y += dy) {
            int d = std::abs(level_of(im.at(x, y)) - back);
            if (d > 2) { worst = std::max(worst, d); return; }
        }
    };
    for (int y = 0; y < im.h; ++y) { ray(0, y, 1, 0); ray(im.w - 1, y, -1, 0); }
    for (int x = 0; x < im.w; ++x) { ray(x, 0, 0, 1); ray(x, im.h - 1, 0, -1); }
    return worst;
}

// The largest change of a channel between neighbouring pixels of the halo alone: both over
// transparent texels at least one texel clear of the body.
int steepest_halo_step(const Frame& f) {
    const Image& t = *f.tex;
    auto clear = [&](int x, int y) {
        int tx, ty;
        if (!f.texel_at(x, y, tx, ty)) return true;
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i) {
                int u = tx + i, v = ty + j;
                if (u >= 0 && v >= 0 && u < t.w && v < t.h && t.at(u, v)[3] != 0) return false;
            }
        return true;
    };
    int worst = 0;
    for (int y = 0; y + 1 < f.img.h; ++y)
        for (int x = 0; x + 1 < f.img.w; ++x) {
            if (!clear(x, y)) continue;
            const uint8_t* p = f.img.at(x, y);
            for (const uint8_t* q : {f.img.at(x + 1, y), f.img.at(x, y + 1)})
                for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(int(p[k]) - int(q[k])));
        }
    return worst;
}

struct Body { double mean = 0; double rgb[3] = {0, 0, 0}; int n = 0; };

Body body_of(const Frame& f) {
    Body b;
    for (int ty = 0; ty < f.tex->h; ++ty)
        for (int tx = 0; tx < f.tex->w; ++tx)
            if (f.tex->at(tx, ty)[3] == 255) {
                const uint8_t* p = f.texel(tx, ty);
                for (int k = 0; k < 3; ++k) b.rgb[k] += p[k];
                b.mean += mean_of(p);
                ++b.n;
            }
    for (double& c : b.rgb) c /= std::max(1, b.n);
    b.mean /= std::max(1, b.n);
    return b;
}

TEST_F(BossGlow, HalosAreWholeSmoothBeneathTheBodyAndLeaveHolesDark) {
    draw_all(432, 768);
    if (HasFatalFailure() || IsSkipped()) return;
    std::vector<Frame> rest1 = std::move(rest), flash1 = std::move(flashed);
    rest.clear();
    flashed.clear();
    draw_all(720, 1280);
    if (HasFatalFailure() || IsSkipped()) return;
    write_sheet(rest1, "boss_sheet_1x.png");
    write_sheet(flash1, "boss_sheet_1x_flash.png");
    write_sheet(rest, "boss_sheet_2x.png");
    write_sheet(flashed, "boss_sheet_2x_flash.png");

    int bosses_with_holes = 0;
    for (int i = 0; i < BOSSES; ++i) {
        const int lvl = i + 1;
        const boss_data::BossRec& rec = boss_data::get_boss(lvl);
        for (const Frame* f : {&rest1[size_t(i)], &flash1[size_t(i)], &rest[size_t(i)], &flashed[size_t(i)]}) {
            const bool flash = f == &flash1[size_t(i)] || f == &flashed[size_t(i)];
            const char* what = flash ? " in its flash" : " at rest";
            const int scale = int(std::lround(f->ppu / 1.5f));
            EXPECT_LE(hardest_rim(*f, back_level), 8) << rec.name << what << " at " << scale << "x: a halo cut off";
        }
        // A staircase of texels keeps its steps in a larger window; a smooth halo's steps
        // shrink with the pixels (to 0.6 here).
        const int step1 = steepest_halo_step(rest1[size_t(i)]), step2 = steepest_halo_step(rest[size_t(i)]);
        EXPECT_LE(step2, std::max(3.0, 0.65 * step1)) << rec.name << ": blocky halo (" << step1 << " then " << step2 << ")";
        EXPECT_LE(step2, 12) << rec.name;

        for (const auto& [r, fl] : {std::pair{&rest1[size_t(i)], &flash1[size_t(i)]}, {&rest[size_t(i)], &flashed[size_t(i)]}}) {
            const Image& t = *r->tex;
            // Every texel of the body shows its own colour, nothing of the halo added to it.
            int off = 0;
            for (int ty = 0; ty < t.h; ++ty)
                for (int tx = 0; tx < t.w; ++tx)
                    if (t.at(tx, ty)[3] == 255) {
                        const uint8_t* p = r->texel(tx, ty);
                        for (int k = 0; k < 3; ++k) off += std::abs(int(p[k]) - int(t.at(tx, ty)[k])) > 3;
                    }
            EXPECT_EQ(off, 0) << rec.name << ": body pixels not in their own colour";
            // The flash brightens whatever is not already full ...
            const Body b = body_of(*r), bf = body_of(*fl);
            for (int k = 0; k < 3; ++k) EXPECT_GE(bf.rgb[k], std::min(254.0, b.rgb[k])) << rec.name << " channel " << k;
            // ... a quarter of the way to white at the least, never all of it.
            EXPECT_GT(bf.mean, std::min(250.0, b.mean + 0.25 * (255 - b.mean))) << rec.name << ": the flash does not brighten";
            EXPECT_LT(bf.mean, 254.0) << rec.name << ": the flash turns it white";
            // Holes stay darker than the body around them, at rest and in the flash.
            const std::vector<bool> hole = enclosed(t);
            double hs = 0, hf = 0;
            int hn = 0;
            for (int ty = 0; ty < t.h; ++ty)
                for (int tx = 0; tx < t.w; ++tx)
                    if (hole[size_t(ty) * t.w + tx]) {
                        hs += mean_of(r->texel(tx, ty));
                        hf += mean_of(fl->texel(tx, ty));
                        ++hn;
                    }
            if (hn == 0) continue;
            if (r == &rest1[size_t(i)]) ++bosses_with_holes;
            EXPECT_LT(hs / hn, 0.7 * b.mean) << rec.name << ": holes filled at rest";
            EXPECT_LT(hf / hn, 0.7 * bf.mean) << rec.name << ": holes filled in the flash";
        }
    }
    EXPECT_GT(bosses_with_holes, 3) << "the hole rule is checked on a few bosses at least";
}

}  // namespace
