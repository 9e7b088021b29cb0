// The mix as the player hears it, measured with the loudness meter (tools/loudness): the
// generated files beside the executable, and the game itself rendered through its mixer with
// the auto-fire, the stems and the menus.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include "audio/audio.h"
#include "harness.h"
#include "loudness.h"
#include "platform/mixer.h"
#include "platform/wav.h"
#include "tables/weapons_data.h"

namespace fs = std::filesystem;

namespace {

fs::path built_audio_dir() { return fs::path(TARVIC_BIN).parent_path() / "audio"; }

std::shared_ptr<AudioClip> built(const std::string& name) {
    bool opened = false;
    return wav::load((built_audio_dir() / (name + ".wav")).string(), opened);
}

std::vector<float> floats(const AudioClip& c) {
    std::vector<float> x(c.samples.size());
    for (size_t i = 0; i < x.size(); ++i) x[i] = float(c.samples[i]) / 32768.0f;
    return x;
}

double lufs(const std::vector<float>& stereo) { return loudness::measure(stereo, 2, Mixer::RATE).integrated; }

// Loudness lost through a 400 Hz high-pass: what a phone speaker takes away.
double phone_loss(std::vector<float> x, int channels, double rate) {
    const double full = loudness::measure(x, channels, rate).integrated;
    loudness::filter_all(x, channels, loudness::butter_highpass(400.0, rate));
    return full - loudness::measure(x, channels, rate).integrated;
}

// The game on the headless platform with the sounds the build made, its mixer rendered in
// step with the frames. Frames of 16 ms, so the game's clock and the mixer's agree exactly.
struct MixRig {
    static constexpr double DT = 0.016;
    static constexpr int FRAMES = 768;  // 16 ms at 48 kHz
    Mixer mixer;
    double clock = 100.0;
    Harness h;
    std::vector<float> out;

    explicit MixRig(std::vector<std::string> args) : h(std::move(args), 512.0f, false) {
        fs::create_directory_symlink(built_audio_dir(), fs::path(h.dir) / "audio");
        mixer.set_clock([this] { return clock; });
        h.plat->set_mixer(&mixer);
        h.game->start();
    }
    Audio& snd() { return *h.game->snd; }
    // Only one bus heard: what the effects or the music alone measure.
    void solo_sfx() { mixer.set_bus_mute(snd().music_bus, true); }
    void solo_music() { mixer.set_bus_mute(snd().sfx_bus, true); }
    // Frames of the game (play: false, only its clock and the mixer: what the test starts
    // sounds alone, with nothing of the game's own switching them off).
    void run(double secs, bool keep = true, bool play = true) {
        std::vector<float> buf(size_t(FRAMES) * 2);
        for (int64_t n = std::llround(secs / DT); n > 0; --n) {
            if (play) h.step(DT);
            else h.advance_ms(int64_t(DT * 1000));
            mixer.render(buf.data(), FRAMES);
            clock += DT;
            if (keep) out.insert(out.end(), buf.begin(), buf.end());
        }
    }
};

// Seconds of play with weapon `wpn` (1-based) from wave `wave` (1: the calm stems, 3: the
// full ones); `solo`: 's' effects alone, 'm' music alone, anything else the whole mix.
std::vector<float> play_mix(int wpn, int wave, char solo, double secs = 12.0) {
    MixRig r({"--hangar", "--noside", "--god", "--wpn=" + std::to_string(wpn), "--wave=" + std::to_string(wave)});
    r.h.tap_key(Key::Space);
    if (solo == 's') r.solo_sfx();
    if (solo == 'm') r.solo_music();
    r.run(1.0, false);  // the fade-in of the stems
    r.run(secs);
    return r.out;
}

// The title screen's music.
std::vector<float> menu_music(double secs = 12.0) {
    MixRig r({});
    r.run(1.0, false);
    r.run(secs);
    return r.out;
}

// A clip as the game plays it: the file's loudness moved by the level asked and the trim.
double played_lufs(Sfx sfx, double db) {
    auto c = built(name(sfx));
    return c ? loudness::measure(floats(*c), c->channels, c->rate).integrated + db + Audio::trim_db(sfx) : loudness::SILENT;
}

// A weapon's fire alone, as the game starts it: its sound at the level firing.cpp gives it,
// once per cooldown of an unlevelled gun; a TESLA shot adds one bolt (one target in reach).
double fire_lufs(int idx, double secs = 8.0) {
    const weapons_data::Weapon& w = weapons_data::weapon(idx);
    MixRig r({});
    r.solo_sfx();
    if (w.kind == weapons_data::WeaponKind::Beam) r.snd().set_laser_hum(true);
    if (w.kind == weapons_data::WeaponKind::Tesla) r.snd().set_hum(true);
    r.run(0.5, false, false);
    const Sfx s = w.snd.value_or(Sfx::Shot);
    double next = 0;
    std::vector<float> buf(size_t(MixRig::FRAMES) * 2);
    for (int64_t n = std::llround(secs / MixRig::DT); n > 0; --n) {
        if (w.kind != weapons_data::WeaponKind::Beam && r.clock >= next + 100.5) {
            r.snd().play(s, 1.0, -7 + w.svol);
            if (w.kind == weapons_data::WeaponKind::Tesla) r.snd().play(s, 1.0, -9 + w.svol);
            next += w.rate;
        }
        r.run(MixRig::DT, true, false);
    }
    return lufs(r.out);
}

}  // namespace


