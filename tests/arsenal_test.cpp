// The arsenal: the cursor and outlines, keys, drags, taps, purchases and picks.
#include <gtest/gtest.h>
#include <set>
#include "tables/weapons_data.h"
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "harness.h"
#include "ink_box.h"
#include "l10n/l10n_data.h"
#include "l10n/l10n.h"
#include "l10n/numbers.h"

namespace {

// Plays the weapon list through input events and reads the result from the arsenal's cursor and
// row sprites, the saved progress and the current screen. The helpers open the list by way of the
// hangar and tap rows at their standard places; a step after the input lets the game act on it.
// Textures are compared by identity, so asking for one again with equal arguments must return the
// same cached object. These two colours therefore have to match the cursor outline exactly.
const Color CURSOR_A(1.0f, 0.25f, 0.85f), CURSOR_B(0.13f, 0.85f, 1.0f);

void open(Harness& h) {
    h.game->_goto_hangar();
    h.game->_open_arsenal();
    h.step();
}

// The middle of a row at the standard pitch of 42 with the list unscrolled: row 2 gives 44 + 84 +
// 21 = 149. Taller screens spread the rows, and tests there must use pitch() instead.
float row_y(int64_t idx) { return float(44 + 42 * idx + 21); }

// Press and release at one point with no time passing between them, which makes it a tap and
// neither a drag nor a long press.
void tap(Harness& h, float x, float y) {
    h.press({x, y});
    h.release({x, y});
    h.step();
}

// Kind 1 is the outline of the cursor, 2 that of the selected weapon, and any other number that of
// a weapon merely owned.
TexturePtr frame_of(Game& g, int kind) {
    if (kind == 1) return g.kit.frame_tex(268, 42, CURSOR_A, CURSOR_B);
    if (kind == 2) return g.kit.frame_tex(268, 42, COL_CASH, COL_CASH);
    return g.kit.frame_tex(268, 42, COL_TEXT, COL_TEXT);
}

}  // namespace

TEST(Arsenal, CursorStartsOnTheSelectedWeaponAndOutlinesFollow) {
    Harness h;
    Game& g = *h.game;
    // The pairs are weapon index and level, so weapon 3 is owned at level 2.
    g.prog.owned = {{0, 0}, {3, 2}, {5, 0}};
    g.prog.gun_sel = 3;
    open(h);
    EXPECT_EQ(g.arsenal.cursor(), 3);
    // Row 3 is both selected and under the cursor, and the cursor's outline wins. The selection's
    // own outline appears once the cursor has moved on.
    EXPECT_EQ(g.arsenal.rows[3][RowPart::Frame]->texture, frame_of(g, 1));
    EXPECT_TRUE(g.arsenal.rows[3][RowPart::Frame]->visible);
    EXPECT_EQ(g.arsenal.rows[5][RowPart::Frame]->texture, frame_of(g, 3));
    EXPECT_FALSE(g.arsenal.rows[1][RowPart::Frame]->visible) << "a weapon not owned has no outline";
    EXPECT_TRUE(g.arsenal.rows[1][RowPart::Lvl]->visible) << "and says NEW";
    h.tap_key(Key::Down);
    EXPECT_EQ(g.arsenal.cursor(), 4);
    EXPECT_EQ(g.arsenal.rows[3][RowPart::Frame]->texture, frame_of(g, 2));
    // Weapon 4 is not owned, yet the cursor outlines it all the same.
    EXPECT_EQ(g.arsenal.rows[4][RowPart::Frame]->texture, frame_of(g, 1));
    // The hangar's buttons and the ship must be out of sight while the list is open.
    EXPECT_FALSE(g.hangar.menu_btn->visible);
    EXPECT_FALSE(g.hangar.wpn_btn->visible);
    EXPECT_FALSE(g.ship->visible);
}

