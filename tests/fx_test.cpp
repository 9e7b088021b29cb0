// The effects layer: stars, sparks, rings, blasts and bolts, and what it draws.
#include <gtest/gtest.h>
#include <cmath>
#include "gfx/colors.h"
#include "gfx/fx.h"
#include "harness.h"

namespace {

using Kind = Canvas::Kind;

// Falls back to one shared empty canvas when the node holds none, so callers can walk the commands
// without a null test. Otherwise the reference is to the layer's live canvas, which the next
// redraw may change.
const Canvas& canvas_of(const FxLayer& fx) {
    static const Canvas none;
    return fx.node->canvas ? *fx.node->canvas : none;
}

// Returns copies in drawing order, so a lower index was drawn earlier and lies beneath a later
// one. The copies survive a redraw, but a polyline's points stay behind in the canvas.
std::vector<Canvas::Cmd> cmds_of(const FxLayer& fx, Kind k) {
    std::vector<Canvas::Cmd> out;
    for (const auto& c : canvas_of(fx).cmds)
        if (c.kind == k) out.push_back(c);
    return out;
}

// The 1 x 1 squares: the far stars.
std::vector<Canvas::Cmd> unit_rects(const FxLayer& fx) {
    std::vector<Canvas::Cmd> out;
    for (const auto& c : cmds_of(fx, Kind::Rect))
        if (c.b == Vec2(1, 1)) out.push_back(c);
    return out;
}

// Mean distance of a polyline's points from a centre.
float mean_radius(const Canvas& c, const Canvas::Cmd& cmd, Vec2 centre) {
    float sum = 0;
    // The canvas keeps the points of its polylines in one array; first and count mark this line's
    // slice of it. An empty slice gives 0 instead of a division by zero.
    for (uint32_t i = 0; i < cmd.count; ++i) sum += (c.points[cmd.first + i] - centre).length();
    return cmd.count ? sum / float(cmd.count) : 0;
}

// Mean distance of cells' centres from a centre.
float mean_cell_radius(const std::vector<Canvas::Cmd>& runs, Vec2 centre) {
    float sum = 0;
    // For a rectangle a is the top left corner and b the size, hence a + b / 2 for the centre. A
    // run counts once whatever its length, so the result is a mean over runs and not over cells.
    for (const auto& c : runs) sum += (c.a + c.b * 0.5f - centre).length();
    return runs.empty() ? 0 : sum / float(runs.size());
}

// Every rectangle is a straight run of whole cells of the pixel grid, one cell thick, widened
// by `margin` on every side (a glow's).
void expect_on_grid(const std::vector<Canvas::Cmd>& runs, float margin = 0) {
    // fmod keeps the sign of its first argument, so 1000 whole cells are added to bring slightly
    // negative coordinates above zero without changing the remainder. With 2-unit cells, -4
    // becomes 1996 and leaves 0, while -3 becomes 1997 and leaves 1.
    auto on = [](float v) { return std::fmod(v + 1000.0f * PX, float(PX)); };
    for (const auto& c : runs) {
        EXPECT_FLOAT_EQ(on(c.a.x + margin), 0.0f) << c.a.x;
        EXPECT_FLOAT_EQ(on(c.a.y + margin), 0.0f) << c.a.y;
        // The margin sits on both sides, so it comes off a size twice but is added to a corner
        // once.
        const float w = c.b.x - 2 * margin, h = c.b.y - 2 * margin;
        EXPECT_FLOAT_EQ(on(w), 0.0f) << w;
        EXPECT_FLOAT_EQ(on(h), 0.0f) << h;
        EXPECT_TRUE(w == float(PX) || h == float(PX)) << w << " x " << h << ": a run is one cell thick";
    }
}

// The cells the runs cover.
size_t cells_in(const std::vector<Canvas::Cmd>& runs, float margin = 0) {
    size_t n = 0;
    // Width in cells times height in cells: with 2-unit cells a 2 x 10 run is 1 x 5 = 5 cells. The
    // same run in a glow with a margin of 2 measures 6 x 14 and still counts 5. Rounding absorbs
    // float error before the conversion to an integer.
    for (const auto& c : runs) n += size_t(std::lround((c.b.x - 2 * margin) / PX * (c.b.y - 2 * margin) / PX));
    return n;
}

// Alpha is the one mark that tells the parts of a bolt apart among its rectangles. The small
// tolerance is there because a fading alpha is a computed float.
std::vector<Canvas::Cmd> with_alpha(const std::vector<Canvas::Cmd>& cmds, float a) {
    std::vector<Canvas::Cmd> out;
    for (const auto& c : cmds)
        if (std::fabs(c.color.a - a) < 1e-5f) out.push_back(c);
    return out;
}

}  // namespace

