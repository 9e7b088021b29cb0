/*
 * Turns a locale code into a language that has a table, and finds texts by key with fallbacks.
 * Codes pass through resolve and normalize before they reach the tables in l10n_data, and an empty
 * code in the text lookups stands for the shared current language, which set_lang changes. The
 * lookups return copies, so a text already taken does not follow a later change of language.
 */
#include "l10n/l10n.h"
#include <algorithm>
#include <map>
#include "l10n/l10n_data.h"

namespace l10n {

const char* const FALLBACK = "en";
std::string current = "en";

static const std::map<std::string, std::string> ALIAS = {
    {"in", "id"}, {"iw", "he"}, {"pt_br", "pt"}, {"pt_pt", "pt"}, {"nb", "no"}};

// Tries the whole code first, then an alias, then the part before the first underscore: "de-AT"
// becomes de_at and ends as de, and "in_ID" goes through the alias of its base to id. An empty
// result means no match.
std::string resolve(const std::string& code) {
    std::string c;
    for (char ch : code) c += (ch == '-') ? '_' : char((ch >= 'A' && ch <= 'Z') ? ch - 'A' + 'a' : ch);
    size_t b = c.find_first_not_of(" \t\r\n");
    size_t e = c.find_last_not_of(" \t\r\n");
    c = (b == std::string::npos) ? "" : c.substr(b, e - b + 1);
    if (c.empty()) return "";
    const auto& data = l10n_data::DATA();
    if (data.count(c)) return c;
    std::string base = c.substr(0, c.find('_'));
    if (ALIAS.count(c)) base = ALIAS.at(c);
    else if (ALIAS.count(base)) base = ALIAS.at(base);
    return data.count(base) ? base : "";
}

std::string normalize(const std::string& code) {
    std::string r = resolve(code);
    return r.empty() ? FALLBACK : r;
}

std::string detect(const std::vector<std::string>& system_locales) {
    return normalize(system_locales.empty() ? std::string() : system_locales.front());
}

void set_lang(const std::string& code) { current = normalize(code); }

std::string next_lang(const std::string& code) {
    const auto& order = l10n_data::LANG_ORDER;
    auto it = std::find(order.begin(), order.end(), normalize(code));
    // The iterator steps inside the condition, so an unlisted language and the last one both wrap
    // to the first.
    if (it == order.end() || ++it == order.end()) return order.front();
    return *it;
}

std::string prev_lang(const std::string& code) {
    const auto& order = l10n_data::LANG_ORDER;
    auto it = std::find(order.begin(), order.end(), normalize(code));
    if (it == order.end() || it == order.begin()) return order.back();
    return *--it;
}

std::string self_name(const std::string& code) {
    std::string n = normalize(code);
    auto it = l10n_data::LANG_SELF.find(n);
    if (it != l10n_data::LANG_SELF.end()) return it->second;
    std::string up;
    for (char ch : n) up += char((ch >= 'a' && ch <= 'z') ? ch - 'a' + 'A' : ch);
    return up;
}

static const std::map<std::string, std::string>* table(const std::string& code) {
    const auto& data = l10n_data::DATA();
    // Empty has to be caught before normalize, which would turn it into English instead of the
    // current language.
    auto it = data.find(code.empty() ? current : normalize(code));
    return it == data.end() ? nullptr : &it->second;
}

static const std::string* lookup(const std::map<std::string, std::string>* t, const std::string& key) {
    if (!t) return nullptr;
    auto it = t->find(key);
    return it == t->end() ? nullptr : &it->second;
}

// Has no fallback: a missing text comes back empty, which is how hint knows to try the next
// source.
std::string maybe(const std::string& key, const std::string& code) {
    const std::string* s = lookup(table(code), key);
    return s ? *s : "";
}

std::string tx(const std::string& key, const std::string& code) {
    // The chosen language, then English, then the key itself: a missing text never hides a label.
    if (const std::string* s = lookup(table(code), key)) return *s;
    const auto& data = l10n_data::DATA();
    auto en = data.find(FALLBACK);
    if (const std::string* s = lookup(en == data.end() ? nullptr : &en->second, key)) return *s;
    return key;
}

std::string hint(const std::string& key, InputDevice d, const std::string& code) {
    const char* suffix = d == InputDevice::Keys ? "_key" : d == InputDevice::Pad ? "_pad" : nullptr;
    if (suffix) {
        std::string s = maybe(key + suffix, code);
        // English device text comes before the language's own touch text, so a keyboard player is
        // not told to tap.
        if (s.empty()) s = maybe(key + suffix, FALLBACK);
        if (!s.empty()) return s;
    }
    return tx(key, code);
}

}  // namespace l10n
