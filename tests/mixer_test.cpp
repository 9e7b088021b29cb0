// The mixer rendered offline: levels, ramps, buses, loops, lock-step streams, capture.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <vector>
#include "platform/mixer.h"

namespace {

ClipPtr make_clip(int rate, int64_t frames, const std::function<double(int64_t)>& f, bool loop = false) {
    auto c = std::make_shared<AudioClip>();
    c->rate = rate;
    c->samples.resize(size_t(frames));
    for (int64_t i = 0; i < frames; ++i) c->samples[size_t(i)] = int16_t(std::lround(f(i) * 32767.0));
    if (loop) c->loop_whole();
    return c;
}

ClipPtr dc(double v, int64_t frames = 48000, bool loop = true) {
    return make_clip(48000, frames, [v](int64_t) { return v; }, loop);
}

std::vector<float> render(Mixer& m, int frames) {
    std::vector<float> out(size_t(frames) * 2);
    m.render(out.data(), frames);
    return out;
}

float max_step(const std::vector<float>& a) {
    float s = 0;
    for (size_t i = 2; i < a.size(); i += 2) s = std::max(s, std::fabs(a[i] - a[i - 2]));
    return s;
}

}  // namespace

TEST(Mixer, VolumeInDbAndLinearRampsLandOnTheirValues) {
    Mixer m;
    int p = m.add_player();
    m.set_clip(p, dc(0.5));
    m.set_volume_db(p, -6.0);
    m.play(p);
    auto out = render(m, 480);
    EXPECT_NEAR(out[2 * 400], 0.5 * std::pow(10.0, -6.0 / 20.0), 1e-3);
    // 0.1 s ramp to -26 dB: halfway it is at -16 dB (linear in dB), at the end at -26.
    m.ramp_volume_db(p, -26.0, 0.1);
    render(m, 2400);
    EXPECT_NEAR(m.volume_db(p), -16.0, 0.01);
    out = render(m, 2400 + 480);
    EXPECT_DOUBLE_EQ(m.volume_db(p), -26.0);
    EXPECT_NEAR(out.back(), 0.5 * std::pow(10.0, -26.0 / 20.0), 1e-3);
    // -60 dB is silence, exactly.
    m.set_volume_db(p, -60.0);
    out = render(m, 480);
    EXPECT_EQ(out.back(), 0.0f);
}

TEST(Mixer, MutedBusIsSilentAndTheOtherPlaysOn) {
    Mixer m;
    int sfx = m.add_bus("SFX"), music = m.add_bus("Music");
    EXPECT_EQ(m.bus_index("Music"), music);
    EXPECT_EQ(m.bus_index("Nope"), -1);
    int a = m.add_player(sfx), b = m.add_player(music);
    m.set_clip(a, dc(0.3));
    m.set_clip(b, dc(0.2));
    m.play(a);
    m.play(b);
    render(m, 480);
    m.set_bus_mute(sfx, true);
    render(m, 480);  // the mute fades across one block
    auto out = render(m, 480);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], 0.2f, 1e-3) << i;
    m.set_bus_mute(music, true);
    render(m, 480);
    out = render(m, 480);
    for (float v : out) ASSERT_EQ(v, 0.0f);
    EXPECT_TRUE(m.bus_muted(music));
}

TEST(Mixer, PitchResamplesAndAOneShotEnds) {
    Mixer m;
    int p = m.add_player();
    // 1 s at 24 kHz played at pitch 2: one clip frame per output frame, over in 0.5 s.
    m.set_clip(p, make_clip(24000, 24000, [](int64_t i) { return (i % 100) / 200.0; }));
    m.set_pitch(p, 2.0);
    m.play(p);
    render(m, 12000);
    EXPECT_NEAR(m.position(p), 0.5, 1e-6);
    EXPECT_TRUE(m.playing(p));
    render(m, 12000 + 480);
    EXPECT_FALSE(m.playing(p));
}

TEST(Mixer, LoopWrapsWithoutAClick) {
    Mixer m;
    int p = m.add_player();
    // 441 whole cycles in one second at 44.1 kHz, resampled to 48 kHz, across several wraps.
    m.set_clip(p, make_clip(44100, 44100, [](int64_t i) { return 0.5 * std::sin(2 * M_PI * 441.0 * i / 44100.0); }, true));
    m.play(p);
    render(m, 480);
    auto out = render(m, 48000 * 3);
    float slope = float(0.5 * 2 * M_PI * 441.0 / 48000.0);
    EXPECT_LE(max_step(out), slope * 1.05f);
    EXPECT_TRUE(m.playing(p));
}

