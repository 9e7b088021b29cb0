// The in-play HUD: hit-point and boss bars texel by texel, the level label and money text,
// the boss label, showing and hiding, the banner's timing and the game-over overlay.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "harness.h"
#include "platform/render_batch.h"

namespace {

// Tests for alpha of exactly 255, which tells a lit segment from the translucent parts: the
// hit-point bar's ring and background have alpha 0.35 and 0.6, the boss frame's 0.45 and 0.7.
bool filled(const Image& img, int x, int y) {
    const uint8_t* p = img.at(x, y);
    return p[3] == 255;  // segments are opaque; frame and background are not
}

Color at(const Image& img, int x, int y) {
    const uint8_t* p = img.at(x, y);
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

// One step of an 8-bit channel is 1/255, about 0.004, so 0.01 forgives the rounding of a colour to
// bytes but not a difference of three steps.
bool same(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) < 0.01f && std::fabs(a.g - b.g) < 0.01f && std::fabs(a.b - b.b) < 0.01f &&
           std::fabs(a.a - b.a) < 0.01f;
}

// First columns of the filled runs along row 4.
std::vector<int> segment_starts(const Image& img) {
    std::vector<int> s;
    // Row 4 is the middle of the bar's 9 rows. The x == 0 test comes first so that column -1 is
    // not read.
    for (int x = 0; x < img.w; ++x)
        if (filled(img, x, 4) && (x == 0 || !filled(img, x - 1, 4))) s.push_back(x);
    return s;
}

// gtest builds a new fixture for each test, so no HUD or run state carries over. h must stay
// declared before g: members are initialised in that order, and g refers to the game h holds.
struct HudBench : ::testing::Test {
    Harness h{};
    Game& g = *h.game;
};

}  // namespace

TEST_F(HudBench, FourHitPointsMakeFourSegmentsOneTexelApart) {
    g.run.hp = g.run.hp_max = 4;
    Image img = g.hud.hp_bar_image();
    ASSERT_EQ(img.w, 96);
    ASSERT_EQ(img.h, 9);
    // The starts are 23 texels apart, 22 lit and 1 gap. Four segments and three gaps take 4 × 22 +
    // 3 = 91 columns, 2 to 92, which is why 92 is lit below and 93 is not.
    EXPECT_EQ(segment_starts(img), (std::vector<int>{2, 25, 48, 71}));
    EXPECT_TRUE(filled(img, 23, 4));
    EXPECT_FALSE(filled(img, 24, 4));
    EXPECT_TRUE(filled(img, 92, 2));
    EXPECT_TRUE(filled(img, 92, 6));
    EXPECT_FALSE(filled(img, 93, 4));
    EXPECT_FALSE(filled(img, 50, 1));
    EXPECT_FALSE(filled(img, 50, 7));
    EXPECT_TRUE(same(at(img, 0, 0), Color(1, 1, 1, 0.35f)));      // frame ring
    EXPECT_TRUE(same(at(img, 1, 1), Color(0.05f, 0.03f, 0.12f, 0.6f)));  // background
    EXPECT_TRUE(same(at(img, 10, 4), Color::hex("7cff3d")));
}

TEST_F(HudBench, FourteenHitPointsKeepEverySegmentApart) {
    g.run.hp = g.run.hp_max = 14;
    Image img = g.hud.hp_bar_image();
    // The pitch is fractional: start i is 2 + floor(i × 92 / 14), so i = 7 gives 2 + 46 = 48, and
    // neighbours lie 6 or 7 texels apart. A pitch rounded up to 7 would put the last start at 2 +
    // 13 × 7 = 93, past the last lit column of the four-segment bar.
    EXPECT_EQ(segment_starts(img), (std::vector<int>{2, 8, 15, 21, 28, 34, 41, 48, 54, 61, 67, 74, 80, 87}));
    g.run.hp = 0;
    EXPECT_TRUE(segment_starts(g.hud.hp_bar_image()).empty());
}

TEST_F(HudBench, BarColourFollowsTheShareLeft) {
    struct Row { int64_t hp, max; const char* col; };
    // The rows pin the edge of red: exactly a third is still red (1/3 and 3/9), while 4/9 is
    // yellow already. Each row has at least one hit point left, so column 3 lies in a lit first
    // segment.
    for (Row r : {Row{1, 3, "ff5b5b"}, Row{2, 3, "ffd400"}, Row{3, 3, "7cff3d"}, Row{3, 9, "ff5b5b"},
                  Row{4, 9, "ffd400"}}) {
        g.run.hp = r.hp;
        g.run.hp_max = r.max;
        EXPECT_TRUE(same(at(g.hud.hp_bar_image(), 3, 4), Color::hex(r.col))) << r.hp << "/" << r.max;
    }
}

