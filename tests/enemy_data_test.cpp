// The enemy catalogue and enemy construction. Toughness figures are worked out by hand:
// tier hp = max(1, round_half_away(enemy_hp x {0.7, 1.0, 1.6})).
#include <gtest/gtest.h>
#include <set>
#include "tables/enemy_data.h"
#include "tables/levels.h"
#include "harness.h"

using namespace enemy_data;

TEST(EnemyData, ToughnessByTier) {
    struct Case { int64_t level, diff; int64_t hp[3]; };
    const Case cases[] = {
        {1, 1, {1, 2, 3}},     // base 2: 1.4, 2, 3.2
        {1, 3, {2, 3, 5}},     // base 3: 2.1, 3, 4.8
        {4, 3, {4, 5, 8}},     // base 5: 3.5 (a half, away from zero), 5, 8
        {12, 2, {7, 10, 16}},  // base 10
        {24, 3, {16, 23, 37}}, // base 23: 16.1, 23, 36.8
    };
    for (const auto& c : cases) {
        Harness h({"--level=" + std::to_string(c.level), "--diff=" + std::to_string(c.diff)});
        for (int t = 0; t < 3; ++t) {
            auto e = h.game->enemies.new_enemy(t);
            EXPECT_DOUBLE_EQ(e->hp, double(c.hp[t])) << "level " << c.level << " diff " << c.diff << " tier " << t;
            EXPECT_EQ(e->tier, t);
            auto big = h.game->enemies.new_enemy(t, true, Shape::Ghost);
            EXPECT_DOUBLE_EQ(big->hp, 3.0 * c.hp[t]);
            h.game->scene.free(e->node);
            h.game->scene.free(big->node);
        }
    }
    EXPECT_EQ(tier_hp(0, 0), 1) << "never below one";
}

TEST(EnemyData, ShapesAndTextures) {
    Harness h;
    Game& g = *h.game;
    using enemy_data::Shape;
    struct Case { int64_t tier; Shape want; };
    const Case cases[] = {{0, Shape::Jelly}, {1, Shape::Ghost}, {2, Shape::Skull}, {5, Shape::Skull}, {-1, Shape::Jelly}};
    for (const auto& c : cases) EXPECT_EQ(Enemies::single_shape(c.tier), c.want) << c.tier;
    for (int t = 0; t < 3; ++t) {
        ASSERT_TRUE(g.enemies.shape_tex(Shape::Bat, t));
        Shape unknown = Shape::Bat;  // a word that names no shape leaves the plain one
        EXPECT_FALSE(parse("no-such-shape", unknown));
        EXPECT_EQ(g.enemies.shape_tex(unknown, t), g.enemies.shape_tex(Shape::Bat, t));
        EXPECT_NE(g.enemies.shape_tex(Shape::Attacker, t), g.enemies.shape_tex(Shape::Bat, t));
        EXPECT_NE(g.enemies.shape_tex(Shape::Skull, t), g.enemies.shape_tex(Shape::Jelly, t));
    }
    auto e = g.enemies.new_enemy(1);
    ASSERT_TRUE(e->node);
    EXPECT_EQ(e->node->texture, g.enemies.shape_tex(Shape::Bat, 1));
    EXPECT_TRUE(e->node->material);
    g.scene.free(e->node);
}

TEST(EnemyData, MirroredDuga) {
    auto m = Enemies::mirror_scheme("duga");
    ASSERT_EQ(m.route_all.size(), 3u);
    EXPECT_EQ(m.route_all[0][0], Vec2(230, -40));
    EXPECT_EQ(m.route_all[1][2], Vec2(56, 430));
    EXPECT_EQ(m.route_all[2][3], Vec2(44, -46));
    for (const Vec2& o : m.offsets) EXPECT_EQ(o.x, 0.0f);
    ASSERT_EQ(m.extra.size(), 2u);
    EXPECT_EQ(m.extra[1].offset, Vec2(0, -136)) << "extras are copied unchanged";

    auto r = Enemies::mirror_scheme("rashod");
    ASSERT_EQ(r.parts.size(), 2u);
    EXPECT_EQ(r.parts[0].route[2], Vec2(268, 190));
    EXPECT_EQ(r.parts[1].route[3], Vec2(-42, 560));
    auto k = Enemies::mirror_scheme("klin");
    EXPECT_EQ(k.offsets[1], Vec2(40, -34));
    EXPECT_EQ(k.route[2], Vec2(248, 210));
    EXPECT_EQ(GROUP_SCHEMES.at("klin").offsets[1], Vec2(-40, -34)) << "the catalogue is untouched";

    EXPECT_TRUE(Enemies::mirror_scheme("nothing").empty());
    // The right-hand duga resolves to the mirrored scheme under its own caption.
    auto dr = group_scheme("duga_r");
    EXPECT_EQ(dr.name, "ДУГА (справа)");
    ASSERT_EQ(dr.route_all.size(), 3u);
    EXPECT_EQ(dr.route_all[0][0], Vec2(230, -40));
    EXPECT_TRUE(group_scheme("nothing").empty());
}

TEST(EnemyData, EveryBandIdIsInTheCatalogue) {
    for (const auto& id : levels::group_schemes(24)) EXPECT_TRUE(GROUP_SCHEMES.count(id)) << id;
    for (const auto& id : levels::form_schemes(24)) EXPECT_TRUE(FORM_SCHEMES.count(id)) << id;
    for (const auto& id : levels::single_schemes(24)) EXPECT_TRUE(SINGLE_SPEC.count(id)) << id;
    for (int d = 1; d <= 3; ++d)
        for (const auto& w : levels::script_of(1, d)) {
            if (w == "duo") continue;
            if (w.rfind("form:", 0) == 0) EXPECT_TRUE(FORM_SCHEMES.count(w.substr(5))) << w;
            else EXPECT_TRUE(GROUP_SCHEMES.count(w)) << w;
        }
    EXPECT_EQ(GROUP_SCHEMES.size(), 21u);
    EXPECT_EQ(FORM_SCHEMES.size(), 22u);
    EXPECT_EQ(SINGLE_SPEC.size(), 23u);
}

TEST(EnemyData, SchemeShapes) {
    // Tier lists cycle over the members; members come from offsets, parts and extras.
    struct Case { const char* id; size_t members; };
    const Case cases[] = {{"klin", 6}, {"kolonna", 5}, {"kare", 4}, {"zmeyka", 7}, {"staya", 8}, {"duga", 3}};
    for (const auto& c : cases) {
        const auto& s = GROUP_SCHEMES.at(c.id);
        EXPECT_EQ(s.offsets.size(), c.members) << c.id;
        EXPECT_GT(s.dur, 0) << c.id;
    }
    EXPECT_EQ(GROUP_SCHEMES.at("skhod").tiers, (std::vector<int64_t>{1, 1, 2}));
    EXPECT_TRUE(GROUP_SCHEMES.at("taran").aim_player);
    int aimed = 0;
    for (const auto& [id, s] : GROUP_SCHEMES) aimed += s.aim_player;
    EXPECT_EQ(aimed, 1);
    EXPECT_EQ(FORM_SCHEMES.at("dendi2").rows.at(3), (std::array<int64_t, 3>{0, 0, 2}));
    std::set<std::string> sides;
    for (const auto& [id, s] : SINGLE_SPEC)
        if (s.entry != Entry::Top) sides.insert(id);
    EXPECT_EQ(sides, (std::set<std::string>{"duo_left", "duo_right"}));
    EXPECT_EQ(ENEMY_TIER_BY_ROW, (std::array<int64_t, 3>{2, 1, 0}));
}
