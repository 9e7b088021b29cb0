// The text of --help: the switches grouped as the README lists them.
#pragma once
#include <string>
#include <vector>

namespace help {

// True when the command line asks for the help text (--help or -h anywhere).
bool wanted(const std::vector<std::string>& args);
// True when it asks for the version (--version anywhere, and no help).
bool version_wanted(const std::vector<std::string>& args);
// "tarvic X.Y.Z" and a new line: the version the build was made as.
std::string version_line();
// "X.Y.Z" alone, as the about page shows it.
std::string version();

const char* text();

}  // namespace help
