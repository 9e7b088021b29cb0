/*
 * Builds the lists that say which starts, drawn screens and programs the golden output covers;
 * nothing is run here. Small helpers turn a level or difficulty into its switch and append timed
 * key, pad and touch events to a start's input, while Matrix turns a name, switches and a cap into
 * a case with a single start. play_cases fills a Matrix from loops over levels, languages and
 * switches, then adds scripted input and, by hand, the cases that need several starts.
 * screen_cases and program_cases reuse the same helpers. Seeds, caps and event times are
 * constants, so repeated calls return equal lists.
 */
#include "cases.h"

namespace {

// Shared by the four loops over levels in play_cases, so one more entry here adds 26 cases: 3 × 2
// start diagnostics, 7 × 2 run logs, and 3 plain and 3 upgraded autopilot runs.
const int LEVELS[] = {1, 7, 13, 24};
// Crossed with five screens in play_cases: ten languages make 50 cases, and an added one makes
// five more.
const char* LANGS[] = {"en", "ru", "pl", "es", "pt", "de", "fr", "it", "tr", "id"};

// Gives the switch as the command line takes it: lv(7) is "--level=7".
std::string lv(int n) { return "--level=" + std::to_string(n); }
std::string df(int n) { return "--diff=" + std::to_string(n); }

// Sets the type alone; the key, button, position or finger keeps its InputEvent default until the
// caller fills it in.
InputEvent ev(InputEvent::Type t) {
    InputEvent e;
    e.type = t;
    return e;
}

// A key held for a tenth of a second.
void key(std::vector<Timed>& in, double at, Key k) {
    InputEvent d = ev(InputEvent::Type::KeyDown), u = ev(InputEvent::Type::KeyUp);
    d.key = u.key = k;
    in.push_back({at, d});
    in.push_back({at + 0.1, u});
}

void back(std::vector<Timed>& in, double at) { in.push_back({at, ev(InputEvent::Type::Back)}); }

// Same shape as key(): down at `at`, up 0.1 s later, both naming the same button so that the
// release matches the press.
void pad(std::vector<Timed>& in, double at, PadButton b) {
    InputEvent d = ev(InputEvent::Type::PadDown), u = ev(InputEvent::Type::PadUp);
    d.button = u.button = b;
    in.push_back({at, d});
    in.push_back({at + 0.1, u});
}

// Positions are field units, not window pixels. The finger stays 0 unless given, so two gestures
// written with the default must not overlap in time.
void touch(std::vector<Timed>& in, double at, InputEvent::Type t, float x, float y, int finger = 0) {
    InputEvent e = ev(t);
    e.pos = {x, y};
    e.finger = finger;
    in.push_back({at, e});
}

// A finger laid down, drawn along a line in steps of a frame or so, and lifted.
void swipe(std::vector<Timed>& in, double at, Vec2 from, Vec2 to, double secs) {
    touch(in, at, InputEvent::Type::Press, from.x, from.y);
    // At 60 steps a second a 1.5 s swipe gets 90 drags, and the last one, with f = 1, reaches the
    // end point before the finger lifts 0.02 s later. Below 1/60 s n is 0: the loop is skipped,
    // nothing is divided by zero, and only the press and release remain.
    const int n = int(secs * 60);
    for (int i = 1; i <= n; ++i) {
        float f = float(i) / float(n);
        touch(in, at + secs * f, InputEvent::Type::Drag, from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
    }
    touch(in, at + secs + 0.02, InputEvent::Type::Release, to.x, to.y);
}

// Collects cases in the order they are added.
struct Matrix {
    std::vector<Case> cases;
    // Returns a reference into the vector so the caller can go on to set view_h, locales or the
    // input. The next add may move the elements, so the reference must not be used after it; that
    // is why the scripted cases below each keep theirs inside a block of its own.
    Case& add(std::string name, std::vector<std::string> args, double cap, uint64_t seed = 1) {
        Case c;
        c.name = std::move(name);
        c.seed = seed;
        c.starts.push_back({std::move(args), cap, {}, false});
        cases.push_back(std::move(c));
        return cases.back();
    }
};

}  // namespace

// A space goes in only once something has been written, so there is none at the front, and an
// empty list reads "(none)" instead of leaving a blank.
std::string joined(const std::vector<std::string>& args) {
    std::string s;
    for (const auto& a : args) s += (s.empty() ? "" : " ") + a;
    return s.empty() ? "(none)" : s;
}

// Give each case a unique name without " | " in it: the comparison takes a case's header up to
// that mark as its key and keeps one block per key, so a repeated name would hide an earlier case.
std::vector<Case> play_cases() {
    Matrix m;

    // ---- Start screens, a few seconds each ------------------------------------------------
    for (const char* screen : {"", "--hangar", "--shop", "--settings", "--levels", "--arsenal", "--result"}) {
        // The empty string stands for a start without switches, named "title"; for the others the
        // name drops the two dashes, so "--hangar" becomes "screen hangar".
        std::vector<std::string> a;
        if (*screen) a.push_back(screen);
        m.add(std::string("screen ") + (*screen ? screen + 2 : "title"), a, 4);
    }
    m.add("screen arsenal cursor", {"--arsenal", "--cursor=6"}, 3);
    m.add("screen title cursor", {"--cursor=2"}, 3);
    m.add("screen levels fake progress", {"--fakeprogress", "--levels"}, 3);
    m.add("screen title fake progress", {"--fakeprogress"}, 3);
    m.add("screen hangar level weapon upgrades", {"--hangar", lv(13), "--wpn=7", "--upg=5"}, 3);
    m.add("screen result level 24", {"--result", lv(24), df(3)}, 3);
    // The taller field is set on the returned case: 640 units high against the default 512.
    m.add("screen levels tall", {"--levels"}, 3).view_h = 640;
    m.add("screen hangar tall", {"--hangar"}, 3).view_h = 640;
    for (const char* lang : LANGS)
        for (const char* screen : {"", "--hangar", "--arsenal", "--settings", "--result"}) {
            std::vector<std::string> a{std::string("--lang=") + lang};
            if (*screen) a.push_back(screen);
            m.add(std::string("lang ") + lang + " " + (*screen ? screen + 2 : "title"), a, 2);
        }
    // No --lang here, unlike the loop above: the machine's preferred locales are what these three
    // cases vary.
    m.add("locale ru_RU title", {}, 2).locales = {"ru_RU", "en"};
    m.add("locale de_DE hangar", {"--hangar"}, 2).locales = {"de_DE"};
    m.add("locale unknown title", {}, 2).locales = {"xx_YY", "zz"};

    // ---- Diagnostics printed at start, at each level and difficulty -------------------------
    for (const char* sw : {"--levelinfo", "--roster", "--masktest"})
        for (int l : LEVELS)
            for (int d : {1, 3}) m.add(std::string(sw + 2) + " level " + std::to_string(l) + " diff " + std::to_string(d),
                                       {sw, lv(l), df(d)}, 1);
    // Diagnostic lines of a run, under the autopilot; kept alive and armed with rockets, so
    // the run lasts and every kind of line comes.
    for (const char* sw : {"--kills", "--stats", "--attdebug", "--rhythmlog", "--sidelog", "--sndlog", "--achlog"})
        for (int l : LEVELS)
            for (int d : {1, 3})
                m.add(std::string(sw + 2) + " auto level " + std::to_string(l) + " diff " + std::to_string(d),
                      {"--auto", "--god", "--upg=3", sw, lv(l), df(d)}, 30);

    // ---- Autopilot runs ------------------------------------------------------------------------
    for (int l : LEVELS)
        for (int d : {1, 2, 3}) m.add("auto level " + std::to_string(l) + " diff " + std::to_string(d), {"--auto", lv(l), df(d)}, 60);
    // The same twelve level and difficulty pairs as the loop above, now with --upg=4; the word
    // "upgraded" keeps the names apart.
    for (int l : LEVELS)
        for (int d : {1, 2, 3})
            m.add("auto upgraded level " + std::to_string(l) + " diff " + std::to_string(d), {"--auto", lv(l), df(d), "--upg=4"}, 60);
    // The seed is passed as the last argument and repeated in the name, since the switches are the
    // same for all three runs and the name must tell them apart. Cases that pass no seed use 1.
    for (uint64_t seed : {2, 3, 4}) m.add("auto level 7 diff 2 seed " + std::to_string(seed), {"--auto", lv(7), df(2)}, 60, seed);
    for (uint64_t seed : {5, 6}) m.add("auto level 13 diff 3 seed " + std::to_string(seed), {"--auto", lv(13), df(3)}, 60, seed);
    m.add("auto level 24 diff 3 maxed seed 7", {"--auto", lv(24), df(3), "--upg=10", "--wpn=10"}, 60, 7);
    for (int l : {7, 13, 17, 24})
        m.add("boss god auto level " + std::to_string(l), {"--auto", "--god", "--boss", lv(l)}, 60);
    m.add("boss god auto level 24 diff 3 maxed", {"--auto", "--god", "--boss", lv(24), df(3), "--upg=10"}, 60, 3);
    m.add("auto fast level 13 diff 3", {"--auto", "--fast", lv(13), df(3), "--upg=4"}, 90);
    m.add("auto tall level 7", {"--auto", lv(7)}, 30).view_h = 640;
    // One run for each --wpn value from 1 to 10, all on level 7 with the same seed, so that only
    // the weapon switch differs between them.
    for (int w = 1; w <= 10; ++w)
        m.add("auto weapon " + std::to_string(w), {"--auto", "--god", lv(7), "--wpn=" + std::to_string(w), "--upg=3"}, 20);

    // ---- The other play switches ----------------------------------------------------------------
    m.add("demo", {"--demo"}, 10);
    m.add("demo level 7", {"--demo", lv(7)}, 10);
    m.add("boss alone level 7", {"--boss", lv(7)}, 10);
    m.add("wave 3 auto level 7", {"--auto", "--wave=3", lv(7)}, 30);
    m.add("noside auto level 13", {"--auto", "--noside", "--sidelog", lv(13), "--upg=5"}, 25);
    m.add("norhythm auto level 13", {"--auto", "--norhythm", lv(13)}, 25);
    m.add("nolayers auto level 7", {"--auto", "--nolayers", "--sndlog", lv(7)}, 25);
    m.add("fxdemo auto", {"--auto", "--fxdemo", "--god", lv(7)}, 15);
    for (const char* g : {"klin", "duga_r", "karusel", "no_such_group"})
        m.add(std::string("group ") + g, {"--auto", "--god", std::string("--group=") + g, lv(7), "--attdebug"}, 20);
    for (const char* f : {"dendi", "lovushka", "meteor", "no_such_form"})
        m.add(std::string("form ") + f, {"--auto", "--god", std::string("--form=") + f, lv(13), "--attdebug"}, 20);
    for (const char* s : {"vyshka", "koltso_ognya", "samonavod", "no_such_single"})
        m.add(std::string("single ") + s, {"--auto", "--god", std::string("--single=") + s, lv(13), "--attdebug"}, 20);
    m.add("resize title", {"--resize=540x960@1"}, 3);
    m.add("resize wide play", {"--auto", lv(7), "--resize=1280x720@2"}, 6);
    m.add("window switches are the window's", {"--window=540x960", "--fullscreen", "--hangar"}, 2);
    m.add("screenshot without a frame", {"--hangar", "--shot=golden.png", "--after=1"}, 5);
    // Words that are no switch, a level that is no number and values such as --diff=99 and
    // --upg=-5 go in together, so the recording holds whatever the game makes of them.
    m.add("unknown switches", {"--no-such-switch", "hello", "--level=abc", "--diff=99", "--upg=-5", "--wpn=0"}, 2);

    // ---- Test drivers at their defaults, and as their tests run them --------------------------
    for (const char* d : {"--titletest", "--flowtest", "--esctest", "--goback", "--uiflow", "--uiflow=replay",
                          "--replaytest", "--idletest", "--touchtest", "--deathtest", "--bosstest", "--bigtest",
                          "--bigshow", "--achtest", "--magnettest", "--rockettest", "--beamtest", "--buytest",
                          "--shopauto", "--arsenaltest", "--swipetest", "--soundtest", "--arsdebug"})
        m.add(std::string("driver ") + (d + 2), {d}, 40);
    m.add("driver settings tapcheck", {"--settings", "--tapcheck"}, 40);
    m.add("driver replaytest on the result", {"--replaytest", "--result"}, 40);
    m.add("driver uiflow on the result", {"--uiflow", "--result"}, 8);
    m.add("driver uiflow=replay on the result", {"--uiflow=replay", "--result"}, 8);
    m.add("driver uiflow after a completed level", {"--uiflow", "--auto", "--fast", "--god", lv(2), "--upg=6"}, 90);
    m.add("driver idletest in play", {"--idletest", "--auto", lv(7)}, 40);
    m.add("driver touchtest in play", {"--touchtest", "--auto", lv(7)}, 40);
    m.add("driver rockettest auto", {"--rockettest", "--auto", "--norhythm", "--god"}, 40);
    m.add("driver beamtest auto", {"--beamtest", "--auto", "--norhythm", "--god"}, 40);
    m.add("driver bosstest norhythm", {"--bosstest", "--norhythm"}, 40);
    m.add("driver deathtest norhythm", {"--deathtest", "--norhythm"}, 40);
    m.add("driver achtest achlog", {"--achtest", "--achlog"}, 40);
    m.add("driver arsenaltest arsdebug", {"--arsenaltest", "--arsdebug"}, 40);
    m.add("driver titletest german", {"--titletest", "--lang=de"}, 40);
    m.add("driver flowtest level 13", {"--flowtest", lv(13), df(3)}, 40);

    // ---- A player's input --------------------------------------------------------------------------
    {
        // `c` and `in` point into m.cases, so the input is written before anything else is added.
        Case& c = m.add("keys pause resume quit", {"--auto", lv(7)}, 12);
        auto& in = c.starts[0].input;
        // Escape comes twice, answered with N the first time and with Right and then Y the second,
        // so both answers are recorded in one run.
        key(in, 3.0, Key::Escape);
        key(in, 4.0, Key::N);
        key(in, 6.0, Key::Escape);
        key(in, 7.0, Key::Right);
        key(in, 8.0, Key::Y);
    }
    {
        Case& c = m.add("back twice on the title quits", {}, 5);
        // The two presses are 0.6 s apart. The cap of 5 s ends the start if they do not make the
        // game quit.
        back(c.starts[0].input, 1.0);
        back(c.starts[0].input, 1.6);
    }
    {
        Case& c = m.add("keys through the menus into a run", {}, 14);
        auto& in = c.starts[0].input;
        key(in, 1.0, Key::Enter);   // levels
        key(in, 2.0, Key::Right);
        key(in, 2.5, Key::Left);
        key(in, 3.0, Key::Enter);   // hangar
        key(in, 4.0, Key::E);       // arsenal
        key(in, 5.0, Key::Down);
        key(in, 5.5, Key::Num2);
        key(in, 6.0, Key::Escape);  // back to the hangar
        key(in, 7.0, Key::Num1);
        key(in, 8.0, Key::Space);   // start
        // Left is held for 1.5 s, longer than the 0.1 s of key(), so its two events are pushed by
        // hand. ev sets only the type, which is why the key is filled in through in.back()
        // straight after each push.
        in.push_back({9.0, ev(InputEvent::Type::KeyDown)});
        in.back().e.key = Key::Left;
        in.push_back({10.5, ev(InputEvent::Type::KeyUp)});
        in.back().e.key = Key::Left;
    }
    {
        Case& c = m.add("pad through the menus", {}, 10);
        auto& in = c.starts[0].input;
        // The pad is announced half a second before its first button.
        in.push_back({0.5, ev(InputEvent::Type::PadAdded)});
        pad(in, 1.0, PadButton::A);
        pad(in, 2.0, PadButton::Right);
        pad(in, 3.0, PadButton::A);
        pad(in, 4.0, PadButton::X);
        pad(in, 5.0, PadButton::Start);
        pad(in, 7.0, PadButton::Start);
        pad(in, 8.0, PadButton::B);
    }
    {
        Case& c = m.add("touch steering at the boss", {"--boss", "--god", lv(7)}, 12);
        auto& in = c.starts[0].input;
        // The three swipes share finger 0 and must not overlap: the first lifts at 1.0 + 1.5 +
        // 0.02 = 2.52 s, before the second lands at 3.5, and that one lifts at 5.52, before the
        // third at 6.5.
        swipe(in, 1.0, {144, 450}, {60, 380}, 1.5);
        swipe(in, 3.5, {60, 380}, {240, 300}, 2.0);
        swipe(in, 6.5, {5, 300}, {90, 300}, 0.3);  // from the edge band: back
    }
    {
        Case& c = m.add("mouse hover and taps on the hangar", {"--hangar"}, 6);
        auto& in = c.starts[0].input;
        // Hover events come first, as a mouse moves before it clicks; each tap is then a press and
        // a release 0.05 s apart at one spot.
        touch(in, 1.0, InputEvent::Type::Hover, 144, 300);
        touch(in, 1.5, InputEvent::Type::Hover, 60, 200);
        touch(in, 2.0, InputEvent::Type::Press, 60, 200);
        touch(in, 2.05, InputEvent::Type::Release, 60, 200);
        touch(in, 3.0, InputEvent::Type::Press, 144, 400);
        touch(in, 3.05, InputEvent::Type::Release, 144, 400);
    }
    {
        Case& c = m.add("focus lost and back in play", {"--auto", lv(7), "--sndlog"}, 8);
        // Two seconds away, then four more after the return before the cap, so the log covers play
        // on both sides of the gap.
        c.starts[0].input.push_back({2.0, ev(InputEvent::Type::Away)});
        c.starts[0].input.push_back({4.0, ev(InputEvent::Type::Return)});
    }

    // ---- The save, written by one start and read by the next ------------------------------------
    {
        // Matrix::add makes only one start, so the save cases are put together by hand. Their
        // starts share a data folder and run in order, which means that moving one changes what
        // the later ones read.
        Case c;
        c.name = "save: a completed level, then the title and the hangar";
        c.starts.push_back({{"--auto", "--fast", "--god", lv(1)}, 70, {}, false});
        c.starts.push_back({{}, 3, {}, false});
        c.starts.push_back({{"--hangar"}, 3, {}, false});
        c.starts.push_back({{"--levels"}, 3, {}, false});
        m.cases.push_back(c);
    }
    {
        Case c;
        c.name = "save: purchases, then the hangar reads them";
        c.starts.push_back({{"--buytest"}, 10, {}, false});
        c.starts.push_back({{"--hangar"}, 3, {}, false});
        c.starts.push_back({{"--arsenal"}, 3, {}, false});
        m.cases.push_back(c);
    }
    {
        Case c;
        c.name = "save: settings by key, then read back";
        // The start is copied into the case by push_back, so its keys have to be added before
        // that; later changes to `s` would not reach the case.
        Start s{{"--settings"}, 6, {}, false};
        key(s.input, 1.0, Key::S);      // down from BACK, round to the sound row
        key(s.input, 1.5, Key::Enter);  // the sound off
        key(s.input, 2.0, Key::M);
        key(s.input, 3.0, Key::L);
        key(s.input, 3.5, Key::L);
        c.starts.push_back(s);
        // The two starts that follow press no keys: one shows the settings again, the other plays
        // with the sound log, and both begin from what the first one saved.
        c.starts.push_back({{"--settings"}, 2, {}, false});
        c.starts.push_back({{"--auto", lv(7), "--sndlog"}, 5, {}, false});
        m.cases.push_back(c);
    }
    {
        Case c;
        c.name = "save: damaged, kept, then replaced";
        // Only the first start has its save damaged. The next two leave the flag off, so they read
        // what that start left in the folder.
        c.starts.push_back({{}, 2, {}, true});
        c.starts.push_back({{"--shop"}, 2, {}, false});
        c.starts.push_back({{"--hangar"}, 2, {}, false});
        m.cases.push_back(c);
    }
    {
        Case c;
        c.name = "save: a death, then the hangar";
        c.starts.push_back({{"--deathtest"}, 40, {}, false});
        c.starts.push_back({{"--hangar"}, 2, {}, false});
        m.cases.push_back(c);
    }
    return m.cases;
}

// The number in each entry is how many seconds run before the picture is taken, so it must leave
// time for what the shot is about. The seed is left at 1.
std::vector<Shot> screen_cases() {
    std::vector<Shot> s;
    s.push_back({"title", {}, 2, {}});
    s.push_back({"hangar", {"--hangar"}, 2, {}});
    s.push_back({"shop", {"--shop"}, 2, {}});
    s.push_back({"levels", {"--levels", "--fakeprogress"}, 2, {}});
    s.push_back({"arsenal", {"--arsenal", "--cursor=4"}, 2, {}});
    s.push_back({"settings", {"--settings", "--lang=de"}, 2, {}});
    s.push_back({"result", {"--result"}, 2, {}});
    s.push_back({"play", {"--auto", lv(7), df(2)}, 4, {}});
    Shot pause{"pause", {"--auto", lv(7)}, 4, {}};
    // Escape goes down at 3.0 and up at 3.1, leaving 0.9 s before the picture at 4.
    key(pause.input, 3.0, Key::Escape);
    s.push_back(pause);
    s.push_back({"boss", {"--auto", "--god", "--boss", lv(13), "--upg=6"}, 5, {}});
    s.push_back({"game over", {"--deathtest"}, 7, {}});
    s.push_back({"play in a wide window", {"--auto", lv(7), "--resize=1280x720@1"}, 3, {}});
    s.push_back({"title in russian, tall", {"--lang=ru", "--resize=432x960@0.5"}, 2, {}});
    s.push_back({"controls in polish", {"--controls", "--lang=pl"}, 2, {}});
    s.push_back({"about in a wide window", {"--about", "--resize=1280x720@1"}, 2, {}});
    return s;
}

std::vector<Program> program_cases() {
    std::vector<Program> r;
    // Puts the seed and the seconds ahead of the switches, as separate arguments: replay(4, 10,
    // {"--titletest"}) gives "4", "10", "--titletest". `args` is taken by value because the
    // insertion changes it.
    auto replay = [&](uint64_t seed, int seconds, std::vector<std::string> args) {
        args.insert(args.begin(), {std::to_string(seed), std::to_string(seconds)});
        r.push_back({"tools/replay/replay", args});
    };
    for (uint64_t seed : {1, 7, 42}) replay(seed, 60, {"--auto", "--level=3"});
    for (uint64_t seed : {2, 9}) replay(seed, 60, {"--auto", lv(13), df(3), "--upg=4"});
    replay(5, 60, {"--auto", "--god", "--boss", lv(24), df(3), "--upg=10", "--wpn=9"});
    replay(11, 120, {"--auto", "--fast", "--god", lv(1)});
    replay(3, 30, {"--auto", "--norhythm", "--noside", lv(7), "--wpn=4", "--upg=2"});
    replay(4, 10, {"--titletest"});
    r.push_back({"tarvic", {"--help"}});
    // The short spelling, here with another switch beside it.
    r.push_back({"tarvic", {"-h", "--level=3"}});
    return r;
}
