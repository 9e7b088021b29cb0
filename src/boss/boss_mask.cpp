// "--masktest": probes of the boss hit masks at fixed points, printed at start-up. Each
// boss is probed where it would stand, without bringing one onto the field.
#include "tables/boss_data.h"
#include "core/format.h"
#include "boss/boss_fight.h"

void BossFight::mask_test(Log& log, const std::string& lang) {
    log.line("хитбокс боссов: проба точек (центр / борт / верх / низ / угол)");
    const double cx = 144.0, cy = 120.0;
    auto probe = [&](const boss_data::BossRec& b, double dx, double dy) {
        return boss_data::point_hits(b, cx, cy, cx + dx, cy + dy) ? "да" : "нет";
    };
    for (int lvl : {1, 2, 5, 10, 18, 20}) {
        const boss_data::BossRec& b = boss_data::get_boss(lvl);
        log.line(fmt("  %2d %-12s центр=%s борт(-30)=%s верх(0,-24)=%s низ(0,+24)=%s угол(-40,-26)=%s", lvl,
                boss_data::boss_name(lvl, lang).c_str(), probe(b, 0, 0), probe(b, -30, 0), probe(b, 0, -24),
                probe(b, 0, 24), probe(b, -40, -26)));
    }
}
