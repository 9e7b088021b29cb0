// Where the boss can be hit: only the filled cells of its mask, for points and for beams.
#include <algorithm>
#include <cmath>
#include "tables/boss_data.h"
#include "boss/boss_fight.h"

using boss_data::BOSS_CELL;
using boss_data::BOSS_MASK_H;
using boss_data::BOSS_MASK_W;

namespace {

// The mask's top-left corner relative to the boss's centre.
constexpr double HALF_W = BOSS_CELL * BOSS_MASK_W / 2;  // 42
constexpr double HALF_H = BOSS_CELL * BOSS_MASK_H / 2;  // 30

}  // namespace

// Writes col and row only when it returns true, so a caller must not read them after false.
bool BossFight::mask_cell(Vec2 p, int& col, int& row) const {
    if (!boss_) return false;
    double cx = std::floor((double(p.x) - boss_->pos.x + HALF_W) / BOSS_CELL);
    double cy = std::floor((double(p.y) - boss_->pos.y + HALF_H) / BOSS_CELL);
    // The range is tested on doubles, so a huge coordinate is refused before the int casts, which
    // could not hold it.
    if (!(cx >= 0 && cx < BOSS_MASK_W && cy >= 0 && cy < BOSS_MASK_H)) return false;  // NaN falls out too
    col = int(cx);
    row = int(cy);
    return true;
}

bool BossFight::cell_filled(int col, int row) const {
    const boss_data::BossRec& b = boss_arch_ ? *boss_arch_ : boss_data::get_boss(run.level);
    return boss_data::cell_filled(b, col, row);
}

bool BossFight::mask_hit(Vec2 p, double slack) const {
    if (!boss_ || !boss_->alive) return false;
    auto in = [&](Vec2 q) {
        int c = 0, r = 0;
        return mask_cell(q, c, r) && cell_filled(c, r);
    };
    if (in(p)) return true;
    // Slack adds just four probes, one on each side of the point, rather than testing a whole disc
    // around it.
    if (!(slack > 0)) return false;
    float s = float(slack);
    return in(p + Vec2{s, 0}) || in(p - Vec2{s, 0}) || in(p + Vec2{0, s}) || in(p - Vec2{0, s});
}

// Returns the bottom edge of the lowest filled cell under the beam, or -9999 for a miss, which
// Combat::update_beam tests with y > -9000.
double BossFight::beam_hit(double x, double half_w) const {
    if (!boss_ || !boss_->alive) return -9999;
    double bx = boss_->pos.x, by = boss_->pos.y;
    double l = std::floor((x - half_w - bx + HALF_W) / BOSS_CELL);
    double r = std::floor((x + half_w - bx + HALF_W) / BOSS_CELL);
    if (!std::isfinite(l) || !std::isfinite(r)) return -9999;
    int c0 = int(std::max(0.0, std::min(l, double(BOSS_MASK_W))));
    // A beam wholly left of the mask, say r = -5, gives c1 = -1 against c0 = 0 and so counts as a
    // miss.
    int c1 = int(std::min(double(BOSS_MASK_W - 1), std::max(r, -1.0)));
    if (l > BOSS_MASK_W - 1 || c1 < c0) return -9999;
    double best = -9999;
    // Larger y is lower, so max keeps the lowest edge; a filled cell in the bottom row gives by +
    // 30.
    for (int row = 0; row < BOSS_MASK_H; ++row)
        for (int c = c0; c <= c1; ++c)
            if (cell_filled(c, row)) best = std::max(best, by - HALF_H + BOSS_CELL * (row + 1));
    return best;
}
