// Purchases: upgrade prices, every refusal and success with its banner, colour, place and
// sound, the save after success, and the differences between the hangar and the arsenal.
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <numeric>
#include <sstream>
#include "tables/weapons_data.h"
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "harness.h"
#include "l10n/l10n.h"
#include "l10n/numbers.h"

namespace {

// Shop messages on a 512-unit screen: in the hangar at text scale 1.5 in the middle of the
// band between the top bar (22) and the first heading (48, less its marks: 3 texels of 0.9375),
// the text's top 3.75 units over that middle; in the arsenal 4 units under the ten rows of the
// list (44 + 10 × 42) plus the 9 units the plate reaches above its text.
constexpr double HANGAR_BANNER_Y = 30, ARSENAL_BANNER_Y = 464 + 4 + 9;

std::string slurp(const std::string& path) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

struct Shop : ::testing::Test {
    Harness h{{"--sndlog"}};
    Game& g = *h.game;
    void SetUp() override { g._goto_hangar(); }
    int sounds(const std::string& name) const {
        return int(std::count_if(h.out.begin(), h.out.end(),
                                 [&](const std::string& l) { return l.rfind("sfx " + name + " ", 0) == 0; }));
    }
    // The banner shows exactly this text in this colour with its top at y.
    void expect_banner(const std::string& msg, const Color& col, double y) {
        EXPECT_EQ(g.hud.banner_msg(), msg);
        EXPECT_TRUE(g.hud.parts().banner_text->visible);
        EXPECT_EQ(g.hud.parts().banner_text->texture, pixel_font::make_texture(msg, col)) << msg;
        EXPECT_FLOAT_EQ(g.hud.parts().banner_text->pos.y, float(y));
    }
    int64_t& upg(Upgrade kind) {
        switch (kind) {
            case Upgrade::Speed: return g.prog.speed_lvl;
            case Upgrade::Armor: return g.prog.armor_lvl;
            case Upgrade::Rocket: return g.prog.rocket_lvl;
            case Upgrade::Magnet: break;
        }
        return g.prog.magnet_lvl;
    }
};

const Upgrade KINDS[] = {Upgrade::Speed, Upgrade::Armor, Upgrade::Magnet, Upgrade::Rocket};
const char* const NAMES[] = {"SPEED", "ARMOR", "MAGNET", "ROCKETS"};

}  // namespace

TEST_F(Shop, UpgradePricesFollowTheTableAndClampAtItsEnds) {
    const int64_t costs[] = {100, 150, 240, 466, 746, 1204, 1926, 3074, 4902, 10951};
    int64_t total = 0;
    for (int64_t l = 0; l < 10; ++l) {
        EXPECT_EQ(g.purchases.upg_cost(l), costs[l]);
        total += g.purchases.upg_cost(l);
    }
    EXPECT_EQ(total, 23759);
    EXPECT_EQ(g.purchases.upg_cost(-3), 100);
    EXPECT_EQ(g.purchases.upg_cost(10), 10951);
    EXPECT_EQ(g.purchases.upg_cost(99), 10951);
}

TEST_F(Shop, EachUpgradeSucceedsAtItsExactPriceAndRefusesOneCoinShort) {
    for (size_t k = 0; k < 4; ++k) {
        for (int64_t lvl : {0, 4, 9}) {
            const Upgrade kind = KINDS[k];
            upg(kind) = lvl;
            const int64_t cost = g.purchases.upg_cost(lvl);
            g.prog.money = cost - 1;
            const int denies = sounds("deny");
            const std::string saved = slurp(h.save_path());
            g.purchases.buy(kind);
            EXPECT_EQ(upg(kind), lvl) << name(kind);
            EXPECT_EQ(g.prog.money, cost - 1);
            EXPECT_EQ(sounds("deny"), denies + 1);
            EXPECT_EQ(slurp(h.save_path()), saved);  // a refusal writes nothing
            expect_banner("NEED " + l10n::grouped(cost), COL_DANGER, HANGAR_BANNER_Y);

            g.prog.money = cost;
            const int buys = sounds("buy");
            g.purchases.buy(kind);
            EXPECT_EQ(upg(kind), lvl + 1) << name(kind);
            EXPECT_EQ(g.prog.money, 0);
            EXPECT_EQ(sounds("buy"), buys + 1);
            expect_banner(std::string(NAMES[k]) + " LVL " + std::to_string(lvl + 1), COL_GOLD, HANGAR_BANNER_Y);
            // Saved at once: the file brings the new level back.
            upg(kind) = 0;
            g._load_save();
            EXPECT_EQ(upg(kind), lvl + 1) << name(kind);
        }
    }
}

