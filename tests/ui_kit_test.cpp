// The UI building blocks: cached images and their keys, pip bars at their edges, volley
// icons, the shop row's colour and chip rules, and the placement helpers.
#include <gtest/gtest.h>
#include <set>
#include "tables/weapons_data.h"
#include "gfx/colors.h"
#include "gfx/mask_data.h"
#include "gfx/pixel_font.h"
#include "harness.h"
#include "ink_box.h"
#include "l10n/l10n.h"

namespace {

const Color WHITE(1, 1, 1, 1);
const Color RED = Color::hex("ff3b3b");
const Color CYAN = Color::hex("7df9ff");
const Color GREY = Color::hex("8b96ab");

// Compares one RGBA texel with a float colour, allowing each byte to be off by one so that
// rounding in a blend does not matter. The caller must keep x and y inside the image.
bool px_is(const Texture& t, int x, int y, const Color& c) {
    const uint8_t* p = t.image.at(x, y);
    auto b = [](float v) { return int(std::lround(v * 255)); };
    return std::abs(p[0] - b(c.r)) <= 1 && std::abs(p[1] - b(c.g)) <= 1 && std::abs(p[2] - b(c.b)) <= 1 &&
           std::abs(p[3] - b(c.a)) <= 1;
}
// Looks at alpha alone, so the colour bytes left in a transparent texel do not count.
bool clear(const Texture& t, int x, int y) { return t.image.at(x, y)[3] == 0; }

// Gives -1 for a name the table lacks. Callers assert the result is at least 0 before they cast it
// to size_t, where -1 would become a huge index.
int64_t weapon_index(const std::string& name) {
    for (size_t i = 0; i < weapons_data::WEAPONS.size(); ++i)
        if (weapons_data::WEAPONS[i].name == name) return int64_t(i);
    return -1;
}

// GoogleTest builds this fixture anew for each test, so changes to the money, the view or a row do
// not carry over. h must stay declared before g, because members are initialised in that order and
// g refers into h.
struct UiKitTest : ::testing::Test {
    Harness h{{}, 512.0f, false};
    Game& g = *h.game;
    void SetUp() override { g.look.build_textures(); }
};

}  // namespace

TEST_F(UiKitTest, FramesAreCachedByEveryParameter) {
    TexturePtr a = g.kit.frame_tex(56, 36, RED, RED);
    // Cache hits are checked by pointer: the same arguments must give the same object, and a
    // change in one argument a different one. Holding a keeps its address from being reused
    // meanwhile.
    EXPECT_EQ(g.kit.frame_tex(56, 36, RED, RED).get(), a.get());
    EXPECT_NE(g.kit.frame_tex(56, 36, RED, CYAN).get(), a.get());
    EXPECT_NE(g.kit.frame_tex(56, 35, RED, RED).get(), a.get());
    EXPECT_NE(g.kit.frame_tex(56, 36, RED, RED, 3).get(), a.get());
    // The key lists width, height, both colours and the thickness; the closing 2 is the default,
    // since the call for a passed none.
    EXPECT_EQ(g.look.tex_cache.count("fr|56|36|" + pixel_font::hex_rgba(RED) + "|" + pixel_font::hex_rgba(RED) + "|2"), 1u);
}

TEST_F(UiKitTest, FrameIsAHollowRingWithALeftToRightGradient) {
    // An 11 × 6 frame with sides 2 thick leaves columns 2 to 8 and rows 2 to 3 hollow. Column 5 of
    // 0 to 10 is exactly halfway, hence the 0.5 mix below.
    TexturePtr t = g.kit.frame_tex(11, 6, WHITE, CYAN, 2);
    ASSERT_EQ(t->width(), 11);
    ASSERT_EQ(t->height(), 6);
    EXPECT_TRUE(px_is(*t, 0, 0, WHITE));
    EXPECT_TRUE(px_is(*t, 10, 5, CYAN));
    EXPECT_TRUE(px_is(*t, 5, 1, WHITE.lerp(CYAN, 0.5f)));  // the mix follows the column
    EXPECT_TRUE(px_is(*t, 5, 4, WHITE.lerp(CYAN, 0.5f)));
    for (int x = 2; x <= 8; ++x)
        for (int y = 2; y <= 3; ++y) EXPECT_TRUE(clear(*t, x, y)) << x << "," << y;
    // Columns 1 and 9 are the inner edges of the side walls, so the hollow may not spread into
    // them.
    EXPECT_FALSE(clear(*t, 1, 3));
    EXPECT_FALSE(clear(*t, 9, 3));
}

