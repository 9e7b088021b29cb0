#include "core/help.h"

namespace help {

bool wanted(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

bool version_wanted(const std::vector<std::string>& args) {
    if (wanted(args)) return false;
    for (const std::string& a : args)
        if (a == "--version") return true;
    return false;
}

std::string version() { return TARVIC_VERSION; }
std::string version_line() { return "tarvic " + version() + "\n"; }

// Keep in step with the README's "Switches": one heading per group, in the same order.
const char* text() {
    return R"(usage: tarvic [SWITCH...]
A neon pixel-art vertical shoot-'em-up. Without switches it opens the title screen.
Arguments that are not switches are ignored; a later switch overrides an earlier one.
Every switch but those of Screenshot and Window, --lang and --help plays on a
scratch copy of the save (a folder under $TMPDIR, removed at exit): the player's
save stays as it was.

Screenshot
  --shot=PATH --after=S      take a PNG screenshot after S seconds (at least 0.5,
                             default 6), print its line, quit

Window
  --window=WxH --fullscreen  window size in pixels (default 9:16 at about 85 % of the
                             display height); desktop fullscreen
  --resize=WxH@S             ask for a window of W x H after S seconds (a test of the
                             relayout)

Where to start
  --level=N --diff=N --wave=N
                             level N (1..24), difficulty N (1..3), wave N
  --wpn=N --upg=N            select weapon N (1..10); set every upgrade and gun level to N
  --hangar --shop --settings --levels --arsenal --cursor=N --result
                             start on that screen (--shop with 600 coins)
  --controls --about         start on the controls or the about page (back: the settings)
  --lang=CODE                language for this start (en ru pl es pt de fr it tr id),
                             not saved
  --fakeprogress             fake progress at start-up

Play
  --auto --demo --boss --god --fast
                             autopilot run; autopilot; start at the boss; no damage;
                             short waves
  --noside --norhythm --nolayers
                             no side rockets; nothing waits for the beat; music as one mix
  --group=ID --form=ID --single=ID
                             force a squadron, formation or lone-attacker scheme
  --fxdemo                   effects demo during play

Diagnostics
  --levelinfo --roster --masktest
                             print the level's figures, its wave roster, the boss
                             hit-mask probes
  --stats --kills --sndlog --rhythmlog --sidelog --arsdebug --achlog --attdebug
                             diagnostic lines

Test drivers
  --titletest --flowtest --esctest --goback --uiflow --uiflow=replay --replaytest
                             scripted menu drivers that print what they see
  --idletest --touchtest --deathtest --bosstest --bigtest --bigshow --achtest
  --magnettest --rockettest --beamtest
                             scripted play drivers
  --buytest --shopauto --arsenaltest --swipetest --settings --tapcheck
                             shop and settings drivers (--tapcheck really resets the
                             progress, of the scratch copy)
  --soundtest                plays every effect, prints what it heard, quits

This text
  --help -h                  print this and quit, without opening a window
  --version                  print "tarvic" and the version and quit

Environment
  BAL_METRIC=NAME            the balance log file in tools/bal-logs/ (default metrics.log)
  TMPDIR=DIR                 where scratch copies of the save go (default /tmp)
  TARVIC_KEEP_SCRATCH=1      keep the scratch copy after the exit
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
                             run headless (with --shot), e.g. on a machine without a display
)";
}

}  // namespace help
