/*
 * Loads the sound clips, plays effects through a rotating pool of mixer players, and runs the
 * music as stems or a single mix beside a separate boss track. The constructor reads files ahead,
 * sets up buses and players, then loads the music, unless the platform wants that later through
 * load_music(). Setters record a mode or a setting; update(), called with the frame's time, moves
 * stem and boss levels towards what the mode asks. apply_prefs() brings buses and the music player
 * in line with the settings. music_time() and active_bpm() choose the same track, so a reader gets
 * a matching position and tempo. Without a mixer no players are made, and play() and update() do
 * nothing.
 */
#include "audio/audio.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>
#include "platform/wav.h"
#include "core/format.h"
#include "core/log.h"
#include "platform/platform.h"
#include "platform/files.h"


const std::array<const char*, 4> Audio::LAYER_NAMES = {"drums", "bass", "lead", "pad"};

// The values follow LAYER_NAMES: drums, bass, lead, pad. They are added to MUSIC_DB, so Calm drums
// at -6 play at -13.5 dB. Wave leaves the switch and gets the values at the end.
std::array<double, 4> Audio::mode_db(MusicMode mode) {
    switch (mode) {
        case MusicMode::Menu: return {{-60, -1.5, -1.5, 1.5}};
        case MusicMode::Calm: return {{-6, -2.5, -3, -3}};
        case MusicMode::Boss: return {{-60, -60, -60, -60}};
        case MusicMode::Wave: break;
    }
    return {{0, 0, 0, -5}};
}

// build_layers() and build_boss() ask load() for these same strings, so a stem's name must be
// formed alike here and there for the prefetched clip to be found.
std::vector<std::string> Audio::music_names() {
    std::vector<std::string> names{"music"};
    for (const char* n : LAYER_NAMES) names.push_back(std::string("music_") + n);
    names.push_back(BOSS_TRACK);
    return names;
}

// play() refuses a start that comes sooner than this after the last accepted one. A Shot at 1000
// ms blocks another at 1037 and lets one through at 1038.
int64_t Audio::min_gap(Sfx sfx) {
    switch (sfx) {
        case Sfx::Shot: return 38;
        case Sfx::EShot: return 55;
        case Sfx::Coin: return 42;
        case Sfx::BigCoin: return 90;
        case Sfx::BoomS: return 22;
        case Sfx::Tap: return 55;
        case Sfx::Hurt: return 90;
        case Sfx::WpnVulcan: return 34;
        case Sfx::WpnSpread3: return 42;
        case Sfx::WpnPlasma: return 70;
        case Sfx::WpnMissile: return 70;
        case Sfx::WpnSmart: return 36;
        case Sfx::WpnLaser: return 90;
        case Sfx::WpnRail: return 80;
        case Sfx::WpnChain: return 44;
        case Sfx::WpnFlak: return 60;
        case Sfx::WpnTesla: return 70;
        case Sfx::WpnTeslaHum: return 240;
        default: return 12;  // the rest keep 12 ms apart
    }
}

// Added on top of the caller's level at each start from the pool: a WpnTesla asked for at -3 dB
// plays at +4 dB. The looping hums do not pass through play() and so get no trim.
double Audio::trim_db(Sfx sfx) {
    switch (sfx) {
        // The interface: a tap, a purchase and a refusal heard at one level.
        case Sfx::Tap: return 3.0;
        case Sfx::Buy: return -1.5;
        // The weapons' fire, each at the level of the others' stream of shots, a little under
        // the music. The TESLA's strikes stack up, one for each target in reach.
        case Sfx::WpnVulcan: return -1.0;
        case Sfx::WpnSpread3: return -2.5;
        case Sfx::WpnPlasma: return -2.0;
        case Sfx::WpnMissile: return -5.0;
        case Sfx::WpnSmart: return -6.0;
        case Sfx::WpnRail: return -4.5;
        case Sfx::WpnChain: return -4.5;
        case Sfx::WpnFlak: return -1.5;
        case Sfx::WpnTesla: return 7.0;
        default: return 0.0;
    }
}