TEST(Arsenal, KeysMoveTheCursorWithinTheCatalogue) {
    // Up, Down, W and S move one row and stop at the ends without wrapping, so Down on 9 stays on
    // 9. Left, Right and D jump to an end of the list in these cases.
    struct Case { int64_t from; Key key; int64_t want; };
    const Case cases[] = {
        {9, Key::Down, 9}, {0, Key::Up, 0}, {2, Key::Right, 9}, {2, Key::D, 9}, {8, Key::Left, 0},
        {4, Key::S, 5},    {4, Key::W, 3},
    };
    for (const auto& c : cases) {
        Harness h;
        open(h);
        h.game->arsenal.set_cursor(c.from);
        h.tap_key(c.key);
        EXPECT_EQ(h.game->arsenal.cursor(), c.want) << c.from << " " << key_name(c.key);
        EXPECT_EQ(h.game->arsenal.row0(), 0) << "ten weapons always fit";
    }
}

TEST(Arsenal, DragMovesOneRowPer42UnitsAndReleaseForgetsTheRest) {
    Harness h;
    Game& g = *h.game;
    open(h);
    g.arsenal.set_cursor(8);
    h.press({120, 150});
    // Nine moves of 10 make 90 units, which is two rows of 42 with 6 left over. Dragging down
    // moves the cursor up, from 8 to 6.
    for (int i = 1; i <= 9; ++i) h.drag({120, float(150 + 10 * i)});
    h.step();
    EXPECT_EQ(g.arsenal.cursor(), 6);
    EXPECT_NEAR(g.arsenal.drag_acc(), 6, 1e-4);
    h.release({120, 240});
    h.step();
    EXPECT_EQ(g.screen, Screen::Arsenal) << "a drag is no tap";
    h.press({120, 150});
    // Forty units are short of a row by themselves, but with the old 6 they would make 46 and move
    // the cursor.
    h.drag({120, 190});
    h.step();
    EXPECT_EQ(g.arsenal.cursor(), 6) << "the 6 units left over were dropped";
    h.drag({120, 100});  // 40 down, then 90 up: 50 up in all
    h.step();
    // The net 50 units up make one row, from 6 to 7.
    EXPECT_EQ(g.arsenal.cursor(), 7) << "dragging up moves the cursor down";
    h.release({120, 100});
    h.step();
}

TEST(Arsenal, LongPressAndSecondFingerAreNoTaps) {
    Harness h;
    Game& g = *h.game;
    open(h);
    h.press({120, row_y(0)});
    h.step();
    // The clock moves on while the finger is down, so the release comes too late to count as a
    // tap.
    h.advance_ms(300);
    h.release({120, row_y(0)});
    h.step();
    // Weapon 0 is owned, so a tap there would have picked it and gone to the hangar; staying here
    // proves the press was ignored.
    EXPECT_EQ(g.screen, Screen::Arsenal);
    // Finger 0 holds row 2 while finger 1 taps the owned row 0, where a tap that counted would
    // close the list.
    h.press({120, row_y(2)}, 0);
    h.press({120, row_y(0)}, 1);  // ignored while finger 0 is tracked
    h.release({120, row_y(0)}, 1);
    h.step();
    EXPECT_EQ(g.screen, Screen::Arsenal);
    h.release({120, row_y(2)}, 0);
    h.step();
    EXPECT_EQ(g.arsenal.cursor(), 2) << "finger 0's release is the tap";
}

TEST(Arsenal, TooDearWeaponIsRefusedFromChipAndName) {
    Harness h;
    Game& g = *h.game;
    g.prog.money = 10;
    open(h);
    const int64_t price = g.combat.gun_price(6);
    // An x of 250 falls on the price chip, and the 100 used further down on the name. The two are
    // handled differently, but both must refuse.
    tap(h, 250, row_y(6));
    EXPECT_EQ(g.hud.banner_msg(), "NEED " + l10n::grouped(price));
    EXPECT_EQ(g.screen, Screen::Arsenal);
    // Cleared so that the second refusal has to set the message anew.
    g.hud.forget_banner_msg();
    tap(h, 100, row_y(6));
    EXPECT_EQ(g.hud.banner_msg(), "NEED " + l10n::grouped(price));
    EXPECT_EQ(g.screen, Screen::Arsenal);
    EXPECT_EQ(g.arsenal.cursor(), 6);
    EXPECT_EQ(g.prog.gun_sel, 0);
    EXPECT_EQ(g.prog.money, 10);
}

