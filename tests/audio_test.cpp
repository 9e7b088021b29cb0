// The sound object on a real mixer rendered by hand, and the sound test driver end to end.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <fcntl.h>
#include <unistd.h>
#include "platform/wav.h"
#include "audio_fixture.h"
#include "driver_run.h"

namespace {

std::vector<std::string> without(std::vector<std::string> v, const std::string& name) {
    v.erase(std::remove(v.begin(), v.end(), name), v.end());
    return v;
}

// Frames of 1/60 s on the sound object alone, rendering the audio they would carry.
void frames(AudioRig& r, int n) {
    for (int i = 0; i < n; ++i) {
        r.snd().update(1.0 / 60.0);
        std::vector<float> buf(800 * 2);
        r.mixer.render(buf.data(), 800);
    }
}

}  // namespace

TEST(Audio, StartUpLineNamesEffectsStemsAndBossTrack) {
    AudioRig r(all_clips());
    EXPECT_TRUE(r.h.saw("звук: 25 эффектов, музыка 2.0 с, слои: drums,bass,lead,pad (синхронно), трек босса 3.0 с (126 BPM)"))
        << (r.h.out.empty() ? "" : r.h.out[0]);
    EXPECT_TRUE(r.snd().has_layers());
    EXPECT_TRUE(r.mixer.playing(r.snd().music));
    EXPECT_EQ(r.mixer.bus_name(r.snd().sfx_bus), "SFX");
    EXPECT_EQ(r.mixer.bus_name(r.snd().music_bus), "Music");
}

TEST(Audio, MinimumGapRefusesAndDropsTheRepeat) {
    AudioRig r(all_clips());
    EXPECT_TRUE(r.snd().play(Sfx::Shot));
    r.h.advance_ms(30);
    EXPECT_FALSE(r.snd().play(Sfx::Shot));
    r.h.advance_ms(10);  // 40 ms after the first
    EXPECT_TRUE(r.snd().play(Sfx::Shot));
    // Effects without a gap of their own keep 12 ms apart.
    EXPECT_TRUE(r.snd().play(Sfx::Boss));
    r.h.advance_ms(11);
    EXPECT_FALSE(r.snd().play(Sfx::Boss));
}

TEST(Audio, EleventhEffectInAFrameCutsTheFirstSlot) {
    AudioRig r(all_clips());
    for (int i = 0; i < 11; ++i) ASSERT_TRUE(r.snd().play(SFX_NAMES[i].value)) << i;
    EXPECT_EQ(r.snd().next, 1);
    int slot0 = r.snd().players[0];
    EXPECT_DOUBLE_EQ(r.mixer.clip_length(slot0), r.snd().clips[10]->length());
    EXPECT_DOUBLE_EQ(r.mixer.clip_length(r.snd().players[1]), r.snd().clips[1]->length());
}

TEST(Audio, MissingOrDamagedClipPlaysNothingAndTheGameGoesOn) {
    AudioRig r(without(without(all_clips(), "coin"), "tap"), {}, {"tap"});
    EXPECT_TRUE(r.h.saw("звук: нет файла " + r.h.dir + "/audio/coin.wav"));
    EXPECT_FALSE(r.h.saw("звук: нет файла " + r.h.dir + "/audio/tap.wav"));  // it is there, just no audio
    EXPECT_TRUE(r.h.saw("звук: 23 эффектов"));
    EXPECT_FALSE(r.snd().play(Sfx::Coin));
    EXPECT_FALSE(r.snd().play(Sfx::Tap));
    Sfx none = Sfx::Shot;
    EXPECT_FALSE(parse("no_such_effect", none)) << "no effect has that name";
    EXPECT_TRUE(r.snd().play(Sfx::Shot));
    r.h.game->_sfx(Sfx::Coin);
    r.h.steps(3);
    EXPECT_FALSE(r.h.game->quit_requested());
}

TEST(Audio, EachDamagedOrMissingFileIsNamedOnceWithWhy) {
    AudioRig r(without(without(all_clips(), "coin"), "tap"), {}, {"tap", "music_bass"});
    const std::string dir = r.h.dir + "/audio/";
    // Still the diagnostic line for a missing file, and one English line for the player each.
    EXPECT_TRUE(r.h.saw("звук: нет файла " + dir + "coin.wav"));
    EXPECT_EQ(r.h.err, (std::vector<std::string>{"sound file " + dir + "coin.wav: missing",
                                                 "sound file " + dir + "tap.wav: no sound data in it",
                                                 "sound file " + dir + "music_bass.wav: no sound data in it"}));
}

