// CoinFlow on the field: the spill, the sinking drift, the magnet, collection and loss; the
// floating value texts of big coins; and the money roll-down after a death.
#include <algorithm>
#include <cmath>
#include "core/format.h"
#include "economy/coin_flow.h"
#include "core/sat.h"
#include "gfx/colors.h"
#include "gfx/mask_data.h"
#include "gfx/pixel_font.h"
#include "platform/dice.h"

namespace {

// Moves v a fraction of the way towards the target velocity.
Vec2 steer(Vec2 v, Vec2 target, double k) { return v + (target - v) * float(std::min(1.0, k)); }

}  // namespace

// One shared cash glow per coin size, sized for that texture.
MaterialPtr CoinFlow::glow(bool big) {
    // The glow is built for one texture size, so each coin size needs its own entry. The size is
    // fixed on first use, which means the coin textures have to be loaded before the first drop.
    const std::string key = big ? "coin|big" : "coin|normal";
    auto it = look_.glow_cache.find(key);
    if (it != look_.glow_cache.end()) return it->second;
    const TexturePtr& t = big ? look_.tex_dollar_huge : look_.tex_dollar_big;
    const int px = big ? Look::BIG_DOLLAR_PX : PX;
    Vec2 size = t ? Vec2(float(t->width()), float(t->height())) : Vec2(1, 1);
    MaterialPtr m = look_.glow_px(COL_CASH, size, 3.0 * px, 1.0);
    look_.glow_cache[key] = m;
    return m;
}

// Level 0 reaches 56 units and pulls at 224; level 3 reaches 56 + 3 * 28 = 140 and pulls at 224 +
// 3 * 42 = 350.
double CoinFlow::magnet_radius() const { return MAGNET_BASE + MAGNET_STEP * double(prog_.magnet_lvl); }
double CoinFlow::magnet_speed() const { return MAGNET_PULL + MAGNET_PULL_STEP * double(prog_.magnet_lvl); }

void CoinFlow::drop(Vec2 pos, int64_t value, int64_t count, CoinSource src, bool big) {
    for (int64_t i = 0; i < count; ++i) {
        auto p = std::make_unique<Pickup>();
        p->node = scene_.create();
        p->node->texture = big ? look_.tex_dollar_huge : look_.tex_dollar_big;
        p->node->material = glow(big);
        p->node->layer = Z_COIN;
        p->node->pos = pos;
        p->pos = pos;
        double x = dice::uniform_real(rng_, -40.0, 40.0);
        // Negative y is up, so the coins hop upwards and spread sideways before they sink.
        p->vel = {float(x), float(dice::uniform_real(rng_, -70.0, -20.0))};
        p->delay = MAGNET_DELAY;
        p->value = value;
        p->big = big;
        p->src = src;
        // Spawned, taken and lost coins are counted under the same test, so worthless coins stay
        // out of all three.
        if (value > 0) ++run_.run_cash_spawn;
        field_.pickups.push_back(std::move(p));
    }
}

void CoinFlow::ghost(Pickup& p, bool on) {
    if (p.pulled == on) return;
    p.pulled = on;
    if (p.node) p.node->opacity = on ? float(MONEY_PULL_ALPHA) : 1.0f;
}

