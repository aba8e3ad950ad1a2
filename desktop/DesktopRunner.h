#pragma once

#include <memory>
#include <optional>
#include <string>

#include "desktop/CommandLine.h"
#include "desktop/InputRecorder.h"
#include "desktop/ReplayFile.h"
#include "desktop/ZUDesktopMenu.h"
#include "desktop/ZUDesktopSettings.h"

namespace engine {
class SdlAudio;
class SdlInput;
class SdlRenderer;
}  // namespace engine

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
    // --out and --record can be written; checked before anything runs. --record is a regular
    // file or absent, --out a folder or absent: anything else (a folder, a FIFO, a link, a
    // device) would be lost to the run or replaced by its rename.
    bool checkOutputs(std::string& error) const;
    // A saved level this build lacks (a settings file from a fuller build) starts level 1,
    // with a warning, rather than refusing every launch.
    void checkSavedLevel();
    bool setUpPlatform(std::string& error);
    // The res/ folder the game reads.
    std::string resourceFolder() const;
    // Whether the build holds level `level`; else says so in `error`.
    bool levelIsBuilt(int level, std::string& error) const;
    // The level, design size and progress settings a recording starts from.
    ReplayFile recordingHeader(float designWidth, float designHeight) const;
    // Prints the final state; non-zero when the replay expected another.
    int reportReplayState(int frames) const;
    // False, after saying why, when the game cannot be played.
    bool startGame();
    // Every way out of a game that started (a window closed, Q from the pause, the end of
    // --frames, a stop signal, a full recording) comes through here: the game is saved as it
    // stands on screen, the level kept even from a pause. The recording is written after it.
    void saveOnQuit();
    // True, after saying so, once the recording holds as much as a replay may.
    bool recordingIsFull() const;
    void enterBackground();
    void enterForeground();
    // The pause (Escape, P, a controller's Start, or the window losing focus): the game stops
    // and goes to the background, held keys and touches are let go, the overlay shows. The
    // player's own pause ends only by the player; one from losing focus also when it returns.
    void pause(engine::SdlInput& input);
    void resume();
    // The on-screen controls' mode from --touch-controls, else the player's choice.
    void chooseTouchControls();
    // The player's choices from the settings, each bad one warned of and left at its default.
    void readChoices();
    // The player's choices into the settings file (never for a replay, which keeps none).
    void saveChoices();
    void applyVolumes();
    // The menu's open page as the overlay, or none.
    void refreshMenu();
    // The menu pages asked for at start-up: the title card, or --show's page.
    void openStartMenu();
    // What the title card says of the saved game.
    ZUDesktopMenu::ZUProgress savedProgress() const;
    // The title's new game: the saved level and coins are forgotten, level 1 starts.
    void startNewGame();
    // Carries out what the menu answered; true when the program is to quit.
    bool act(ZUDesktopMenu::ZUAction action, engine::SdlInput* input,
             engine::SdlRenderer* renderer);
    // Where the window opens: --size, else the size and place kept from the last run fitted
    // to this desktop's displays, else the largest 16:9 window of the default size that fits.
    void placeWindow(int& width, int& height, std::optional<int>& x, std::optional<int>& y) const;
    bool saveScreenshot(engine::SdlRenderer& renderer, const std::string& name);
    int runHeadless();
    int runWindowed();

    DesktopOptions _options;
    bool _inBackground = false;
    bool _gameStarted = false;
    // The pause came from the window losing focus, not from the player: focus ends it.
    bool _pausedByFocus = false;
    ZUDesktopSettings _choices;
    ZUDesktopMenu _menu{_choices};
    // The sound device, when one is open: the player's volumes go to it.
    engine::SdlAudio* _sdlAudio = nullptr;
    // The options page let the music play to be heard; it stops again when the page goes.
    bool _previewingMusic = false;
    // The frame the view was made for, in pixels (a new game is launched again with it).
    engine::Size _frameSize;
    std::optional<ReplayFile> _replay;
    std::optional<InputRecorder> _recorder;
};
