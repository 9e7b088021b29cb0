// golden: runs a fixed matrix of starts of the game in-process, deterministically, and prints
// what each printed, a digest of its scene and sound every second of game time and the files
// it left; hashes of every screen drawn through the real renderer; and what tools/replay
// prints for a few seeds, and the game's --help. A change of behaviour anywhere shows as a
// changed line.
//
//   golden [-j N] [--only TEXT]          print all three parts (play, screens, programs)
//   golden --out DIR                     write DIR/play.txt, DIR/screens.txt, DIR/programs.txt
//   golden --check DIR [--out DIR2]      compare with DIR's files; a short diff and exit 1 on a change
//   options: --res DIR (the build folder: audio/, the game, tools/replay/; default two above this
//            program), --png DIR (the screens as pictures too), --times (seconds per case on stderr)
//
// Each case runs in a child process of its own, as a real start would: nothing one case
// leaves in the process (caches, the language) reaches the next. tools/golden/record.sh
// re-records tests/golden/.
#include <ctime>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "platform/files.h"
#include "cases.h"
#include "compare.h"
#include "run.h"

namespace fs = std::filesystem;

namespace {

enum class Part { Play, Screens, Programs };
const char* const PART_FILES[] = {"play.txt", "screens.txt", "programs.txt"};

struct Job {
    Part part;
    size_t index = 0;  // into that part's cases
    std::string name;
};

std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::string exe_build_dir() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return ".";
    return p.parent_path().parent_path().parent_path().string();  // build/tools/golden/golden
}

std::string program_name(const Program& p) { return p.path + " " + joined(p.args); }

// The child's part of a program run: its standard output into the case's file, its standard
// error into a second one that follows it.
[[noreturn]] void exec_program(const std::string& build, const Program& p, const fs::path& out, const fs::path& err) {
    std::ofstream((out).string(), std::ios::binary) << "== " << program_name(p) << "\n";
    int fd = open(out.c_str(), O_WRONLY | O_APPEND);
    int fd2 = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || fd2 < 0 || dup2(fd, 1) < 0 || dup2(fd2, 2) < 0) std::exit(3);
    const std::string program = (fs::path(build) / p.path).string();
    std::vector<std::string> words{program};
    words.insert(words.end(), p.args.begin(), p.args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    std::printf("!! cannot run %s\n", program.c_str());
    std::exit(4);
}

