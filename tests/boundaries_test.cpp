// The edges a player pushes against, each tested on the edge and one step past it: which
// level tiles are open after a completion, and buying at exactly the price or one coin short
// (what the purchase does to money, level and the save file, and what the price chip shows).
#include <gtest/gtest.h>
#include <functional>
#include <nlohmann/json.hpp>
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "harness.h"
#include "l10n/l10n.h"
#include "platform/files.h"
#include "l10n/numbers.h"

using nlohmann::json;

namespace {

const Color WHITE = Color::hex("ffffff");
const Color CYAN = Color::hex("7df9ff");
const Color RED = Color::hex("ff3b3b");
const Color GREY = Color::hex("8b96ab");

std::string file_text(const Harness& h) {
    std::string s;
    files::read(h.save_path(), s);
    return s;
}

void tap(Harness& h, Vec2 at) {
    h.press(at);
    h.release(at);
    h.step();
    h.advance_ms(500);
}

Vec2 tile(int64_t n) {  // centre of level n's tile on a 512-unit screen
    const int64_t i = n - 1;
    return {float(51 + 62 * (i % 4)), float(104 + 68 * (i / 4))};
}

bool tile_open(const Game& g, int64_t n) {
    const size_t i = size_t(n - 1);
    return g.level_select.marks()[i]->visible && !g.level_select.locks()[i]->visible &&
           g.level_select.numbers()[i]->texture == pixel_font::make_texture(n < 10 ? "0" + std::to_string(n) : std::to_string(n), COL_TEXT);
}

bool tile_locked(const Game& g, int64_t n) {
    const size_t i = size_t(n - 1);
    return !g.level_select.marks()[i]->visible && g.level_select.locks()[i]->visible &&
           g.level_select.numbers()[i]->texture == pixel_font::make_texture(n < 10 ? "0" + std::to_string(n) : std::to_string(n), LVL_DIM);
}

}  // namespace

// Completing the highest open level opens the next one (never past 24); completing an earlier
// one opens nothing. Every open level can be entered at every difficulty.
TEST(Boundaries, LastOpenTileAndFirstLockedTileAfterACompletion) {
    struct Case { int64_t level, unlocked, diff, want; };
    const Case cases[] = {
        {1, 1, 1, 2}, {4, 5, 2, 5}, {5, 5, 3, 6}, {12, 12, 2, 13}, {23, 23, 3, 24}, {24, 24, 1, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " of " + std::to_string(c.unlocked) + " at difficulty " +
                     std::to_string(c.diff));
        Harness h;
        Game& g = *h.game;
        g.prog.unlocked = c.unlocked;
        g.sel_level = c.level;
        g.prog.diff_setting = c.diff;
        g._start_level();
        g._complete_level();
        EXPECT_EQ(g.prog.unlocked, c.want);
        g._open_levels();
        h.step();
        EXPECT_TRUE(tile_open(g, c.want));
        if (c.want < 24) { EXPECT_TRUE(tile_locked(g, c.want + 1)); }

        // The last open tile leads to the hangar at the chosen difficulty...
        tap(h, tile(c.want));
        EXPECT_EQ(g.screen, Screen::Hangar);
        EXPECT_EQ(g.sel_level, c.want);
        EXPECT_EQ(g.prog.diff_setting, c.diff);
        EXPECT_EQ(g._max_diff_for(c.want), 3);
        // ...and the first locked one only says so.
        if (c.want < 24) {
            g._open_levels();
            h.step();
            tap(h, tile(c.want + 1));
            EXPECT_EQ(g.screen, Screen::Levels);
            EXPECT_EQ(g.hud.banner_msg(), l10n::tx("locked"));
            EXPECT_EQ(g.sel_level, c.want);
        }
    }
    // All three difficulties stay open on every level, so moving the selection never lowers it.
    for (int64_t n = 1; n <= 24; ++n) EXPECT_EQ(Harness().game->_max_diff_for(n), 3) << n;
}

