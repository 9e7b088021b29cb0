// The timeline of a level: timed waves in order, the break between them held to the beat,
// squadron, duo and lone-attacker re-launches while a wave runs, and the boss after the last.
#include <algorithm>
#include "tables/rhythm.h"
#include "enemies/enemies.h"
#include "core/timers.h"
#include "core/format.h"
#include "tables/enemy_data.h"
#include "tables/levels.h"
#include "platform/dice.h"

// Counts by the alive flag, not by list size, since dead enemies can still be in the list. Those
// still flying in count as alive.
int64_t Enemies::alive_enemies() const {
    int64_t n = 0;
    for (const auto& e : field.enemies)
        if (e->alive) ++n;
    return n;
}

// False only while this wave is due a lone attacker and single_done is not yet set. It holds back
// the early finish in check_wave, not the time limit.
bool Enemies::wave_may_end() const { return !(levels::single_on_wave(run.wave, run.diff) && !waves_.single_done); }

std::string Enemies::next_group_id() {
    // A valid debug id is returned every time and leaves the rotation where it was.
    if (enemy_data::GROUP_SCHEMES.count(sw.debug_group)) return sw.debug_group;
    std::vector<std::string> pool = levels::group_schemes(run.level);
    if (pool.empty()) return "klin";
    // Goes round the pool in order: with three schemes the picks are 0, 1, 2, 0. start_wave zeroes
    // the counter, so every unscripted squadron wave opens with the pool's first scheme.
    std::string id = pool[size_t(waves_.group_next % int64_t(pool.size()))];
    ++waves_.group_next;
    return id;
}

std::string Enemies::pick_form_scheme() {
    if (enemy_data::FORM_SCHEMES.count(sw.debug_form)) return sw.debug_form;
    std::vector<std::string> pool = levels::form_schemes(run.level);
    if (pool.empty()) return "klassika";
    // Volley schemes stay out of easy runs and out of the first eight levels on hard.
    bool no_volley = run.diff == 1 || (run.diff >= 3 && run.level < 9);
    std::vector<std::string> keep;
    for (const auto& id : pool) {
        auto it = enemy_data::FORM_SCHEMES.find(id);
        // An id missing from the table counts as not a volley and stays in the pool.
        bool volley = it != enemy_data::FORM_SCHEMES.end() && it->second.kind == enemy_data::FormKind::Volley;
        if (!(no_volley && volley)) keep.push_back(id);
    }
    // If the filter removed everything, fall back to the full pool, so the pick below always has
    // something to choose from.
    if (keep.empty()) keep = pool;
    return keep[dice::pick(rng, keep.size())];
}

std::string Enemies::pick_single_id() {
    if (enemy_data::SINGLE_SPEC.count(sw.debug_single)) return sw.debug_single;
    std::vector<std::string> pool = levels::single_schemes(run.level);
    // An empty string means no lone attacker is on offer; check_wave tests for it before spawning.
    if (pool.empty()) return "";
    return pool[dice::pick(rng, pool.size())];
}

