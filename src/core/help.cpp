/*
 * Answers whether the command line asks for help or the version, and builds the text for both. The
 * switches are a table of string literals in groups(); lay_out() sets usage(), intro() and then
 * the groups under one another, names on the left and descriptions on the right, and text() keeps
 * that result. The functions here only return answers and strings: none of them prints or exits.
 */
#include "core/help.h"

namespace help {

// The whole argument has to match, at whatever position: "--help=x" does not count.
bool wanted(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

// Help wins: with both --help and --version given this is false, in whichever order they stand.
bool version_wanted(const std::vector<std::string>& args) {
    if (wanted(args)) return false;
    for (const std::string& a : args)
        if (a == "--version") return true;
    return false;
}

const char* version() { return TARVIC_VERSION; }

std::string version_line() { return std::string("tarvic ") + TARVIC_VERSION + "\n"; }

const char* usage() { return "usage: tarvic [SWITCH...]"; }

const char* intro() {
    return "A neon pixel-art vertical shoot-'em-up. Without switches it opens the title screen.\n"
           "Arguments that are not switches are ignored; a later switch overrides an earlier one.\n"
           "Every switch but those of Screenshot and Window, --lang and --help plays on a\n"
           "scratch copy of the save (a folder under $TMPDIR, removed at exit): the player's\n"
           "save stays as it was.";
}

// Keep in step with the README's "Switches": one heading per group, in the same order.
const std::vector<Group>& groups() {
    // Built on the first call and kept, so the returned reference stays valid. Nothing wraps these
    // texts: a long one is broken by hand with \n, and the layout indents what follows, so the
    // literals carry no leading blanks.
    static const std::vector<Group> table = {
        {"Screenshot",
         {{"--shot=PATH --after=S", "take a PNG screenshot after S seconds (at least 0.5,\n"
                                    "default 6), print its line, quit"}}},
        {"Window",
         {{"--window=WxH --fullscreen", "window size in pixels (default 9:16 at about 85 % of the\n"
                                        "display height); desktop fullscreen"},
          {"--resize=WxH@S", "ask for a window of W x H after S seconds (a test of the\n"
                             "relayout)"}}},
        {"Where to start",
         {{"--level=N --diff=N --wave=N", "level N (1..24), difficulty N (1..3), wave N"},
          {"--wpn=N --upg=N", "select weapon N (1..10); set every upgrade and gun level to N"},
          {"--hangar --shop --settings --levels --arsenal --cursor=N --result",
           "start on that screen (--shop with 600 coins)"},
          {"--controls --about", "start on the controls or the about page (back: the settings)"},
          {"--lang=CODE", "language for this start (en ru pl es pt de fr it tr id),\n"
                          "not saved"},
          {"--fakeprogress", "fake progress at start-up"}}},
        {"Play",
         {{"--auto --demo --boss --god --fast", "autopilot run; autopilot; start at the boss; no damage;\n"
                                                "short waves"},
          {"--noside --norhythm --nolayers", "no side rockets; nothing waits for the beat; music as one mix"},
          {"--group=ID --form=ID --single=ID", "force a squadron, formation or lone-attacker scheme"},
          {"--fxdemo", "effects demo during play"}}},
        {"Diagnostics",
         {{"--levelinfo --roster --masktest", "print the level's figures, its wave roster, the boss\n"
                                              "hit-mask probes"},
          {"--stats --kills --sndlog --rhythmlog --sidelog --arsdebug --achlog --attdebug",
           "diagnostic lines"}}},
        {"Test drivers",
         {{"--titletest --flowtest --esctest --goback --uiflow --uiflow=replay --replaytest",
           "scripted menu drivers that print what they see"},
          {"--idletest --touchtest --deathtest --bosstest --bigtest --bigshow --achtest\n"
           "--magnettest --rockettest --beamtest",
           "scripted play drivers"},
          {"--buytest --shopauto --arsenaltest --swipetest --settings --tapcheck",
           "shop and settings drivers (--tapcheck really resets the\n"
           "progress, of the scratch copy)"},
          {"--soundtest", "plays every effect, prints what it heard, quits"}}},
        {"This text",
         {{"--help -h", "print this and quit, without opening a window"},
          {"--version", "print \"tarvic\" and the version and quit"}}},
        {"Environment",
         {{"BAL_METRIC=NAME", "the balance log file in bal-logs/ of the data folder (default\n"
                              "metrics.log)"},
          {"TMPDIR=DIR", "where scratch copies of the save go (default /tmp)"},
          {"TARVIC_KEEP_SCRATCH=1", "keep the scratch copy after the exit"},
          {"SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
           "run headless (with --shot), e.g. on a machine without a display"}}},
    };
    return table;
}

namespace {

// Switches start two columns in, what they do at column 29; switches too wide for that put
// it on the next line.
constexpr size_t INDENT = 2, WHAT_AT = 29;

// What a switch does, from its first line on; the lines after it line up under the first.
void add_what(std::string& out, const char* what) {
    // Expects out to stand at column WHAT_AT already; only the lines after the first are indented
    // here. The final newline is added below, so a text ending in \n would leave a line of blanks.
    for (const char* c = what; *c; ++c) {
        out += *c;
        if (*c == '\n') out.append(WHAT_AT, ' ');
    }
    out += '\n';
}

std::string lay_out() {
    // Neither usage() nor intro() ends in a newline, so both get theirs here.
    std::string out = std::string(usage()) + "\n" + intro() + "\n";
    for (const Group& g : groups()) {
        out += std::string("\n") + g.title + "\n";
        for (const Entry& e : g.entries) {
            std::string lead(INDENT, ' ');
            // Length of the last line of the names, without its indent: the description can only
            // follow on that line, so earlier ones do not count. Bytes are counted, so the columns
            // line up only while the names are ASCII.
            size_t last_len = 0;
            for (const char* c = e.names; *c; ++c) {
                lead += *c;
                last_len = *c == '\n' ? 0 : last_len + 1;
                if (*c == '\n') lead.append(INDENT, ' ');
            }
            // At least two blanks must part names and description, so up to 25 characters fit.
            // "--window=WxH --fullscreen" has exactly 25: 2 + 25 + 2 = 29, and it is padded with 2
            // blanks. "--level=N --diff=N --wave=N" has 27, so its description starts on the next
            // line. The test also keeps the unsigned subtraction in the padding from wrapping
            // round.
            if (INDENT + last_len + 2 <= WHAT_AT)
                out += lead + std::string(WHAT_AT - INDENT - last_len, ' ');
            else
                out += lead + "\n" + std::string(WHAT_AT, ' ');
            add_what(out, e.what);
        }
    }
    return out;
}

}  // namespace

const char* text() {
    // Static because the caller gets a bare pointer into the string: a local one would be gone on
    // return. The layout runs once, on the first call.
    static const std::string laid_out = lay_out();
    return laid_out.c_str();
}

}  // namespace help
