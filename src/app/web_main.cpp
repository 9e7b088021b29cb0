// Browser entry point: the page's canvas, Web Audio, the save kept in IndexedDB, the URL
// query as switches, and the frame loop on requestAnimationFrame.
#include <emscripten.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "audio/audio.h"
#include "core/game.h"
#include "core/save_folder.h"
#include "drivers/drivers.h"
#include "platform/mixer.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_clips.h"
#include "platform/web/web_platform.h"
#include "platform/web/web_store.h"

extern "C" {
char* tv_query_args();  // web_library.js
void tv_leave();
void tv_first_frame();
}

namespace {

// The game's own files, unpacked from the site's data file before main().
const char* RES_DIR = "/res/";
const std::string AUDIO_DIR = std::string(RES_DIR) + "audio";
// Milliseconds of each frame given to decoding the music, after the first frame is drawn.
constexpr double DECODE_MS = 6.0;
constexpr long DECODE_SLICE = 4096;  // frames per call between two looks at the clock

struct App {
    WebPlatform platform{web_store::DIR, RES_DIR};
    Mixer mixer;
    WebAudio audio{mixer};
    std::unique_ptr<SaveFolder> save;  // the stored folder, or a scratch copy for test switches
    std::unique_ptr<Game> game;
    double last = -1;
    bool done = false;
    // The music still to decode (the last one first out), and the one under way.
    std::vector<clip_list::Entry> music;
    std::unique_ptr<web_clips::Decoder> decoding;
    std::map<std::string, std::shared_ptr<AudioClip>> decoded;  // by name, until the game takes them
    double decode_ms = 0;  // spent so far, for the line that says the music is in
};

App* g_app = nullptr;
double g_frame_ms = 0;  // the last frame callback's own time (update and draw calls)

std::vector<std::string> query_switches() {
    std::vector<std::string> out;
    char* s = tv_query_args();
    std::string all = s ? s : "";
    std::free(s);
    size_t at = 0;
    while (at < all.size()) {
        size_t end = all.find('\n', at);
        if (end == std::string::npos) end = all.size();
        if (end > at) out.push_back(all.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// A slice of the music's decoding; once every clip is in, the game takes the music.
void decode_music(App& a) {
    if (a.music.empty() && !a.decoding) return;
    const double t0 = emscripten_get_now();
    while (emscripten_get_now() - t0 < DECODE_MS) {
        if (!a.decoding) {
            if (a.music.empty()) break;
            a.decoding = web_clips::open(AUDIO_DIR, a.music.back());
            a.music.pop_back();
            continue;
        }
        if (a.decoding->more(DECODE_SLICE)) continue;
        // Kept as decoded: no WAV written to the memory's file system and read back.
        if (auto c = web_clips::take(AUDIO_DIR, *a.decoding)) a.decoded[a.decoding->entry().name] = std::move(c);
        a.decoding.reset();
    }
    a.decode_ms += emscripten_get_now() - t0;
    if (a.music.empty() && !a.decoding) {
        const double h0 = emscripten_get_now();
        a.game->snd->load_music(std::move(a.decoded));
        a.decoded.clear();
        const double now = emscripten_get_now();
        std::printf("tarvic: music in, %.0f ms after navigation (%.0f ms of decoding, %.1f ms to hand it over)\n",
                    now, a.decode_ms, now - h0);
    }
}

void frame() {
    App& a = *g_app;
    if (a.done) return;
    const double t0 = emscripten_get_now();
    a.platform.fit_canvas();
    a.audio.tick();
    double now = emscripten_get_now() / 1000.0;
    double delta = a.last < 0 ? 1.0 / 60.0 : now - a.last;
    a.last = now;
    // A stall (a hidden tab, a slow first frame) must not teleport the field.
    if (delta > 0.1) delta = 0.1;
    a.platform.poll_pads();
    a.game->pump_input();
    a.game->frame(delta);
    a.platform.present();
    a.platform.scene().end_frame();
    if (a.platform.frames_drawn() == 1) {
        std::printf("tarvic: first frame %.0f ms after navigation\n", emscripten_get_now());
        tv_first_frame();
    } else if (a.platform.frames_drawn() > 1) {
        decode_music(a);
    }
    g_frame_ms = emscripten_get_now() - t0;
    if (a.game->quit_requested() || a.platform.quit_requested()) {
        a.done = true;
        emscripten_cancel_main_loop();
        web_store::flush();
        tv_leave();
    }
}

void on_away(bool away, bool hidden) {
    App& a = *g_app;
    if (a.game && !a.done) a.game->pump_input();  // pause and save now: no frame may follow
    a.audio.set_hidden(hidden);
    if (away) web_store::flush();
    if (!hidden) a.last = -1;  // time away was no play time
}

}  // namespace

// For the browser benchmark, read once a frame by the page.
extern "C" EMSCRIPTEN_KEEPALIVE double tarvic_web_frame_ms() { return g_frame_ms; }

int main() {
    // A frame loop that outlives main(): the page keeps the program.
    g_app = new App();
    App& a = *g_app;
    // The effects are small and decoded now; the music waits until the first frame is drawn.
    const std::vector<std::string> music = Audio::music_names();
    int clips = 0;
    for (const clip_list::Entry& e : web_clips::read_list(AUDIO_DIR)) {
        if (std::find(music.begin(), music.end(), e.name) != music.end()) {
            a.music.insert(a.music.begin(), e);
            continue;
        }
        if (auto d = web_clips::open(AUDIO_DIR, e)) {
            while (d->more(1L << 20)) {}
            if (web_clips::finish(AUDIO_DIR, *d)) ++clips;
        }
    }
    a.platform.set_music_later(!a.music.empty());
    if (!a.platform.open()) {
        std::printf("tarvic: cannot start graphics (%s)\n", a.platform.error().c_str());
        return 1;
    }
    if (a.audio.open()) a.platform.set_mixer(&a.mixer);
    else std::printf("tarvic: no Web Audio, playing silence\n");
    a.platform.on_away = on_away;
    web_store::watch();
    std::vector<std::string> args = query_switches();
    // Switches that fake progress or drive the game play on a copy of the save outside the
    // stored folder, as on the desktop; one tab at a time owns the stored folder.
    a.save = std::make_unique<SaveFolder>(a.platform.data_dir(), args, SaveFolder::Lock::Platform);
    if (!a.save->notice().empty()) std::printf("tarvic: %s\n", a.save->notice().c_str());
    a.platform.use_data_dir(a.save->dir());
    a.game = std::make_unique<Game>(a.platform, args);
    std::printf("tarvic: browser build, %d effects (%d music clips decoded once drawing), canvas %dx%d\n", clips,
                int(a.music.size()), a.platform.window_w(), a.platform.window_h());
    drivers::attach(*a.game);
    a.game->start();
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
