#pragma once

#include "engine/platform/Audio.h"

namespace engine {

// Silent audio that still keeps the state the game reads back: the music's state, path and
// volume, and effect ids counting up from 1. An empty path plays nothing.
class NullAudio : public Audio {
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
    void setBackgroundMusicVolume(float volume) override { _musicVolume = volume; }
    float getBackgroundMusicVolume() const override { return _musicVolume; }
    bool isBackgroundMusicPlaying() const override { return _musicState == MusicState::playing; }

    bool isBackgroundMusicPaused() const { return _musicState == MusicState::paused; }
    // The track whose data is loaded: kept by a plain stop, cleared by a stop that releases.
    const std::string& loadedMusic() const { return _loadedMusic; }

private:
    enum class MusicState { stopped, playing, paused };

    unsigned _nextEffectId = 1;
    MusicState _musicState = MusicState::stopped;
    std::string _loadedMusic;
    float _musicVolume = 1.0f;
};

}  // namespace engine