TEST(FxLayers, TwoInstancesOnTheirLayers) {
    Harness h;
    Game& g = *h.game;
    ASSERT_TRUE(g.look.fx_back && g.look.fx_front);
    EXPECT_EQ(g.look.fx_back->node->layer, -50);
    EXPECT_EQ(g.look.fx_front->node->layer, 5);
    // px is the side in field units of a spark of size 1, so the same spark is twice as large on
    // the front layer as on the back one.
    EXPECT_DOUBLE_EQ(g.look.fx_back->px, 2.0);
    EXPECT_DOUBLE_EQ(g.look.fx_front->px, 4.0);
    EXPECT_DOUBLE_EQ(g.look.fx_front->vh, 512.0);
    EXPECT_TRUE(g.look.fx_front->sparks.empty() && g.look.fx_front->stars.empty());
}

TEST(Ring, GrowsToItsRadiusAndVanishesAtTheEndOfItsLife) {
    Harness h;
    FxLayer& fx = *h.game->look.fx_front;
    // No radius or life is passed, so the 48 and 0.35 checked below are the defaults.
    h.game->look.ring({100, 200}, ENEMY_GLOW[1]);
    ASSERT_EQ(fx.rings.size(), 1u);
    EXPECT_DOUBLE_EQ(fx.rings[0].max_radius, 48.0);
    EXPECT_DOUBLE_EQ(fx.rings[0].life, 0.35);
    fx.update(0.175);
    ASSERT_EQ(fx.rings.size(), 1u);
    EXPECT_NEAR(fx.rings[0].radius, 24.0, 1e-9);
    // Drawn on the pixel grid: cells one grid pixel wide along the circle, no smooth stroke.
    EXPECT_TRUE(cmds_of(fx, Kind::Polyline).empty());
    auto runs = cmds_of(fx, Kind::Rect);
    // The circumference is about 151 units, or 75 cells of 2 units. Diagonal steps need fewer
    // cells than the arc is long, so 70 % of that, 52 cells, is the limit; half a circle would
    // stay well below it.
    ASSERT_GT(cells_in(runs), size_t(2 * 3.14159 * 24 / PX * 0.7));  // closed round the circle
    EXPECT_LT(runs.size(), cells_in(runs)) << "straight runs of cells are one rectangle each";
    expect_on_grid(runs);
    EXPECT_NEAR(mean_cell_radius(runs, {100, 200}), 24.0f, PX);
    for (const auto& c : runs) {
        EXPECT_NEAR(c.color.a, 0.3f, 1e-6);
        // Every corner of a run lies on the circle's band of cells.
        for (Vec2 corner : {c.a, c.a + c.b, Vec2{c.a.x + c.b.x, c.a.y}, Vec2{c.a.x, c.a.y + c.b.y}})
            EXPECT_LT(std::fabs((corner - Vec2{100, 200}).length() - 24.0f), PX * 2.0f);
    }
    // 0.175 is half of 0.35 without any rounding, so the life ends at exactly zero here, and zero
    // must already count as over.
    fx.update(0.175);
    EXPECT_TRUE(fx.rings.empty());
}

