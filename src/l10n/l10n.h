// Text lookup by key, with the current language and fallbacks to English and to the key.
#pragma once
#include <string>
#include <vector>
#include "platform/input.h"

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
// A hint for the device the player uses: the key's "_key" or "_pad" text where the language
// has one, else the touch text (TAP, PRESS BACK).
std::string hint(const std::string& key, InputDevice d, const std::string& code = "");

}  // namespace l10n
