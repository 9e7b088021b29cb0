// The sound test (--soundtest) and the rhythm log (--rhythmlog).
#include <cmath>
#include "audio/audio.h"
#include "core/format.h"
#include "drivers/kit.h"
#include "platform/mixer.h"
#include "tables/rhythm.h"

namespace drivers {
namespace {

// Once a second: the music's bar and beat, how close the beat-locked releases came to the
// grid, and the layers playing.
class RhythmLog : public Driver {
public:
    explicit RhythmLog(Kit& k) : g(k.g) {}
    void at(Moment m, double delta) override {
        if (m != Moment::Frame) return;
        t_ += delta;
        if (t_ < 1.0) return;
        t_ -= 1.0;
        if (t_ >= 1.0) t_ = 0;  // one line after a long stall, not a burst
        double t = g.beat_clock.music_t();
        const BeatClock::Releases& on_grid = g.beat_clock.releases();
        double mean = on_grid.hits > 0 ? on_grid.dev_sum / double(on_grid.hits) : 0.0;
        std::string layers = g.snd && g.snd->has_layers() ? g.snd->layer_report() : "слоёв нет";
        g.log(fmt("ритм: t=%.2f такт %ld доля %d | на сетке %lld событий, средн.откл %.0f мс, макс %.0f мс | %s", t,
                  rhythm::bar_index(t), rhythm::beat_in_bar(t), (long long)on_grid.hits, mean * 1000.0,
                  on_grid.dev_max * 1000.0, layers.c_str()));
    }

private:
    Game& g;
    double t_ = 0;  // time since the last line
};

constexpr double FIRST = 0.3;   // the first effect, seconds after the driver starts
constexpr double EVERY = 0.55;  // one effect every this long

std::string level_db(double peak) {
    return peak > 0 ? fmt("%.1f дБ", 20.0 * std::log10(peak)) : std::string("тишина");
}

// Plays every effect in turn with the music bus held muted, so the loudest level captured
// after each start is that effect's own; then checks the music and both bus mutes, and quits.
class SoundTest : public Driver {
public:
    explicit SoundTest(Kit& k) : g(k.g) {}
    void at(Moment m, double delta) override {
        if (m != Moment::Frame) return;
        const int n = int(SFX_COUNT);
        Audio* snd = g.snd.get();
        if (!snd) {
            g.log("звуктест: нет звукового объекта");
            g._quit(0);
            return;
        }
        Mixer* mx = snd->mixer();
        if (step_ == 0) {
            snd->enable_capture();
            if (mx && snd->music_bus >= 0) mx->set_bus_mute(snd->music_bus, true);
            g.log(fmt("звуктест: %d эффектов по одному каждые %.2f с (музыка на это время заглушена), устройство %s", n, EVERY,
                      mx ? "есть" : "нет"));
            if (g.plat.audio_silent()) g.log("звуктест: no audio device, playing silence");
            t_ = 0;
            step_ = 1;
            snd->capture_peak();
            return;
        }
        t_ += delta;
        // Steps 1..n start effect step_-1 and report the one before it; step n+1 reports the last.
        while (step_ <= n + 1 && t_ >= FIRST + EVERY * double(step_ - 1)) {
            int i = int(step_) - 1;
            if (i > 0) {
                double peak = snd->capture_peak();
                g.log(fmt("звуктест %2d/%d %-14s играет=%s, пик %.3f (%s)", i, n, SFX_NAMES[i - 1].text,
                          yes_no(played_).c_str(), peak, level_db(peak).c_str()));
            }
            if (i < n) {
                // Each effect alone: whatever still rings from the one before is cut first.
                if (mx)
                    for (int p : snd->players) mx->stop(p);
                const Sfx sfx = SFX_NAMES[i].value;
                if (g.sw.snd_log) g.log(fmt("sfx %s (pitch %.2f, %.0f dB)", name(sfx), 1.0, 0.0));
                played_ = snd->play(sfx);
                snd->capture_peak();
            }
            ++step_;
        }
        if (step_ != n + 2) return;
        ++step_;
        finish(*snd, mx);
    }

private:
    void finish(Audio& snd, Mixer* mx) {
        if (mx && snd.music_bus >= 0) mx->set_bus_mute(snd.music_bus, !snd.music_on);
        bool playing = snd.has_music() && mx && mx->playing(snd.music);
        g.log(fmt("звуктест: музыка есть=%s, слои=%s, играет=%s, t=%.2f, %.0f BPM", yes_no(snd.has_music()).c_str(),
                  yes_no(snd.has_layers()).c_str(), yes_no(playing).c_str(), snd.music_time(), snd.active_bpm()));
        if (snd.has_layers()) g.log("звуктест: " + snd.layer_report());
        auto muted = [&](int bus) { return yes_no(mx && bus >= 0 && mx->bus_muted(bus)); };
        bool music0 = snd.music_on, sfx0 = snd.sfx_on;
        snd.set_music(false);
        g.log(fmt("звуктест: музыка выкл -> Music заглушена=%s, играет=%s, часы=%.2f", muted(snd.music_bus).c_str(),
                  yes_no(snd.has_music() && mx && mx->playing(snd.music)).c_str(), snd.music_time()));
        snd.set_music(true);
        g.log(fmt("звуктест: музыка вкл -> Music заглушена=%s, играет=%s", muted(snd.music_bus).c_str(),
                  yes_no(snd.has_music() && mx && mx->playing(snd.music)).c_str()));
        snd.set_sfx(false);
        g.log(fmt("звуктест: эффекты выкл -> SFX заглушена=%s", muted(snd.sfx_bus).c_str()));
        snd.set_sfx(true);
        g.log(fmt("звуктест: эффекты вкл -> SFX заглушена=%s", muted(snd.sfx_bus).c_str()));
        snd.set_music(music0);
        snd.set_sfx(sfx0);
        g._quit(0);
    }

    Game& g;
    int64_t step_ = 0;
    double t_ = 0;         // time since the driver started
    bool played_ = false;  // whether the effect now sounding was started
};

}  // namespace

std::unique_ptr<Driver> make_rhythm_log(Kit& k) { return std::make_unique<RhythmLog>(k); }
std::unique_ptr<Driver> make_sound_test(Kit& k) { return std::make_unique<SoundTest>(k); }

}  // namespace drivers