// The frame on which the last effect expires must clear what the layer drew before.
TEST(FxLayer, RedrawsOnTheFrameTheLastEffectExpires) {
    Harness h;
    FxLayer& fx = *h.game->look.fx_front;
    h.game->look.ring({100, 200}, COL_DANGER);
    h.game->look.blast({50, 60}, 20);
    h.step();
    // Makes the last check meaningful: an empty canvas proves nothing unless something was drawn
    // on it first.
    EXPECT_FALSE(canvas_of(fx).empty());
    h.steps(30);  // 0.5 s: both lives are over
    EXPECT_TRUE(fx.rings.empty() && fx.blasts.empty());
    EXPECT_TRUE(canvas_of(fx).empty());
}

TEST(Blast, DrawnRadiusGrowsFromItsCore) {
    Harness h;
    FxLayer& fx = *h.game->look.fx_front;
    h.game->look.blast({144, 256}, 8);
    ASSERT_EQ(fx.blasts.size(), 1u);
    const Blast& b = fx.blasts[0];
    // The radius of 8 asked for is below the smallest blast, so it is raised to 12.
    EXPECT_DOUBLE_EQ(b.max_radius, 12.0);
    EXPECT_DOUBLE_EQ(b.life, 0.26);
    EXPECT_EQ(b.color, Color::hex("ff4fd8"));  // no colour given
    // A core with zero alpha means no core, which is why a single disc is expected below.
    EXPECT_EQ(b.core.a, 0.0f);
    fx.update(0.13);  // half its life: 45 % + 55 % x 0.5 of the radius
    auto discs = cmds_of(fx, Kind::Circle);
    ASSERT_EQ(discs.size(), 1u);  // no core
    // 12 x 0.725 = 8.7 units at half life, while the alpha has dropped to half of 0.38, which is
    // 0.19.
    EXPECT_NEAR(discs[0].b.x, 12.0 * (0.45 + 0.55 * 0.5), 1e-4);
    EXPECT_NEAR(discs[0].color.a, 0.38 * 0.5, 1e-4);
    auto rims = cmds_of(fx, Kind::Polyline);
    ASSERT_EQ(rims.size(), 1u);
    EXPECT_EQ(rims[0].count, 33u);
    EXPECT_FLOAT_EQ(rims[0].width, 6.0f);  // 1.5 x the front layer's 4
    EXPECT_NEAR(mean_radius(canvas_of(fx), rims[0], {144, 256}), discs[0].b.x, 1e-3);

    h.game->look.blast({10, 10}, 30, COL_CASH, Color(1, 1, 1, 1));
    // redraw() draws without letting time pass. The first blast therefore stays at half its life
    // and the new one is at its very start, 45 % of its radius: a disc of 13.5 units and a core of
    // 35 % of that, 4.725.
    fx.redraw();
    discs = cmds_of(fx, Kind::Circle);
    ASSERT_EQ(discs.size(), 3u);  // the half-aged one, then the new disc and its core
    EXPECT_EQ(discs[1].color.r, COL_CASH.r);
    EXPECT_NEAR(discs[1].b.x, 30 * 0.45, 1e-4);
    EXPECT_NEAR(discs[2].b.x, 0.35 * 30 * 0.45, 1e-4);
    EXPECT_NEAR(discs[2].color.a, 0.8, 1e-6);
    // A nonsense radius still makes the smallest blast.
    h.game->look.blast({10, 10}, std::nan(""));
    EXPECT_DOUBLE_EQ(fx.blasts.back().max_radius, 12.0);
}