int usage() {
    std::fprintf(stderr, "usage: golden [--check DIR] [--out DIR] [--only TEXT] [-j N] [--res DIR] [--png DIR] [--times]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Kept copies of damaged saves are named by the local time: one fixed moment, in UTC.
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    files::set_wall_clock([]() -> int64_t { return 1767225600; });  // 2026-01-01 00:00:00
    std::string check_dir, out_dir, only, res_dir = exe_build_dir(), png_dir;
    int jobs = 1;
    bool times = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string n;
        if (a == "--check") { if (!value(check_dir)) return usage(); }
        else if (a == "--out") { if (!value(out_dir)) return usage(); }
        else if (a == "--only") { if (!value(only)) return usage(); }
        else if (a == "--res") { if (!value(res_dir)) return usage(); }
        else if (a == "--png") { if (!value(png_dir)) return usage(); }
        else if (a == "--times") times = true;
        else if (a == "-j") { if (!value(n)) return usage(); jobs = std::max(1, std::atoi(n.c_str())); }
        else if (a.rfind("-j", 0) == 0 && a.size() > 2) jobs = std::max(1, std::atoi(a.c_str() + 2));
        else return usage();
    }
    // Headless whatever the caller's session, and nothing of the caller's environment in the bytes.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    unsetenv("BAL_METRIC");
    const fs::path audio = fs::absolute(fs::path(res_dir) / "audio");
    const std::string build = fs::absolute(res_dir).string();
    if (!fs::is_directory(audio)) {
        std::fprintf(stderr, "golden: no sounds in %s (build the game first, or give --res)\n", audio.c_str());
        return 2;
    }

    const std::vector<Case> cases = play_cases();
    const std::vector<Shot> shots = screen_cases();
    const std::vector<Program> programs = program_cases();
    std::vector<Job> todo;
    auto want = [&](const std::string& name) { return only.empty() || name.find(only) != std::string::npos; };
    for (size_t i = 0; i < cases.size(); ++i)
        if (want(cases[i].name)) todo.push_back({Part::Play, i, cases[i].name});
    for (size_t i = 0; i < shots.size(); ++i)
        if (want("screen " + shots[i].name)) todo.push_back({Part::Screens, i, "screen " + shots[i].name});
    for (size_t i = 0; i < programs.size(); ++i)
        if (want(program_name(programs[i]))) todo.push_back({Part::Programs, i, program_name(programs[i])});

    std::string root_t = (fs::temp_directory_path() / "tarvic_golden_XXXXXX").string();
    if (!mkdtemp(root_t.data())) {
        std::perror("golden: mkdtemp");
        return 2;
    }
    const fs::path root = root_t;
    std::vector<std::string> results(todo.size());
    std::map<pid_t, size_t> running;
    std::vector<double> started(todo.size()), took(todo.size());
    using clock = std::chrono::steady_clock;
    const auto t0 = clock::now();
    auto secs = [&] { return std::chrono::duration<double>(clock::now() - t0).count(); };
    auto reap = [&] {
        int st = 0;
        pid_t pid = wait(&st);
        if (pid <= 0) return;
        size_t k = running[pid];
        running.erase(pid);
        took[k] = secs() - started[k];
        const fs::path dir = root / std::to_string(k);
        results[k] = slurp((dir / "out").string());
        if (fs::exists(dir / "err")) {
            std::istringstream err(slurp((dir / "err").string()));
            for (std::string l; std::getline(err, l);) results[k] += "stderr: " + l + "\n";
        }
        if (!WIFEXITED(st) || WEXITSTATUS(st) != 0)
            results[k] += "!! " + todo[k].name + ": the case ended " +
                          (WIFSIGNALED(st) ? "by signal " + std::to_string(WTERMSIG(st))
                                           : "with exit code " + std::to_string(WEXITSTATUS(st))) + "\n";
        std::error_code ec;
        fs::remove_all(dir, ec);
    };
    for (size_t k = 0; k < todo.size(); ++k) {
        while (int(running.size()) >= jobs) reap();
        const fs::path dir = root / std::to_string(k);
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "res" / "tools");
        fs::create_directory_symlink(audio, dir / "res" / "audio");
        std::fflush(nullptr);
        started[k] = secs();
        pid_t pid = fork();
        if (pid < 0) {
            std::perror("golden: fork");
            return 2;
        }
        if (pid == 0) {
            const Job& j = todo[k];
            if (j.part == Part::Programs) exec_program(build, programs[j.index], dir / "out", dir / "err");
            const Dirs dirs{(dir / "data").string() + "/", (dir / "res").string() + "/"};
            std::string text = j.part == Part::Screens ? run_shot(shots[j.index], dirs, png_dir) : run_case(cases[j.index], dirs);
            std::ofstream((dir / "out").string(), std::ios::binary) << text;
            // exit, not _exit: the sanitizer build's leak check runs at exit, in every case.
            std::exit(0);
        }
        running[pid] = k;
    }
    while (!running.empty()) reap();
    std::error_code ec;
    fs::remove_all(root, ec);
    if (times) {
        for (size_t k = 0; k < todo.size(); ++k) std::fprintf(stderr, "%7.3f s  %s\n", took[k], todo[k].name.c_str());
        std::fprintf(stderr, "%7.3f s  in all, %zu cases, %d at a time\n", secs(), todo.size(), jobs);
    }

    std::string parts[3];
    for (size_t k = 0; k < todo.size(); ++k) parts[int(todo[k].part)] += results[k];
    if (!out_dir.empty()) {
        fs::create_directories(out_dir);
        for (int p = 0; p < 3; ++p) std::ofstream(fs::path(out_dir) / PART_FILES[p], std::ios::binary) << parts[p];
    }
    if (!check_dir.empty()) {
        bool same = true;
        for (int p = 0; p < 3; ++p) same &= compare_golden((fs::path(check_dir) / PART_FILES[p]).string(), parts[p]);
        if (!same) {
            std::printf("\nIf the change is meant, re-record with tools/golden/record.sh and commit tests/golden/.\n");
            return 1;
        }
        std::printf("golden: the same bytes (%zu cases)\n", todo.size());
        return 0;
    }
    if (out_dir.empty())
        for (const std::string& p : parts) std::fwrite(p.data(), 1, p.size(), stdout);
    return 0;
}
