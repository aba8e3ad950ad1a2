#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Effects and music through SDL_mixer.
//
// Paths are resolved with the platform's files. Effects are loaded once and kept, by full path,
// until the audio is closed; a file that cannot be loaded is reported once and then plays
// nothing (id 0). Pitch is ignored: SDL_mixer cannot change it and the game only uses 1.
//
// Each effect gets an id of its own, so stopping an effect that has ended does not stop a later
// one that took its mixing channel.
//
// One instance at a time: SDL_mixer has a single device and a single music stream. It closes
// the device when destroyed, which must happen before SDL_Quit.
class SdlAudio : public Audio {
public:
    // Effects that can sound at once; one more is dropped (id 0).
    static constexpr int kChannels = 32;

    // Opens the default sound device; null when there is none (no sound card, CI), in which
    // case the caller goes on silently. Needs no other SDL subsystem.
    static std::unique_ptr<SdlAudio> open();

    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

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
    float getBackgroundMusicVolume() const override { return _musicVolume; }
    bool isBackgroundMusicPlaying() const override;

    bool isEffectPlaying(unsigned id) const;
    bool isBackgroundMusicPaused() const { return _musicState == MusicState::paused; }
    // The track whose data is loaded (as the game named it): kept by a plain stop, cleared by
    // a stop that releases.
    const std::string& loadedMusic() const { return _loadedMusicPath; }

    // The player's own levels, 0 to 1, over what the game asks for: music multiplies the
    // track's volume, effects every channel, playing ones included. The game's own volume
    // (what `getBackgroundMusicVolume` answers) is left as it was.
    void setVolumeLevels(float music, float effects);

private:
    enum class MusicState { stopped, playing, paused };

    SdlAudio();
    // The loaded chunk for `path`, loading it on first use; null when it cannot be loaded.
    Mix_Chunk* chunkFor(const std::string& path);
    void freeMusic();
    int channelOf(unsigned id) const;

    std::unordered_map<std::string, Mix_Chunk*> _chunks;  // by full path; null for failures
    std::vector<unsigned> _channelIds;                    // the id last played on each channel
    unsigned _nextEffectId = 1;

    Mix_Music* _music = nullptr;
    std::string _musicBytes;  // the loaded track's file
    std::string _loadedMusicPath;
    std::set<std::string> _unloadableMusic;  // reported once each
    MusicState _musicState = MusicState::stopped;
    float _musicVolume = 1.0f;
    float _musicLevel = 1.0f;
};

}  // namespace engine
