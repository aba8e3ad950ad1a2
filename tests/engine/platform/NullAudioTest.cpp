/*
 * Checks the music state, volume and effect ids that the silent audios keep although nothing is
 * heard. Most tests take their objects from audios(), so that NullAudio and RecordingAudio are
 * held to the same results. The music test describes each case as a list of steps, which apply()
 * turns into calls on the Audio interface before the playing flag is compared. A failure message
 * names the audio, since the same check runs for both.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/null/NullAudio.h"
#include "engine/null/RecordingAudio.h"

using engine::Audio;
using engine::NullAudio;
using engine::RecordingAudio;

namespace {

// Both silent audios must keep the same music and id behaviour: the recording one only adds
// to it.
std::vector<std::pair<const char*, std::function<std::unique_ptr<NullAudio>()>>> audios() {
    // Factories rather than finished objects: a test can make a new audio for each case, so no
    // music state or effect id carries over.
    return {
        {"NullAudio", [] { return std::make_unique<NullAudio>(); }},
        {"RecordingAudio", [] { return std::make_unique<RecordingAudio>(); }},
    };
}

enum class Step { play, playEmpty, pause, resume, stop, stopReleasing };

// Works through the Audio base, so the default arguments are the ones declared there. stop relies
// on the default for releasing, while stopReleasing passes true.
void apply(Audio& audio, Step step) {
    switch (step) {
        case Step::play:
            audio.playBackgroundMusic("music/room.ogg");
            break;
        case Step::playEmpty:
            audio.playBackgroundMusic("");
            break;
        case Step::pause:
            audio.pauseBackgroundMusic();
            break;
        case Step::resume:
            audio.resumeBackgroundMusic();
            break;
        case Step::stop:
            audio.stopBackgroundMusic();
            break;
        case Step::stopReleasing:
            audio.stopBackgroundMusic(true);
            break;
    }
}

TEST(NullAudioTest, MusicStateFollowsPlayPauseResumeStop) {
    using S = Step;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool playing;
    };
    // Resume brings music back only from a pause. After play, pause, stop, resume the answer is
    // false, because stop also ends the pause; a second pause in a row changes nothing, so one
    // resume is still enough.
    const std::vector<Case> cases = {
        {"nothing yet", {}, false},
        {"play", {S::play}, true},
        {"play pause", {S::play, S::pause}, false},
        {"play pause resume", {S::play, S::pause, S::resume}, true},
        {"play resume", {S::play, S::resume}, true},
        {"play stop", {S::play, S::stop}, false},
        {"play stop(release)", {S::play, S::stopReleasing}, false},
        {"resume after stop stays silent", {S::play, S::stop, S::resume}, false},
        {"resume after paused then stopped", {S::play, S::pause, S::stop, S::resume}, false},
        {"resume with nothing played", {S::resume}, false},
        {"pause with nothing played", {S::pause, S::resume}, false},
        {"pause twice", {S::play, S::pause, S::pause, S::resume}, true},
        {"play while paused restarts", {S::play, S::pause, S::play}, true},
        {"play after stop", {S::play, S::stop, S::play}, true},
        {"empty path plays nothing", {S::playEmpty}, false},
        {"empty path leaves a pause alone", {S::play, S::pause, S::playEmpty}, false},
    };
    for (const auto& [audioName, make] : audios()) {
        for (const Case& c : cases) {
            const std::unique_ptr<NullAudio> audio = make();
            for (Step step : c.steps) {
                apply(*audio, step);
            }
            EXPECT_EQ(audio->isBackgroundMusicPlaying(), c.playing) << audioName << ": " << c.name;
        }
    }
}

TEST(NullAudioTest, StopKeepsTheTrackLoadedUnlessAskedToRelease) {
    for (const auto& [audioName, make] : audios()) {
        const std::unique_ptr<NullAudio> audio = make();
        audio->playBackgroundMusic("music/room.ogg");
        // A plain stop must keep the path in loadedMusic(), while stopping with true empties it,
        // even when the music has already been stopped.
        audio->stopBackgroundMusic();
        EXPECT_EQ(audio->loadedMusic(), "music/room.ogg") << audioName;
        audio->stopBackgroundMusic(true);
        EXPECT_EQ(audio->loadedMusic(), "") << audioName;
    }
}

TEST(NullAudioTest, PausedIsTellableFromStopped) {
    NullAudio audio;
    audio.playBackgroundMusic("music/room.ogg");
    audio.pauseBackgroundMusic();
    // isBackgroundMusicPlaying() is false both when paused and when stopped, so this second flag
    // is what separates the two.
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPaused());
}

TEST(NullAudioTest, VolumeReadsBackExactlyWhatWasSetEvenBelowZero) {
    for (const auto& [audioName, make] : audios()) {
        const std::unique_ptr<NullAudio> audio = make();
        Audio& music = *audio;
        EXPECT_EQ(music.getBackgroundMusicVolume(), 1.0f) << audioName;

        music.setBackgroundMusicVolume(0.2f);
        EXPECT_EQ(music.getBackgroundMusicVolume(), 0.2f) << audioName;
        // Values above one are kept as well: a volume clamped to 0..1 would read back as 1.0 here.
        music.setBackgroundMusicVolume(1.5f);
        EXPECT_EQ(music.getBackgroundMusicVolume(), 1.5f) << audioName;

        // The death fade: read back, step down, past zero.
        music.setBackgroundMusicVolume(0.02f);
        // Each frame starts from the value read back, so any rounding or clamping would build up.
        // Five steps of 0.0066 from 0.02 end near -0.013, and the fourth is the first below zero.
        for (int frame = 0; frame < 5; ++frame) {
            const float next = music.getBackgroundMusicVolume() - 0.0066f;
            music.setBackgroundMusicVolume(next);
            // Exact comparison of floats is right here, because the value should be stored and
            // returned without any arithmetic.
            EXPECT_EQ(music.getBackgroundMusicVolume(), next) << audioName << " frame " << frame;
        }
        EXPECT_LT(music.getBackgroundMusicVolume(), 0.0f) << audioName;

        // Neither state change touches the volume.
        music.playBackgroundMusic("music/room.ogg");
        music.stopBackgroundMusic();
        EXPECT_LT(music.getBackgroundMusicVolume(), 0.0f) << audioName;
    }
}

TEST(NullAudioTest, EffectIdsCountUpAndZeroMeansNothingPlayed) {
    for (const auto& [audioName, make] : audios()) {
        const std::unique_ptr<NullAudio> audio = make();
        EXPECT_EQ(audio->playEffect("sfx/coin.wav"), 1u) << audioName;
        // An empty path answers 0 and uses up no id, so the effect after it gets 2 and not 3.
        EXPECT_EQ(audio->playEffect(""), 0u) << audioName;
        EXPECT_EQ(audio->playEffect("sfx/coin.wav", true), 2u) << audioName;
        EXPECT_EQ(audio->playEffect("sfx/jump.wav", false, 1.2f, -0.5f, 0.4f), 3u) << audioName;

        // Stopping and preloading neither use up nor reset ids.
        audio->stopEffect(2);
        // Id 0 and the never issued 999 must be accepted without effect. Three ids were given out
        // before these calls, so the next effect has to get 4.
        audio->stopEffect(0);
        audio->stopEffect(999);
        audio->stopAllEffects();
        audio->preloadEffect("sfx/coin.wav");
        EXPECT_EQ(audio->playEffect("sfx/coin.wav"), 4u) << audioName;
    }
}

}  // namespace
