/*
 * Passes each request to NullAudio, which updates ids and music state, and appends an AudioCall
 * describing it to _calls. The queries filter, count or search that log by kind. Looping effects
 * are also tracked in _playingLoops, which plays add to and stops remove from, so clearing the log
 * does not change which loops count as playing.
 */
#include "engine/null/RecordingAudio.h"

#include <algorithm>
#include <iterator>

namespace engine {

void RecordingAudio::preloadEffect(const std::string& path) {
    NullAudio::preloadEffect(path);
    AudioCall call;
    call.kind = AudioCall::Kind::preloadEffect;
    call.path = path;
    _calls.push_back(call);
}

unsigned RecordingAudio::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                    float gain) {
    AudioCall call;
    call.kind = AudioCall::Kind::playEffect;
    call.path = path;
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    // The id exists only once the base class has answered, so the call is logged after this. An
    // empty path gives 0 and is still logged.
    call.id = NullAudio::playEffect(path, loop, pitch, pan, gain);
    _calls.push_back(call);
    // A loop that got id 0 never started, and no stopEffect call could remove it from the list.
    if (loop && call.id != 0) {
        _playingLoops.push_back(call);
    }
    return call.id;
}

void RecordingAudio::stopEffect(unsigned id) {
    NullAudio::stopEffect(id);
    AudioCall call;
    call.kind = AudioCall::Kind::stopEffect;
    call.id = id;
    _calls.push_back(call);
    // The stop is already logged here; id 0 names no effect, so there is no loop to look for.
    if (id == 0) {
        return;
    }
    // An unknown id, or one from a non-looping effect, matches nothing and leaves the list alone.
    std::erase_if(_playingLoops, [id](const AudioCall& loop) { return loop.id == id; });
}

void RecordingAudio::stopAllEffects() {
    NullAudio::stopAllEffects();
    AudioCall call;
    call.kind = AudioCall::Kind::stopAllEffects;
    _calls.push_back(call);
    _playingLoops.clear();
}

void RecordingAudio::playBackgroundMusic(const std::string& path, bool loop) {
    // The base class ignores an empty path, yet the request is logged below, so a logged play does
    // not prove that music is playing.
    NullAudio::playBackgroundMusic(path, loop);
    AudioCall call;
    call.kind = AudioCall::Kind::playMusic;
    call.path = path;
    call.loop = loop;
    _calls.push_back(call);
}

void RecordingAudio::stopBackgroundMusic(bool releaseData) {
    NullAudio::stopBackgroundMusic(releaseData);
    AudioCall call;
    call.kind = AudioCall::Kind::stopMusic;
    call.releaseData = releaseData;
    _calls.push_back(call);
}

void RecordingAudio::pauseBackgroundMusic() {
    // Logged even when the music is not playing and the pause has no effect.
    NullAudio::pauseBackgroundMusic();
    AudioCall call;
    call.kind = AudioCall::Kind::pauseMusic;
    _calls.push_back(call);
}

void RecordingAudio::resumeBackgroundMusic() {
    NullAudio::resumeBackgroundMusic();
    AudioCall call;
    call.kind = AudioCall::Kind::resumeMusic;
    _calls.push_back(call);
}

void RecordingAudio::setBackgroundMusicVolume(float volume) {
    NullAudio::setBackgroundMusicVolume(volume);
    AudioCall call;
    call.kind = AudioCall::Kind::setMusicVolume;
    // Stored exactly as given, with no clamping, so a fade that steps below zero shows up in
    // volumesSet.
    call.volume = volume;
    _calls.push_back(call);
}

std::vector<AudioCall> RecordingAudio::callsOfKind(AudioCall::Kind kind) const {
    std::vector<AudioCall> matching;
    std::copy_if(_calls.begin(), _calls.end(), std::back_inserter(matching),
                 [kind](const AudioCall& call) { return call.kind == kind; });
    return matching;
}

size_t RecordingAudio::countOf(AudioCall::Kind kind) const {
    return static_cast<size_t>(std::count_if(
        _calls.begin(), _calls.end(), [kind](const AudioCall& call) { return call.kind == kind; }));
}

std::optional<AudioCall> RecordingAudio::lastEffect() const {
    return lastOfKind(AudioCall::Kind::playEffect);
}

size_t RecordingAudio::effectCount(const std::string& path) const {
    return static_cast<size_t>(
        std::count_if(_calls.begin(), _calls.end(), [&path](const AudioCall& call) {
            // Counts requests rather than sounds: with plays of a, b and a in the log, the count
            // for a is 2. Preloads of the same path are left out.
            return call.kind == AudioCall::Kind::playEffect && call.path == path;
        }));
}

std::vector<std::string> RecordingAudio::preloaded() const {
    std::vector<std::string> paths;
    for (const AudioCall& call : _calls) {
        if (call.kind == AudioCall::Kind::preloadEffect) {
            paths.push_back(call.path);
        }
    }
    return paths;
}

std::optional<AudioCall> RecordingAudio::lastMusic() const {
    return lastOfKind(AudioCall::Kind::playMusic);
}

std::vector<float> RecordingAudio::volumesSet() const {
    std::vector<float> volumes;
    for (const AudioCall& call : _calls) {
        if (call.kind == AudioCall::Kind::setMusicVolume) {
            volumes.push_back(call.volume);
        }
    }
    return volumes;
}

bool RecordingAudio::isLoopPlaying(unsigned id) const {
    // The zero test answers at once for the id that means nothing was played. Non-looping effects
    // are not in this list, so their ids give false.
    return id != 0 && std::any_of(_playingLoops.begin(), _playingLoops.end(),
                                  [id](const AudioCall& loop) { return loop.id == id; });
}

std::optional<AudioCall> RecordingAudio::lastOfKind(AudioCall::Kind kind) const {
    // Searches from the newest call backwards, so the first match is the latest of its kind. With
    // the log play a, stop, play b, pause, looking for playEffect skips the pause and finds b.
    const auto found = std::find_if(_calls.rbegin(), _calls.rend(),
                                    [kind](const AudioCall& call) { return call.kind == kind; });
    if (found == _calls.rend()) {
        return std::nullopt;
    }
    // Returns a copy, which stays valid after the log grows or is cleared.
    return *found;
}

}  // namespace engine
