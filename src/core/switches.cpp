#include "core/switches.h"
#include <cstring>

namespace switches {

namespace {

struct Entry {
    const char* text;  // a name ending in '=' takes a value after it
    Group group;
};

// In step with the parser (args.cpp, the window switches) and with --help; a test reads every
// switch literal of the sources and finds it here.
constexpr Entry TABLE[] = {
    {"--shot=", Group::Screenshot}, {"--after=", Group::Screenshot},

    {"--window=", Group::Window}, {"--fullscreen", Group::Window}, {"--resize=", Group::Window},

    {"--level=", Group::Start}, {"--diff=", Group::Start}, {"--wave=", Group::Start},
    {"--wpn=", Group::Start}, {"--upg=", Group::Start}, {"--hangar", Group::Start},
    {"--shop", Group::Start}, {"--settings", Group::Start}, {"--levels", Group::Start},
    {"--arsenal", Group::Start}, {"--cursor=", Group::Start}, {"--result", Group::Start},
    {"--fakeprogress", Group::Start},

    {"--lang=", Group::Language},

    {"--auto", Group::Play}, {"--demo", Group::Play}, {"--boss", Group::Play}, {"--god", Group::Play},
    {"--fast", Group::Play}, {"--noside", Group::Play}, {"--norhythm", Group::Play},
    {"--nolayers", Group::Play}, {"--group=", Group::Play}, {"--form=", Group::Play},
    {"--single=", Group::Play}, {"--fxdemo", Group::Play},

    {"--levelinfo", Group::Diagnostics}, {"--roster", Group::Diagnostics}, {"--masktest", Group::Diagnostics},
    {"--stats", Group::Diagnostics}, {"--kills", Group::Diagnostics}, {"--sndlog", Group::Diagnostics},
    {"--rhythmlog", Group::Diagnostics}, {"--sidelog", Group::Diagnostics}, {"--arsdebug", Group::Diagnostics},
    {"--achlog", Group::Diagnostics}, {"--attdebug", Group::Diagnostics},

    {"--titletest", Group::Driver}, {"--flowtest", Group::Driver}, {"--esctest", Group::Driver},
    {"--goback", Group::Driver}, {"--uiflow", Group::Driver}, {"--uiflow=replay", Group::Driver},
    {"--replaytest", Group::Driver}, {"--idletest", Group::Driver}, {"--touchtest", Group::Driver},
    {"--deathtest", Group::Driver}, {"--bosstest", Group::Driver}, {"--bigtest", Group::Driver},
    {"--bigshow", Group::Driver}, {"--achtest", Group::Driver}, {"--magnettest", Group::Driver},
    {"--rockettest", Group::Driver}, {"--beamtest", Group::Driver}, {"--buytest", Group::Driver},
    {"--shopauto", Group::Driver}, {"--arsenaltest", Group::Driver}, {"--swipetest", Group::Driver},
    {"--tapcheck", Group::Driver}, {"--soundtest", Group::Driver},

    {"--help", Group::Help}, {"-h", Group::Help},
};

bool matches(const Entry& e, const std::string& arg) {
    const size_t n = std::strlen(e.text);
    if (e.text[n - 1] == '=') return arg.compare(0, n, e.text) == 0;
    return arg == e.text;
}

bool keeps_the_save(Group g) {
    return g == Group::None || g == Group::Screenshot || g == Group::Window || g == Group::Language ||
           g == Group::Help;
}

}  // namespace

Group group_of(const std::string& arg) {
    for (const Entry& e : TABLE)
        if (matches(e, arg)) return e.group;
    return Group::None;
}

bool fakes_progress(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (!keeps_the_save(group_of(a))) return true;
    return false;
}

}  // namespace switches
