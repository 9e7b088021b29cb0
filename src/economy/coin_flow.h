// CoinFlow on the field: the spill, the sinking drift, the magnet, collection and loss; the
// floating value texts of big coins; and the money roll-down after a death. It owns the
// kill money's fraction and the roll-down; the coins and texts themselves live in the field.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include "core/field.h"
#include "core/progress.h"
#include "core/run.h"
#include "core/services.h"
#include "core/switches.h"
#include "gfx/look.h"
#include "platform/scene.h"
#include "tables/sfx.h"

// What the coins ask of the rest of the game.
struct CoinHooks {
    std::function<void(Sfx, double, double)> sfx;
    std::function<void()> refresh_hud;         // money collected
    std::function<void()> refresh_money_text;  // the roll-down moved on
};

class CoinFlow {
public:
    static constexpr double FLOAT_TEXT_LIFE = 0.9, FLOAT_TEXT_SPEED = 34.0;
    static constexpr double MONEY_DRIFT = 40.0, MONEY_PULL_ALPHA = 0.5;
    static constexpr double MAGNET_BASE = 56.0, MAGNET_STEP = 28.0, MAGNET_PULL = 224.0, MAGNET_PULL_STEP = 42.0;
    static constexpr double MONEY_DROP_TIME = 1.4;
    static constexpr double COLLECT_DIST = 18.0, MAGNET_DELAY = 0.3;

    CoinFlow(const Services& s, Run& run, Field& field, Progress& prog, CoinHooks hooks)
        : scene_(s.scene), look_(s.look), rng_(s.rng), prog_(prog), run_(run), field_(field), sw_(s.sw),
          hooks_(std::move(hooks)) {}
    CoinFlow(const CoinFlow&) = delete;
    CoinFlow& operator=(const CoinFlow&) = delete;

    // `count` coins worth `value` each, spilled at pos.
    void drop(Vec2 pos, int64_t value, int64_t count = 1, CoinSource src = CoinSource::Kill, bool big = false);
    // Moves, pulls, collects and loses the coins of a field field_h units tall.
    void update(double delta, double field_h);
    double magnet_radius() const;
    double magnet_speed() const;
    void float_text(const std::string& txt, Vec2 pos);
    void update_floaters(double delta);
    void clear_floaters();
    // The money the HUD shows: during the roll-down after a death, on its way to the real sum.
    int64_t shown_money() const;
    void update_money_drop(double delta);
    // The roll-down begins from the money held now (a death is about to take the run's coins).
    void start_money_drop() {
        money_drop_from_ = prog_.money;
        money_drop_t_ = 0;
    }
    // A run begins: no fraction carried over, no roll-down going.
    void new_run() {
        money_frac_ = 0;
        money_drop_t_ = -1;
    }
    // A kill worth `value` coins: its fraction joins the one carried, and the whole coins of
    // the sum are taken out (none while it stays below one).
    int64_t take_kill_money(double value) {
        money_frac_ += value;
        if (!(money_frac_ >= 1)) return 0;
        const int64_t whole = int64_t(std::floor(money_frac_));
        money_frac_ -= double(whole);
        return whole;
    }

    double money_frac() const { return money_frac_; }
    int64_t money_drop_from() const { return money_drop_from_; }
    double money_drop_t() const { return money_drop_t_; }
    void set_money_frac_for_test(double f) { money_frac_ = f; }  // for tests

private:
    void ghost(Pickup& p, bool on);
    MaterialPtr glow(bool big);

    Scene& scene_;
    Look& look_;
    std::mt19937_64& rng_;
    Progress& prog_;
    Run& run_;
    Field& field_;
    const Switches& sw_;
    CoinHooks hooks_;
    double money_frac_ = 0;        // kill money below one coin, carried to the next kill
    int64_t money_drop_from_ = 0;  // the roll-down's start
    double money_drop_t_ = -1;     // seconds into the roll-down; below zero: none
};
