// Runs the built executable headless in a scratch folder and collects what it prints.
#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

struct Scratch {
    std::string dir;  // the game's working folder, with data/ and home/
    std::string io;   // where its output is collected, outside dir
    std::string tmp;  // the game's TMPDIR, outside dir: where a test start keeps its scratch save
    Scratch() {
        std::random_device rd;
        std::string base = (std::filesystem::temp_directory_path() / ("tarvic_drv_" + std::to_string(rd()))).string();
        dir = base + "/work";
        io = base + "/io";
        tmp = base + "/tmp";
        std::filesystem::create_directories(io);
        std::filesystem::create_directories(tmp);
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

// The words every run starts with: the scratch's home and data folders, headless drivers, and a
// TMPDIR of its own where a start with test switches keeps its scratch save, kept after the exit
// so that a test can read what a driver saved (TARVIC_KEEP_SCRATCH= in `env` removes it again).
inline std::string run_env(const Scratch& s) {
    return "HOME=" + shell_quote(s.dir + "/home") + " XDG_DATA_HOME=" + shell_quote(s.dir + "/data") +
           " TMPDIR=" + shell_quote(s.tmp) + " TARVIC_KEEP_SCRATCH=1" +
           " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true ";
}

// Runs the executable `bin` (another copy of the game, e.g. in an install layout).
// env: extra "NAME=value" words placed before the command.
inline RunResult run_program(const Scratch& s, const std::string& bin, const std::vector<std::string>& args,
                             const std::string& env = "", int timeout_s = 120) {
    std::string cmd = "cd " + shell_quote(s.dir) + " && env " + run_env(s) + env + " timeout " +
                      std::to_string(timeout_s) + " " + shell_quote(bin);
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

// The player's save in the scratch's data folder.
inline std::string real_save(const Scratch& s) { return s.dir + "/data/tarvic/tarvic_save.json"; }

// The scratch folders the runs so far kept their save in (TMPDIR/tarvic-scratch-*), oldest first.
inline std::vector<std::string> scratch_saves(const Scratch& s) {
    std::vector<std::pair<std::filesystem::file_time_type, std::string>> found;
    for (auto& e : std::filesystem::directory_iterator(s.tmp))
        if (e.is_directory() && e.path().filename().string().rfind("tarvic-scratch-", 0) == 0)
            found.push_back({e.last_write_time(), e.path().string()});
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

// The one scratch folder a run kept; fails the test when there is not exactly one.
inline std::string only_scratch(const Scratch& s) {
    std::vector<std::string> all = scratch_saves(s);
    if (all.size() != 1) {
        ADD_FAILURE() << all.size() << " scratch folders in " << s.tmp;
        return all.empty() ? std::string() : all.back();
    }
    return all[0];
}

// The game running in the background, to be signalled or raced against another.
struct Running {
    pid_t pid = -1;
    std::string out_path, err_path;
    // shell: words for the shell before the game replaces it (a trap, a ulimit).
    Running(const Scratch& s, const std::vector<std::string>& args, const std::string& env = "",
            const std::string& tag = "bg", const std::string& shell = "") {
        out_path = s.io + "/" + tag + ".out";
        err_path = s.io + "/" + tag + ".err";
        std::string cmd = "cd " + shell_quote(s.dir) + " && " + shell + "exec env " + run_env(s) + env + " " + shell_quote(TARVIC_BIN);
        for (const auto& a : args) cmd += " " + shell_quote(a);
        cmd += " >" + shell_quote(out_path) + " 2>" + shell_quote(err_path);
        pid = ::fork();
        if (pid == 0) {
            ::execl("/bin/sh", "sh", "-c", cmd.c_str(), (char*)nullptr);
            ::_exit(127);
        }
    }
    ~Running() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    std::string out() const { return slurp(out_path); }
    std::string err() const { return slurp(err_path); }
    // Waits until standard output holds `text`; false after `seconds` or when the game ended.
    bool wait_for(const std::string& text, double seconds = 60) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (out().find(text) != std::string::npos) return true;
            int st;
            if (::waitpid(pid, &st, WNOHANG) == pid) {
                pid = -1;
                status = st;
                return out().find(text) != std::string::npos;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    void signal(int sig) {
        if (pid > 0) ::kill(pid, sig);
    }
    // The wait status once it ended; SIGKILL after `seconds`.
    int wait(double seconds = 60) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (pid > 0) {
            int st;
            if (::waitpid(pid, &st, WNOHANG) == pid) {
                pid = -1;
                status = st;
                break;
            }
            if (std::chrono::steady_clock::now() >= until) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                pid = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return status;
    }
    int status = -1;
};
