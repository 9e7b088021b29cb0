#include "l10n/numbers.h"
#include <cmath>
#include <cstdio>
#include <map>
#include "l10n/l10n.h"

namespace l10n {

namespace {

struct Style {
    char decimal;     // the decimal mark
    char group;       // between groups of three digits
    int min_digits;   // the shortest number that is grouped (Polish and Spanish leave 9876 whole)
};

const Style& style(const std::string& code) {
    static const std::map<std::string, Style> styles = {
        {"en", {'.', ',', 4}}, {"ru", {',', ' ', 4}}, {"pl", {',', ' ', 5}}, {"es", {',', '.', 5}},
        {"pt", {',', '.', 4}}, {"de", {',', '.', 4}}, {"fr", {',', ' ', 4}}, {"it", {',', '.', 4}},
        {"tr", {',', '.', 4}}, {"id", {',', '.', 4}},
    };
    auto it = styles.find(code.empty() ? current : normalize(code));
    return it == styles.end() ? styles.at(FALLBACK) : it->second;
}

}  // namespace

std::string grouped(int64_t n, const std::string& code) {
    const Style& st = style(code);
    // The magnitude as unsigned, so the most negative number has one too.
    const uint64_t mag = n < 0 ? uint64_t(0) - uint64_t(n) : uint64_t(n);
    const std::string digits = std::to_string(mag);
    std::string out;
    const bool group = int(digits.size()) >= st.min_digits;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (group && i > 0 && (digits.size() - i) % 3 == 0) out += st.group;
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

std::string decimal(double v, int places, const std::string& code) {
    if (!std::isfinite(v)) v = 0;
    if (places < 0) places = 0;
    if (places > 6) places = 6;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", places, v);
    std::string s = buf;
    const size_t dot = s.find('.');
    if (dot != std::string::npos) s[dot] = style(code).decimal;
    return s;
}

}  // namespace l10n
