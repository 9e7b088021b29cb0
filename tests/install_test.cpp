// What an installed game relies on: where it finds its files, and --help.
#include <gtest/gtest.h>
#include <filesystem>
#include <random>
#include <regex>
#include <set>
#include <unistd.h>
#include <sstream>
#include "core/help.h"
#include "driver_run.h"
#include "l10n/l10n.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

const std::string BUILT_AUDIO = (fs::path(TARVIC_BIN).parent_path() / "audio").string();

// A copy of the game at `bin_dir`/tarvic: a hard link where the file system allows it.
std::string place_game(const std::string& bin_dir) {
    fs::create_directories(bin_dir);
    std::string to = bin_dir + "/tarvic";
    std::error_code ec;
    fs::create_hard_link(TARVIC_BIN, to, ec);
    if (ec) fs::copy_file(TARVIC_BIN, to);
    return to;
}

std::vector<std::string> missing_lines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);)
        if (l.rfind("звук: нет файла ", 0) == 0) lines.push_back(l);
    return lines;
}

}  // namespace

TEST(Resources, BesideTheExecutableThenTheSharedFolderNeverElsewhere) {
    Scratch s;
    const std::string root = s.dir + "/layouts";
    // build/: audio beside the executable; usr/bin + usr/share/tarvic: installed; lone/: neither.
    fs::create_directories(root + "/build/audio");
    fs::create_directories(root + "/usr/bin");
    fs::create_directories(root + "/usr/share/tarvic/audio");
    fs::create_directories(root + "/both/bin/audio");
    fs::create_directories(root + "/both/share/tarvic/audio");
    fs::create_directories(root + "/lone/bin");
    fs::create_directories(root + "/lone/audio");  // a sibling audio/ is not ours either
    struct Case { std::string exe_dir, want; };
    const Case cases[] = {
        {root + "/build/", root + "/build/"},
        {root + "/usr/bin/", root + "/usr/share/tarvic/"},
        {root + "/usr/bin", root + "/usr/share/tarvic/"},
        {root + "/usr/games/", root + "/usr/share/tarvic/"},
        {root + "/both/bin/", root + "/both/bin/"},
        {root + "/lone/bin/", root + "/lone/bin/"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(files::resource_dir_for(c.exe_dir), c.want) << c.exe_dir;
}

TEST(Resources, AStrangersAudioInTheWorkingFolderIsNeverPlayed) {
    Scratch s;
    // The working folder holds a complete set of sounds that is not the game's own.
    fs::create_directory_symlink(BUILT_AUDIO, s.dir + "/audio");
    const std::string bin_dir = s.dir + "/elsewhere/bin";
    RunResult r = run_program(s, place_game(bin_dir), {"--shot=" + s.dir + "/a.png", "--after=0.5"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    std::vector<std::string> missing = missing_lines(r.out);
    ASSERT_FALSE(missing.empty()) << "the stranger's sounds were loaded:\n" << r.out;
    for (const std::string& l : missing)
        EXPECT_NE(l.find(bin_dir + "/audio"), std::string::npos) << "reported elsewhere: " << l;
    EXPECT_EQ(r.out.find(s.dir + "/audio/"), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find(s.dir + "/audio/"), std::string::npos) << r.err;
}

TEST(Resources, AnInstalledGameFindsItsSoundsInTheSharedFolder) {
    Scratch s;
    const std::string prefix = s.dir + "/prefix";
    fs::create_directories(prefix + "/share/tarvic");
    fs::create_directory_symlink(BUILT_AUDIO, prefix + "/share/tarvic/audio");
    // A stranger's partial, broken set in the working folder must not shadow them.
    fs::create_directories(s.dir + "/audio");
    std::ofstream(s.dir + "/audio/shot.wav") << "not a sound";
    RunResult r = run_program(s, place_game(prefix + "/games"), {"--shot=" + s.dir + "/a.png", "--after=0.5"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(missing_lines(r.out).empty()) << r.out;
    EXPECT_EQ(r.out.find(s.dir + "/audio/"), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find(s.dir + "/audio/"), std::string::npos) << r.err;
}

// The lines of `text` that hold `part`.
std::vector<std::string> lines_with(const std::string& text, const std::string& part) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (l.find(part) != std::string::npos) lines.push_back(l);
    return lines;
}

TEST(Resources, NoSoundsAtAllIsOneLineNamingEveryFolderLookedIn) {
    Scratch s;
    const std::string root = s.dir + "/lone";
    RunResult r = run_program(s, place_game(root + "/bin"), {"--shot=" + s.dir + "/a.png", "--after=0.5"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(missing_lines(r.out),
              std::vector<std::string>{"звук: нет файла в " + root + "/bin/audio, " + root + "/share/tarvic/audio (31 из 31)"});
    EXPECT_EQ(lines_with(r.err, "sound"),
              std::vector<std::string>{"tarvic: sound files: none in " + root + "/bin/audio or " + root +
                                       "/share/tarvic/audio (31 looked for); playing without sound"});
}

// As a player would meet them: the game run by a user other than root, who reads anything.
TEST(Resources, UnreadableAndLoopingSoundFilesAreNamedForWhatTheyAre) {
    Scratch s;
    const std::string bin = s.dir + "/game";
    const std::string audio = bin + "/audio";
    fs::create_directories(audio);
    for (auto& e : fs::directory_iterator(BUILT_AUDIO)) fs::create_symlink(e.path(), audio + "/" + e.path().filename().string());
    fs::remove(audio + "/shot.wav");
    fs::remove(audio + "/eshot.wav");
    fs::remove(audio + "/coin.wav");
    fs::copy_file(BUILT_AUDIO + "/coin.wav", audio + "/coin.wav");
    fs::permissions(audio + "/coin.wav", fs::perms::none);
    fs::remove(audio + "/tap.wav");
    fs::remove(audio + "/tap2.wav");
    fs::create_symlink("tap2.wav", audio + "/tap.wav");
    fs::create_symlink("tap.wav", audio + "/tap2.wav");
    std::string as_user;
    if (::geteuid() == 0) {
        if (std::system("command -v setpriv >/dev/null") != 0) GTEST_SKIP() << "root, and no setpriv to run as another user";
        for (const std::string& d : {s.dir, s.dir + "/data", s.dir + "/home", s.tmp, s.dir + "/game"})
            fs::permissions(d, fs::perms::all);
        as_user = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    }
    RunResult r = run_program(s, place_game(bin), {"--shot=" + s.dir + "/a.png", "--after=0.5"}, as_user);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(missing_lines(r.out),
              std::vector<std::string>{"звук: нет файла в " + audio + ": shot.wav, eshot.wav (2 из 31)"});
    EXPECT_EQ(lines_with(r.err, "sound"),
              (std::vector<std::string>{"tarvic: sound files missing in " + audio + ": shot.wav, eshot.wav (2 of 31)",
                                        "tarvic: sound file " + audio + "/coin.wav: not readable (permission denied)",
                                        "tarvic: sound file " + audio + "/tap.wav: a symbolic link loop"}));
}

TEST(Messages, NoDisplayNamesTheDisplayThatWouldNotOpen) {
    Scratch s;
    const std::string runtime = s.dir + "/run";
    fs::create_directories(runtime);
    // SDL's own choice of driver, as a player starts the game; no socket of either kind there.
    const std::string plain = "SDL_VIDEODRIVER= DISPLAY= WAYLAND_DISPLAY= XDG_RUNTIME_DIR= ";
    struct Case { std::string env, says; };
    const Case cases[] = {
        {plain + "DISPLAY=:4791", "cannot open the display :4791"},
        {plain + "XDG_RUNTIME_DIR=" + runtime + " WAYLAND_DISPLAY=wayland-91", "cannot open the Wayland display wayland-91"},
        {plain + "WAYLAND_DISPLAY=wayland-91", "cannot open the Wayland display wayland-91"},
        {plain + "XDG_RUNTIME_DIR=" + runtime + " WAYLAND_DISPLAY=wayland-91 DISPLAY=:4791",
         "cannot open the display :4791 or the Wayland display wayland-91"},
        {plain, "no display to show a window on: neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {plain + "SDL_VIDEODRIVER=x11 DISPLAY=:4791", "cannot open the display :4791"},
    };
    for (const Case& c : cases) {
        RunResult r = run_game(s, {}, c.env, 30);
        EXPECT_EQ(r.status, 1) << c.env;
        // One line, the game's own: nothing of the libraries' before it, no advice meant for CI.
        EXPECT_EQ(r.err, "tarvic: cannot start graphics (" + c.says + ")\n") << c.env;
    }
}

TEST(Messages, NoSoundCardIsTheGamesOneLineWithoutTheLibrarysNoise) {
    Scratch s;
    // A card that no machine has: ALSA fails, and says so at length, wherever the test runs.
    RunResult r = run_game(s, {"--shot=" + s.dir + "/a.png", "--after=0.5"}, "SDL_AUDIODRIVER=alsa AUDIODEV=hw:99");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "tarvic: no audio device, playing silence\n");
}

TEST(Messages, TheStatsLogGoesToThePlayersDataFolderNeverBesideTheGame) {
    Scratch s;
    const std::string name = "stats-" + std::to_string(std::random_device{}()) + ".log";
    // The build folder holds tools/ beside the executable, where the log once went.
    const std::string beside = (fs::path(TARVIC_BIN).parent_path() / "tools" / "bal-logs" / name).string();
    {
        Running g(s, {"--stats", "--auto", "--god", "--level=1"}, "BAL_METRIC=" + name);
        ASSERT_TRUE(g.wait_for("стат t=10 ", 120)) << g.out() << g.err();
        g.signal(SIGTERM);
        g.wait(30);
    }
    const bool stray = fs::exists(beside);
    fs::remove(beside);
    EXPECT_FALSE(stray) << beside;
    // The start played on a scratch copy of the save; the log is kept all the same.
    std::string log = slurp(s.dir + "/data/tarvic/bal-logs/" + name);
    EXPECT_EQ(log.rfind("стат t=10 ", 0), 0u) << log;
}

// Width and height from a PNG's header; {0, 0} when it is not one.
std::pair<uint32_t, uint32_t> png_size(const std::string& path) {
    std::string b = slurp(path);
    if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | uint8_t(b[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

// The names of an ELF64 file's sections; empty when it is not one.
std::set<std::string> elf_sections(const std::string& path) {
    std::string b = slurp(path);
    auto num = [&](size_t at, size_t n) {
        uint64_t v = 0;
        for (size_t i = 0; i < n && at + i < b.size(); ++i) v |= uint64_t(uint8_t(b[at + i])) << (8 * i);
        return v;
    };
    std::set<std::string> names;
    if (b.size() < 64 || b.compare(0, 5, "\x7f" "ELF\x02") != 0) return names;
    uint64_t shoff = num(0x28, 8), shentsize = num(0x3a, 2), shnum = num(0x3c, 2), shstrndx = num(0x3e, 2);
    if (shentsize < 64 || shstrndx >= shnum || shoff + shnum * shentsize > b.size()) return names;
    uint64_t strtab = num(shoff + shstrndx * shentsize + 0x18, 8);
    for (uint64_t i = 0; i < shnum; ++i) {
        uint64_t at = strtab + num(shoff + i * shentsize, 4);
        if (at < b.size()) names.insert(b.substr(at, b.find('\0', at) - at));
    }
    return names;
}

TEST(Install, TheInstalledTreeHoldsEverythingAndPlaysFromAnyFolder) {
    Scratch s;
    const std::string prefix = s.dir + "/usr";
    // As `make install` runs it.
    std::string cmd = shell_quote(TARVIC_CMAKE) + " --install " + shell_quote(TARVIC_BUILD_DIR) + " --strip --prefix " +
                      shell_quote(prefix) + " >" + shell_quote(s.io + "/install.txt") + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << slurp(s.io + "/install.txt");
    // Debian's place for games; stripped, as a player needs no symbols.
    std::set<std::string> sections = elf_sections(prefix + "/games/tarvic");
    EXPECT_TRUE(sections.count(".text")) << "not an ELF program: " << prefix << "/games/tarvic";
    EXPECT_FALSE(sections.count(".symtab")) << "not stripped";
    EXPECT_FALSE(sections.count(".debug_info")) << "not stripped";
    EXPECT_FALSE(fs::exists(prefix + "/bin/tarvic"));
    // The manual page and the changelog gzipped without a time stamp (bytes 4..7 of the header).
    for (const char* gz : {"/share/man/man6/tarvic.6.gz", "/share/doc/tarvic/changelog.gz"}) {
        std::string b = slurp(prefix + gz);
        EXPECT_TRUE(b.size() > 20 && b.compare(0, 2, "\x1f\x8b") == 0 && b.compare(4, 4, std::string(4, '\0')) == 0)
            << gz;
    }
    EXPECT_NE(slurp(prefix + "/share/doc/tarvic/copyright").find("License: Expat"), std::string::npos);
    std::string metainfo = slurp(prefix + "/share/metainfo/games.tarvic.tarvic.metainfo.xml");
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">tarvic.desktop</launchable>"), std::string::npos);
    EXPECT_GT(fs::file_size(prefix + "/share/tarvic/audio/shot.wav"), 44u);
    EXPECT_GT(fs::file_size(prefix + "/share/tarvic/audio/music_drums.wav"), 44u);
    std::string desktop = slurp(prefix + "/share/applications/tarvic.desktop");
    for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n", "\nExec=tarvic\n", "\nIcon=tarvic\n"})
        EXPECT_NE(desktop.find(line), std::string::npos) << line;
    // The launcher and the software centre speak every language the game does.
    int others = 0;
    for (std::string code = l10n::next_lang("en"); code != "en" && others < 20; code = l10n::next_lang(code), ++others) {
        for (const char* key : {"Name", "GenericName", "Comment"})
            EXPECT_NE(desktop.find(std::string("\n") + key + "[" + code + "]="), std::string::npos) << key << " in " << code;
        EXPECT_NE(metainfo.find("<summary xml:lang=\"" + code + "\">"), std::string::npos) << code;
    }
    EXPECT_EQ(others, 9);
    for (uint32_t n : {32u, 64u, 128u, 256u, 512u}) {
        std::string icon = prefix + "/share/icons/hicolor/" + std::to_string(n) + "x" + std::to_string(n) + "/apps/tarvic.png";
        EXPECT_EQ(png_size(icon), std::make_pair(n, n)) << icon;
    }
    // Nothing of the build's own (tests, tools, libraries) goes with it.
    for (auto& e : fs::recursive_directory_iterator(prefix)) {
        if (!e.is_regular_file()) continue;
        std::string rel = e.path().string().substr(prefix.size());
        bool ours = rel == "/games/tarvic" || rel.rfind("/share/tarvic/audio/", 0) == 0 ||
                    rel == "/share/applications/tarvic.desktop" || rel.rfind("/share/icons/hicolor/", 0) == 0 ||
                    rel == "/share/metainfo/games.tarvic.tarvic.metainfo.xml" ||
                    rel == "/share/man/man6/tarvic.6.gz" || rel == "/share/doc/tarvic/copyright" ||
                    rel == "/share/doc/tarvic/changelog.gz";
        EXPECT_TRUE(ours) << "installed " << rel;
    }
    // Started from the scratch folder, not from the prefix: it finds its sounds all the same.
    // It hears what the build hears.
    RunResult r = run_program(s, prefix + "/games/tarvic", {"--shot=" + s.dir + "/a.png", "--after=0.5"});
    RunResult built = run_game(s, {"--shot=" + s.dir + "/b.png", "--after=0.5"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(missing_lines(r.out).empty()) << r.out;
    auto sound_line = [](const std::string& out) {
        size_t at = out.find("звук: ");
        return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
    };
    EXPECT_FALSE(sound_line(built.out).empty()) << built.out;
    EXPECT_EQ(sound_line(r.out), sound_line(built.out));
}

TEST(Help, PrintsTheGroupsAndQuitsWithoutAWindowOrTheSave) {
    Scratch s;
    // The dummy video driver has no GL: a game that tried to open its window would fail.
    for (const char* arg : {"--help", "-h"}) {
        RunResult r = run_game(s, {"--level=3", arg}, "SDL_VIDEODRIVER=dummy");
        EXPECT_EQ(r.status, 0) << arg << r.err;
        EXPECT_EQ(r.out, help::text()) << arg;
        EXPECT_TRUE(r.err.empty()) << r.err;
    }
    size_t at = 0;
    for (const char* group : {"\nScreenshot\n", "\nWhere to start\n", "\nPlay\n", "\nDiagnostics\n",
                              "\nTest drivers\n", "\nThis text\n", "\nEnvironment\n"}) {
        size_t found = std::string(help::text()).find(group);
        ASSERT_NE(found, std::string::npos) << group;
        EXPECT_GT(found, at) << group << " is out of order";
        at = found;
    }
    // Nothing was written: no save, no folders, no cache; only the scratch's own two folders.
    for (auto& e : fs::recursive_directory_iterator(s.dir))
        if (e.path() != s.dir + "/data" && e.path() != s.dir + "/home") ADD_FAILURE() << "wrote " << e.path();
}

TEST(Help, VersionPrintsItsLineAndQuitsWithoutAWindow) {
    Scratch s;
    RunResult r = run_game(s, {"--level=3", "--version"}, "SDL_VIDEODRIVER=dummy");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, help::version_line());
    EXPECT_TRUE(std::regex_match(r.out, std::regex("tarvic [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << r.out;
    EXPECT_TRUE(r.err.empty()) << r.err;
    // Asked with the help, the help wins.
    EXPECT_EQ(run_game(s, {"--version", "-h"}, "SDL_VIDEODRIVER=dummy").out, help::text());
}

TEST(Help, AnUnknownSwitchIsNamedOnceAndIgnored) {
    Scratch s;
    RunResult r = run_game(s, {"--bogus", "--level", "--level=3", "plain", "--shot=" + s.dir + "/a.png", "--after=0.5"});
    EXPECT_EQ(r.status, 0) << r.err;
    auto lines_naming = [&](const std::string& sw) {
        size_t n = 0;
        std::istringstream in(r.err);
        for (std::string l; std::getline(in, l);)
            if (l == "tarvic: unknown switch " + sw + " (ignored; --help lists them)") ++n;
        return n;
    };
    EXPECT_EQ(lines_naming("--bogus"), 1u) << r.err;
    EXPECT_EQ(lines_naming("--level"), 1u) << "a switch that takes a value, given none, is none of ours";
    EXPECT_EQ(r.err.find("--level=3"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("plain"), std::string::npos) << "an argument that is no switch is ignored quietly";
    EXPECT_TRUE(fs::exists(s.dir + "/a.png")) << "the rest of the command line still counts";
}

TEST(Help, EverySwitchTheGameReadsIsInTheHelpAndTheReadme) {
    // Every switch literal in the sources: the game's parser, the platform's window switches.
    std::string readme = slurp(std::string(TARVIC_SRC) + "/README.md");
    ASSERT_FALSE(readme.empty());
    std::set<std::string> switches;
    std::regex quoted("\"(--[a-z]+=?[a-z]*)\"");
    for (auto& e : fs::recursive_directory_iterator(std::string(TARVIC_SRC) + "/src")) {
        if (e.path().extension() != ".cpp" || e.path().filename() == "help.cpp") continue;
        std::string code = slurp(e.path().string());
        for (std::sregex_iterator it(code.begin(), code.end(), quoted), end; it != end; ++it)
            switches.insert((*it)[1].str());
    }
    EXPECT_TRUE(switches.count("--level=") && switches.count("--fullscreen")) << "the sources were not read";
    ASSERT_GT(switches.size(), 40u) << "the parser's switches were not found";
    const std::string text = help::text();
    for (const std::string& sw : switches) {
        // "--shot=" is listed as "--shot=PATH"; "--level" must not pass for "--levels".
        std::regex listed(sw + (sw.back() == '=' ? "" : "(?![a-z=])"));
        EXPECT_TRUE(std::regex_search(text, listed)) << sw << " is not in --help";
        EXPECT_TRUE(std::regex_search(readme, listed)) << sw << " is not in the README";
    }
}
