// The two effects layers, and adding effects to the front one.
#include <algorithm>
#include <cmath>
#include "gfx/fx.h"
#include "gfx/look.h"
#include "platform/dice.h"

// A velocity of length speed at an angle drawn evenly from the full circle.
static Vec2 heading(std::mt19937_64& g, double speed) {
    double a = dice::uniform_real(g, 0.0, 6.283185307179586);
    return {float(std::cos(a) * speed), float(std::sin(a) * speed)};
}

Look::Look(Scene& scene, std::mt19937_64& rng) : scene_(scene), rng_(rng) {}

// Defined here, where fx.h makes FxLayer complete; look.h only declares it, and unique_ptr needs
// the full type to delete it.
Look::~Look() = default;

// Until this has run fx_front is null, and the effect methods below return without adding anything
// or drawing a random number.
void Look::build_fx_front() { fx_front = std::make_unique<FxLayer>(scene_, Z_FX_FRONT, 2.0 * PX, VIEW_H); }

void Look::update_fx(double delta) {
    if (fx_back) fx_back->update(delta);
    if (fx_front) fx_front->update(delta);
}

// Draws from rng_, the caller's generator held by reference, so the number and order of draws here
// shift whatever is drawn from it later.
void Look::burst(Vec2 c, const std::vector<Color>& colors, int count, double life) {
    if (!fx_front || count <= 0) return;
    for (int i = 0; i < count; ++i) {
        Spark s;
        // Braces evaluate left to right, so x is drawn before y; a plain function call would not
        // fix that order.
        s.pos = c + Vec2{float(dice::uniform_real(rng_, -8, 8)), float(dice::uniform_real(rng_, -8, 8))};
        s.vel = heading(rng_, dice::uniform_real(rng_, 40, 150));
        // Both start equal because the layer fades a spark by life / max_life.
        s.life = s.max_life = life * dice::uniform_real(rng_, 0.6, 1.1);
        s.color = colors.empty() ? Color(1, 1, 1, 1) : colors[dice::pick(rng_, colors.size())];
        s.size = 1.0;
        fx_front->sparks.push_back(s);
    }
    fx_front->queue_redraw();
}

void Look::ring(Vec2 c, Color col, double max_radius) {
    if (!fx_front) return;
    Ring r;
    r.pos = c;
    r.max_radius = max_radius;
    // The radius is left to FxLayer::update, which grows it as life runs out: with 0.175 s left a
    // ring of 48 stands at 24.
    r.life = r.max_life = 0.35;
    r.color = col;
    fx_front->rings.push_back(r);
    fx_front->queue_redraw();
}

void Look::explosion(Vec2 c, double size, const std::vector<Color>& colors) {
    if (!fx_front || !std::isfinite(size) || size <= 0) return;
    // Capped before the size sets count, speed, life and ring. Size 40 gives 16 sparks, size 5 is
    // raised to 6, and 200 would give 80 but is held at 60.
    size = std::min(size, 200.0);
    const int count = std::clamp(int(std::lround(size / 2.5)), 6, 60);
    for (int i = 0; i < count; ++i) {
        Spark s;
        s.pos = c + Vec2{float(dice::uniform_real(fx_rng_, -0.3, 0.3) * size),
                         float(dice::uniform_real(fx_rng_, -0.3, 0.3) * size)};
        s.vel = heading(fx_rng_, dice::uniform_real(fx_rng_, 25, 60 + 2.5 * size));
        s.life = s.max_life = dice::uniform_real(fx_rng_, 0.45, 0.8) * (0.8 + size / 120);
        s.color = colors.empty() ? Color(1, 1, 1, 1) : colors[dice::pick(fx_rng_, colors.size())];
        s.size = dice::chance(fx_rng_, 0.35) ? 1.0 : 0.5;  // chunks of two sizes of the pixel grid
        fx_front->sparks.push_back(s);
    }
    Ring r;
    r.pos = c;
    // Size 40 gives a ring of radius 48 lasting 0.38 s.
    r.max_radius = 0.9 * size + 12;
    r.life = r.max_life = 0.28 + size / 400;
    r.color = colors.empty() ? Color(1, 1, 1, 1) : colors[0];
    fx_front->rings.push_back(r);
    fx_front->queue_redraw();
}

std::vector<Color> Look::ink_colors(const Texture& t, size_t most) {
    std::vector<std::pair<uint32_t, int>> seen;  // rgb, count; images are small
    const Image& img = t.image;
    // Four bytes a pixel with alpha last; the bound skips an incomplete pixel at the end.
    for (size_t i = 0; i + 3 < img.px.size(); i += 4) {
        if (img.px[i + 3] < 200) continue;  // the glow's fringe and anti-aliasing are not ink
        const uint32_t rgb = uint32_t(img.px[i]) << 16 | uint32_t(img.px[i + 1]) << 8 | img.px[i + 2];
        auto it = std::find_if(seen.begin(), seen.end(), [&](const auto& e) { return e.first == rgb; });
        if (it == seen.end()) seen.emplace_back(rgb, 1);
        else ++it->second;
    }
    // Stable, so equally common colours keep the order in which the scan met them.
    std::stable_sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<Color> out;
    for (size_t i = 0; i < seen.size() && i < most; ++i) {
        const uint32_t v = seen[i].first;
        out.emplace_back(float(v >> 16 & 255) / 255.0f, float(v >> 8 & 255) / 255.0f, float(v & 255) / 255.0f, 1.0f);
    }
    return out;
}

double Look::drawn_width(const Sprite* s) {
    return s && s->texture ? double(s->texture->width()) * double(s->scale.x) : 0.0;
}

void Look::blast(Vec2 c, double radius, Color col, Color core) {
    if (!fx_front) return;
    Blast b;
    b.pos = c;
    // A radius that is not finite or is under 12 becomes 12.
    b.max_radius = std::isfinite(radius) ? std::max(radius, 12.0) : 12.0;
    // Zero alpha, the default argument, stands for no colour given. A core with zero alpha stays
    // as it is, and redraw then leaves out the inner disc.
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
        // Size 1 leaves speed and life unscaled; size 2 multiplies speed by 1.4 and life by 1.3.
        s.vel = heading(rng_, dice::uniform_real(rng_, 30, 90) * (0.6 + 0.4 * size));
        s.life = s.max_life = dice::uniform_real(rng_, 0.08, 0.16) * (0.7 + 0.3 * size);
        s.color = col;
        s.size = size;
        fx_front->sparks.push_back(s);
    }
    fx_front->queue_redraw();
}
