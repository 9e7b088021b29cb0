// The boss's hit flash, limited in how often it may start, and the shake and hold that give
// its phase changes and its end their weight.
#include <algorithm>
#include "boss/boss_fight.h"
#include "tables/boss_data.h"

MaskPalette BossFight::flash_palette(const boss_data::BossRec& b) {
    const Color white(1, 1, 1, 1);
    auto lit = [&](const std::string& hex) { return Color::hex(hex.c_str()).lerp(white, float(FLASH_MIX)); };
    return {{'X', lit(b.pal[0])}, {'o', lit(b.pal[1])}};
}

TexturePtr BossFight::flash_tex(int64_t lvl) {
    std::string key = "boss" + std::to_string(lvl) + "_flash";
    return look.cached(key, [&] {
        return look.tex(boss_data::get_boss(lvl).mask, flash_palette(boss_data::get_boss(lvl)), 2, 2);
    });
}

bool BossFight::start_flash() {
    const size_t limit = prog.reduce_fx ? 1 : size_t(FLASH_MAX);
    if (time - flash_starts_[limit - 1] < 1.0) return false;
    std::copy_backward(flash_starts_.begin(), flash_starts_.end() - 1, flash_starts_.end());
    flash_starts_[0] = time;
    return true;
}

void BossFight::phase_blow() {
    look.shake.kick(Shake::Kind::BossPhase);
    if (!prog.reduce_fx) run.hold_field(PHASE_HOLD);
}

void BossFight::death_blow() {
    look.shake.kick(Shake::Kind::BossDeath);
    if (!prog.reduce_fx) run.hold_field(DEATH_HOLD);
}
