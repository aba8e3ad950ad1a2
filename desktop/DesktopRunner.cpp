#include "desktop/DesktopRunner.h"

#include <SDL.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

#include "app/ZUApplication.h"
#include "desktop/FixedStepClock.h"
#include "desktop/InputReplay.h"
#include "desktop/PauseOverlay.h"
#include "desktop/ReplayState.h"
#include "desktop/StopSignals.h"
#include "engine/input/GameButtons.h"
#include "engine/input/OnScreenControls.h"
#include "engine/null/MemorySettings.h"
#include "engine/platform/Audio.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DesktopFiles.h"
#include "engine/platform/FileSettings.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlImageFiles.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlReviewPrompt.h"
#include "engine/sdl/SdlVibration.h"
#include "state/ZUGlobalData.h"

#ifndef BOPWICK_DEFAULT_RES_DIR
#define BOPWICK_DEFAULT_RES_DIR "res"
#endif

using namespace engine;

namespace {

// The window a phone-shaped game opens in: 16:9, and the design area is half its pixels.
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;
constexpr int kDefaultHeadlessFrames = 600;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// The settings key of the on-screen controls' mode: always, never or auto.
constexpr const char* kTouchControlsKey = "TouchControls";
// The settings a session's start depends on, kept in a recording's header.
constexpr const char* kRecordedSettings[] = {
    ZUGlobalData::kCoinsKey,
    ZUGlobalData::kGameOversKey,
    ZUGlobalData::kHadFreeShareCoinsKey,
};

// The game's one application object, alive as long as the process.
ZUApplication& application() {
    static ZUApplication& app = []() -> ZUApplication& {
        Platform::instance().log().debug("main", "creating the application");
        static ZUApplication instance;
        return instance;
    }();
    return app;
}

// Escape or P on the keyboard, Start on a controller.
bool isPauseToggle(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        const SDL_Scancode key = event.key.keysym.scancode;
        return key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_P;
    }
    return event.type == SDL_CONTROLLERBUTTONDOWN &&
           event.cbutton.button == SDL_CONTROLLER_BUTTON_START;
}

// Tells the on-screen controls which device the player is using.
void noteInputDevice(const SDL_Event& event) {
    OnScreenControls& controls = OnScreenControls::instance();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
            controls.noteInput(InputSource::Touch);
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.scancode != SDL_SCANCODE_F11 &&
                event.key.keysym.scancode != SDL_SCANCODE_F12) {
                controls.noteInput(InputSource::Keyboard);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERAXISMOTION:
            controls.noteInput(InputSource::Controller);
            break;
        default:
            break;
    }
}

// A replayed frame's input as the device it came from: buttons pressed are keys, touches
// that begin are fingers or the mouse.
void noteReplayedInput(const ReplayFile::Frame& frame) {
    OnScreenControls& controls = OnScreenControls::instance();
    if (frame.pressed != 0) {
        controls.noteInput(InputSource::Keyboard);
    }
    for (const ReplayFile::Event& event : frame.events) {
        if (event.kind == ReplayFile::Event::Kind::Began) {
            controls.noteInput(InputSource::Touch);
        }
    }
}

std::string frameFileName(uint64_t frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(frame));
    return name;
}

}  // namespace

DesktopRunner::DesktopRunner(DesktopOptions options) : _options(std::move(options)) {}

DesktopRunner::~DesktopRunner() = default;

std::string DesktopRunner::resourceFolder() const {
    return _options.resourceDir.empty() ? BOPWICK_DEFAULT_RES_DIR : _options.resourceDir;
}

bool DesktopRunner::levelIsBuilt(int level, std::string& error) const {
    const std::filesystem::path file = std::filesystem::path(resourceFolder()) / "Levels" / "XML" /
                                       ("level" + std::to_string(level) + ".xml");
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        return true;
    }
    error = "level " + std::to_string(level) + " is not in this build (there is no " +
            file.string() + ")";
    return false;
}