TEST(Arsenal, ChipOfAnOwnedWeaponBuysALevelAndStays) {
    Harness h;
    Game& g = *h.game;
    g.prog.owned = {{0, 0}, {2, 1}};
    g.prog.money = 100000;
    open(h);
    // The cursor is parked on another row to show that buying from a chip does not move it.
    g.arsenal.set_cursor(4);
    // Asked before the tap, as the price of going from level 1 to level 2.
    const int64_t cost = g.combat.gun_up_cost(2, 1);
    tap(h, 230, row_y(2));
    EXPECT_EQ(g.combat.gun_lvl(2), 2);
    EXPECT_EQ(g.prog.money, 100000 - cost);
    EXPECT_EQ(g.screen, Screen::Arsenal);
    EXPECT_EQ(g.arsenal.cursor(), 4);
    EXPECT_EQ(g.prog.gun_sel, 0);
    EXPECT_EQ(g.arsenal.rows[2][RowPart::Pips]->texture, g.kit.pips_tex(2, COL_GOLD));
    // The cash figure in the top bar must follow the purchase too.
    EXPECT_EQ(g.arsenal.bar.cash_num->texture, pixel_font::make_texture(l10n::grouped(g.prog.money), COL_CASH));
}

TEST(Arsenal, AWiderChipTakesItsTapsAcrossItsWholeWidth) {
    // At level 9 VULCAN's next level costs 14000: its chip is wider than the usual 56 units,
    // and a tap near its left edge buys the level instead of picking the weapon.
    Harness h;
    Game& g = *h.game;
    g.prog.owned = {{0, 9}, {1, 0}};
    // Another weapon is selected, so that picking weapon 0 by mistake would show.
    g.prog.gun_sel = 1;
    g.prog.money = 100000;
    open(h);
    const InkBox chip = ink_box(g.scene, g.arsenal.rows[0][RowPart::ChipOk], true);
    // Makes sure the chip really reaches left of the usual span; otherwise the tap below would
    // prove nothing.
    ASSERT_LT(chip.x0, VIEW_W - UiKit::ROW_X - UiKit::BUY_W);
    tap(h, float(chip.x0 + 3), row_y(0));
    EXPECT_EQ(g.combat.gun_lvl(0), 10);
    EXPECT_EQ(g.prog.money, 100000 - 14000);
    EXPECT_EQ(g.screen, Screen::Arsenal);
    EXPECT_EQ(g.prog.gun_sel, 1) << "a level bought from the chip leaves the selection alone";
}

TEST(Arsenal, PickingSelectsOrBuysAndReturnsToTheHangar) {
    {
        Harness h;
        Game& g = *h.game;
        g.prog.owned = {{0, 0}, {2, 1}};
        // An owned weapon is selected for free, and the list closes.
        open(h);
        tap(h, 100, row_y(2));
        EXPECT_EQ(g.screen, Screen::Hangar);
        EXPECT_EQ(g.prog.gun_sel, 2);
        // The running game's weapon index has to follow the saved selection.
        EXPECT_EQ(g.run.weapon_idx, 2);
        EXPECT_TRUE(g.hangar.menu_btn->visible);
    }
    {
        Harness h;
        Game& g = *h.game;
        g.prog.money = 100000;
        open(h);
        // Weapon 1 is not owned but affordable, so Enter buys it at level 0, selects it and
        // leaves.
        g.arsenal.set_cursor(1);
        h.tap_key(Key::Enter);
        EXPECT_EQ(g.screen, Screen::Hangar);
        EXPECT_EQ(g.prog.gun_sel, 1);
        EXPECT_EQ(g.combat.gun_lvl(1), 0);
        EXPECT_EQ(g.prog.money, 100000 - g.combat.gun_price(1));
        EXPECT_EQ(g.hud.banner_msg(), weapons_data::weapon_name(1, "en") + " BOUGHT");
    }
}