void Enemies::start_wave() {
    waves_.wave_clock = 0;
    waves_.wave_dur = levels::wave_time(run.level, run.diff) * sw.wave_time_scale;
    hooks_.sfx(Sfx::Wave, 1.0, -10);
    // First delays only; check_wave sets the later intervals when it restarts these timers.
    waves_.raid_next = 1.2;
    waves_.single_timer = 2.0;
    waves_.single_done = false;
    std::optional<levels::ScriptedWave> s = levels::read_entry(levels::scripted_wave(run.level, run.wave, run.diff));
    using levels::WaveKind;
    // This text is for the log only, but it repeats the branches below, so a new wave kind has to
    // be added in both places.
    std::string what;
    if (s && s->kind == WaveKind::Duo) what = "одиночные дуо";
    else if (s && s->kind == WaveKind::Formation) what = "строй " + s->id;
    else if (s) what = "звенья " + s->id;
    else what = levels::wave_role(run.wave) == WaveKind::Groups ? "звенья" : "строй";
    log(fmt("волна %lld/%lld: t=%.1f с — %s", (long long)(run.wave), (long long)(levels::waves_for(run.level, run.diff)), run.level_clock, what.c_str()));
    hooks_.refresh_hud();
    // Cleared for every wave, or a scripted squadron wave would stop the re-launches of a later
    // unscripted one.
    waves_.group_once = false;
    if (s && s->kind == WaveKind::Duo) {
        waves_.wave_kind = WaveKind::Duo;
        waves_.duo_timer = 7.0;
        spawn_duo();
    } else if (s && s->kind == WaveKind::Formation) {
        waves_.wave_kind = WaveKind::Formation;
        // Must come before spawn_wave, which reads the scheme to choose between swooping and
        // dropping in.
        waves_.form_scheme = s->id;
        spawn_wave();
    } else if (s) {
        waves_.wave_kind = WaveKind::Groups;
        waves_.group_next = 0;
        // A scripted squadron flies once: this flag blocks the timed re-launch in check_wave.
        waves_.group_once = true;
        spawn_group(s->id);
    } else if (levels::wave_role(run.wave) == WaveKind::Groups) {
        waves_.wave_kind = WaveKind::Groups;
        waves_.group_next = 0;
        spawn_group(next_group_id());
    } else {
        waves_.wave_kind = WaveKind::Formation;
        waves_.form_scheme = pick_form_scheme();
        spawn_wave();
    }
    if (!sw.debug_single.empty()) spawn_single(sw.debug_single);
}

void Enemies::end_wave() {
    // After the last wave the number stays put and the boss is marked as next. Enemies still alive
    // are not touched in either case.
    if (run.wave >= levels::waves_for(run.level, run.diff)) {
        waves_.boss_next = true;
    } else {
        ++run.wave;
        waves_.boss_next = false;
    }
    // A positive break is what moves check_wave from running the wave to waiting; the cleared flag
    // lets the coming break do its own beat wait.
    waves_.wave_break = WAVE_BREAK;
    waves_.wave_sync_done = false;
}

void Enemies::check_wave(double delta) {
    // Any of these states freezes the whole timeline, breaks included, because no timer is
    // reached.
    if (run.game_over || !hooks_.waves_due() || run.boss_win_t > 0 || run.ship_fly || run.boss_dead) return;
    if (waves_.wave_break > 0) {
        waves_.wave_break -= delta;
        if (waves_.wave_break > 0) return;
        // The break can run out twice: first the fixed pause, then the wait for the beat. The flag
        // keeps the second expiry from asking for another wait. If the beat falls right now, the
        // wait is 0 and the next stage starts in this same call.
        if (!waves_.wave_sync_done) {
            // The break ends on a beat: wait out the rest of the current one.
            waves_.wave_sync_done = true;
            waves_.wave_break = hooks_.rhythm_wait(rhythm::beat());
            if (waves_.wave_break > 0) return;
        }
        waves_.wave_sync_done = false;
        waves_.wave_break = 0;
        if (waves_.boss_next) hooks_.start_boss();
        else start_wave();
        // The new wave's clock starts counting on the next call, not with this frame's delta.
        return;
    }
    waves_.wave_clock += delta;
    int64_t L = run.level, D = run.diff;
    if (waves_.wave_kind == levels::WaveKind::Groups) {
        waves_.raid_next -= delta;
        // No new squadron in the last 3 s of a wave: in a 30 s wave the last can leave just before
        // 27 s.
        if (timers::ran_out(waves_.raid_next) && waves_.wave_clock < waves_.wave_dur - 3.0 && !waves_.group_once) {
            spawn_group(next_group_id());
            // The gap shrinks with level and difficulty: level 10 on difficulty 2 gives 4.6 - 0.6
            // - 0.5 = 3.5 s, and it never asks for less than 2.2 s.
            waves_.raid_next = timers::restart(waves_.raid_next, std::max(2.2, 4.6 - 0.06 * L - 0.25 * D), delta);
        }
    }
    if (waves_.wave_kind == levels::WaveKind::Duo) {
        waves_.duo_timer -= delta;
        if (timers::ran_out(waves_.duo_timer) && waves_.wave_clock < waves_.wave_dur - 5.0) {
            spawn_duo();
            waves_.duo_timer = timers::restart(waves_.duo_timer, 6.5, delta);
        }
    }
    // While a lone attacker is up or the air is full, this timer is paused, not reset, and goes on
    // from where it stopped.
    if (levels::single_on_wave(run.wave, D) && waves_.single_air < 1 && attacker_count() < levels::max_air(D)) {
        waves_.single_timer -= delta;
        if (timers::ran_out(waves_.single_timer)) {
            std::string id = pick_single_id();
            if (!id.empty()) spawn_single(id);
            // Restarts even when no id was found, so an empty pool is asked again only after a
            // full interval. At level 10 that is 4.8 s; the 3 s floor is reached at level 25.
            waves_.single_timer = timers::restart(waves_.single_timer, std::max(3.0, 6.0 - 0.12 * L), delta);
        }
    }
    // Early finish: the field is empty, the minimum time has passed and no lone attacker is owed.
    if (alive_enemies() == 0 && waves_.wave_clock >= WAVE_MIN_CLEAR && wave_may_end()) {
        end_wave();
        // Without this return the time limit below could end the wave a second time in the same
        // call and skip a wave number.
        return;
    }
    // The time limit ends the wave whoever is still alive, so leftovers can meet the next one.
    if (waves_.wave_clock >= waves_.wave_dur) end_wave();
}

