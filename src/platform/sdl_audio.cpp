#include "platform/sdl_audio.h"
#include <SDL.h>
#include "platform/mixer.h"
#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

namespace {

#if defined(__linux__) && !defined(__ANDROID__)
// ALSA prints a dozen lines of its own to standard error when there is no sound card, before
// SDL can say a word; the game says it once. Reached through dlopen, so the game needs no
// ALSA to link or to run, and the library stays loaded for SDL, which opens the same one.
void no_alsa_noise(const char*, int, const char*, int, const char*, ...) {}

void quiet_alsa() {
    static bool done = false;
    if (done) return;
    done = true;
    void* lib = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(::dlsym(lib, "snd_lib_error_set_handler"))) set(no_alsa_noise);
}
#else
void quiet_alsa() {}
#endif

void callback(void* user, Uint8* stream, int len) {
    // The mixer takes its own lock; the game thread only ever touches it through that lock.
    static_cast<Mixer*>(user)->render(reinterpret_cast<float*>(stream), len / int(2 * sizeof(float)));
}

}  // namespace

SdlAudio::~SdlAudio() { close(); }

bool SdlAudio::try_open(const char* driver) {
    if (SDL_AudioInit(driver) != 0) return false;
    inited_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = Mixer::RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = callback;
    want.userdata = &mixer_;
    // No changes allowed: SDL converts to whatever the hardware wants, the mixer stays at 48 kHz.
    dev_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev_ == 0) {
        // Some back ends refuse small buffers; 1024 frames is still 21 ms.
        want.samples = 1024;
        dev_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
    if (dev_ == 0) {
        SDL_AudioQuit();
        inited_ = false;
        return false;
    }
    frames_ = have.samples;
    const char* d = SDL_GetCurrentAudioDriver();
    driver_ = d ? d : "";
    // SDL 2 cannot tell the output latency: one buffer being played plus one queued.
    mixer_.set_output_latency(2.0 * double(frames_) / double(Mixer::RATE));
    SDL_PauseAudioDevice(dev_, 0);
    return true;
}

bool SdlAudio::open() {
    if (dev_) return true;
    quiet_alsa();
    if (try_open(nullptr)) return true;
    silent_ = true;
    return try_open("dummy");
}

void SdlAudio::close() {
    if (dev_) {
        SDL_CloseAudioDevice(dev_);
        dev_ = 0;
    }
    if (inited_) {
        SDL_AudioQuit();
        inited_ = false;
    }
}
