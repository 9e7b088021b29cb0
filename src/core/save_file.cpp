// The save file: one JSON object holding a Progress, in the data folder, rewritten whole on
// every save. Reading is forgiving: anything missing, mistyped or out of range falls back or
// is clamped, and what the game does not know is dropped. A file that is there but does not
// load is copied aside before anything replaces it; one that cannot be read is never saved
// over. Every fault is told through the warning channel.
#include "core/save_file.h"
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <nlohmann/json.hpp>
#include "tables/weapons_data.h"
#include "core/sat.h"
#include "platform/files.h"

using nlohmann::json;

namespace {

// A save that did not load is kept as tarvic_save.damaged-YYYYMMDD-HHMMSS.json: a plain name
// the player can find, and none that the sweep of temporaries ever takes.
constexpr const char* DAMAGED_PREFIX = "tarvic_save.damaged-";
constexpr const char* DAMAGED_EXT = ".json";
constexpr int64_t I64_MAX = sat::MAX;
constexpr size_t LANG_CODE_MAX = 16;
constexpr int64_t LEVELS = 24;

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

// Text that is a whole number and nothing else ("12", " -3 ", "+7") as the JSON number it
// spells; nothing for any other text.
std::optional<json> whole_number_text(const std::string& s) {
    const size_t from = s.find_first_not_of(" \t"), to = s.find_last_not_of(" \t");
    if (from == std::string::npos) return std::nullopt;
    std::string t = s.substr(from, to - from + 1);
    const bool minus = t[0] == '-';
    if (minus || t[0] == '+') t.erase(0, 1);
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    // JSON spells no leading zeros: "007" is 7.
    t.erase(0, std::min(t.find_first_not_of('0'), t.size() - 1));
    json n = json::parse(minus ? "-" + t : t, nullptr, false);
    if (n.is_discarded()) return std::nullopt;
    return n;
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
        const std::string& s = v->get_ref<const std::string&>();
        // Whole-number text is read digit for digit, as the same number written bare would
        // be: through a double it would lose the last digits beyond 2^53.
        if (std::optional<json> n = whole_number_text(s)) return whole(&*n);
        std::optional<double> d = decimal(s);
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

std::string save_text(const Progress& p) {
    json j = json::object();
    j["money"] = p.money;
    j["speed"] = p.speed_lvl;
    j["armor"] = p.armor_lvl;
    j["magnet"] = p.magnet_lvl;
    j["rocket"] = p.rocket_lvl;
    j["unlocked"] = p.unlocked;
    j["medals"] = json::object();
    for (const auto& [k, v] : p.medals) j["medals"][k] = v;
    j["gun"] = weapons_data::weapon(p.gun_sel).name;
    j["weapons"] = json::object();
    for (const auto& [name, lvl] : weapons_data::_owned_named(p.owned)) j["weapons"][name] = lvl;
    j["ach"] = json::object();
    for (const auto& [k, v] : p.ach) j["ach"][k] = json::array({v[0], v[1], v[2]});
    j["sfx"] = p.sfx_on ? 1 : 0;
    j["music"] = p.music_on ? 1 : 0;
    j["sfx_vol"] = p.sfx_vol;
    j["music_vol"] = p.music_vol;
    j["reduce_fx"] = p.reduce_fx ? 1 : 0;
    j["diff"] = p.diff_setting;
    j["lang"] = p.lang_pref;
    // The window's keys only once there is something to keep: a game that never had a window
    // of its own (a browser, a phone) writes the file it always wrote.
    if (p.fullscreen) j["fullscreen"] = 1;
    if (!p.window.empty())
        j["window"] = {{"x", p.window.x}, {"y", p.window.y}, {"w", p.window.w}, {"h", p.window.h}};
    return j.dump();
}

namespace {

// Older files lack both keys: windowed, at the default size. A place with any part missing,
// mistyped or out of range is no place at all; where it lies is checked against the displays
// when the window opens, as they may have changed since.
void read_window(const json& j, Progress& p) {
    p.fullscreen = switch_on(member(j, "fullscreen"), false);
    p.window = {};
    const json* w = member(j, "window");
    if (!w || !w->is_object()) return;
    constexpr int64_t FAR = 1 << 20;  // beyond any desktop's coordinates
    const std::optional<int64_t> x = whole(member(*w, "x")), y = whole(member(*w, "y")), wd = whole(member(*w, "w")),
                                 ht = whole(member(*w, "h"));
    if (!x || !y || !wd || !ht) return;
    if (*x < -FAR || *x > FAR || *y < -FAR || *y > FAR) return;
    if (*wd < WINDOW_MIN || *wd > WINDOW_MAX || *ht < WINDOW_MIN || *ht > WINDOW_MAX) return;
    p.window = {int(*x), int(*y), int(*wd), int(*ht)};
}

}  // namespace

WindowState saved_window(const std::string& dir) {
    std::string text;
    if (dir.empty() || !files::read(files::join(dir, SaveFile::NAME), text)) return {};
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return {};
    Progress p;
    read_window(j, p);
    return {p.fullscreen, p.window};
}

SaveFile::SaveFile(const std::string& dir, Warn warn)
    : path_(dir.empty() ? std::string() : files::join(dir, NAME)), warn_(std::move(warn)) {}

void SaveFile::warn(const std::string& line) const {
    if (warn_) warn_(line);
}

bool SaveFile::save(const Progress& p, std::string& why) {
    if (path_.empty()) {
        why = "there is no data folder to keep it in";
        return false;
    }
    if (!unreadable_.empty()) {
        why = path_ + " could not be read at start-up (" + unreadable_ + ") and is not written over";
        return false;
    }
    if (!damaged_.empty()) {
        std::string copy_why;
        if (!keep_damaged(copy_why)) {
            why = "the damaged " + path_ + " could not be copied aside first (" + copy_why + ")";
            return false;
        }
        warn("the damaged save file " + path_ + " is kept as " + kept_as_);
    }
    std::string text = save_text(p);
    // Written beside the old file and renamed over it, so a crash mid-write keeps the
    // old progress.
    std::string step;
    if (!files::write_atomic(path_, text, &step)) {
        why = path_ + ": " + step;
        return false;
    }
    saved_text_ = std::move(text);
    return true;
}

bool SaveFile::keep_damaged(std::string& why) {
    std::string name = files::keep_copy_beside(path_, DAMAGED_PREFIX, DAMAGED_EXT, damaged_, &why);
    if (name.empty()) return false;
    kept_as_ = std::move(name);
    damaged_.clear();
    note_due_ = true;
    return true;
}

bool SaveFile::load(Progress& p) {
    std::string text;
    const std::string& path = path_;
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
        saved_text_ = save_text(p);
        if (path.empty()) return false;
        // No file there at all (ENOTDIR: a part of the folder's path is a file) is a new game.
        if (!ok && err != ENOENT && err != ENOTDIR) {
            // Not even read: what it holds is unknown, so nothing is written over it.
            unreadable_ = err == EINVAL ? "not a regular file" : std::strerror(err);
            note_due_ = true;
            warn("save file " + path + " cannot be read (" + unreadable_ +
                 "); starting a new game, which will not be saved over it");
        } else if (ok && text.find_first_not_of(" \t\r\n") == std::string::npos) {
            warn("save file " + path + " is empty; starting a new game");
        } else if (ok) {
            damaged_ = std::move(text);
            std::string why;
            if (keep_damaged(why)) {
                warn("save file " + path + " did not load (" + fault + "); kept it as " + kept_as_ +
                     " and started a new game");
            } else {
                note_due_ = true;
                warn("save file " + path + " did not load (" + fault + ") and could not be copied aside (" + why +
                     "); starting a new game, which will not replace it");
            }
        }
        return false;
    }
    p.sfx_on = switch_on(member(j, "sfx"), true);
    p.music_on = switch_on(member(j, "music"), true);
    p.reduce_fx = switch_on(member(j, "reduce_fx"), false);  // older files lack it
    read_window(j, p);
    // Older files lack the volumes too: full, as before there were any. Held at the ends and
    // put on the nearest step, so the bar and its steps agree.
    auto volume = [&](const char* key) {
        const int64_t v = std::clamp<int64_t>(whole_or(j, key, Progress::VOL_MAX), 0, Progress::VOL_MAX);
        return (v + Progress::VOL_STEP / 2) / Progress::VOL_STEP * Progress::VOL_STEP;
    };
    p.sfx_vol = volume("sfx_vol");
    p.music_vol = volume("music_vol");

    // What the game does not know is dropped here, with a line for each kind of it: kept, it
    // would be printed and written out again at every save, however large.
    const json* l = member(j, "lang");
    p.lang_pref.clear();
    if (l && l->is_string()) {
        const std::string& code = l->get_ref<const std::string&>();
        if (code.empty() || lang_code(code)) p.lang_pref = code;
        else warn("save file: a language code of " + plural(code.size(), "character", "characters") + " dropped");
    }

    p.diff_setting = std::clamp<int64_t>(whole_or(j, "diff", 2), 1, 3);
    p.money = whole_or(j, "money", 0);
    // Negative upgrade levels would leave the ship without hit points or steer it
    // backwards: they are floored at 0. Levels above 10 are kept as written.
    p.speed_lvl = std::max<int64_t>(0, whole_or(j, "speed", 0));
    p.armor_lvl = std::max<int64_t>(0, whole_or(j, "armor", 0));
    p.magnet_lvl = std::max<int64_t>(0, whole_or(j, "magnet", 0));
    p.rocket_lvl = std::clamp<int64_t>(whole_or(j, "rocket", 0), 0, 10);
    p.unlocked = std::clamp<int64_t>(whole_or(j, "unlocked", 1), 1, 24);

    p.gun_sel = 0;
    p.owned.clear();
    const json* w = member(j, "weapons");
    if (w && w->is_object()) {
        for (const auto& [name, val] : w->items()) {
            std::optional<int64_t> lvl = whole(&val);
            if (!lvl) continue;
            // Older files keyed weapons by their index in a longer, retired list.
            int64_t idx = is_whole_text(name) ? weapons_data::_gun_idx_from_old(*whole_text(name))
                                              : weapons_data::_gun_idx_by_name(name);
            if (idx < 0) continue;
            p.owned[idx] = std::clamp<int64_t>(*lvl, 0, 10);
        }
    }
    if (!p.owned.count(0)) p.owned[0] = 0;

    const json* g = member(j, "gun");
    if (g && g->is_string()) {
        p.gun_sel = std::max<int64_t>(0, weapons_data::_gun_idx_by_name(g->get<std::string>()));
    } else {
        std::optional<int64_t> old = whole(g);
        p.gun_sel = std::max<int64_t>(0, weapons_data::_gun_idx_from_old(old.value_or(0)));
    }
    if (!p.owned.count(p.gun_sel)) p.gun_sel = 0;

    const json* m = member(j, "medals");
    if (!m || m->is_object()) {
        p.medals.clear();
        size_t dropped = 0;
        if (m)
            for (const auto& [name, val] : m->items()) {
                std::optional<std::string> key = level_key(name);
                if (!key) { ++dropped; continue; }
                int64_t n = std::clamp<int64_t>(whole(&val).value_or(0), 0, 3);
                if (n > 0) p.medals[*key] = std::max(p.medals[*key], n);
            }
        if (dropped) warn("save file: " + plural(dropped, "medal", "medals") + " of no level 1..24 dropped");
    }

    const json* a = member(j, "ach");
    if (!a || a->is_object()) {
        p.ach.clear();
        size_t dropped = 0;
        if (a)
            for (const auto& [name, val] : a->items()) {
                std::optional<std::string> key = level_key(name);
                if (!key || !val.is_array() || val.size() < 3) { ++dropped; continue; }
                std::array<int64_t, 3>& f = p.ach[*key];
                for (size_t i = 0; i < 3; ++i)
                    f[i] = std::max(f[i], std::clamp<int64_t>(whole(&val[i]).value_or(0), 0, 1));
            }
        if (dropped)
            warn("save file: " + plural(dropped, "achievement entry", "achievement entries") +
                 " of no level 1..24 or without three flags dropped");
    }

    saved_text_ = save_text(p);
    return true;
}