TEST(Spark, SquareAndHaloFollowTheLayersPixelSize) {
    Scene scene;
    struct Case { double px, size; float side; };
    const Case cases[] = {{4, 1, 4}, {4, 2.4, 9.6f}, {2, 1, 2}};
    // The side is the layer's pixel size times the spark's size, for example 4 x 2.4 = 9.6. The
    // layer is built directly on a bare scene, so no game adds sparks of its own.
    for (const auto& c : cases) {
        FxLayer fx(scene, 5, c.px, 512);
        Spark s;
        s.pos = {10.4f, 20.6f};
        // Half of the life is left, so both alphas below carry a factor of 0.5.
        s.life = 0.2;
        s.max_life = 0.4;
        s.size = c.size;
        fx.sparks.push_back(s);
        fx.redraw();
        auto rects = cmds_of(fx, Kind::Rect);
        ASSERT_EQ(rects.size(), 2u);
        // The halo has to come first in the canvas, or it would be painted over the body.
        const auto& halo = rects[0];
        const auto& body = rects[1];
        EXPECT_NEAR(body.b.x, c.side, 1e-5);
        EXPECT_NEAR(halo.b.x, 2 * c.side, 1e-5);
        EXPECT_EQ(body.a, Vec2(10, 21));  // the rounded position
        // The rounded position is the body's top left corner, not its centre. A halo twice as wide
        // must start half a side earlier to be centred on it: for a side of 4 the body covers 10
        // to 14 and the halo 8 to 16 in x.
        EXPECT_NEAR(halo.a.x, 10 - c.side / 2, 1e-5);
        EXPECT_NEAR(halo.a.y, 21 - c.side / 2, 1e-5);
        EXPECT_NEAR(body.color.a, 0.5, 1e-6);
        EXPECT_NEAR(halo.color.a, 0.22 * 0.5, 1e-6);
    }
}

TEST(Spark, MovesThenSlowsAndDies) {
    Scene scene;
    FxLayer fx(scene, 5, 4, 512);
    Spark s;
    s.pos = {0, 0};
    s.vel = {100, -50};
    s.life = s.max_life = 0.05;
    fx.sparks.push_back(s);
    fx.update(0.02);
    ASSERT_EQ(fx.sparks.size(), 1u);
    // The spark moves by its old velocity before drag applies: 100 x 0.02 = 2. With drag first it
    // would reach only about 1.86.
    EXPECT_NEAR(fx.sparks[0].pos.x, 2.0, 1e-5);
    EXPECT_NEAR(fx.sparks[0].pos.y, -1.0, 1e-5);
    // 0.94 a sixtieth of a second: over 0.02 s, 0.94 to the power 1.2.
    const double k = std::pow(0.94, 1.2);
    EXPECT_NEAR(fx.sparks[0].vel.x, 100 * k, 1e-4);
    fx.update(0.02);
    // The second step uses the slowed velocity, about 92.8, and so adds about 1.86 units.
    EXPECT_NEAR(fx.sparks[0].pos.x, 2.0 + 100 * k * 0.02, 1e-4);
    // The three steps make 0.06 s, past the life of 0.05 s.
    fx.update(0.02);
    EXPECT_TRUE(fx.sparks.empty());
}

TEST(Burst, SparksWithinTheirRanges) {
    Harness h;
    FxLayer& fx = *h.game->look.fx_front;
    const std::vector<Color> cols = {COL_CASH, COL_DANGER};
    h.game->look.burst({100, 100}, cols, 200, 0.5);
    ASSERT_EQ(fx.sparks.size(), 200u);
    int cash = 0;
    for (const Spark& s : fx.sparks) {
        EXPECT_LE(std::fabs(s.pos.x - 100), 8.0f);
        EXPECT_LE(std::fabs(s.pos.y - 100), 8.0f);
        float v = s.vel.length();
        // The speed is computed back from two float components, so it may miss the exact limits by
        // a rounding error.
        EXPECT_GE(v, 40.0f - 1e-3f);
        EXPECT_LE(v, 150.0f + 1e-3f);
        EXPECT_GE(s.life, 0.3);
        EXPECT_LE(s.life, 0.55);
        EXPECT_DOUBLE_EQ(s.life, s.max_life);
        EXPECT_DOUBLE_EQ(s.size, 1.0);
        EXPECT_TRUE(s.color == COL_CASH || s.color == COL_DANGER);
        cash += s.color == COL_CASH;
    }
    // An even pick gives about 100 of 200 with a standard deviation near 7, so limits of 60 and
    // 140 leave wide room for chance but catch a colour that is hardly ever chosen.
    EXPECT_GT(cash, 60);  // both colours are picked
    EXPECT_LT(cash, 140);
    h.game->look.burst({0, 0}, {}, 2, 0.5);  // no colours: white
    EXPECT_EQ(fx.sparks.back().color, Color(1, 1, 1, 1));
    // A negative count adds nothing, so the total stays at 200 + 2.
    h.game->look.burst({0, 0}, cols, -3, 0.5);
    EXPECT_EQ(fx.sparks.size(), 202u);
}

