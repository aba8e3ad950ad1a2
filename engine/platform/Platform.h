#pragma once

#include <memory>

namespace engine {

class Audio;
class Files;
class ImageFiles;
class Log;
class ReviewPrompt;
class Settings;
class ShareService;
class Vibration;

// The outside services the game reaches. Each slot starts with a harmless default (files
// from the working folder, settings in memory, silent audio, no vibration, services that
// answer nothing); the desktop program and tests install their own.
class Platform {
public:
    static Platform& instance();

    Files& files() { return *_files; }
    Settings& settings() { return *_settings; }
    Audio& audio() { return *_audio; }
    Log& log() { return *_log; }
    Vibration& vibration() { return *_vibration; }
    ShareService& share() { return *_share; }
    ReviewPrompt& reviewPrompt() { return *_reviewPrompt; }
    ImageFiles& images() { return *_images; }

    void setFiles(std::unique_ptr<Files> files);
    void setSettings(std::unique_ptr<Settings> settings);
    void setAudio(std::unique_ptr<Audio> audio);
    void setLog(std::unique_ptr<Log> log);
    void setVibration(std::unique_ptr<Vibration> vibration);
    void setShare(std::unique_ptr<ShareService> share);
    void setReviewPrompt(std::unique_ptr<ReviewPrompt> reviewPrompt);
    void setImages(std::unique_ptr<ImageFiles> images);

    // Puts every default back.
    void reset();

private:
    Platform();
    ~Platform();

    std::unique_ptr<Files> _files;
    std::unique_ptr<Settings> _settings;
    std::unique_ptr<Audio> _audio;
    std::unique_ptr<Log> _log;
    std::unique_ptr<Vibration> _vibration;
    std::unique_ptr<ShareService> _share;
    std::unique_ptr<ReviewPrompt> _reviewPrompt;
    std::unique_ptr<ImageFiles> _images;
};

}  // namespace engine
