// Coins: the spill, the magnet's reach and delay, collection with its counters, sounds and
// floating values, loss off the bottom, the dead ship's coins, and the money roll-down.
#include <gtest/gtest.h>
#include <algorithm>
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "harness.h"

namespace {

// A run of level 1, easy, with the field kept empty so only the coins under test move.
struct Coins : ::testing::Test {
    // The switch makes the game log its sounds as text lines, which sounds() counts. h must stay
    // declared before g, because members are built in that order and g refers to the game inside
    // h.
    Harness h{{"--sndlog"}};
    Game& g = *h.game;
    // Level and difficulty are set before the start so the run is built from them; the kill test's
    // payout of 7 depends on both. The field is cleared afterwards, as starting may fill it.
    void SetUp() override {
        g.sel_level = 1;
        g.prog.diff_setting = 1;
        g._start_level();
        g._clear_field();
        g.run.run_spawn = 0;
    }
    // Drops one coin and returns its record, the newest in the list. The reference is good only
    // until the coin is collected, lost or freed, so tests copy what they need before an update
    // that may take it.
    Pickup& drop(Vec2 at, int64_t value, bool big = false, CoinSource src = CoinSource::Kill) {
        g.coins.drop(at, value, 1, src, big);
        return *g.field.pickups.back();
    }
    Vec2 ship() const { return {float(g.run.player_x), float(g.run.player_y)}; }
    int sounds(const std::string& name) const {
        // rfind at position 0 is a prefix test. The space after the name keeps a longer name that
        // begins the same way from being counted.
        return int(std::count_if(h.out.begin(), h.out.end(),
                                 [&](const std::string& l) { return l.rfind("sfx " + name + " ", 0) == 0; }));
    }
};

}  // namespace

TEST_F(Coins, MagnetReachAndPullGrowWithItsLevel) {
    // Both grow in a straight line: reach is 56 + 28 per level and pull 224 + 42 per level. Level
    // 5 gives 56 + 140 = 196 and 224 + 210 = 434.
    struct Row { int64_t lvl; double reach, pull; };
    for (Row r : {Row{0, 56, 224}, Row{1, 84, 266}, Row{2, 112, 308}, Row{3, 140, 350}, Row{5, 196, 434},
                  Row{10, 336, 644}}) {
        g.prog.magnet_lvl = r.lvl;
        EXPECT_DOUBLE_EQ(g.coins.magnet_radius(), r.reach) << r.lvl;
        EXPECT_DOUBLE_EQ(g.coins.magnet_speed(), r.pull) << r.lvl;
    }
}

TEST_F(Coins, SpillTossesCoinsUpAndCountsOnlyValuedOnes) {
    // Forty coins worth 5, then three worth nothing: all 43 get a record, but only the forty enter
    // the run's count.
    g.coins.drop({100, 200}, 5, 40);
    g.coins.drop({100, 200}, 0, 3);
    ASSERT_EQ(g.field.pickups.size(), 43u);
    EXPECT_EQ(g.run.run_cash_spawn, 40);
    for (const auto& p : g.field.pickups) {
        EXPECT_GE(p->vel.x, -40);
        EXPECT_LE(p->vel.x, 40);
        // Up is negative y, so each coin leaves upwards at 20 to 70 units a second. The worthless
        // ones are tossed and drawn the same way.
        EXPECT_GE(p->vel.y, -70);
        EXPECT_LE(p->vel.y, -20);
        EXPECT_DOUBLE_EQ(p->delay, 0.3);
        EXPECT_EQ(p->node->layer, Z_COIN);
        EXPECT_EQ(p->node->texture, g.look.tex_dollar_big);
        ASSERT_TRUE(p->node->material);
        EXPECT_EQ(p->node->material->glow_color, COL_CASH);
    }
    // Dropped after the loop, whose texture check would not hold for a big coin.
    Pickup& big = drop({50, 50}, 70, true);
    EXPECT_EQ(big.node->texture, g.look.tex_dollar_huge);
    EXPECT_EQ(big.node->texture->width(), 2 * g.look.tex_dollar_big->width());  // 4 units per mask pixel, not 2
}

