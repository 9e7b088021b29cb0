// The LASER's beams and the TESLA's aura: damage ticks, what a beam reaches, the sprites,
// the textures and the hums.
#include <gtest/gtest.h>
#include <cmath>
#include "audio_fixture.h"
#include "tables/weapons_data.h"
#include "gfx/fx.h"
#include "harness.h"

namespace {

// Indexes into the weapon table, used both as the run's weapon and as the key of the owned gun
// levels.
constexpr int64_t LASER = 5, TESLA = 9;

// The play screen with a chosen weapon and nothing on the field; the beam is driven by hand.
struct Range : Harness {
    // Going straight to the play screen skips the hangar's START, so the weapon, its gun level and
    // the ship's place are all set by hand. The owned entry holds the gun level itself: 0 means
    // owned at level 0. The ship stands at (144, 400), and the coordinates in the tests below are
    // chosen around that point.
    explicit Range(int64_t weapon, int64_t lvl, std::vector<std::string> extra = {})
        : Harness(args(extra)) {
        Game& g = *game;
        g.screen = Screen::Play;
        g.run.weapon_idx = weapon;
        g.prog.owned[weapon] = lvl;
        g.run.player_x = 144;
        g.run.player_y = 400;
        g._clear_field();
    }
    static std::vector<std::string> args(std::vector<std::string> extra) {
        // The common flags go in front of the test's own. The function is static because it runs
        // before the base class is built.
        extra.insert(extra.begin(), {"--hangar", "--noside", "--norhythm"});
        return extra;
    }
    // The field owns the enemy; the pointer returned holds only while the enemy stays in the list.
    // The default of 1000 hp outlasts a second of beam (about 12 to 17 damage), so a test can read
    // the loss afterwards.
    Enemy* enemy(float x, float y, double hp = 1000) {
        auto e = game->enemies.new_enemy(0);
        e->pos = {x, y};
        e->hp = hp;
        game->field.enemies.push_back(std::move(e));
        return game->field.enemies.back().get();
    }
    // A rocket differs from a bolt in two fields, its kind and its hittable flag, and they are set
    // together. The field owns the shot, so a pointer to one the beam erases must not be used
    // again.
    Bullet* eshot(float x, float y, bool rocket) {
        auto b = std::make_unique<Bullet>();
        b->pos = {x, y};
        b->kind = rocket ? enemy_data::ShotKind::Rocket : enemy_data::ShotKind::Bolt;
        b->hittable = rocket;
        game->field.ebullets.push_back(std::move(b));
        return game->field.ebullets.back().get();
    }
    // One second of beam at 60 frames a second.
    void second() {
        // Only the beam is stepped, not the whole game, so enemies and the boss stay exactly where
        // the test put them.
        for (int i = 0; i < 60; ++i) game->combat.update_beam(1.0 / 60);
    }
    // Searching backwards from position 0 can match only at the very start, so this counts the
    // lines that begin with the prefix.
    int lines(const std::string& prefix) const {
        int n = 0;
        for (const auto& l : out) n += l.rfind(prefix, 0) == 0;
        return n;
    }
};

}  // namespace

TEST(Laser, LevelZeroHitsItsColumnTwentyTimesASecond) {
    Range h(LASER, 0, {"--attdebug"});
    Enemy* in = h.enemy(144 + 21.9f, 200);
    Enemy* beside = h.enemy(144 + 22, 200);
    Enemy* below = h.enemy(144, 401);
    h.second();
    EXPECT_NEAR(in->hp, 1000 - 20 * 0.58, 1e-6);
    EXPECT_DOUBLE_EQ(beside->hp, 1000);
    EXPECT_DOUBLE_EQ(below->hp, 1000) << "nothing below the ship's centre";
    EXPECT_EQ(h.lines("лазер: попадание по врагу x=166 y=200 hp="), 20);
}

