// Desktop entry point: the SDL platform, the window and the frame loop.
#include <SDL.h>
#include <cstdio>
#include <string>
#include <vector>
#include "audio/audio.h"
#include "core/game.h"
#include "core/help.h"
#include "core/save_file.h"
#include "core/save_folder.h"
#include "drivers/drivers.h"
#include "icon.h"
#include "platform/mixer.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_platform.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Answered before SDL starts: no window, no audio device, no save touched.
    if (help::wanted(args)) {
        std::fputs(help::text(), stdout);
        return 0;
    }
    if (help::version_wanted(args)) {
        std::fputs(help::version_line().c_str(), stdout);
        return 0;
    }
    // A switch that is none of ours is named once and then ignored, as any other argument.
    for (const std::string& a : switches::unknown(args))
        std::fprintf(stderr, "tarvic: unknown switch %s (ignored; --help lists them)\n", a.c_str());
    SdlPlatform platform;
    SdlPlatform::Options opt;
    std::string bad;
    if (!SdlPlatform::parse_window_args(args, opt, bad))
        std::fprintf(stderr, "tarvic: %s: expected a size such as --window=540x960; using the default window\n",
                     bad.c_str());
    // Test switches and a second game on the same folder play on a scratch copy of the save.
    // The folder's lock and the scratch copy live as long as `save`, which outlives the game.
    // Found before the window opens, which takes its place and size from the save.
    SaveFolder save(platform.data_dir(), args);
    const WindowState kept = saved_window(save.dir());
    // A size or fullscreen on the command line wins over the window kept: a size asked for
    // is a window of that size.
    if (opt.width <= 0 || opt.height <= 0) opt.fullscreen = opt.fullscreen || kept.fullscreen;
    if (!platform.open(opt, kept.windowed)) {
        std::fprintf(stderr, "tarvic: cannot start graphics (%s)\n", platform.error().c_str());
        return 1;
    }
    // Drawn by the same code as the launcher icons the package installs.
    platform.set_icon(icon::window_icon());
    // The mixer and its device outlive the game; no device at all only means silence.
    Mixer mixer;
    SdlAudio audio(mixer);
    if (audio.open()) platform.set_mixer(&mixer);
    if (!audio.is_open() || audio.silent()) {
        std::fprintf(stderr, "tarvic: no audio device, playing silence\n");
        platform.set_audio_silent(true);
    }
    if (!save.notice().empty()) std::fprintf(stderr, "tarvic: %s\n", save.notice().c_str());
    platform.use_data_dir(save.dir());
    Game game(platform, args);
    drivers::attach(game);
    // The music (most of the bytes start-up reads) is read once the first frame is up: the
    // title does not wait for it. A driver hears the game as it starts, music and all.
    bool music_due = !drivers::any_attached(game);
    platform.set_music_later(music_due);
    game.start();
    uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t last = SDL_GetPerformanceCounter();
    while (!game.quit_requested() && !platform.quit_requested()) {
        platform.pump();
        game.pump_input();
        uint64_t now = SDL_GetPerformanceCounter();
        double delta = double(now - last) / double(freq);
        last = now;
        // A stall (window drag, slow first frame) must not teleport the field.
        if (delta > 0.1) delta = 0.1;
        game.frame(delta);
        platform.present();
        platform.scene().end_frame();
        if (music_due) {
            game.snd->load_music();
            music_due = false;
        }
    }
    game.finish();
    return game.exit_code();
}
