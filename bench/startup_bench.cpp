// Start-up to the first frame. The figure is a real process: the game's executable from
// exec to the return of its first buffer swap (the frame rasterised), with its audio device
// open, the shader cache off. A probe loaded into the process reports that moment. The
// second benchmark splits the same path inside one process to show where the time goes.
#include <benchmark/benchmark.h>
#include <GLES2/gl2.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "bench_env.h"
#include "bench_window.h"
#include "core/game.h"
#include "platform/mixer.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_platform.h"

extern char** environ;

namespace {

int64_t monotonic_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Milliseconds from spawning a program to its first swap; negative when it did not get there.
// bin: the game unless another is named; video: extra variables, as the driver and display.
double one_start(const std::string& data_dir, std::string bin = "", const std::vector<std::string>& video = {}) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (v.rfind("LD_PRELOAD=", 0) == 0 || v.rfind("XDG_DATA_HOME=", 0) == 0) continue;
        bool replaced = false;
        for (const std::string& o : video) replaced |= v.compare(0, o.find('=') + 1, o, 0, o.find('=') + 1) == 0;
        if (!replaced) env.push_back(v);
    }
    for (const std::string& o : video) env.push_back(o);
    env.push_back(std::string("LD_PRELOAD=") + TARVIC_PROBE);
    env.push_back("TARVIC_FIRST_SWAP_FD=" + std::to_string(fds[1]));
    env.push_back("XDG_DATA_HOME=" + data_dir);
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    // Another build of the game can be timed by the same probe, for before and after figures.
    const char* other = std::getenv("TARVIC_BENCH_GAME");
    if (bin.empty()) bin = other && *other ? other : TARVIC_BIN;
    std::string window = "--window=432x768";  // the benchmarks' window, not the display's
    char* argv[] = {bin.data(), window.data(), nullptr};
    posix_spawn_file_actions_t acts;
    posix_spawn_file_actions_init(&acts);
    posix_spawn_file_actions_addopen(&acts, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&acts, fds[0]);
    pid_t pid = 0;
    const int64_t t0 = monotonic_ns();
    int rc = posix_spawn(&pid, bin.c_str(), &acts, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&acts);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return -1;
    }
    char buf[64] = {0};
    ssize_t got = 0, n;
    while ((n = read(fds[0], buf + got, sizeof buf - 1 - size_t(got))) > 0) got += n;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return double(std::atoll(buf) - t0) / 1e6;
}

void BM_ProcessToFirstSwap(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "tarvic_startup_bench").string();
    std::filesystem::create_directories(dir);
    std::vector<double> ms;
    for (auto _ : state) {
        double t = one_start(dir);
        if (t < 0) {
            state.SkipWithError("the game did not reach its first swap");
            return;
        }
        ms.push_back(t);
        state.SetIterationTime(t / 1000.0);
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["min_ms"] = ms.front();
    state.counters["max_ms"] = ms.back();
    char label[96];
    std::snprintf(label, sizeof label, "median %.1f ms (goal <= 150)", median);
    state.SetLabel(label);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_ProcessToFirstSwap)->Iterations(15)->Unit(benchmark::kMillisecond)->UseManualTime();

// An X display for the window figures: the one given, or a private Xvfb started for the
// run and ended with it. Empty where there is neither.
class XDisplay {
public:
    XDisplay() {
        const char* d = std::getenv("DISPLAY");
        if (d && *d) {
            name_ = d;
            return;
        }
        // A display number no server holds, then the wait for its socket: the server is
        // up once it listens there.
        for (int n = 90; n < 130 && name_.empty(); ++n) {
            const std::string num = std::to_string(n);
            if (access(("/tmp/.X" + num + "-lock").c_str(), F_OK) == 0) continue;
            std::string disp = ":" + num;
            char* argv[] = {const_cast<char*>("Xvfb"), disp.data(), const_cast<char*>("-screen"),
                            const_cast<char*>("0"), const_cast<char*>("1280x1024x24"),
                            const_cast<char*>("-nolisten"), const_cast<char*>("tcp"), nullptr};
            posix_spawn_file_actions_t acts;
            posix_spawn_file_actions_init(&acts);
            posix_spawn_file_actions_addopen(&acts, 2, "/dev/null", O_WRONLY, 0);
            int rc = posix_spawnp(&pid_, "Xvfb", &acts, nullptr, argv, environ);
            posix_spawn_file_actions_destroy(&acts);
            if (rc != 0) return;  // no Xvfb here
            const std::string sock = "/tmp/.X11-unix/X" + num;
            for (int i = 0; i < 100; ++i) {
                if (access(sock.c_str(), F_OK) == 0) {
                    name_ = disp;
                    break;
                }
                if (waitpid(pid_, nullptr, WNOHANG) == pid_) {  // lost the number to another
                    pid_ = 0;
                    break;
                }
                usleep(20000);
            }
            if (name_.empty()) stop();
        }
    }
    ~XDisplay() { stop(); }
    const std::string& name() const { return name_; }

private:
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    std::string name_;
    pid_t pid_ = 0;
};

