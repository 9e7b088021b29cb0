// The soak driver: one long session of autopilot runs over every level and difficulty, with
// and without deaths and with boss fights, for a given number of minutes, the mixer rendering
// all the while. Built in the sanitizer build (`make soak`), where any bad read, undefined
// arithmetic or leak stops it; it prints the resident memory at the start and the end.
//   soak MINUTES [SEED]
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include "core/game.h"
#include "platform/headless_platform.h"
#include "platform/mixer.h"
#include "tables/weapons_data.h"

namespace {

long rss_kb() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

std::string scratch() {
    char t[] = "/tmp/tarvic_soak_XXXXXX";
    if (!mkdtemp(t)) std::abort();
    return std::string(t) + "/";
}

// The folder the build put the sounds in: two above this program (build/tools/soak/soak).
std::string build_dir(const char* argv0) {
    std::string p = argv0;
    for (int up = 0; up < 3; ++up) {
        size_t s = p.find_last_of('/');
        p = s == std::string::npos ? "." : p.substr(0, s);
    }
    return p + "/";
}

enum class Kind { Deaths, Immortal, BossDeaths };
const char* KIND_NAMES[] = {"deaths", "immortal, maxed", "boss, deaths"};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: soak MINUTES [SEED]\n");
        return 2;
    }
    const double minutes = std::atof(argv[1]);
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    const std::string data = scratch();
    HeadlessPlatform plat(512, data, build_dir(argv[0]));
    Mixer mixer;
    plat.set_mixer(&mixer);
    Game g(plat, {"--norhythm"}, seed);
    int64_t lines = 0;
    g.logger.out_sink = [&](const std::string&) { ++lines; };
    g.start();

    const double dt = 1.0 / 60;
    const int audio_frames = Mixer::RATE / 60;
    std::vector<float> audio(size_t(audio_frames) * 2);
    auto frame = [&] {
        g.pump_input();
        g.frame(dt);
        plat.frame_drawn();
        plat.scene().end_frame();
        plat.advance_ms(17);
        mixer.render(audio.data(), audio_frames);
    };

    using clock = std::chrono::steady_clock;
    const auto t0 = clock::now();
    auto elapsed_min = [&] { return std::chrono::duration<double>(clock::now() - t0).count() / 60.0; };
    const long rss0 = rss_kb();
    std::printf("soak: %.1f min, seed %llu, RSS at start %ld kB\n", minutes, (unsigned long long)seed, rss0);
    std::fflush(stdout);

    int64_t runs = 0, completed = 0, died = 0, cut = 0, frames = 0;
    double next_report = 1;
    for (int64_t n = 0; elapsed_min() < minutes; ++n) {
        const int64_t level = 1 + n % 24, diff = 1 + (n / 24) % 3;
        const Kind kind = Kind((n / 72) % 3);
        g.sw.god = kind == Kind::Immortal;
        const int64_t upg = kind == Kind::Immortal ? 10 : 0;
        g.prog.speed_lvl = g.prog.armor_lvl = g.prog.magnet_lvl = g.prog.rocket_lvl = upg;
        for (int64_t i = 0; i < weapons_data::WEAPON_COUNT; ++i) g.prog.owned[i] = upg;
        g.prog.gun_sel = n % weapons_data::WEAPON_COUNT;
        g.prog.unlocked = 24;
        g.sel_level = level;
        g.sw.debug_diff = diff;
        g.sw.debug_diff_set = true;
        g.controls.demo = g.auto_play = true;
        g.sw.wave_time_scale = 0.08;  // waves end on their clock soon
        g._goto_hangar();
        g._start_level();
        if (kind == Kind::BossDeaths) g.boss_fight.start(g.lang);
        // At most three minutes of game time a run; a game over is watched for three seconds.
        double over_t = 0;
        int f = 0;
        for (; f < 180 * 60; ++f) {
            frame();
            if (g.screen == Screen::Complete) break;
            if (g.screen == Screen::GameOver && (over_t += dt) > 3) break;
        }
        frames += f;
        ++runs;
        if (g.screen == Screen::Complete) ++completed;
        else if (g.screen == Screen::GameOver) ++died;
        else ++cut;
        if (elapsed_min() >= next_report) {
            std::printf("soak: %.0f min, %lld runs (%lld completed, %lld died, %lld cut at 3 min), RSS %ld kB\n",
                        elapsed_min(), (long long)runs, (long long)completed, (long long)died, (long long)cut,
                        rss_kb());
            std::fflush(stdout);
            next_report += 1;
        }
    }
    const long rss1 = rss_kb();
    std::printf("soak: done after %.1f min: %lld runs over 24 levels x 3 difficulties x {%s, %s, %s}, "
                "%lld completed, %lld died, %lld cut at 3 min; %lld frames of play, %lld lines printed\n",
                elapsed_min(), (long long)runs, KIND_NAMES[0], KIND_NAMES[1], KIND_NAMES[2], (long long)completed,
                (long long)died, (long long)cut, (long long)frames, (long long)lines);
    std::printf("soak: RSS at start %ld kB, at end %ld kB\n", rss0, rss1);
    return 0;
}