TEST_F(Coins, ACoinOnTheShipIsTakenAtOnceDespiteItsDelay) {
    // Both coins lie within about 7 units of the ship and still carry their fresh 0.3 s delay,
    // which holds back the magnet but not the touch.
    drop(ship() + Vec2(5, 5), 7);
    drop(ship() + Vec2(-3, 0), 12, false, CoinSource::Boss);
    const int64_t before = g.prog.money;
    g.coins.update(Harness::DT, g.view.h);
    EXPECT_TRUE(g.field.pickups.empty());
    EXPECT_EQ(g.prog.money, before + 19);
    EXPECT_EQ(g.run.run_cash_taken, 2);
    // The money is also split by source: 7 from the kill coin and 12 from the boss coin, together
    // the 19 banked.
    EXPECT_EQ(g.run.run_money_kills, 7);
    EXPECT_EQ(g.run.run_money_boss, 12);
    EXPECT_EQ(sounds("coin"), 2);
    EXPECT_EQ(sounds("bigcoin"), 0);
    EXPECT_TRUE(g.field.floaters.empty());  // only big coins show their value
    EXPECT_EQ(g.hud.parts().money->texture, pixel_font::make_texture(std::to_string(g.prog.money), COL_CASH));
}

TEST_F(Coins, ABigCoinPlaysItsSoundAndRaisesAFadingValue) {
    Pickup& p = drop(ship(), 70, true);
    // Copied because the update collects the coin and frees the record p refers to.
    const Vec2 at = p.pos;
    g.coins.update(Harness::DT, g.view.h);
    EXPECT_EQ(g.run.run_money_kills, 70);
    EXPECT_EQ(sounds("bigcoin"), 1);
    ASSERT_EQ(g.field.floaters.size(), 1u);
    // Kept to the end of the test, where its freed flag is read after the floater has left the
    // list.
    Sprite* f = g.field.floaters[0].node;
    EXPECT_EQ(f->texture, pixel_font::make_texture("+70", COL_CASH));
    const double w = pixel_font::text_width("+70", 2);
    // The text is centred on the spot where the coin was and starts 12 units above it, on whole
    // units.
    EXPECT_FLOAT_EQ(f->pos.x, float(std::round(at.x - w / 2)));
    const float y0 = float(std::round(at.y - 12));
    EXPECT_NEAR(f->pos.y, y0 - 34.0f * float(Harness::DT), 1e-3);  // the first rise came after the walk
    // Only the floaters are advanced from here. At 34 units a second a rise of 15 takes about 0.44
    // s, near half of the 0.9 s life, so by then the value must be visibly faded but not gone.
    for (int i = 0; i < 26; ++i) g.coins.update_floaters(Harness::DT);
    ASSERT_EQ(g.field.floaters.size(), 1u);
    EXPECT_LT(f->pos.y, y0 - 15);
    EXPECT_GT(f->opacity, 0.0f);
    EXPECT_LT(f->opacity, 0.6f);
    for (int i = 0; i < 30; ++i) g.coins.update_floaters(Harness::DT);
    EXPECT_TRUE(g.field.floaters.empty());  // gone once 0.9 s have passed
    EXPECT_TRUE(f->freed);
}

TEST_F(Coins, TheMagnetReachesFiftySixUnitsAtLevelZeroAndMoreAbove) {
    for (int64_t lvl : {0, 1}) {
        g.prog.magnet_lvl = lvl;
        // 57 units is one past the reach at level 0 and well inside the 84 of level 1, so the same
        // drop tells the two apart.
        Pickup& p = drop(ship() - Vec2(0, 57), 1);
        // The random toss and the delay are cleared so that the speed after one update comes from
        // that update alone.
        p.vel = {};
        p.delay = 0;
        g.coins.update(Harness::DT, g.view.h);
        // Has to stop the test on failure: p would refer to a freed record if the coin were gone.
        ASSERT_EQ(g.field.pickups.size(), 1u);
        EXPECT_EQ(p.pulled, lvl == 1) << lvl;
        EXPECT_FLOAT_EQ(p.node->opacity, lvl == 1 ? 0.5f : 1.0f);
        if (lvl == 1) {
            // Steered 7 × delta of the way towards the ship at the pull speed.
            EXPECT_NEAR(p.vel.y, 266 * 7 * Harness::DT, 1e-3);
        } else {
            // A free coin starting from rest gains 80 × delta of downward speed in its first
            // frame, against 1862 × delta under the pull.
            EXPECT_NEAR(p.vel.y, 40 * 2 * Harness::DT, 1e-3);
        }
        // Clears the coin so the next level starts with an empty list and the count of one holds
        // again.
        g._free_pickups();
    }
}