TEST_F(Shop, AnUpgradeAtTenIsRefusedWhateverTheMoney) {
    g.prog.speed_lvl = 10;
    g.prog.money = 1000000;
    g.purchases.buy(Upgrade::Speed);
    EXPECT_EQ(g.prog.speed_lvl, 10);
    EXPECT_EQ(g.prog.money, 1000000);
    EXPECT_EQ(sounds("deny"), 1);
    expect_banner("MAX LEVEL", COL_DANGER, HANGAR_BANNER_Y);
}

TEST_F(Shop, ArmorRaisesHitPointsAtOnceAndAnUnknownKindRaisesTheMagnet) {
    g.prog.money = 1000;
    g.run.hp = 1;
    g.purchases.buy(Upgrade::Armor);
    EXPECT_EQ(g.run.hp_max, 5);
    EXPECT_EQ(g.run.hp, 5);
    Upgrade unknown = Upgrade::Magnet;  // a word that names no upgrade keeps the magnet
    EXPECT_FALSE(parse("teleport", unknown));
    g.purchases.buy(unknown);
    EXPECT_EQ(g.prog.magnet_lvl, 1);
    expect_banner("MAGNET LVL 1", COL_GOLD, HANGAR_BANNER_Y);
}

TEST(ShopTall, HangarMessagesStayInTheBandUnderTheTopBarArsenalOnesUnderTheList) {
    // 88 more units: the first heading moves down by 22, the band's middle by 11.
    Harness h{{}, 600.0f};
    Game& g = *h.game;
    g._goto_hangar();
    g.prog.money = 100;
    g.purchases.buy(Upgrade::Speed);
    EXPECT_FLOAT_EQ(g.hud.parts().banner_text->pos.y, float(HANGAR_BANNER_Y + 11));
    EXPECT_DOUBLE_EQ(g._banner_y(), HANGAR_BANNER_Y + 11);
    // The arsenal's rows spread on a tall screen; its messages stay under them, on the screen.
    g.screen = Screen::Arsenal;
    EXPECT_GT(g.arsenal.list_bottom(), ARSENAL_BANNER_Y - 13);
    EXPECT_DOUBLE_EQ(g._banner_y(), g.arsenal.list_bottom() + 4 + 9);
    EXPECT_LE(g._banner_y() + 28, g.view.h);
}

TEST_F(Shop, BuyingAWeaponPaysOwnsSelectsAndSaves) {
    const int64_t spread = 1, price = g.combat.gun_price(spread);
    ASSERT_FALSE(g.combat.gun_owned(spread));
    g.prog.money = price - 1;
    g.purchases.buy_gun(spread);
    EXPECT_FALSE(g.combat.gun_owned(spread));
    EXPECT_EQ(g.prog.gun_sel, 0);
    expect_banner("NEED " + l10n::grouped(price), COL_DANGER, g._banner_y());
    EXPECT_EQ(sounds("deny"), 1);

    g.prog.money = price + 5;
    g.purchases.buy_gun(spread);
    EXPECT_EQ(g.combat.gun_lvl(spread), 0);
    EXPECT_EQ(g.prog.gun_sel, spread);
    EXPECT_EQ(g.run.weapon_idx, spread);
    EXPECT_EQ(g.prog.money, 5);
    EXPECT_EQ(sounds("buy"), 1);
    expect_banner("SPREAD3 BOUGHT", COL_CASH, HANGAR_BANNER_Y);
    g.prog.owned.erase(spread);
    g._load_save();
    EXPECT_TRUE(g.combat.gun_owned(spread));
}