namespace {
constexpr double SILENT = -60.0;
// The boss track takes over the clock once its fade-in is past this level.
constexpr double BOSS_CLOCK_DB = -50.0;
// A device that has not mixed for this long is not playing anything anyone hears.
constexpr double STALLED_S = 0.5;
// To the whole dB, without printing a stem resting at -0.2 as "-0".
double whole_db(double db) {
    // Rounding -0.2 gives negative zero, which compares equal to 0, so the test below swaps in a
    // plain 0.
    double r = std::round(db);
    return r == 0 ? 0.0 : r;
}
}  // namespace

// The order matters: buses come before the players routed to them, effect clips before the hum
// made from one, and the music before apply_prefs(), which is what starts it.
Audio::Audio(Platform& plat, const Log& log) : plat_(plat), log_(log), mix_(plat.mixer()) {
    const bool music_now = !plat_.music_later();
    {
        std::vector<std::string> names;
        for (const auto& row : SFX_NAMES) names.push_back(row.text);
        if (music_now)
            for (std::string& n : music_names()) names.push_back(std::move(n));
        // Music is prefetched only when it is also added below; otherwise load_music() fetches it
        // after this cache has been cleared.
        prefetch(names);
    }
    if (mix_) {
        // A bus already in the mixer is reused, so a second Audio on the same mixer does not add
        // another of the same name.
        sfx_bus = mix_->bus_index("SFX");
        if (sfx_bus < 0) sfx_bus = mix_->add_bus("SFX", 0);
        music_bus = mix_->bus_index("Music");
        if (music_bus < 0) music_bus = mix_->add_bus("Music", 0);
    }
    for (const auto& row : SFX_NAMES)
        if (ClipPtr c = load(row.text)) {
            clips[size_t(row.value)] = c;
            ++loaded;
        }
    if (mix_)
        for (int i = 0; i < POOL; ++i) players.push_back(mix_->add_player(sfx_bus));
    if (music_now) add_music();
    if (mix_) {
        if (const ClipPtr& hum_clip = clips[size_t(Sfx::WpnTeslaHum)]) {
            // A copy, because looping marks the clip itself: the one in `clips` must still end
            // when the pool plays it. Both hums share this copy at different pitches.
            ClipPtr c = looping_copy(hum_clip);
            hum = mix_->add_player(sfx_bus);
            mix_->set_clip(hum, c);
            // Silenced before it starts, so the hum runs unheard until set_hum() ramps it up.
            mix_->set_volume_db(hum, SILENT);
            mix_->play(hum);
            laser_hum = mix_->add_player(sfx_bus);
            mix_->set_clip(laser_hum, c);
            mix_->set_pitch(laser_hum, 1.8);
            mix_->set_volume_db(laser_hum, SILENT);
            mix_->play(laser_hum);
        }
    }
    prefetched_.clear();  // anything read later (the single mix again) comes from the disk
    apply_prefs();
    if (music_now) report();
}

// The single mix goes first because build_layers() needs its player: without that file there are
// no stems either. The boss track has a player of its own and does not depend on them.
void Audio::add_music() {
    music_read_ = true;
    ClipPtr mix_clip = looping(load("music"));
    if (mix_ && mix_clip) {
        music = mix_->add_player(music_bus);
        mix_->set_clip(music, mix_clip);
        mix_->set_volume_db(music, MUSIC_DB);
        music_len = mix_clip->length();
    }
    build_layers();
    build_boss();
}

// The handed-over clips must be in place before add_music(), since load() looks there first. A
// use_single_mix() asked for earlier could only be noted, so it is carried out now, and
// apply_prefs() then starts the player.
void Audio::load_music(std::map<std::string, std::shared_ptr<AudioClip>> in_memory) {
    if (music_read_) return;
    in_memory_ = std::move(in_memory);
    add_music();
    if (single_mix_) use_single_mix();
    apply_prefs();
    report();
}