TEST(HitSpark, ThreeSparksScaledBySize) {
    Harness h;
    FxLayer& fx = *h.game->look.fx_front;
    struct Case { double size; };
    for (Case c : {Case{1.0}, Case{2.4}}) {
        // Both sizes share one layer; without this the second round would count six sparks.
        fx.sparks.clear();
        h.game->look.hit_spark({50, 60}, COL_CASH, c.size);
        ASSERT_EQ(fx.sparks.size(), 3u);
        for (const Spark& s : fx.sparks) {
            EXPECT_LE(std::fabs(s.pos.x - 50), 3.0f);
            EXPECT_LE(std::fabs(s.pos.y - 60), 3.0f);
            // Speed and life grow more slowly than the size. At size 1 both factors are 1; at 2.4
            // they are 1.56 and 1.42, so speeds run from 46.8 to 140.4 and lives from about 0.114
            // to 0.227 s.
            double k = 0.6 + 0.4 * c.size, l = 0.7 + 0.3 * c.size;
            EXPECT_GE(s.vel.length(), 30 * k - 1e-3);
            EXPECT_LE(s.vel.length(), 90 * k + 1e-3);
            EXPECT_GE(s.life, 0.08 * l - 1e-9);
            EXPECT_LE(s.life, 0.16 * l + 1e-9);
            EXPECT_EQ(s.color, COL_CASH);
            EXPECT_DOUBLE_EQ(s.size, c.size);
        }
    }
    fx.sparks.clear();
    h.game->look.hit_spark({0, 0});
    EXPECT_EQ(fx.sparks[0].color, Color(1, 1, 1, 1));
}