TEST(Mixer, CuttingASoundingPlayerFadesInsteadOfClicking) {
    Mixer m;
    int p = m.add_player();
    m.set_clip(p, dc(0.8));
    m.play(p);
    auto before = render(m, 480);
    // As the sound object starts an effect in a busy slot: new clip, then play.
    m.set_clip(p, dc(-0.8));
    m.play(p);
    auto out = render(m, 480);
    out.insert(out.begin(), before.end() - 2, before.end());  // the step into the block counts too
    EXPECT_LT(max_step(out), 0.1f);
    // 0.8 is over the master limiter's knee: it lands where the limiter's curve puts it.
    EXPECT_NEAR(out.back(), -Mixer::limit_curve(0.8f), 1e-3);
    // A restart of the same clip, and a stop, fade just the same.
    m.play(p);
    before = out;
    out = render(m, 480);
    out.insert(out.begin(), before.end() - 2, before.end());
    EXPECT_LT(max_step(out), 0.1f);
    m.stop(p);
    before = out;
    out = render(m, 480);
    out.insert(out.begin(), before.end() - 2, before.end());
    EXPECT_LT(max_step(out), 0.1f);
    EXPECT_EQ(out.back(), 0.0f);
}

TEST(Mixer, StemsStaySampleAlignedAfterAnHour) {
    Mixer m;
    int bus = m.add_bus("Music");
    int p = m.add_player(bus);
    // Four 44.1 kHz stems with a click at the same frame of each loop, plus other traffic.
    const int64_t len = 44100 * 2 + 37;
    auto marker = [](int64_t at) {
        return make_clip(44100, len, [at](int64_t i) { return i == at ? 0.9 : 0.0; }, true);
    };
    m.set_stream(p, {marker(1000), marker(1000), marker(1000), marker(1000)});
    for (int i = 0; i < 4; ++i) m.set_stream_volume_db(p, i, -6.0);
    int fx = m.add_player();
    m.set_clip(fx, dc(0.01, 4800, true));
    m.set_pitch(fx, 1.37);
    m.play(fx);
    m.play(p);
    std::vector<float> buf(4800 * 2);
    const int64_t hour = int64_t(Mixer::RATE) * 3600;
    for (int64_t done = 0; done < hour; done += 4800) {
        m.render(buf.data(), 4800);
        // Levels move all the time, as the game's fades do.
        m.set_stream_volume_db(p, int((done / 4800) % 4), -6.0 - double((done / 4800) % 7));
    }
    m.stop(fx);
    render(m, 480);
    // Solo each stem for one loop and find its click: all at the same output frame.
    const int loop_out = int(std::ceil(double(len) * 48000 / 44100)) + 960;
    std::vector<double> where;
    double pos0 = m.position(p);
    for (int s = 0; s < 4; ++s) {
        for (int i = 0; i < 4; ++i) m.set_stream_volume_db(p, i, i == s ? 0.0 : -60.0);
        render(m, 480);  // let the new levels settle
        double start = m.position(p);
        auto out = render(m, loop_out);
        int64_t best = 0;
        for (int64_t f = 0; f < loop_out; ++f)
            if (std::fabs(out[2 * f]) > std::fabs(out[2 * best])) best = f;
        ASSERT_GT(std::fabs(out[2 * best]), 0.3f) << "stem " << s;
        // The click is spread over two output frames by the resampler: take its centroid.
        double sum = 0, wsum = 0;
        for (int64_t f = std::max<int64_t>(0, best - 3); f <= std::min<int64_t>(loop_out - 1, best + 3); ++f) {
            sum += double(f) * std::fabs(out[2 * f]);
            wsum += std::fabs(out[2 * f]);
        }
        // Where the click fell in the loop, from the shared position at the start of this look.
        double click = std::fmod(start + sum / wsum / 48000.0, double(len) / 44100.0);
        where.push_back(click);
    }
    EXPECT_GE(pos0, 0.0);
    // Each stem's click where the clip has it, to a tenth of a frame.
    for (int s = 0; s < 4; ++s) EXPECT_NEAR(where[s], 1000.0 / 44100.0, 0.1 / 44100.0) << "stem " << s;
}

TEST(Mixer, CapturePeakSinceTheLastCall) {
    Mixer m;
    EXPECT_EQ(m.capture_peak(), -1.0);
    m.enable_capture(0.5);
    int p = m.add_player();
    m.set_clip(p, make_clip(48000, 4800, [](int64_t i) { return i == 2000 ? -0.25 : 0.0; }));
    m.play(p);
    render(m, 48000);  // far past the clip's end
    EXPECT_NEAR(m.capture_peak(), 0.25, 0.01);
    render(m, 480);
    EXPECT_EQ(m.capture_peak(), 0.0);
    // The ring holds the last half second.
    EXPECT_EQ(m.captured().size(), size_t(24000 * 2));
}