// "--roster": which schemes the start-up level offers and what each wave will be.
void Enemies::print_roster(const std::string& lang) {
    auto join = [](const std::vector<std::string>& ids) {
        std::string out;
        for (const auto& id : ids) out += (out.empty() ? "" : ", ") + id;
        return out;
    };
    std::vector<std::string> singles = levels::single_schemes(run.level);
    int64_t waves = levels::waves_for(run.level, run.diff);
    // Needs both a non-empty pool and a wave that allows it, so the roster promises no lone
    // attacker the level cannot supply.
    auto single_comes = [&](int64_t w) { return !singles.empty() && levels::single_on_wave(w, run.diff); };

    log(fmt("РОЛИ: уровень %lld (полоса %d), сложность %s, потолок в воздухе %d", (long long)(run.level),
            int(levels::band_of(run.level) + 1), levels::diff_name(run.diff, lang).c_str(), int(levels::max_air(run.diff))));
    log(fmt("  звенья:   %s", join(levels::group_schemes(run.level)).c_str()));
    log(fmt("  строй:    %s", join(levels::form_schemes(run.level)).c_str()));
    // Tells apart two reasons for none appearing: the pool is empty, or no wave at this difficulty
    // admits one.
    bool any_single = false;
    for (int64_t w = 1; w <= waves; ++w) any_single = any_single || single_comes(w);
    if (singles.empty()) log("  одиночные: в этой полосе ещё не введены");
    else if (!any_single) log("  одиночные: на этой сложности не выходят");
    else log(fmt("  одиночные: %s", join(singles).c_str()));

    for (int64_t w = 1; w <= waves; ++w) {
        // Follows the same order of cases as start_wave but draws no random numbers. An unscripted
        // wave therefore shows only its role, as its scheme is not chosen until it starts.
        std::optional<levels::ScriptedWave> entry = levels::read_entry(levels::scripted_wave(run.level, w, run.diff));
        std::string role;
        if (entry && entry->kind == levels::WaveKind::Duo) role = "одиночные дуо";
        else if (entry && entry->kind == levels::WaveKind::Formation) role = "строй " + entry->id;
        else if (entry) role = "звенья " + entry->id;
        else role = name(levels::wave_role(w));
        log(fmt("  волна %d: %s%s", int(w), role.c_str(), single_comes(w) ? ", одиночный" : ""));
    }
}

// Clears the boss mark left by the previous level's last end_wave; otherwise the first break here
// could lead to the boss. Wave kind, length and launch timers are left for start_wave to set.
void Enemies::reset_for_level() {
    waves_.wave_clock = 0;
    waves_.wave_break = 0;
    waves_.boss_next = false;
}

// Stops at zero: a negative count would let later attackers go up while one is still flying, since
// check_wave only asks for fewer than one.
void Enemies::single_gone() { waves_.single_air = std::max<int64_t>(0, waves_.single_air - 1); }
