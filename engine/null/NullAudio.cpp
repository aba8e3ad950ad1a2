/*
 * Makes no sound, but moves the music between its states and hands out effect ids. The loaded path
 * is held apart from the state, so it can outlive a stop.
 */
#include "engine/null/NullAudio.h"

namespace engine {

void NullAudio::preloadEffect(const std::string&) {}

unsigned NullAudio::playEffect(const std::string& path, bool, float, float, float) {
    if (path.empty()) {
        return 0;
    }
    const unsigned id = _nextEffectId++;
    // 0 means "nothing played", so a wrapped counter skips it.
    if (_nextEffectId == 0) {
        _nextEffectId = 1;
    }
    return id;
}

void NullAudio::stopEffect(unsigned) {}

void NullAudio::stopAllEffects() {}

void NullAudio::playBackgroundMusic(const std::string& path, bool) {
    // An empty path leaves the current track and its state as they were.
    if (path.empty()) {
        return;
    }
    _loadedMusic = path;
    _musicState = MusicState::playing;
}

void NullAudio::stopBackgroundMusic(bool releaseData) {
    _musicState = MusicState::stopped;
    if (releaseData) {
        _loadedMusic.clear();
    }
}

void NullAudio::pauseBackgroundMusic() {
    // Without this check, pausing stopped music would let a later resume start it.
    if (_musicState == MusicState::playing) {
        _musicState = MusicState::paused;
    }
}

void NullAudio::resumeBackgroundMusic() {
    if (_musicState == MusicState::paused) {
        _musicState = MusicState::playing;
    }
}

}  // namespace engine
