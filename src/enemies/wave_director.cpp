// Not built yet: filled in place when this subsystem lands.
#include "core/game.h"
#include "core/format.h"
#include "enemies/levels.h"

void Game::_check_wave(double) {}
void Game::_start_wave() {}
// "--roster": which schemes the start-up level offers and what each wave will be.
void Game::_print_roster() {
    auto join = [](const std::vector<std::string>& ids) {
        std::string out;
        for (const auto& id : ids) out += (out.empty() ? "" : ", ") + id;
        return out;
    };
    std::vector<std::string> singles = levels::single_schemes(level);
    int64_t waves = levels::waves_for(level, diff);
    auto single_comes = [&](int64_t w) { return !singles.empty() && levels::single_on_wave(w, diff); };

    log(fmt("РОЛИ: уровень %d (полоса %d), сложность %s, потолок в воздухе %d", int(level),
            int(levels::band_of(level) + 1), levels::diff_name(diff, lang).c_str(), int(levels::max_air(diff))));
    log(fmt("  звенья:   %s", join(levels::group_schemes(level)).c_str()));
    log(fmt("  строй:    %s", join(levels::form_schemes(level)).c_str()));
    bool any_single = false;
    for (int64_t w = 1; w <= waves; ++w) any_single = any_single || single_comes(w);
    if (singles.empty()) log("  одиночные: в этой полосе ещё не введены");
    else if (!any_single) log("  одиночные: на этой сложности не выходят");
    else log(fmt("  одиночные: %s", join(singles).c_str()));

    for (int64_t w = 1; w <= waves; ++w) {
        std::string entry = levels::scripted_wave(level, w, diff);
        std::string role;
        if (entry == "duo") role = "одиночные дуо";
        else if (entry.rfind("form:", 0) == 0) role = "строй " + entry.substr(5);
        else if (!entry.empty()) role = "звенья " + entry;
        else role = levels::wave_role(w);
        log(fmt("  волна %d: %s%s", int(w), role.c_str(), single_comes(w) ? ", одиночный" : ""));
    }
}
