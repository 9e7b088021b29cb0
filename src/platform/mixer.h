// Our own software mixer: float stereo at 48 kHz. Players (one clip, or several clips in
// lock-step) feed named buses that sum into "Master". `render` is a plain function: the SDL
// backend calls it from the audio callback, tests and benchmarks call it directly. Every
// public call takes the mixer's lock, so the game thread and the audio thread may meet here.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// 16-bit PCM, interleaved when stereo. Loop points are in frames; a looping clip plays
// forward and jumps from loop_end back to loop_begin.
struct AudioClip {
    int rate = 48000;
    int channels = 1;
    std::vector<int16_t> samples;
    bool loop = false;
    int64_t loop_begin = 0, loop_end = 0;

    int64_t frames() const { return channels > 0 ? int64_t(samples.size()) / channels : 0; }
    double length() const { return rate > 0 ? double(frames()) / rate : 0.0; }
    // Loop over the whole clip: 0 to round(length x rate).
    void loop_whole() {
        loop = true;
        loop_begin = 0;
        loop_end = frames();
    }
};
using ClipPtr = std::shared_ptr<const AudioClip>;

class Mixer {
public:
    static constexpr int RATE = 48000;
    static constexpr double SILENT_DB = -60.0;  // at or below this a gain is exactly 0

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Mixes `frames` stereo frames (interleaved L, R) into `out`, overwriting it.
    void render(float* out, int frames);

    // ---- Buses: index 0 is "Master"; a new bus sends into an existing one -----------
    int bus_index(const std::string& name) const;  // -1 when there is none
    int add_bus(const std::string& name, int send = 0);
    int bus_count() const;
    std::string bus_name(int bus) const;
    void set_bus_mute(int bus, bool mute);
    bool bus_muted(int bus) const;
    // A bus's own level (the player's volume setting), under its mute; SILENT_DB or below is 0.
    void set_bus_volume_db(int bus, double db);
    double bus_volume_db(int bus) const;

    // ---- Players: handles live as long as the mixer ---------------------------------
    int add_player(int bus = 0);
    void set_bus(int player, int bus);
    // One clip (null: none). A player that is sounding fades out its old voice briefly.
    void set_clip(int player, ClipPtr clip);
    // Several clips in lock-step from one position, each with its own level in dB.
    void set_stream(int player, std::vector<ClipPtr> clips);
    void set_stream_volume_db(int player, int index, double db);
    double stream_volume_db(int player, int index) const;
    int stream_size(int player) const;
    void set_pitch(int player, double factor);
    void set_volume_db(int player, double db);
    // Linear ramp in dB from the current level to `db` over `seconds` of mixed audio.
    void ramp_volume_db(int player, double db, double seconds);
    double volume_db(int player) const;
    void play(int player, double from_seconds = 0.0);
    void stop(int player);
    bool playing(int player) const;
    double position(int player) const;   // seconds into the clip (wrapped into its loop)
    // Position plus the time since the last mix, read together so that a mix in between
    // cannot make the pair step back by a block.
    double position_since_mix(int player) const;
    double clip_length(int player) const;

    // ---- Timing -------------------------------------------------------------------------------
    double time_since_mix() const;       // seconds since the last render ended
    double output_latency() const;       // set by the device backend
    void set_output_latency(double seconds);
    // Seconds on a steady clock; tests replace it to make time since the mix exact.
    void set_clock(std::function<double()> clock);

    // ---- Capture of the master output ------------------------------------------------
    void enable_capture(double seconds);
    bool has_capture() const;
    // Largest absolute sample of every frame mixed since the previous call; -1 without capture.
    double capture_peak();
    // The most recent captured frames, oldest first, interleaved stereo.
    std::vector<float> captured() const;

    static double db_to_gain(double db);

    // The master limiter: below the knee the output is the mix, bit for bit; above it a
    // stereo-linked gain follows the peaks at once and lets go over LIMIT_RELEASE_S, bending
    // them smoothly towards the ceiling, so no sum of sounds reaches full scale.
    static constexpr float LIMIT_KNEE = 0.5f;       // -6 dBFS
    static constexpr float LIMIT_CEILING = 0.944f;  // -0.5 dBFS
    static constexpr double LIMIT_RELEASE_S = 0.08;
    // The limiter's curve: what a peak of `level` leaves as.
    static float limit_curve(float level);
    // How many output samples were past full scale before the clamp (none once limited).
    int64_t clamped_samples() const;

private:
    struct Voice;
    struct Player;
    struct Bus;
    void mix_player(Player& p, float* bus_buf, int frames);
    void cut(Player& p);
    double now() const;

    mutable std::mutex mu_;
    std::vector<std::unique_ptr<Player>> players_;
    std::vector<Bus> buses_;
    std::vector<float> scratch_;
    std::function<double()> clock_;
    double last_mix_ = -1;
    double latency_ = 0;
    // Capture ring and the running peak since it was last read.
    std::vector<float> cap_;
    size_t cap_pos_ = 0;
    bool cap_full_ = false;
    bool cap_on_ = false;
    float cap_peak_ = 0;
    // The limiter's peak envelope and release factor per frame.
    float lim_env_ = 0;
    float lim_release_ = 0;
    int64_t clamped_ = 0;
};
