// Game's side of the sound: effect requests and the music mode, which follows the screen.
#include "audio/audio.h"
#include "core/format.h"
#include "core/game.h"

void Game::_sfx(Sfx sfx, double pitch, double db) {
    if (!snd) return;
    if (sw.snd_log) log(fmt("sfx %s (pitch %.2f, %.0f dB)", name(sfx), pitch, db));
    snd->play(sfx, pitch, db);
}

void Game::_update_music_mode() {
    if (!snd) return;
    beat_clock.follow_tempo();
    if (sw.no_layers || !snd->has_layers()) return;
    MusicMode mode = MusicMode::Menu;
    if (screen == Screen::Play && !paused && !run.game_over) {
        if (boss_fight.boss() && boss_fight.boss()->alive) mode = MusicMode::Boss;
        else mode = run.wave <= 2 ? MusicMode::Calm : MusicMode::Wave;
    }
    snd->set_mode(mode);
}