TEST_F(Coins, NoPullDuringTheFirstThreeTenths) {
    // 40 units is inside even the level 0 reach of 56, so only the delay can hold the pull back.
    // The toss is cleared below, but the delay is left as dropped.
    Pickup& p = drop(ship() - Vec2(0, 40), 1);
    p.vel = {};
    int frames = 0;
    // The cap of 60 frames turns a magnet that never pulls into a failed check instead of an
    // endless loop.
    while (!p.pulled && frames < 60) {
        g.coins.update(Harness::DT, g.view.h);
        ++frames;
    }
    ASSERT_TRUE(p.pulled);
    // One frame of slack, because the pull can only begin on a frame boundary; the tiny extra
    // absorbs rounding.
    EXPECT_NEAR(frames * Harness::DT, 0.3, Harness::DT + 1e-9);
}

TEST_F(Coins, CoinsSinkingPastTheBottomAreLostAndSidesKeepThem) {
    const float bottom = float(g.view.h);
    // Starts 13.5 units below the bottom and sinks at 60 a second, so a single update carries it
    // past the point of removal.
    drop({20, bottom + 13.5f}, 3).vel = {0, 60};
    drop({30, bottom + 13.5f}, 0).vel = {0, 60};
    drop({-60, 300}, 3).vel = {-40, 0};  // out through the side: sinks, not removed there
    // A long delay keeps the magnet out of the test; only movement and the edges act on the coins.
    for (auto& p : g.field.pickups) p->delay = 99;
    g.coins.update(Harness::DT, g.view.h);
    EXPECT_EQ(g.run.run_cash_lost, 1);  // the worthless one is no loss
    ASSERT_EQ(g.field.pickups.size(), 1u);
    // The negative x shows that the survivor is the coin sent out through the side.
    EXPECT_LT(g.field.pickups[0]->pos.x, 0);
}

TEST_F(Coins, ADeadShipCollectsNothingAndCoinsDrift) {
    // Only the flag is set, without a real death. The coin lies on the ship with no delay left, so
    // nothing but the flag can keep it from being taken.
    g.run.game_over = true;
    Pickup& p = drop(ship(), 9);
    p.delay = 0;
    const int64_t before = g.prog.money;
    for (int i = 0; i < 10; ++i) g.coins.update(Harness::DT, g.view.h);
    EXPECT_EQ(g.prog.money, before);
    EXPECT_EQ(g.run.run_cash_taken, 0);
    ASSERT_EQ(g.field.pickups.size(), 1u);
    EXPECT_FALSE(p.pulled);
}

TEST_F(Coins, MoneyRollsDownOnTheHudAfterDeath) {
    g.prog.money = 500;
    // Takes the current 500 as the starting figure, so it must run before the balance is lowered.
    g.coins.start_money_drop();
    g.prog.money = 300;
    EXPECT_EQ(g.coins.shown_money(), 500);
    for (int i = 0; i < 7; ++i) g.coins.update_money_drop(0.1);
    // Seven calls make 0.7 s, half of the 1.4 s roll: 500 - 0.75 × 200 = 350.
    EXPECT_EQ(g.coins.shown_money(), 350);  // eased: three quarters of the way at half time
    EXPECT_EQ(g.hud.parts().money->texture, pixel_font::make_texture("350", COL_CASH));
    for (int i = 0; i < 7; ++i) g.coins.update_money_drop(0.1);
    // A finished roll leaves its timer below zero, and the display shows the real balance again.
    EXPECT_LT(g.coins.money_drop_t(), 0);
    EXPECT_EQ(g.coins.shown_money(), 300);
    EXPECT_EQ(g.hud.parts().money->texture, pixel_font::make_texture("300", COL_CASH));
}