TEST_F(Shop, GunLevelsCostTheirTableEntryAndStopAtTen) {
    const int64_t plasma = 2;
    g.prog.owned[plasma] = 3;
    const int64_t cost = g.combat.gun_up_cost(plasma, 3);
    g.prog.money = cost;
    g.purchases.buy_gun(plasma);
    EXPECT_EQ(g.combat.gun_lvl(plasma), 4);
    EXPECT_EQ(g.prog.money, 0);
    EXPECT_EQ(g.prog.gun_sel, plasma);  // the hangar row levels up and selects
    expect_banner("PLASMA LVL 4", COL_GOLD, HANGAR_BANNER_Y);
    g.purchases.buy_gun(plasma);
    expect_banner("NEED " + l10n::grouped(g.combat.gun_up_cost(plasma, 4)), COL_DANGER, HANGAR_BANNER_Y);
    g.prog.owned[plasma] = 10;
    g.prog.money = 1000000;
    g.purchases.buy_gun(plasma);
    EXPECT_EQ(g.combat.gun_lvl(plasma), 10);
    EXPECT_EQ(g.prog.money, 1000000);
    expect_banner("MAX LEVEL", COL_DANGER, HANGAR_BANNER_Y);
    EXPECT_EQ(sounds("deny"), 2);
}

TEST_F(Shop, TheArsenalChipLevelsUpWithoutChangingTheSelection) {
    g._open_arsenal();
    const int64_t plasma = 2;
    g.prog.owned[plasma] = 0;
    g.prog.gun_sel = g.run.weapon_idx = 0;
    g.prog.money = 10000;
    g.purchases.arsenal_buy(plasma);
    EXPECT_EQ(g.combat.gun_lvl(plasma), 1);
    EXPECT_EQ(g.prog.gun_sel, 0);
    EXPECT_EQ(g.screen, Screen::Arsenal);
    expect_banner("PLASMA LVL 1", COL_GOLD, ARSENAL_BANNER_Y);
    // A weapon not owned is bought and selected from the chip too.
    g.purchases.arsenal_buy(3);
    EXPECT_TRUE(g.combat.gun_owned(3));
    EXPECT_EQ(g.prog.gun_sel, 3);
}

TEST_F(Shop, MessagesNameTheWeaponAsTheLanguageDoes) {
    g.lang = "ru";
    g._set_lang();
    g.prog.money = 100000;
    g.purchases.buy_gun(4);
    EXPECT_EQ(g.hud.banner_msg().find(weapons_data::weapon_name(4, "ru")), 0u) << g.hud.banner_msg();
    EXPECT_NE(g.hud.banner_msg(), l10n::tx("bought", "ru"));  // no placeholder left
    EXPECT_EQ(g.hud.banner_msg().find('%'), std::string::npos);
    g.purchases.buy_gun(4);
    EXPECT_NE(g.hud.banner_msg().find(weapons_data::weapon_name(4, "ru")), std::string::npos);
    EXPECT_NE(g.hud.banner_msg().find("1"), std::string::npos);
    EXPECT_EQ(g.hud.banner_msg().find('%'), std::string::npos);
}

TEST(ShopDriver, TheBuyTestSwitchBuysThreeUpgradesAndCannotAffordSpread) {
    Harness h{{"--buytest"}};
    Game& g = *h.game;
    EXPECT_EQ(g.prog.speed_lvl, 1);
    EXPECT_EQ(g.prog.armor_lvl, 1);
    EXPECT_EQ(g.prog.magnet_lvl, 1);
    // 600 less three upgrades at 100 leaves 300, short of SPREAD3's 400: both tries are refused.
    EXPECT_EQ(g.prog.money, 300);
    EXPECT_FALSE(g.combat.gun_owned(1));
    EXPECT_EQ(g.hud.banner_msg(), "NEED 400");
}
