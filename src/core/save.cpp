// The save file: one JSON object in the per-user data folder, rewritten whole on every
// save. Reading is forgiving: anything missing, mistyped or out of range falls back or is
// clamped, and what the game does not know is dropped. A file that is there but does not load
// is copied aside before anything replaces it; one that cannot be read is never saved over.
// The player hears of both, and of every write that fails.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <nlohmann/json.hpp>
#include "combat/weapons_data.h"
#include "core/format.h"
#include "core/game.h"
#include "core/sat.h"
#include "gfx/colors.h"
#include "l10n/l10n.h"
#include "platform/files.h"

using nlohmann::json;

namespace {

constexpr const char* SAVE_NAME = "tarvic_save.json";
// A save that did not load is kept as tarvic_save.damaged-YYYYMMDD-HHMMSS.json: a plain name
// the player can find, and none that the sweep of temporaries ever takes.
constexpr const char* DAMAGED_PREFIX = "tarvic_save.damaged-";
constexpr const char* DAMAGED_EXT = ".json";
constexpr int64_t I64_MAX = sat::MAX;
constexpr size_t LANG_CODE_MAX = 16;
constexpr int64_t LEVELS = 24;
// The save's banners: a failed write where the shop's messages go; the news of a damaged or
// unreadable file under the title's items, for long enough to read the file's name.
constexpr double FAIL_LIFE = 3.0, NOTE_LIFE = 6.0, TITLE_NOTE_Y = 400;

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
        // Nothing the game writes is beyond the signed range: a larger whole number is no
        // number of ours.
        if (v->is_number_unsigned()) {
            uint64_t u = v->get<uint64_t>();
            if (u > uint64_t(I64_MAX)) return std::nullopt;
            return int64_t(u);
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

// A switch: any number other than zero is on (0.5 too); no number at all takes the default.
bool switch_on(const json* v, bool dflt) {
    if (v && v->is_number_float()) return v->get<double>() != 0;
    if (v && v->is_string()) {
        std::optional<double> d = decimal(v->get_ref<const std::string&>());
        return d ? *d != 0 : dflt;
    }
    std::optional<int64_t> n = whole(v);
    return n ? *n != 0 : dflt;
}

// A member name that reads as a level number, as the game writes it ("03" and "3.0" are "3").
std::optional<std::string> level_key(const std::string& name) {
    std::optional<int64_t> lvl = whole_text(name);
    if (!lvl || *lvl < 1 || *lvl > LEVELS) return std::nullopt;
    return std::to_string(*lvl);
}

// A language code as a locale names one: a few letters, '-' and '_' ("pt-BR", "zh_Hant").
bool lang_code(const std::string& s) {
    if (s.empty() || s.size() > LANG_CODE_MAX) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_')) return false;
    return true;
}

std::string plural(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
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
    std::string why;
    if (_write_save(why)) return;
    // The progress stays in memory, and saved_text still says what the file holds, so the
    // next save and the quit try again.
    warn("progress not saved: " + why);
    save_fail_due = true;
}

bool Game::_write_save(std::string& why) {
    const std::string path = _save_path();
    if (path.empty()) {
        why = "there is no data folder to keep it in";
        return false;
    }
    if (!save_unreadable.empty()) {
        why = path + " could not be read at start-up (" + save_unreadable + ") and is not written over";
        return false;
    }
    if (!save_damaged.empty()) {
        std::string copy_why;
        if (!_keep_damaged(copy_why)) {
            why = "the damaged " + path + " could not be copied aside first (" + copy_why + ")";
            return false;
        }
        warn("the damaged save file " + path + " is kept as " + save_kept_as);
    }
    std::string text = _save_text();
    // Written beside the old file and renamed over it, so a crash mid-write keeps the
    // old progress.
    std::string step;
    if (!files::write_atomic(path, text, &step)) {
        why = path + ": " + step;
        return false;
    }
    saved_text = std::move(text);
    return true;
}

bool Game::_keep_damaged(std::string& why) {
    std::string name = files::keep_copy_beside(_save_path(), DAMAGED_PREFIX, DAMAGED_EXT, save_damaged, &why);
    if (name.empty()) return false;
    save_kept_as = std::move(name);
    save_damaged.clear();
    save_note_due = true;
    return true;
}

void Game::_save_notices() {
    const double title_y = _sy(TITLE_NOTE_Y);
    if (save_fail_due) {
        save_fail_due = false;
        _banner(l10n::tx("save_failed"), COL_DANGER, 2, screen == Screen::Title ? title_y : _banner_y(), FAIL_LIFE);
        return;
    }
    // The news of the file found at start-up waits for the title and for the banner showing.
    if (!save_note_due || screen != Screen::Title || banner_life > 0) return;
    save_note_due = false;
    if (!save_kept_as.empty())
        _banner(l10n::tx("save_kept"), COL_DANGER, 2, title_y, NOTE_LIFE, save_kept_as);
    else
        _banner(l10n::tx("save_unreadable"), COL_DANGER, 2, title_y, NOTE_LIFE, l10n::tx("save_wont"));
}

void Game::finish() {
    // Only what changed: a damaged file stays as it was until there is progress to keep.
    if (_save_text() != saved_text) _save();
}

void Game::_load_save() {
    std::string text;
    std::string path = _save_path();
    json j;
    int err = 0;
    bool ok = !path.empty() && files::read(path, text, &err);
    const char* fault = nullptr;  // why a file that is there did not load
    if (ok) {
        j = json::parse(text, nullptr, false);  // no exceptions: a bad file is discarded
        if (j.is_discarded()) fault = "not JSON";
        else if (!j.is_object()) fault = "not a JSON object";
    }
    if (!ok || fault) {
        lang = l10n::detect(plat.preferred_locales());
        saved_text = _save_text();
        if (path.empty()) return;
        // No file there at all (ENOTDIR: a part of the folder's path is a file) is a new game.
        if (!ok && err != ENOENT && err != ENOTDIR) {
            // Not even read: what it holds is unknown, so nothing is written over it.
            save_unreadable = err == EINVAL ? "not a regular file" : std::strerror(err);
            save_note_due = true;
            warn("save file " + path + " cannot be read (" + save_unreadable +
                 "); starting a new game, which will not be saved over it");
        } else if (ok && text.find_first_not_of(" \t\r\n") == std::string::npos) {
            warn("save file " + path + " is empty; starting a new game");
        } else if (ok) {
            save_damaged = std::move(text);
            std::string why;
            if (_keep_damaged(why)) {
                warn("save file " + path + " did not load (" + fault + "); kept it as " + save_kept_as +
                     " and started a new game");
            } else {
                save_note_due = true;
                warn("save file " + path + " did not load (" + fault + ") and could not be copied aside (" + why +
                     "); starting a new game, which will not replace it");
            }
        }
        return;
    }
    sfx_on = switch_on(member(j, "sfx"), true);
    music_on = switch_on(member(j, "music"), true);

    // What the game does not know is dropped here, with a line for each kind of it: kept, it
    // would be printed and written out again at every save, however large.
    const json* l = member(j, "lang");
    lang_pref.clear();
    if (l && l->is_string()) {
        const std::string& code = l->get_ref<const std::string&>();
        if (code.empty() || lang_code(code)) lang_pref = code;
        else warn("save file: a language code of " + plural(code.size(), "character", "characters") + " dropped");
    }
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
    weapon_idx = gun_sel;

    const json* m = member(j, "medals");
    if (!m || m->is_object()) {
        medals.clear();
        size_t dropped = 0;
        if (m)
            for (const auto& [name, val] : m->items()) {
                std::optional<std::string> key = level_key(name);
                if (!key) { ++dropped; continue; }
                int64_t n = std::clamp<int64_t>(whole(&val).value_or(0), 0, 3);
                if (n > 0) medals[*key] = std::max(medals[*key], n);
            }
        if (dropped) warn("save file: " + plural(dropped, "medal", "medals") + " of no level 1..24 dropped");
    }

    const json* a = member(j, "ach");
    if (!a || a->is_object()) {
        ach.clear();
        size_t dropped = 0;
        if (a)
            for (const auto& [name, val] : a->items()) {
                std::optional<std::string> key = level_key(name);
                if (!key || !val.is_array() || val.size() < 3) { ++dropped; continue; }
                std::array<int64_t, 3>& f = ach[*key];
                for (size_t i = 0; i < 3; ++i)
                    f[i] = std::max(f[i], std::clamp<int64_t>(whole(&val[i]).value_or(0), 0, 1));
            }
        if (dropped)
            warn("save file: " + plural(dropped, "achievement entry", "achievement entries") +
                 " of no level 1..24 or without three flags dropped");
    }

    saved_text = _save_text();
    log(fmt("сборка %s (волны по зачистке, пауза %.1f с)", "1.0", 1.0));
    json md = json::object();
    for (const auto& [k, v] : medals) md[k] = v;
    log(fmt("сохранение загружено: денег=%lld уровни=%lld стволов=%d выбран=%lld медали=%s", (long long)money,
            (long long)unlocked, int(owned.size()), (long long)(gun_sel + 1), md.dump().c_str()));
}