// What the start lacks is said once, naming the folder, however many files it is.
TEST(Audio, MissingFilesAreNamedInOneLineWithTheirFolder) {
    std::vector<std::string> some = without(without(without(all_clips(), "coin"), "tap"), "music_pad");
    struct Case {
        std::vector<std::string> clips;
        bool folder;  // the audio folder there at all
        std::string out, err;
    };
    const std::string A = "/audio";
    const Case cases[] = {
        {some, true, " нет файла в DIR/audio: coin.wav, tap.wav, music_pad.wav (3 из 31)",
         "sound files missing in DIR/audio: coin.wav, tap.wav, music_pad.wav (3 of 31)"},
        {{}, true, " нет файла в DIR/audio (31 из 31)", "sound files: none in DIR/audio (31 looked for); playing without sound"},
        {{}, false, " нет файла в DIR/audio (31 из 31)", "sound files: none in DIR/audio (31 looked for); playing without sound"},
    };
    for (const Case& c : cases) {
        AudioRig r(c.clips, {}, {}, {}, false);
        if (!c.folder) std::filesystem::remove_all(r.h.dir + A);
        r.h.game->start();
        auto with_dir = [&](std::string s) { return s.replace(s.find("DIR"), 3, r.h.dir); };
        std::vector<std::string> missing;
        for (const std::string& l : r.h.out)
            if (l.rfind("звук: нет файла", 0) == 0) missing.push_back(l);
        EXPECT_EQ(missing, std::vector<std::string>{"звук:" + with_dir(c.out)}) << c.clips.size();
        EXPECT_EQ(r.h.err, std::vector<std::string>{with_dir(c.err)}) << c.clips.size();
    }
}