TEST(Arsenal, TapsOutsideTheListAreIgnored) {
    // At this height the list area runs from 44 to 44 + 11 * 42 = 506. The values 43 and 506 are
    // the nearest points just outside it.
    for (float y : {43.0f, 20.0f, 506.0f, 510.0f}) {
        Harness h;
        Game& g = *h.game;
        // The first and last weapons are owned, so if a tap outside were moved to the nearest row
        // it would pick one and leave the screen.
        g.prog.owned = {{0, 0}, {9, 0}};
        open(h);
        tap(h, 100, y);
        EXPECT_EQ(g.screen, Screen::Arsenal) << y;
        EXPECT_EQ(g.prog.gun_sel, 0) << y;
    }
}

TEST(Arsenal, EdgeSwipeBackLeavesNoTrackedTouch) {
    Harness h;
    Game& g = *h.game;
    open(h);
    h.press({10, 200});
    // A drag of 35 units inward from the left edge goes back while the finger is still down.
    h.drag({45, 200});
    h.step();
    EXPECT_EQ(g.screen, Screen::Hangar);
    // The release arrives after the screen has changed. Were the touch still tracked when the list
    // opens again, the next finger would be ignored, as a second finger is.
    h.release({45, 200});
    h.step();
    g._open_arsenal();
    h.step();
    // Indexing the map adds weapon 3 at level 0, so the tap can pick it at no cost.
    g.prog.owned[3] = 0;
    tap(h, 100, row_y(3));
    EXPECT_EQ(g.screen, Screen::Hangar);
    EXPECT_EQ(g.prog.gun_sel, 3);
}

TEST(Arsenal, WheelAndListSizeByScreenHeight) {
    for (float view_h : {512.0f, 612.0f}) {
        Harness h({}, view_h);
        Game& g = *h.game;
        open(h);
        EXPECT_EQ(g.arsenal.visible_rows, view_h == 512 ? 11 : 13);
        // One row more than fits, for the row that is partly in view while the list scrolls.
        EXPECT_EQ(g.arsenal.rows.size(), size_t(g.arsenal.visible_rows + 1));
        // All ten fit at both heights; the taller one spreads them a little (8 units a row).
        EXPECT_DOUBLE_EQ(g.arsenal.pitch(), view_h == 512 ? 42.0 : 50.0);
        // The track covers 11 * 42 = 462 units on the short screen, and on the tall one just the
        // ten spread rows, 500.
        const float window = view_h == 512 ? float(42 * g.arsenal.visible_rows) : 10 * 50.0f;
        EXPECT_FLOAT_EQ(g.arsenal.track->scale.y, window);
        EXPECT_FLOAT_EQ(g.arsenal.thumb->scale.y, window) << "the whole list fits";
        EXPECT_FLOAT_EQ(g.arsenal.thumb->pos.y, 44);
        // Row 10 exists as sprites but has no weapon to show, so it stays hidden.
        EXPECT_FALSE(g.arsenal.rows[10][RowPart::Plate]->visible);
        InputEvent e;
        e.type = InputEvent::Type::Wheel;
        // A negative wheel value moves the cursor down the list, a positive one up.
        e.wheel = -1;
        h.plat->input().push(e);
        h.step();
        EXPECT_EQ(g.arsenal.cursor(), 1);
        e.wheel = 1;
        h.plat->input().push(e);
        h.step();
        EXPECT_EQ(g.arsenal.cursor(), 0);
    }
}