bool DesktopRunner::setUpPlatform(std::string& error) {
    std::string res = resourceFolder();
    std::error_code ec;
    if (!std::filesystem::is_directory(res, ec)) {
        error = "the game's files are not there: \"" + res + "\" is not a folder (see --res)";
        return false;
    }
    Platform& platform = Platform::instance();
    if (_replay) {
        // A clean start that reads nothing of the user's: settings in memory, from the file.
        std::string data = _options.dataDir;
        if (data.empty()) {
            std::error_code ec;
            data = (std::filesystem::temp_directory_path(ec) / "bopwick-replay-data").string();
        }
        platform.setFiles(std::make_unique<DesktopFiles>(DesktopFiles::resourceRootFor(res), data));
        auto settings = std::make_unique<MemorySettings>();
        settings->setString(ZUGlobalData::kCurrentLevelKey,
                            "level" + std::to_string(_replay->level));
        for (const auto& [key, value] : _replay->settings) {
            settings->setString(key, value);
        }
        platform.setSettings(std::move(settings));
        platform.setImages(std::make_unique<SdlImageFiles>());
        return true;
    }
    std::string data = _options.dataDir.empty() ? defaultDataFolder() : _options.dataDir;
    if (data.empty() || !ensureFolder(data)) {
        error = "cannot use the data folder \"" + data + "\" (set one with --data-dir)";
        return false;
    }
    platform.setFiles(std::make_unique<DesktopFiles>(DesktopFiles::resourceRootFor(res), data));
    platform.setSettings(std::make_unique<FileSettings>(data));
    platform.setImages(std::make_unique<SdlImageFiles>());
    if (_options.level > 0) {
        platform.settings().setString("CurrentLevel", "level" + std::to_string(_options.level));
    }
    return true;
}

ReplayFile DesktopRunner::recordingHeader(float designWidth, float designHeight) const {
    ReplayFile header;
    const Settings& settings = Platform::instance().settings();
    std::string level = ZUGlobalData::checkedLevelName(
        settings.getString(ZUGlobalData::kCurrentLevelKey, ZUGlobalData::kDefaultLevelName));
    header.level = std::stoi(level.substr(5));
    header.designWidth = designWidth;
    header.designHeight = designHeight;
    for (const char* key : kRecordedSettings) {
        if (settings.hasKey(key)) {
            header.settings.emplace_back(key, settings.getString(key));
        }
    }
    return header;
}

int DesktopRunner::reportReplayState(int frames) const {
    const ReplayState state = ReplayState::ofRunningGame(frames);
    std::printf("state %s\n", state.toString().c_str());
    if (_replay->expected && *_replay->expected != state) {
        std::fprintf(stderr,
                     "bopwick: the replay ended elsewhere than it expects\n"
                     "  expected %s\n"
                     "  got      %s\n",
                     _replay->expected->toString().c_str(), state.toString().c_str());
        return 1;
    }
    return 0;
}

bool DesktopRunner::startGame() {
    // The runner has made the view: its design area is half the frame's pixels.
    Size design = Director::instance().getWinSize();
    application().applicationDidFinishLaunching(Size(design.width * 2.0f, design.height * 2.0f));
    // A blank screen says nothing: without its sheet or its level the game does not start.
    if (const std::string& problem = application().startupProblem(); !problem.empty()) {
        std::fprintf(stderr, "bopwick: cannot start the game: %s\n", problem.c_str());
        return false;
    }
    _gameStarted = true;
    return true;
}

void DesktopRunner::enterBackground() {
    if (_inBackground) {
        return;
    }
    _inBackground = true;
    if (_recorder) {
        _recorder->background();
    }
    application().applicationDidEnterBackground();
    Director::instance().setOverlay(PauseOverlay::create(Director::instance().getWinSize()));
}

void DesktopRunner::enterForeground() {
    if (!_inBackground) {
        return;
    }
    _inBackground = false;
    if (_recorder) {
        _recorder->foreground();
    }
    Director::instance().setOverlay(nullptr);
    application().applicationWillEnterForeground();
}

void DesktopRunner::pause(SdlInput& input) {
    if (_inBackground) {
        return;
    }
    // Nothing may move on its own after resuming: what was held is let go now.
    input.cancelAll();
    enterBackground();
}

void DesktopRunner::resume() {
    _pausedByFocus = false;
    enterForeground();
}

