// The save file: one JSON object in the per-user data folder, rewritten whole on every
// save. Reading is forgiving: anything missing, mistyped or out of range falls back or is
// clamped, and a file that cannot be read is left alone until a good save replaces it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <nlohmann/json.hpp>
#include "combat/weapons_data.h"
#include "core/format.h"
#include "core/game.h"
#include "core/sat.h"
#include "l10n/l10n.h"
#include "platform/files.h"

using nlohmann::json;

namespace {

constexpr const char* SAVE_NAME = "tarvic_save.json";
constexpr int64_t I64_MAX = sat::MAX;

// Decimal text only, as a person writes a number: "3", "-2", "2.5", "1e3". No hex, no "inf"
// or "nan", which strtod would also take.
std::optional<double> decimal(const std::string& s) {
    size_t i = 0, n = s.size();
    auto digits = [&] {
        size_t from = i;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
        return i - from;
    };
    while (i < n && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t start = i;
    if (i < n && (s[i] == '-' || s[i] == '+')) ++i;
    size_t whole = digits(), frac = 0;
    if (i < n && s[i] == '.') {
        ++i;
        frac = digits();
    }
    if (whole + frac == 0) return std::nullopt;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '-' || s[i] == '+')) ++i;
        if (digits() == 0) return std::nullopt;
    }
    size_t end = i;
    while (i < n && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i != n) return std::nullopt;
    return std::strtod(s.substr(start, end - start).c_str(), nullptr);
}

// A whole number from a JSON number or numeric text; anything else counts as absent.
std::optional<int64_t> whole(const json* v) {
    if (!v) return std::nullopt;
    if (v->is_number_integer()) {
        if (v->is_number_unsigned()) {
            uint64_t u = v->get<uint64_t>();
            return u > uint64_t(I64_MAX) ? I64_MAX : int64_t(u);
        }
        return v->get<int64_t>();
    }
    if (v->is_number_float()) {
        double d = v->get<double>();
        if (std::isnan(d)) return std::nullopt;
        return sat::from(d);
    }
    if (v->is_string()) {
        std::optional<double> d = decimal(v->get_ref<const std::string&>());
        if (!d) return std::nullopt;
        return sat::from(*d);
    }
    return std::nullopt;
}

const json* member(const json& obj, const char* name) {
    auto it = obj.find(name);
    return it == obj.end() ? nullptr : &*it;
}

int64_t whole_or(const json& obj, const char* name, int64_t dflt) {
    return whole(member(obj, name)).value_or(dflt);
}

// Object member names are text; the save keys levels by their number as text.
std::optional<int64_t> whole_text(const std::string& s) {
    json j = s;
    return whole(&j);
}

bool is_whole_text(const std::string& s) {
    size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    return i < s.size() && s.find_first_not_of("0123456789", i) == std::string::npos;
}

}  // namespace

std::string Game::_save_path() {
    std::string dir = plat.data_dir();
    return dir.empty() ? std::string() : files::join(dir, SAVE_NAME);
}

std::string Game::_save_text() const {
    json j = json::object();
    j["money"] = money;
    j["speed"] = speed_lvl;
    j["armor"] = armor_lvl;
    j["magnet"] = magnet_lvl;
    j["rocket"] = rocket_lvl;
    j["unlocked"] = unlocked;
    j["medals"] = json::object();
    for (const auto& [k, v] : medals) j["medals"][k] = v;
    j["gun"] = weapons_data::weapon(gun_sel).name;
    j["weapons"] = json::object();
    for (const auto& [name, lvl] : weapons_data::_owned_named(owned)) j["weapons"][name] = lvl;
    j["ach"] = json::object();
    for (const auto& [k, v] : ach) j["ach"][k] = json::array({v[0], v[1], v[2]});
    j["sfx"] = sfx_on ? 1 : 0;
    j["music"] = music_on ? 1 : 0;
    j["diff"] = diff_setting;
    j["lang"] = lang_pref;
    return j.dump();
}

void Game::_save() {
    std::string path = _save_path();
    if (path.empty()) return;
    std::string text = _save_text();
    // Written beside the old file and renamed over it, so a crash mid-write keeps the
    // old progress; a failed write is skipped quietly.
    if (files::write_atomic(path, text)) saved_text = std::move(text);
}