TEST(Bolt, GlowCoreAndBranchesFadeAfterTheirFullStretch) {
    Scene scene;
    FxLayer fx(scene, 5, 4, 512);
    Bolt b;
    b.a = {0, 0};
    b.b = {0, 100};
    b.pts = {{0, 0}, {5, 50}, {0, 100}};
    b.branches = {{{5, 50}, {20, 60}}};
    b.color = Color::hex("5ff0ff");
    b.width = 2;
    b.life = b.max_life = 0.18;
    fx.bolts.push_back(b);
    // Strength is 1.8 times the share of life left, capped at 1. Here 1.8 x 0.72 is about 1.3, so
    // nothing has faded yet; fading starts once less than about 56 % is left.
    fx.update(0.05);  // 72 % of its life left: still full strength
    // On the pixel grid: a glow three cells wide (a wide bolt), a core and the branch one
    // cell wide, each cell once; no smooth strokes.
    EXPECT_TRUE(cmds_of(fx, Kind::Polyline).empty());
    const auto rects = cmds_of(fx, Kind::Rect);
    const auto glow = with_alpha(rects, 0.35f), core = with_alpha(rects, 1.0f), branch = with_alpha(rects, 0.6f);
    // The three groups must add up to all the rectangles, so one with any other alpha would be
    // noticed here.
    ASSERT_EQ(glow.size() + core.size() + branch.size(), rects.size());
    // The core runs the bolt's 100 units down in 2-unit cells, over the kink at (5, 50).
    EXPECT_GE(cells_in(core), size_t(100 / PX));
    // One cell a row makes 50 cells; ten more leave room for sideways steps, the kink and the
    // ends.
    EXPECT_LE(cells_in(core), size_t(100 / PX + 10));
    EXPECT_LT(core.size(), cells_in(core)) << "straight runs of cells are one rectangle each";
    EXPECT_EQ(glow.size(), core.size()) << "the glow follows the core run for run";
    EXPECT_EQ(cells_in(glow, PX), cells_in(core));
    // The branch goes 15 units across and 10 down, so its longer side sets the least number of
    // cells, 7.
    EXPECT_GE(cells_in(branch), size_t(15 / PX));
    expect_on_grid(core);
    expect_on_grid(branch);
    expect_on_grid(glow, PX);  // a cell of glow on each side of the core
    // The core is white moved 35 % towards the bolt's colour, the branch is the bolt's colour
    // moved 55 % towards white. Red is compared because green and blue are nearly full in this
    // colour and would hardly show the mix. From a red of 0.373 the core gets about 0.78 and the
    // branch 0.72.
    for (const auto& c : core) EXPECT_NEAR(c.color.r, 1.0 + (b.color.r - 1.0) * 0.35, 1e-5);
    for (const auto& c : branch) EXPECT_NEAR(c.color.r, b.color.r + (1.0 - b.color.r) * 0.55, 1e-5);
    fx.update(0.09);  // 0.04 of 0.18 left: k = 0.4
    // The core's alpha is now 0.4. The number of runs must be unchanged, since fading alters the
    // strength of a bolt and not its shape.
    EXPECT_EQ(with_alpha(cmds_of(fx, Kind::Rect), float(1.8 * 0.04 / 0.18)).size(), core.size());
    fx.update(0.05);
    EXPECT_TRUE(fx.bolts.empty());
    EXPECT_TRUE(canvas_of(fx).empty());
}

TEST(Stars, NinetyOverTheFullFieldInTheirColours) {
    // A field taller than the usual 512 units exposes anything that assumes the standard height.
    Harness h({}, 700.0f);
    FxLayer& fx = *h.game->look.fx_back;
    ASSERT_EQ(fx.stars.size(), 90u);
    EXPECT_DOUBLE_EQ(fx.vh, 700.0);
    const Color dim = Color::hex("7d8bb0"), gold = Color::hex("ffd75e");
    int dims = 0, low = 0;
    for (const Star& s : fx.stars) {
        EXPECT_GE(s.pos.x, 0.0f);
        EXPECT_LE(s.pos.x, 288.0f);
        EXPECT_GE(s.pos.y, 0.0f);
        EXPECT_LE(s.pos.y, 700.0f);
        EXPECT_GE(s.speed, 10.0);
        EXPECT_LE(s.speed, 46.0);
        EXPECT_TRUE(s.color == dim || s.color == gold || s.color == Color(1, 1, 1, 1));
        dims += s.color == dim;
        // 188 of the 700 units lie below 512, so an even spread puts about 24 of the 90 stars
        // there.
        low += s.pos.y > 512;
    }
    EXPECT_GT(dims, 55);  // four in five, loosely
    EXPECT_GT(low, 8);    // the extra height has stars too
    // The far stars are 1 x 1 squares; the near layer's are a grid pixel with a halo.
    EXPECT_EQ(unit_rects(fx).size(), 90u);
    // One rectangle for a far star and two for a near one must account for everything drawn.
    EXPECT_EQ(cmds_of(fx, Kind::Rect).size(), 90u + 2 * fx.near_stars.size());
}