void DesktopRunner::chooseTouchControls() {
    std::string mode = _options.touchControls;
    if (mode.empty()) {
        mode = Platform::instance().settings().getString(kTouchControlsKey, "auto");
    }
    OnScreenControls& controls = OnScreenControls::instance();
    if (mode == "always") {
        controls.setMode(OnScreenControls::Mode::Always);
    } else if (mode == "never") {
        controls.setMode(OnScreenControls::Mode::Never);
    } else {
        if (mode != "auto") {
            Platform::instance().log().warning("main", std::string("setting ") + kTouchControlsKey +
                                                           " is \"" + mode +
                                                           "\", not always, never or auto: auto");
        }
        controls.setMode(OnScreenControls::Mode::Automatic);
    }
}

bool DesktopRunner::saveScreenshot(SdlRenderer& renderer, const std::string& name) {
    std::error_code ec;
    std::filesystem::create_directories(_options.outDir, ec);
    std::string path = (std::filesystem::path(_options.outDir) / name).string();
    // Beside and renamed into place: a stop never leaves half a picture.
    const std::string temporary = path + "." + std::to_string(::getpid()) + ".tmp";
    if (!renderer.saveLastFrame(temporary) || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        std::fprintf(stderr, "bopwick: could not save %s\n", path.c_str());
        return false;
    }
    return true;
}

namespace {

// What stands at `path`, not following a last link: a link is replaced by a rename.
enum class ZUPathKind { Absent, RegularFile, Folder, Link, Other, Unreadable };

ZUPathKind pathKind(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return errno == ENOENT ? ZUPathKind::Absent : ZUPathKind::Unreadable;
    }
    if (S_ISREG(info.st_mode)) {
        return ZUPathKind::RegularFile;
    }
    if (S_ISDIR(info.st_mode)) {
        return ZUPathKind::Folder;
    }
    return S_ISLNK(info.st_mode) ? ZUPathKind::Link : ZUPathKind::Other;
}

const char* pathKindText(ZUPathKind kind) {
    switch (kind) {
        case ZUPathKind::RegularFile:
            return "a file";
        case ZUPathKind::Folder:
            return "a folder";
        case ZUPathKind::Link:
            return "a symbolic link";
        case ZUPathKind::Other:
            return "a FIFO, socket or device";
        case ZUPathKind::Unreadable:
            return "out of reach";
        case ZUPathKind::Absent:
            break;
    }
    return "absent";
}

// Tried for real, by writing: permission bits say nothing for root or a read-only mount.
bool canCreate(const std::string& path) {
    const bool writable = bool(std::ofstream(path));
    std::remove(path.c_str());
    return writable;
}

}  // namespace

bool DesktopRunner::checkOutputs(std::string& error) const {
    const std::string probeName = ".bopwick-probe-" + std::to_string(::getpid());
    if (_options.outDirGiven) {
        const std::string& out = _options.outDir;
        ZUPathKind kind = pathKind(out);
        if (kind == ZUPathKind::Link) {
            // A link to a folder is a folder to write into; the link itself is never replaced.
            std::error_code ec;
            kind = std::filesystem::is_directory(out, ec) ? ZUPathKind::Folder : kind;
        }
        if (kind != ZUPathKind::Absent && kind != ZUPathKind::Folder) {
            error = "cannot write screenshots into --out \"" + out + "\": it is " +
                    pathKindText(kind) + ", not a folder";
            return false;
        }
        std::error_code ec;
        std::filesystem::create_directories(out, ec);
        if (!canCreate((std::filesystem::path(out) / probeName).string())) {
            error = "cannot write screenshots into --out \"" + out + "\"";
            return false;
        }
    }
    if (!_options.recordFile.empty()) {
        const std::string& record = _options.recordFile;
        const ZUPathKind kind = pathKind(record);
        if (kind != ZUPathKind::Absent && kind != ZUPathKind::RegularFile) {
            error = "cannot write the recording --record \"" + record + "\": it is " +
                    pathKindText(kind) + ", not a file";
            return false;
        }
        // Where the recording is written first, before its rename.
        if (!canCreate(record + "." + std::to_string(::getpid()) + ".tmp")) {
            error = "cannot write the recording --record \"" + record +
                    "\": no file can be made in its folder";
            return false;
        }
    }
    return true;
}