TEST_F(UiKitTest, PipsFillClampedToTheBar) {
    const std::pair<int64_t, int> cases[] = {{-1, 0}, {0, 0}, {1, 1}, {9, 9}, {10, 10}, {12, 10}};
    // Ten segments of 12 pixels with 2-pixel gaps make 10 × 12 + 9 × 2 = 138, so segment i starts
    // at 14 × i. Levels below 0 or above 10 must draw as 0 and 10.
    for (const auto& [lvl, filled] : cases) {
        TexturePtr t = g.kit.pips_tex(lvl, COL_CASH);
        ASSERT_EQ(t->width(), 138);
        ASSERT_EQ(t->height(), 6);
        for (int i = 0; i < 10; ++i) {
            // Two opposite corners must both be lit, so a segment filled only in part does not
            // count as on.
            bool on = px_is(*t, 14 * i, 0, COL_CASH) && px_is(*t, 14 * i + 11, 5, COL_CASH);
            bool dim = px_is(*t, 14 * i + 5, 3, Color(0.44f, 0.5f, 0.65f, 0.32f));
            EXPECT_EQ(on, i < filled) << "level " << lvl << " segment " << i;
            EXPECT_EQ(dim, i >= filled) << "level " << lvl << " segment " << i;
            // The last segment has no gap after it: 14 × 9 + 12 is 138, already past the image.
            if (i < 9) { EXPECT_TRUE(clear(*t, 14 * i + 12, 2) && clear(*t, 14 * i + 13, 2)); }
        }
    }
    // The level has to be clamped before the cache key is made, otherwise 12 and 10 would give two
    // equal images under two keys.
    EXPECT_EQ(g.kit.pips_tex(12, COL_CASH).get(), g.kit.pips_tex(10, COL_CASH).get());  // same fill, same image
    EXPECT_EQ(g.kit.pips_tex(-3, WHITE).get(), g.kit.pips_tex(0, WHITE).get());
    EXPECT_NE(g.kit.pips_tex(4, WHITE).get(), g.kit.pips_tex(4, COL_CASH).get());
}

TEST_F(UiKitTest, Spread3VolleyIcon) {
    int64_t i = weapon_index("SPREAD3");
    ASSERT_GE(i, 0);
    TexturePtr t = g.kit.salvo_tex(i);
    ASSERT_EQ(t->width(), 40);
    ASSERT_EQ(t->height(), 36);
    const Color c = Color::hex(weapons_data::WEAPONS[size_t(i)].color.c_str()), b = c.lerp(WHITE, 0.55f);
    // Blocks of 4 × 8 with left edges 16, 18, 19 and tops 20, 22, 20; the top third is bright.
    EXPECT_TRUE(px_is(*t, 16, 20, b));
    // A third of 8 rows rounds down to 2, so rows 20 and 21 are bright and row 22 is the first in
    // the plain colour.
    EXPECT_TRUE(px_is(*t, 16, 22, c));
    EXPECT_TRUE(clear(*t, 15, 20));
    // The right block covers columns 19 to 22, which makes 23 the first clear one.
    EXPECT_TRUE(px_is(*t, 22, 20, b));
    EXPECT_TRUE(clear(*t, 23, 20));
    EXPECT_TRUE(px_is(*t, 18, 27, c));
    // The outer blocks end at row 27 (20 + 8 - 1), while the middle one, starting at 22, runs on
    // to 29.
    EXPECT_TRUE(clear(*t, 16, 28));
    EXPECT_FALSE(clear(*t, 21, 29));  // the middle block ends a row lower
    EXPECT_TRUE(clear(*t, 21, 30));
    // Row 19 lies just above the highest tops, so nothing may be drawn there in any column.
    for (int x = 0; x < 40; ++x) EXPECT_TRUE(clear(*t, x, 19)) << x;
    EXPECT_EQ(g.kit.salvo_tex(i).get(), t.get());
}