void CoinFlow::update(double delta, double field_h) {
    const double reach = magnet_radius(), pull = magnet_speed();
    const Vec2 ship_pos{float(run_.player_x), float(run_.player_y)};
    const Vec2 drift{0, float(MONEY_DRIFT)};
    // Runs backwards because erasing shifts only the later coins, which have been handled already.
    for (size_t i = field_.pickups.size(); i-- > 0;) {
        Pickup& p = *field_.pickups[i];
        p.delay -= delta;
        const Vec2 to_ship = ship_pos - p.pos;
        const double d = to_ship.length();
        // Collection ignores the magnet delay, so a coin spilled on the ship is taken on the next
        // update. After game over, coins are neither taken nor pulled and just sink.
        if (d < COLLECT_DIST && !run_.game_over) {
            prog_.money = sat::add(prog_.money, p.value);
            if (p.value > 0) {
                ++run_.run_cash_taken;
                if (p.big) {
                    hooks_.sfx(Sfx::BigCoin, 1.0, -5);
                    float_text(fmt("+%lld", static_cast<long long>(p.value)), p.pos);
                } else {
                    hooks_.sfx(Sfx::Coin, dice::uniform_real(rng_, 0.99, 1.07), -9);
                }
                int64_t& run_total = p.src == CoinSource::Boss ? run_.run_money_boss : run_.run_money_kills;
                run_total = sat::add(run_total, p.value);
            }
            hooks_.refresh_hud();
            // Erasing destroys the pickup that p refers to, so its value, position and node must
            // be used before that.
            scene_.free(p.node);
            field_.pickups.erase(field_.pickups.begin() + long(i));
            continue;
        }
        if (sw_.big_show) continue;  // the coin showcase keeps its coins where they were put
        if (!run_.game_over && p.delay <= 0 && d < reach) {
            // The distance is at least COLLECT_DIST here, so the direction is well defined. At 60
            // frames a second about 12% of the velocity gap closes per frame, and steer() caps the
            // share at 1 so a long frame can't overshoot.
            p.vel = steer(p.vel, to_ship.normalized() * float(pull), 7.0 * delta);
            ghost(p, true);
        } else {
            p.vel = steer(p.vel, drift, 2.0 * delta);
            ghost(p, false);
        }
        p.pos += p.vel * float(delta);
        if (p.node) p.node->pos = p.pos;
        if (p.pos.y > field_h + 14) {
            // This count puts out the money icon, so a worthless coin may fall away without
            // costing the achievement.
            if (p.value > 0) ++run_.run_cash_lost;
            scene_.free(p.node);
            field_.pickups.erase(field_.pickups.begin() + long(i));
        }
    }
    // Runs after the coins, so a text created in this frame already moves and fades with the
    // others.
    update_floaters(delta);
}

void CoinFlow::float_text(const std::string& txt, Vec2 pos) {
    Sprite* s = look_.text(txt, COL_CASH, 2, 0, 0);
    const double w = pixel_font::text_width(txt, 2);
    s->pos = {float(std::round(pos.x - w / 2)), float(std::round(pos.y - 12))};
    s->layer = Z_TEXT;
    field_.floaters.push_back(Floater{s, 0.0});
}

void CoinFlow::update_floaters(double delta) {
    for (size_t i = field_.floaters.size(); i-- > 0;) {
        Floater& f = field_.floaters[i];
        f.t += delta;
        if (f.t >= FLOAT_TEXT_LIFE || !f.node || f.node->freed) {
            scene_.free(f.node);
            field_.floaters.erase(field_.floaters.begin() + long(i));
            continue;
        }
        f.node->pos.y -= float(FLOAT_TEXT_SPEED * delta);
        // Halfway through, at 0.45 s, the text is half transparent and has risen about 15 units.
        f.node->opacity = float(1.0 - f.t / FLOAT_TEXT_LIFE);
    }
}

void CoinFlow::clear_floaters() {
    for (auto& f : field_.floaters) scene_.free(f.node);
    field_.floaters.clear();
}

int64_t CoinFlow::shown_money() const {
    if (money_drop_t_ < 0) return prog_.money;
    // From 1000 down to 400, at 0.7 s: p = 0.5, e = 0.75, and the shown sum is 1000 - 600 * 0.75 =
    // 550.
    const double p = std::min(1.0, money_drop_t_ / MONEY_DROP_TIME);
    const double e = 1.0 - (1.0 - p) * (1.0 - p);  // ease-out: fast at first
    // In doubles: the two ends may lie further apart than a 64-bit difference holds.
    return sat::from(std::round(double(money_drop_from_) + (double(prog_.money) - double(money_drop_from_)) * e));
}

void CoinFlow::update_money_drop(double delta) {
    if (money_drop_t_ < 0) return;
    money_drop_t_ += delta;
    // Ended before the hook runs, so a redraw that asks shown_money() on the last step gets the
    // real sum.
    if (money_drop_t_ >= MONEY_DROP_TIME) money_drop_t_ = -1;
    hooks_.refresh_money_text();
}