TEST(Laser, ThreeBeamsAtLevelTen) {
    Range h(LASER, 10);
    Game& g = *h.game;
    // Offsets are in half units: -14, 0 and 14 put the beams at x = 116, 144 and 172. The enemy at
    // 158 is therefore 14 from two of them, inside both columns.
    auto offs = g.combat.beam_offsets(weapons_data::weapon(LASER));
    ASSERT_EQ(offs.size(), 3u);
    double per_beam = g.combat.gun_dmg(LASER) * g.combat.beam_scale(weapons_data::weapon(LASER));
    EXPECT_NEAR(per_beam, 1.16 * 0.72, 1e-9);
    // The boss is touched by all three, each dealing its damage; an enemy under two beams
    // still takes one hit per tick.
    g.run.level = 1;
    g.boss_fight.start(g.lang);
    Enemy* e = h.enemy(144 + 14, 200);
    g.boss_fight.boss()->pos = {144, 120};
    double hp0 = g.boss_fight.boss()->hp;
    // Hits are compared as a difference, like the hp, so whatever was counted before the beam ran
    // does not matter.
    const int64_t hits0 = g.boss_fight.boss_hits();
    g.time = 0;  // the boss's own update does not run here
    h.second();
    EXPECT_NEAR(e->hp, 1000 - 20 * per_beam, 1e-6);
    // Three beams for twenty ticks make 60 hits of 0.8352, which is 50.11; the enemy above takes
    // only 20 of them, 16.70.
    EXPECT_NEAR(hp0 - g.boss_fight.boss()->hp, 60 * per_beam, 1e-6);
    EXPECT_NEAR(hp0 - g.boss_fight.boss()->hp, 50.1, 0.05);
    EXPECT_EQ(g.boss_fight.boss_hits() - hits0, 60);
}

TEST(Laser, BossOutsideTheColumnsOrBelowTheShipIsSafe) {
    Range h(LASER, 0);
    Game& g = *h.game;
    g.boss_fight.start(g.lang);
    g.boss_fight.boss()->pos = {144 + 60, 120};  // the beam at 144 misses the mask's 84 columns
    double hp0 = g.boss_fight.boss()->hp;
    h.second();
    EXPECT_DOUBLE_EQ(g.boss_fight.boss()->hp, hp0);
    g.boss_fight.boss()->pos = {144, 420};  // below the ship
    h.second();
    EXPECT_DOUBLE_EQ(g.boss_fight.boss()->hp, hp0);
    // The same boss moved over the ship now loses hp, which proves that the two misses came from
    // its place and not from a boss that could not be hurt.
    g.boss_fight.boss()->pos = {144, 120};
    h.second();
    EXPECT_NEAR(hp0 - g.boss_fight.boss()->hp, 20 * 0.58, 1e-6);
}

TEST(Laser, ErasesRocketsButNotBullets) {
    // Rockets have a narrower column than enemies: 11.9 aside is erased, 12 is not. The one at y =
    // 410 lies below the ship and stays. The erased rocket's pointer is not kept, since it would
    // dangle after the update.
    Range h(LASER, 0);
    Game& g = *h.game;
    Bullet* bolt = h.eshot(144, 300, false);
    h.eshot(144 + 11.9f, 300, true);
    Bullet* aside = h.eshot(144 + 12, 300, true);
    Bullet* low = h.eshot(144, 410, true);
    g.combat.update_beam(1.0 / 60);
    // Comparing by index also checks that the survivors keep their order.
    ASSERT_EQ(g.field.ebullets.size(), 3u);
    EXPECT_EQ(g.field.ebullets[0].get(), bolt);
    EXPECT_EQ(g.field.ebullets[1].get(), aside);
    EXPECT_EQ(g.field.ebullets[2].get(), low);
}

TEST(Laser, BeamSpritesFollowTheShipAndTheGunLevel) {
    struct Case { int64_t lvl; std::vector<double> offs; };
    const Case cases[] = {{0, {0}}, {3, {-8, 8}}, {6, {-14, 0, 14}}, {10, {-14, 0, 14}}};
    for (const auto& c : cases) {
        Range h(LASER, c.lvl);
        Game& g = *h.game;
        g.run.player_x = 100.4;
        g.combat.set_beam_tick_for_test(1);  // no tick: the plain look
        g.combat.update_beam(0.01);
        // All three sprites exist at every gun level; those beyond the level's beams are only
        // hidden.
        for (size_t i = 0; i < 3; ++i) {
            Sprite* s = g.combat.beam_nodes()[i];
            ASSERT_NE(s, nullptr);
            ASSERT_EQ(s->visible, i < c.offs.size()) << c.lvl << " beam " << i;
            if (!s->visible) continue;
            // The sprite is placed by its left edge, 12 being half the texture's 24 pixels. At
            // level 3 the left beam gives 100.4 - 16 = 84.4, rounded to 84, less 12: 72.
            EXPECT_FLOAT_EQ(s->pos.x, float(std::round(100.4 + c.offs[i] * 2) - 12));
            EXPECT_FLOAT_EQ(s->pos.y, 0);
            EXPECT_FLOAT_EQ(s->scale.x, 1);
            // The 64-pixel texture is stretched from the top of the field down to the ship at y =
            // 400.
            EXPECT_FLOAT_EQ(s->scale.y, 400.0f / 64);
            EXPECT_EQ(s->tint, Color::hex(weapons_data::weapon(LASER).color.c_str()));
            EXPECT_EQ(s->layer, 3);
        }
    }
    // A hitting beam is brighter and wider, still centred on its column.
    Range h(LASER, 0);
    Game& g = *h.game;
    h.enemy(144, 200);
    g.combat.update_beam(0.01);  // the tick hits
    g.combat.update_beam(0.01);
    Sprite* s = g.combat.beam_nodes()[0];
    EXPECT_FLOAT_EQ(s->scale.x, 1.35f);
    // Widened to 32.4 units, the sprite must start at 127.8 to stay centred on 144.
    EXPECT_FLOAT_EQ(s->pos.x + 12 * s->scale.x, 144);
    EXPECT_EQ(s->tint, Color::hex(weapons_data::weapon(LASER).color.c_str()).lerp(Color(1, 1, 1, 1), 0.75f));
    // Another weapon, game over or another screen: no beams.
    for (int k = 0; k < 3; ++k) {
        // A fresh rig for each case, so no beam is left from the one before. The loop reads every
        // node, so the sprites must exist even when none is shown.
        Range o(k == 0 ? 0 : LASER, 0);
        if (k == 1) o.game->run.game_over = true;
        if (k == 2) o.game->screen = Screen::Hangar;
        o.game->combat.update_beam(0.01);
        for (Sprite* b : o.game->combat.beam_nodes()) EXPECT_FALSE(b->visible) << k;
    }
}

