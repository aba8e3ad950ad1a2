/*
 * Checks the SDL_mixer sound back end by ear of a program: constant-valued WAV files are written
 * to a scratch folder, played through SdlAudio, and the samples SDL_mixer produces are captured
 * and compared as numbers. The audio thread fills the capture while the test thread polls it, so
 * the two meet only under its mutex. The fixture installs the files and log in the shared Platform
 * before it opens the device, and unhooks the capture before the device closes. The tests then
 * cover effects and their ids, file refusal and logging, music states and volume. The last test
 * stands outside the fixture because it needs SDL's audio not yet started.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EngineTest.h"
#include "engine/null/RecordingLog.h"
#include "engine/platform/LocalFiles.h"
#include "engine/platform/Platform.h"
#include "engine/sdl/SdlAudio.h"

using engine::Platform;
using engine::RecordingLog;
using engine::SdlAudio;

namespace {

namespace fs = std::filesystem;

// Half and quarter gains divide this exactly, into 8000 and 4000, and the full value fits in a
// signed 16-bit sample without clipping.
constexpr int16_t kLevel = 16000;

// A mono 16-bit WAV holding one constant sample value, so the mixed output can be checked by
// number: gain and pan scale that value and nothing else changes it.
void writeConstantWav(const fs::path& path, double seconds) {
    const uint32_t rate = 44100;
    // For 0.2 seconds this gives 8820 samples, hence 17640 bytes of data at two bytes each.
    const uint32_t samples = static_cast<uint32_t>(rate * seconds);
    const uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // WAV numbers are little-endian, so the bytes go out lowest first by shifting, whatever the
    // byte order of the host.
    const auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto u16 = [&out](uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    out << "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of WAVE, 24 of the fmt chunk with its
    // header, and 8 of the data chunk's header make 36, then the samples.
    u32(36 + dataBytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second, then bytes per sample frame, then bits per sample: one channel of 16 bits
    // takes 2 bytes a frame, so 88200 a second.
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i) {
        u16(static_cast<uint16_t>(kLevel));
    }
}

// The last buffers SDL_mixer handed to the device, taken on the audio thread.
struct MixCapture {
    std::mutex mutex;
    // Holds the newest buffer alone, as each call replaces the one before. Read it with the mutex
    // held.
    std::vector<int16_t> last;
    // Counts the buffers so that a waiting test can tell new output from what was there when it
    // began to wait.
    uint64_t buffers = 0;

    static void SDLCALL take(void* self, Uint8* stream, int length) {
        auto* capture = static_cast<MixCapture*>(self);
        std::lock_guard<std::mutex> lock(capture->mutex);
        const auto* samples = reinterpret_cast<const int16_t*>(stream);
        // The length is in bytes and a sample takes two, so half of it is the sample count, left
        // and right taken together. The data is copied because the stream belongs to the mixer.
        capture->last.assign(samples, samples + length / 2);
        ++capture->buffers;
    }
};

// An open device on SDL's dummy driver (unless the environment picks another), a folder with
// the test sounds as the resource root, and a recording log.
class SdlAudioTest : public EngineTest {
protected:
    // The last argument 0 leaves a variable that is already set alone, which is how the
    // environment can pick another driver. It runs before the suite's first device is opened.
    static void SetUpTestSuite() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    void SetUp() override {
        EngineTest::SetUp();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep runs side by side out of each other's folders; what an
        // earlier run with the same name left is removed first.
        folder = fs::path(::testing::TempDir()) /
                 ("SdlAudioTest-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "sfx");
        fs::create_directories(folder / "music");
        writeConstantWav(folder / "sfx" / "tone.wav", 0.2);
        writeConstantWav(folder / "music" / "loop.wav", 0.5);
        writeConstantWav(folder / "music" / "other.wav", 0.5);
        writeConstantWav(folder / "music" / "blip.wav", 0.05);
        Platform::instance().setFiles(std::make_unique<engine::LocalFiles>(folder.string()));
        auto recording = std::make_unique<RecordingLog>();
        // The Platform takes ownership of the log, so this plain pointer is good only until
        // TearDown resets the Platform.
        log = recording.get();
        Platform::instance().setLog(std::move(recording));

        audio = SdlAudio::open();
        // Skipping here passes over the test body, but TearDown still runs, which is why it looks
        // whether there is an audio object.
        if (!audio) {
            GTEST_SKIP() << "no sound device, not even SDL's dummy one";
        }
        Mix_SetPostMix(&MixCapture::take, &mix);
    }

    void TearDown() override {
        if (audio) {
            // The callback points into this fixture, so it is removed while the device is still
            // open and before the fixture's members go.
            Mix_SetPostMix(nullptr, nullptr);
        }
        audio.reset();
        Platform::instance().reset();
        // With an error code given, a folder that can't be removed raises no exception.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        EngineTest::TearDown();
    }

    // Waits for buffers mixed wholly after this call, and checks every stereo frame of the
    // newest against the expected left and right levels.
    void expectMix(int left, int right) {
        // The expected numbers hold only for interleaved 16-bit samples in two channels, so a
        // device opened in another format fails here with a clear message rather than on the
        // levels.
        bool stereo = false;
        {
            int frequency = 0;
            Uint16 format = 0;
            int channels = 0;
            Mix_QuerySpec(&frequency, &format, &channels);
            stereo = channels == 2 && format == AUDIO_S16SYS;
        }
        ASSERT_TRUE(stereo) << "the device is not 16-bit stereo";
        uint64_t start = 0;
        {
            std::lock_guard<std::mutex> lock(mix.mutex);
            start = mix.buffers;
        }
        // Limits the wait, so a device that never asks for sound fails the test instead of hanging
        // it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(mix.mutex);
                // The first buffer counted after the start may have been under way when the sound
                // was changed, so it can hold the old level. The third was begun after the call.
                if (mix.buffers >= start + 3) {
                    ASSERT_FALSE(mix.last.empty());
                    // Samples alternate left, right, so frame 3 is elements 6 and 7. The tolerance
                    // of 2 absorbs the mixer's rounding.
                    for (size_t i = 0; i + 1 < mix.last.size(); i += 2) {
                        ASSERT_NEAR(mix.last[i], left, 2) << "left, frame " << i / 2;
                        ASSERT_NEAR(mix.last[i + 1], right, 2) << "right, frame " << i / 2;
                    }
                    return;
                }
            }
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the device mixes nothing";
            // The lock is released before sleeping, as the audio thread needs it to deliver the
            // next buffer.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    fs::path folder;
    RecordingLog* log = nullptr;
    std::unique_ptr<SdlAudio> audio;
    MixCapture mix;
};

// A centred sound has its full level on both sides, and a pan to one end silences the other. Pan 1
// with gain 0.25 thus gives 0 on the left and 4000 on the right.
TEST_F(SdlAudioTest, EffectsPanAndGainOnlyThemselves) {
    struct Case {
        float pan;
        float gain;
        int left;
        int right;
    };
    // Each case reuses the first mixing channel; the plain case last shows that no earlier
    // pan or gain stays behind on it.
    const std::vector<Case> cases = {
        {-1.0f, 1.0f, kLevel, 0},
        {1.0f, 0.25f, 0, kLevel / 4},
        {0.0f, 0.5f, kLevel / 2, kLevel / 2},
        {0.0f, 1.0f, kLevel, kLevel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pan " + std::to_string(c.pan) + " gain " + std::to_string(c.gain));
        const unsigned id = audio->playEffect("sfx/tone.wav", true, 1.0f, c.pan, c.gain);
        ASSERT_NE(id, 0u);
        expectMix(c.left, c.right);
        audio->stopEffect(id);
        // Silence is awaited before the next case, so that no remnant of this tone adds to its
        // levels.
        expectMix(0, 0);
    }
}

TEST_F(SdlAudioTest, EffectIdsStopOnlyTheirOwnSound) {
    const unsigned first = audio->playEffect("sfx/tone.wav", true);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(audio->isEffectPlaying(first));
    audio->stopEffect(first);
    EXPECT_FALSE(audio->isEffectPlaying(first));

    // The next effect takes the freed channel; the old id must not reach it.
    const unsigned second = audio->playEffect("sfx/tone.wav", true);
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);
    // A stale id, the id 0 that stands for no sound, and an id not handed out must each be ignored
    // and leave the second sound playing.
    audio->stopEffect(first);
    audio->stopEffect(0);
    audio->stopEffect(second + 1000);
    EXPECT_TRUE(audio->isEffectPlaying(second));

    const unsigned third = audio->playEffect("sfx/tone.wav", true);
    EXPECT_TRUE(audio->isEffectPlaying(second));
    EXPECT_TRUE(audio->isEffectPlaying(third));
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(second));
    EXPECT_FALSE(audio->isEffectPlaying(third));
}

// A full set of channels makes playEffect return 0 rather than cut off a sound already playing;
// once the channels are freed, effects start again.
TEST_F(SdlAudioTest, EffectBeyondTheLastFreeChannelIsDropped) {
    for (int i = 0; i < SdlAudio::kChannels; ++i) {
        ASSERT_NE(audio->playEffect("sfx/tone.wav", true), 0u) << i;
    }
    EXPECT_EQ(audio->playEffect("sfx/tone.wav", true), 0u);
    audio->stopAllEffects();
    EXPECT_NE(audio->playEffect("sfx/tone.wav"), 0u);
}

TEST_F(SdlAudioTest, MissingFilesPlayNothingAndAreReportedOnce) {
    for (int i = 0; i < 3; ++i) {
        audio->preloadEffect("sfx/missing.wav");
        EXPECT_EQ(audio->playEffect("sfx/missing.wav"), 0u);
        audio->playBackgroundMusic("music/missing.ogg");
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    }
    EXPECT_EQ(audio->playEffect(""), 0u);
    audio->playBackgroundMusic("");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Two lines for three rounds: one for the effect, shared by preloading and playing it, and one
    // for the track. The empty names add none.
    EXPECT_EQ(log->lines().size(), 2u);
}

TEST_F(SdlAudioTest, TracksAndEffectsOutsideTheResourcesAreRefusedWithOneWarning) {
    // Files that exist, reached from a level's music name or a sound name climbing out.
    writeConstantWav(folder.parent_path() / (folder.filename().string() + "-outside.wav"), 0.5);
    const std::string outside = "music/../../" + folder.filename().string() + "-outside.wav";
    for (int i = 0; i < 3; ++i) {
        audio->playBackgroundMusic(outside);
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        // This file lies inside the resource root, yet the name climbs out of the sfx folder, and
        // that is enough to refuse it.
        EXPECT_EQ(audio->playEffect("sfx/../music/loop.wav"), 0u);
    }
    // One warning for each of the two names, however often it is tried.
    EXPECT_EQ(log->warnings().size(), 2u) << testing::PrintToString(log->lines());
    fs::remove(folder.parent_path() / (folder.filename().string() + "-outside.wav"));
}

TEST_F(SdlAudioTest, PreloadedEffectsNeedTheirFileNoMore) {
    audio->preloadEffect("sfx/tone.wav");
    fs::remove(folder / "sfx" / "tone.wav");
    EXPECT_NE(audio->playEffect("sfx/tone.wav"), 0u);
    EXPECT_TRUE(log->lines().empty());
}

TEST_F(SdlAudioTest, MusicMovesBetweenStoppedPlayingAndPaused) {
    enum class Step { play, pause, resume, stop };
    struct Case {
        std::vector<Step> steps;
        bool playing;
        bool paused;
    };
    const std::vector<Case> cases = {
        {{Step::play}, true, false},
        {{Step::play, Step::pause}, false, true},
        {{Step::play, Step::pause, Step::resume}, true, false},
        {{Step::play, Step::stop, Step::resume}, false, false},
        {{Step::play, Step::stop, Step::pause}, false, false},
        {{Step::play, Step::pause, Step::stop, Step::resume}, false, false},
        {{Step::play, Step::pause, Step::play}, true, false},
        {{Step::resume}, false, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        // Releasing the track makes each case start with nothing loaded; otherwise the lone resume
        // of the last case would follow the track of the case before.
        audio->stopBackgroundMusic(true);
        for (Step step : cases[i].steps) {
            switch (step) {
                case Step::play:
                    audio->playBackgroundMusic("music/loop.wav");
                    break;
                case Step::pause:
                    audio->pauseBackgroundMusic();
                    break;
                case Step::resume:
                    audio->resumeBackgroundMusic();
                    break;
                case Step::stop:
                    audio->stopBackgroundMusic();
                    break;
            }
        }
        EXPECT_EQ(audio->isBackgroundMusicPlaying(), cases[i].playing);
        EXPECT_EQ(audio->isBackgroundMusicPaused(), cases[i].paused);
        // What SDL_mixer does agrees with what the game is told.
        EXPECT_EQ(Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0, cases[i].playing);
    }
}

TEST_F(SdlAudioTest, StopKeepsTheTrackLoadedUnlessAskedToRelease) {
    audio->playBackgroundMusic("music/loop.wav");
    audio->stopBackgroundMusic();
    EXPECT_EQ(audio->loadedMusic(), "music/loop.wav");
    // With its data kept, the track plays again without its file.
    fs::remove(folder / "music" / "loop.wav");
    // This play succeeds from memory; after the release below, the same call finds neither data
    // nor file and plays nothing.
    audio->playBackgroundMusic("music/loop.wav");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    audio->stopBackgroundMusic(true);
    EXPECT_EQ(audio->loadedMusic(), "");
    audio->playBackgroundMusic("music/loop.wav");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    audio->playBackgroundMusic("music/other.wav");
    EXPECT_EQ(audio->loadedMusic(), "music/other.wav");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(SdlAudioTest, TrackWithoutLoopStopsPlayingAtItsEnd) {
    audio->playBackgroundMusic("music/blip.wav", false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (audio->isBackgroundMusicPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Resuming applies to a paused track, so one that has run out must not start again.
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(SdlAudioTest, MusicVolumeReadsBackAsSetAndReachesTheMixerClamped) {
    struct Case {
        float volume;
        int mixerVolume;
    };
    // The death fade: 0.2, then 0.02 stepped down by 0.0066 a frame, past zero.
    const std::vector<Case> cases = {
        {0.2f, 26}, {0.02f, 3}, {0.02f - 0.0066f * 4, 0}, {1.5f, MIX_MAX_VOLUME}, {0.0f, 0},
    };
    for (const Case& c : cases) {
        audio->setBackgroundMusicVolume(c.volume);
        EXPECT_EQ(audio->getBackgroundMusicVolume(), c.volume);
        // Passing -1 asks for the volume without changing it.
        EXPECT_EQ(Mix_VolumeMusic(-1), c.mixerVolume) << c.volume;
    }
}

TEST_F(SdlAudioTest, MusicVolumeAndPauseReachTheMix) {
    // Set before any track is loaded, the volume must still apply to the one started next: 0.25 of
    // 16000 is 4000 on each side.
    audio->setBackgroundMusicVolume(0.25f);
    audio->playBackgroundMusic("music/loop.wav");
    expectMix(kLevel / 4, kLevel / 4);
    audio->pauseBackgroundMusic();
    expectMix(0, 0);
    audio->resumeBackgroundMusic();
    expectMix(kLevel / 4, kLevel / 4);
    audio->setBackgroundMusicVolume(-0.01f);
    expectMix(0, 0);
}

// Without a device the factory answers null and leaves SDL's audio as it found it; the
// caller then installs the silent audio.
TEST(SdlAudioOpenTest, NoDeviceGivesNullAndOneLogLine) {
    auto recording = std::make_unique<RecordingLog>();
    RecordingLog* log = recording.get();
    Platform::instance().setLog(std::move(recording));
    // The check after the failed open proves something only if audio was not started beforehand,
    // so the fixture's tests must have closed theirs.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    // Override priority is needed because the hint would otherwise yield to an SDL_AUDIODRIVER
    // variable, which the fixture's suite may have set in this process.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "bopwick-no-such-driver", SDL_HINT_OVERRIDE);
    const std::unique_ptr<SdlAudio> audio = SdlAudio::open();
    // Reset before the checks, so that a later open in this process does not inherit the made-up
    // driver.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    EXPECT_EQ(audio, nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(log->lines().size(), 1u);
    Platform::instance().reset();
}

}  // namespace
