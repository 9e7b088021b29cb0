/*
 * Checks golden text against its recording and, when the two differ, explains the difference by
 * case. compare_golden compares the whole texts first; only on a mismatch does blocks() cut both
 * at their header lines, so that cases can be paired by key and sorted into changed, missing and
 * new. show() then prints the first differing lines of a few changed ones.
 */
#include "compare.h"
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace {

struct Block {
    std::string key;  // the case's name: its header up to the first " | "
    std::vector<std::string> lines;
};

// rfind with position 0 can match only at the start, so this is a prefix test. An output line
// inside a case must not begin with either prefix, or it would open a block of its own.
bool header(const std::string& l) { return l.rfind("== ", 0) == 0 || l.rfind("screen ", 0) == 0; }

// "== demo | --demo" gives the key "== demo"; without the mark the whole line is the key. The
// header is also kept among the lines, so a change behind the mark still counts as a change.
std::vector<Block> blocks(const std::string& text) {
    std::vector<Block> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        if (header(l) || out.empty()) out.push_back({l.substr(0, l.find(" | ")), {}});
        out.back().lines.push_back(l);
    }
    return out;
}

constexpr size_t SHOWN_CASES = 4, SHOWN_LINES = 6;

// The first differing lines of a case, line against line, as recorded (-) and as run now (+).
void show(const Block& want, const Block& got) {
    size_t i = 0;
    while (i < want.lines.size() && i < got.lines.size() && want.lines[i] == got.lines[i]) ++i;
    std::printf("  %s: first difference at its line %zu of %zu\n", want.key.c_str(), i + 1, want.lines.size());
    static const std::string none = "(no line)";
    // Lines are paired by position and never realigned, so one inserted line can make those after
    // it differ too. Equal pairs are skipped without using up the limit.
    for (size_t shown = 0; shown < SHOWN_LINES && (i < want.lines.size() || i < got.lines.size()); ++i) {
        const std::string& w = i < want.lines.size() ? want.lines[i] : none;
        const std::string& g = i < got.lines.size() ? got.lines[i] : none;
        if (w == g) continue;
        std::printf("  - %s\n  + %s\n", w.c_str(), g.c_str());
        ++shown;
    }
}

}  // namespace

bool compare_golden(const std::string& path, const std::string& got) {
    // Binary mode keeps line endings as stored, which the byte for byte comparison needs.
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        std::printf("golden: cannot read %s\n", path.c_str());
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string want = ss.str();
    if (want == got) return true;

    const std::vector<Block> w = blocks(want), g = blocks(got);
    // Holds pointers into `g`, which must stay unchanged while the map is used.
    std::map<std::string, const Block*> by_key;
    for (const Block& b : g) by_key[b.key] = &b;
    std::vector<std::string> missing, added;
    std::vector<std::pair<const Block*, const Block*>> changed;
    std::map<std::string, bool> known;
    for (const Block& b : w) {
        known[b.key] = true;
        auto it = by_key.find(b.key);
        if (it == by_key.end()) missing.push_back(b.key);
        else if (it->second->lines != b.lines) changed.push_back({&b, it->second});
    }
    for (const Block& b : g)
        if (!known.count(b.key)) added.push_back(b.key);
    std::printf("golden: %s differs: %zu of %zu cases changed, %zu missing, %zu new\n", path.c_str(), changed.size(),
                w.size(), missing.size(), added.size());
    for (size_t i = 0; i < changed.size() && i < SHOWN_CASES; ++i) show(*changed[i].first, *changed[i].second);
    if (changed.size() > SHOWN_CASES) {
        std::printf("  and %zu more changed:", changed.size() - SHOWN_CASES);
        // Names up to twelve more: with 20 changed, 4 are shown in full, 12 by name, and ", ..."
        // stands for the rest. The pointer arithmetic drops a leading "== ".
        for (size_t i = SHOWN_CASES; i < changed.size() && i < SHOWN_CASES + 12; ++i)
            std::printf("%s \"%s\"", i > SHOWN_CASES ? "," : "", changed[i].first->key.c_str() + 3 * (changed[i].first->key[0] == '='));
        std::printf("%s\n", changed.size() > SHOWN_CASES + 12 ? ", ..." : "");
    }
    for (size_t i = 0; i < missing.size() && i < SHOWN_CASES; ++i) std::printf("  missing: %s\n", missing[i].c_str());
    for (size_t i = 0; i < added.size() && i < SHOWN_CASES; ++i) std::printf("  new: %s\n", added[i].c_str());
    if (changed.empty() && missing.empty() && added.empty()) std::printf("  the same cases in another order\n");
    return false;
}