TEST(Laser, TickClockWaitsWhileTheLaserIsNotInPlay) {
    Range h(LASER, 0);
    Game& g = *h.game;
    g.combat.set_beam_tick_for_test(0.03);
    g.run.weapon_idx = 0;
    // Half a second is far more than the 0.03 left, so a clock that kept running would show it.
    g.combat.update_beam(0.5);
    EXPECT_DOUBLE_EQ(g.combat.beam_tick(), 0.03);
    g.run.weapon_idx = LASER;
    g.combat.update_beam(0.01);
    EXPECT_NEAR(g.combat.beam_tick(), 0.02, 1e-12);
}

TEST(Tesla, AuraShowsTheReach) {
    struct Case { int64_t lvl; double radius; const char* col; double alpha; double spark_gap; };
    // The radius is 240 + 18 per gun level, and in these rows the spark gap is 0.16 less 0.01 per
    // level.
    const Case cases[] = {{0, 240, "7df9ff", 0.16, 0.16}, {5, 330, "7df9ff", 0.16, 0.11}, {10, 420, "4c6bff", 0.22, 0.06}};
    for (const auto& c : cases) {
        Range h(TESLA, c.lvl, {"--attdebug"});
        Game& g = *h.game;
        g.run.player_x = 100.4;
        // With no pulse the opacity is the plain one. A spark timer at zero is due at once, and a
        // step of zero length leaves the new gap whole for the check below.
        g.combat.set_tesla_pulse_for_test(0);
        g.combat.set_tesla_spark_for_test(0);
        g.combat.update_tesla_aura(0);
        Sprite* a = g.combat.tesla_aura();
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->visible);
        EXPECT_FLOAT_EQ(a->scale.x, float(2 * c.radius / 256)) << c.lvl;
        EXPECT_EQ(a->tint, Color::hex(c.col));
        EXPECT_NEAR(a->opacity, c.alpha, 1e-6);
        EXPECT_FLOAT_EQ(a->pos.x, 100);
        // Eight units above the ship's centre, where the strikes leave from.
        EXPECT_FLOAT_EQ(a->pos.y, 392);
        EXPECT_EQ(a->blend, Blend::Add);
        EXPECT_LT(a->layer, Z_FIELD) << "behind the ship";
        EXPECT_NEAR(g.combat.tesla_spark_t(), c.spark_gap, 1e-9);
        EXPECT_TRUE(h.saw("аура теслы: радиус " + std::to_string(int(c.radius)) + ", позиция (100, 392)"));
        // A strike brightens it; the pulse fades at 3.5 a second.
        g.combat.set_tesla_pulse_for_test(1);
        g.combat.update_tesla_aura(0.1);
        // 1 - 3.5 x 0.1 = 0.65, which adds 0.078 to the opacity.
        EXPECT_NEAR(g.combat.tesla_pulse(), 0.65, 1e-9);
        EXPECT_NEAR(a->opacity, c.alpha + 0.12 * 0.65, 1e-6);
    }
    Range other(LASER, 0);
    other.game->combat.update_tesla_aura(0.01);
    EXPECT_FALSE(other.game->combat.tesla_aura()->visible);
}

