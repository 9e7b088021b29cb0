#include "gfx/fx.h"
#include "platform/dice.h"
#include <algorithm>
#include <cmath>

FxLayer::FxLayer(Scene& scene, int layer, double px_, double vh_) : px(px_), vh(vh_) {
    node = scene.create();
    node->layer = layer;
    node->centered = false;
}

void FxLayer::add_near_stars(int n, double side, Color col) {
    near_side = side;
    near_color = col;
    std::uniform_real_distribution<double> ux(0, VIEW_W), uy(0, vh), speed(58, 78);
    for (int i = 0; i < n; ++i) {
        Star s;
        s.pos = {float(ux(near_rng_)), float(uy(near_rng_))};
        s.speed = speed(near_rng_);
        near_stars.push_back(s);
    }
    dirty_ = true;
}

bool FxLayer::any() const {
    return !stars.empty() || !near_stars.empty() || !band_stars.empty() || !sparks.empty() || !rings.empty() || !blasts.empty() || !bolts.empty();
}

double FxLayer::rand_x() {
    return dice::uniform_real(rng ? *rng : own_rng_, 0.0, VIEW_W);
}

double FxLayer::band_x() {
    std::uniform_real_distribution<double> u(0.0, 2 * band);
    double x = u(band_rng_);
    return x < band ? x - band : VIEW_W + (x - band);
}

void FxLayer::set_bands(double b) {
    b = std::isfinite(b) ? std::max(0.0, b) : 0.0;
    if (b == band && !(b > 0 && band_stars.empty())) return;
    band = b;
    band_stars.clear();
    if (band <= 0 || stars.empty()) return;
    // As many per unit of area as the field has.
    const size_t n = size_t(std::lround(double(stars.size()) * 2 * band / VIEW_W));
    std::uniform_real_distribution<double> uy(0, vh), speed(10, 46), chance(0, 1);
    for (size_t i = 0; i < n; ++i) {
        Star s;
        s.pos = {float(band_x()), float(uy(band_rng_))};
        s.speed = speed(band_rng_);
        const Star& pick = stars[size_t(chance(band_rng_) * double(stars.size())) % stars.size()];
        s.color = pick.color;
        s.tone = pick.tone;
        band_stars.push_back(s);
    }
    dirty_ = true;
}

// Drops spent entries in place, keeping the order (same result as a last-to-first walk).
template <class T, class F>
static void age(std::vector<T>& list, double delta, F&& live) {
    size_t keep = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        T& e = list[i];
        e.life -= delta;
        if (e.life <= 0) continue;
        live(e);
        if (keep != i) list[keep] = std::move(e);
        ++keep;
    }
    list.resize(keep);
}

void FxLayer::update(double delta) {
    // A broken frame time must not teleport or resurrect anything.
    if (!std::isfinite(delta) || delta < 0) delta = 0;
    for (Star& s : stars) {
        s.pos.y += float(s.speed * delta);
        if (s.pos.y > vh) s.pos = {float(rand_x()), -1.0f};
    }
    for (Star& s : band_stars) {
        s.pos.y += float(s.speed * delta);
        if (s.pos.y > vh) s.pos = {float(band_x()), -1.0f};
    }
    for (Star& s : near_stars) {
        s.pos.y += float(s.speed * delta);
        if (s.pos.y > vh) s.pos = {float(std::uniform_real_distribution<double>(0, VIEW_W)(near_rng_)), float(-near_side)};
    }
    // 0.94 a frame at 60 Hz, the same slowing per second at any frame rate.
    const float damp = float(std::pow(0.94, delta * 60.0));
    age(sparks, delta, [&](Spark& s) {
        s.pos += s.vel * float(delta);
        s.vel *= damp;
    });
    age(rings, delta, [](Ring& r) { r.radius = r.max_radius * (1.0 - r.life / r.max_life); });
    age(blasts, delta, [](Blast&) {});
    age(bolts, delta, [](Bolt&) {});
    // Also redraw once after the last effect expired, so its final frame does not linger.
    bool stale = node->canvas && !node->canvas->empty();
    if (any() || dirty_ || stale) redraw();
    dirty_ = false;
}

static Color faded(Color c, double op) { return c.with_alpha(float(c.a * op)); }
static double frac(double life, double max_life) {
    return max_life > 0 ? std::clamp(life / max_life, 0.0, 1.0) : 0.0;
}
static float rnd(float v) { return std::round(v); }

// Lines and rings are drawn as cells of the sprites' pixel grid, never as smooth strokes: each
// cell once per stroke, so overlapping steps do not brighten it, and a straight run of cells as
// one rectangle, so a long bolt costs a few quads rather than one per cell.
namespace {

struct CellStroke {
    float cell;  // units per cell
    float side;  // units drawn per cell (a glow stroke is wider than its cell)
    std::vector<Vec2>& out;  // each run's top-left and size, in pairs
    std::vector<std::pair<int, int>> done;