TEST_F(UiKitTest, BeamAndTeslaVolleyIcons) {
    int64_t laser = weapon_index("LASER"), tesla = weapon_index("TESLA");
    ASSERT_GE(laser, 0);
    ASSERT_GE(tesla, 0);
    const auto& lw = weapons_data::WEAPONS[size_t(laser)];
    TexturePtr t = g.kit.salvo_tex(laser);
    // A beam is drawn at least 2 pixels wide, however thin the table makes it.
    int bw = std::max(2, int(lw.beam_w));
    // The beam is centred on column 20 plus its offset. Its half width is taken off as an integer,
    // so the last inked column is left + bw - 1 for odd and even widths alike.
    int left = int(20 + lw.beam_offsets.at(0)) - bw / 2;
    EXPECT_FALSE(clear(*t, left, 6));
    EXPECT_FALSE(clear(*t, left + bw - 1, 29));
    // The beam fills rows 6 to 29; rows 5 and 30 are the first ones outside it.
    EXPECT_TRUE(clear(*t, left, 5));
    EXPECT_TRUE(clear(*t, left, 30));
    TexturePtr z = g.kit.salvo_tex(tesla);
    EXPECT_FALSE(clear(*z, 19, 4));
    EXPECT_FALSE(clear(*z, 16, 9));
    // Column 16 is clear at row 4 but inked at row 9, so a straight vertical bar would fail here.
    EXPECT_TRUE(clear(*z, 16, 4));
    EXPECT_FALSE(clear(*z, 14, 28));
    EXPECT_FALSE(clear(*z, 20, 30));
}

TEST_F(UiKitTest, UpgradeIcons) {
    EXPECT_EQ(g.kit.upg_icon(Upgrade::Speed).rows, SPEEDO_ROWS);
    EXPECT_EQ(g.kit.upg_icon(Upgrade::Speed).pal, nullptr);
    EXPECT_EQ(g.kit.upg_icon(Upgrade::Armor).col, Color::hex("8be9ff"));
    // Palettes are compared by address: the icon must point at the shared table, not at an equal
    // copy.
    EXPECT_EQ(g.kit.upg_icon(Upgrade::Rocket).pal, &POD_PAL);
    Upgrade unknown = Upgrade::Magnet;  // a word that names no upgrade keeps the magnet
    EXPECT_FALSE(parse("anything", unknown));
    EXPECT_EQ(g.kit.upg_icon(unknown).rows, MAGNET_ROWS);
    EXPECT_EQ(g.kit.upg_icon(Upgrade::Magnet).pal, &MAGNET_PAL);
    EXPECT_EQ(g.kit.upg_icon_tex(Upgrade::Armor).get(), g.kit.upg_icon_tex(Upgrade::Armor).get());
}

TEST_F(UiKitTest, PlainRectanglesAndPlates) {
    // Positions are rounded to whole units, 9.6 to 10 and 20.4 to 20, while the size goes into the
    // scale.
    Sprite* r = g.look.rect_sprite(9.6, 20.4, 268, 42, Color(0.1f, 0.2f, 0.3f, 0.5f), 8);
    EXPECT_EQ(r->pos, Vec2(10, 20));
    EXPECT_EQ(r->scale, Vec2(268, 42));
    EXPECT_FALSE(r->centered);
    EXPECT_EQ(r->layer, 8);
    ASSERT_NE(g.look.tex_rect, nullptr);
    EXPECT_EQ(r->texture.get(), g.look.tex_rect.get());
    // Another size and colour still use the one texture, so both have to be held by the sprite.
    EXPECT_EQ(g.look.rect_sprite(0, 0, 1, 1, WHITE, 9)->texture.get(), g.look.tex_rect.get());

    Sprite* p = g.kit.grad_plate(288, 22);
    ASSERT_EQ(p->texture->width(), 64);
    // The 64-pixel gradient is stretched to the width asked for, here by 4.5, so plates of every
    // size can share one texture.
    EXPECT_FLOAT_EQ(p->scale.x * 64, 288);
    EXPECT_FLOAT_EQ(p->scale.y, 22);
    EXPECT_EQ(p->layer, 8);
    EXPECT_TRUE(px_is(*p->texture, 0, 0, UiKit::PLATE_A));
    EXPECT_TRUE(px_is(*p->texture, 63, 0, UiKit::PLATE_B));
    EXPECT_EQ(g.kit.grad_plate(10, 10)->texture.get(), p->texture.get());
}