TEST(Audio, ANamedPipeInTheSoundFolderIsRefusedNotWaitedOn) {
    // A pipe nobody writes to: opened the ordinary way, the start would wait for ever. One
    // effect, and a stem read by the second reader thread.
    AudioRig r(without(without(all_clips(), "coin"), "music_bass"), {}, {}, {"coin", "music_bass"}, false);
    const std::string dir = r.h.dir + "/audio/";
    auto started = std::async(std::launch::async, [&] { r.h.game->start(); });
    const bool hung = started.wait_for(std::chrono::seconds(10)) != std::future_status::ready;
    // Let a start that hangs go on (each pipe opened for writing once, and closed), then fail.
    while (started.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        for (const char* c : {"coin", "music_bass"}) {
            int fd = ::open((dir + c + ".wav").c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
    ASSERT_FALSE(hung) << "the start waited on a named pipe";
    EXPECT_EQ(r.h.err, (std::vector<std::string>{"sound file " + dir + "coin.wav: not a regular file",
                                                 "sound file " + dir + "music_bass.wav: not a regular file"}));
    EXPECT_FALSE(r.h.saw("звук: нет файла " + dir + "coin.wav")) << "it is there, it is just not a file";
    EXPECT_TRUE(r.h.saw("звук: 24 эффектов, музыка 2.0 с, трек босса 3.0 с (126 BPM)"));
    EXPECT_FALSE(r.snd().has_layers());
    EXPECT_FALSE(r.snd().play(Sfx::Coin));
    r.h.steps(3);
    EXPECT_FALSE(r.h.game->quit_requested());
}

TEST(Audio, DamagedMusicMeansNoMusic) {
    AudioRig r(without(all_clips(), "music"), {}, {"music"});
    EXPECT_FALSE(r.snd().has_music());
    EXPECT_EQ(r.h.game->beat_clock.music_t(), -1.0);
}

TEST(Audio, MissingStemFallsBackToTheSingleMix) {
    AudioRig r(without(all_clips(), "music_pad"));
    EXPECT_FALSE(r.snd().has_layers());
    EXPECT_TRUE(r.snd().has_music());
    EXPECT_EQ(r.mixer.stream_size(r.snd().music), 1);
    EXPECT_DOUBLE_EQ(r.mixer.volume_db(r.snd().music), Audio::MUSIC_DB);
    EXPECT_TRUE(r.h.saw("звук: 25 эффектов, музыка 2.0 с, трек босса 3.0 с (126 BPM)"));
    r.render(0.5);
    EXPECT_NEAR(r.snd().music_time(), 0.5, 1e-9);
}

TEST(Audio, NoMusicFileMeansNoMusicNoStemsAndNoClock) {
    AudioRig r(without(all_clips(), "music"));
    EXPECT_FALSE(r.snd().has_music());
    EXPECT_FALSE(r.snd().has_layers());
    EXPECT_TRUE(r.h.saw("звук: 25 эффектов, музыка 0.0 с (НЕТ ФАЙЛА), трек босса 3.0 с (126 BPM)"));
    r.render(0.2);
    EXPECT_EQ(r.snd().music_time(), -1.0);
    EXPECT_EQ(r.h.game->beat_clock.music_t(), -1.0);
}

TEST(Audio, NoMixerIsSilenceWithoutError) {
    Harness h;
    ASSERT_TRUE(h.game->snd);
    EXPECT_FALSE(h.game->snd->play(Sfx::Shot));
    EXPECT_EQ(h.game->snd->music_time(), -1.0);
    EXPECT_EQ(h.game->snd->capture_peak(), -1.0);
    h.steps(5);
    EXPECT_FALSE(h.game->quit_requested());
}

TEST(Audio, MusicTimeIsCorrectedByLatencyAndWrappedIntoTheLoop) {
    AudioRig r(all_clips());
    r.render(1.5);
    r.mixer.set_output_latency(0.021);
    r.clock += 0.004;  // 4 ms since the last mix
    EXPECT_NEAR(r.snd().music_time(), 1.5 + 0.004 - 0.021, 1e-9);
    r.render(0.51);  // position 2.01 s: past the 2 s loop
    EXPECT_NEAR(r.snd().music_time(), 0.01 - 0.021 + 2.0, 1e-9);  // before the loop start: wraps back
    r.render(0.1);
    EXPECT_NEAR(r.snd().music_time(), 0.11 - 0.021, 1e-9);
    // A device that stopped mixing half a second ago is not a clock.
    r.clock += 0.6;
    EXPECT_EQ(r.snd().music_time(), -1.0);
}

TEST(Audio, ModeFadesStemsAndTheBossTrackTakesTheClock) {
    AudioRig r(all_clips());
    Audio& a = r.snd();
    a.set_mode(MusicMode::Calm);
    frames(r, 120);
    EXPECT_NEAR(a.layer_db[0], -6.0, 0.25);
    EXPECT_NEAR(r.mixer.stream_volume_db(a.music, 1), Audio::MUSIC_DB + a.layer_db[1], 1e-9);
    a.set_mode(MusicMode::Boss);
    EXPECT_TRUE(r.mixer.playing(a.boss_player));
    EXPECT_EQ(a.active_bpm(), 138.0);  // the boss track is still silent
    frames(r, 15);                      // 0.25 s: about -49 dB
    EXPECT_GT(a.boss_db, -50.0);
    EXPECT_EQ(a.active_bpm(), 126.0);
    EXPECT_NEAR(a.music_time(), r.mixer.position(a.boss_player), 1e-9);
    frames(r, 75);  // the stems need about 1.3 s to fall silent
    EXPECT_NEAR(a.boss_db, Audio::BOSS_DB, 0.3);
    for (double d : a.layer_db) EXPECT_NEAR(d, -60.0, 0.25);
    EXPECT_EQ(a.layer_report(), "режим boss, слои: drums -60, bass -60, lead -60, pad -60, босс-трек -9 (126 BPM)");
    a.set_mode(MusicMode::Wave);
    frames(r, 90);
    EXPECT_FALSE(r.mixer.playing(a.boss_player));
    EXPECT_EQ(a.boss_db, -60.0);
    EXPECT_EQ(a.active_bpm(), 138.0);
    EXPECT_NEAR(a.layer_db[0], 0.0, 0.25);
    MusicMode m = a.mode;  // a word that names no mode changes nothing
    EXPECT_FALSE(parse("nonsense", m));
    a.set_mode(m);
    EXPECT_EQ(a.mode, MusicMode::Wave);
}

TEST(Audio, WithoutABossTrackBossModeSilencesTheStemsAndPlaysNothing) {
    AudioRig r(without(all_clips(), "boss_s16"));
    r.snd().set_mode(MusicMode::Boss);
    frames(r, 120);
    EXPECT_EQ(r.snd().boss_player, -1);
    for (double d : r.snd().layer_db) EXPECT_NEAR(d, -60.0, 0.25);
    EXPECT_EQ(r.snd().active_bpm(), 138.0);
}

TEST(Audio, MusicOffInABossFightStopsTheTrackAtOnceAndOnFadesItBackIn) {
    AudioRig r(all_clips());
    Audio& a = r.snd();
    a.set_mode(MusicMode::Boss);
    frames(r, 90);
    a.set_music(false);
    EXPECT_FALSE(r.mixer.playing(a.boss_player));
    EXPECT_FALSE(r.mixer.playing(a.music));
    EXPECT_EQ(a.boss_db, -60.0);
    EXPECT_TRUE(r.mixer.bus_muted(a.music_bus));
    EXPECT_EQ(a.music_time(), -1.0);
    frames(r, 10);
    EXPECT_FALSE(r.mixer.playing(a.boss_player));
    a.set_music(true);
    frames(r, 1);
    EXPECT_TRUE(r.mixer.playing(a.boss_player));
    EXPECT_NEAR(a.boss_db, -60.0 + 45.0 / 60.0, 1e-9);
}

TEST(Audio, EffectsOffMutesTheBusAndRefuses) {
    AudioRig r(all_clips());
    r.snd().set_sfx(false);
    EXPECT_TRUE(r.mixer.bus_muted(r.snd().sfx_bus));
    EXPECT_FALSE(r.snd().play(Sfx::Tap));
    r.snd().set_sfx(true);
    EXPECT_TRUE(r.snd().play(Sfx::Tap));
}

TEST(Audio, HumOnTwicePrintsOneLineAndRamps) {
    AudioRig r(all_clips());
    Audio& a = r.snd();
    a.set_hum(true);
    a.set_hum(true);
    EXPECT_EQ(std::count(r.h.out.begin(), r.h.out.end(), std::string("гул ТЕСЛЫ: вкл (-24 дБ)")), 1);
    r.render(0.3);
    EXPECT_NEAR(r.mixer.volume_db(a.hum), -24.0, 1e-9);
    a.set_hum(false);
    EXPECT_TRUE(r.h.saw("гул ТЕСЛЫ: выкл"));
    r.render(0.5);
    EXPECT_NEAR(r.mixer.volume_db(a.hum), -60.0, 1e-9);
    EXPECT_TRUE(r.mixer.playing(a.hum));  // looping silently, ready for the next strike
    a.set_laser_hum(true);
    r.render(0.2);
    EXPECT_NEAR(r.mixer.volume_db(a.laser_hum), Audio::LASER_HUM_DB, 1e-9);
}

TEST(Audio, NoLayersSwitchPlaysTheSingleMixAndKeepsTheMode) {
    AudioRig r(all_clips(), {"--nolayers"});
    EXPECT_FALSE(r.snd().has_layers());
    EXPECT_TRUE(r.mixer.playing(r.snd().music));
    EXPECT_EQ(r.mixer.stream_size(r.snd().music), 1);
    EXPECT_NEAR(r.snd().music_len, 2.0, 1e-9);
    r.h.steps(3);
    EXPECT_EQ(r.snd().mode, MusicMode::Wave);
}

// The music read after the first frames, as the desktop and the browser do: the title runs
// without it, and then it plays as it would have from the start, switches and all.
TEST(Audio, MusicReadAfterTheFirstFramesPlaysAsAtStartUp) {
    struct Case {
        std::vector<std::string> args;
        bool layers;
        const char* line;
    };
    for (const Case& c : std::vector<Case>{
             {{}, true, "звук: 25 эффектов, музыка 2.0 с, слои: drums,bass,lead,pad (синхронно), трек босса 3.0 с (126 BPM)"},
             {{"--nolayers"}, false, nullptr}}) {
        SCOPED_TRACE(c.args.empty() ? "stems" : c.args[0]);
        AudioRig r(all_clips(), c.args, {}, {}, false);
        r.h.plat->set_music_later(true);
        r.h.game->start();
        r.h.steps(3);
        EXPECT_FALSE(r.snd().has_music());
        EXPECT_TRUE(r.snd().play(Sfx::Tap));  // the effects are there from the first frame
        r.snd().load_music();
        ASSERT_TRUE(r.snd().has_music());
        EXPECT_TRUE(r.mixer.playing(r.snd().music));
        EXPECT_EQ(r.snd().has_layers(), c.layers);
        EXPECT_EQ(r.mixer.stream_size(r.snd().music), c.layers ? 4 : 1);
        if (c.line) {
            EXPECT_TRUE(r.h.saw(c.line));
        }
        r.render(0.5);
        EXPECT_NEAR(r.snd().music_time(), 0.5, 1e-9);
    }
}

// The browser hands the music over as clips it decoded itself: no file is read, and the
// single mix a switch asks for comes from those clips too.
TEST(Audio, MusicHandedOverInMemoryPlaysWithoutItsFiles) {
    for (bool layers : {true, false}) {
        SCOPED_TRACE(layers ? "stems" : "--nolayers");
        AudioRig r(all_clips(), layers ? std::vector<std::string>{} : std::vector<std::string>{"--nolayers"}, {}, {},
                   false);
        r.h.plat->set_music_later(true);
        r.h.game->start();
        std::map<std::string, std::shared_ptr<AudioClip>> decoded;
        for (const std::string& n : Audio::music_names()) {
            const std::string path = r.h.dir + "/audio/" + n + ".wav";
            bool opened = false;
            decoded[n] = wav::load(path, opened);
            ASSERT_TRUE(decoded[n]) << path;
            std::filesystem::remove(path);
        }
        r.snd().load_music(std::move(decoded));
        ASSERT_TRUE(r.snd().has_music());
        EXPECT_EQ(r.snd().has_layers(), layers);
        EXPECT_TRUE(r.mixer.playing(r.snd().music));
        EXPECT_EQ(r.mixer.stream_size(r.snd().music), layers ? 4 : 1);
        EXPECT_NEAR(r.snd().music_len, 2.0, 1e-9);
        EXPECT_GE(r.snd().boss_player, 0);
        EXPECT_FALSE(r.h.saw("нет файла"));
        // Asked for later, the single mix is the clip handed over, not a file gone from the disk.
        r.snd().use_single_mix();
        EXPECT_EQ(r.mixer.stream_size(r.snd().music), 1);
        EXPECT_TRUE(r.mixer.playing(r.snd().music));
        EXPECT_NEAR(r.snd().music_len, 2.0, 1e-9);
        EXPECT_FALSE(r.h.saw("нет файла"));
        r.render(0.5);
        EXPECT_NEAR(r.snd().music_time(), 0.5, 1e-9);
    }
}

TEST(Audio, SoundLogPrintsEveryRequest) {
    AudioRig r(all_clips(), {"--sndlog"});
    r.h.game->_sfx(Sfx::Coin, 1.034, -9.0);
    EXPECT_TRUE(r.h.saw("sfx coin (pitch 1.03, -9 dB)"));
}

TEST(AudioDriver, SoundTestPlaysEveryEffectAndQuits) {
    Scratch s;
    RunResult r = run_game(s, {"--soundtest"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("no audio device"), std::string::npos) << "the dummy driver was chosen: " << r.out;
    EXPECT_NE(r.out.find("звук: 25 эффектов, музыка 27.8 с, слои: drums,bass,lead,pad (синхронно), трек босса 30.5 с "
                         "(126 BPM)"),
              std::string::npos)
        << r.out;
    int played = 0;
    for (const auto& row : SFX_NAMES) {
        const char* n = row.text;
        std::string key = "/25 " + std::string(n);
        key.resize(4 + 14, ' ');
        key += " играет=";
        size_t at = r.out.find(key);
        ASSERT_NE(at, std::string::npos) << n << "\n" << r.out;
        std::string line = r.out.substr(at, r.out.find('\n', at) - at);
        EXPECT_NE(line.find("играет=да"), std::string::npos) << line;
        size_t pk = line.find("пик ");
        ASSERT_NE(pk, std::string::npos) << line;
        EXPECT_GT(std::stod(line.substr(pk + 7)), 0.0) << line;
        ++played;
    }
    EXPECT_EQ(played, 25);
    EXPECT_NE(r.out.find("звуктест: музыка выкл -> Music заглушена=да, играет=нет, часы=-1.00"), std::string::npos);
    EXPECT_NE(r.out.find("звуктест: эффекты выкл -> SFX заглушена=да"), std::string::npos);
    EXPECT_NE(r.out.find("звуктест: эффекты вкл -> SFX заглушена=нет"), std::string::npos);
}

// The clips the build synthesised beside the executable.
namespace {

std::string built_audio(const std::string& name) {
    return (std::filesystem::path(TARVIC_BIN).parent_path() / "audio" / (name + ".wav")).string();
}

std::shared_ptr<AudioClip> built(const std::string& name) {
    bool opened = false;
    return wav::load(built_audio(name), opened);
}

int peak16(const AudioClip& c) {
    int p = 0;
    for (int16_t s : c.samples) p = std::max(p, std::abs(int(s)));
    return p;
}

// Largest jump between neighbouring frames, within the clip and across its loop point.
std::pair<int, int> steps(const AudioClip& c) {
    int inner = 0, seam = 0;
    const int64_t n = c.frames();
    for (int ch = 0; ch < c.channels; ++ch) {
        for (int64_t i = 1; i < n; ++i)
            inner = std::max(inner, std::abs(c.samples[i * c.channels + ch] - c.samples[(i - 1) * c.channels + ch]));
        seam = std::max(seam, std::abs(c.samples[ch] - c.samples[(n - 1) * c.channels + ch]));
    }
    return {inner, seam};
}

}  // namespace

TEST(Soundtrack, EveryClipIsThereAndNoneClips) {
    for (const auto& name : all_clips()) {
        auto c = built(name);
        ASSERT_TRUE(c) << name;
        EXPECT_LT(peak16(*c), 32767) << name;
        EXPECT_GT(peak16(*c), 3000) << name;
        // One-shot effects start and end in silence: no click when they begin or are done.
        if (name.rfind("music", 0) != 0 && name != "boss_s16" && name != "wpn_tesla_hum") {
            EXPECT_LT(std::abs(c->samples.front()), 200) << name;
            EXPECT_LT(std::abs(c->samples.back()), 200) << name;
        }
    }
}

TEST(Soundtrack, LoopsAreWholeBarsAndWrapWithoutAClick) {
    const double bar138 = 4 * 60.0 / 138.0, bar126 = 4 * 60.0 / 126.0;
    auto drums = built("music_drums");
    ASSERT_TRUE(drums);
    EXPECT_NEAR(drums->length(), 16 * bar138, 1.0 / drums->rate);
    for (const char* n : {"music", "music_bass", "music_lead", "music_pad"}) {
        auto c = built(n);
        ASSERT_TRUE(c) << n;
        EXPECT_EQ(c->frames(), drums->frames()) << n;
    }
    auto boss = built("boss_s16");
    ASSERT_TRUE(boss);
    EXPECT_NEAR(boss->length(), 16 * bar126, 1.0 / boss->rate);
    for (const char* n : {"music_drums", "music_bass", "music_lead", "music_pad", "music", "boss_s16", "wpn_tesla_hum"}) {
        auto c = built(n);
        auto [inner, seam] = steps(*c);
        // The jump from the last frame to the first is no bigger than ordinary motion inside.
        EXPECT_LE(seam, inner / 2) << n;
    }
}

TEST(Soundtrack, TheSingleMixIsTheSumOfTheStems) {
    auto mix = built("music");
    std::vector<std::shared_ptr<AudioClip>> stems;
    for (const char* n : {"music_drums", "music_bass", "music_lead", "music_pad"}) stems.push_back(built(n));
    ASSERT_TRUE(mix);
    int worst = 0;
    for (size_t i = 0; i < mix->samples.size(); i += 97) {
        int sum = 0;
        for (auto& s : stems) sum += s->samples[i];
        worst = std::max(worst, std::abs(sum - mix->samples[i]));
    }
    EXPECT_LE(worst, 3);  // rounding of five 16-bit files
}

TEST(AudioDriver, AnUnknownAudioDriverFallsBackToTheDummyOne) {
    Scratch s;
    // The later assignment wins: the game sees a driver SDL does not have.
    RunResult r = run_game(s, {"--shot=" + s.dir + "/a.png", "--after=0.5"}, "SDL_AUDIODRIVER=no_such_driver");
    EXPECT_EQ(r.status, 0) << r.err;
    // The stand-in plays to no one, and the player is told so once; the game goes on.
    const std::string line = "tarvic: no audio device, playing silence\n";
    EXPECT_NE(r.err.find(line), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(line), r.err.rfind(line)) << r.err;
    EXPECT_NE(r.out.find("звук: 25 эффектов"), std::string::npos) << r.out;
    // The dummy driver chosen on purpose (tests, CI) is no failure to report.
    RunResult chosen = run_game(s, {"--shot=" + s.dir + "/b.png", "--after=0.5"});
    EXPECT_EQ(chosen.err.find("no audio device"), std::string::npos) << chosen.err;
}

TEST(AudioDriver, TheSoundTestSaysWhenNothingIsHeard) {
    Scratch s;
    RunResult r = run_game(s, {"--soundtest"}, "SDL_AUDIODRIVER=no_such_driver");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("звуктест: no audio device, playing silence"), std::string::npos) << r.out;
}

namespace {

// A steady level well under full scale on each bus, so nothing downstream shapes it.
constexpr int16_t DC = 6554;
constexpr double DC_V = DC / 32767.0;

// The master's last sample once the bus levels have settled.
double bus_out(AudioRig& r) {
    std::vector<float> out(480 * 2);
    for (int i = 0; i < 3; ++i) r.mixer.render(out.data(), 480);
    return out.back();
}

int dc_player(AudioRig& r, int bus) {
    auto c = std::make_shared<AudioClip>();
    c->samples.assign(48000, DC);
    c->loop_whole();
    int p = r.mixer.add_player(bus);
    r.mixer.set_clip(p, c);
    r.mixer.play(p);
    return p;
}

}  // namespace

TEST(Audio, EachVolumeStepReachesItsBusAsTheSquareOfItsFraction) {
    // Percent -> amplitude: steps of 10, silence at 0 and the ends held.
    struct Case { int64_t pct; double gain; };
    const Case cases[] = {{-10, 0.0}, {0, 0.0},    {10, 0.01}, {20, 0.04}, {30, 0.09}, {40, 0.16},
                          {50, 0.25}, {60, 0.36},  {70, 0.49}, {80, 0.64}, {90, 0.81}, {100, 1.0}, {250, 1.0}};
    for (bool music : {false, true}) {
        for (const auto& c : cases) {
            AudioRig r({});
            Audio& a = r.snd();
            const int bus = music ? a.music_bus : a.sfx_bus, other = music ? a.sfx_bus : a.music_bus;
            dc_player(r, bus);
            dc_player(r, other);
            music ? a.set_music_volume(c.pct) : a.set_sfx_volume(c.pct);
            EXPECT_EQ(music ? a.music_vol : a.sfx_vol, std::clamp<int64_t>(c.pct, 0, 100));
            EXPECT_NEAR(bus_out(r), DC_V * c.gain + DC_V, 1e-4)
                << (music ? "music " : "sfx ") << c.pct;
        }
    }
}

TEST(Audio, MuteSilencesAtAnyVolumeAndTheVolumeHoldsThroughIt) {
    AudioRig r({});
    Audio& a = r.snd();
    dc_player(r, a.sfx_bus);
    a.set_sfx_volume(50);
    a.set_sfx(false);
    EXPECT_EQ(bus_out(r), 0.0);
    a.set_sfx_volume(80);  // turned while muted: still silent
    EXPECT_EQ(bus_out(r), 0.0);
    a.set_sfx(true);
    EXPECT_NEAR(bus_out(r), DC_V * 0.64, 1e-4);
}

TEST(Audio, TheSavedVolumesAreTheBusLevelsFromStartUp) {
    AudioRig r({}, {}, {}, {}, false);
    std::ofstream(r.h.save_path()) << R"({"sfx_vol":30,"music_vol":70})";
    r.h.game->start();
    EXPECT_DOUBLE_EQ(r.mixer.bus_volume_db(r.snd().sfx_bus), Audio::volume_db(30));
    EXPECT_DOUBLE_EQ(r.mixer.bus_volume_db(r.snd().music_bus), Audio::volume_db(70));
    EXPECT_NEAR(Audio::volume_db(30), 40 * std::log10(0.3), 1e-12);
}