TEST(Stars, WrapAtTheFullFieldHeight) {
    Harness h({}, 700.0f);
    FxLayer& fx = *h.game->look.fx_back;
    // Cuts the far stars down to two with known places. The near stars remain, but unit_rects()
    // leaves them out by their size.
    fx.stars.resize(2);
    fx.stars[0] = Star{{100, 600}, 20, Color(1, 1, 1, 1)};  // below 512 but still on a tall screen
    fx.stars[1] = Star{{100, 699}, 20, Color(1, 1, 1, 1)};
    fx.update(0.1);
    EXPECT_NEAR(fx.stars[0].pos.y, 602, 1e-3);
    EXPECT_FLOAT_EQ(fx.stars[0].pos.x, 100);
    // 699 + 20 x 0.1 = 701 is past the field's 700, so the star starts again just above the top
    // edge, at a newly drawn x.
    EXPECT_FLOAT_EQ(fx.stars[1].pos.y, -1);
    EXPECT_GE(fx.stars[1].pos.x, 0.0f);
    EXPECT_LE(fx.stars[1].pos.x, 288.0f);
    EXPECT_NE(fx.stars[1].pos.x, 100.0f);
    // Drawn as 1 x 1 squares at the rounded position.
    auto rects = unit_rects(fx);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].a, Vec2(100, 602));
    EXPECT_EQ(rects[0].b, Vec2(1, 1));
}

TEST(FxLayer, BrokenFrameTimesChangeNothing) {
    Scene scene;
    FxLayer fx(scene, 5, 4, 512);
    Ring r;
    r.life = r.max_life = 0.35;
    r.max_radius = 48;
    fx.rings.push_back(r);
    fx.stars.push_back(Star{{10, 10}, 20, Color(1, 1, 1, 1)});
    // NaN fails every ordered comparison, so a test for negative times alone would let it through,
    // and a life that turned NaN would never recover. A step of -5 s would lengthen the ring's
    // life and pull the star up by 100 units.
    fx.update(std::nan(""));
    fx.update(-5);
    ASSERT_EQ(fx.rings.size(), 1u);
    EXPECT_DOUBLE_EQ(fx.rings[0].life, 0.35);
    EXPECT_FLOAT_EQ(fx.stars[0].pos.y, 10);
}

TEST(Backdrop, GradientAndTwoGlowsOverATallField) {
    Harness h({}, 700.0f);
    Game& g = *h.game;
    ASSERT_TRUE(g.look.bg && g.look.bg->texture);
    EXPECT_EQ(g.look.bg->layer, -100);
    EXPECT_FALSE(g.look.bg->centered);
    const Texture& t = *g.look.bg->texture;
    EXPECT_EQ(t.width(), 1);
    // The texture has two rows more than the field has units, and its single column is stretched
    // over the width. The scale has to bring 702 rows back to exactly 700 units.
    EXPECT_EQ(t.height(), 702);
    EXPECT_NEAR(g.look.bg->scale.x * t.width(), 288.0, 1e-3);
    EXPECT_NEAR(g.look.bg->scale.y * t.height(), 700.0, 1e-3);
    auto rgb = [](const uint8_t* p, const Color& c) {
        return p[0] == std::lround(c.r * 255) && p[1] == std::lround(c.g * 255) && p[2] == std::lround(c.b * 255);
    };
    EXPECT_TRUE(rgb(t.image.at(0, 0), BG_TOP));
    EXPECT_TRUE(rgb(t.image.at(0, 701), BG_BOTTOM));
    EXPECT_GT(t.image.at(0, 100)[0], t.image.at(0, 600)[0]);
    for (Sprite* s : g.look.bg_glow) {
        ASSERT_TRUE(s);
        EXPECT_EQ(s->layer, -99);
        EXPECT_EQ(s->blend, Blend::Add);
        EXPECT_EQ(s->texture->width(), 96);
    }
    EXPECT_EQ(g.look.bg_glow[0]->pos, Vec2(70, 120));
    // The glow texture is 96 texels wide, so its radius is 48 at scale 1 and scale x 48 is the
    // radius in field units.
    EXPECT_NEAR(g.look.bg_glow[0]->scale.x * 48, 170, 1e-3);
    EXPECT_FLOAT_EQ(g.look.bg_glow[0]->opacity, 0.3f);
    // The second glow sits at 300 on a standard field and moves down by half the extra height:
    // (700 - 512) / 2 = 94.
    EXPECT_EQ(g.look.bg_glow[1]->pos, Vec2(220, 300 + 94));
    EXPECT_NEAR(g.look.bg_glow[1]->scale.x * 48, 190, 1e-3);
    EXPECT_FLOAT_EQ(g.look.bg_glow[1]->opacity, 0.22f);
}

