// The text of --help: the switches grouped as the README lists them. The manual page is made
// from the same table (tools/manpage), so the two never drift apart.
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
// "X.Y.Z" alone.
const char* version();

// One line of the table: the switches (a new line where they wrap) and what they do, broken
// into lines as --help prints them.
struct Entry {
    const char* names;
    const char* what;
};
struct Group {
    const char* title;
    std::vector<Entry> entries;
};
// The usage line, then the paragraph under it (lines as --help prints them).
const char* usage();
const char* intro();
const std::vector<Group>& groups();

// The whole of --help, laid out from the table above.
const char* text();

}  // namespace help