TEST(Mixer, TimeSinceMixAndLatency) {
    Mixer m;
    double now = 5.0;
    m.set_clock([&] { return now; });
    EXPECT_EQ(m.time_since_mix(), 0.0);
    render(m, 480);
    now = 5.004;
    EXPECT_NEAR(m.time_since_mix(), 0.004, 1e-9);
    m.set_output_latency(0.021);
    EXPECT_DOUBLE_EQ(m.output_latency(), 0.021);
}

TEST(Mixer, ALoopShorterThanOneResamplingStepWrapsInsideTheClip) {
    struct Case { int rate; int channels; int64_t frames; double pitch; };
    // A loop of a frame or two read several frames per output frame: a 96 kHz hum, a tiny
    // high-rate music file at a raised pitch.
    const Case cases[] = {{96000, 1, 1, 1.0}, {96000, 1, 1, 1.7}, {192000, 2, 2, 1.7}, {48000, 1, 3, 7.3},
                          {96000, 2, 1, 2.5}};
    for (const Case& c : cases) {
        auto clip = std::make_shared<AudioClip>();
        clip->rate = c.rate;
        clip->channels = c.channels;
        clip->samples.assign(size_t(c.frames * c.channels), int16_t(16384));  // 0.5 everywhere
        clip->loop_whole();
        Mixer m;
        int p = m.add_player();
        m.set_clip(p, clip);
        m.set_pitch(p, c.pitch);
        m.play(p);
        render(m, 480);  // past the start-up ramp
        auto out = render(m, 4800);
        float lo = 1, hi = -1;
        for (float v : out) { lo = std::min(lo, v); hi = std::max(hi, v); }
        EXPECT_NEAR(lo, 0.5, 1e-4) << c.rate << " Hz, " << c.frames << " frames, pitch " << c.pitch;
        EXPECT_NEAR(hi, 0.5, 1e-4) << c.rate << " Hz, " << c.frames << " frames, pitch " << c.pitch;
        EXPECT_TRUE(m.playing(p));
        EXPECT_GE(m.position(p), 0.0);
        EXPECT_LT(m.position(p), clip->length()) << c.rate << " Hz, pitch " << c.pitch;
    }
}

