// A run under way with an empty field, for the weapon suites: enemies are placed by hand and
// the combat operations are called directly, so nothing else moves them.
#pragma once
#include <cmath>
#include <string>
#include <vector>
#include "harness.h"

struct CombatRig {
    Harness h;
    Game& g;
    explicit CombatRig(std::vector<std::string> extra = {}) : h(with_defaults(std::move(extra))), g(*h.game) {
        h.tap_key(Key::Space);  // START in the hangar
        g._clear_field();
        for (auto& f : g.field.muzzle_flashes) g.scene.free(f->node);
        g.field.muzzle_flashes.clear();
        g.run.run_spawn = g.run.run_killed = 0;
        g.run.fire_cd = 99;         // no volley unless a test asks for one
        g.run.rocket_cd = 99;
        g.run.player_x = 144;
        g.run.player_y = 440;
        g.run.ship_anchor = ship();
        h.out.clear();
    }
    static std::vector<std::string> with_defaults(std::vector<std::string> extra) {
        std::vector<std::string> a{"--hangar", "--norhythm"};
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }
    Vec2 ship() const { return {float(g.run.player_x), float(g.run.player_y)}; }
    void arm(int64_t idx, int64_t lvl) {
        g.prog.owned[idx] = lvl;
        g.run.weapon_idx = idx;
    }
    Enemy* enemy(Vec2 pos, double hp = 1000, int64_t tier = 0) {
        auto e = g.enemies.new_enemy(tier);
        e->pos = e->home = pos;
        e->hp = hp;
        if (e->node) e->node->pos = pos;
        Enemy* p = e.get();
        g.field.enemies.push_back(std::move(e));
        return p;
    }
    Boss* boss(Vec2 pos, double hp = 1e9) {
        g.boss_fight.place_for_test();
        g.boss_fight.boss()->pos = pos;
        g.boss_fight.boss()->hp = g.boss_fight.boss()->hp_max = hp;
        return g.boss_fight.boss();
    }
    int count(const std::string& needle) const {
        int n = 0;
        for (const auto& l : h.out) n += l.find(needle) != std::string::npos ? 1 : 0;
        return n;
    }
    static double deg(const Bullet& b) { return std::atan2(b.vel.x, -b.vel.y) * 180.0 / M_PI; }
};