TEST_F(UiKitTest, ButtonFramesAndTitleItems) {
    Sprite* f = g.kit.btn_frame(65.5, 300, 156, 34);
    EXPECT_EQ(f->pos, Vec2(66, 300));
    EXPECT_EQ(f->texture.get(), g.kit.frame_tex(156, 34, WHITE, CYAN).get());
    // The frame's state shows only in tint and opacity. Its texture is shared through the cache,
    // so recolouring the image itself would change other frames too.
    g.kit.set_btn_frame(f, false);
    EXPECT_EQ(f->tint, Color(0.52f, 0.66f, 0.9f));
    EXPECT_FLOAT_EQ(f->opacity, 0.9f);
    g.kit.set_btn_frame(f, true);
    EXPECT_EQ(f->tint, WHITE);
    EXPECT_FLOAT_EQ(f->opacity, 1.0f);

    // Text is 5 units high per scale step and sits in the middle of its 42-unit frame: 280 + (42 -
    // 20) / 2 = 291.
    EXPECT_EQ(g.kit.title_text_y(0, 4), 291);
    EXPECT_EQ(g.kit.title_text_y(1, 3), 354);  // 353.5 rounds away from zero
    g.view.extra_y = 100;
    EXPECT_EQ(g.kit.title_text_y(1, 3), 454);
    // Put back so that the rest of the test runs at the base height.
    g.view.extra_y = 0;

    Sprite* s = g.look.text("START GAME", WHITE, 4, 0, 0);  // 200 units wide
    Sprite* tf = g.scene.create();
    g.kit.set_title_frame(tf, s, 280);
    // The frame is 32 units wider than its text, 16 on each side, and centred in the 288-unit
    // field: (288 - 232) / 2 = 28.
    ASSERT_EQ(tf->texture->width(), 232);
    EXPECT_EQ(tf->texture->height(), 42);
    EXPECT_EQ(tf->pos, Vec2(28, 280));
}

