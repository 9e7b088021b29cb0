// Danger reads at a glance: the player's shots keep out of the enemy's warm colours and
// shapes, for every eye, and enemy fire stands out from the backdrop.
#include <gtest/gtest.h>
#include "tables/skies.h"
#include <algorithm>
#include <set>
#include <sstream>
#include "combat_fixture.h"
#include "gfx/color_science.h"
#include "gfx/fx.h"
#include "gfx/shot_look.h"

namespace cs = color_science;
namespace wd = weapons_data;
using enemy_data::ShotKind;

namespace {

std::string hex(const Color& c) {
    auto b = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char s[8];
    std::snprintf(s, sizeof s, "%02x%02x%02x", b(c.r), b(c.g), b(c.b));
    return s;
}

// Opaque texels of a texture, by colour, and its silhouette cropped to its bounding box.
struct Drawn {
    std::set<std::string> colors;
    std::vector<std::string> shape;
};

Drawn drawn(const TexturePtr& t) {
    Drawn d;
    const Image& im = t->image;
    int x0 = im.w, y0 = im.h, x1 = -1, y1 = -1;
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x)
            if (im.at(x, y)[3] == 255) {
                const uint8_t* p = im.at(x, y);
                d.colors.insert(hex(Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f)));
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    for (int y = y0; y <= y1; ++y) {
        std::string row;
        for (int x = x0; x <= x1; ++x) row += im.at(x, y)[3] == 255 ? '#' : '.';
        d.shape.push_back(row);
    }
    return d;
}

bool solid_block(const std::vector<std::string>& shape) {
    return std::all_of(shape.begin(), shape.end(), [](const std::string& r) { return r.find('.') == std::string::npos; });
}

// Two silhouettes read alike when they are the same, or both plain blocks of any size.
bool alike(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return a == b || (solid_block(a) && solid_block(b));
}

bool in(const std::vector<Color>& set, const Color& c) {
    return std::any_of(set.begin(), set.end(), [&](const Color& s) { return hex(s) == hex(c); });
}

}  // namespace

TEST(Danger, PlayerShotColoursStayFarFromEveryEnemyShotColour) {
    const std::vector<Color> mine = shot_look::player_colors(), theirs = shot_look::enemy_colors();
    struct Rule { cs::Vision v; const char* name; double least; };
    const Rule rules[] = {{cs::Vision::Normal, "normal vision", 30},
                          {cs::Vision::Protanopia, "protanopia", 20},
                          {cs::Vision::Deuteranopia, "deuteranopia", 20}};
    for (const Rule& r : rules) {
        double worst = 1e9;
        std::string pair;
        for (const Color& p : mine)
            for (const Color& e : theirs) {
                double d = cs::distance(p, e, r.v);
                if (d < worst) worst = d, pair = hex(p) + " vs " + hex(e);
            }
        EXPECT_GE(worst, r.least) << r.name << ": closest pair " << pair;
    }
}

TEST(Danger, EnemyShotsStandOutFromTheBackdrop) {
    // The shot's body is drawn as its texture (the halo lies beneath it and never brightens it),
    // over the gradient and the two soft glows of every group's sky; tall screens move the
    // lower glow.
    for (int64_t sky = 0; sky < skies::COUNT; ++sky) {
        SCOPED_TRACE("sky " + std::to_string(sky));
        double lo = 2, hi = -1;
        Color darkest, brightest;
        for (double extra : {0.0, 120.0, 300.0}) {
            ViewShape v;
            v.extra_y = extra;
            v.field_h = VIEW_H + extra;
            for (double y = 0; y < v.field_h; y += 1)
                for (double x = 0; x < VIEW_W; x += 1) {
                    Color c = Look::backdrop_at({float(x), float(y)}, v, sky);
                    double l = cs::luminance(c);
                    if (l < lo) lo = l, darkest = c;
                    if (l > hi) hi = l, brightest = c;
                }
        }
        if (sky == 0) {
            // The menus' sky: its brightest point is the magenta glow's centre.
            EXPECT_GT(brightest.r, brightest.g * 2) << hex(brightest);
            EXPECT_GT(brightest.b, brightest.g * 2) << hex(brightest);
        }
        for (const auto& [kind, nm] : enemy_data::SHOT_KIND_NAMES) {
            const shot_look::EnemyShot& s = shot_look::enemy(kind);
            std::vector<Color> all{s.glow, s.trail};
            for (const auto& [ch, c] : s.palette) all.push_back(c);
            for (const Color& c : all) {
                EXPECT_GE(cs::contrast(c, brightest), 3.0) << nm << " " << hex(c) << " over " << hex(brightest);
                EXPECT_GE(cs::contrast(c, darkest), 3.0) << nm << " " << hex(c) << " over " << hex(darkest);
            }
        }
    }
}

