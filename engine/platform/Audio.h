#pragma once

#include <string>

namespace engine {

// Sound effects and one background-music track.
//
// Music moves between three states: stopped, playing and paused. Play starts (or restarts) a
// track; pause only affects a playing track and resume only a paused one, so resuming after a
// stop leaves the music silent and the game can test `isBackgroundMusicPlaying` to decide
// whether to start its track again. Stopping normally keeps the track's data loaded so that
// playing it again is cheap.
//
// The volume getter answers exactly the last value given to the setter, even outside 0..1:
// the death fade reads the volume back and steps it down below zero. Backends clamp only what
// they send to the device.
class Audio {
public:
    virtual ~Audio() = default;

    virtual void preloadEffect(const std::string& path) = 0;
    // An id for stopping the effect later; 0 when nothing was played.
    virtual unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    // Unknown or finished ids are ignored.
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;

    virtual void playBackgroundMusic(const std::string& path, bool loop = true) = 0;
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
};

}  // namespace engine
