// The language tables: every text the game shows, by language and key.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace l10n_data {

extern const std::vector<std::string> LANG_ORDER;
extern const std::map<std::string, std::string> LANG_SELF;
// language code → key → text
const std::map<std::string, std::map<std::string, std::string>>& DATA();

}  // namespace l10n_data
