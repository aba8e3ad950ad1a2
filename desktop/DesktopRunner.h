#pragma once

#include <memory>
#include <optional>
#include <string>

#include "desktop/CommandLine.h"
#include "desktop/InputRecorder.h"
#include "desktop/ReplayFile.h"

namespace engine {
class SdlRenderer;
}

// Runs the game on the desktop: sets up files, settings and sound, then either a window
// stepped in real time at 60 game frames a second, or a fixed number of frames with no
// window and no sound device.
class DesktopRunner {
public:
    explicit DesktopRunner(DesktopOptions options);
    ~DesktopRunner();

    // The process exit code.
    int run();

private:
    // --out and --record can be written; checked before anything runs.
    bool checkOutputs(std::string& error) const;
    bool setUpPlatform(std::string& error);
    // The level, design size and progress settings a recording starts from.
    ReplayFile recordingHeader(float designWidth, float designHeight) const;
    // Prints the final state; non-zero when the replay expected another.
    int reportReplayState(int frames) const;
    // False, after saying why, when the game cannot be played.
    bool startGame();
    void enterBackground();
    void enterForeground();
    bool saveScreenshot(engine::SdlRenderer& renderer, const std::string& name);
    int runHeadless();
    int runWindowed();

    DesktopOptions _options;
    bool _inBackground = false;
    std::optional<ReplayFile> _replay;
    std::optional<InputRecorder> _recorder;
};
