#include "platform/mixer.h"
#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// Gain changes are spread over a segment this long, so no step in level can click.
constexpr int SEG = 32;
// A voice that is cut off or stopped fades out over this many frames (2 ms).
constexpr int TAIL_FRAMES = 96;

}  // namespace

// What one player is sounding: one clip, or several in lock-step from one position.
struct Mixer::Voice {
    std::vector<ClipPtr> clips;
    std::vector<double> clip_db;       // wanted level of each clip
    std::vector<float> clip_gain;      // level applied at the end of the last segment
    double pos = 0;                    // in frames of clips[0]
    bool active = false;
};

struct Mixer::Player {
    int bus = 0;
    Voice voice;
    Voice tail;                        // the voice that was cut off, fading out
    float tail_gain = 0;
    double pitch = 1.0;
    double db = 0.0;
    double ramp_to = 0.0;
    int64_t ramp_left = 0;             // frames of ramp still to run
    float gain = 0;                    // gain applied at the end of the last segment
    bool playing = false;
};

struct Mixer::Bus {
    std::string name;
    int send = -1;
    bool muted = false;
    double db = 0.0;                   // the bus's level; its gain is reached across a block
    float gain = 1;
    std::vector<float> buf;
};

Mixer::Mixer() {
    lim_release_ = float(std::exp(-1.0 / (LIMIT_RELEASE_S * RATE)));
    Bus master;
    master.name = "Master";
    buses_.push_back(std::move(master));
}

Mixer::~Mixer() = default;

double Mixer::db_to_gain(double db) {
    if (!(db > SILENT_DB)) return 0.0;
    return std::pow(10.0, db / 20.0);
}

float Mixer::limit_curve(float level) {
    if (!(level > LIMIT_KNEE)) return level;
    // Slope 1 at the knee, approaching the ceiling and never reaching it.
    const float room = LIMIT_CEILING - LIMIT_KNEE;
    return LIMIT_KNEE + room * (1.0f - std::exp(-(level - LIMIT_KNEE) / room));
}

int64_t Mixer::clamped_samples() const {
    std::lock_guard<std::mutex> l(mu_);
    return clamped_;
}