// In play the music sits close to the effects bed, in the calm first waves and the full later
// ones alike, whichever weapon fires.
TEST(Mix, MusicAndEffectsWithinFourLuInPlay) {
    for (int wave : {1, 3}) {
        const double music = lufs(play_mix(1, wave, 'm'));
        for (int wpn = 1; wpn <= 10; ++wpn) {
            const double fx = lufs(play_mix(wpn, wave, 's'));
            std::printf("play from wave %d with %s: music %.1f LUFS, effects %.1f LUFS\n", wave,
                        weapons_data::weapon(wpn - 1).name.c_str(), music, fx);
            EXPECT_LE(std::fabs(music - fx), 4.0) << "wave " << wave << ", weapon " << wpn;
        }
    }
}

TEST(Mix, MenuMusicWithinThreeLuOfPlay) {
    const double menu = lufs(menu_music());
    for (int wave : {1, 3}) {
        const double play = lufs(play_mix(1, wave, 'm'));
        std::printf("music: menu %.1f LUFS, play from wave %d %.1f LUFS\n", menu, wave, play);
        EXPECT_LE(std::fabs(menu - play), 3.0) << "wave " << wave;
    }
}

TEST(Mix, EveryWeaponsFireWithinFourLuOfTheOthers) {
    double lo = 0, hi = -1000;
    for (int w = 0; w < 10; ++w) {
        const double v = fire_lufs(w);
        std::printf("fire of %s: %.1f LUFS\n", weapons_data::weapon(w).name.c_str(), v);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LE(hi - lo, 4.0) << "quietest " << lo << ", loudest " << hi;
}

// The deny buzz among the interface sounds, at the levels the screens play them.
TEST(Mix, DenyIsNoLouderThanTheOtherInterfaceSoundsAndWithinThreeLu) {
    const double deny = played_lufs(Sfx::Deny, -7), tap = played_lufs(Sfx::Tap, -9), buy = played_lufs(Sfx::Buy, -4);
    std::printf("interface: deny %.1f, tap %.1f, buy %.1f LUFS\n", deny, tap, buy);
    for (double other : {tap, buy}) EXPECT_LE(std::fabs(deny - other), 3.0) << deny << " against " << other;
    EXPECT_LE(deny, std::max(tap, buy));
    // No bare square: little of it is left above 2 kHz (a square's harmonics fall by 6 dB an
    // octave, a triangle's by 12; the old buzz lost only 25 dB there).
    auto c = built("deny");
    ASSERT_TRUE(c);
    std::vector<float> x = floats(*c);
    const double full = loudness::measure(x, c->channels, c->rate).integrated;
    loudness::filter_all(x, c->channels, loudness::butter_highpass(2000.0, c->rate));
    loudness::filter_all(x, c->channels, loudness::butter_highpass(2000.0, c->rate));
    const double top = full - loudness::measure(x, c->channels, c->rate).integrated;
    std::printf("deny loses %.1f dB above 2 kHz\n", top);
    EXPECT_GE(top, 30.0);
}

// A phone speaker keeps little below 400 Hz: the music played on every screen keeps most of
// its loudness above it.
TEST(Mix, MusicKeepsItsMelodyThroughAPhoneSpeaker) {
    struct Case { const char* what; std::vector<float> mix; } cases[] = {
        {"menu", menu_music()}, {"calm waves", play_mix(1, 1, 'm')}, {"full waves", play_mix(1, 3, 'm')}};
    for (const Case& c : cases) {
        const double loss = phone_loss(c.mix, 2, Mixer::RATE);
        std::printf("music on the %s loses %.1f dB through a 400 Hz high-pass\n", c.what, loss);
        EXPECT_LE(loss, 6.0) << c.what;
    }
    for (const char* n : {"music", "boss_s16"}) {
        auto c = built(n);
        ASSERT_TRUE(c) << n;
        const double loss = phone_loss(floats(*c), c->channels, c->rate);
        std::printf("%s loses %.1f dB through a 400 Hz high-pass\n", n, loss);
        EXPECT_LE(loss, 6.0) << n;
    }
}

// The loudest moments: a death (the hit, the big blast and the game-over sting in one frame)
// over the full music, and the worst sum the effect pool can make, every player sounding the
// loudest effect at 0 dB. Nothing reaches full scale and nothing is clamped.
TEST(Mix, TheLoudestMomentsNeverReachFullScale) {
    {
        MixRig r({"--hangar", "--noside", "--wave=3"});
        r.h.tap_key(Key::Space);
        r.run(1.0);
        r.snd().play(Sfx::Hurt, 1.0, -4);
        r.snd().play(Sfx::BoomL, 1.0, -1);
        r.snd().play(Sfx::Over, 1.0, -4);
        r.run(1.0);
        float peak = 0;
        for (float v : r.out) peak = std::max(peak, std::fabs(v));
        std::printf("death: peak %.3f (%.1f dBFS), clamped samples %lld\n", peak, 20 * std::log10(peak),
                    (long long)r.mixer.clamped_samples());
        EXPECT_LT(peak, 1.0f);
        EXPECT_EQ(r.mixer.clamped_samples(), 0);
    }
    {
        // The loudest effect as played: its file's peak raised by its trim.
        Sfx loudest = Sfx::Shot;
        double best = 0;
        for (const auto& row : SFX_NAMES) {
            auto c = built(row.text);
            ASSERT_TRUE(c) << row.text;
            int p = 0;
            for (int16_t v : c->samples) p = std::max(p, std::abs(int(v)));
            const double level = p * Mixer::db_to_gain(Audio::trim_db(row.value));
            if (level > best) { best = level; loudest = row.value; }
        }
        MixRig r({"--hangar", "--noside", "--wave=3"});
        r.h.tap_key(Key::Space);
        r.run(1.0);
        for (int i = 0; i < Audio::POOL; ++i) {
            r.snd().last_ms[size_t(loudest)].reset();  // past the effect's own spacing
            r.snd().play(loudest, 1.0, 0.0);
        }
        r.run(1.5);
        float peak = 0;
        for (float v : r.out) peak = std::max(peak, std::fabs(v));
        std::printf("%d x %s at 0 dB: peak %.3f, clamped samples %lld\n", Audio::POOL, name(loudest), peak,
                    (long long)r.mixer.clamped_samples());
        EXPECT_LT(peak, 1.0f);
        EXPECT_EQ(r.mixer.clamped_samples(), 0);
    }
}
