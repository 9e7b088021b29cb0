// Coins on the field: the spill, the sinking drift, the magnet, collection and loss; the
// floating value texts of big coins; and the money roll-down after a death.
#include <algorithm>
#include <cmath>
#include "core/format.h"
#include "core/game.h"
#include "core/sat.h"
#include "gfx/colors.h"
#include "gfx/mask_data.h"
#include "gfx/pixel_font.h"
#include "platform/dice.h"

namespace {

// One shared cash glow per coin size, sized for that texture.
MaterialPtr coin_glow(Game& g, bool big) {
    const std::string key = big ? "coin|big" : "coin|normal";
    auto it = g.look.glow_cache.find(key);
    if (it != g.look.glow_cache.end()) return it->second;
    const TexturePtr& t = big ? g.look.tex_dollar_huge : g.look.tex_dollar_big;
    const int px = big ? Look::BIG_DOLLAR_PX : PX;
    Vec2 size = t ? Vec2(float(t->width()), float(t->height())) : Vec2(1, 1);
    MaterialPtr m = g.look.glow_px(COL_CASH, size, 3.0 * px, 1.0);
    g.look.glow_cache[key] = m;
    return m;
}

// Moves v a fraction of the way towards the target velocity.
Vec2 steer(Vec2 v, Vec2 target, double k) { return v + (target - v) * float(std::min(1.0, k)); }

}  // namespace

double Game::_magnet_radius() const { return MAGNET_BASE + MAGNET_STEP * double(prog.magnet_lvl); }
double Game::_magnet_speed() const { return MAGNET_PULL + MAGNET_PULL_STEP * double(prog.magnet_lvl); }

void Game::_drop_money(Vec2 pos, int64_t value, int64_t count, CoinSource src, bool big) {
    for (int64_t i = 0; i < count; ++i) {
        auto p = std::make_unique<Pickup>();
        p->node = scene.create();
        p->node->texture = big ? look.tex_dollar_huge : look.tex_dollar_big;
        p->node->material = coin_glow(*this, big);
        p->node->layer = Z_COIN;
        p->node->pos = pos;
        p->pos = pos;
        double x = dice::uniform_real(rng, -40.0, 40.0);
        p->vel = {float(x), float(dice::uniform_real(rng, -70.0, -20.0))};
        p->delay = MAGNET_DELAY;
        p->value = value;
        p->big = big;
        p->src = src;
        if (value > 0) ++run.run_cash_spawn;
        field.pickups.push_back(std::move(p));
    }
}

void Game::_money_ghost(Pickup& p, bool on) {
    if (p.pulled == on) return;
    p.pulled = on;
    if (p.node) p.node->opacity = on ? float(MONEY_PULL_ALPHA) : 1.0f;
}

void Game::_update_pickups(double delta) {
    const double reach = _magnet_radius(), pull = _magnet_speed();
    const Vec2 ship_pos{float(run.player_x), float(run.player_y)};
    const Vec2 drift{0, float(MONEY_DRIFT)};
    for (size_t i = field.pickups.size(); i-- > 0;) {
        Pickup& p = *field.pickups[i];
        p.delay -= delta;
        const Vec2 to_ship = ship_pos - p.pos;
        const double d = to_ship.length();
        if (d < COLLECT_DIST && !run.game_over) {
            prog.money = sat::add(prog.money, p.value);
            if (p.value > 0) {
                ++run.run_cash_taken;
                if (p.big) {
                    _sfx(Sfx::BigCoin, 1.0, -5);
                    _float_text(fmt("+%lld", static_cast<long long>(p.value)), p.pos);
                } else {
                    _sfx(Sfx::Coin, dice::uniform_real(rng, 0.99, 1.07), -9);
                }
                int64_t& run_total = p.src == CoinSource::Boss ? run.run_money_boss : run.run_money_kills;
                run_total = sat::add(run_total, p.value);
            }
            _refresh_hud();
            scene.free(p.node);
            field.pickups.erase(field.pickups.begin() + long(i));
            continue;
        }
        if (sw.big_show) continue;  // the coin showcase keeps its coins where they were put
        if (!run.game_over && p.delay <= 0 && d < reach) {
            p.vel = steer(p.vel, to_ship.normalized() * float(pull), 7.0 * delta);
            _money_ghost(p, true);
        } else {
            p.vel = steer(p.vel, drift, 2.0 * delta);
            _money_ghost(p, false);
        }
        p.pos += p.vel * float(delta);
        if (p.node) p.node->pos = p.pos;
        if (p.pos.y > VIEW_H_DYN + 14) {
            if (p.value > 0) ++run.run_cash_lost;
            scene.free(p.node);
            field.pickups.erase(field.pickups.begin() + long(i));
        }
    }
    _update_floaters(delta);
}

void Game::_float_text(const std::string& txt, Vec2 pos) {
    Sprite* s = look.text(txt, COL_CASH, 2, 0, 0);
    const double w = pixel_font::text_width(txt, 2);
    s->pos = {float(std::round(pos.x - w / 2)), float(std::round(pos.y - 12))};
    s->layer = Z_TEXT;
    field.floaters.push_back(Floater{s, 0.0});
}

void Game::_update_floaters(double delta) {
    for (size_t i = field.floaters.size(); i-- > 0;) {
        Floater& f = field.floaters[i];
        f.t += delta;
        if (f.t >= FLOAT_TEXT_LIFE || !f.node || f.node->freed) {
            scene.free(f.node);
            field.floaters.erase(field.floaters.begin() + long(i));
            continue;
        }
        f.node->pos.y -= float(FLOAT_TEXT_SPEED * delta);
        f.node->opacity = float(1.0 - f.t / FLOAT_TEXT_LIFE);
    }
}

void Game::_clear_floaters() {
    for (auto& f : field.floaters) scene.free(f.node);
    field.floaters.clear();
}

int64_t Game::_shown_money() const {
    if (money_drop_t < 0) return prog.money;
    const double p = std::min(1.0, money_drop_t / MONEY_DROP_TIME);
    const double e = 1.0 - (1.0 - p) * (1.0 - p);  // ease-out: fast at first
    // In doubles: the two ends may lie further apart than a 64-bit difference holds.
    return sat::from(std::round(double(money_drop_from) + (double(prog.money) - double(money_drop_from)) * e));
}

void Game::_update_money_drop(double delta) {
    if (money_drop_t < 0) return;
    money_drop_t += delta;
    if (money_drop_t >= MONEY_DROP_TIME) money_drop_t = -1;
    _refresh_money_text();
}
