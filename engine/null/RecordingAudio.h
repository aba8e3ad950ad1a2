#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/null/NullAudio.h"

namespace engine {

// One call made to the audio; only the fields of its kind are filled.
struct AudioCall {
    enum class Kind {
        preloadEffect,
        playEffect,
        stopEffect,
        stopAllEffects,
        playMusic,
        stopMusic,
        pauseMusic,
        resumeMusic,
        setMusicVolume,
    };

    Kind kind = Kind::playEffect;
    std::string path;          // preloadEffect, playEffect, playMusic
    bool loop = false;         // playEffect, playMusic
    float pitch = 1.0f;        // playEffect
    float pan = 0.0f;          // playEffect
    float gain = 1.0f;         // playEffect
    unsigned id = 0;           // playEffect (the id answered, 0 if nothing played), stopEffect
    bool releaseData = false;  // stopMusic
    float volume = 0.0f;       // setMusicVolume
};

// Silent audio that keeps every call in order for tests to inspect. Calls are recorded as made,
// including those that played nothing. Non-looping effects count as finished at once; looping
// ones play until stopped.
class RecordingAudio : public NullAudio {
public:
    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;

    void playBackgroundMusic(const std::string& path, bool loop = true) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;

    const std::vector<AudioCall>& calls() const { return _calls; }
    std::vector<AudioCall> callsOfKind(AudioCall::Kind kind) const;
    size_t countOf(AudioCall::Kind kind) const;

    std::vector<AudioCall> effectsPlayed() const {
        return callsOfKind(AudioCall::Kind::playEffect);
    }
    std::optional<AudioCall> lastEffect() const;
    // How many times an effect with this path was asked for.
    size_t effectCount(const std::string& path) const;
    // Every preload in order, repeats included.
    std::vector<std::string> preloaded() const;

    std::vector<AudioCall> musicPlayed() const { return callsOfKind(AudioCall::Kind::playMusic); }
    std::optional<AudioCall> lastMusic() const;
    std::vector<float> volumesSet() const;

    // The play calls of looping effects not stopped yet, oldest first.
    const std::vector<AudioCall>& playingLoops() const { return _playingLoops; }
    bool isLoopPlaying(unsigned id) const;

    // Forgets the calls (not the audio state) so a test can watch one step.
    void clearCalls() { _calls.clear(); }

private:
    std::optional<AudioCall> lastOfKind(AudioCall::Kind kind) const;

    std::vector<AudioCall> _calls;
    std::vector<AudioCall> _playingLoops;
};

}  // namespace engine