TEST_F(HudBench, BossBarFillsItsShareAndShowsOnlyWithABoss) {
    g.hud.refresh_boss_bar();
    EXPECT_FALSE(g.hud.parts().boss_bar->visible);
    // The frame: background and ring, nothing opaque; the fill lies over it.
    const Image& img = g.hud.parts().boss_bar->texture->image;
    ASSERT_EQ(img.w, 272);
    ASSERT_EQ(img.h, 10);
    for (int x = 0; x < img.w; ++x) EXPECT_FALSE(filled(img, x, 5)) << x;
    EXPECT_TRUE(same(at(img, 0, 0), Color(1, 1, 1, 0.45f)));
    EXPECT_TRUE(same(at(img, 2, 4), Color(0.08f, 0.02f, 0.06f, 0.7f)));
    Sprite* fill = g.hud.parts().boss_fill;
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->parent, g.hud.parts().boss_bar);
    EXPECT_EQ(fill->layer, g.hud.parts().boss_bar->layer);
    EXPECT_GT(fill->order, g.hud.parts().boss_bar->order);  // drawn over the frame
    EXPECT_FALSE(fill->centered);
    EXPECT_EQ(fill->pos, Vec2(2, 2));          // inside the ring, rows 2 to 7
    // With a white texture one texel wide, the sprite's scale is the fill's size in units and its
    // tint is the colour shown. The bar can change both without redrawing a texture.
    ASSERT_EQ(fill->texture->width(), 1);
    EXPECT_TRUE(same(at(fill->texture->image, 0, 0), Color(1, 1, 1, 1)));
    g.boss_fight.place_for_test();
    struct Row { double hp; int fill; const char* col; };
    // The full fill is 268 wide, the frame's 272 less 2 on either side. 20 of 100 gives 53.6,
    // rounded to 54. Hit points below zero or above the maximum are clamped to an empty or a full
    // bar. The empty rows carry no colour because the fill is hidden then and its tint is not
    // checked.
    for (Row r : {Row{100, 268, "ff4fd8"}, Row{50, 134, "ffb347"}, Row{20, 54, "ff5b5b"}, Row{0, 0, ""},
                  Row{-5, 0, ""}, Row{150, 268, "ff4fd8"}}) {
        g.boss_fight.boss()->hp = r.hp;
        g.boss_fight.boss()->hp_max = 100;
        g.hud.refresh_boss_bar();
        EXPECT_TRUE(g.hud.parts().boss_bar->visible);
        EXPECT_EQ(fill->visible, r.fill > 0) << r.hp;
        if (r.fill > 0) {
            EXPECT_EQ(fill->scale, Vec2(float(r.fill), 6)) << r.hp;
            EXPECT_TRUE(same(fill->tint, Color::hex(r.col))) << r.hp;
        }
    }
    g.boss_fight.drop_for_test();
    g.hud.refresh_boss_bar();
    EXPECT_FALSE(g.hud.parts().boss_bar->visible);
}

// What the renderer would copy to the GPU for the scene as it stands.
struct Uploads {
    TextureStore store;
    // The batch is built on a reference to the store, so the store has to be declared first and
    // outlive it.
    SpriteBatch batch{store};
    std::vector<Scene::Drawn> drawn;
    int frame(Scene& scene) {
        // The store's counter keeps running, so the difference gives the uploads of this frame
        // alone.
        const int before = store.uploads();
        scene.collect(drawn);
        store.begin_frame();
        batch.build(drawn, 1.5f);
        return store.uploads() - before;
    }
};

TEST_F(HudBench, HitsUploadNoTextureWhatEverTheBossBarShows) {
    g.run.level = 24;
    g._start_level();
    g.boss_fight.start(g.lang);
    Uploads up;
    // The first frame uploads whatever the scene already shows. Its count is dropped, so that only
    // uploads caused by the hits are counted below.
    up.frame(g.scene);
    // Hits too small to move the fill by a texel, then hits that move it and change its colour.
    struct Row { double dmg; int hits; };
    // The first row takes 0.5 hit points in all, the second 15/20 of the maximum, which leaves
    // about a quarter of the bar.
    for (Row r : {Row{0.01, 50}, Row{g.boss_fight.boss()->hp_max / 20, 15}}) {
        int uploads = 0;
        for (int i = 0; i < r.hits; ++i) {
            g.boss_fight.damage(r.dmg);
            uploads += up.frame(g.scene);
        }
        EXPECT_EQ(uploads, 0) << r.hits << " hits of " << r.dmg;
    }
    // Proves that the hits landed; without it, a boss that took no damage would pass the upload
    // check too.
    EXPECT_LT(g.boss_fight.boss()->hp / g.boss_fight.boss()->hp_max, 0.34);
}