void Game::finish() {
    // Only what changed: a damaged file stays as it was until there is progress to keep.
    if (_save_text() != saved_text) _save();
}

void Game::_load_save() {
    std::string text;
    std::string path = _save_path();
    json j;
    bool ok = !path.empty() && files::read(path, text);
    if (ok) {
        j = json::parse(text, nullptr, false);  // no exceptions: a bad file is discarded
        ok = !j.is_discarded() && j.is_object();
    }
    if (!ok) {
        lang = l10n::detect(plat.preferred_locales());
        saved_text = _save_text();
        return;
    }
    auto on = [&](const char* name) {
        std::optional<int64_t> v = whole(member(j, name));
        return !v || *v != 0;
    };
    sfx_on = on("sfx");
    music_on = on("music");

    const json* l = member(j, "lang");
    lang_pref = (l && l->is_string()) ? l->get<std::string>() : "";
    lang = lang_pref.empty() ? l10n::detect(plat.preferred_locales()) : l10n::normalize(lang_pref);

    diff_setting = std::clamp<int64_t>(whole_or(j, "diff", 2), 1, 3);
    money = whole_or(j, "money", 0);
    // Negative upgrade levels would leave the ship without hit points or steer it
    // backwards: they are floored at 0. Levels above 10 are kept as written.
    speed_lvl = std::max<int64_t>(0, whole_or(j, "speed", 0));
    armor_lvl = std::max<int64_t>(0, whole_or(j, "armor", 0));
    magnet_lvl = std::max<int64_t>(0, whole_or(j, "magnet", 0));
    rocket_lvl = std::clamp<int64_t>(whole_or(j, "rocket", 0), 0, 10);
    unlocked = std::clamp<int64_t>(whole_or(j, "unlocked", 1), 1, 24);

    gun_sel = 0;
    owned.clear();
    const json* w = member(j, "weapons");
    if (w && w->is_object()) {
        for (const auto& [name, val] : w->items()) {
            std::optional<int64_t> lvl = whole(&val);
            if (!lvl) continue;
            // Older files keyed weapons by their index in a longer, retired list.
            int64_t idx = is_whole_text(name) ? weapons_data::_gun_idx_from_old(*whole_text(name))
                                              : weapons_data::_gun_idx_by_name(name);
            if (idx < 0) continue;
            owned[idx] = std::clamp<int64_t>(*lvl, 0, 10);
        }
    }
    if (!owned.count(0)) owned[0] = 0;

    const json* g = member(j, "gun");
    if (g && g->is_string()) {
        gun_sel = std::max<int64_t>(0, weapons_data::_gun_idx_by_name(g->get<std::string>()));
    } else {
        std::optional<int64_t> old = whole(g);
        gun_sel = std::max<int64_t>(0, weapons_data::_gun_idx_from_old(old.value_or(0)));
    }
    if (!owned.count(gun_sel)) gun_sel = 0;
    run.weapon_idx = gun_sel;

    const json* m = member(j, "medals");
    if (!m || m->is_object()) {
        medals.clear();
        if (m)
            for (const auto& [name, val] : m->items()) {
                int64_t n = std::clamp<int64_t>(whole(&val).value_or(0), 0, 3);
                if (n > 0) medals[name] = n;
            }
    }

    const json* a = member(j, "ach");
    if (!a || a->is_object()) {
        ach.clear();
        if (a)
            for (const auto& [name, val] : a->items()) {
                std::optional<int64_t> lvl = whole_text(name);
                if (!lvl || *lvl < 1 || *lvl > 24) continue;
                if (!val.is_array() || val.size() < 3) continue;
                std::array<int64_t, 3> f{};
                for (size_t i = 0; i < 3; ++i) f[i] = std::clamp<int64_t>(whole(&val[i]).value_or(0), 0, 1);
                ach[name] = f;
            }
    }

    saved_text = _save_text();
    log(fmt("сборка %s (волны по зачистке, пауза %.1f с)", "1.0", 1.0));
    json md = json::object();
    for (const auto& [k, v] : medals) md[k] = v;
    log(fmt("сохранение загружено: денег=%lld уровни=%lld стволов=%d выбран=%lld медали=%s", (long long)money,
            (long long)unlocked, int(owned.size()), (long long)(gun_sel + 1), md.dump().c_str()));
}