// At exactly the price the purchase goes through: money 0, one level more, saved, and the
// chip showed the price in white on a white-to-cyan frame. One coin short it is refused:
// nothing changes in memory or on disk, and the chip showed the price in red on a red frame,
// beside a grey name unless the row is outlined (an owned weapon in the arsenal).
TEST(Boundaries, ExactlyThePriceBuysOneCoinShortIsRefusedAndTheChipSaysSoBeforehand) {
    enum Where { HANGAR, ARSENAL_CHIP, ARSENAL_PICK };
    struct Item {
        const char* what;
        std::function<void(Game&)> setup;
        Where where;
        int row;          // the row tapped: hangar rows 0..4, arsenal rows by weapon
        const char* name; // the row's name as shown
        bool outlined;    // the row has an outline, so its name stays lit when too dear
        int64_t price;    // from the price tables
        std::function<int64_t(const Game&)> level;   // what the purchase raises
        std::function<int64_t(const json&)> saved;   // the same, as the file holds it
        int64_t next;     // the price the row shows afterwards; -1: no chip (top level)
    };
    auto upg = [](const char* key) {
        return [key](const json& j) { return j.value(key, int64_t(-99)); };
    };
    auto gun = [](const char* name) {
        return [name](const json& j) {
            return j.contains("weapons") && j["weapons"].contains(name) ? j["weapons"][name].get<int64_t>() : -1;
        };
    };
    // Upgrade costs 100, 150, 240, 466, 746, 1204, 1926, 3074, 4902, 10951; the standard gun
    // list 12, 20, 60, 200, 330, ...; PLASMA's own 12, 20, 45, 120, ..., 2800, 6300.
    const Item items[] = {
        {"speed 0 -> 1", [](Game&) {}, HANGAR, 0, "SPEED", false, 100,
         [](const Game& g) { return g.prog.speed_lvl; }, upg("speed"), 150},
        {"armor 9 -> 10", [](Game& g) { g.prog.armor_lvl = 9; }, HANGAR, 1, "ARMOR", false, 10951,
         [](const Game& g) { return g.prog.armor_lvl; }, upg("armor"), -1},
        {"magnet 4 -> 5", [](Game& g) { g.prog.magnet_lvl = 4; }, HANGAR, 2, "MAGNET", false, 746,
         [](const Game& g) { return g.prog.magnet_lvl; }, upg("magnet"), 1204},
        {"rockets 6 -> 7", [](Game& g) { g.prog.rocket_lvl = 6; }, HANGAR, 3, "ROCKETS", false, 1926,
         [](const Game& g) { return g.prog.rocket_lvl; }, upg("rocket"), 3074},
        {"hangar weapon row: VULCAN 0 -> 1", [](Game&) {}, HANGAR, 4, "01 VULCAN", false, 12,
         [](const Game& g) { return g.combat.gun_lvl(0); }, gun("VULCAN"), 20},
        {"hangar weapon row: PLASMA 9 -> 10", [](Game& g) { g.prog.owned[2] = 9; g.prog.gun_sel = g.run.weapon_idx = 2; }, HANGAR, 4,
         "03 PLASMA", false, 6300, [](const Game& g) { return g.combat.gun_lvl(2); }, gun("PLASMA"), -1},
        {"arsenal chip: TESLA bought", [](Game&) {}, ARSENAL_CHIP, 9, "10 TESLA", false, 1000,
         [](const Game& g) { return g.combat.gun_lvl(9); }, gun("TESLA"), 12},
        {"arsenal chip: RAIL 3 -> 4", [](Game& g) { g.prog.owned[6] = 3; }, ARSENAL_CHIP, 6, "07 RAIL", true, 200,
         [](const Game& g) { return g.combat.gun_lvl(6); }, gun("RAIL"), 330},
        {"arsenal chip: PLASMA 2 -> 3", [](Game& g) { g.prog.owned[2] = 2; }, ARSENAL_CHIP, 2, "03 PLASMA", true, 45,
         [](const Game& g) { return g.combat.gun_lvl(2); }, gun("PLASMA"), 120},
        {"arsenal row: SMART bought and picked", [](Game&) {}, ARSENAL_PICK, 4, "05 SMART", false, 550,
         [](const Game& g) { return g.combat.gun_lvl(4); }, gun("SMART"), 12},
    };
    for (const Item& it : items) {
        for (int64_t short_by : {1, 0}) {
            SCOPED_TRACE(std::string(it.what) + (short_by ? ", one coin short" : ", exactly the price"));
            const bool afford = short_by == 0;
            Harness h;
            Game& g = *h.game;
            it.setup(g);
            g.prog.money = it.price - short_by;
            g._save();
            const std::string before = file_text(h);
            const int64_t lvl0 = it.level(g);
            const bool hangar = it.where == HANGAR;
            if (hangar) g._goto_hangar();
            else g._open_arsenal();
            h.step();

            const ShopRow& row = hangar ? g.hangar.rows[size_t(it.row)] : g.arsenal.rows[size_t(it.row)];
            const Color c = afford ? WHITE : RED;
            EXPECT_TRUE(row[RowPart::ChipOk]->visible);
            // As wide as its price needs at least; wider when the column holds a longer one.
            const int cw = row[RowPart::ChipOk]->texture->width();
            EXPECT_GE(cw, int(g.kit.chip_w(it.price)));
            EXPECT_EQ(row[RowPart::ChipOk]->texture.get(), g.kit.frame_tex(cw, 36, c, afford ? CYAN : c).get());
            EXPECT_EQ(row[RowPart::ChipNum]->texture.get(), pixel_font::make_texture(std::to_string(it.price), c).get());
            EXPECT_EQ(row[RowPart::ChipIcon]->texture.get(), (afford ? g.look.tex_dollar : g.kit.dollar_tex(RED)).get());
            EXPECT_EQ(row[RowPart::Name]->texture.get(), pixel_font::make_texture(it.name, afford || it.outlined ? WHITE : GREY).get());

            const float y = float((hangar ? 56 + 42 * it.row : 44 + 42 * it.row) + 21);
            tap(h, {it.where == ARSENAL_PICK ? 120.0f : hangar ? 243.0f : 250.0f, y});

            if (!afford) {
                EXPECT_EQ(g.prog.money, it.price - 1);
                EXPECT_EQ(it.level(g), lvl0);
                EXPECT_EQ(g.hud.banner_msg(), "NEED " + l10n::grouped(it.price));
                EXPECT_EQ(g.screen, hangar ? Screen::Hangar : Screen::Arsenal);
                EXPECT_EQ(file_text(h), before);
                continue;
            }
            EXPECT_EQ(g.prog.money, 0);
            EXPECT_EQ(it.level(g), lvl0 + 1);
            const json saved = json::parse(file_text(h), nullptr, false);
            EXPECT_EQ(saved.value("money", int64_t(-1)), 0);
            EXPECT_EQ(it.saved(saved), lvl0 + 1);
            // Afterwards the row asks for the next price, which 0 coins cannot pay, or shows
            // no chip at the top level. A pick returns to the hangar's weapon row.
            const ShopRow& now = it.where == ARSENAL_PICK ? g.hangar.rows[4] : row;
            EXPECT_EQ(now[RowPart::ChipOk]->visible, it.next >= 0);
            if (it.next >= 0) { EXPECT_EQ(now[RowPart::ChipNum]->texture.get(), pixel_font::make_texture(std::to_string(it.next), RED).get()); }
        }
    }
}
