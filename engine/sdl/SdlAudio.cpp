/*
 * Plays sound effects and one background track through SDL_mixer. An effect's path is resolved and
 * looked up in a cache of decoded chunks, then played on a free mixing channel; _channelIds
 * remembers which id took that channel, and later calls find the channel again from the id. Music
 * keeps a single loaded track beside the file bytes it streams from, with _musicState telling
 * stopped, playing and paused apart. The device is opened before an object exists, and the
 * destructor undoes everything in reverse.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/BoundedFile.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {

constexpr const char* kLogTag = "Audio";

void note(const std::string& message) {
    Platform::instance().log().debug(kLogTag, message);
}

// A sound that will not play: the game goes on without it, once told.
void warn(const std::string& message) {
    Platform::instance().log().warning(kLogTag, message);
}

// Only what reaches the device is clamped; NaN counts as silence.
float unitRange(float value) {
    // The negated test is deliberate: comparisons with NaN are false, so NaN lands here along with
    // zero and negative values.
    if (!(value > 0.0f)) {
        return 0.0f;
    }
    return std::min(value, 1.0f);
}

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64 and anything from 1 upwards becomes 128.
int mixerVolume(float value) {
    return static_cast<int>(std::lround(unitRange(value) * MIX_MAX_VOLUME));
}

// A balance control: the far side fades out, the near side stays at full level, so pan 0
// leaves the effect as it was recorded.
void applyPan(int channel, float pan) {
    // NaN fails this test just as values below -1 do; it is then centred while the others are
    // pinned to full left.
    if (!(pan >= -1.0f)) {
        pan = std::isnan(pan) ? 0.0f : -1.0f;
    }
    pan = std::min(pan, 1.0f);
    // With pan now in -1 to 1 the scale stays in 0 to 1 and the result fits a Uint8. Pan 0.5 gives
    // left 128 (127.5 rounded up) and right 255.
    const auto level = [](float scale) { return static_cast<Uint8>(std::lround(255.0f * scale)); };
    const Uint8 left = level(pan > 0.0f ? 1.0f - pan : 1.0f);
    const Uint8 right = level(pan < 0.0f ? 1.0f + pan : 1.0f);
    // 255/255 removes the effect, so a channel never keeps an earlier effect's pan.
    Mix_SetPanning(channel, left, right);
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        note(std::string("no sound device (") + SDL_GetError() + "); audio stays silent");
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        note(std::string("cannot open the sound device (") + Mix_GetError() +
             "); audio stays silent");
        // The subsystem was started above, so it is given back here; once an object exists its
        // destructor does this.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlAudio>(new SdlAudio());
}

SdlAudio::SdlAudio() {
    const int channels = Mix_AllocateChannels(kChannels);
    // One slot for each channel really allocated, so a channel number indexes the table directly.
    // 0 marks a slot without an effect.
    _channelIds.assign(static_cast<size_t>(std::max(channels, 0)), 0);
    Mix_VolumeMusic(mixerVolume(_musicVolume));
}

void SdlAudio::setVolumeLevels(float music, float effects) {
    _musicLevel = unitRange(music);
    // The two factors are clamped apart and multiplied: a track at 0.5 under a level of 0.5 plays
    // at 32 of 128.
    Mix_VolumeMusic(mixerVolume(unitRange(_musicVolume) * _musicLevel));
    Mix_MasterVolume(mixerVolume(effects));
}

SdlAudio::~SdlAudio() {
    // Playback stops before the chunks and the track are freed, and the device closes only after
    // that.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : _chunks) {
        if (chunk != nullptr) {
            Mix_FreeChunk(chunk);
        }
    }
    freeMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunkFor(const std::string& path) {
    if (path.empty()) {
        return nullptr;
    }
    const std::string fullPath = Platform::instance().files().fullPath(path);
    if (fullPath.empty()) {
        return nullptr;  // refused by the files, which said so
    }
    const auto found = _chunks.find(fullPath);
    // A null entry is a remembered failure: it is returned as it is, so a bad file is neither read
    // nor reported again.
    if (found != _chunks.end()) {
        return found->second;
    }
    // Read as a bounded regular file first: SDL_mixer would block on a FIFO or read a device
    // without end.
    const BoundedFile file = BoundedFile::read(fullPath);
    Mix_Chunk* chunk = nullptr;
    if (!file.ok()) {
        warn("cannot load effect " + fullPath + ": it " + file.problem());
    } else {
        // The closing 1 has SDL_mixer close the stream. The chunk holds its own decoded samples,
        // so the file's bytes may go when this method returns.
        chunk =
            Mix_LoadWAV_RW(SDL_RWFromConstMem(file.contents.data(), int(file.contents.size())), 1);
        if (chunk == nullptr) {
            warn("cannot load effect " + fullPath + ": " + Mix_GetError());
        }
    }
    _chunks.emplace(fullPath, chunk);
    return chunk;
}

void SdlAudio::preloadEffect(const std::string& path) {
    chunkFor(path);
}

unsigned SdlAudio::playEffect(const std::string& path, bool loop, float, float pan, float gain) {
    Mix_Chunk* chunk = chunkFor(path);
    if (chunk == nullptr) {
        return 0;
    }
    // The channel is picked first so that its volume and pan are right from the first sample.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || static_cast<size_t>(channel) >= _channelIds.size()) {
        return 0;
    }
    Mix_Volume(channel, mixerVolume(gain));
    applyPan(channel, pan);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        return 0;
    }
    const unsigned id = _nextEffectId++;
    // After the largest unsigned value the counter wraps to 0, which means "no effect", so it
    // moves on to 1.
    if (_nextEffectId == 0) {
        _nextEffectId = 1;
    }
    // Overwriting the slot retires the id of the effect that played here before.
    _channelIds[static_cast<size_t>(channel)] = id;
    return id;
}

int SdlAudio::channelOf(unsigned id) const {
    // Unused slots hold 0, so without this test id 0 would match one of them.
    if (id == 0) {
        return -1;
    }
    const auto found = std::find(_channelIds.begin(), _channelIds.end(), id);
    return found == _channelIds.end() ? -1 : static_cast<int>(found - _channelIds.begin());
}

bool SdlAudio::isEffectPlaying(unsigned id) const {
    const int channel = channelOf(id);
    // An ended effect keeps its slot until the channel is used again, so the mixer must also say
    // that it still sounds.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudio::stopEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel < 0) {
        return;
    }
    Mix_HaltChannel(channel);
    _channelIds[static_cast<size_t>(channel)] = 0;
}

void SdlAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
    std::fill(_channelIds.begin(), _channelIds.end(), 0);
}

void SdlAudio::freeMusic() {
    if (_music != nullptr) {
        Mix_FreeMusic(_music);
        _music = nullptr;
    }
    // The bytes go only after the track that reads them. clear() alone would keep the memory
    // reserved.
    _musicBytes.clear();
    _musicBytes.shrink_to_fit();
    _loadedMusicPath.clear();
}

void SdlAudio::playBackgroundMusic(const std::string& path, bool loop) {
    if (path.empty()) {
        return;
    }
    // The old track stops before anything can fail, so a failed load leaves silence. Asking for
    // the loaded track again restarts it without reading the file.
    Mix_HaltMusic();
    _musicState = MusicState::stopped;
    if (_music == nullptr || path != _loadedMusicPath) {
        freeMusic();
        const std::string fullPath = Platform::instance().files().fullPath(path);
        if (fullPath.empty()) {
            return;  // refused by the files, which said so
        }
        BoundedFile file = BoundedFile::read(fullPath);
        if (file.ok()) {
            // The stream reads from these bytes for as long as the track is loaded.
            _musicBytes = std::move(file.contents);
            _music =
                Mix_LoadMUS_RW(SDL_RWFromConstMem(_musicBytes.data(), int(_musicBytes.size())), 1);
        }
        if (_music == nullptr) {
            _musicBytes.clear();
            _musicBytes.shrink_to_fit();
            // insert tells whether the path is new, which limits the warning to the first failure;
            // the file itself is tried again on each request.
            if (_unloadableMusic.insert(fullPath).second) {
                warn("cannot load music " + fullPath + ": " +
                     (file.ok() ? std::string(Mix_GetError()) : "it " + file.problem()));
            }
            return;
        }
        _loadedMusicPath = path;
    }
    if (Mix_PlayMusic(_music, loop ? -1 : 0) != 0) {
        note("cannot play music " + path + ": " + Mix_GetError());
        return;
    }
    _musicState = MusicState::playing;
}

void SdlAudio::stopBackgroundMusic(bool releaseData) {
    Mix_HaltMusic();
    _musicState = MusicState::stopped;
    if (releaseData) {
        freeMusic();
    }
}

void SdlAudio::pauseBackgroundMusic() {
    // A track that has ended by itself is not marked paused, so a later resume does not bring it
    // back as playing.
    if (isBackgroundMusicPlaying()) {
        Mix_PauseMusic();
        _musicState = MusicState::paused;
    }
}

void SdlAudio::resumeBackgroundMusic() {
    if (_musicState == MusicState::paused) {
        Mix_ResumeMusic();
        _musicState = MusicState::playing;
    }
}

void SdlAudio::setBackgroundMusicVolume(float volume) {
    // Stored as given and clamped only on the way to the mixer, so the getter answers what was
    // set.
    _musicVolume = volume;
    Mix_VolumeMusic(mixerVolume(unitRange(volume) * _musicLevel));
}

bool SdlAudio::isBackgroundMusicPlaying() const {
    // A track played without looping ends on its own.
    return _musicState == MusicState::playing && Mix_PlayingMusic() != 0;
}

}  // namespace engine