// However loud the mix inside, what leaves the mixer (and what the capture ring records) lies
// within -1..1: voices summed past full scale, a gain far above 0 dB, and gains so large that
// the sum overflows to an infinity or to no number at all.
TEST(Mixer, OutputStaysWithinFullScaleHoweverLoudTheMix) {
    struct Voice { double level; double db; bool sfx_bus; };
    struct Case { const char* what; std::vector<Voice> voices; };
    const Case cases[] = {
        {"four full-scale voices", {{1.0, 0, true}, {1.0, 0, true}, {1.0, 0, false}, {1.0, 0, false}}},
        {"one voice at +24 dB, both signs", {{0.9, 24, true}, {-0.9, 24, false}}},
        {"a gain that overflows to infinity", {{0.5, 800, true}}},
        {"opposite infinities on two buses", {{0.5, 800, true}, {-0.5, 800, false}}},
        {"an infinite gain on a silent clip", {{0.0, 800, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mixer m;
        m.enable_capture(0.1);
        const int sfx = m.add_bus("SFX"), music = m.add_bus("Music");
        for (const Voice& v : c.voices) {
            const int p = m.add_player(v.sfx_bus ? sfx : music);
            m.set_clip(p, dc(v.level));
            m.set_volume_db(p, v.db);
            m.play(p);
        }
        for (int block = 0; block < 3; ++block) {
            std::vector<float> out = render(m, 480);
            for (size_t i = 0; i < out.size(); ++i) ASSERT_TRUE(out[i] >= -1.0f && out[i] <= 1.0f) << out[i] << " at " << i;
        }
        const double peak = m.capture_peak();
        EXPECT_TRUE(peak >= 0.0 && peak <= 1.0) << peak;
        for (float v : m.captured()) ASSERT_TRUE(v >= -1.0f && v <= 1.0f) << v;
    }
}

// The levels stay under the limiter's knee, so what is heard is the bus level alone.
TEST(Mixer, ABusLevelScalesItsPlayersUnderItsMuteWithoutAClick) {
    struct Case { double db, gain; };
    const Case cases[] = {{0, 1.0}, {-6, 0.501187}, {-40, 0.01}, {-60, 0.0}, {-80, 0.0}, {6, 1.995262}};
    for (const auto& c : cases) {
        Mixer m;
        int sfx = m.add_bus("SFX"), music = m.add_bus("Music");
        int a = m.add_player(sfx), b = m.add_player(music);
        m.set_clip(a, dc(0.2));
        m.set_clip(b, dc(0.05));
        m.play(a);
        m.play(b);
        render(m, 480);
        m.set_bus_volume_db(sfx, c.db);
        auto out = render(m, 480);  // the new level is reached across one block, not in a step
        EXPECT_LE(max_step(out), 0.2 * std::fabs(1.0 - c.gain) / 400 + 1e-4) << c.db;
        out = render(m, 480);
        EXPECT_NEAR(out.back(), 0.2 * c.gain + 0.05, 1e-3) << c.db << ": only its own bus moves";
        EXPECT_DOUBLE_EQ(m.bus_volume_db(sfx), c.db);
        // A mute silences whatever the level; the level is back when the mute lifts.
        m.set_bus_mute(sfx, true);
        render(m, 480);
        out = render(m, 480);
        EXPECT_NEAR(out.back(), 0.05, 1e-3) << c.db;
        m.set_bus_mute(sfx, false);
        render(m, 480);
        out = render(m, 480);
        EXPECT_NEAR(out.back(), 0.2 * c.gain + 0.05, 1e-3) << c.db;
    }
}

// The limiter before the clamp: whatever sums into the master leaves under full scale with no
// sample clamped, and a mix that stays under the knee leaves bit for bit as it was summed.
TEST(MixerLimiter, LoudSumsStayUnderFullScaleWithNothingClamped) {
    struct Case { const char* what; int voices; double level; double db; };
    const Case cases[] = {
        {"ten full-scale voices", 10, 1.0, 0},
        {"three voices at the knee", 3, Mixer::LIMIT_KNEE, 0},
        {"one voice at +12 dB", 1, 0.9, 12},
        {"a voice just over the knee", 1, 0.55, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mixer m;
        const int sfx = m.add_bus("SFX");
        for (int i = 0; i < c.voices; ++i) {
            // A square at 600 Hz: every sample at its peak, both signs.
            const int p = m.add_player(sfx);
            m.set_clip(p, make_clip(48000, 48000, [&](int64_t k) { return (k / 40) % 2 ? c.level : -c.level; }));
            m.set_volume_db(p, c.db);
            m.play(p);
        }
        float peak = 0;
        for (int block = 0; block < 20; ++block)
            for (float v : render(m, 480)) peak = std::max(peak, std::fabs(v));
        EXPECT_LT(peak, Mixer::LIMIT_CEILING + 1e-6f);
        EXPECT_GT(peak, Mixer::LIMIT_KNEE);  // limited, not silenced
        EXPECT_EQ(m.clamped_samples(), 0);
    }
}

TEST(MixerLimiter, UnderTheKneeTheOutputIsTheSumBitForBit) {
    const double amp = 0.45;  // under the knee (0.5)
    ClipPtr c = make_clip(48000, 48000, [&](int64_t k) { return amp * std::sin(2 * M_PI * 440 * k / 48000.0); });
    Mixer m;
    const int p = m.add_player();
    m.set_clip(p, c);
    m.play(p);
    std::vector<float> out;
    for (int block = 0; block < 50; ++block) {
        std::vector<float> b = render(m, 480);
        out.insert(out.end(), b.begin(), b.end());
    }
    // Past the one-segment fade-in every frame is the clip's sample at unit gain.
    for (size_t f = 64; f < out.size() / 2; ++f) {
        const float want = float(c->samples[f]) * (1.0f / 32768.0f);
        ASSERT_EQ(out[2 * f], want) << f;
        ASSERT_EQ(out[2 * f + 1], want) << f;
    }
}

// After a loud hit the limiter lets go within a few release times: the quiet part that
// follows is untouched again.
TEST(MixerLimiter, LetsGoAfterALoudHit) {
    Mixer m;
    const int loud = m.add_player(), quiet = m.add_player();
    m.set_clip(loud, dc(1.0, 2400, false));  // 50 ms at full scale
    m.set_volume_db(loud, 6);
    m.set_clip(quiet, dc(0.25, 48000 * 2, false));
    m.play(loud);
    m.play(quiet);
    render(m, 48000 / 2);  // the hit, and 450 ms of release
    std::vector<float> after = render(m, 480);
    for (size_t i = 0; i < after.size(); ++i) ASSERT_NEAR(after[i], 0.25f, 1e-4f) << i;
    EXPECT_EQ(m.clamped_samples(), 0);
}
