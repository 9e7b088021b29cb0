// Numbers as each language writes them: the decimal mark and the grouping of thousands.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "l10n/l10n_data.h"
#include "l10n/numbers.h"

using l10n::decimal;
using l10n::grouped;

TEST(Numbers, MoneyIsGroupedByThousandsAsEachLanguageWritesIt) {
    struct Case { const char* lang; int64_t n; const char* want; };
    const Case cases[] = {
        {"en", 987654, "987,654"}, {"ru", 987654, "987 654"}, {"pl", 987654, "987 654"},
        {"es", 987654, "987.654"}, {"pt", 987654, "987.654"}, {"de", 987654, "987.654"},
        {"fr", 987654, "987 654"}, {"it", 987654, "987.654"}, {"tr", 987654, "987.654"},
        {"id", 987654, "987.654"},
        // Where the groups start: three digits stay whole; Polish and Spanish leave four whole.
        {"en", 0, "0"}, {"en", 999, "999"}, {"en", 1000, "1,000"}, {"de", 9876, "9.876"},
        {"pl", 9876, "9876"}, {"es", 9876, "9876"}, {"pl", 10000, "10 000"}, {"es", 10000, "10.000"},
        {"en", 1234567, "1,234,567"}, {"fr", 100000, "100 000"},
        // Negative numbers and the ends of the range, where a naive negation wraps.
        {"en", -1234, "-1,234"}, {"en", -5, "-5"},
        {"en", std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
        {"de", std::numeric_limits<int64_t>::min(), "-9.223.372.036.854.775.808"},
        // A regional code follows its language; an unknown one writes English.
        {"pt_BR", 12345, "12.345"}, {"xx", 12345, "12,345"},
    };
    for (const Case& c : cases) EXPECT_EQ(grouped(c.n, c.lang), c.want) << c.lang << " " << c.n;
}

TEST(Numbers, TheDecimalMarkFollowsTheLanguage) {
    struct Case { const char* lang; double v; int places; const char* want; };
    const Case cases[] = {
        {"en", 1.3, 1, "1.3"}, {"ru", 1.3, 1, "1,3"}, {"pl", 1.5, 1, "1,5"}, {"es", 1.6, 1, "1,6"},
        {"pt", 1.3, 1, "1,3"}, {"de", 1.3, 1, "1,3"}, {"fr", 1.3, 1, "1,3"}, {"it", 1.3, 1, "1,3"},
        {"tr", 1.3, 1, "1,3"}, {"id", 1.3, 1, "1,3"},
        // Rounded to the places asked; none leaves no mark at all.
        {"de", 1.26, 1, "1,3"}, {"de", 2.0, 0, "2"}, {"en", 0.0, 2, "0.00"},
        // What cannot be written is written as nothing at all.
        {"en", std::nan(""), 1, "0.0"}, {"fr", std::numeric_limits<double>::infinity(), 1, "0,0"},
    };
    for (const Case& c : cases) EXPECT_EQ(decimal(c.v, c.places, c.lang), c.want) << c.lang << " " << c.v;
}

TEST(Numbers, EveryLanguageHasItsOwnStyle) {
    // A language added to the tables without a style would silently write English numbers.
    for (const std::string& l : l10n_data::LANG_ORDER) {
        if (l == "en") continue;
        EXPECT_NE(decimal(1.5, 1, l) + grouped(1234567, l), decimal(1.5, 1, "en") + grouped(1234567, "en")) << l;
    }
}