TEST(Arsenal, HeadingsInTheCurrentLanguage) {
    Harness h({"--lang=tr"});
    Game& g = *h.game;
    open(h);
    EXPECT_EQ(g.arsenal.bar.title->texture, pixel_font::make_texture(l10n::tx("arsenal", "tr"), COL_TEXT));
    std::string sub = l10n::tx("weapons", "tr");
    // The table's text carries a %d for the number of weapons. If a translation lost it, find
    // would return npos and replace would throw, failing the test.
    sub.replace(sub.find("%d"), 2, "10");
    EXPECT_EQ(g.arsenal.nodes[0]->texture, pixel_font::make_texture(sub, Color::hex("9aa6ba")));
    // The name is preceded by a two-digit number counted from 1, so weapon 0 reads 01.
    EXPECT_EQ(g.arsenal.rows[0][RowPart::Name]->texture, pixel_font::make_texture("01 " + weapons_data::weapon_name(0, "tr"),
                                                                        COL_TEXT));
}

// Ten weapons always fit a real screen; a shorter window shows the scroll at work.
TEST(Arsenal, ShortWindowScrollsSmoothlyToTheCursor) {
    Harness h;
    Game& g = *h.game;
    open(h);
    // Set by hand after opening, because the window would otherwise hold all ten weapons and
    // nothing would scroll.
    g.arsenal.visible_rows = 5;
    g.arsenal.set_cursor(0);
    // Six moves put the cursor on weapon 6. In a window of five rows the top row then has to be 6
    // - 4 = 2, a scroll of 84 units.
    for (int i = 0; i < 6; ++i) g.arsenal.move(1);
    EXPECT_EQ(g.arsenal.row0(), 0) << "the view follows over the next frames";
    h.step();
    EXPECT_NEAR(g.arsenal.shift(), 15, 1e-6);  // 900 units/s for 1/60 s
    EXPECT_FLOAT_EQ(g.arsenal.rows[1][RowPart::Plate]->pos.y, 44 + 42 - 15);
    EXPECT_TRUE(g.arsenal.rows[5][RowPart::Plate]->visible) << "the row coming into the window is shown";
    EXPECT_FALSE(g.arsenal.rows[6][RowPart::Plate]->visible) << "a row below the window is not";
    // At 15 units a step the 84 units need six steps in all, so ten more are plenty for the scroll
    // to finish.
    h.steps(10);
    EXPECT_EQ(g.arsenal.row0(), 2);
    EXPECT_EQ(g.arsenal.shift(), 0);
    // The window is 5 * 42 = 210 units high and shows 5 of 10 weapons, so the thumb is 105. With
    // two rows above it starts at 44 + 210 * 2 / 10 = 86.
    EXPECT_FLOAT_EQ(g.arsenal.thumb->scale.y, 105);
    EXPECT_FLOAT_EQ(g.arsenal.thumb->pos.y, 86);
    EXPECT_EQ(g.arsenal.rows[4][RowPart::Frame]->texture, frame_of(g, 1)) << "list row 4 shows weapon 6";
    // row_y counts rows on the screen, so with the list scrolled by two this tap is on weapon 6.
    tap(h, 100, row_y(4));
    EXPECT_EQ(g.screen, Screen::Arsenal) << "weapon 6 is not owned and too dear";
    EXPECT_EQ(g.arsenal.cursor(), 6);
}