void DesktopRunner::checkSavedLevel() {
    Settings& settings = Platform::instance().settings();
    const std::string saved = ZUGlobalData::checkedLevelName(
        settings.getString(ZUGlobalData::kCurrentLevelKey, ZUGlobalData::kDefaultLevelName));
    std::string error;
    if (saved == ZUGlobalData::kDefaultLevelName ||
        levelIsBuilt(std::stoi(saved.substr(5)), error)) {
        return;
    }
    std::fprintf(stderr, "bopwick: warning: the saved %s; starting at level 1\n", error.c_str());
    settings.setString(ZUGlobalData::kCurrentLevelKey, ZUGlobalData::kDefaultLevelName);
}

void DesktopRunner::saveOnQuit() {
    if (_gameStarted) {
        application().applicationWillTerminate();
    }
}

bool DesktopRunner::recordingIsFull() const {
    if (!_recorder || !_recorder->isFull()) {
        return false;
    }
    std::fprintf(stderr,
                 "bopwick: the recording holds %zu frames, as many as a replay may: the run "
                 "stops here\n",
                 _recorder->file().frames.size());
    return true;
}

int DesktopRunner::run() {
    StopSignals::install();
    std::string error;
    if (!checkOutputs(error)) {
        std::fprintf(stderr, "bopwick: %s\n", error.c_str());
        return 2;
    }
    if (!_options.replayFile.empty()) {
        // A window's design size and frame pacing belong to the display; only the headless
        // loop can step exactly the recorded frames at the recorded size.
        if (!_options.headless) {
            std::fprintf(stderr, "bopwick: --replay needs --headless\n");
            return 2;
        }
        _replay = ReplayFile::load(_options.replayFile, error);
        if (!_replay) {
            std::fprintf(stderr, "bopwick: %s\n", error.c_str());
            return 2;
        }
    }
    if (_options.level > 0 && !levelIsBuilt(_options.level, error)) {
        std::fprintf(stderr, "bopwick: %s\n", error.c_str());
        return 2;
    }
    if (!setUpPlatform(error)) {
        std::fprintf(stderr, "bopwick: %s\n", error.c_str());
        return 1;
    }
    if (!_replay && _options.level <= 0) {
        checkSavedLevel();
    }
    int code = _options.headless ? runHeadless() : runWindowed();
    if (_recorder && !_recorder->file().save(_options.recordFile)) {
        std::fprintf(stderr, "bopwick: could not write %s\n", _options.recordFile.c_str());
        code = code == 0 ? 1 : code;
    }
    _recorder.reset();
    Director::instance().setRenderer(nullptr);
    Director::instance().reset();
    Platform::instance().settings().flush();
    Platform::instance().reset();
    return code;
}