TEST_F(UiKitTest, ShopRowShowsItsStateByColourAndChip) {
    ShopRow r = g.kit.row();
    // A new row already has a sprite for every part, all hidden; fill_row then decides which ones
    // show.
    for (const auto& part : ROW_PART_NAMES) {
        ASSERT_NE(r[part.value], nullptr) << part.text;
        EXPECT_FALSE(r[part.value]->visible) << part.text;
    }
    TexturePtr icon = g.kit.upg_icon_tex(Upgrade::Speed);

    // Maxed: no chip, green pips, white name.
    g.kit.fill_row(r, 56.4, icon, nullptr, "SPEED", 10, -1, true, 0, 7);
    // The top is rounded first and the parts are placed from it: the icon at 56 + 21, the middle
    // of the 42-unit row, the name at 56 + 8 and the pips at 56 + 29.
    EXPECT_EQ(r.y, 56);
    EXPECT_FALSE(r[RowPart::ChipOk]->visible);
    EXPECT_FALSE(r[RowPart::ChipIcon]->visible);
    EXPECT_FALSE(r[RowPart::ChipNum]->visible);
    EXPECT_EQ(r[RowPart::Pips]->texture.get(), g.kit.pips_tex(10, COL_CASH).get());
    EXPECT_EQ(r[RowPart::Name]->texture.get(), pixel_font::make_texture("SPEED", WHITE).get());
    EXPECT_FALSE(r[RowPart::Frame]->visible);
    EXPECT_FALSE(r[RowPart::Lvl]->visible);
    EXPECT_EQ(r[RowPart::Icon]->pos, Vec2(32, 77));
    EXPECT_EQ(r[RowPart::Name]->pos, Vec2(54, 64));
    EXPECT_EQ(r[RowPart::Pips]->pos, Vec2(54, 85));

    // Too dear, no outline: grey name, solid red chip, white pips.
    g.kit.fill_row(r, 98, icon, nullptr, "SPEED", 3, 900, false, 0, 7);
    EXPECT_EQ(r[RowPart::Name]->texture.get(), pixel_font::make_texture("SPEED", GREY).get());
    EXPECT_TRUE(r[RowPart::ChipOk]->visible);
    EXPECT_EQ(r[RowPart::ChipOk]->texture.get(), g.kit.frame_tex(56, 36, RED, RED).get());
    // The right pad of 7 moves the chip from 222 to 215. Being 36 high in a 42-unit row, it sits 3
    // below the top: 98 + 3 = 101.
    EXPECT_EQ(r[RowPart::ChipOk]->pos, Vec2(215, 101));
    EXPECT_EQ(r[RowPart::ChipNum]->texture.get(), pixel_font::make_texture("900", RED).get());
    EXPECT_EQ(r[RowPart::ChipIcon]->texture.get(), g.kit.dollar_tex(RED).get()) << "a red \"$\", untinted";
    EXPECT_EQ(r[RowPart::Pips]->texture.get(), g.kit.pips_tex(3, COL_GOLD).get());

    // The same row as an owned weapon (kind 3): the name is lit, the chip stays red.
    g.kit.fill_row(r, 98, icon, nullptr, "SPEED", 3, 900, false, 3, 0);
    // Only the kind changed from the fill before, so the name's colour depends on the kind as well
    // as on the price, while the chip depends on the price alone.
    EXPECT_EQ(r[RowPart::Name]->texture.get(), pixel_font::make_texture("SPEED", WHITE).get());
    EXPECT_EQ(r[RowPart::ChipOk]->texture.get(), g.kit.frame_tex(56, 36, RED, RED).get());
    EXPECT_EQ(r[RowPart::ChipOk]->pos, Vec2(222, 101));
    EXPECT_TRUE(r[RowPart::Frame]->visible);
    EXPECT_EQ(r[RowPart::Frame]->texture.get(), g.kit.frame_tex(268, 42, WHITE, WHITE).get());

    // Affordable cursor row of a weapon not owned: white-to-cyan chip, NEW, cursor outline.
    g.kit.fill_row(r, 140, icon, nullptr, "01 VULCAN", -1, 250, true, 1, 0);
    EXPECT_EQ(r[RowPart::ChipOk]->texture.get(), g.kit.frame_tex(56, 36, WHITE, CYAN).get());
    // Level -1 marks a weapon not owned, which shows the word instead of pips; level 0 would be an
    // empty bar.
    EXPECT_TRUE(r[RowPart::Lvl]->visible);
    EXPECT_EQ(r[RowPart::Lvl]->texture.get(), pixel_font::make_texture(l10n::tx("new"), WHITE).get());
    EXPECT_EQ(r[RowPart::Lvl]->pos, Vec2(54, 168));
    EXPECT_FALSE(r[RowPart::Pips]->visible) << "the word stands in place of the empty bar";
    EXPECT_EQ(r[RowPart::Frame]->texture.get(),
              g.kit.frame_tex(268, 42, Color(1.0f, 0.25f, 0.85f), Color(0.13f, 0.85f, 1.0f)).get());
    // Icon and price side by side, 4 units apart, the pair centred in the chip.
    const float iw = float(r[RowPart::ChipIcon]->texture->width());
    // The digits may be drawn scaled, so their width on screen is the texture's width times the
    // scale.
    const float nw = float(r[RowPart::ChipNum]->texture->width()) * r[RowPart::ChipNum]->scale.x;
    // The icon's position is its centre and the number's is its left edge, hence the half width
    // here and none for the number.
    const float left = r[RowPart::ChipIcon]->pos.x - iw / 2;
    EXPECT_EQ(r[RowPart::ChipNum]->pos.x, left + iw + 4);
    // The space left of the pair must match the space right of it, within the one unit that
    // rounding can cost.
    EXPECT_NEAR(left - 222, 222 + 56 - (left + iw + 4 + nw), 1.0);
    EXPECT_EQ(r[RowPart::ChipNum]->pos.y, 140 + 21 - 5);
}

