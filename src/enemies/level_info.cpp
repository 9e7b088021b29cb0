// "--levelinfo": the figures of the start-up level at each difficulty.
#include "core/format.h"
#include "enemies/enemies.h"
#include "tables/enemy_data.h"
#include "tables/levels.h"
#include "l10n/l10n.h"

namespace {
// The ship's hit box as the collision code uses it.
constexpr double SHIP_HIT_W = 20.0, SHIP_HIT_H = 16.0;
}  // namespace

// Logs two lines for each difficulty at the run's current level, reading the same level tables the
// game uses and changing no state. run.diff plays no part.
void Enemies::print_levelinfo(const std::string& lang, double ship_w, double ship_h) {
    for (int64_t d = 1; d <= levels::DIFFS; ++d) {
        int64_t hp = levels::enemy_hp(run.level, d);
        // The casts to long long match %lld on platforms where int64_t is a plain long.
        log(fmt("уровень %lld сложность %lld %s: HP врага %lld, темп x%.2f, скорость x%.2f, деньги x%.2f, HP босса %d, "
                "звено %d, волна %.1f с",
                (long long)(run.level), (long long)(d), levels::diff_name(d, lang).c_str(), (long long)(hp), levels::enemy_rate(run.level, d),
                levels::enemy_speed(run.level, d), levels::money_mul(run.level, d), int(levels::boss_hp(run.level, d)),
                int(levels::squad_size(run.level, d)), levels::wave_time(run.level, d)));
        std::string tiers;
        // Uses the tier_hp that new_enemy uses, so these are the figures for ordinary enemies; a
        // big one has three times as much.
        for (int64_t t = 0; t < 3; ++t)
            tiers += l10n::tx(enemy_data::TIER_NAME_KEYS[size_t(t)], lang) + " " +
                     std::to_string(enemy_data::tier_hp(hp, t)) + "  ";
        // The ship's sprite size is only printed beside the hit box, for comparison.
        log(fmt("   твёрдость: %s(хитбокс игрока %.0f×%.0f при спрайте %.0f×%.0f)", tiers.c_str(), SHIP_HIT_W,
                SHIP_HIT_H, ship_w, ship_h));
    }
}