TEST_F(HudBench, LevelLabelIsRightAlignedAndMoneyShowsTheBalance) {
    g.sel_level = 3;
    g.prog.diff_setting = 2;
    g.prog.money = 1234;
    g._start_level();
    // This compares texture pointers, not texels, so it relies on make_texture handing back the
    // same texture for the same text and colour.
    EXPECT_EQ(g.hud.parts().level->texture, pixel_font::make_texture("LEVEL 3 NORMAL", COL_TEXT));
    const float right = g.hud.parts().level->pos.x + float(g.hud.parts().level->texture->width()) * g.hud.parts().level->scale.x;
    // 8 units short of the pause button, whose bars take the plate's last 22 units.
    EXPECT_FLOAT_EQ(right, 258.0f);
    EXPECT_FLOAT_EQ(g.hud.parts().level->pos.y, 8.0f);
    EXPECT_EQ(g.hud.parts().money->texture, pixel_font::make_texture("1,234", COL_CASH));
    EXPECT_EQ(g.hud.parts().money->pos, Vec2(26, 8));
    EXPECT_EQ(g.hud.parts().cash->pos, Vec2(8, 3));
    EXPECT_EQ(g.hud.parts().hp->pos, Vec2(8, 27));
    EXPECT_EQ(g.hud.parts().boss_bar->pos, Vec2(8, 40));
}

TEST_F(HudBench, PlayShowsTheHudAndLeavingHidesIt) {
    std::vector<Sprite*> hud = {g.hud.parts().plate, g.hud.parts().cash, g.hud.parts().money, g.hud.parts().hp, g.hud.parts().level};
    for (Sprite* s : hud) EXPECT_FALSE(s->visible);  // the first screen hides it
    g._start_level();
    for (Sprite* s : hud) EXPECT_TRUE(s->visible);
    EXPECT_FALSE(g.hud.parts().wave->visible);  // no boss yet
    g.boss_fight.place_for_test();
    g.hud.refresh();
    EXPECT_TRUE(g.hud.parts().wave->visible);
    EXPECT_EQ(g.hud.parts().wave->texture, pixel_font::make_texture("BOSS", COL_DANGER));
    const float w = float(g.hud.parts().wave->texture->width()) * g.hud.parts().wave->scale.x;
    EXPECT_FLOAT_EQ(g.hud.parts().wave->pos.x, std::round((288 - w) / 2));
    // LEVEL 1 NORMAL reaches past the middle of the plate: the label drops below it, clear of
    // the level label, the hit-point bar and the boss bar.
    EXPECT_FLOAT_EQ(g.hud.parts().wave->pos.y, 27.0f);
    // The label shares y 27 with the hit-point bar, which starts at x 8 and is 96 wide, so it must
    // begin beyond 104. The next check keeps its bottom above the boss bar at y 40.
    EXPECT_GT(g.hud.parts().wave->pos.x, 8 + 96);
    EXPECT_LE(g.hud.parts().wave->pos.y + float(g.hud.parts().wave->texture->height()) * g.hud.parts().wave->scale.y, 40.0f);
    // Puts the boss bar and a banner on screen as well, so that leaving play has them to hide.
    g.hud.refresh_boss_bar();
    g.hud.banner("X", COL_TEXT, 2, 100);
    g._goto_hangar();
    for (Sprite* s : hud) EXPECT_FALSE(s->visible);
    for (Sprite* s : {g.hud.parts().wave, g.hud.parts().boss_bar, g.hud.parts().banner_text, g.hud.parts().banner_plate}) EXPECT_FALSE(s->visible);
    for (const auto& ic : g.ach.hud()) EXPECT_FALSE(ic.node->visible);
}