TEST_F(UiKitTest, EveryPriceTheTablesMakeFitsItsChip) {
    // Every price a row can show: each upgrade and each weapon's upgrade at every level, and
    // each weapon's price to buy it, in the hangar (right pad 7) and the arsenal (0), cheap
    // enough or too dear. The "$" and the digits sit inside the frame's inner edge with 2
    // units of air, apart from each other, and the chip keeps clear of the pip bar.
    std::set<int64_t> prices;
    // The loop stops before the top level, because a price belongs to the step up from lvl and a
    // maxed row has none.
    for (int64_t lvl = 0; lvl < Purchases::UPG_LVL_MAX; ++lvl) prices.insert(g.purchases.upg_cost(lvl));
    for (int64_t w = 0; w < weapons_data::WEAPON_COUNT; ++w) {
        prices.insert(g.combat.gun_price(w));
        for (int64_t lvl = 0; lvl < weapons_data::GUN_LVL_MAX; ++lvl) prices.insert(g.combat.gun_up_cost(w, lvl));
    }
    // These prices must stay in the set. If the tables stopped making them, the checks below could
    // pass without trying the long five-digit prices.
    ASSERT_TRUE(prices.count(10951) && prices.count(14000) && prices.count(1400));
    ShopRow r = g.kit.row();
    const double th = UiKit::BTN_FRAME_TH, air = 2;
    for (int64_t price : prices)
        for (bool afford : {true, false})
            for (double pad : {0.0, 7.0}) {
                // The same row is filled again for every price, so whatever a wide price did to
                // the number must be undone for the next one. Level 9 also keeps the pip bar in
                // view for the distance check.
                g.kit.fill_row(r, 100, g.kit.salvo_tex(0), nullptr, "01 VULCAN", 9, price, afford, 0, pad);
                const InkBox chip = ink_box(g.scene, r[RowPart::ChipOk], true);
                const InkBox dollar = ink_box(g.scene, r[RowPart::ChipIcon]);
                const InkBox digits = ink_box(g.scene, r[RowPart::ChipNum]);
                const InkBox pips = ink_box(g.scene, r[RowPart::Pips]);
                const std::string at = std::to_string(price) + (afford ? " cheap" : " dear") + " pad " + std::to_string(pad);
                // An empty box has no edges worth comparing, so a part that drew nothing has to
                // stop the test here.
                ASSERT_FALSE(chip.empty() || dollar.empty() || digits.empty()) << at;
                for (const InkBox& in : {dollar, digits}) {
                    // The limit is the frame's thickness plus the air, counted inwards from the
                    // chip's outer edge.
                    EXPECT_GE(in.x0, chip.x0 + th + air) << at << " " << in.str() << " in " << chip.str();
                    EXPECT_LE(in.x1, chip.x1 - th - air) << at << " " << in.str() << " in " << chip.str();
                    EXPECT_GE(in.y0, chip.y0 + th + air) << at;
                    EXPECT_LE(in.y1, chip.y1 - th - air) << at;
                }
                EXPECT_FALSE(dollar.near(digits, 2)) << at;
                EXPECT_FALSE(chip.near(pips, 2)) << at;
                // The pad is kept free on the right, so a larger pad moves this limit to the left.
                EXPECT_LE(chip.x1, VIEW_W - UiKit::ROW_X - pad) << at;
            }
}

TEST_F(UiKitTest, TheDollarOfATooDearChipIsRedLikeItsDigits) {
    ShopRow r = g.kit.row();
    for (bool afford : {false, true}) {
        // A row may be filled without an icon; only the chip matters here.
        g.kit.fill_row(r, 100, nullptr, nullptr, "SPEED", 3, 900, afford, 0, 7);
        const Sprite* s = r[RowPart::ChipIcon];
        const Color want = afford ? COL_CASH : RED;
        int inked = 0;
        for (int y = 0; y < s->texture->height(); ++y)
            for (int x = 0; x < s->texture->width(); ++x) {
                const uint8_t* p = s->texture->image.at(x, y);
                // Transparent texels never reach the screen, so their colour is not checked.
                if (p[3] == 0) continue;
                ++inked;
                // What reaches the screen: the texel times the sprite's tint.
                EXPECT_NEAR(p[0] / 255.0 * s->tint.r, want.r, 0.01) << afford;
                EXPECT_NEAR(p[1] / 255.0 * s->tint.g, want.g, 0.01) << afford;
                EXPECT_NEAR(p[2] / 255.0 * s->tint.b, want.b, 0.01) << afford;
            }
        // Without this a blank texture would pass, as the loop would have compared nothing.
        EXPECT_GT(inked, 10);
    }
}

