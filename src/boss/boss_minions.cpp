// Minions: ordinary enemies called by some boss attacks. One flies in from the side away
// from the boss, takes a point in the middle of the field and joins the formation.
#include <algorithm>
#include <random>
#include "core/format.h"
#include "boss/boss_fight.h"
#include "platform/dice.h"

namespace {

int64_t alive_count(const std::vector<std::unique_ptr<Enemy>>& list) {
    return int64_t(std::count_if(list.begin(), list.end(), [](const auto& e) { return e && e->alive; }));
}

}  // namespace

void BossFight::guest(int64_t k) {
    if (!boss_ || boss_guest_cd_ > 0 || alive_count(field.enemies) >= GUEST_MAX) return;
    boss_guest_cd_ = std::clamp(9.5 - 1.2 * double(std::clamp<int64_t>(k, 1, 5)), 4.0, GUEST_GAP);

    auto uni = [&](double a, double b) { return dice::uniform_real(rng, a, b); };
    int64_t tier = uni(0, 1) < 0.6 ? 0 : 1;
    std::unique_ptr<Enemy> e = hooks.new_enemy(tier, false, enemy_data::Shape::Bat);
    if (!e) return;
    e->counted = false;

    double bx = boss_->pos.x;
    double s = bx > 144 ? -1.0 : 1.0;  // from the left when the boss stands right
    double yh = uni(150, 260);
    double lo = 50, hi = 238;
    if (s < 0) hi = std::max(60.0, bx - 90);
    else lo = std::min(228.0, bx + 90);

    e->p0 = {s < 0 ? -60.0f : 348.0f, float(uni(20, 90))};
    e->p1 = {float(144 + 70 * s), 40};
    e->p2 = {float(144 + 90 * s), float(yh - 70)};
    e->home = {float(uni(lo, hi)), float(yh)};
    e->entering = true;
    e->enter_t = 0;
    e->enter_dur = uni(1.6, 2.4);
    e->enter_delay = 0;
    e->raid = false;
    e->pos = e->p0;
    if (e->node) e->node->pos = e->pos;
    field.enemies.push_back(std::move(e));
    if (sw.attack_debug)
        log(fmt("гость босса: залетает %s, цель по высоте %.0f (гостей в воздухе %d)", s < 0 ? "слева" : "справа", yh,
                int(alive_count(field.enemies))));
}
