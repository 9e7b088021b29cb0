// printf-style formatting into a std::string, for diagnostic lines.
#pragma once
#include <string>

std::string fmt(const char* f, ...) __attribute__((format(printf, 1, 2)));
std::string bool_str(bool b);  // "true" / "false"