TEST_F(UiKitTest, ShiftRowMovesEveryPartByTheRoundedStep) {
    ShopRow r = g.kit.row();
    g.kit.fill_row(r, 100, nullptr, nullptr, "X", 1, 10, true);
    const float name_y = r[RowPart::Name]->pos.y, chip_y = r[RowPart::ChipOk]->pos.y;
    // The step is taken between rounded tops: 100.4 gives 100 and no move, 57.6 gives 58 and a
    // move of -42. Whole steps keep the parts from drifting apart.
    g.kit.shift_row(r, 100.4);  // rounds to the same top: nothing moves
    EXPECT_EQ(r[RowPart::Name]->pos.y, name_y);
    g.kit.shift_row(r, 57.6);
    EXPECT_EQ(r.y, 58);
    EXPECT_EQ(r[RowPart::Name]->pos.y, name_y - 42);
    EXPECT_EQ(r[RowPart::ChipOk]->pos.y, chip_y - 42);
    // The vector holds a copy of the row, but both point at the same sprites, so hiding through
    // the copy hides r's parts too.
    std::vector<ShopRow> rows{r};
    g.kit.rows_visible(rows, false);
    for (const auto& part : ROW_PART_NAMES) EXPECT_FALSE(r[part.value]->visible) << part.text;
}

TEST_F(UiKitTest, MoneyDisplays) {
    g.prog.money = 1234;
    Sprite* icon = g.scene.create();
    // The icon needs its texture before the call, because the centred layout depends on the icon's
    // width.
    icon->texture = g.look.tex_dollar;
    Sprite* num = g.look.text("", COL_CASH, 2, 0, 0);
    g.kit.show_cash_left(icon, num);
    EXPECT_EQ(icon->pos, Vec2(8, 3));
    EXPECT_EQ(num->pos, Vec2(26, 8));
    EXPECT_EQ(num->texture.get(), pixel_font::make_texture("1,234", COL_CASH).get());
    g.kit.show_cash(icon, num, 346);
    const double iw = g.look.tex_dollar->width();
    // Icon, a gap of 6 and the 50-unit number are centred as one group in 288 units, then rounded
    // to a whole unit.
    const float x = float(std::round((288 - iw - 6 - 50) / 2));  // "1,234": five cells at scale 2
    EXPECT_EQ(icon->pos, Vec2(x, 346));
    EXPECT_EQ(num->pos, Vec2(x + float(iw) + 6, 350));
}

TEST_F(UiKitTest, HangarButtonsCentreTheirTexts) {
    // The buttons are made by hand at 0, 0, so the positions checked below can only come from the
    // two show calls.
    g.hangar.menu_btn = g.kit.btn_frame(0, 0, 156, 34);
    g.hangar.menu_btn_text = g.look.text("START", WHITE, 3, 0, 0);
    g.hangar.wpn_btn = g.kit.btn_frame(0, 0, 156, 34);
    g.hangar.wpn_btn_text = g.look.text("CHANGE WEAPON", WHITE, 2, 0, 0);
    g.hangar.show_menu_btn();
    g.hangar.show_wpn_btn();
    // A 156-unit button centred in 288 starts at 66.
    EXPECT_EQ(g.hangar.menu_btn->pos, Vec2(66, float(g.view.btn_y)));
    // Half of 288 - 75 is 106.5, which rounds to 107; the 9.5 is half of what 15-unit text leaves
    // in a 34-unit button.
    EXPECT_EQ(g.hangar.menu_btn_text->pos, Vec2(107, float(std::round(g.view.btn_y + 9.5))));  // 75 wide, 15 high
    EXPECT_EQ(g.hangar.wpn_btn->pos, Vec2(66, 300));
    EXPECT_EQ(g.hangar.wpn_btn_text->pos, Vec2(79, 312));  // 130 wide, 10 high
    EXPECT_TRUE(g.hangar.menu_btn_text->visible && g.hangar.wpn_btn_text->visible);
}