double Mixer::now() const {
    if (clock_) return clock_();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// ---- Buses ----------------------------------------------------------------------------------

int Mixer::bus_index(const std::string& name) const {
    std::lock_guard<std::mutex> l(mu_);
    for (size_t i = 0; i < buses_.size(); ++i)
        if (buses_[i].name == name) return int(i);
    return -1;
}

int Mixer::add_bus(const std::string& name, int send) {
    std::lock_guard<std::mutex> l(mu_);
    Bus b;
    b.name = name;
    // Sends only go to buses made earlier, so one pass from the last bus down sums them all.
    b.send = (send >= 0 && send < int(buses_.size())) ? send : 0;
    buses_.push_back(std::move(b));
    return int(buses_.size()) - 1;
}

int Mixer::bus_count() const {
    std::lock_guard<std::mutex> l(mu_);
    return int(buses_.size());
}

std::string Mixer::bus_name(int bus) const {
    std::lock_guard<std::mutex> l(mu_);
    return bus >= 0 && bus < int(buses_.size()) ? buses_[bus].name : "";
}

void Mixer::set_bus_mute(int bus, bool mute) {
    std::lock_guard<std::mutex> l(mu_);
    if (bus >= 0 && bus < int(buses_.size())) buses_[bus].muted = mute;
}

bool Mixer::bus_muted(int bus) const {
    std::lock_guard<std::mutex> l(mu_);
    return bus >= 0 && bus < int(buses_.size()) && buses_[bus].muted;
}

void Mixer::set_bus_volume_db(int bus, double db) {
    std::lock_guard<std::mutex> l(mu_);
    if (bus >= 0 && bus < int(buses_.size())) buses_[bus].db = db;
}

double Mixer::bus_volume_db(int bus) const {
    std::lock_guard<std::mutex> l(mu_);
    return bus >= 0 && bus < int(buses_.size()) ? buses_[bus].db : SILENT_DB;
}

// ---- Players ---------------------------------------------------------------------------------

int Mixer::add_player(int bus) {
    std::lock_guard<std::mutex> l(mu_);
    auto p = std::make_unique<Player>();
    p->bus = (bus >= 0 && bus < int(buses_.size())) ? bus : 0;
    players_.push_back(std::move(p));
    return int(players_.size()) - 1;
}

#define PLAYER_OR(ret)                                                  \
    if (player < 0 || player >= int(players_.size())) return ret;      \
    Player& p = *players_[player]

void Mixer::set_bus(int player, int bus) {
    std::lock_guard<std::mutex> l(mu_);
    PLAYER_OR();
    if (bus >= 0 && bus < int(buses_.size())) p.bus = bus;
}

// The sounding voice becomes the tail and fades out, so a cut never clicks.
void Mixer::cut(Player& p) {
    if (p.playing && p.voice.active && p.gain > 0) {
        p.tail = p.voice;
        p.tail_gain = p.gain;
    }
}

void Mixer::set_clip(int player, ClipPtr clip) {
    std::vector<ClipPtr> v;
    if (clip) v.push_back(std::move(clip));
    set_stream(player, std::move(v));
}

void Mixer::set_stream(int player, std::vector<ClipPtr> clips) {
    std::lock_guard<std::mutex> l(mu_);
    PLAYER_OR();
    for (auto& c : clips)
        if (!c || c->rate <= 0 || c->channels <= 0 || c->frames() == 0) c = nullptr;
    clips.erase(std::remove(clips.begin(), clips.end(), nullptr), clips.end());
    cut(p);
    // The new voice fades in; a play() that follows must not take it for the one to fade out.
    p.gain = 0;
    p.voice = Voice();
    p.voice.clips = std::move(clips);
    p.voice.clip_db.assign(p.voice.clips.size(), 0.0);
    p.voice.clip_gain.assign(p.voice.clips.size(), 1.0f);
    p.voice.active = p.playing && !p.voice.clips.empty();
}

void Mixer::set_stream_volume_db(int player, int index, double db) {
    std::lock_guard<std::mutex> l(mu_);
    PLAYER_OR();
    if (index < 0 || index >= int(p.voice.clip_db.size())) return;
    p.voice.clip_db[index] = db;
}

double Mixer::stream_volume_db(int player, int index) const {
    std::lock_guard<std::mutex> l(mu_);
    PLAYER_OR(SILENT_DB);
    if (index < 0 || index >= int(p.voice.clip_db.size())) return SILENT_DB;
    return p.voice.clip_db[index];
}

int Mixer::stream_size(int player) const {
    std::lock_guard<std::mutex> l(mu_);
    PLAYER_OR(0);
    return int(p.voice.clips.size());
}

void Mixer::set_pitch(int player, double factor) {
    std::lock_guard<std::mutex> l(mu_);
    PLAYER_OR();
    p.pitch = std::isfinite(factor) ? std::clamp(factor, 0.01, 16.0) : 1.0;
}

void Mixer::set_volume_db(int player, double db) {
    std::lock_guard<std::mutex> l(mu_);
    PLAYER_OR();
    if (!std::isfinite(db)) return;
    p.db = db;
    p.ramp_left = 0;
}

void Mixer::ramp_volume_db(int player, double db, double seconds) {
    std::lock_guard<std::mutex> l(mu_);
    PLAYER_OR();
    if (!std::isfinite(db)) return;
    // A ramp from "silent" starts at the silent floor, not at some far lower level.
    p.db = std::max(p.db, SILENT_DB);
    p.ramp_to = db;
    p.ramp_left = std::isfinite(seconds) && seconds > 0 ? int64_t(std::llround(seconds * RATE)) : 0;
    if (p.ramp_left == 0) p.db = db;
}

double Mixer::volume_db(int player) const {
    std::lock_guard<std::mutex> l(mu_);
    PLAYER_OR(SILENT_DB);
    return p.db;
}

void Mixer::play(int player, double from_seconds) {
    std::lock_guard<std::mutex> l(mu_);
    PLAYER_OR();
    cut(p);
    p.playing = !p.voice.clips.empty();
    p.voice.active = p.playing;
    double pos = 0;
    if (p.playing && std::isfinite(from_seconds) && from_seconds > 0) {
        const AudioClip& c = *p.voice.clips[0];
        pos = std::min(from_seconds * c.rate, double(c.frames()));
    }
    p.voice.pos = pos;
    // Fresh start: fade in over one segment from silence.
    p.gain = 0;
}

void Mixer::stop(int player) {
    std::lock_guard<std::mutex> l(mu_);
    PLAYER_OR();
    cut(p);
    p.playing = false;
    p.voice.active = false;
}

bool Mixer::playing(int player) const {
    std::lock_guard<std::mutex> l(mu_);
    PLAYER_OR(false);
    return p.playing;
}

double Mixer::position(int player) const {
    std::lock_guard<std::mutex> l(mu_);
    PLAYER_OR(0.0);
    if (p.voice.clips.empty()) return 0.0;
    return p.voice.pos / p.voice.clips[0]->rate;
}

double Mixer::position_since_mix(int player) const {
    std::lock_guard<std::mutex> l(mu_);
    PLAYER_OR(0.0);
    if (p.voice.clips.empty()) return 0.0;
    double since = last_mix_ < 0 ? 0.0 : std::max(0.0, now() - last_mix_);
    return p.voice.pos / p.voice.clips[0]->rate + since;
}

double Mixer::clip_length(int player) const {
    std::lock_guard<std::mutex> l(mu_);
    PLAYER_OR(0.0);
    return p.voice.clips.empty() ? 0.0 : p.voice.clips[0]->length();
}

#undef PLAYER_OR

// ---- Timing --------------------------------------------------------------------------------

double Mixer::time_since_mix() const {
    std::lock_guard<std::mutex> l(mu_);
    if (last_mix_ < 0) return 0.0;
    return std::max(0.0, now() - last_mix_);
}

double Mixer::output_latency() const {
    std::lock_guard<std::mutex> l(mu_);
    return latency_;
}

void Mixer::set_output_latency(double seconds) {
    std::lock_guard<std::mutex> l(mu_);
    latency_ = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
}

void Mixer::set_clock(std::function<double()> clock) {
    std::lock_guard<std::mutex> l(mu_);
    clock_ = std::move(clock);
}

// ---- Capture ---------------------------------------------------------------------------------

void Mixer::enable_capture(double seconds) {
    std::lock_guard<std::mutex> l(mu_);
    if (cap_on_) return;
    size_t frames = size_t(std::max(1.0, std::isfinite(seconds) ? seconds * RATE : 1.0));
    cap_.assign(frames * 2, 0.0f);
    cap_pos_ = 0;
    cap_full_ = false;
    cap_peak_ = 0;
    cap_on_ = true;
}

bool Mixer::has_capture() const {
    std::lock_guard<std::mutex> l(mu_);
    return cap_on_;
}

double Mixer::capture_peak() {
    std::lock_guard<std::mutex> l(mu_);
    if (!cap_on_) return -1.0;
    double p = cap_peak_;
    cap_peak_ = 0;
    return p;
}

std::vector<float> Mixer::captured() const {
    std::lock_guard<std::mutex> l(mu_);
    if (!cap_on_) return {};
    if (!cap_full_) return std::vector<float>(cap_.begin(), cap_.begin() + cap_pos_);
    std::vector<float> out(cap_.begin() + cap_pos_, cap_.end());
    out.insert(out.end(), cap_.begin(), cap_.begin() + cap_pos_);
    return out;
}

// ---- Mixing ------------------------------------------------------------------------------------

namespace {

bool loops(const AudioClip& c) { return c.loop && c.loop_end > c.loop_begin && c.loop_end <= c.frames(); }

// Brings a position past the loop's end back into the loop, whatever the step: a loop may be
// shorter than one resampling step.
double wrap_loop(const AudioClip& c, double pos) {
    if (pos < double(c.loop_end)) return pos;
    double begin = double(c.loop_begin), span = double(c.loop_end - c.loop_begin);
    double w = begin + std::fmod(pos - begin, span);
    return w < double(c.loop_end) ? w : begin;
}

// Adds one clip from `pos` for n frames at a gain running linearly from g0 by dg per frame.
// Returns the position after; `ended` is set when a one-shot clip ran out.
double add_clip(const AudioClip& c, double pos, double step, int n, float g0, float dg, float* out, bool& ended) {
    const int16_t* s = c.samples.data();
    const int64_t frames = c.frames();
    const bool loop = loops(c);
    const int64_t end = loop ? c.loop_end : frames;
    const int64_t wrap_to = loop ? c.loop_begin : -1;
    const float k = 1.0f / 32768.0f;
    float g = g0;
    for (int i = 0; i < n; ++i) {
        int64_t idx = int64_t(pos);
        if (idx >= end) {
            if (!loop) { ended = true; break; }
            pos = wrap_loop(c, pos);
            idx = int64_t(pos);
        }
        float fr = float(pos - double(idx));
        int64_t nx = idx + 1;
        // Across the loop point the next sample is the loop's first one: a seamless wrap.
        bool has_next = true;
        if (nx >= end) {
            if (loop) nx = wrap_to;
            else has_next = false;
        }
        float gk = g * k;
        if (c.channels == 2) {
            float l0 = s[idx * 2], r0 = s[idx * 2 + 1];
            float l1 = has_next ? s[nx * 2] : 0.0f, r1 = has_next ? s[nx * 2 + 1] : 0.0f;
            out[2 * i] += gk * (l0 + (l1 - l0) * fr);
            out[2 * i + 1] += gk * (r0 + (r1 - r0) * fr);
        } else {
            const int ch = c.channels;
            float a = s[idx * ch], b = has_next ? s[nx * ch] : 0.0f;
            float v = gk * (a + (b - a) * fr);
            out[2 * i] += v;
            out[2 * i + 1] += v;
        }
        g += dg;
        pos += step;
    }
    return loop ? wrap_loop(c, pos) : pos;
}

}  // namespace

void Mixer::mix_player(Player& p, float* buf, int frames) {
    for (int off = 0; off < frames; off += SEG) {
        int n = std::min(SEG, frames - off);
        float* out = buf + 2 * off;
        // The player's level at the end of this segment (ramps advance per frame).
        if (p.ramp_left > 0) {
            int64_t m = std::min<int64_t>(n, p.ramp_left);
            p.db += (p.ramp_to - p.db) * double(m) / double(p.ramp_left);
            p.ramp_left -= m;
            if (p.ramp_left == 0) p.db = p.ramp_to;
        }
        float g_end = p.playing ? float(db_to_gain(p.db)) : 0.0f;
        // The fading tail of a voice that was cut off.
        if (p.tail.active && p.tail_gain > 0 && !p.tail.clips.empty()) {
            const AudioClip& c0 = *p.tail.clips[0];
            double step = p.pitch * c0.rate / RATE;
            float t_end = std::max(0.0f, p.tail_gain - float(n) / TAIL_FRAMES);
            double pos = p.tail.pos;
            for (size_t i = 0; i < p.tail.clips.size(); ++i) {
                bool ended = false;
                float cg = p.tail.clip_gain[i];
                double np = add_clip(*p.tail.clips[i], p.tail.pos, step, n, p.tail_gain * cg,
                                     (t_end - p.tail_gain) * cg / n, out, ended);
                if (i == 0) pos = np;
            }
            p.tail.pos = pos;
            p.tail_gain = t_end;
            if (t_end <= 0) p.tail.active = false;
        }
        if (p.voice.active && !p.voice.clips.empty() && (p.gain > 0 || g_end > 0)) {
            const AudioClip& c0 = *p.voice.clips[0];
            double step = p.pitch * c0.rate / RATE;
            double pos = p.voice.pos;
            bool ended0 = false;
            for (size_t i = 0; i < p.voice.clips.size(); ++i) {
                float c_from = p.voice.clip_gain[i];
                float c_to = float(db_to_gain(p.voice.clip_db[i]));
                float g0 = p.gain * c_from, g1 = g_end * c_to;
                bool ended = false;
                double np;
                if (g0 == 0 && g1 == 0) {
                    // Silent in this segment: move the position all the same, so the stems stay in step.
                    np = p.voice.pos + step * n;
                    const AudioClip& c = *p.voice.clips[i];
                    if (loops(c)) {
                        np = wrap_loop(c, np);
                    } else if (np >= double(c.frames())) {
                        ended = true;
                    }
                } else {
                    np = add_clip(*p.voice.clips[i], p.voice.pos, step, n, g0, (g1 - g0) / n, out, ended);
                }
                p.voice.clip_gain[i] = c_to;
                if (i == 0) { pos = np; ended0 = ended; }
            }
            p.voice.pos = pos;
            if (ended0) {
                p.voice.active = false;
                p.playing = false;
            }
        } else if (p.voice.active && !p.voice.clips.empty()) {
            // Playing but silent: the clock still runs.
            const AudioClip& c0 = *p.voice.clips[0];
            double np = p.voice.pos + p.pitch * c0.rate / RATE * n;
            if (loops(c0)) {
                np = wrap_loop(c0, np);
            } else if (np >= double(c0.frames())) {
                p.voice.active = false;
                p.playing = false;
            }
            p.voice.pos = np;
            for (size_t i = 0; i < p.voice.clips.size(); ++i)
                p.voice.clip_gain[i] = float(db_to_gain(p.voice.clip_db[i]));
        }
        p.gain = g_end;
    }
}

void Mixer::render(float* out, int frames) {
    if (frames <= 0) return;
    std::lock_guard<std::mutex> l(mu_);
    for (auto& b : buses_) b.buf.assign(size_t(frames) * 2, 0.0f);
    for (auto& pp : players_) {
        Player& p = *pp;
        if (!p.playing && !p.tail.active) continue;
        mix_player(p, buses_[p.bus].buf.data(), frames);
    }
    // Each bus fades its gain (its level, or 0 when muted) across the block and sums into its send.
    for (int i = int(buses_.size()) - 1; i >= 0; --i) {
        Bus& b = buses_[i];
        float target = b.muted ? 0.0f : float(db_to_gain(b.db));
        float g = b.gain, dg = (target - b.gain) / float(frames);
        float* src = b.buf.data();
        if (g == 1.0f && dg == 0.0f) {
        } else if (g == 0.0f && dg == 0.0f) {
            std::fill(b.buf.begin(), b.buf.end(), 0.0f);
        } else {
            for (int f = 0; f < frames; ++f) {
                src[2 * f] *= g;
                src[2 * f + 1] *= g;
                g += dg;
            }
        }
        b.gain = target;
        if (i > 0) {
            float* dst = buses_[b.send].buf.data();
            for (int k = 0; k < frames * 2; ++k) dst[k] += src[k];
        }
    }
    float* m = buses_[0].buf.data();
    // A sum that is no number at all (an infinite gain on silence, or opposite infinities)
    // leaves as silence, never as noise; an infinite one is held to a finite size, so the
    // limiter's envelope lets go of it like any other peak.
    constexpr float HUGE_SAMPLE = 1e6f;
    for (int k = 0; k < frames * 2; ++k) m[k] = std::isnan(m[k]) ? 0.0f : std::clamp(m[k], -HUGE_SAMPLE, HUGE_SAMPLE);
    float env = lim_env_;
    for (int f = 0; f < frames; ++f) {
        float a = std::max(std::fabs(m[2 * f]), std::fabs(m[2 * f + 1]));
        env = std::max(a, env * lim_release_);
        if (env > LIMIT_KNEE) {
            float g = limit_curve(env) / env;
            m[2 * f] *= g;
            m[2 * f + 1] *= g;
        }
    }
    lim_env_ = env < 1e-9f ? 0.0f : env;
    float peak = cap_peak_;
    for (int k = 0; k < frames * 2; ++k) {
        // The clamp stays as the last guard: past full scale leaves as full scale.
        if (std::fabs(m[k]) > 1.0f) ++clamped_;
        float v = std::clamp(m[k], -1.0f, 1.0f);
        out[k] = v;
        if (cap_on_) {
            peak = std::max(peak, std::fabs(v));
            cap_[cap_pos_++] = v;
            if (cap_pos_ == cap_.size()) { cap_pos_ = 0; cap_full_ = true; }
        }
    }
    cap_peak_ = peak;
    last_mix_ = now();
}
