// Numbers as each language writes them: its decimal mark (X1,3 or X1.3) and its grouping of
// thousands (987 654, 987,654 or 987.654). The font has no narrow space: a plain one groups.
#pragma once
#include <cstdint>
#include <string>

namespace l10n {

// A whole number grouped by thousands, in the language (the current one if none given).
std::string grouped(int64_t n, const std::string& code = "");
// A number with `places` decimals and the language's decimal mark.
std::string decimal(double v, int places, const std::string& code = "");

}  // namespace l10n