void Audio::report() const {
    std::string line = fmt("звук: %d эффектов, музыка %.1f с", loaded, music >= 0 ? music_len : 0.0);
    if (music < 0) line += " (НЕТ ФАЙЛА)";
    if (layered) {
        line += ", слои: ";
        for (size_t i = 0; i < LAYER_NAMES.size(); ++i) line += std::string(i ? "," : "") + LAYER_NAMES[i];
        line += " (синхронно)";
    }
    if (boss_player >= 0) line += fmt(", трек босса %.1f с (%.0f BPM)", boss_len, BOSS_BPM);
    log_.line(line);
}

// The mixer belongs to the platform and can outlive this object, so the players are stopped here,
// and the music and boss players also let go of their clips.
Audio::~Audio() {
    if (!mix_) return;
    for (int p : {music, boss_player}) {
        if (p < 0) continue;
        mix_->stop(p);
        mix_->set_clip(p, nullptr);
    }
    for (int p : players) mix_->stop(p);
    for (int p : {hum, laser_hum})
        if (p >= 0) mix_->stop(p);
    layered = false;
}

// Fills prefetched_ for load() to draw on. A file that opens but is damaged does not count as
// missing; its reason is kept and load() warns about it.
void Audio::prefetch(const std::vector<std::string>& names) {
    // A share of start-up is reading some 30 MB of music; two readers halve it. A browser
    // build has no threads and reads them in turn, as load() would.
    const std::string dir = files::join(plat_.resource_dir(), "audio");
    // Sized up front, so the vector never reallocates while two threads write to it.
    std::vector<Read> reads(names.size());
    // Each reader takes every `step`-th name: of five names, this thread reads 0, 2 and 4 and the
    // other 1 and 3. No slot is shared, so no lock is needed.
    auto read_from = [&](size_t first, size_t step) {
        for (size_t i = first; i < names.size(); i += step)
            reads[i].clip = wav::load(files::join(dir, names[i] + ".wav"), reads[i].opened, &reads[i].why);
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    read_from(0, 1);
#else
    std::thread other(read_from, 1, 2);
    read_from(0, 2);
    // The other thread writes through references to locals of this function, so it must finish
    // before the results are read or the function returns.
    other.join();
#endif
    std::vector<std::string> missing;
    for (size_t i = 0; i < names.size(); ++i) {
        if (!reads[i].opened) missing.push_back(names[i] + ".wav");
        prefetched_[names[i]] = std::move(reads[i]);
    }
    report_missing(missing, names.size());
}

// One missing file is named by its full path, a total loss by the folders searched, and anything
// between by folder and file list. The log line and the warning carry the same facts.
void Audio::report_missing(const std::vector<std::string>& missing, size_t asked) {
    if (missing.empty()) return;
    const std::string dir = files::join(plat_.resource_dir(), "audio");
    if (missing.size() == 1) {
        const std::string path = files::join(dir, missing[0]);
        log_.line("звук: нет файла " + path);
        log_.warn("sound file " + path + ": missing");
        return;
    }
    // No audio folder at all: every place the game looked is named, so that a player can
    // tell which one the install should have filled.
    std::vector<std::string> dirs;
    // If the folder exists, only it is named, as the files were looked for there.
    if (files::is_dir(dir)) dirs.push_back(dir);
    else
        for (const std::string& d : plat_.resource_dirs()) dirs.push_back(files::join(d, "audio"));
    auto joined = [](const std::vector<std::string>& v, const char* sep) {
        std::string s;
        for (size_t i = 0; i < v.size(); ++i) s += (i ? sep : "") + v[i];
        return s;
    };
    const int n = int(missing.size()), of = int(asked);
    if (missing.size() == asked) {
        log_.line(fmt("звук: нет файла в %s (%d из %d)", joined(dirs, ", ").c_str(), n, of));
        log_.warn(fmt("sound files: none in %s (%d looked for); playing without sound", joined(dirs, " or ").c_str(), of));
        return;
    }
    const std::string list = joined(missing, ", ");
    log_.line(fmt("звук: нет файла в %s: %s (%d из %d)", joined(dirs, ", ").c_str(), list.c_str(), n, of));
    log_.warn(fmt("sound files missing in %s: %s (%d of %d)", joined(dirs, " or ").c_str(), list.c_str(), n, of));
}

// Looks in three places in turn: clips handed over in memory, the prefetched files, then the disk.
// A clip in memory stays for later calls, while a prefetched one is moved out and its entry
// erased. A null entry in memory counts as absent.
std::shared_ptr<AudioClip> Audio::load(const std::string& name) {
    std::string path = files::join(files::join(plat_.resource_dir(), "audio"), name + ".wav");
    bool opened = false;
    std::string why;
    std::shared_ptr<AudioClip> clip;
    if (auto it = in_memory_.find(name); it != in_memory_.end() && it->second) {
        return it->second;  // there is no file: the single mix comes from here again
    } else if (auto it = prefetched_.find(name); it != prefetched_.end()) {
        clip = std::move(it->second.clip);
        // Returns before the "no file" line below, which would repeat what report_missing() has
        // already said.
        if (!it->second.opened) return clip;  // named with the rest at the start
        opened = true;
        why = std::move(it->second.why);
        prefetched_.erase(it);
    } else {
        clip = wav::load(path, opened, &why);
    }
    if (!opened) log_.line("звук: нет файла " + path);
    // Each damaged file named once, with what is wrong with it.
    if (!why.empty() && warned_.insert(path).second) log_.warn("sound file " + path + ": " + why);
    return clip;
}

// Marks the clip in place and passes null through, so callers can wrap load() and test the result
// once.
ClipPtr Audio::looping(std::shared_ptr<AudioClip> c) {
    if (c) c->loop_whole();
    return c;
}

// Dereferences `c`, so the caller must have checked that it is not null.
ClipPtr Audio::looping_copy(const ClipPtr& c) { return looping(std::make_shared<AudioClip>(*c)); }

// Collects all the stems before touching the player, so a failed load leaves the single mix as it
// was. On success the stems replace the mix on the same player, and update() fades them from
// silence.
void Audio::build_layers() {
    if (!mix_ || music < 0) return;
    std::vector<ClipPtr> stems;
    for (const char* n : LAYER_NAMES) {
        ClipPtr c = looping(load(std::string("music_") + n));
        if (!c) return;  // one stem missing: stay on the single mix
        stems.push_back(c);
    }
    music_len = stems[0]->length();
    bool was = mix_->playing(music);
    mix_->set_stream(music, stems);
    for (int i = 0; i < int(stems.size()); ++i) {
        layer_db[i] = SILENT;
        mix_->set_stream_volume_db(music, i, MUSIC_DB + SILENT);
    }
    // MUSIC_DB is already in each stem's level; left on the player as well, it would count twice
    // and put the music at -15 dB.
    mix_->set_volume_db(music, 0.0);
    layered = true;
    if (was) mix_->play(music);
}

// Leaves the player stopped and silent; set_mode() or update() starts it when the boss mode comes.
void Audio::build_boss() {
    if (!mix_) return;
    ClipPtr c = looping(load(BOSS_TRACK));
    if (!c) return;
    boss_player = mix_->add_player(music_bus);
    mix_->set_clip(boss_player, c);
    mix_->set_volume_db(boss_player, SILENT);
    boss_len = c->length();
}

// Returns false when effects are off, there are no players, the clip is missing or the last start
// is too recent. Otherwise it takes the next player in turn, whether or not that one has finished:
// the eleventh start reuses the first player.
bool Audio::play(Sfx sfx, double pitch, double db) {
    if (!sfx_on || players.empty()) return false;
    const size_t i = size_t(sfx);
    if (i >= SFX_COUNT || !clips[i]) return false;
    int64_t now = plat_.now_ms();
    if (last_ms[i] && now - *last_ms[i] < min_gap(sfx)) return false;
    // Set only for an accepted start; if refused calls moved it too, a steady stream of requests
    // could block the effect for good.
    last_ms[i] = now;
    int p = players[next];
    next = (next + 1) % POOL;
    mix_->set_clip(p, clips[i]);
    mix_->set_pitch(p, pitch);
    mix_->set_volume_db(p, db + trim_db(sfx));
    mix_->play(p);
    return true;
}

// Only the boss track is started here, from its beginning; the levels change in update(). A
// repeated call with the same mode returns early, or it would restart the track.
void Audio::set_mode(MusicMode m) {
    if (m == mode) return;
    mode = m;
    if (mode == MusicMode::Boss && boss_player >= 0 && music_on) mix_->play(boss_player, 0.0);
}

void Audio::update(double delta) {
    if (!mix_) return;
    if (layered) {
        const std::array<double, 4> target = mode_db(mode);
        // 45 dB a second: a frame of 1/60 s moves a level by at most 0.75 dB. The clamps below
        // need a step that is not negative, so `delta` must not be either.
        double step = FADE_DB * delta;
        for (size_t i = 0; i < layer_db.size(); ++i) {
            double d = target[i] - layer_db[i];
            // Close enough counts as arrived, which spares the mixer a call each frame; a stem may
            // therefore rest up to 0.25 dB off its target.
            if (std::fabs(d) <= 0.25) continue;
            layer_db[i] += std::clamp(d, -step, step);
            mix_->set_stream_volume_db(music, int(i), MUSIC_DB + layer_db[i]);
        }
    }
    if (boss_player < 0) return;
    double target = (mode == MusicMode::Boss && music_on) ? BOSS_DB : SILENT;
    // Arrived at either end. At the silent end the player is stopped, so the next boss starts the
    // track afresh; at the loud end it is left alone.
    if (std::fabs(boss_db - target) <= 0.3) {
        if (target < BOSS_CLOCK_DB && mix_->playing(boss_player)) stop_boss();
        return;
    }
    // Catches a boss mode that set_mode() could not start, for instance because the music was off
    // then and has been switched on since.
    if (target > BOSS_CLOCK_DB && !mix_->playing(boss_player)) mix_->play(boss_player, 0.0);
    double step = FADE_DB * delta;
    boss_db += std::clamp(target - boss_db, -step, step);
    mix_->set_volume_db(boss_player, boss_db);
}

// The level goes back to silence with the stop, so the next start fades in from -60 dB, and
// boss_is_clock() lets go of the clock.
void Audio::stop_boss() {
    mix_->stop(boss_player);
    boss_db = SILENT;
    mix_->set_volume_db(boss_player, SILENT);
}

// Acts only when the switch changes, so a new `db` while the hum is on has no effect. The mixer
// does the ramp, quicker in than out, and the player keeps running at silence in between.
void Audio::set_hum(bool on, double db) {
    if (hum < 0 || on == hum_on) return;
    hum_on = on;
    log_.line(fmt("гул ТЕСЛЫ: %s%s", on ? "вкл" : "выкл", on ? fmt(" (%.0f дБ)", db).c_str() : ""));
    if (!mix_->playing(hum)) mix_->play(hum);
    mix_->ramp_volume_db(hum, on ? db : SILENT, on ? 0.25 : 0.45);
}

void Audio::set_laser_hum(bool on, double db) {
    if (laser_hum < 0 || on == laser_hum_on) return;
    laser_hum_on = on;
    if (!mix_->playing(laser_hum)) mix_->play(laser_hum);
    mix_->ramp_volume_db(laser_hum, on ? db : SILENT, on ? 0.18 : 0.3);
}

void Audio::set_sfx(bool on) {
    sfx_on = on;
    apply_prefs();
}

void Audio::set_music(bool on) {
    music_on = on;
    apply_prefs();
}

// 50 % gives about -12 dB, a quarter of full amplitude, and 10 % gives -40 dB. Zero is handled
// apart because its logarithm is minus infinity.
double Audio::volume_db(int64_t pct) {
    pct = std::clamp<int64_t>(pct, 0, 100);
    return pct == 0 ? Mixer::SILENT_DB : 40.0 * std::log10(double(pct) / 100.0);
}

void Audio::set_sfx_volume(int64_t pct) {
    sfx_vol = std::clamp<int64_t>(pct, 0, 100);
    apply_prefs();
}

void Audio::set_music_volume(int64_t pct) {
    music_vol = std::clamp<int64_t>(pct, 0, 100);
    apply_prefs();
}

// The master has a mute of its own that apply_prefs() does not touch, so changing a setting while
// away cannot bring the sound back.
void Audio::set_away(bool away) {
    away_ = away;
    if (mix_) mix_->set_bus_mute(0, away);  // bus 0 is the master
}

// Can be called again at any time: it starts or stops the music only where the player disagrees
// with the setting. The boss track is only stopped here; update() starts it again.
void Audio::apply_prefs() {
    if (!mix_) return;
    mix_->set_bus_mute(sfx_bus, !sfx_on);
    mix_->set_bus_mute(music_bus, !music_on);
    mix_->set_bus_volume_db(sfx_bus, volume_db(sfx_vol));
    mix_->set_bus_volume_db(music_bus, volume_db(music_vol));
    if (music < 0) return;
    bool playing = mix_->playing(music);
    if (music_on && !playing) mix_->play(music);
    if (!music_on && playing) mix_->stop(music);
    if (!music_on && boss_player >= 0 && mix_->playing(boss_player)) stop_boss();
}

void Audio::use_single_mix() {
    single_mix_ = true;  // asked before the music is read: kept for when it is
    if (!layered || music < 0) return;
    mix_->stop(music);
    // Cleared before the clip changes, so update() no longer sets stem levels on a player that has
    // no stems.
    layered = false;
    ClipPtr c = looping(load("music"));
    if (!c) {
        // The mix went missing since start-up: no music rather than stems at the wrong level.
        mix_->set_clip(music, nullptr);
        music_len = 0;
        return;
    }
    mix_->set_clip(music, c);
    // build_layers() had put the player at 0 dB with the level on the stems; the single mix needs
    // MUSIC_DB on the player again.
    mix_->set_volume_db(music, MUSIC_DB);
    music_len = c->length();
    if (music_on) mix_->play(music);
}

// The boss track is the clock while it plays and its fade-in is past -50 dB. It only rises
// to BOSS_DB (-9), so a threshold near full level would never hand it the clock; from -50 on
// the player hears the boss track and not the (by then fading) stems, so the beat grid follows
// the 126 BPM track that is actually heard.
bool Audio::boss_is_clock() const {
    // Fading in from -60 dB at 45 dB a second, the track takes the clock after a little over 0.2
    // s.
    return mix_ && boss_player >= 0 && boss_db > BOSS_CLOCK_DB && mix_->playing(boss_player);
}

// Seconds into the track as heard now, or -1 when there is no clock: no mixer, the chosen player
// not playing, or a device that has stalled.
double Audio::music_time() const {
    if (!mix_) return -1.0;
    bool boss = boss_is_clock();
    int p = boss ? boss_player : music;
    if (p < 0 || !mix_->playing(p)) return -1.0;
    if (mix_->time_since_mix() > STALLED_S) return -1.0;
    // The mixer runs ahead of the speakers by the output latency, so that is taken off to get what
    // is being heard.
    double t = mix_->position_since_mix(p) - mix_->output_latency();
    double len = boss ? boss_len : music_len;
    if (len > 0) {
        // fmod keeps the sign: with the position at 0.02 s and a latency of 0.05 s, t is -0.03 and
        // becomes len - 0.03, near the end of the loop.
        t = std::fmod(t, len);
        if (t < 0) t += len;
    }
    return std::max(0.0, t);
}

double Audio::active_bpm() const { return boss_is_clock() ? BOSS_BPM : MUSIC_BPM; }

// Stem figures are relative to MUSIC_DB, while the boss figure is its player's own level.
std::string Audio::layer_report() const {
    std::string stems;
    for (size_t i = 0; i < LAYER_NAMES.size(); ++i)
        stems += fmt("%s%s %.0f", i ? ", " : "", LAYER_NAMES[i], whole_db(layer_db[i]));
    return fmt("режим %s, слои: %s, босс-трек %.0f (%.0f BPM)", name(mode), stems.c_str(), whole_db(boss_db),
               active_bpm());
}

void Audio::enable_capture() {
    // A capture already running is kept, so repeated calls are harmless.
    if (mix_ && !mix_->has_capture()) mix_->enable_capture(0.5);
}

double Audio::capture_peak() { return mix_ ? mix_->capture_peak() : -1.0; }
