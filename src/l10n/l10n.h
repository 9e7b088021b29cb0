// Text lookup by key, with the current language and fallbacks to English and to the key.
#pragma once
#include <string>
#include <vector>

namespace l10n {

extern const char* const FALLBACK;  // "en"
extern std::string current;

std::string resolve(const std::string& code);
std::string normalize(const std::string& code);
// The first of the system's preferred locales, normalised; none means English.
std::string detect(const std::vector<std::string>& system_locales);
void set_lang(const std::string& code);
std::string next_lang(const std::string& code);
std::string prev_lang(const std::string& code);  // the other way round
std::string self_name(const std::string& code);
std::string tx(const std::string& key, const std::string& code = "");
std::string maybe(const std::string& key, const std::string& code = "");

}  // namespace l10n
