// Runs the built executable headless in a scratch folder and collects what it prints.
#pragma once
#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

struct Scratch {
    std::string dir;  // the game's working folder, with data/ and home/
    std::string io;   // where its output is collected, outside dir
    Scratch() {
        std::random_device rd;
        std::string base = (std::filesystem::temp_directory_path() / ("tarvic_drv_" + std::to_string(rd()))).string();
        dir = base + "/work";
        io = base + "/io";
        std::filesystem::create_directories(io);
        std::filesystem::create_directories(dir + "/data");
        std::filesystem::create_directories(dir + "/home");
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(dir).parent_path(), ec);
    }
};

struct RunResult {
    int status = -1;
    std::string out, err;
};

inline std::string shell_quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string slurp(const std::string& path) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Runs the executable `bin` (another copy of the game, e.g. in an install layout).
// env: extra "NAME=value" words placed before the command.
inline RunResult run_program(const Scratch& s, const std::string& bin, const std::vector<std::string>& args,
                             const std::string& env = "", int timeout_s = 120) {
    std::string cmd = "cd " + shell_quote(s.dir) + " && env HOME=" + shell_quote(s.dir + "/home") +
                      " XDG_DATA_HOME=" + shell_quote(s.dir + "/data") +
                      " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true " + env +
                      " timeout " + std::to_string(timeout_s) + " " + shell_quote(bin);
    for (const auto& a : args) cmd += " " + shell_quote(a);
    cmd += " >" + shell_quote(s.io + "/stdout.txt") + " 2>" + shell_quote(s.io + "/stderr.txt");
    RunResult r;
    int st = std::system(cmd.c_str());
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.out = slurp(s.io + "/stdout.txt");
    r.err = slurp(s.io + "/stderr.txt");
    return r;
}

// The built executable.
inline RunResult run_game(const Scratch& s, const std::vector<std::string>& args, const std::string& env = "",
                          int timeout_s = 120) {
    return run_program(s, TARVIC_BIN, args, env, timeout_s);
}