int DesktopRunner::runHeadless() {
    const size_t runLength = _replay                ? _replay->frames.size()
                             : _options.frames >= 0 ? size_t(_options.frames)
                                                    : size_t(kDefaultHeadlessFrames);
    if (!_options.screenshotFrames.empty() &&
        size_t(_options.screenshotFrames.back()) >= runLength) {
        std::fprintf(
            stderr, "bopwick: --screenshot-at %d is past the last frame of this run (%zu frames)\n",
            _options.screenshotFrames.back(), runLength);
        return 2;
    }
    Director& director = Director::instance();
    Size design(kWindowWidth / 2.0f, kWindowHeight / 2.0f);
    if (_replay) {
        design = Size(_replay->designWidth, _replay->designHeight);
    }
    std::unique_ptr<SdlRenderer> renderer =
        SdlRenderer::createHeadless(int(design.width), int(design.height));
    if (!renderer) {
        std::fprintf(stderr, "bopwick: cannot make the headless renderer\n");
        return 1;
    }
    director.setDesignSize(design);
    director.setRenderer(renderer.get());
    // No window for a box: the review prompt keeps the platform's default, which reports
    // itself displayed and declined at once.
    if (!_options.recordFile.empty()) {
        _recorder.emplace(recordingHeader(design.width, design.height));
    }
    if (!startGame()) {
        director.setRenderer(nullptr);
        director.reset();
        return 1;
    }

    chooseTouchControls();
    int frames = _options.frames >= 0 ? _options.frames : kDefaultHeadlessFrames;
    std::optional<InputReplay> replay;
    if (_replay) {
        replay.emplace(*_replay, GameButtons::instance(), director.eventDispatcher(),
                       [this](bool active) { active ? enterForeground() : enterBackground(); });
        frames = int(replay->frameCount());
    }

    size_t nextShot = 0;
    const auto& shots = _options.screenshotFrames;
    int code = 0;
    int frame = 0;
    for (; frame < frames && StopSignals::requested() == 0; ++frame) {
        if (replay) {
            replay->applyFrame(size_t(frame));
            noteReplayedInput(_replay->frames.at(size_t(frame)));
        }
        if (recordingIsFull()) {
            code = 1;
            break;
        }
        if (_recorder) {
            _recorder->frameStarting(GameButtons::instance());
        }
        while (nextShot < shots.size() && shots[nextShot] < frame) {
            ++nextShot;  // asked for a frame before the first: nothing to save
        }
        const bool shotDue = nextShot < shots.size() && shots[nextShot] == frame;
        // Only a saved frame needs drawing: the others build no draw list and fill no
        // transition's textures, and the game advances the same.
        const bool draw = shotDue || _options.rasterEveryFrame;
        renderer->setRasterising(draw);
        director.stepFrame(draw);
        GameButtons::instance().endFrame();
        OnScreenControls::instance().step(kFrameSeconds);
        if (_inBackground && shotDue) {
            director.redraw();  // a paused game is not stepped, so not drawn
        }
        if (shotDue) {
            if (!saveScreenshot(*renderer, frameFileName(frame))) {
                code = 1;
            }
            ++nextShot;
        }
    }
    saveOnQuit();
    if (const int signal = StopSignals::requested()) {
        std::fprintf(stderr, "bopwick: stopped by signal %d after %d frames\n", signal, frame);
        code = 128 + signal;
    } else if (_replay) {
        int replayCode = reportReplayState(frames);
        code = code == 0 ? replayCode : code;
    }
    director.setRenderer(nullptr);
    director.reset();
    return code;
}