TEST(Tesla, NoseSparksAndTinyBolts) {
    Range h(TESLA, 10);
    Game& g = *h.game;
    size_t sparks = 0, bolts = 0;
    for (int i = 0; i < 200; ++i) {
        // Setting the timer to zero makes every round due for a spark, so 200 rounds give 200
        // sparks and as many chances of a bolt.
        g.combat.set_tesla_spark_for_test(0);
        size_t s0 = g.look.fx_front->sparks.size(), b0 = g.look.fx_front->bolts.size();
        g.combat.update_tesla_aura(0);
        sparks += g.look.fx_front->sparks.size() > s0;
        bolts += g.look.fx_front->bolts.size() > b0;
        // Starting at the old size checks only the bolts this round added.
        for (size_t k = b0; k < g.look.fx_front->bolts.size(); ++k) {
            const Bolt& b = g.look.fx_front->bolts[k];
            EXPECT_LE((b.b - b.a).length(), 26.001f);
            EXPECT_LT(b.b.y, b.a.y + 1e-3f) << "upward, within 1.1 rad of straight up";
            EXPECT_NEAR(b.max_life, 0.07, 1e-9);
        }
    }
    EXPECT_EQ(sparks, 200u);
    // About 90 bolts are expected with a spread of about 7, so both limits lie some four spreads
    // away and chance alone rarely crosses them.
    EXPECT_GT(bolts, 60u);   // chance 0.45
    EXPECT_LT(bolts, 120u);
}

TEST(WeaponTextures, BeamAndAura) {
    Range h(LASER, 0);
    Game& g = *h.game;
    const Image& beam = g.combat.beam_tex()->image;
    ASSERT_EQ(beam.w, 24);
    ASSERT_EQ(beam.h, 64);
    EXPECT_EQ(beam.at(11, 63)[3], 255);           // the core next to the ship
    EXPECT_LT(beam.at(11, 0)[3], beam.at(11, 63)[3]);
    EXPECT_EQ(beam.at(0, 63)[3], 0);              // the faint edge stays clear
    EXPECT_EQ(beam.at(11, 30)[3], beam.at(12, 30)[3]);  // symmetric about the centre line
    // Asking twice gives the same texture: it is built once and kept.
    EXPECT_EQ(g.combat.beam_tex(), g.combat.beam_tex());
    const Image& aura = g.combat.aura_tex()->image;
    ASSERT_EQ(aura.w, 256);
    EXPECT_LE(aura.at(128, 128)[3], 1);           // clear in the middle
    // This pixel is 124 from the centre of a 256-pixel image, close to its edge; the corner
    // checked below lies outside the circle.
    EXPECT_GT(aura.at(128, 4)[3], 210);            // bright ring at the reach
    EXPECT_GT(aura.at(128, 4)[3], aura.at(128, 20)[3]);
    EXPECT_EQ(aura.at(0, 0)[3], 0);
    EXPECT_GT(aura.at(128, 128 - 100)[3], aura.at(128, 128 - 50)[3]);
    EXPECT_EQ(g.look.tex_cache.count("aura_soft"), 1u);
}

// Unlike the tests above, this one goes through the real start of a level and whole game steps,
// since the hums are followed over screen changes.
TEST(WeaponHums, FollowThePlayScreen) {
    AudioRig r(all_clips(), {"--hangar", "--noside", "--norhythm"});
    Game& g = *r.h.game;
    g.prog.owned[LASER] = 0;
    g.prog.gun_sel = LASER;
    r.h.tap_key(Key::Space);
    ASSERT_EQ(g.screen, Screen::Play);
    r.h.step();
    EXPECT_TRUE(r.snd().laser_hum_on);
    EXPECT_FALSE(r.snd().hum_on);
    EXPECT_TRUE(g.combat.beam_nodes()[0]->visible);
    // Death on the laser: beams gone and the hum silent on the game-over screen.
    g.run.invuln = 0;
    g.combat.hit_player(99);
    r.h.step();
    EXPECT_EQ(g.screen, Screen::GameOver);
    EXPECT_FALSE(r.snd().laser_hum_on);
    for (Sprite* s : g.combat.beam_nodes()) EXPECT_FALSE(s->visible);

    g._goto_hangar();
    // The gun is chosen before the level starts, because the start carries the selection into the
    // run.
    g.prog.gun_sel = TESLA;
    g.prog.owned[TESLA] = 0;
    g._start_level();
    r.h.step();
    ASSERT_EQ(g.screen, Screen::Play);
    EXPECT_TRUE(r.snd().hum_on);
    EXPECT_TRUE(g.combat.tesla_aura()->visible);
    EXPECT_TRUE(r.h.saw("гул ТЕСЛЫ: вкл (-24 дБ)"));
    g._goto_hangar();
    // The hum and the aura are checked only after a step on the new screen.
    r.h.step();
    EXPECT_FALSE(r.snd().hum_on);
    EXPECT_FALSE(g.combat.tesla_aura()->visible);
}
