// The sound object: effects through a small pool of players, the music as four stems in
// lock-step faded by game mode (or one mix), the boss track, the two weapon hums, the sound
// settings and the music clock that the beat grid reads.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include "tables/sfx.h"
#include "platform/mixer.h"

struct Log;
class Platform;

// Which stems the music plays: the menus, the first waves, the later waves, the boss.
enum class MusicMode { Menu, Calm, Wave, Boss };
inline constexpr NameRow<MusicMode> MUSIC_MODE_NAMES[] = {
    {MusicMode::Menu, "menu"}, {MusicMode::Calm, "calm"}, {MusicMode::Wave, "wave"}, {MusicMode::Boss, "boss"}};
inline const char* name(MusicMode m) { return name_in(MUSIC_MODE_NAMES, m); }
inline bool parse(std::string_view text, MusicMode& out) { return parse_in(MUSIC_MODE_NAMES, text, out); }

class Audio {
public:
    static constexpr int POOL = 10;
    static constexpr double MUSIC_DB = -7.5;
    static constexpr double FADE_DB = 45.0;
    static constexpr double BOSS_BPM = 126.0;
    static constexpr double BOSS_DB = -9.0;
    static constexpr double MUSIC_BPM = 138.0;
    // The weapon hums: the TESLA's aura, and the LASER's beam, which is all its fire.
    static constexpr double HUM_DB = -24.0;
    static constexpr double LASER_HUM_DB = -13.5;
    static constexpr const char* BOSS_TRACK = "boss_s16";
    static const std::array<const char*, 4> LAYER_NAMES;
    // The music's files (the single mix, the stems, the boss track), without ".wav".
    static std::vector<std::string> music_names();
    // Stem levels per music mode, dB, added to MUSIC_DB.
    static std::array<double, 4> mode_db(MusicMode mode);
    // A volume setting (percent, 0-100) as its bus's level: the square of the fraction in
    // amplitude, so that each step of 10 sounds about as large as the last; 0 is silence.
    static double volume_db(int64_t pct);
    // Minimum milliseconds between two starts of the same effect.
    static int64_t min_gap(Sfx sfx);
    // Each effect's level in the mix, dB added to what the game asks for it: evens out the
    // weapons' fire and the interface sounds against each other and the music.
    static double trim_db(Sfx sfx);

    // Sound files come from the platform's resource folder; lines go to the log.
    Audio(Platform& plat, const Log& log);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Where the platform brings the music later (Platform::music_later), it is read here
    // once its files are there; elsewhere the constructor has read it and this does nothing.
    // `in_memory`: clips the platform decoded itself, by file name (without ".wav"), taken
    // instead of the files and kept for as long as the game may ask for them again.
    void load_music(std::map<std::string, std::shared_ptr<AudioClip>> in_memory = {});

    bool play(Sfx sfx, double pitch = 1.0, double db = 0.0);
    void set_mode(MusicMode mode);
    void set_hum(bool on, double db = HUM_DB);
    void set_laser_hum(bool on, double db = LASER_HUM_DB);
    void set_sfx(bool on);
    void set_music(bool on);
    // The levels of the two buses, percent; the switches above stay their mutes.
    void set_sfx_volume(int64_t pct);
    void set_music_volume(int64_t pct);
    // Everything silent while the game is away (focus lost, minimised, in the background),
    // whatever the settings say; the settings hold again on return.
    void set_away(bool away);
    bool away() const { return away_; }
    void apply_prefs();
    void use_single_mix();
    void update(double delta);

    double music_time() const;
    double active_bpm() const;
    bool has_layers() const { return layered; }
    bool has_music() const { return music >= 0; }
    std::string layer_report() const;
    void enable_capture();
    double capture_peak();
    Mixer* mixer() const { return mix_; }

    // State; the sound test driver reads some of it. Players are mixer handles, -1 = none.
    std::array<ClipPtr, SFX_COUNT> clips;  // by effect; empty where the file is missing or bad
    int loaded = 0;                        // effects with a clip
    std::vector<int> players;
    int next = 0;
    std::array<std::optional<int64_t>, SFX_COUNT> last_ms;  // last start of each effect
    std::set<std::string> warned_;  // damaged files already named
    int music = -1;
    bool layered = false;
    std::array<double, 4> layer_db{{-60, -60, -60, -60}};
    MusicMode mode = MusicMode::Wave;
    double music_len = 0;
    int boss_player = -1;
    double boss_db = -60;
    double boss_len = 0;
    int hum = -1, laser_hum = -1;
    bool hum_on = false, laser_hum_on = false;
    bool sfx_on = true, music_on = true;
    int64_t sfx_vol = 100, music_vol = 100;
    int sfx_bus = -1, music_bus = -1;
    bool away_ = false;

private:
    std::shared_ptr<AudioClip> load(const std::string& name);
    // Every file the game starts with, read side by side before any is needed; load() then
    // takes them from here, in its own order, with its own messages.
    struct Read {
        std::shared_ptr<AudioClip> clip;
        bool opened = false;
        std::string why;
    };
    std::map<std::string, Read> prefetched_;
    std::map<std::string, std::shared_ptr<AudioClip>> in_memory_;  // the music the platform handed over
    void prefetch(const std::vector<std::string>& names);
    // The files of the start that are not there, in one line for each channel, whatever
    // their number (`asked`: how many the start looked for).
    void report_missing(const std::vector<std::string>& missing, size_t asked);
    // Music and hums loop over their whole length.
    static ClipPtr looping(std::shared_ptr<AudioClip> c);
    static ClipPtr looping_copy(const ClipPtr& c);
    void add_music();  // the single mix, the stems and the boss track
    bool music_read_ = false;
    bool single_mix_ = false;  // the stems refused (--nolayers)
    void report() const;
    void build_layers();
    void build_boss();
    bool boss_is_clock() const;
    void stop_boss();

    Platform& plat_;
    const Log& log_;
    Mixer* mix_;
};
