// Compares golden text with its recording, case by case, and prints a short diff.
#pragma once
#include <string>

// True when `got` is byte for byte the file at `path`; otherwise prints which cases differ and
// their first differing lines.
bool compare_golden(const std::string& path, const std::string& got);
