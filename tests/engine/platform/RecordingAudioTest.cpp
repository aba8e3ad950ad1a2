/*
 * Checks that RecordingAudio writes down each call with its arguments while still behaving as a
 * silent audio. Calls go into one ordered list, and the tests compare views of it: effects, music,
 * volumes, or a single kind. Which loops are playing is tracked apart from that list, through the
 * ids that playEffect returns. Clearing the list must therefore leave loops, music, volume and the
 * id count as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/null/RecordingAudio.h"

using engine::AudioCall;
using engine::RecordingAudio;

namespace {

using Kind = AudioCall::Kind;

TEST(RecordingAudioTest, EffectCallsKeepEveryArgumentAndTheIdAnswered) {
    RecordingAudio audio;
    EXPECT_FALSE(audio.lastEffect().has_value());

    audio.playEffect("sfx/jump.wav");
    audio.playEffect("sfx/coin.wav", false, 1.0f, 0.0f, 0.4f);
    audio.playEffect("sfx/coin.wav", false, 1.0f, 0.0f, 0.4f);
    audio.playEffect("sfx/engine.wav", true, 0.8f, -0.25f, 0.2f);
    audio.playEffect("");

    const std::vector<AudioCall> effects = audio.effectsPlayed();
    // Stops the test when the count is wrong, since the indexing below would otherwise read past
    // the end.
    ASSERT_EQ(effects.size(), 5u);
    // The first call passed only a path, so the values checked here are the defaults: no loop,
    // pitch 1, pan 0 and gain 1.
    EXPECT_EQ(effects[0].path, "sfx/jump.wav");
    EXPECT_FALSE(effects[0].loop);
    EXPECT_EQ(effects[0].pitch, 1.0f);
    EXPECT_EQ(effects[0].pan, 0.0f);
    EXPECT_EQ(effects[0].gain, 1.0f);
    EXPECT_EQ(effects[0].id, 1u);
    EXPECT_EQ(effects[1].gain, 0.4f);

    const AudioCall& engine = effects[3];
    EXPECT_EQ(engine.path, "sfx/engine.wav");
    EXPECT_TRUE(engine.loop);
    EXPECT_EQ(engine.pitch, 0.8f);
    EXPECT_EQ(engine.pan, -0.25f);
    EXPECT_EQ(engine.gain, 0.2f);
    // Ids start at 1 and both coin calls took one of their own, so the fourth call has id 4, one
    // more than its index.
    EXPECT_EQ(engine.id, 4u);

    // A call that played nothing is still recorded, with id 0.
    ASSERT_TRUE(audio.lastEffect().has_value());
    EXPECT_EQ(audio.lastEffect()->path, "");
    EXPECT_EQ(audio.lastEffect()->id, 0u);

    EXPECT_EQ(audio.effectCount("sfx/coin.wav"), 2u);
    EXPECT_EQ(audio.effectCount("sfx/jump.wav"), 1u);
    EXPECT_EQ(audio.effectCount("sfx/missing.wav"), 0u);
}

TEST(RecordingAudioTest, PreloadsKeepOrderAndRepeats) {
    RecordingAudio audio;
    audio.preloadEffect("sfx/coin.wav");
    audio.preloadEffect("sfx/jump.wav");
    audio.preloadEffect("sfx/coin.wav");
    EXPECT_EQ(audio.preloaded(),
              (std::vector<std::string>{"sfx/coin.wav", "sfx/jump.wav", "sfx/coin.wav"}));
    // A preload is not a play, so it must not add to the effect count.
    EXPECT_EQ(audio.effectCount("sfx/coin.wav"), 0u);
}

TEST(RecordingAudioTest, LoopsPlayUntilStoppedOneByOneOrAllAtOnce) {
    RecordingAudio audio;
    const unsigned flight = audio.playEffect("sfx/flight.wav", true);
    const unsigned engine = audio.playEffect("sfx/engine.wav", true);
    const unsigned coin = audio.playEffect("sfx/coin.wav");

    // Loops are listed in the order they were started, and the one-shot coin is left out.
    ASSERT_EQ(audio.playingLoops().size(), 2u);
    EXPECT_EQ(audio.playingLoops()[0].path, "sfx/flight.wav");
    EXPECT_EQ(audio.playingLoops()[1].path, "sfx/engine.wav");
    EXPECT_TRUE(audio.isLoopPlaying(flight));
    EXPECT_FALSE(audio.isLoopPlaying(coin));  // one-shots finish at once
    EXPECT_FALSE(audio.isLoopPlaying(0));

    audio.stopEffect(0);
    audio.stopEffect(12345);
    // None of these three ids belongs to a playing loop, so both loops must go on.
    audio.stopEffect(coin);
    EXPECT_EQ(audio.playingLoops().size(), 2u);

    audio.stopEffect(flight);
    EXPECT_FALSE(audio.isLoopPlaying(flight));
    EXPECT_TRUE(audio.isLoopPlaying(engine));
    audio.stopEffect(flight);  // twice is harmless
    EXPECT_EQ(audio.playingLoops().size(), 1u);

    // The same sound started again gets a new id; the stopped one is not revived.
    const unsigned second = audio.playEffect("sfx/flight.wav", true);
    audio.stopAllEffects();
    EXPECT_TRUE(audio.playingLoops().empty());
    EXPECT_FALSE(audio.isLoopPlaying(engine));
    EXPECT_FALSE(audio.isLoopPlaying(second));

    // Ids keep counting after a stop-all, so an old id can never stop a new loop.
    const unsigned after = audio.playEffect("sfx/engine.wav", true);
    EXPECT_GT(after, second);
    // The old loop and the new one share a path, so only the id keeps this late stop away from the
    // new loop.
    audio.stopEffect(engine);
    EXPECT_TRUE(audio.isLoopPlaying(after));
}

TEST(RecordingAudioTest, EmptyPathLoopIsNotPlaying) {
    RecordingAudio audio;
    // The loop flag does not matter when there is nothing to play: the answer is id 0, and no loop
    // is listed.
    EXPECT_EQ(audio.playEffect("", true), 0u);
    EXPECT_TRUE(audio.playingLoops().empty());
}

TEST(RecordingAudioTest, MusicCallsAreKeptInOrder) {
    RecordingAudio audio;
    audio.playBackgroundMusic("music/room.ogg");
    audio.setBackgroundMusicVolume(0.2f);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.setBackgroundMusicVolume(-0.0066f);
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic("music/gameover.ogg", false);
    audio.stopBackgroundMusic(true);
    // No effect was played in this test, yet the stop is still recorded with the id it was given.
    audio.stopEffect(3);
    audio.stopAllEffects();

    std::vector<Kind> kinds;
    for (const AudioCall& call : audio.calls()) {
        kinds.push_back(call.kind);
    }
    // Ten calls were made and ten kinds are expected, so a call that is dropped, doubled or moved
    // fails here.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::playMusic, Kind::setMusicVolume, Kind::pauseMusic,
                                        Kind::resumeMusic, Kind::setMusicVolume, Kind::stopMusic,
                                        Kind::playMusic, Kind::stopMusic, Kind::stopEffect,
                                        Kind::stopAllEffects}));

    const std::vector<AudioCall> music = audio.musicPlayed();
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[0].path, "music/room.ogg");
    // The first play left out the loop argument, so music loops by default; the second passed
    // false.
    EXPECT_TRUE(music[0].loop);
    ASSERT_TRUE(audio.lastMusic().has_value());
    EXPECT_EQ(audio.lastMusic()->path, "music/gameover.ogg");
    EXPECT_FALSE(audio.lastMusic()->loop);

    const std::vector<AudioCall> stops = audio.callsOfKind(Kind::stopMusic);
    ASSERT_EQ(stops.size(), 2u);
    // The flag tells the two stops apart: false for the plain one, true for the one that releases
    // the track.
    EXPECT_FALSE(stops[0].releaseData);
    EXPECT_TRUE(stops[1].releaseData);

    // Volumes are listed as they were passed, including the one below zero.
    EXPECT_EQ(audio.volumesSet(), (std::vector<float>{0.2f, -0.0066f}));
    EXPECT_EQ(audio.countOf(Kind::pauseMusic), 1u);
    EXPECT_EQ(audio.countOf(Kind::preloadEffect), 0u);
    // at(0) throws when the list is empty, so a missing record fails the test instead of reading
    // outside the vector.
    EXPECT_EQ(audio.callsOfKind(Kind::stopEffect).at(0).id, 3u);
}

TEST(RecordingAudioTest, ClearingCallsKeepsTheAudioState) {
    RecordingAudio audio;
    audio.playBackgroundMusic("music/room.ogg");
    audio.setBackgroundMusicVolume(0.2f);
    const unsigned engine = audio.playEffect("sfx/engine.wav", true);
    audio.clearCalls();

    EXPECT_TRUE(audio.calls().empty());
    // lastMusic() answers from the recorded calls, so it is empty now even though the music is
    // still playing.
    EXPECT_FALSE(audio.lastMusic().has_value());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.2f);
    EXPECT_TRUE(audio.isLoopPlaying(engine));
    // The loop took id 1, so the next effect must get 2; starting the count again would hand out
    // the id of a loop still playing.
    EXPECT_EQ(audio.playEffect("sfx/coin.wav"), engine + 1);
}

}  // namespace
