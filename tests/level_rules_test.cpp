// What each level and difficulty brings in, from level 1 on: the enemy shot kinds, the
// formation schemes, the squadrons and the lone attackers, each checked on all 24 levels at
// all three difficulties against one table of when it starts.
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <string>
#include <vector>
#include "tables/enemy_data.h"
#include "tables/levels.h"
#include "harness.h"

namespace {

using Ids = std::vector<std::string>;

// When each thing first comes, as the first level at easy, normal and hard (0: never). The
// pools grow by bands of four levels (1, 5, 9, 13, 17; 21-24 add nothing). Volley schemes
// ("stenka", "hor") never come on easy, and on hard not before level 9. Lone attackers come
// on normal and hard only. Level 1 is played from its script and has a table of its own.
struct Start { const char* id; int64_t from[3]; };

const Start SHOTS[] = {
    // aimed shots of the formation: a rocket from level 2, a weaving wave shot from level 4
    {"aimed bolt", {1, 1, 1}}, {"aimed rocket", {2, 2, 2}}, {"aimed wave", {4, 4, 4}},
    // the formation's straight volley: every other shot weaves from level 3
    {"volley bolt", {1, 1, 1}}, {"volley wave", {3, 3, 3}},
    // a diving attacker's warning beam, from level 5
    {"dive beam", {5, 5, 5}},
};

const Start FORMS[] = {
    {"klassika", {1, 1, 1}},  {"dvoyka", {1, 1, 1}},
    {"ryad", {5, 5, 5}},      {"blizhniy", {5, 5, 5}},       {"stenka", {0, 5, 9}},     {"voronka", {5, 5, 5}},
    {"parallel", {9, 9, 9}},  {"konveyer", {9, 9, 9}},       {"triumvirat", {9, 9, 9}}, {"otskok", {9, 9, 9}},
    {"krest", {13, 13, 13}},  {"zamena", {13, 13, 13}},      {"yula", {13, 13, 13}},    {"shchel", {13, 13, 13}},
    {"lovushka", {17, 17, 17}}, {"karusel_stroya", {17, 17, 17}}, {"hor", {0, 17, 17}}, {"pila", {17, 17, 17}},
    {"meteor", {17, 17, 17}}, {"dezertir", {17, 17, 17}},
};

// In the order the squadron waves launch them.
const Start GROUPS[] = {
    {"klin", {1, 1, 1}},      {"liniya", {1, 1, 1}},     {"kolonna", {1, 1, 1}},   {"duga", {1, 1, 1}},
    {"eshelon", {5, 5, 5}},   {"kare", {5, 5, 5}},       {"rashod", {5, 5, 5}},    {"veer", {5, 5, 5}},
    {"koltso", {5, 5, 5}},    {"zmeyka", {9, 9, 9}},     {"petlya", {9, 9, 9}},    {"skhod", {9, 9, 9}},
    {"mayatnik", {9, 9, 9}},  {"garpun", {9, 9, 9}},     {"spiral", {13, 13, 13}}, {"shchit", {13, 13, 13}},
    {"staya", {13, 13, 13}},  {"taran", {17, 17, 17}},   {"karusel", {17, 17, 17}}, {"desant", {17, 17, 17}},
};

const Start SINGLES[] = {
    {"vyshka", {0, 5, 5}},        {"zalp", {0, 5, 5}},      {"drob", {0, 5, 5}},
    {"razvod", {0, 9, 9}},        {"veer", {0, 9, 9}},      {"ochered", {0, 9, 9}},   {"kosa", {0, 9, 9}},
    {"krest", {0, 13, 13}},       {"mayatnik", {0, 13, 13}}, {"kacheli", {0, 13, 13}}, {"pritsel", {0, 13, 13}},
    {"pauk", {0, 13, 13}},        {"koltso_ognya", {0, 17, 17}}, {"samonavod", {0, 17, 17}}, {"spiral", {0, 17, 17}},
    {"okhotnik", {0, 17, 17}},    {"ten", {0, 17, 17}},     {"rikoshet", {0, 17, 17}}, {"lazer", {0, 17, 17}},
    {"strazh", {0, 17, 17}},
};

// Level 1's script, per difficulty: its formation schemes, its squadrons in wave order and
// the lone attackers of its two duo waves (two fragile on easy, three on normal, two on hard).
struct Script { Ids forms, groups, singles; };
const Script LEVEL1[3] = {
    {{"klassika", "dvoyka"}, {"liniya", "duga", "klin", "liniya", "duga"}, {"duo_left", "duo_right"}},
    {{"klassika", "dendi", "ryad"}, {"klin", "liniya", "duga", "klin", "liniya"}, {"duo_center", "duo_left", "duo_right"}},
    {{"klassika", "dendi2", "stenka"}, {"klin", "duga", "kolonna", "klin", "duga"}, {"duo_left", "duo_right"}},
};

template <size_t N>
Ids expected(const Start (&table)[N], int64_t level, int64_t diff) {
    Ids out;
    for (const Start& s : table) {
        const int64_t from = s.from[diff - 1];
        if (from > 0 && from <= level) out.push_back(s.id);
    }
    return out;
}

Ids sorted(Ids v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

// An enemy holding its place in the formation, in the upper half of the field.
Enemy* idle_enemy(Game& g, Vec2 at) {
    auto e = g.enemies.new_enemy(1);
    e->pos = e->home = at;
    Enemy* out = e.get();
    g.field.enemies.push_back(std::move(e));
    return out;
}

// The shot kinds that the formation's fire rules produce at the current level.
Ids shots_seen(Game& g) {
    Ids seen;
    g._clear_field();
    std::vector<Enemy*> six;
    for (int c = 0; c < 6; ++c) six.push_back(idle_enemy(g, {float(34 + 44 * c), 100}));
    for (int i = 0; i < 300; ++i) g.enemies.enemy_shoot();
    for (const auto& b : g.field.ebullets) seen.push_back(std::string("aimed ") + enemy_data::name(b->kind));
    g._clear_bullets();
    g.enemies.formation_volley();
    for (const auto& b : g.field.ebullets) seen.push_back(std::string("volley ") + enemy_data::name(b->kind));
    g._clear_bullets();
    for (int i = 0; i < 60; ++i) {
        six[0]->pos = six[0]->home;
        g.enemies.send_attacker(six[0], enemy_data::DiveMode::Return);
    }
    if (!g.field.ebeams.empty()) seen.push_back("dive beam");
    g._clear_field();
    return sorted(seen);
}

// A run of every wave of the level through the wave director's wave start, collecting what
// the waves launch; the draws of the pools are sampled besides, since a level's own waves
// show only a few of them.
struct Seen { Ids forms, groups, singles; };
Seen run_level(Harness& h, int64_t level, int64_t diff) {
    Game& g = *h.game;
    g.sel_level = level;
    g.prog.diff_setting = diff;
    g._start_level();
    Seen s;
    const bool scripted = !levels::script_of(level, diff).empty();
    for (int64_t w = 1; w <= levels::waves_for(level, diff); ++w) {
        g._clear_field();
        g.run.wave = w;
        h.out.clear();
        g.enemies.start_wave();
        if (g.enemies.waves().wave_kind == levels::WaveKind::Formation) s.forms.push_back(g.enemies.waves().form_scheme);
        // A scripted squadron wave names its squadron in the wave's line.
        const std::string named = "звенья ";
        for (const auto& l : h.out) {
            const size_t at = l.find(named);
            if (l.rfind("волна ", 0) == 0 && at != std::string::npos) s.groups.push_back(l.substr(at + named.size()));
        }
        for (const auto& e : g.field.enemies)
            if (e->single) s.singles.push_back(e->single_id);
        // The first two seconds of each wave: when its lone attacker comes.
        for (int i = 0; i < 130; ++i) g.enemies.check_wave(Harness::DT);
        for (const auto& e : g.field.enemies)
            if (e->single) s.singles.push_back(e->single_id);
    }
    if (!scripted) {
        for (int i = 0; i < 400; ++i) s.forms.push_back(g.enemies.pick_form_scheme());
        const bool lone = !s.singles.empty();
        for (int i = 0; i < 400 && lone; ++i) s.singles.push_back(g.enemies.pick_single_id());
        g.enemies.set_group_next_for_test(0);
        s.groups.clear();
        for (size_t i = 0; i < levels::group_schemes(level).size(); ++i) s.groups.push_back(g.enemies.next_group_id());
    }
    g._clear_field();
    return s;
}

}  // namespace

TEST(LevelRules, WhatEachLevelAndDifficultyBringsIn) {
    Harness h({"--norhythm"});
    Game& g = *h.game;
    for (int64_t level = 1; level <= 24; ++level) {
        for (int64_t diff = 1; diff <= 3; ++diff) {
            SCOPED_TRACE("level " + std::to_string(level) + " difficulty " + std::to_string(diff));
            g.run.level = level;
            g.run.diff = diff;
            EXPECT_EQ(shots_seen(g), sorted(expected(SHOTS, level, diff)));

            const Seen s = run_level(h, level, diff);
            if (level == 1) {
                const Script& want = LEVEL1[diff - 1];
                EXPECT_EQ(sorted(s.forms), sorted(want.forms));
                EXPECT_EQ(sorted(s.singles), sorted(want.singles));
                EXPECT_EQ(s.groups, want.groups) << "in wave order";
                continue;
            }
            EXPECT_EQ(sorted(s.forms), sorted(expected(FORMS, level, diff)));
            EXPECT_EQ(s.groups, expected(GROUPS, level, diff)) << "in launch order";
            EXPECT_EQ(sorted(s.singles), sorted(expected(SINGLES, level, diff)));
        }
    }
}

// Lone attackers come only on their waves: none on easy, waves 2 and 4 on normal, 1 to 4 on
// hard, and only once the level has a pool of them (level 5 on); level 1 has its duo waves.
TEST(LevelRules, LoneAttackersComeOnTheirWavesOnly) {
    Harness h({"--norhythm"});
    Game& g = *h.game;
    const std::set<int64_t> waves[3] = {{}, {2, 4}, {1, 2, 3, 4}};
    for (int64_t level : {1, 2, 4, 5, 6, 17, 24}) {
        for (int64_t diff = 1; diff <= 3; ++diff) {
            g.sel_level = level;
            g.prog.diff_setting = diff;
            g._start_level();
            for (int64_t w = 1; w <= 8; ++w) {
                g._clear_field();
                g.run.wave = w;
                g.enemies.start_wave();
                for (int i = 0; i < 130; ++i) g.enemies.check_wave(Harness::DT);
                bool lone = false;
                for (const auto& e : g.field.enemies) lone = lone || e->single;
                const bool want = level == 1 ? (w == 4 || w == 8) : level >= 5 && waves[diff - 1].count(w) > 0;
                EXPECT_EQ(lone, want) << "level " << level << " difficulty " << diff << " wave " << w;
            }
        }
    }
}
