// Test drivers of the coins and the achievement icons: --magnettest, --bigtest, --achtest.
#include <algorithm>
#include <cmath>
#include "core/format.h"
#include "core/game.h"
#include "core/sat.h"
#include "core/timers.h"
#include "tables/levels.h"

namespace {

// A step runs in the first frame after its moment, once the step before it has run.
bool due(int64_t& step, int64_t idx, double now, double moment) {
    // The counter moves on before the step's body runs, so each body runs once. Checks placed in
    // ascending order can all pass in one tick: if the first frame comes at 2.5 s, the three steps
    // of the big coin test run back to back.
    if (step != idx || now < moment) return false;
    ++step;
    return true;
}

std::string floater_list(const Game& g) {
    std::string s;
    for (const auto& f : g.field.floaters) {
        if (!f.node || f.node->freed) continue;
        if (!s.empty()) s += ",";
        s += fmt("(y=%.0f, a=%.2f)", f.node->pos.y, f.node->opacity);
    }
    return s.empty() ? "нет" : s;
}

}  // namespace

void Game::_magnet_test_tick() {
    if (!sw.magnet_test) return;
    magnet_test_t = run.level_clock;
    if (timers::cadence(magnet_log_t, magnet_test_t, 0.4)) {
        std::vector<int64_t> ds;
        Vec2 ship_pos{float(run.player_x), float(run.player_y)};
        for (const auto& p : field.pickups) ds.push_back(std::lround((p->pos - ship_pos).length()));
        // Sorted so that the nearest coin comes first, whatever order the field holds them in.
        std::sort(ds.begin(), ds.end());
        std::string list;
        for (int64_t d : ds) list += (list.empty() ? "" : ",") + std::to_string(d);
        log(fmt("магнит тест: lvl=%lld t=%.1f радиус=%d расстояния=%s денег=%lld", (long long)(prog.magnet_lvl), magnet_test_t,
                int(std::lround(_magnet_radius())), list.c_str(), (long long)(prog.money)));
    }
    // Raising the level makes this condition false, so the change happens once, after some lines
    // have been logged at level 0.
    if (magnet_test_t > 1.2 && prog.magnet_lvl == 0) {
        prog.magnet_lvl = 3;
        log("магнит тест: поднял магнит до 3 (радиус 200)");
    }
}

void Game::_big_test_tick() {
    if (due(big_step, 0, time, 1.0)) {
        // Taken before the drop, so the later steps can report only what was gained since.
        big_money0 = prog.money;
        const int64_t value = levels::money_value(1, run.level, run.diff) * BIG_DOLLAR_MULT;
        // The coin starts at the ship's own position, within the collecting distance, so no flight
        // is needed.
        _drop_money({float(run.player_x), float(run.player_y)}, value, 1, CoinSource::Kill, true);
        const TexturePtr& n = look.tex_dollar_big;
        const TexturePtr& b = look.tex_dollar_huge;
        log(fmt("bigtest: большая монета на корабле: спрайт %dx%d (обычная %dx%d), множитель x%d, шанс 1/%d, цена %lld",
                b->width(), b->height(), n->width(), n->height(), int(BIG_DOLLAR_MULT), int(BIG_DOLLAR_ONE_IN),
                (long long)(value)));
    }
    if (due(big_step, 1, time, 1.15))
        log(fmt("bigtest: через 0.15 с: деньги +%lld, надписи: %s", (long long)(sat::sub(prog.money, big_money0)), floater_list(*this).c_str()));
    // A value text lives 0.9 s, so the step at 1.15 s can still catch it, while by now it should
    // be gone.
    if (due(big_step, 2, time, 2.4))
        log(fmt("bigtest: через 1.4 с: деньги +%lld, надписи: %s", (long long)(sat::sub(prog.money, big_money0)), floater_list(*this).c_str()));
}

void Game::_ach_test_tick() {
    if (screen != Screen::Play) return;  // the ship is gone: nothing more to watch
    if (due(ach_step, 0, time, 1.0)) {
        log("achtest: в начале: " + ach.hud_state());
        // Leftover invulnerability is cleared so that it can't get in the way of the test hit.
        run.invuln = 0;
        _hit_player(1);
    }
    // Only 0.6 s after the hit, which is inside the 1.1 s blink, so the state can be seen between
    // lit and dim.
    if (due(ach_step, 1, time, 1.6)) {
        log(fmt("achtest: после попадания (урон %lld): ", (long long)(run.run_dmg)) + ach.hud_state());
        // One enemy down the left edge, out of reach of the guns, and off the bottom.
        SquadUnit u;
        // All four points share x = -10, which makes the curve a straight vertical line.
        u.p0 = {-10, -30};
        u.p1 = {-10, 150};
        u.p2 = {-10, float(VIEW_H_DYN) - 100};
        u.p3 = {-10, float(VIEW_H_DYN) + 80};
        u.dur = 1.2;
        _spawn_squadron({u});
    }
    if (due(ach_step, 2, time, 5.0)) {
        log(fmt("achtest: после улёта звена из одного (убито %lld из %lld, на поле %d): ", (long long)(run.run_killed), (long long)(run.run_spawn),
                int(ach.alive_counted())) +
            ach.hud_state());
        // Placed just below the view and sent downwards, so the coin is soon lost.
        _drop_money({float(VIEW_W / 2), float(VIEW_H_DYN + 4)}, 1, 1);
        field.pickups.back()->vel = {0, 80};
        // The magnet waits for the delay to run out, so 99 seconds keep it from pulling this coin
        // back.
        field.pickups.back()->delay = 99;
    }
    if (due(ach_step, 3, time, 6.0))
        log(fmt("achtest: после потери монеты (потеряно %lld): ", (long long)(run.run_cash_lost)) + ach.hud_state());
}
