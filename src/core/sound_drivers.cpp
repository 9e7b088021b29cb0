// The sound test driver ("--soundtest") and the rhythm log ("--rhythmlog").
#include <cmath>
#include "audio/audio.h"
#include "tables/rhythm.h"
#include "core/format.h"
#include "core/game.h"

namespace {

constexpr double ST_FIRST = 0.3;   // the first effect, seconds after the driver starts
constexpr double ST_EVERY = 0.55;  // one effect every this long

std::string yes_no(bool b) { return b ? "да" : "нет"; }

std::string level_db(double peak) {
    return peak > 0 ? fmt("%.1f дБ", 20.0 * std::log10(peak)) : std::string("тишина");
}

}  // namespace

void Game::_rhythm_tick(double delta) {
    if (!sw.rhythm_log) return;
    rhythm_log_t += delta;
    if (rhythm_log_t < 1.0) return;
    rhythm_log_t -= 1.0;
    if (rhythm_log_t >= 1.0) rhythm_log_t = 0;  // one line after a long stall, not a burst
    double t = _music_t();
    double mean = rhythm_hits > 0 ? rhythm_dev_sum / double(rhythm_hits) : 0.0;
    std::string layers = snd && snd->has_layers() ? snd->layer_report() : "слоёв нет";
    log(fmt("ритм: t=%.2f такт %ld доля %d | на сетке %lld событий, средн.откл %.0f мс, макс %.0f мс | %s", t,
            rhythm::bar_index(t), rhythm::beat_in_bar(t), (long long)rhythm_hits, mean * 1000.0,
            rhythm_dev_max * 1000.0, layers.c_str()));
}

// Plays every effect in turn with the music bus held muted, so the loudest level captured
// after each start is that effect's own; then checks the music and both bus mutes.
void Game::_sound_test_tick(double delta) {
    const int n = int(SFX_COUNT);
    if (!snd) {
        log("звуктест: нет звукового объекта");
        _quit(0);
        return;
    }
    Mixer* mx = snd->mixer();
    if (st_step == 0) {
        snd->enable_capture();
        if (mx && snd->music_bus >= 0) mx->set_bus_mute(snd->music_bus, true);
        log(fmt("звуктест: %d эффектов по одному каждые %.2f с (музыка на это время заглушена), устройство %s",
                n, ST_EVERY, mx ? "есть" : "нет"));
        if (plat.audio_silent()) log("звуктест: no audio device, playing silence");
        st_t = 0;
        st_step = 1;
        snd->capture_peak();
        return;
    }
    st_t += delta;
    // Steps 1..n start effect st_step-1 and report the one before it; step n+1 reports the last.
    while (st_step <= n + 1 && st_t >= ST_FIRST + ST_EVERY * double(st_step - 1)) {
        int i = int(st_step) - 1;
        if (i > 0) {
            double peak = snd->capture_peak();
            log(fmt("звуктест %2d/%d %-14s играет=%s, пик %.3f (%s)", i, n, SFX_NAMES[i - 1].text,
                    yes_no(st_played).c_str(), peak, level_db(peak).c_str()));
        }
        if (i < n) {
            // Each effect alone: whatever still rings from the one before is cut first.
            if (mx)
                for (int p : snd->players) mx->stop(p);
            const Sfx sfx = SFX_NAMES[i].value;
            if (sw.snd_log) log(fmt("sfx %s (pitch %.2f, %.0f dB)", name(sfx), 1.0, 0.0));
            st_played = snd->play(sfx);
            snd->capture_peak();
        }
        ++st_step;
    }
    if (st_step != n + 2) return;
    ++st_step;
    if (mx && snd->music_bus >= 0) mx->set_bus_mute(snd->music_bus, !snd->music_on);
    bool playing = snd->has_music() && mx && mx->playing(snd->music);
    log(fmt("звуктест: музыка есть=%s, слои=%s, играет=%s, t=%.2f, %.0f BPM", yes_no(snd->has_music()).c_str(),
            yes_no(snd->has_layers()).c_str(), yes_no(playing).c_str(), snd->music_time(), snd->active_bpm()));
    if (snd->has_layers()) log("звуктест: " + snd->layer_report());
    auto muted = [&](int bus) { return yes_no(mx && bus >= 0 && mx->bus_muted(bus)); };
    bool music0 = snd->music_on, sfx0 = snd->sfx_on;
    snd->set_music(false);
    log(fmt("звуктест: музыка выкл -> Music заглушена=%s, играет=%s, часы=%.2f", muted(snd->music_bus).c_str(),
            yes_no(snd->has_music() && mx && mx->playing(snd->music)).c_str(), snd->music_time()));
    snd->set_music(true);
    log(fmt("звуктест: музыка вкл -> Music заглушена=%s, играет=%s", muted(snd->music_bus).c_str(),
            yes_no(snd->has_music() && mx && mx->playing(snd->music)).c_str()));
    snd->set_sfx(false);
    log(fmt("звуктест: эффекты выкл -> SFX заглушена=%s", muted(snd->sfx_bus).c_str()));
    snd->set_sfx(true);
    log(fmt("звуктест: эффекты вкл -> SFX заглушена=%s", muted(snd->sfx_bus).c_str()));
    snd->set_music(music0);
    snd->set_sfx(sfx0);
    _quit(0);
}