int DesktopRunner::runWindowed() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "bopwick: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    SdlRenderer::WindowOptions window;
    window.width = kWindowWidth;
    window.height = kWindowHeight;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0 &&
        (mode.w < kWindowWidth || mode.h < kWindowHeight)) {
        // A small display: the largest 16:9 window that fits with room for its frame.
        double fit = std::min(mode.w * 0.9 / kWindowWidth, mode.h * 0.9 / kWindowHeight);
        window.width = int(kWindowWidth * fit);
        window.height = int(kWindowHeight * fit);
    }
    window.designSize = Size(window.width / 2.0f, window.height / 2.0f);
    window.fullscreen = _options.fullscreen;

    int code = 0;
    {
        std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createWindowed(window);
        if (!renderer) {
            std::fprintf(stderr, "bopwick: cannot open a window: %s\n", SDL_GetError());
            SDL_Quit();
            return 1;
        }
        Platform::instance().setReviewPrompt(std::make_unique<SdlReviewPrompt>(renderer->window()));
        if (!_options.mute) {
            if (std::unique_ptr<Audio> audio = SdlAudio::open()) {
                Platform::instance().setAudio(std::move(audio));
            }
        }
        Director& director = Director::instance();
        director.setDesignSize(window.designSize);
        director.setRenderer(renderer.get());

        SdlInput input;
        // A shudder rumbles the controllers; the input outlives it (set back below).
        Platform::instance().setVibration(std::make_unique<SdlVibration>(input));
        auto updateView = [&] {
            int w = 0, h = 0;
            SDL_GetWindowSize(renderer->window(), &w, &h);
            input.setView(
                {Size(float(w), float(h)), renderer->viewportInWindow(), window.designSize});
        };
        updateView();
        if (!_options.recordFile.empty()) {
            _recorder.emplace(recordingHeader(window.designSize.width, window.designSize.height));
            input.setTouchObserver([this](SdlInput::TouchPhase phase, const Touch& touch) {
                using Kind = ReplayFile::Event::Kind;
                static constexpr Kind kKinds[] = {Kind::Began, Kind::Moved, Kind::Ended,
                                                  Kind::Cancelled};
                _recorder->touch(kKinds[size_t(phase)], touch.id, touch.location.x,
                                 touch.location.y);
            });
        }
        // Losing focus pauses; coming back resumes, unless the player paused first.
        input.setActivityCallback([this, &input](bool active) {
            if (!active) {
                if (!_inBackground) {
                    pause(input);
                    _pausedByFocus = true;
                }
            } else if (_pausedByFocus) {
                resume();
            }
        });

        if (!startGame()) {
            code = 1;
        }
        chooseTouchControls();

        FixedStepClock clock;
        uint64_t last = SDL_GetPerformanceCounter();
        const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
        bool quit = code != 0;
        bool screenshotAsked = false;
        int framesRun = 0;
        size_t nextShot = 0;
        const auto& shots = _options.screenshotFrames;
        while (!quit) {
            if (const int signal = StopSignals::requested()) {
                std::fprintf(stderr, "bopwick: stopped by signal %d after %d frames\n", signal,
                             framesRun);
                code = 128 + signal;
                break;
            }
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                noteInputDevice(event);
                if (isPauseToggle(event)) {
                    if (_inBackground) {
                        resume();
                    } else {
                        pause(input);
                    }
                    _pausedByFocus = false;
                    continue;
                }
                if (_inBackground && event.type == SDL_KEYDOWN &&
                    event.key.keysym.scancode == SDL_SCANCODE_Q) {
                    quit = true;  // saved on the way out, as a close is
                    continue;
                }
                if (input.handleEvent(event)) {
                    continue;
                }
                if (event.type == SDL_QUIT) {
                    quit = true;
                } else if (event.type == SDL_WINDOWEVENT &&
                           event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    updateView();
                } else if (event.type == SDL_KEYDOWN && !event.key.repeat) {
                    if (event.key.keysym.scancode == SDL_SCANCODE_F11) {
                        bool full =
                            SDL_GetWindowFlags(renderer->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                        SDL_SetWindowFullscreen(renderer->window(),
                                                full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                    } else if (event.key.keysym.scancode == SDL_SCANCODE_F12) {
                        screenshotAsked = true;
                    }
                }
            }

            uint64_t now = SDL_GetPerformanceCounter();
            double elapsed = double(now - last) / ticksPerSecond;
            last = now;
            if (_inBackground) {
                clock.reset();
                director.redraw();
                SDL_Delay(50);
                continue;
            }
            int steps = clock.advance(elapsed);
            if (steps == 0) {
                SDL_Delay(1);
                continue;
            }
            for (int i = 0; i < steps && !quit; ++i) {
                bool shotDue = nextShot < shots.size() && shots[nextShot] == framesRun;
                bool draw = i == steps - 1 || shotDue;
                if (shotDue || (draw && screenshotAsked)) {
                    renderer->captureNextFrame();
                }
                if (recordingIsFull()) {
                    code = 1;
                    quit = true;
                    break;
                }
                if (_recorder) {
                    _recorder->frameStarting(GameButtons::instance());
                }
                director.stepFrame(draw);
                GameButtons::instance().endFrame();
                OnScreenControls::instance().step(kFrameSeconds);
                if (shotDue) {
                    saveScreenshot(*renderer, frameFileName(framesRun));
                    ++nextShot;
                } else if (draw && screenshotAsked) {
                    saveScreenshot(*renderer, "screenshot-" + frameFileName(framesRun));
                    screenshotAsked = false;
                }
                ++framesRun;
                if (_options.frames >= 0 && framesRun >= _options.frames) {
                    quit = true;
                }
            }
        }
        saveOnQuit();
        director.setRenderer(nullptr);
        director.reset();
        Platform::instance().setAudio(nullptr);
        // The prompt's box belongs to the window, which goes with the renderer.
        Platform::instance().setReviewPrompt(nullptr);
        Platform::instance().setVibration(nullptr);
    }
    SDL_Quit();
    return code;
}
