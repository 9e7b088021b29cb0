// The texts of the display setting and the controls and about pages, in the ten languages;
// merged into the language tables.
#pragma once
#include <map>
#include <string>

namespace l10n_data {

// language code → key → text
const std::map<std::string, std::map<std::string, std::string>>& HELP_DATA();

}  // namespace l10n_data