// What died breaks apart by its size, in its colours, without touching the game's draws.
TEST(Explosion, DebrisAndShockwaveGrowWithWhatDiedInItsColours) {
    const std::vector<Color> ink = {Color::hex("35e6ff"), Color::hex("ffc93c")};
    size_t last_count = 0;
    double last_radius = 0;
    for (double size : {16.0, 32.0, 64.0, 150.0}) {
        SCOPED_TRACE(size);
        // A new game for each size, so the sparks and rings counted come from one explosion and
        // can be compared with the size before.
        Harness h;
        Game& g = *h.game;
        FxLayer& fx = *g.look.fx_front;
        const auto before = g.rng;
        g.look.explosion({144, 200}, size, ink);
        EXPECT_TRUE(g.rng == before) << "an explosion must not change the game's random sequence";
        ASSERT_EQ(fx.rings.size(), 1u);
        // The shockwave takes the first ink, which ink_colors() makes the most used colour.
        EXPECT_EQ(fx.rings[0].color, ink[0]);
        EXPECT_GT(fx.rings[0].max_radius, last_radius);
        EXPECT_GT(fx.sparks.size(), last_count);
        for (const Spark& s : fx.sparks) {
            EXPECT_TRUE(s.color == ink[0] || s.color == ink[1]);
            // On the front layer's 4-unit pixels these sizes give squares of 2 and 4 units, one or
            // two cells of the grid.
            EXPECT_TRUE(s.size == 0.5 || s.size == 1.0) << "chunks of the pixel grid";
        }
        last_count = fx.sparks.size();
        last_radius = fx.rings[0].max_radius;
    }
    Harness h;
    // Unlike a blast, which falls back to its smallest radius, an explosion of a NaN or negative
    // size makes nothing at all.
    h.game->look.explosion({144, 200}, std::nan(""), ink);
    h.game->look.explosion({144, 200}, -4, ink);
    EXPECT_TRUE(h.game->look.fx_front->sparks.empty() && h.game->look.fx_front->rings.empty());
}

TEST(Explosion, InkColoursAreTheImagesMostUsedOpaqueOnes) {
    // The first 13 pixels are filled row by row. The last one, at (3, 3), is never set, and it
    // must not show up as a fourth ink.
    Image img(4, 4);
    const Color a = Color::hex("ff0000"), b = Color::hex("00ff00"), c = Color::hex("0000ff");
    for (int i = 0; i < 8; ++i) img.set(i % 4, i / 4, b);        // 8 green
    for (int i = 8; i < 13; ++i) img.set(i % 4, i / 4, a);       // 5 red
    img.set(1, 3, c);                                            // 1 blue
    img.set(2, 3, Color(1, 1, 1, 0.5f));                         // a fringe, not ink
    const auto ink = Look::ink_colors(*make_texture(img));
    ASSERT_EQ(ink.size(), 3u);
    EXPECT_EQ(ink[0], b);
    EXPECT_EQ(ink[1], a);
    EXPECT_EQ(ink[2], c);
    // The second argument limits how many colours come back.
    EXPECT_EQ(Look::ink_colors(*make_texture(img), 1).size(), 1u);
}