TEST(Arsenal, TheWordForNewFitsBesideItsChipInEveryLanguage) {
    // Nothing owned but the first weapon: every other row says "new" in the language, in its
    // own word, with at least 2 units of air before the price chip and clear of the name.
    std::set<std::string> words;
    for (const std::string& lang : l10n_data::LANG_ORDER) {
        Harness h({"--lang=" + lang});
        Game& g = *h.game;
        g.prog.money = 100000;
        open(h);
        words.insert(l10n::tx("new", lang));
        // A language without its own entry would fall back to the English word and be caught here.
        if (lang != "en") { EXPECT_NE(l10n::tx("new", lang), "NEW") << lang; }
        int checked = 0;
        for (auto& r : g.arsenal.rows) {
            // Skips the owned first weapon and the spare rows without a weapon, where the word is
            // hidden.
            if (!r[RowPart::Lvl]->visible) continue;
            ++checked;
            const InkBox word = ink_box(g.scene, r[RowPart::Lvl]), chip = ink_box(g.scene, r[RowPart::ChipOk], true);
            const InkBox name = ink_box(g.scene, r[RowPart::Name]), plate = ink_box(g.scene, r[RowPart::Plate], true);
            // An empty box would make the distance checks below meaningless.
            ASSERT_FALSE(word.empty()) << lang;
            EXPECT_EQ(shown_text(r[RowPart::Lvl]), l10n::tx("new", lang));
            EXPECT_LE(word.x1 + 2, chip.x0) << lang << " " << word.str() << " chip " << chip.str();
            EXPECT_FALSE(word.near(name, 2)) << lang;
            EXPECT_FALSE(word.near(ink_box(g.scene, r[RowPart::Pips]), 0)) << lang;
            EXPECT_TRUE(word.x0 >= plate.x0 && word.y0 >= plate.y0 && word.y1 <= plate.y1) << lang;
        }
        // Guards against a loop that passes because it found no rows to check.
        EXPECT_GE(checked, 8) << lang;
    }
    // The set drops repeats, so an equal size means no two languages share a word.
    EXPECT_EQ(words.size(), l10n_data::LANG_ORDER.size()) << "each language its own word";
}

TEST(Arsenal, PriceChipsStandInOneColumn) {
    // Three-, four- and five-digit prices side by side (a VULCAN level at 14000, weapons at
    // 400..1400): every chip has the same left and right edge, so the prices read as a column.
    Harness h;
    Game& g = *h.game;
    g.prog.owned = {{0, 9}};
    open(h);
    // Left and right edges are gathered as pairs, so a chip that differs at either side adds a
    // second entry. Finding no visible chip at all fails too, with a size of 0.
    std::set<std::pair<double, double>> edges;
    for (const ShopRow& r : g.arsenal.rows) {
        if (!r[RowPart::ChipOk]->visible) continue;
        const InkBox chip = ink_box(g.scene, r[RowPart::ChipOk], true);
        edges.insert({chip.x0, chip.x1});
    }
    EXPECT_EQ(edges.size(), 1u) << "chips of " << edges.size() << " different spans";
    // A tap on the column's left edge buys, in a row whose own price is short.
    g.prog.money = 100000;
    const double left = edges.begin()->first;
    // Two units inside the shared left edge: the area that takes the tap must be as wide as the
    // drawn chip, even when the row's own number is short.
    tap(h, float(left + 2), row_y(1));
    EXPECT_TRUE(g.combat.gun_owned(1));
    EXPECT_EQ(g.screen, Screen::Arsenal) << "bought from the chip, not picked";
}

// On a tall screen the rows spread; the pointer finds each row where it is drawn.
TEST(Arsenal, SpreadRowsArePointedAtWhereTheyAreDrawn) {
    Harness h({}, 640.0f);
    Game& g = *h.game;
    open(h);
    const double pitch = g.arsenal.pitch();
    // Without spread rows the test would pass even if the pointer still assumed 42 units a row.
    ASSERT_GT(pitch, 42.0);
    h.hover({200, 10});  // the pointer arrives and moves: from now on it points
    h.hover({210, 12});
    h.step();
    // The last row matters most, as an error in the pitch grows with the index: at a pitch of 50,
    // row 9 starts 72 units lower than at 42.
    for (int64_t idx : {int64_t(0), int64_t(4), int64_t(9)}) {
        const float top = float(ArsenalScreen::LIST_Y + pitch * double(idx));
        EXPECT_FLOAT_EQ(g.arsenal.rows[size_t(idx)][RowPart::Plate]->pos.y, top) << idx;
        h.hover({120, top + 21});
        h.step();
        EXPECT_EQ(g.arsenal.cursor(), idx) << "the pointer over row " << idx;
    }
    // The gap under the last row is no row at all.
    const int64_t before = g.arsenal.cursor();
    // Pointing just past the last row must leave the cursor alone and not pull it to the nearest
    // weapon.
    h.hover({120, float(g.arsenal.list_bottom() + 2)});
    h.step();
    EXPECT_EQ(g.arsenal.cursor(), before);
}
