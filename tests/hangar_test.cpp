// The hangar: what its rows show, the tap bands, the keys and the level's achievements.
#include <gtest/gtest.h>
#include <set>
#include "tables/weapons_data.h"
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "harness.h"
#include "ink_box.h"
#include "l10n/l10n.h"

namespace {

// Opens the hangar and runs one step before anything is read. Most tests set money and levels
// first, so that the rows are built from them.
void open(Harness& h) {
    h.game->_goto_hangar();
    h.step();
}

// Presses and releases at the same point before the step, so no drag comes between them. The x is
// fixed because the tests tell the rows and buttons apart by y alone.
void tap(Harness& h, float y) {
    h.press({144, y});
    h.release({144, y});
    h.step();
}

// The colours of a price that cannot be paid and of the name beside it, spelled out here so that a
// change of either in the hangar shows up as a failure.
const Color RED = Color::hex("ff3b3b");
const Color GREY = Color::hex("8b96ab");

}  // namespace

TEST(Hangar, TooDearRowIsRedAndGreyAndRefusesTheTap) {
    Harness h;
    Game& g = *h.game;
    // Speed is at level 1 and the next level costs 150, so 120 coins fall 30 short.
    g.prog.money = 120;
    g.prog.speed_lvl = 1;
    open(h);
    const auto& row = g.hangar.rows[0];
    // The expected text is built afresh from the same words and colour. These comparisons rely on
    // make_texture giving an equal texture for equal input, and so check wording and colour at
    // once.
    EXPECT_EQ(row[RowPart::ChipNum]->texture, pixel_font::make_texture("150", RED));
    EXPECT_EQ(row[RowPart::Name]->texture, pixel_font::make_texture(l10n::tx("upg_speed"), GREY));
    EXPECT_FLOAT_EQ(row[RowPart::ChipOk]->pos.x, 215);
    tap(h, 60);
    // A refused tap names the price and must leave both the coins and the level as they were.
    EXPECT_EQ(g.hud.banner_msg(), "NEED 150");
    EXPECT_EQ(g.prog.money, 120);
    EXPECT_EQ(g.prog.speed_lvl, 1);
}

TEST(Hangar, TopLevelRowHasNoChipAndGreenPips) {
    Harness h;
    Game& g = *h.game;
    // Level 10 is the top: there is nothing left to buy, so the chip disappears, the pips turn
    // from gold to green and the name keeps the normal text colour.
    g.prog.armor_lvl = 10;
    open(h);
    const auto& row = g.hangar.rows[1];
    EXPECT_FALSE(row[RowPart::ChipOk]->visible);
    EXPECT_FALSE(row[RowPart::ChipNum]->visible);
    EXPECT_EQ(row[RowPart::Pips]->texture, g.kit.pips_tex(10, COL_CASH));
    EXPECT_EQ(row[RowPart::Name]->texture, pixel_font::make_texture(l10n::tx("upg_armor"), COL_TEXT));
}

