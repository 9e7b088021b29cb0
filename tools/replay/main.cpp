// replay: plays the game headless from a seed with a fixed 1/60 s step and prints every
// diagnostic line and, once a second, the state of the run. The same seed and switches must
// print the same bytes on the desktop build and in the browser build (make test-web runs both).
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "core/game.h"
#include "drivers/drivers.h"
#include "platform/headless_platform.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: replay SEED SECONDS [SWITCH...]   e.g. replay 7 60 --auto --level=3\n");
        return 2;
    }
    const uint64_t seed = std::strtoull(argv[1], nullptr, 10);
    const double seconds = std::strtod(argv[2], nullptr);
    std::vector<std::string> args(argv + 3, argv + argc);
    // No data folder (no save is read or written) and no resource folder (no sounds).
    HeadlessPlatform plat(512.0f, "", "");
    plat.set_now_ms(10000);
    Game game(plat, args, seed);
    game.logger.out_sink = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    drivers::attach(game);
    game.start();
    const double dt = 1.0 / 60.0;
    int64_t step = 0;
    for (; step < int64_t(seconds * 60) && !game.quit_requested(); ++step) {
        game.pump_input();
        game.frame(dt);
        plat.frame_drawn();
        plat.scene().end_frame();
        plat.advance_ms(step % 3 == 2 ? 16 : 17);  // 50 ms every 3 frames
        if (step % 60 == 59)
            std::printf("replay t=%" PRId64 " money=%" PRId64 " level=%" PRId64 " wave=%" PRId64 " hp=%" PRId64
                        " spawned=%" PRId64 " killed=%" PRId64 " guns=%d ship=%.6f,%.6f\n",
                        (step + 1) / 60, game.prog.money, game.run.level, game.run.wave, game.run.hp, game.run.run_spawn,
                        game.run.run_killed, int(game.prog.owned.size()), game.run.player_x, game.run.player_y);
    }
    std::printf("replay end after %" PRId64 " frames\n", step);
    return 0;
}