    void at(Vec2 p) {
        const int cx = int(std::floor(p.x / cell)), cy = int(std::floor(p.y / cell));
        // A stroke comes back to a cell only right after it, or where a ring closes.
        const size_t n = done.size();
        for (size_t i = n > 4 ? n - 4 : 0; i < n; ++i)
            if (done[i].first == cx && done[i].second == cy) return;
        if (n && done[0].first == cx && done[0].second == cy) return;
        done.emplace_back(cx, cy);
    }
    void line(Vec2 a, Vec2 b) {
        const float len = std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
        const int steps = std::max(1, int(std::ceil(len / cell)));
        for (int i = 0; i <= steps; ++i) at(a + (b - a) * (float(i) / float(steps)));
    }
    void polyline(const std::vector<Vec2>& pts) {
        if (pts.size() == 1) at(pts[0]);
        for (size_t i = 1; i < pts.size(); ++i) line(pts[i - 1], pts[i]);
        flush();
    }
    void ring(Vec2 c0, float r) {
        // A step of a cell along the circle reaches the next cell or the one beside it, so the
        // ring has no gaps; the point turns by a fixed rotation, no sine per step.
        const int n = std::clamp(int(std::ceil(6.2831853f * r / cell)), 8, 360);
        const float ca = std::cos(6.2831853f / float(n)), sa = std::sin(6.2831853f / float(n));
        float x = r, y = 0;
        for (int i = 0; i < n; ++i) {
            at({c0.x + x, c0.y + y});
            const float nx = x * ca - y * sa;
            y = x * sa + y * ca;
            x = nx;
        }
        flush();
    }
    // The cells in their order, each straight run along a row or a column as one rectangle.
    void flush() {
        const float o = (side - cell) / 2;
        size_t i = 0;
        while (i < done.size()) {
            int x0 = done[i].first, y0 = done[i].second, x1 = x0, y1 = y0;
            int dx = 0, dy = 0;
            size_t j = i + 1;
            for (; j < done.size(); ++j) {
                const int sx = done[j].first - done[j - 1].first, sy = done[j].second - done[j - 1].second;
                if (std::abs(sx) + std::abs(sy) != 1) break;      // not a step to a neighbour
                if ((dx || dy) && (sx != dx || sy != dy)) break;  // the run turns
                dx = sx, dy = sy;
                x0 = std::min(x0, done[j].first), x1 = std::max(x1, done[j].first);
                y0 = std::min(y0, done[j].second), y1 = std::max(y1, done[j].second);
            }
            out.push_back({float(x0) * cell - o, float(y0) * cell - o});
            out.push_back({float(x1 - x0 + 1) * cell + 2 * o, float(y1 - y0 + 1) * cell + 2 * o});
            i = j;
        }
        done.clear();
    }
};

void draw_runs(Canvas& c, const std::vector<Vec2>& runs, size_t from, size_t to, Color col) {
    for (size_t i = from; i + 1 < to; i += 2) c.rect(runs[i], runs[i + 1], col);
}

}  // namespace

void FxLayer::redraw() {
    Canvas& c = node->draw();
    c.clear();
    const Color white{1, 1, 1, 1};
    const float two_pi = 6.2831853f;
    for (const Star& s : stars) c.rect({rnd(s.pos.x), rnd(s.pos.y)}, {1, 1}, s.color);
    for (const Star& s : band_stars) c.rect({rnd(s.pos.x), rnd(s.pos.y)}, {1, 1}, s.color);
    // The near layer on the pixel grid, a soft halo round each.
    const float ns = float(near_side), grid = float(PX);
    for (const Star& s : near_stars) {
        const Vec2 p{std::floor(s.pos.x / grid) * grid, std::floor(s.pos.y / grid) * grid};
        c.rect({p.x - 1, p.y - 1}, {ns + 2, ns + 2}, near_color.with_alpha(0.14f));
        c.rect(p, {ns, ns}, near_color.with_alpha(0.85f));
    }
    for (const Blast& b : blasts) {
        double f = frac(b.life, b.max_life);
        float r = float(b.max_radius * (0.45 + 0.55 * (1.0 - f)));
        c.circle(b.pos, r, faded(b.color, 0.38 * f));
        c.arc(b.pos, r, 0, two_pi, 32, faded(b.color, 0.85 * f), float(std::max(1.0, 1.5 * px)));
        if (b.core.a > 0) c.circle(b.pos, 0.35f * r, faded(b.core, 0.8 * f));
    }
    const float cell = float(PX);
    std::vector<Vec2> ring_runs;
    for (const Ring& r : rings) {
        ring_runs.clear();
        CellStroke{cell, cell, ring_runs, {}}.ring(r.pos, float(r.radius));
        draw_runs(c, ring_runs, 0, ring_runs.size(), faded(r.color, 0.6 * frac(r.life, r.max_life)));
    }
    for (Bolt& b : bolts) {
        // A bolt never moves: its runs are worked out on its first drawing and kept.
        if (b.runs.empty()) {
            // The glow two cells wide around a core one cell wide; a wide bolt's glow is wider.
            const float glow = cell * float(b.width > 1.5 ? 3 : 2);
            CellStroke{cell, glow, b.runs, {}}.polyline(b.pts);
            b.glow_end = b.runs.size();
            CellStroke{cell, cell, b.runs, {}}.polyline(b.pts);
            b.core_end = b.runs.size();
            for (const auto& br : b.branches) CellStroke{cell, cell, b.runs, {}}.polyline(br);
        }
        double k = std::min(1.0, 1.8 * frac(b.life, b.max_life));
        draw_runs(c, b.runs, 0, b.glow_end, faded(b.color, 0.35 * k));
        draw_runs(c, b.runs, b.glow_end, b.core_end, faded(white.lerp(b.color, 0.35f).with_alpha(b.color.a), k));
        const Color branch = b.color.lerp(white, 0.55f).with_alpha(b.color.a);
        draw_runs(c, b.runs, b.core_end, b.runs.size(), faded(branch, 0.6 * k));
    }
    for (const Spark& s : sparks) {
        double t = frac(s.life, s.max_life);
        float side = float(px * s.size);
        Vec2 p{rnd(s.pos.x), rnd(s.pos.y)};
        c.rect({p.x - side / 2, p.y - side / 2}, {2 * side, 2 * side}, faded(s.color, 0.22 * t));
        c.rect(p, {side, side}, faded(s.color, t));
    }
}