// The colour sets the rules run over are what the game draws: every opaque texel and every
// halo of every shot of every weapon at every gun level, the pods' rockets and every kind of
// enemy shot, the boss's bullets too. And no player shot has the silhouette of an enemy shot.
TEST(Danger, ShotsAsDrawnKeepToTheirFamiliesAndShapes) {
    struct Seen { std::string tag; Drawn d; };
    std::vector<Seen> enemy;
    {
        CombatRig t;
        for (const auto& [kind, nm] : enemy_data::SHOT_KIND_NAMES) t.g.enemies.ebullet({100, 100}, {0, 100}, 1, kind);
        t.g.boss_fight.bullet({0, 100}, {50, 50}, 10);
        const std::vector<Color> theirs = shot_look::enemy_colors();
        ASSERT_EQ(t.g.field.ebullets.size(), 4u);
        for (size_t i = 0; i < t.g.field.ebullets.size(); ++i) {
            const Sprite* s = t.g.field.ebullets[i]->node;
            const std::string tag = i < 3 ? name(t.g.field.ebullets[i]->kind) : "boss bullet";
            ASSERT_TRUE(s && s->texture && s->material) << tag;
            Drawn d = drawn(s->texture);
            for (const std::string& c : d.colors) EXPECT_TRUE(in(theirs, Color::hex(c.c_str()))) << tag << " draws " << c;
            EXPECT_TRUE(in(theirs, s->material->glow_color)) << tag << " glows " << hex(s->material->glow_color);
            if (i < 3) {
                EXPECT_TRUE(d.colors.count(hex(shot_look::enemy_body(t.g.field.ebullets[i]->kind)))) << tag;
            }
            enemy.push_back({tag, d});
        }
    }
    auto check_player = [&](const std::string& tag, const Sprite* s, const std::vector<Color>& mine) {
        ASSERT_TRUE(s && s->texture) << tag;
        Drawn d = drawn(s->texture);
        for (const std::string& c : d.colors) EXPECT_TRUE(in(mine, Color::hex(c.c_str()))) << tag << " draws " << c;
        if (s->material) {
            EXPECT_TRUE(in(mine, s->material->glow_color)) << tag << " glows " << hex(s->material->glow_color);
        }
        for (const Seen& e : enemy) EXPECT_FALSE(alike(d.shape, e.d.shape)) << tag << " is shaped like the enemy's " << e.tag;
    };
    for (int64_t idx = 0; idx < wd::WEAPON_COUNT; ++idx)
        for (int64_t lvl = 0; lvl <= wd::GUN_LVL_MAX; ++lvl) {
            const wd::Weapon& w = wd::weapon(idx);
            if (w.kind == wd::WeaponKind::Beam || w.kind == wd::WeaponKind::Tesla) continue;  // below
            CombatRig t;
            t.arm(idx, lvl);
            t.g.combat.fire();
            const std::string tag = w.name + " lvl " + std::to_string(lvl);
            ASSERT_FALSE(t.g.field.bullets.empty()) << tag;
            for (const auto& b : t.g.field.bullets) check_player(tag, b->node, shot_look::weapon_colors(w, lvl));
            // The chain's arcs.
            if (w.kind == wd::WeaponKind::Chain) {
                t.enemy({144, 300});
                t.g.combat.chain_zap({144, 400}, 1);
                ASSERT_FALSE(t.g.look.fx_front->bolts.empty());
                EXPECT_TRUE(in(shot_look::weapon_colors(w, lvl), t.g.look.fx_front->bolts.back().color)) << tag;
            }
        }
    {
        CombatRig t;
        t.g.prog.rocket_lvl = 1;
        t.g.combat.snap_side_pods();
        t.g.combat.fire_side_rockets();
        ASSERT_FALSE(t.g.field.bullets.empty());
        for (const auto& b : t.g.field.bullets) check_player("pod rocket", b->node, shot_look::player_colors());
    }
    // The laser's beams, plain and biting, and the tesla's arcs take the gun's colour.
    for (int64_t lvl : {0, 10}) {
        const int64_t laser = wd::_gun_idx_by_name("LASER"), tesla = wd::_gun_idx_by_name("TESLA");
        CombatRig t({"--noside"});
        t.arm(laser, lvl);
        t.g.combat.set_beam_tick_for_test(1);
        t.g.combat.update_beam(0.01);
        ASSERT_TRUE(t.g.combat.beam_nodes()[0]);
        EXPECT_TRUE(in(shot_look::weapon_colors(wd::weapon(laser), lvl), t.g.combat.beam_nodes()[0]->tint));
        t.enemy({144, 200});
        t.g.combat.set_beam_tick_for_test(0);
        t.g.combat.update_beam(0.01);
        t.g.combat.update_beam(0.01);
        EXPECT_GT(t.g.combat.beam_hit_t(), 0);
        EXPECT_TRUE(in(shot_look::weapon_colors(wd::weapon(laser), lvl), t.g.combat.beam_nodes()[0]->tint));
        t.arm(tesla, lvl);
        t.g.combat.fire();
        ASSERT_FALSE(t.g.look.fx_front->bolts.empty());
        EXPECT_TRUE(in(shot_look::weapon_colors(wd::weapon(tesla), lvl), t.g.look.fx_front->bolts.back().color));
    }
}