TEST(Hangar, TapBandsFromTopToBottom) {
    struct Case { float y; Screen screen; int64_t speed, armor, magnet, rocket, gun; };
    // Rows are 42 high from y 56, and a shared edge belongs to the lower row: 97.5 still buys
    // speed, 98 buys armor. The points 40, 230, 290, 340 and 421 lie outside every row and button
    // and must change nothing, while 420 still starts the level.
    const Case cases[] = {
        {56, Screen::Hangar, 1, 0, 0, 0, 0},     {97.5f, Screen::Hangar, 1, 0, 0, 0, 0}, {98, Screen::Hangar, 0, 1, 0, 0, 0},
        {150, Screen::Hangar, 0, 0, 1, 0, 0},    {223, Screen::Hangar, 0, 0, 0, 1, 0},   {230, Screen::Hangar, 0, 0, 0, 0, 0},
        {244, Screen::Hangar, 0, 0, 0, 0, 1},    {290, Screen::Hangar, 0, 0, 0, 0, 0},   {300, Screen::Arsenal, 0, 0, 0, 0, 0},
        {334, Screen::Arsenal, 0, 0, 0, 0, 0},   {340, Screen::Hangar, 0, 0, 0, 0, 0},   {386, Screen::Play, 0, 0, 0, 0, 0},
        {420, Screen::Play, 0, 0, 0, 0, 0},      {421, Screen::Hangar, 0, 0, 0, 0, 0},   {40, Screen::Hangar, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh game, so a purchase or screen change cannot leak into the next
        // one.
        Harness h;
        Game& g = *h.game;
        // Enough for any first level, so a row that does not react was missed by the tap and not
        // refused for its price.
        g.prog.money = 100000;
        open(h);
        tap(h, c.y);
        EXPECT_EQ(g.screen, c.screen) << "y " << c.y;
        EXPECT_EQ(g.prog.speed_lvl, c.speed) << "y " << c.y;
        EXPECT_EQ(g.prog.armor_lvl, c.armor) << "y " << c.y;
        EXPECT_EQ(g.prog.magnet_lvl, c.magnet) << "y " << c.y;
        EXPECT_EQ(g.prog.rocket_lvl, c.rocket) << "y " << c.y;
        EXPECT_EQ(g.combat.gun_lvl(0), c.gun) << "y " << c.y;
    }
}

TEST(Hangar, TallScreenSpreadsItsBlocks) {
    // 100 more units: START, the ship and the achievements move down by all of it, and the
    // four gaps above them (under the top bar, between the upgrades and the weapon, above
    // CHANGE WEAPON, above the ship) each grow by a quarter, instead of one wide hole.
    Harness h({}, 612);
    Game& g = *h.game;
    open(h);
    // Offsets grow by 25 for each gap passed: 25 for the upgrades, 50 for the weapon block, 75 for
    // CHANGE WEAPON and the full 100 from the ship and START down.
    EXPECT_FLOAT_EQ(g.hangar.nodes[0]->pos.y, 48 + 25);
    EXPECT_FLOAT_EQ(g.hangar.rows[0][RowPart::Plate]->pos.y, 56 + 25);
    EXPECT_FLOAT_EQ(g.hangar.rows[3][RowPart::Plate]->pos.y, 182 + 25);
    EXPECT_FLOAT_EQ(g.hangar.nodes[1]->pos.y, 229 + 50);
    EXPECT_FLOAT_EQ(g.hangar.rows[4][RowPart::Plate]->pos.y, 244 + 50);
    EXPECT_FLOAT_EQ(g.hangar.wpn_btn->pos.y, 300 + 75);
    // START's band begins at 386 on the standard height of 512, and 386 + 100 = 486.
    EXPECT_FLOAT_EQ(g.hangar.menu_btn->pos.y, 486);
    EXPECT_FLOAT_EQ(g.ship->pos.y, 460);
    EXPECT_FLOAT_EQ(g.hangar.ach_text[0]->pos.y, 534);
    // The taps follow: the gap above the upgrades is no row, the moved rows and button are.
    g.prog.money = 0;
    // On the standard height y 66 is inside the speed row; here that row starts at 56 + 25 = 81.
    tap(h, 66);
    EXPECT_EQ(g.hud.banner_msg(), "");
    // Half a row below the moved top edge, in the middle of the speed row. With no coins the
    // refusal shows which row was hit without changing any level.
    tap(h, 56 + 25 + 21);
    EXPECT_EQ(g.hud.banner_msg(), "NEED 100") << "the speed row";
    // On the standard height 400 would start the level. Here 425 is below CHANGE WEAPON and above
    // START, so the screen must stay.
    tap(h, 400 + 25);
    EXPECT_EQ(g.screen, Screen::Hangar);
    tap(h, 310 + 75);
    EXPECT_EQ(g.screen, Screen::Arsenal);
    h.back();
    h.step();
    EXPECT_EQ(g.screen, Screen::Hangar);
    h.advance_ms(500);
    // The last y of START's band, 420, moved down by 100.
    tap(h, 520);
    EXPECT_EQ(g.screen, Screen::Play);
}

TEST(Hangar, AchievementLinesOfTheSelectedLevel) {
    Harness h;
    Game& g = *h.game;
    g.prog.unlocked = 4;
    g.sel_level = 3;
    // Achievements are stored under the level number as text, with flags in the order no damage,
    // all enemies, all money. Only the third is earned, so the loop meets both looks.
    g.prog.ach["3"] = {0, 0, 1};
    open(h);
    for (int k = 0; k < 3; ++k) {
        const Sprite* star = g.hangar.ach_star[size_t(k)];
        const Sprite* text = g.hangar.ach_text[size_t(k)];
        // The lines stand 22 apart: 434, 456 and 478.
        EXPECT_FLOAT_EQ(star->pos.y, 434 + 22 * k);
        EXPECT_FLOAT_EQ(star->pos.x, 86);
        EXPECT_FLOAT_EQ(text->pos.x, 102);
        const bool on = k == 2;
        // Only the green channel is compared, which is enough as long as the gold and the dim
        // colour differ in it.
        EXPECT_EQ(star->tint.g, (on ? TROPHY_GOLD : BADGE_DIM).g) << k;
        EXPECT_FLOAT_EQ(star->opacity, on ? 1.0f : 0.55f) << k;
        const char* keys[3] = {"ach_no_damage", "ach_all_enemies", "ach_all_money"};
        EXPECT_EQ(text->texture, pixel_font::make_texture("- " + l10n::tx(keys[k]), on ? TROPHY_GOLD : Color::hex("9aa6ba")));
    }
}

TEST(Hangar, WeaponRowNamesTheSelectedWeaponInTheLanguage) {
    Harness h({"--lang=ru"});
    Game& g = *h.game;
    // Weapons are numbered from 0 in the data and from 1 on screen, so index 4 at level 3 appears
    // as "05" with three pips.
    g.prog.owned[4] = 3;
    g.prog.gun_sel = 4;
    g.prog.money = 0;
    open(h);
    const auto& row = g.hangar.rows[4];
    EXPECT_EQ(row[RowPart::Name]->texture, pixel_font::make_texture("05 " + weapons_data::weapon_name(4, "ru"), GREY));
    EXPECT_EQ(row[RowPart::Pips]->texture, g.kit.pips_tex(3, COL_GOLD));
    EXPECT_FALSE(row[RowPart::Lvl]->visible);
    // The price is for the step up from the present level 3. With no coins it is red and the name
    // grey, as in an upgrade row.
    EXPECT_EQ(row[RowPart::ChipNum]->texture, pixel_font::make_texture(std::to_string(g.combat.gun_up_cost(4, 3)), RED));
    EXPECT_EQ(g.hangar.bar.title->texture, pixel_font::make_texture(l10n::tx("hangar", "ru"), COL_TEXT));
    const Sprite* head = g.hangar.bar.title;
    // The title is held by its right edge: left edge plus scaled width must come to 284 however
    // long the translated word is.
    EXPECT_FLOAT_EQ(head->pos.x + head->texture->width() * head->scale.x, 284);
    EXPECT_EQ(g.hangar.wpn_btn_text->texture, pixel_font::make_texture(l10n::tx("change_weapon", "ru"), COL_TEXT));
}

TEST(Hangar, KeysBuyOpenTheArsenalAndStart) {
    Harness h;
    Game& g = *h.game;
    g.prog.money = 100000;
    open(h);
    // The number keys buy the first three rows in order, with no tap and no change of screen.
    h.tap_key(Key::Num1);
    h.tap_key(Key::Num2);
    h.tap_key(Key::Num3);
    EXPECT_EQ(g.prog.speed_lvl, 1);
    EXPECT_EQ(g.prog.armor_lvl, 1);
    EXPECT_EQ(g.prog.magnet_lvl, 1);
    EXPECT_EQ(g.hangar.rows[0][RowPart::Pips]->texture, g.kit.pips_tex(1, COL_GOLD)) << "the hangar is redrawn after a purchase";
    h.tap_key(Key::E);
    EXPECT_EQ(g.screen, Screen::Arsenal);
    // Moving to another screen must also hide the hangar's own sprites, or they would show
    // through.
    EXPECT_FALSE(g.hangar.menu_btn->visible);
    // Escape goes up one screen: from the arsenal to the hangar, and from the hangar itself to the
    // level grid.
    h.tap_key(Key::Escape);
    EXPECT_EQ(g.screen, Screen::Hangar);
    h.tap_key(Key::Space);
    EXPECT_EQ(g.screen, Screen::Play);
    EXPECT_FALSE(g.hangar.bar.plate->visible);
}

TEST(Hangar, BackOpensTheLevelGrid) {
    Harness h;
    open(h);
    h.back();
    h.step();
    EXPECT_EQ(h.game->screen, Screen::Levels);
    // One sprite each from the rows, the START button and the achievements stands for its whole
    // group.
    EXPECT_FALSE(h.game->hangar.rows[0][RowPart::Plate]->visible);
    EXPECT_FALSE(h.game->hangar.menu_btn_text->visible);
    EXPECT_FALSE(h.game->hangar.ach_star[0]->visible);
}

TEST(Hangar, TheShipAndItsPodsStayInTheHangar) {
    // Back by the platform's request, by Escape and by an edge swipe: the level grid shows
    // no ship parked between its tiles.
    for (int how = 0; how < 3; ++how) {
        Harness h;
        Game& g = *h.game;
        open(h);
        // Without this the later check for a hidden ship would pass even if the ship had never
        // been shown.
        ASSERT_TRUE(g.ship->visible);
        if (how == 0) h.back();
        // The key is held down and released only further on, so the screen change is checked while
        // Escape is still pressed.
        if (how == 1) h.key_down(Key::Escape);
        if (how == 2) {
            // Starts at the left edge, at a y between the rocket row and the weapon row, so that
            // the press cannot buy anything. The drag of 36 units alone must trigger the way back,
            // as the finger is not lifted first.
            h.press({4, 236});  // between the rows: the swipe is only a swipe
            h.drag({40, 236});
        }
        h.steps(3);
        ASSERT_EQ(g.screen, Screen::Levels) << how;
        EXPECT_FALSE(g.ship->visible) << how;
        EXPECT_FALSE(g.combat.pod_a()->visible || g.combat.pod_b()->visible) << how;
        h.key_up(Key::Escape);
        h.tap_key(Key::Enter);  // and back into the hangar, where it shows again
        ASSERT_EQ(g.screen, Screen::Hangar) << how;
        EXPECT_TRUE(g.ship->visible) << how;
    }
}

TEST(Hangar, PriceChipsStandInOneColumn) {
    // The weapon's next level at 14000 beside upgrades at 100: one column of chips.
    Harness h;
    Game& g = *h.game;
    // Weapon 0 at level 9 has an expensive next level, while the upgrades are still at their first
    // prices: five digits beside three.
    g.prog.owned = {{0, 9}};
    g.prog.gun_sel = 0;
    open(h);
    // Holds the left and right edge of each chip. Equal spans collapse into one entry, so a single
    // entry means one shared column of one width.
    std::set<std::pair<float, float>> spans;
    for (const ShopRow& r : g.hangar.rows) {
        // A hidden chip would add a span that nobody sees, so all five rows must have something to
        // sell here.
        ASSERT_TRUE(r[RowPart::ChipOk]->visible);
        const Sprite* c = r[RowPart::ChipOk];
        spans.insert({c->pos.x, c->pos.x + float(c->texture->width())});
    }
    EXPECT_EQ(spans.size(), 1u) << "chips of " << spans.size() << " different spans";
}

TEST(Hangar, ThePurchaseBannerCoversNothing) {
    // Bought in the hangar, refused for want of coins, bought in the arsenal and announced on
    // the way back: the banner's plate lies on none of the hangar's items, short or tall, and
    // clear of the marks over a heading's capitals (Turkish GEMİ).
    for (const char* lang : {"--lang=en", "--lang=tr"})
    for (float view_h : {512.0f, 612.0f}) {
        // Case 0 buys, case 1 is refused with 10 coins against a price of 100, and case 2 buys in
        // the arsenal. With two languages and two heights that makes twelve runs.
        for (int how = 0; how < 3; ++how) {
            Harness h({lang}, view_h);
            Game& g = *h.game;
            g.prog.money = how == 1 ? 10 : 100000;
            if (how == 2) {
                g._goto_hangar();
                g._open_arsenal();
                h.step();
                h.press({120, 44 + 42 + 21});  // SPREAD3's name: bought, picked, back to the hangar
                h.release({120, 44 + 42 + 21});
            } else {
                open(h);
                // Taken from the plate's present position, so the tap hits the row at either
                // height.
                tap(h, g.hangar.rows[0][RowPart::Plate]->pos.y + 21);  // the speed row
            }
            h.step();
            // Above all for case 2, where the purchase itself must have led back from the arsenal;
            // the positions below mean nothing on another screen.
            ASSERT_EQ(g.screen, Screen::Hangar);
            const Sprite* plate = g.hud.parts().banner_plate;
            ASSERT_TRUE(plate->visible) << how;
            const InkBox b = ink_box(g.scene, plate, true);
            std::vector<const Sprite*> items = {g.hangar.bar.plate, g.hangar.bar.title, g.hangar.menu_btn,
                                                g.hangar.wpn_btn, g.ship};
            for (const Sprite* n : g.hangar.nodes) items.push_back(n);
            // A row is represented by its plate alone, so its name, pips and chip are not tested
            // one by one.
            for (const ShopRow& r : g.hangar.rows) items.push_back(r[RowPart::Plate]);
            for (int k = 0; k < 3; ++k) {
                items.push_back(g.hangar.ach_text[size_t(k)]);
                items.push_back(g.hangar.ach_star[size_t(k)]);
            }
            for (const Sprite* s : items) {
                const InkBox o = ink_box(g.scene, s, s == g.hangar.bar.plate);
                // Asks for a clear distance and not merely for no overlap; the message names the
                // language, height, case and both boxes, since one failure could come from any of
                // the twelve runs.
                EXPECT_FALSE(b.near(o)) << lang << ", height " << view_h << ", case " << how << ": the banner " << b.str()
                                        << " on " << o.str() << " " << shown_text(s);
            }
            // Moving the banner off the screen would also keep it clear of everything, so it must
            // lie fully between the top and bottom edges.
            EXPECT_GE(b.y0, 0.0);
            EXPECT_LE(b.y1, double(view_h));
        }
    }
}
