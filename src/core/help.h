// The text of --help: the switches grouped as the README lists them.
#pragma once
#include <string>
#include <vector>

namespace help {

// True when the command line asks for the help text (--help or -h anywhere).
bool wanted(const std::vector<std::string>& args);

const char* text();

}  // namespace help
