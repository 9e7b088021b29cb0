// Drivers of the coins and the achievement badges: the magnet's pull (--magnettest), the big
// coin (--bigtest) and the three badges of a level (--achtest).
#include <algorithm>
#include <cmath>
#include "core/format.h"
#include "core/sat.h"
#include "core/timers.h"
#include "drivers/kit.h"
#include "tables/levels.h"

namespace drivers {
namespace {

// Every 0.4 s of play the coins' distances from the ship; after 1.2 s the magnet goes up to 3.
class MagnetTest : public Driver {
public:
    explicit MagnetTest(Kit& k) : g(k.g) {}
    void at(Moment m, double) override {
        if (m != Moment::PlayCoins) return;
        const double t = g.run.level_clock;
        if (timers::cadence(last_, t, 0.4)) {
            std::vector<int64_t> ds;
            Vec2 ship_pos{float(g.run.player_x), float(g.run.player_y)};
            for (const auto& p : g.field.pickups) ds.push_back(std::lround((p->pos - ship_pos).length()));
            std::sort(ds.begin(), ds.end());
            std::string list;
            for (int64_t d : ds) list += (list.empty() ? "" : ",") + std::to_string(d);
            g.log(fmt("магнит тест: lvl=%lld t=%.1f радиус=%d расстояния=%s денег=%lld", (long long)(g.prog.magnet_lvl), t,
                      int(std::lround(g.coins.magnet_radius())), list.c_str(), (long long)(g.prog.money)));
        }
        if (t > 1.2 && g.prog.magnet_lvl == 0) {
            g.prog.magnet_lvl = 3;
            g.log("магнит тест: поднял магнит до 3 (радиус 200)");
        }
    }

private:
    Game& g;
    double last_ = 0;  // the level clock when the last line fell due
};

// The floating texts on the field, as "(y=..., a=...)" each.
std::string floater_list(const Game& g) {
    std::string s;
    for (const auto& f : g.field.floaters) {
        if (!f.node || f.node->freed) continue;
        if (!s.empty()) s += ",";
        s += fmt("(y=%.0f, a=%.2f)", f.node->pos.y, f.node->opacity);
    }
    return s.empty() ? "нет" : s;
}

// A big coin dropped on the ship, and what it paid and wrote a moment and a while later.
class BigTest : public Driver {
public:
    explicit BigTest(Kit& k) : g(k.g) {}
    void at(Moment m, double) override {
        if (m != Moment::Frame) return;
        if (due(step_, 0, g.time, 1.0)) {
            money0_ = g.prog.money;
            const int64_t value = levels::money_value(1, g.run.level, g.run.diff) * Combat::BIG_DOLLAR_MULT;
            g.coins.drop({float(g.run.player_x), float(g.run.player_y)}, value, 1, CoinSource::Kill, true);
            const TexturePtr& n = g.look.tex_dollar_big;
            const TexturePtr& b = g.look.tex_dollar_huge;
            g.log(fmt("bigtest: большая монета на корабле: спрайт %dx%d (обычная %dx%d), множитель x%d, шанс 1/%d, цена %lld",
                      b->width(), b->height(), n->width(), n->height(), int(Combat::BIG_DOLLAR_MULT),
                      int(Combat::BIG_DOLLAR_ONE_IN), (long long)(value)));
        }
        if (due(step_, 1, g.time, 1.15))
            g.log(fmt("bigtest: через 0.15 с: деньги +%lld, надписи: %s", (long long)(sat::sub(g.prog.money, money0_)),
                      floater_list(g).c_str()));
        if (due(step_, 2, g.time, 2.4))
            g.log(fmt("bigtest: через 1.4 с: деньги +%lld, надписи: %s", (long long)(sat::sub(g.prog.money, money0_)),
                      floater_list(g).c_str()));
    }

private:
    Game& g;
    int64_t step_ = 0;
    int64_t money0_ = 0;  // money when the coin was dropped
};

// Loses the three badges one by one: a hit, an enemy let go, a coin let fall.
class AchTest : public Driver {
public:
    explicit AchTest(Kit& k) : g(k.g) {}
    void at(Moment m, double) override {
        if (m != Moment::Frame || g.screen != Screen::Play) return;  // the ship is gone: nothing more to watch
        if (due(step_, 0, g.time, 1.0)) {
            g.log("achtest: в начале: " + g.ach.hud_state());
            g.run.invuln = 0;
            g.combat.hit_player(1);
        }
        if (due(step_, 1, g.time, 1.6)) {
            g.log(fmt("achtest: после попадания (урон %lld): ", (long long)(g.run.run_dmg)) + g.ach.hud_state());
            // One enemy down the left edge, out of reach of the guns, and off the bottom.
            Enemies::SquadUnit u;
            u.p0 = {-10, -30};
            u.p1 = {-10, 150};
            u.p2 = {-10, float(g.view.h) - 100};
            u.p3 = {-10, float(g.view.h) + 80};
            u.dur = 1.2;
            g.enemies.spawn_squadron({u});
        }
        if (due(step_, 2, g.time, 5.0)) {
            g.log(fmt("achtest: после улёта звена из одного (убито %lld из %lld, на поле %d): ", (long long)(g.run.run_killed),
                      (long long)(g.run.run_spawn), int(g.ach.alive_counted())) +
                  g.ach.hud_state());
            g.coins.drop({float(VIEW_W / 2), float(g.view.h + 4)}, 1, 1);
            g.field.pickups.back()->vel = {0, 80};
            g.field.pickups.back()->delay = 99;
        }
        if (due(step_, 3, g.time, 6.0))
            g.log(fmt("achtest: после потери монеты (потеряно %lld): ", (long long)(g.run.run_cash_lost)) + g.ach.hud_state());
    }

private:
    Game& g;
    int64_t step_ = 0;
};

}  // namespace

std::unique_ptr<Driver> make_magnet_test(Kit& k) { return std::make_unique<MagnetTest>(k); }
std::unique_ptr<Driver> make_big_test(Kit& k) { return std::make_unique<BigTest>(k); }
std::unique_ptr<Driver> make_ach_test(Kit& k) { return std::make_unique<AchTest>(k); }

}  // namespace drivers
