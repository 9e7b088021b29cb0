// The manual page is set from the --help table: nothing --help lists may be missing from it.
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include "core/help.h"
#include "manpage.h"

namespace {

// Every switch and variable the help text names, in its text or its descriptions.
std::set<std::string> named_in_help() {
    const std::string text = help::text();
    std::set<std::string> names;
    std::regex word("(?:^|[\\s(])(--?[a-z][a-z0-9]*(?:=[A-Za-z0-9@]+)?|[A-Z][A-Z_]+=[A-Za-z0-9.]+)");
    for (std::sregex_iterator it(text.begin(), text.end(), word), end; it != end; ++it) names.insert((*it)[1].str());
    return names;
}

}  // namespace

TEST(ManPage, NamesEverySwitchAndVariableTheHelpNames) {
    const std::set<std::string> names = named_in_help();
    for (const char* sure : {"--shot=PATH", "--resize=WxH@S", "-h", "--version", "--uiflow=replay", "--beamtest",
                             "TARVIC_KEEP_SCRATCH=1", "SDL_AUDIODRIVER=dummy"})
        ASSERT_TRUE(names.count(sure)) << sure << ": the help text was not read whole";
    ASSERT_GT(names.size(), 70u);
    const std::string page = manpage::render();
    for (const std::string& n : names) EXPECT_NE(page.find(manpage::escape(n)), std::string::npos) << n;
}

TEST(ManPage, EachGroupIsASectionInTheHelpsOrder) {
    const std::string page = manpage::render();
    size_t at = page.find(".SH OPTIONS\n");
    ASSERT_NE(at, std::string::npos);
    for (const help::Group& g : help::groups()) {
        std::string heading = std::string(g.title) == "Environment" ? ".SH ENVIRONMENT\n" : ".SS " + manpage::escape(g.title) + "\n";
        size_t found = page.find(heading);
        ASSERT_NE(found, std::string::npos) << heading;
        EXPECT_GT(found, at) << heading << " is out of order";
        at = found;
        // Each entry a tagged paragraph with its switches in bold.
        for (const help::Entry& e : g.entries)
            EXPECT_NE(page.find(".TP\n.B " + manpage::escape(e.names) + "\n" + manpage::escape(e.what) + "\n"),
                      std::string::npos) << e.names;
    }
    EXPECT_EQ(page.rfind(".TH TARVIC 6 ", 0), 0u);
    EXPECT_NE(page.find(std::string("\"tarvic ") + help::version() + "\""), std::string::npos);
}

TEST(ManPage, NoLineIsReadAsARequestItDidNotMean) {
    const std::set<std::string> requests = {".TH", ".SH", ".SS", ".TP", ".B", ".I", ".PP"};
    std::istringstream in(manpage::render());
    int lines = 0;
    for (std::string l; std::getline(in, l); ++lines) {
        EXPECT_NE(l.rfind('\'', 0), 0u) << l;
        if (l.rfind('.', 0) == 0) {
            EXPECT_TRUE(requests.count(l.substr(0, l.find(' ')))) << l;
        }
    }
    EXPECT_GT(lines, 80);
}

TEST(ManPage, EscapesWhatRoffReadsAsItsOwn) {
    struct Case { const char* in; const char* want; };
    const Case cases[] = {
        {"--level=N", "\\-\\-level=N"},                    // a minus sign, not a hyphen
        {".hidden", "\\&.hidden"},                         // a request at the line's start
        {"'quoted", "\\(aqquoted"},                          // nor an apostrophe
        {"it's 1.5", "it\\(aqs 1.5"},
        {"a\\b", "a\\eb"},                                 // a backslash starts an escape
        {"two\nlines", "two lines"},                       // --help's line breaks are roff's to make
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(manpage::escape(c.in), c.want) << c.in;
}
