// The two effects layers, and adding effects to the front one.
#include <algorithm>
#include <cmath>
#include "gfx/fx.h"
#include "gfx/look.h"
#include "platform/dice.h"

static Vec2 heading(std::mt19937_64& g, double speed) {
    double a = dice::uniform_real(g, 0.0, 6.283185307179586);
    return {float(std::cos(a) * speed), float(std::sin(a) * speed)};
}

Look::Look(Scene& scene, std::mt19937_64& rng) : scene_(scene), rng_(rng) {}

Look::~Look() = default;

void Look::build_fx_front() { fx_front = std::make_unique<FxLayer>(scene_, Z_FX_FRONT, 2.0 * PX, VIEW_H); }

void Look::update_fx(double delta) {
    if (fx_back) fx_back->update(delta);
    if (fx_front) fx_front->update(delta);
}

void Look::burst(Vec2 c, const std::vector<Color>& colors, int count, double life) {
    if (!fx_front || count <= 0) return;
    for (int i = 0; i < count; ++i) {
        Spark s;
        s.pos = c + Vec2{float(dice::uniform_real(rng_, -8, 8)), float(dice::uniform_real(rng_, -8, 8))};
        s.vel = heading(rng_, dice::uniform_real(rng_, 40, 150));
        s.life = s.max_life = life * dice::uniform_real(rng_, 0.6, 1.1);
        s.color = colors.empty() ? Color(1, 1, 1, 1) : colors[dice::pick(rng_, colors.size())];
        s.size = 1.0;
        fx_front->sparks.push_back(s);
    }
    fx_front->queue_redraw();
}

void Look::ring(Vec2 c, Color col) {
    if (!fx_front) return;
    Ring r;
    r.pos = c;
    r.max_radius = 48.0;
    r.life = r.max_life = 0.35;
    r.color = col;
    fx_front->rings.push_back(r);
    fx_front->queue_redraw();
}

void Look::blast(Vec2 c, double radius, Color col, Color core) {
    if (!fx_front) return;
    Blast b;
    b.pos = c;
    b.max_radius = std::isfinite(radius) ? std::max(radius, 12.0) : 12.0;
    b.color = col.a > 0 ? col : Color::hex("ff4fd8");
    b.core = core;
    b.life = b.max_life = 0.26;
    fx_front->blasts.push_back(b);
    fx_front->queue_redraw();
}

void Look::hit_spark(Vec2 p, Color col, double size) {
    if (!fx_front) return;
    for (int i = 0; i < 3; ++i) {
        Spark s;
        s.pos = p + Vec2{float(dice::uniform_real(rng_, -3, 3)), float(dice::uniform_real(rng_, -3, 3))};
        s.vel = heading(rng_, dice::uniform_real(rng_, 30, 90) * (0.6 + 0.4 * size));
        s.life = s.max_life = dice::uniform_real(rng_, 0.08, 0.16) * (0.7 + 0.3 * size);
        s.color = col;
        s.size = size;
        fx_front->sparks.push_back(s);
    }
    fx_front->queue_redraw();
}
