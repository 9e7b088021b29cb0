// Game's side of the sound: effect requests, the music mode, and the beat-grid queries.
#include <cmath>
#include "audio/audio.h"
#include "tables/rhythm.h"
#include "core/format.h"
#include "core/game.h"

void Game::_sfx(Sfx sfx, double pitch, double db) {
    if (!snd) return;
    if (sw.snd_log) log(fmt("sfx %s (pitch %.2f, %.0f dB)", name(sfx), pitch, db));
    snd->play(sfx, pitch, db);
}

void Game::_update_music_mode() {
    if (!snd) return;
    rhythm::bpm = snd->active_bpm();
    if (sw.no_layers || !snd->has_layers()) return;
    MusicMode mode = MusicMode::Menu;
    if (screen == Screen::Play && !paused && !run.game_over) {
        if (boss_fight.boss && boss_fight.boss->alive) mode = MusicMode::Boss;
        else mode = run.wave <= 2 ? MusicMode::Calm : MusicMode::Wave;
    }
    snd->set_mode(mode);
}

double Game::_music_t() const {
    if (!sw.rhythm_on || !snd || !snd->has_music()) return -1.0;
    return snd->music_time();
}

double Game::_rhythm_wait(double grid) const { return rhythm::next_grid(_music_t(), grid); }

bool Game::_rhythm_ready(double grid, double window) {
    double t = _music_t();
    if (t < 0) return true;
    double d = rhythm::next_grid(t, grid);
    if (d > window) return false;
    ++rhythm_hits;
    rhythm_dev_sum += d;
    rhythm_dev_max = std::max(rhythm_dev_max, d);
    return true;
}

double Game::_beat_pulse(double k) const {
    double t = _music_t();
    return t < 0 ? 0.0 : rhythm::beat_pulse(t, k);
}

double Game::_sway_phase() const {
    double t = _music_t();
    if (t < 0) return std::sin(0.9 * time);
    return std::sin(2.0 * M_PI * t / (2.0 * rhythm::beat()));
}