TEST_F(Coins, AKillPaysIntoTheBankThroughACoin) {
    // Level 1, easy: a fragile kill is worth 7.2, so the first coin is 7 (70 when big).
    auto e = g.enemies.new_enemy(0);
    e->pos = {144, 120};
    // Taken before the move, which leaves e empty; the enemy itself stays where it is in memory,
    // so the pointer remains good for the kill.
    Enemy* raw = e.get();
    g.field.enemies.push_back(std::move(e));
    const int64_t before = g.prog.money;
    g.combat.kill_enemy(raw);
    ASSERT_EQ(g.field.pickups.size(), 1u);
    // A copy: collecting the coin frees its record.
    const int64_t worth = g.field.pickups[0]->big ? 70 : 7;
    // A coin can turn out big by chance, so the expected worth follows the coin's own flag.
    EXPECT_EQ(g.field.pickups[0]->value, worth);
    EXPECT_EQ(g.prog.money, before);  // not banked until collected
    // Put on the ship by hand, so one update collects it without waiting for the delay or the
    // magnet.
    g.field.pickups[0]->pos = ship();
    g.coins.update(Harness::DT, g.view.h);
    EXPECT_TRUE(g.field.pickups.empty());
    EXPECT_EQ(g.prog.money, before + worth);
    EXPECT_EQ(g.run.run_cash_taken, 1);
}

TEST_F(Coins, TheBigShowSwitchLeavesTwoFrozenCoins) {
    // This test plays in a second game started with the switch; the fixture's own game is left
    // alone.
    Harness s{{"--bigshow"}};
    Game& b = *s.game;
    ASSERT_GE(b.field.pickups.size(), 2u);
    s.steps(30);
    int frozen = 0;
    for (const auto& p : b.field.pickups)
        if ((p->pos == Vec2(110, 210) && !p->big) || (p->pos == Vec2(178, 210) && p->big)) ++frozen;
    EXPECT_EQ(frozen, 2);
}

TEST(CoinDrivers, TheMagnetTestRaisesTheMagnetAndReportsDistances) {
    Harness h{{"--magnettest"}};
    ASSERT_EQ(h.game->field.pickups.size(), 3u);
    // Stops between the reports at 0.8 and 1.2 s, so the first check sees only the level 0 lines.
    h.run_until(1.0);
    // Lines on the frames where 0.4, 0.8, 1.2 s of play are reached, not a frame later.
    EXPECT_TRUE(h.saw("магнит тест: lvl=0 t=0.4 радиус=56 расстояния=65,105,145 денег="));
    h.run_until(1.7);
    // The rise comes between the reports at 1.2 and 1.6 s, and the later one gives the level 3
    // reach, 56 + 3 × 28 = 140.
    EXPECT_EQ(h.game->prog.magnet_lvl, 3);
    EXPECT_TRUE(h.saw("магнит тест: lvl=0 t=1.2 радиус=56"));
    EXPECT_TRUE(h.saw("магнит тест: поднял магнит до 3 (радиус 200)"));
    EXPECT_TRUE(h.saw("магнит тест: lvl=3 t=1.6 радиус=140"));
}

TEST(CoinDrivers, TheBigCoinTestShowsTheValueRiseAndFade) {
    Harness h{{"--bigtest"}};
    h.run_until(2.5);
    EXPECT_TRUE(h.saw("bigtest: большая монета на корабле: спрайт 36x44 (обычная 18x22), множитель x10, шанс 1/25"));
    bool shown = false, gone = false;
    // The amount after the plus sign is not fixed here, so each line is found by its prefix and
    // then searched for the floater part.
    for (const auto& l : h.out) {
        if (l.rfind("bigtest: через 0.15 с: деньги +", 0) == 0) shown = l.find("надписи: (y=") != std::string::npos;
        // By 1.4 s the 0.9 s life of the value is over, so the report must list no floaters, while
        // at 0.15 s it still gives a height.
        if (l.rfind("bigtest: через 1.4 с: деньги +", 0) == 0) gone = l.find("надписи: нет") != std::string::npos;
    }
    EXPECT_TRUE(shown);
    EXPECT_TRUE(gone);
}