// The game against the trivial GL ES program, started in turn so both see the same load:
// offscreen (arg 0) and in a window on X (arg 1). The goal is on the window.
void BM_FirstSwapBesideTrivial(benchmark::State& state) {
    const bool window = state.range(0) == 1;
    std::unique_ptr<XDisplay> x;
    std::vector<std::string> video = {"SDL_VIDEODRIVER=offscreen"};
    if (window) {
        x = std::make_unique<XDisplay>();
        if (x->name().empty()) {
            state.SkipWithError("no X display and no Xvfb: no window figures");
            return;
        }
        video = {"SDL_VIDEODRIVER=x11", "DISPLAY=" + x->name()};
    }
    std::string dir = (std::filesystem::temp_directory_path() / "tarvic_startup_bench").string();
    std::filesystem::create_directories(dir);
    // One untimed start of each first: the files in the page cache, and a display just
    // started given the time to take its first client.
    bool up = false;
    for (int i = 0; i < 5 && !up; ++i) {
        up = one_start(dir, TARVIC_TRIVIAL, video) >= 0;
        if (!up) usleep(200000);
    }
    if (!up || one_start(dir, "", video) < 0) {
        state.SkipWithError(up ? "the game did not reach its first swap" : "the trivial program failed");
        return;
    }
    std::vector<double> game, trivial;
    for (auto _ : state) {
        double t = one_start(dir, "", video);
        double y = one_start(dir, TARVIC_TRIVIAL, video);
        if (t < 0 || y < 0) {
            state.SkipWithError(t < 0 ? "the game did not reach its first swap" : "the trivial program failed");
            return;
        }
        game.push_back(t);
        trivial.push_back(y);
        state.SetIterationTime(t / 1000.0);
    }
    std::sort(game.begin(), game.end());
    std::sort(trivial.begin(), trivial.end());
    const double g = game[game.size() / 2], y = trivial[trivial.size() / 2];
    state.counters["game_ms"] = g;
    state.counters["trivial_ms"] = y;
    state.counters["ratio"] = g / y;
    char label[128];
    if (window)
        std::snprintf(label, sizeof label, "window: game %.1f ms, trivial %.1f ms, %.2fx (goal <= 1.5x)", g, y, g / y);
    else
        std::snprintf(label, sizeof label, "offscreen: game %.1f ms, trivial %.1f ms, %.2fx", g, y, g / y);
    state.SetLabel(label);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_FirstSwapBesideTrivial)->Arg(0)->Arg(1)->Iterations(15)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_StartupSteps(benchmark::State& state) {
    double open_ms = 0, audio_ms = 0, game_ms = 0, frame_ms = 0, build_ms = 0, update_ms = 0, submit_ms = 0;
    int surfaces = 0;
    for (auto _ : state) {
        using clock = std::chrono::steady_clock;
        auto ms = [](clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
        auto t0 = clock::now();
        SdlPlatform plat;
        if (!open_bench_window(plat, state, false)) return;  // the pacing wait is not start-up work
        auto t1 = clock::now();
        Mixer mixer;
        SdlAudio audio(mixer);
        if (audio.open()) plat.set_mixer(&mixer);
        auto t2 = clock::now();
        Game game(plat, {}, 1);
        game.logger.out_sink = [](const std::string&) {};
        game.start();
        auto t3 = clock::now();
        game.frame(1.0 / 60.0);
        auto t3a = clock::now();
        plat.present();
        auto t3b = clock::now();
        glFinish();
        auto t4 = clock::now();
        build_ms += plat.renderer().stats().build_ms;
        update_ms += ms(t3a - t3);
        submit_ms += ms(t3b - t3a);
        surfaces = plat.renderer().stats().surfaces;
        open_ms += ms(t1 - t0);
        audio_ms += ms(t2 - t1);
        game_ms += ms(t3 - t2);
        frame_ms += ms(t4 - t3);
        state.SetIterationTime(std::chrono::duration<double>(t4 - t0).count());  // teardown excluded
    }
    double n = double(std::max<int64_t>(1, state.iterations()));
    state.counters["open_ms"] = open_ms / n;
    state.counters["audio_ms"] = audio_ms / n;
    state.counters["game_start_ms"] = game_ms / n;
    state.counters["first_frame_ms"] = frame_ms / n;
    state.counters["first_build_ms"] = build_ms / n;
    // The first frame's parts: the game's update, the draw and swap as submitted, the wait
    // for the rasteriser; and the textures it uploaded.
    state.counters["first_update_ms"] = update_ms / n;
    state.counters["first_submit_ms"] = submit_ms / n;
    state.counters["first_surfaces"] = surfaces;
    state.SetLabel("the steps of one start inside one process; the goal is on the whole process");
}
BENCHMARK(BM_StartupSteps)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// A screenshot of the first screen: reading the frame back must cost a copy, not new
// shader work. The first read is timed against the second.
void BM_FirstScreenshot(benchmark::State& state) {
    double first = 0, again = 0;
    for (auto _ : state) {
        using clock = std::chrono::steady_clock;
        auto ms = [](clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
        SdlPlatform plat;
        if (!open_bench_window(plat, state, false)) return;
        Game game(plat, {}, 1);
        game.logger.out_sink = [](const std::string&) {};
        game.start();
        game.frame(1.0 / 60.0);
        plat.present();
        glFinish();
        Image img;
        auto t0 = clock::now();
        plat.read_frame(img);
        auto t1 = clock::now();
        plat.read_frame(img);
        auto t2 = clock::now();
        first += ms(t1 - t0);
        again += ms(t2 - t1);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = double(std::max<int64_t>(1, state.iterations()));
    state.counters["first_read_ms"] = first / n;
    state.counters["second_read_ms"] = again / n;
    char label[96];
    std::snprintf(label, sizeof label, "first %.1f ms, then %.1f ms (goal: the first no dearer than the second)",
                  first / n, again / n);
    state.SetLabel(label);
}
BENCHMARK(BM_FirstScreenshot)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

}  // namespace

TARVIC_BENCHMARK_MAIN();