TEST_F(HudBench, ABannerTooWideForItsScaleStepsDownToKeepItsMargins) {
    // The text has to fit between 4 and 284, 280 units, at 5 units a cell and scale 1. 30 cells at
    // 1.5 take 225, but 40 would take 300 and so drop to 1.
    struct Case { const char* text; float scale; };
    // 27 cells fit at scale 2 (270 units); 30 need 1.5; 40 need 1.
    const Case cases[] = {{"ABCDEFGHIJKLMNOPQRSTUVWXYZA", 2}, {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCD", 1.5f},
                          {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN", 1}};
    for (const auto& c : cases) {
        g.hud.banner(c.text, COL_TEXT, 2, 200);
        EXPECT_FLOAT_EQ(g.hud.parts().banner_text->scale.x, float(pixel_font::ts(c.scale))) << c.text;
        const float w = g.hud.parts().banner_text->texture->width() * g.hud.parts().banner_text->scale.x;
        EXPECT_GE(g.hud.parts().banner_text->pos.x, 4) << c.text;
        EXPECT_LE(g.hud.parts().banner_text->pos.x + w, 284) << c.text;
        // The middle line stays where the scale-2 text would have it.
        EXPECT_NEAR(g.hud.parts().banner_text->pos.y + 2.5 * c.scale, 200 + 5, 0.01) << c.text;
    }
}

TEST_F(HudBench, ASecondBannerRestartsTheFullTime) {
    g.hud.banner("ONE", COL_TEXT, 2, 100);
    h.steps(60);  // 1 s
    g.hud.banner("TWO", COL_DANGER, 2, 200);
    EXPECT_EQ(g.hud.banner_msg(), "TWO");
    // By now 2.5 s have passed since the first banner. Had its timer gone on running, the text
    // would be gone, as the last steps show a banner ending between 1.5 and 1.7 s.
    h.steps(90);  // 1.5 s after the second
    EXPECT_TRUE(g.hud.parts().banner_text->visible);
    EXPECT_TRUE(g.hud.parts().banner_plate->visible);
    h.steps(12);
    EXPECT_FALSE(g.hud.parts().banner_text->visible);
    EXPECT_FALSE(g.hud.parts().banner_plate->visible);
}

TEST_F(HudBench, TheGameOverOverlayIsBuiltHiddenInItsPlace) {
    for (Sprite* s : {g.hud.parts().go_title, g.hud.parts().go_btn, g.hud.parts().go_btn_text}) {
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->visible);
    }
    EXPECT_EQ(g.hud.parts().go_title->texture, pixel_font::make_texture("GAME OVER", COL_DANGER));
    EXPECT_EQ(g.hud.parts().go_btn_text->texture, pixel_font::make_texture("TO HANGAR", COL_TEXT));
    EXPECT_EQ(g.hud.parts().go_btn->texture->width(), 124);
    EXPECT_EQ(g.hud.parts().go_btn->texture->height(), 44);
    // Centred on the plate: (288 - 124) / 2 = 82.
    EXPECT_FLOAT_EQ(g.hud.parts().go_btn->pos.x, 82.0f);
    EXPECT_FLOAT_EQ(g.hud.parts().go_btn->pos.y, 252.0f);
}

TEST_F(HudBench, ALanguageChangeReRendersTheHudTexts) {
    g._start_level();
    g.lang = "ru";
    // Setting lang alone is not enough here: _set_lang and then refresh run before the texts are
    // compared. The boss label is checked too, although no boss has been placed.
    g._set_lang();
    g.hud.refresh();
    EXPECT_EQ(g.hud.parts().go_title->texture, pixel_font::make_texture("КОНЕЦ ИГРЫ", COL_DANGER));
    EXPECT_EQ(g.hud.parts().wave->texture, pixel_font::make_texture("БОСС", COL_DANGER));
    EXPECT_EQ(g.hud.parts().level->texture, pixel_font::make_texture("УРОВЕНЬ 1 НОРМАЛЬНО", COL_TEXT));
    // TO HANGAR's replacement stays centred in the 124 × 44 frame.
    const float w = float(g.hud.parts().go_btn_text->texture->width()) * g.hud.parts().go_btn_text->scale.x;
    EXPECT_FLOAT_EQ(g.hud.parts().go_btn_text->pos.x, std::round(82 + (124 - w) / 2));
}

TEST_F(HudBench, AHugeDebugArmourDrawsOneRunQuickly) {
    // There are far more hit points than columns, so single segments cannot be shown and the bar
    // becomes one run. Half of the 92 inner columns is 46, which lights 2 to 47.
    g.run.hp_max = 2000000004;
    g.run.hp = g.run.hp_max / 2;
    Image img = g.hud.hp_bar_image();  // must not walk two billion segments
    EXPECT_TRUE(filled(img, 2, 4));
    EXPECT_TRUE(filled(img, 47, 4));
    EXPECT_FALSE(filled(img, 49, 4));
    g.run.hp = 0;
    EXPECT_TRUE(segment_starts(g.hud.hp_bar_image()).empty());
}
