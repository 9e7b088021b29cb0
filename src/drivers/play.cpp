// Drivers and diagnostics of a run: the side-rocket log (--sidelog), enemy rockets against
// the interceptor and the hull (--rockettest), a standing enemy beam (--beamtest), the stats
// line (--stats), random effects (--fxdemo), and a finger still or held on the field
// (--idletest, --touchtest).
#include <cmath>
#include "core/format.h"
#include "drivers/kit.h"
#include "gfx/colors.h"
#include "platform/dice.h"
#include "tables/levels.h"

namespace drivers {
namespace {

// Once a second of play: the side rockets' rate, damage and count, and how the left pod trails.
class SideLog : public Driver {
public:
    explicit SideLog(Kit& k) : g(k.g) {}
    void at(Moment m, double) override {
        if (m != Moment::Frame || g.screen != Screen::Play || g.time < next_) return;
        next_ = std::floor(g.time) + 1;
        int64_t in_flight = 0;
        for (const auto& b : g.field.bullets)
            if (b->rocket && b->max_life == 3.0) ++in_flight;  // side rockets live 3 s, missiles 5 s
        Vec2 ship_pt = g.run.ship_anchor;
        Vec2 lag = g.combat.pod_want_offset(-1, g.combat.pod_ship_vel()) - g.combat.pod_off_a();
        g.log(fmt("sidelog: t=%.1f lvl=%lld темп=%.2f с урон=%.2f залпов=%d ракет на поле=%d | блок: отставание=%.1f, "
                  "удаление=%.1f, по вертикали=%.1f px | отдача блока=%.2f px",
                  g.time, (long long)(g.prog.rocket_lvl), g.combat.side_rocket_rate(), g.combat.side_rocket_dmg(), int(g.combat.rocket_salvos()),
                  int(in_flight), double(lag.length()), double((g.combat.pod_pos_a() - ship_pt).length()),
                  double(g.combat.pod_pos_a().y - ship_pt.y) - g.combat.pod_kick_a(), g.combat.pod_kick_a()));
    }

private:
    Game& g;
    double next_ = 0;  // `time` of the next line
};

class RocketTest : public Driver {
public:
    explicit RocketTest(Kit& k) : g(k.g) {}
    void at(Moment m, double) override {
        if (m != Moment::Frame) return;
        auto rockets_near = [this](double reach) {
            int n = 0;
            for (const auto& b : g.field.ebullets)
                if (b->kind == enemy_data::ShotKind::Rocket &&
                    std::hypot(b->pos.x - g.run.player_x, b->pos.y - g.run.player_y) <= reach)
                    ++n;
            return n;
        };
        const Run& r = g.run;
        if (due(step_, 0, g.time, 1.0)) {
            g.enemies.ebullet({float(r.player_x), float(r.player_y - 130)}, {0, 22}, 1, enemy_data::ShotKind::Rocket);
            g.log(fmt("rockettest: ракета выпущена t=%.2f (игрок %.0f,%.0f)", g.time, r.player_x, r.player_y));
        }
        if (due(step_, 1, g.time, 2.4))
            g.log(fmt("rockettest: ракет на поле=%d (ждали 0 — сбита своим выстрелом)", rockets_near(1e9)));
        if (due(step_, 2, g.time, 3.0)) {
            g.enemies.ebullet({float(r.player_x), float(r.player_y - 8)}, {0, 60}, 1, enemy_data::ShotKind::Rocket);
            g.log(fmt("rockettest: ракета выпущена вплотную к кораблю t=%.2f", g.time));
        }
        if (due(step_, 3, g.time, 3.5))
            g.log(fmt("rockettest: ракет рядом с кораблём=%d (ждали 0 — исчезла при касании)", rockets_near(60)));
    }

private:
    Game& g;
    int64_t step_ = 0;
};

// A vertical enemy beam down the middle whenever none stands, from the first second on.
class BeamTest : public Driver {
public:
    explicit BeamTest(Kit& k) : g(k.g) {}
    void at(Moment m, double) override {
        // The replay variant of the UI flow needs a quiet field.
        if (m != Moment::Frame || g.sw.ui_replay || g.time < 1.0 || !g.field.ebeams.empty()) return;
        g.enemies.ebeam({144, 80}, {0, 1}, 380, 1);
    }

private:
    Game& g;
};

// Once per 10 s of play, on the screen and into the metric file; a new run starts the count again.
class Stats : public Driver {
public:
    explicit Stats(Kit& k) : g(k.g) {}
    void at(Moment m, double) override {
        if (m != Moment::PlayClock) return;
        const Run& r = g.run;
        double prev = last_clock_;
        last_clock_ = r.level_clock;
        if (r.level_clock <= prev || std::floor(r.level_clock / 10) <= std::floor(prev / 10)) return;
        const Boss* boss = g.boss_fight.boss();
        std::string boss_hp = boss ? fmt("%d/%d", int(boss->hp), int(boss->hp_max)) : "нет";
        std::string line = fmt("стат t=%.0f волна %lld/%lld hp %lld/%lld враги %lld/%lld деньги %lld урон %lld босс %s (%s)",
                               r.level_clock, (long long)(r.wave), (long long)(levels::waves_for(r.level, r.diff)),
                               (long long)(r.hp), (long long)(r.hp_max), (long long)(r.run_killed), (long long)(r.run_spawn),
                               (long long)(g.prog.money), (long long)(r.run_dmg), boss ? "да" : "нет", boss_hp.c_str());
        g.log(line);
        g._metric_line(line);
    }

private:
    Game& g;
    double last_clock_ = 0;  // the level clock at the last check
};

// A burst and a ring at a random point every 0.4 s of play.
class FxDemo : public Driver {
public:
    explicit FxDemo(Kit& k) : g(k.g) {}
    void at(Moment m, double delta) override {
        if (m != Moment::PlayWeapons) return;
        t_ += delta;
        if (t_ < 0.4) return;
        t_ -= 0.4;
        Vec2 p{float(dice::uniform_real(g.rng, 40, 248)), float(dice::uniform_real(g.rng, 120, 380))};
        g.look.burst(p, FX_COLORS(), 16, 0.6);
        g.look.ring(p, ENEMY_GLOW[dice::uniform_int(g.rng, 0, 2)]);
    }

private:
    Game& g;
    double t_ = 0;  // seconds of play since the last burst
};

// A finger put down 20 units right of the ship and held still: the ship's place every 10th frame.
class IdleTest : public Driver {
public:
    explicit IdleTest(Kit& k) : g(k.g) {}
    void at(Moment m, double) override {
        if (m != Moment::PlayHits) return;
        if (frames_ == 0) {
            g.controls.demo = false;
            g.controls.finger_target = {float(g.run.player_x + 20), float(g.run.player_y)};
            g.controls.finger_follow = true;
        }
        if (frames_ % 10 == 0)
            g.log(fmt("idle кадр %d: x=%.3f y=%.3f (на экране %d,%d)", int(frames_), g.run.player_x, g.run.player_y,
                      int(std::lround(g.run.player_x)), int(std::lround(g.run.player_y))));
        if (++frames_ >= 120) g._quit(0);
    }

private:
    Game& g;
    int64_t frames_ = 0;
};

// A finger held low in the middle: where it aims and where the ship is, every 10th frame.
class TouchTest : public Driver {
public:
    explicit TouchTest(Kit& k) : g(k.g) {}
    void at(Moment m, double) override {
        if (m != Moment::PlayHits) return;
        if (frames_ == 0) {
            g.controls.demo = false;
            g.controls.finger_target = g.controls.clamp_finger({144, 400});
            g.controls.finger_follow = true;
        }
        if (frames_ % 10 == 0)
            g.log(fmt("touch кадр %d: цель=(%.1f,%.1f) корабль=(%.1f,%.1f)", int(frames_), g.controls.finger_target.x,
                      g.controls.finger_target.y, g.run.player_x, g.run.player_y));
        if (++frames_ >= 120) g._quit(0);
    }

private:
    Game& g;
    int64_t frames_ = 0;
};

}  // namespace

std::unique_ptr<Driver> make_side_log(Kit& k) { return std::make_unique<SideLog>(k); }
std::unique_ptr<Driver> make_rocket_test(Kit& k) { return std::make_unique<RocketTest>(k); }
std::unique_ptr<Driver> make_beam_test(Kit& k) { return std::make_unique<BeamTest>(k); }
std::unique_ptr<Driver> make_stats(Kit& k) { return std::make_unique<Stats>(k); }
std::unique_ptr<Driver> make_fx_demo(Kit& k) { return std::make_unique<FxDemo>(k); }
std::unique_ptr<Driver> make_idle_test(Kit& k) { return std::make_unique<IdleTest>(k); }
std::unique_ptr<Driver> make_touch_test(Kit& k) { return std::make_unique<TouchTest>(k); }

}  // namespace drivers
