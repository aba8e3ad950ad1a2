/*
 * Holds the one set of services for the process and keeps an object in each slot. Construction
 * runs reset(), which passes null to each setter, and install() turns null into that slot's
 * default. From then on setters swap services one at a time, so the getters can dereference
 * without a check.
 */
#include "engine/platform/Platform.h"

#include <utility>

#include "engine/null/MemorySettings.h"
#include "engine/null/NullAudio.h"
#include "engine/null/NullImageFiles.h"
#include "engine/null/NullReviewPrompt.h"
#include "engine/null/NullShareService.h"
#include "engine/null/NullVibration.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Files.h"
#include "engine/platform/LocalFiles.h"
#include "engine/platform/Log.h"
#include "engine/platform/ImageFiles.h"
#include "engine/platform/ReviewPrompt.h"
#include "engine/platform/Settings.h"
#include "engine/platform/ShareService.h"
#include "engine/platform/StderrLog.h"
#include "engine/platform/Vibration.h"

namespace engine {

namespace {

// Null means "none of my own": the slot gets its default, so no slot is ever empty.
template <class Service, class Default, class... Args>
void install(std::unique_ptr<Service>& slot, std::unique_ptr<Service> service, Args&&... args) {
    // Assigning destroys the service that was in the slot, so a reference taken earlier from a
    // getter must not be used after its setter or reset() runs.
    slot = service ? std::move(service) : std::make_unique<Default>(std::forward<Args>(args)...);
}

}  // namespace

Platform& Platform::instance() {
    static Platform platform;
    return platform;
}

Platform::Platform() {
    // This runs while instance() is still building its static, so a default service's constructor
    // must not call instance() itself.
    reset();
}

// Defined here, where the service types are complete; the header only forward-declares them, and
// unique_ptr needs the full type to delete.
Platform::~Platform() = default;

void Platform::setFiles(std::unique_ptr<Files> files) {
    install<Files, LocalFiles>(_files, std::move(files), ".");
}

void Platform::setSettings(std::unique_ptr<Settings> settings) {
    install<Settings, MemorySettings>(_settings, std::move(settings));
}

void Platform::setAudio(std::unique_ptr<Audio> audio) {
    install<Audio, NullAudio>(_audio, std::move(audio));
}

void Platform::setLog(std::unique_ptr<Log> log) {
    install<Log, StderrLog>(_log, std::move(log));
}

void Platform::setVibration(std::unique_ptr<Vibration> vibration) {
    install<Vibration, NullVibration>(_vibration, std::move(vibration));
}

void Platform::setShare(std::unique_ptr<ShareService> share) {
    install<ShareService, NullShareService>(_share, std::move(share));
}

void Platform::setReviewPrompt(std::unique_ptr<ReviewPrompt> reviewPrompt) {
    install<ReviewPrompt, NullReviewPrompt>(_reviewPrompt, std::move(reviewPrompt));
}

void Platform::setImages(std::unique_ptr<ImageFiles> images) {
    install<ImageFiles, NullImageFiles>(_images, std::move(images));
}

void Platform::reset() {
    setFiles(nullptr);
    setSettings(nullptr);
    setAudio(nullptr);
    setLog(nullptr);
    setVibration(nullptr);
    setShare(nullptr);
    setReviewPrompt(nullptr);
    setImages(nullptr);
}

}  // namespace engine
