/*
 * Runs the game on a desktop, either in an SDL window or headless for a fixed number of frames.
 * run() checks the options, loads a replay if asked, fills in the Platform services, and hands
 * over to one of two loops; both give the Director a renderer, start the game and then step it.
 * Each step has one order: the recorder sees the buttons, the Director steps, then the buttons'
 * frame ends. Pausing goes through enterBackground() and enterForeground(), which keep
 * _inBackground, the menu overlay and the recording in agreement. Each loop detaches its renderer
 * from the Director before that renderer is destroyed.
 */
#include "desktop/DesktopRunner.h"

#include <SDL.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

#include "app/ZUApplication.h"
#include "desktop/FixedStepClock.h"
#include "desktop/InputReplay.h"
#include "desktop/ReplayState.h"
#include "desktop/StopSignals.h"
#include "desktop/ZUResourceLookup.h"
#include "desktop/ZUFramePacer.h"
#include "desktop/ZUWindowPlacement.h"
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
#include "engine/sdl/SdlShareService.h"
#include "engine/sdl/SdlVibration.h"
#include "state/ZUGlobalData.h"

#ifndef BOPWICK_DEFAULT_RES_DIR
#define BOPWICK_DEFAULT_RES_DIR ""
#endif
#ifndef BOPWICK_INSTALL_DATA_DIR
#define BOPWICK_INSTALL_DATA_DIR ""
#endif

using namespace engine;

namespace {

// The window a phone-shaped game opens in: 16:9, and the design area is half its pixels.
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;
// Used when no frame count is given: 600 steps at 60 a second are 10 seconds of play.
constexpr int kDefaultHeadlessFrames = 600;
// Passed to the on-screen controls once for each game step, however long the picture really took,
// so their timing follows steps and not the wall clock.
constexpr float kFrameSeconds = 1.0f / 60.0f;
// What a changed effects volume plays, so that it is heard at once.
constexpr const char* kVolumeSample = "res/Sounds/Coin Pickup.wav";
// The settings a session's start depends on, kept in a recording's header.
constexpr const char* kRecordedSettings[] = {
    ZUGlobalData::kCoinsKey,
    ZUGlobalData::kGameOversKey,
    ZUGlobalData::kHadFreeShareCoinsKey,
};

// The game's one application object, alive as long as the process.
ZUApplication& application() {
    // A local static is initialised once, on the first call, so the lambda logs and builds the
    // object only then. Later calls return the same reference.
    static ZUApplication& app = []() -> ZUApplication& {
        Platform::instance().log().debug("main", "creating the application");
        static ZUApplication instance;
        return instance;
    }();
    return app;
}

// A key bound to pause, Start on a controller.
bool isPauseToggle(const SDL_Event& event, const ZUKeyBindings& keys) {
    // Key repeats are left out: a held key would otherwise pause and resume over and over.
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        return keys.controlOf(event.key.keysym.scancode) == GameButton::Pause;
    }
    return event.type == SDL_CONTROLLERBUTTONDOWN &&
           event.cbutton.button == SDL_CONTROLLER_BUTTON_START;
}

// Tells the on-screen controls which device the player is using.
void noteInputDevice(const SDL_Event& event) {
    OnScreenControls& controls = OnScreenControls::instance();
    // Only presses and stick movement count. Mouse motion, key releases and button releases fall
    // to the default case and leave the last noted device as it was.
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
            controls.noteInput(InputSource::Touch);
            break;
        case SDL_KEYDOWN:
            // These three keys belong to the runner (help, fullscreen, screenshot), so pressing
            // one says nothing about how the player plays.
            if (event.key.keysym.scancode != SDL_SCANCODE_F1 &&
                event.key.keysym.scancode != SDL_SCANCODE_F11 &&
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
    // Keys are noted before touches, so a frame holding both a button press and a new touch ends
    // up noted as touch.
    if (frame.pressed != 0) {
        controls.noteInput(InputSource::Keyboard);
    }
    for (const ReplayFile::Event& event : frame.events) {
        if (event.kind == ReplayFile::Event::Kind::Began) {
            controls.noteInput(InputSource::Touch);
        }
    }
}

// True for the first press only, not for repeats. It compares scancodes, which name a key's place
// on the keyboard and not the letter printed on it.
bool isKeyDown(const SDL_Event& event, SDL_Scancode key) {
    return event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.scancode == key;
}

// The display's refresh rate in Hz; 0 when it does not say.
double refreshRate(SDL_Window* window) {
    SDL_DisplayMode mode;
    // SDL gives a negative index when it cannot tell the window's display; that case and a failed
    // mode query both return 0, so mode is read only after it was filled.
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate > 0 ? double(mode.refresh_rate) : 0;
}

// How evenly new frames reached the screen: the times between pictures that showed a new
// game step.
class ZUPacingRecord {
public:
    // Times must come in rising order on one clock, since print() subtracts neighbours.
    void shown(double seconds) { _times.push_back(seconds); }
    void print(const char* pacing, double refreshHz) const {
        // Three times give two intervals, the fewest from which a spread says anything.
        if (_times.size() < 3) {
            std::printf("pacing: too few frames to measure\n");
            return;
        }
        std::vector<double> intervals;
        // Turns seconds into milliseconds between neighbours. Times 0, 0.016 and 0.050 give
        // intervals of 16 and 34 ms, whose mean is 25 ms.
        for (size_t i = 1; i < _times.size(); ++i) {
            intervals.push_back((_times[i] - _times[i - 1]) * 1000.0);
        }
        double sum = 0;
        for (double interval : intervals) {
            sum += interval;
        }
        const double mean = sum / double(intervals.size());
        // The spread is the population deviation: the sum is divided by the number of intervals,
        // not by one less. For 16 and 34 ms the squares are 81 and 81, their mean is 81 and the
        // spread is 9 ms.
        double squares = 0;
        for (double interval : intervals) {
            squares += (interval - mean) * (interval - mean);
        }
        std::vector<double> sorted = intervals;
        std::sort(sorted.begin(), sorted.end());
        // Picks the value at a fraction of the sorted list without interpolating. With 200
        // intervals, 0.99 gives index 198, the second largest, and 0.5 gives index 100. The min
        // keeps the index inside the list, which the count check above guarantees is not empty.
        const auto at = [&](double fraction) {
            return sorted[std::min(sorted.size() - 1, size_t(fraction * double(sorted.size())))];
        };
        std::printf(
            "pacing: %s, display %.0f Hz; %zu new frames over %.1f s: interval mean %.3f ms, "
            "spread (sd) %.3f ms, min %.3f, 1%% %.3f, median %.3f, 99%% %.3f, max %.3f ms\n",
            pacing, refreshHz, intervals.size(), _times.back() - _times.front(), mean,
            std::sqrt(squares / double(intervals.size())), sorted.front(), at(0.01), at(0.5),
            at(0.99), sorted.back());
    }

private:
    std::vector<double> _times;
};

// The clock case breaks out to the last return, so the function has a result even for a value
// outside the enum.
const char* pacingName(ZUFramePacer::ZUPacing pacing) {
    switch (pacing) {
        case ZUFramePacer::ZUPacing::Refreshes:
            return "synchronised, whole refreshes a step";
        case ZUFramePacer::ZUPacing::WholeRefreshes:
            return "synchronised, steps spread over refreshes";
        case ZUFramePacer::ZUPacing::Clock:
            break;
    }
    return "paced by the clock (no refresh to wait for)";
}

// Pads with zeros to six digits so that names sort in frame order: frame 42 becomes
// frame-000042.png. A longer number is not cut, as even the 20 digits of the largest 64-bit value
// make 30 characters and fit the buffer with the closing zero.
std::string frameFileName(uint64_t frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(frame));
    return name;
}

}  // namespace

DesktopRunner::DesktopRunner(DesktopOptions options) : _options(std::move(options)) {}

DesktopRunner::~DesktopRunner() = default;

// A folder named in the options is returned as it is, without a look at the disk and without
// falling back to the others; setUpPlatform() does the checking. Otherwise the lookup chooses from
// candidates made from the program's path and the two folders set at build time.
std::string DesktopRunner::resourceFolder() const {
    if (!_options.resourceDir.empty()) {
        return _options.resourceDir;
    }
    return ZUResourceLookup::find(ZUResourceLookup::candidates(
        ZUResourceLookup::programPath(), BOPWICK_INSTALL_DATA_DIR, BOPWICK_DEFAULT_RES_DIR));
}

// Tells whether a level's file exists: level 7 needs Levels/XML/level7.xml under the resource
// folder. `error` is written only when the answer is no.
bool DesktopRunner::levelIsBuilt(int level, std::string& error) const {
    const std::filesystem::path file = std::filesystem::path(resourceFolder()) / "Levels" / "XML" /
                                       ("level" + std::to_string(level) + ".xml");
    std::error_code ec;
    // The overload with an error code does not throw, so a path that cannot be examined counts as
    // a missing level.
    if (std::filesystem::is_regular_file(file, ec)) {
        return true;
    }
    error = "level " + std::to_string(level) + " is not in this build (there is no " +
            file.string() + ")";
    return false;
}

// Needs _replay to be loaded already, because it decides whether the user's own settings are
// opened. On failure it returns before any file, settings or image service is replaced.
bool DesktopRunner::setUpPlatform(std::string& error) {
    std::string res = resourceFolder();
    std::error_code ec;
    if (!std::filesystem::is_directory(res, ec)) {
        // With a folder given by option there was only one place to look, so the message names it.
        // Otherwise it lists each candidate that was tried.
        if (!_options.resourceDir.empty()) {
            error = "the game's files are not there: \"" + res + "\" is not a folder (see --res)";
            return false;
        }
        error = "the game's files are in none of";
        for (const std::string& folder :
             ZUResourceLookup::candidates(ZUResourceLookup::programPath(), BOPWICK_INSTALL_DATA_DIR,
                                          BOPWICK_DEFAULT_RES_DIR)) {
            error += " " + folder;
        }
        error += " (see --res)";
        return false;
    }
    Platform& platform = Platform::instance();
    platform.log().debug("main", "reading the game's files from " + res);
    if (_replay) {
        // A clean start that reads nothing of the user's: settings in memory, from the file.
        std::string data = _options.dataDir;
        // Without a data folder option, a replay works in a folder under the system's temporary
        // one, away from the player's saved files.
        if (data.empty()) {
            std::error_code ec;
            data = (std::filesystem::temp_directory_path(ec) / "bopwick-replay-data").string();
        }
        platform.setFiles(std::make_unique<DesktopFiles>(DesktopFiles::resourceRootFor(res), data));
        auto settings = std::make_unique<MemorySettings>();
        settings->setString(ZUGlobalData::kCurrentLevelKey,
                            "level" + std::to_string(_replay->level));
        // Restores only the keys the recording holds. A key that was absent when recording stays
        // absent here, so the game meets the same defaults.
        for (const auto& [key, value] : _replay->settings) {
            settings->setString(key, value);
        }
        platform.setSettings(std::move(settings));
        platform.setImages(std::make_unique<SdlImageFiles>());
        return true;
    }
    std::string data = _options.dataDir.empty() ? defaultDataFolder() : _options.dataDir;
    // An explicit data folder and the default one get the same treatment: both must be usable, as
    // settings and files are kept there.
    if (data.empty() || !ensureFolder(data)) {
        error = "cannot use the data folder \"" + data + "\" (set one with --data-dir)";
        return false;
    }
    platform.setFiles(std::make_unique<DesktopFiles>(DesktopFiles::resourceRootFor(res), data));
    platform.setSettings(std::make_unique<FileSettings>(data));
    platform.setImages(std::make_unique<SdlImageFiles>());
    // The level option is handed over as a setting and not as an argument. A replay never gets
    // here: its branch has returned with the level from the file.
    if (_options.level > 0) {
        platform.settings().setString("CurrentLevel", "level" + std::to_string(_options.level));
    }
    return true;
}

// Takes down what a later replay needs to begin from the same place. Both loops call it before
// startGame(), while the settings are still those the session starts from.
ReplayFile DesktopRunner::recordingHeader(float designWidth, float designHeight) const {
    ReplayFile header;
    const Settings& settings = Platform::instance().settings();
    std::string level = ZUGlobalData::checkedLevelName(
        settings.getString(ZUGlobalData::kCurrentLevelKey, ZUGlobalData::kDefaultLevelName));
    // Cuts off the five letters of "level": "level12" gives "12" and then 12. std::stoi throws
    // when no number follows, so this depends on checkedLevelName() returning a name of that form.
    header.level = std::stoi(level.substr(5));
    header.designWidth = designWidth;
    header.designHeight = designHeight;
    for (const char* key : kRecordedSettings) {
        // Only keys that are present are written, which keeps "not set" distinct from a stored
        // zero or empty value.
        if (settings.hasKey(key)) {
            header.settings.emplace_back(key, settings.getString(key));
        }
    }
    return header;
}

// Prints the final state in any case, and returns 1 only when the replay file carries an expected
// state that differs. A file without one gives 0. It must run while the game still exists, so
// before the Director is reset.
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
    // Doubles the design area to get the frame's size: a design of 640 by 360 is launched as 1280
    // by 720.
    application().applicationDidFinishLaunching(Size(design.width * 2.0f, design.height * 2.0f));
    // A blank screen says nothing: without its sheet or its level the game does not start.
    if (const std::string& problem = application().startupProblem(); !problem.empty()) {
        std::fprintf(stderr, "bopwick: cannot start the game: %s\n", problem.c_str());
        return false;
    }
    // Set only after a clean launch. saveOnQuit() tests it, so a game that failed to start is not
    // told to save on the way out.
    _gameStarted = true;
    return true;
}

// Safe to repeat: a second call returns at once, so the application and the recording get one
// background notice for each foreground one. A page that is already open is kept; only with the
// menu closed does the Pause page open. Callers wanting another page must therefore open it first.
void DesktopRunner::enterBackground() {
    if (_inBackground) {
        return;
    }
    _inBackground = true;
    if (_recorder) {
        _recorder->background();
    }
    application().applicationDidEnterBackground();
    if (!_menu.isOpen()) {
        _menu.open(ZUDesktopMenu::ZUPage::Pause);
    }
    refreshMenu();
}

// The mirror of enterBackground(). It closes the menu and removes its overlay itself, so no
// refreshMenu() is needed afterwards, and it drops the music preview mark without pausing the
// music, since the game is about to go on.
void DesktopRunner::enterForeground() {
    if (!_inBackground) {
        return;
    }
    _inBackground = false;
    if (_recorder) {
        _recorder->foreground();
    }
    _menu.close();
    _previewingMusic = false;
    Director::instance().setOverlay(nullptr);
    application().applicationWillEnterForeground();
}

// The way to pause when live input exists. The early return keeps an existing pause, and the input
// cancelled for it, untouched.
void DesktopRunner::pause(SdlInput& input) {
    if (_inBackground) {
        return;
    }
    // Nothing may move on its own after resuming: what was held is let go now.
    input.cancelAll();
    enterBackground();
}

// Clears the focus mark as well, so a later return of focus does not act on a pause that has
// already ended.
void DesktopRunner::resume() {
    _pausedByFocus = false;
    enterForeground();
}

void DesktopRunner::chooseTouchControls() {
    ZUTouchControls mode = _choices.touchControls;
    // The option outranks the saved choice for this run. A name that is not recognised yields no
    // value, and the saved choice stands.
    if (!_options.touchControls.empty()) {
        mode = ZUDesktopSettings::touchControlsFromName(_options.touchControls).value_or(mode);
    }
    OnScreenControls& controls = OnScreenControls::instance();
    switch (mode) {
        case ZUTouchControls::Always:
            controls.setMode(OnScreenControls::Mode::Always);
            break;
        case ZUTouchControls::Never:
            controls.setMode(OnScreenControls::Mode::Never);
            break;
        case ZUTouchControls::Auto:
            controls.setMode(OnScreenControls::Mode::Automatic);
            break;
    }
}

void DesktopRunner::readChoices() {
    std::vector<std::string> warnings;
    // Problems found while reading are collected and logged as warnings; the run goes on with the
    // choices that were returned.
    _choices = ZUDesktopSettings::read(Platform::instance().settings(), warnings);
    for (const std::string& warning : warnings) {
        Platform::instance().log().warning("settings", warning);
    }
}

void DesktopRunner::saveChoices() {
    // A replay neither reads nor writes the player's choices, so it runs on the built-in ones.
    if (!_replay) {
        _choices.write(Platform::instance().settings());
    }
}

void DesktopRunner::applyVolumes() {
    // The pointer is null when there is no SDL audio: headless, muted, or when the device did not
    // open. The choice is still kept and saved then.
    if (_sdlAudio != nullptr) {
        _sdlAudio->setVolumeLevels(ZUDesktopSettings::gain(_choices.musicVolume),
                                   ZUDesktopSettings::gain(_choices.effectsVolume));
    }
}

// Brings the screen in line with the menu after a change, with a newly built overlay or none. It
// also ends the music preview as soon as the Options page is left; the music is paused again only
// if the game is still stopped, as a running game needs it.
void DesktopRunner::refreshMenu() {
    if (_previewingMusic && (!_menu.isOpen() || _menu.page() != ZUDesktopMenu::ZUPage::Options)) {
        _previewingMusic = false;
        if (_inBackground) {
            Platform::instance().audio().pauseBackgroundMusic();
        }
    }
    Director& director = Director::instance();
    director.setOverlay(_menu.isOpen() ? _menu.build(director.getWinSize()) : nullptr);
}

ZUDesktopMenu::ZUProgress DesktopRunner::savedProgress() const {
    ZUDesktopMenu::ZUProgress progress;
    ZUGlobalData* data = ZUGlobalData::getInstance();
    const std::string level =
        ZUGlobalData::checkedLevelName(Platform::instance().settings().getString(
            ZUGlobalData::kCurrentLevelKey, ZUGlobalData::kDefaultLevelName));
    // Reads the number after "level", so "level3" gives 3. Text without a number makes atoi return
    // 0, which is raised to 1.
    progress.level = std::max(1, std::atoi(level.c_str() + 5));
    progress.coins = data->_coins;
    // A first run's level 1 with no coin is nothing to ask about.
    progress.saved = progress.level > 1 || progress.coins > 0;
    return progress;
}

// Opens what the run should begin with. Pages are opened in turn: "keys" opens Title, Options and
// then Keys, while "help" opens Title and then Help. "pause" opens none here unless the title card
// is wanted too, and enterBackground() then supplies the Pause page. With no page asked for and no
// title card, the game simply starts running.
void DesktopRunner::openStartMenu() {
    using ZUPage = ZUDesktopMenu::ZUPage;
    const std::string& shown = _options.showPage;
    if (_options.showsTitleCard() || (!shown.empty() && shown != "pause" && !_inBackground)) {
        _menu.setProgress(savedProgress());
        _menu.open(ZUPage::Title);
    }
    if (shown == "options" || shown == "keys") {
        _menu.open(ZUPage::Options);
    }
    if (shown == "keys") {
        _menu.open(ZUPage::Keys);
    }
    if (shown == "help") {
        _menu.open(ZUPage::Help);
    }
    if (_menu.isOpen() || shown == "pause") {
        // The room's first frame sets out its HUD; then it stands still under the menu.
        Director::instance().stepFrame(false);
        // Closes the buttons' frame after the step above, just as the main loops do.
        GameButtons::instance().endFrame();
        enterBackground();
    }
}

// Wipes the saved progress and launches again. The level and coins must be reset before the
// launch, which would otherwise start from the old ones. _frameSize is set by both loops before
// the game first starts, so it is valid here.
void DesktopRunner::startNewGame() {
    Settings& settings = Platform::instance().settings();
    settings.setString(ZUGlobalData::kCurrentLevelKey, ZUGlobalData::kDefaultLevelName);
    settings.deleteKey(ZUGlobalData::kCoinsKey);
    ZUGlobalData::getInstance()->resetGlobals();
    // The first room of level 1 in place of the saved one, as a first launch makes it.
    application().applicationDidFinishLaunching(_frameSize);
    ZUGlobalData::getInstance()->syncToKeychain();
}

// Carries out what the menu asks and returns true only when the program should quit. Close and
// NewGame return early because resume() has already closed the menu and taken its overlay down;
// the other handled actions fall through to refreshMenu() so that the page shows the new value.
// `input` and `renderer` may be null.
bool DesktopRunner::act(ZUDesktopMenu::ZUAction action, SdlInput* input, SdlRenderer* renderer) {
    using ZUAction = ZUDesktopMenu::ZUAction;
    switch (action) {
        case ZUAction::None:
            return false;
        case ZUAction::Redraw:
            break;
        case ZUAction::Close:
            resume();
            return false;
        case ZUAction::NewGame:
            startNewGame();
            resume();
            return false;
        case ZUAction::Quit:
            return true;
        case ZUAction::VolumeChanged:
            applyVolumes();
            saveChoices();
            Platform::instance().audio().playEffect(kVolumeSample);
            // The music is paused along with the game, so a volume change could not be heard. It
            // is resumed once and marked, and refreshMenu() pauses it again when the page is left.
            if (_inBackground && !_previewingMusic) {
                _previewingMusic = true;
                Platform::instance().audio().resumeBackgroundMusic();
            }
            break;
        case ZUAction::FullscreenChanged:
            // The choice is saved even when there is no window to switch.
            if (renderer != nullptr && renderer->window() != nullptr) {
                SDL_SetWindowFullscreen(renderer->window(),
                                        _choices.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            }
            saveChoices();
            break;
        case ZUAction::TouchControlsChanged:
            _options.touchControls.clear();  // the player's choice now rules this run too
            chooseTouchControls();
            saveChoices();
            break;
        case ZUAction::KeysChanged:
            // A control held under the old binding might never see its release under the new one,
            // so everything held is let go.
            if (input != nullptr) {
                input->cancelAll();
            }
            saveChoices();
            break;
    }
    refreshMenu();
    return false;
}

void DesktopRunner::placeWindow(int& width, int& height, std::optional<int>& x,
                                std::optional<int>& y) const {
    std::vector<SDL_Rect> displays;
    // Collects the areas free of panels and docks. Displays that fail the query or report an empty
    // area are left out, so the list can be empty and its first entry is not bound to be display
    // 0.
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(i, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            displays.push_back(usable);
        }
    }
    ZUWindowGeometry window{kWindowWidth, kWindowHeight, std::nullopt, std::nullopt};
    // The first that applies wins: a size from the options, the window of the last run, a shrunken
    // default for a small display, or else 1280 by 720. Only the remembered window brings a
    // position of its own.
    if (_options.width > 0) {
        window = ZUWindowGeometry{_options.width, _options.height, std::nullopt, std::nullopt};
    } else if (_choices.window) {
        window = *_choices.window;
    } else if (!displays.empty() &&
               (displays[0].w < kWindowWidth || displays[0].h < kWindowHeight)) {
        // A small display: the largest 16:9 window that fits with room for its frame.
        const double fit =
            std::min(displays[0].w * 0.9 / kWindowWidth, displays[0].h * 0.9 / kWindowHeight);
        // One factor for both sides keeps the shape. On 1024 by 768 the factors are 0.72 and 0.96;
        // the smaller gives 921 by 518 after truncation.
        window.width = int(kWindowWidth * fit);
        window.height = int(kWindowHeight * fit);
    }
    // Runs for every case above, so a remembered window is also fitted to the displays present
    // now.
    window = ZUWindowPlacement::fit(window, displays);
    width = window.width;
    height = window.height;
    x = window.x;
    y = window.y;
}

// Returns false after printing a message, and leaves no temporary file behind. The renderer must
// have drawn the wanted frame already, as its last frame is what gets saved.
bool DesktopRunner::saveScreenshot(SdlRenderer& renderer, const std::string& name) {
    std::error_code ec;
    // The error is not looked at here: if the folder could not be made, the save below fails and
    // reports it.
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

// Uses lstat so that a link is reported as a link, even one that points nowhere. Only ENOENT means
// the place is free; other failures, such as a folder that may not be searched, give Unreadable.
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

// The words are chosen to fit into the messages of checkOutputs(), as in "it is a FIFO, socket or
// device, not a folder".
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
    // Opening for writing creates the file or empties one that exists, and the next line deletes
    // it. The path must therefore be a throwaway name; both callers build the process id into
    // theirs.
    const bool writable = bool(std::ofstream(path));
    std::remove(path.c_str());
    return writable;
}

}  // namespace

// Finds out before the game starts whether its results can be written, so that a long run does not
// end with nowhere to put them. Only what was asked for is tested: an --out folder and a --record
// file. A missing --out folder is created here and stays.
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
        // Recording over a regular file is allowed. A link is refused here, unlike for --out,
        // because putting the finished file in place would replace the link itself.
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

// Replaces a saved level whose file is missing by the default one, so the game still starts. The
// default level is not looked up, as there would be nothing to fall back to.
void DesktopRunner::checkSavedLevel() {
    Settings& settings = Platform::instance().settings();
    const std::string saved = ZUGlobalData::checkedLevelName(
        settings.getString(ZUGlobalData::kCurrentLevelKey, ZUGlobalData::kDefaultLevelName));
    std::string error;
    if (saved == ZUGlobalData::kDefaultLevelName ||
        levelIsBuilt(std::stoi(saved.substr(5)), error)) {
        return;
    }
    // The reason begins with the level's name, so the line reads "the saved level 7 is not in this
    // build".
    std::fprintf(stderr, "bopwick: warning: the saved %s; starting at level 1\n", error.c_str());
    settings.setString(ZUGlobalData::kCurrentLevelKey, ZUGlobalData::kDefaultLevelName);
}

void DesktopRunner::saveOnQuit() {
    if (_gameStarted) {
        application().applicationWillTerminate();
    }
}

// Both loops ask this before handing the recorder a frame, so the limit is never passed. With no
// recorder it is false.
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

// Returns the program's exit code: 2 for options or files that cannot be used, 1 for a failure
// while starting or running, 128 plus the number for a stop signal, and 0 otherwise. The replay is
// loaded before setUpPlatform(), which depends on it, and the saved level and choices are read
// only after the settings exist.
int DesktopRunner::run() {
    StopSignals::install();
    if (_options.outDir.empty()) {
        _options.outDir = defaultPicturesFolder();
        if (_options.outDir.empty()) {
            _options.outDir = ".";  // no usable home: where the program was started
        }
    }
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
    // A level given by option was checked above, and a replay brings its own, so only a level from
    // the player's settings still needs a look.
    if (!_replay && _options.level <= 0) {
        checkSavedLevel();
    }
    if (!_replay) {
        readChoices();
    }
    int code = _options.headless ? runHeadless() : runWindowed();
    // The recording is written for any ending that comes back from the loop, including a signal. A
    // failed write turns success into 1 but does not hide an earlier error code.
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
    // Only the last entry is compared, which relies on the list being in rising order, as the loop
    // below does too. Frames count from 0, so a run of 600 has 599 as its last.
    if (!_options.screenshotFrames.empty() &&
        size_t(_options.screenshotFrames.back()) >= runLength) {
        std::fprintf(
            stderr, "bopwick: --screenshot-at %d is past the last frame of this run (%zu frames)\n",
            _options.screenshotFrames.back(), runLength);
        return 2;
    }
    Director& director = Director::instance();
    Size design(kWindowWidth / 2.0f, kWindowHeight / 2.0f);
    if (_options.width > 0) {
        // Halves with whole numbers, so an odd width of 1001 gives a design width of 500.
        design = Size(float(_options.width / 2), float(_options.height / 2));
    }
    if (_replay) {
        // The recorded size wins over any size option, since recorded touches are positions in
        // that design area.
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
    // itself displayed and declined at once; a share is cancelled at once.
    Platform::instance().setShare(std::make_unique<SdlShareService>(nullptr));
    if (!_options.recordFile.empty()) {
        // Made before startGame() so that the header holds the settings from before the game
        // touches them.
        _recorder.emplace(recordingHeader(design.width, design.height));
    }
    _frameSize = Size(design.width * 2.0f, design.height * 2.0f);
    if (!startGame()) {
        // The Director must forget the renderer first, because the local owner destroys it on
        // return.
        director.setRenderer(nullptr);
        director.reset();
        return 1;
    }

    chooseTouchControls();
    openStartMenu();
    int frames = _options.frames >= 0 ? _options.frames : kDefaultHeadlessFrames;
    std::optional<InputReplay> replay;
    if (_replay) {
        // The callback replays recorded pauses: the replay calls it and the runner goes to the
        // background or comes back, as it did when recording.
        replay.emplace(*_replay, GameButtons::instance(), director.eventDispatcher(),
                       [this](bool active) { active ? enterForeground() : enterBackground(); });
        // The recording decides the length, whatever --frames says.
        frames = int(replay->frameCount());
    }

    size_t nextShot = 0;
    const auto& shots = _options.screenshotFrames;
    int code = 0;
    int frame = 0;
    // The signal is looked at between steps, so a stop never cuts one in half and the saving below
    // still takes place.
    for (; frame < frames && StopSignals::requested() == 0; ++frame) {
        if (replay) {
            // The frame's input has to be in place before the step that uses it; recorded pauses
            // take effect here too.
            replay->applyFrame(size_t(frame));
            noteReplayedInput(_replay->frames.at(size_t(frame)));
        }
        // Tested before the frame is handed to the recorder. The frames taken so far are kept and
        // saved by run().
        if (recordingIsFull()) {
            code = 1;
            break;
        }
        if (_recorder) {
            // Must come before the step and before endFrame(), while the buttons still show this
            // frame's presses.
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
                // A failed picture is remembered in the exit code, but the run goes on to its end.
                code = 1;
            }
            ++nextShot;
        }
    }
    saveOnQuit();
    if (const int signal = StopSignals::requested()) {
        std::fprintf(stderr, "bopwick: stopped by signal %d after %d frames\n", signal, frame);
        // The signal replaces any earlier code: SIGTERM, 15, gives 143. A replay cut short is not
        // compared with its expected state, since it never got there.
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
    placeWindow(window.width, window.height, window.x, window.y);
    // The design area is half the pixels of the window the game first opens in.
    window.designSize = Size(float(window.width / 2), float(window.height / 2));
    window.fullscreen = _options.fullscreen || _choices.fullscreen;
    // The option counts as the player's choice from here on, so the menu shows the real state and
    // saveChoices() will store it.
    _choices.fullscreen = window.fullscreen;

    int code = 0;
    {
        // Owned by this block, like the input below, so both are gone before SDL_Quit() runs after
        // it.
        std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createWindowed(window);
        if (!renderer) {
            std::fprintf(stderr, "bopwick: cannot open a window: %s\n", SDL_GetError());
            SDL_Quit();
            return 1;
        }
        SDL_Window* sdlWindow = renderer->window();
        Platform::instance().setReviewPrompt(std::make_unique<SdlReviewPrompt>(sdlWindow));
        Platform::instance().setShare(std::make_unique<SdlShareService>(sdlWindow));
        if (!_options.mute) {
            if (std::unique_ptr<SdlAudio> audio = SdlAudio::open()) {
                // Borrowed: Platform owns the audio. The pointer must be cleared when Platform
                // lets go of it, which the end of this block does.
                _sdlAudio = audio.get();
                Platform::instance().setAudio(std::move(audio));
                // The saved levels are applied before the game starts, so its first sound already
                // has them.
                applyVolumes();
            }
        }
        Director& director = Director::instance();
        director.setDesignSize(window.designSize);
        director.setRenderer(renderer.get());

        SdlInput input;
        // Looks into the current choices at each call, so keys changed in the menu work without
        // setting the map again.
        input.setKeyMap([this](SDL_Scancode key) { return _choices.keys.controlOf(key); });
        // A shudder rumbles the controllers; the input outlives it (set back below).
        Platform::instance().setVibration(std::make_unique<SdlVibration>(input));
        // The window as the player last had it out of fullscreen, kept on the way out.
        ZUWindowGeometry left{window.width, window.height, window.x, window.y};
        auto noteWindow = [&] {
            // In these states the size and position are not the ones the player set, so the last
            // normal ones are kept.
            if ((SDL_GetWindowFlags(sdlWindow) &
                 (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0) {
                return;
            }
            SDL_GetWindowSize(sdlWindow, &left.width, &left.height);
            int x = 0, y = 0;
            SDL_GetWindowPosition(sdlWindow, &x, &y);
            left.x = x;
            left.y = y;
        };
        // Gives the input what it needs to turn window positions into design points. It must run
        // again whenever the window changes size; the design size itself stays as it was at the
        // start.
        auto updateView = [&] {
            int w = 0, h = 0;
            SDL_GetWindowSize(sdlWindow, &w, &h);
            input.setView(
                {Size(float(w), float(h)), renderer->viewportInWindow(), window.designSize});
        };
        updateView();
        noteWindow();
        auto toDesign = [&](float x, float y) { return input.toDesignPoints(x, y); };
        if (!_options.recordFile.empty()) {
            _recorder.emplace(recordingHeader(window.designSize.width, window.designSize.height));
            input.setTouchObserver([this](SdlInput::TouchPhase phase, const Touch& touch) {
                using Kind = ReplayFile::Event::Kind;
                // Indexed by the touch phase, so the order here must match the order of
                // SdlInput::TouchPhase.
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
                    // Set after pause() and only if the game was running. A pause the player made
                    // keeps the mark false, and the return of focus then leaves it alone.
                    _pausedByFocus = true;
                }
            } else if (_pausedByFocus) {
                resume();
            }
        });

        _frameSize = Size(window.designSize.width * 2.0f, window.designSize.height * 2.0f);
        if (!startGame()) {
            // No return here: with the code set, the loop below is skipped and the whole clean-up
            // still runs.
            code = 1;
        }
        chooseTouchControls();
        if (code == 0) {
            openStartMenu();
        }

        ZUFramePacer pacer(refreshRate(sdlWindow), renderer->isSynchronised());
        ZUPacingRecord pacing;
        const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
        const uint64_t start = SDL_GetPerformanceCounter();
        // Subtracts the start while still in whole ticks, which keeps the small differences exact
        // before the division.
        auto seconds = [&] { return double(SDL_GetPerformanceCounter() - start) / ticksPerSecond; };
        double lastShown = seconds();
        bool quit = code != 0;
        bool screenshotAsked = false;
        int pausedShots = 0;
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
            while (!quit && SDL_PollEvent(&event)) {
                // Comes before any of the handling below, so presses that end in the menu or a
                // dialog also tell which device is in use.
                noteInputDevice(event);
                if (event.type == SDL_QUIT) {
                    quit = true;
                    break;
                }
                if (event.type == SDL_WINDOWEVENT) {
                    input.handleEvent(event);
                    const Uint8 change = event.window.event;
                    if (change == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        updateView();
                    }
                    if (change == SDL_WINDOWEVENT_SIZE_CHANGED || change == SDL_WINDOWEVENT_MOVED) {
                        noteWindow();
                    }
                    if (change == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                        // The new display may refresh at another rate, so the pacing is chosen
                        // afresh.
                        pacer = ZUFramePacer(refreshRate(sdlWindow), renderer->isSynchronised());
                    }
                    continue;
                }
                if (event.type == SDL_CONTROLLERDEVICEADDED ||
                    event.type == SDL_CONTROLLERDEVICEREMOVED) {
                    input.handleEvent(event);  // a pad plugged in works at once, menu or not
                    continue;
                }
                if (isKeyDown(event, SDL_SCANCODE_F11)) {
                    // Asks the window itself for its state instead of trusting the stored choice,
                    // then goes the same way as the menu's own switch.
                    const bool full =
                        (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                    _choices.fullscreen = !full;
                    act(ZUDesktopMenu::ZUAction::FullscreenChanged, &input, renderer.get());
                    continue;
                }
                if (isKeyDown(event, SDL_SCANCODE_F12)) {
                    screenshotAsked = true;
                    continue;
                }
                // An open menu takes each remaining event, so nothing reaches the game behind it.
                // Fullscreen, screenshots, window changes and controllers plugged in were handled
                // above and still work.
                if (_menu.isOpen()) {
                    quit = act(_menu.handle(event, toDesign), &input, renderer.get());
                    continue;
                }
                // An open dialog takes the pause key as its answer ("no").
                const bool dialogAnswers = !_inBackground && GameButtons::instance().isDialogOpen();
                if (isPauseToggle(event, _choices.keys) && !dialogAnswers) {
                    if (_inBackground) {
                        resume();
                    } else {
                        pause(input);
                    }
                    // The player has now decided for himself, so a change of focus must not undo a
                    // pause made by hand.
                    _pausedByFocus = false;
                    continue;
                }
                if (isKeyDown(event, SDL_SCANCODE_F1)) {
                    // The controls over the stopped game; any key goes back to it.
                    _menu.open(ZUDesktopMenu::ZUPage::Help);
                    // The Help page was opened first because enterBackground() keeps an open page
                    // and would otherwise show Pause.
                    pause(input);
                    _pausedByFocus = false;
                    continue;
                }
                if (_inBackground && isKeyDown(event, SDL_SCANCODE_Q)) {
                    quit = true;  // saved on the way out, as a close is
                    continue;
                }
                input.handleEvent(event);
            }
            if (quit) {
                break;
            }

            if (_inBackground) {
                // Together with setting lastShown below, this keeps the time spent paused from
                // being counted as steps owed when the game goes on.
                pacer.reset();
                if (screenshotAsked) {
                    // The capture has to be asked for before the drawing, as it applies to the
                    // next frame.
                    renderer->captureNextFrame();
                }
                director.redraw();
                if (screenshotAsked) {
                    // The game stands still: each picture of it takes a number of its own.
                    saveScreenshot(*renderer, "screenshot-paused-" + std::to_string(++pausedShots) +
                                                  "-" + frameFileName(framesRun));
                    screenshotAsked = false;
                }
                // A menu answers keys and the pointer at once; a bare pause can sleep longer.
                SDL_Delay(_menu.isOpen() ? 16 : 50);
                lastShown = seconds();
                continue;
            }
            int steps = 0;
            // With no refresh to wait for, the loop keeps time itself: it asks how many steps are
            // due by now and sleeps when there are none.
            if (pacer.pacing() == ZUFramePacer::ZUPacing::Clock) {
                const double now = seconds();
                steps = pacer.stepsDue(now);
                if (steps == 0) {
                    // Asleep until the step is due; woken at most a millisecond late.
                    SDL_Delay(Uint32(std::ceil(pacer.secondsToWait(now) * 1000.0)));
                    continue;
                }
            } else {
                const double now = seconds();
                // Here showing a picture is what waits, so the time since the last one tells the
                // pacer how many steps this refresh should bring.
                steps = pacer.stepsAfterPresent(now - lastShown);
                lastShown = now;
            }
            if (steps == 0) {
                // The same picture again: showing it waits for the display's next refresh.
                director.redraw();
                continue;
            }
            for (int i = 0; i < steps && !quit; ++i) {
                bool shotDue = nextShot < shots.size() && shots[nextShot] == framesRun;
                // When several steps fall together only the last is drawn, plus any whose picture
                // was asked for by number. With two steps from frame 10 on, frame 10 is stepped
                // unseen and frame 11 is shown.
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
                    // Before the step, for the same reason as in the headless loop: endFrame()
                    // below closes this frame's presses.
                    _recorder->frameStarting(GameButtons::instance());
                }
                director.stepFrame(draw);
                GameButtons::instance().endFrame();
                OnScreenControls::instance().step(kFrameSeconds);
                if (draw && _options.pacingReport) {
                    // Timed after the drawn step has returned. Pictures shown again without a step
                    // are not counted.
                    pacing.shown(seconds());
                }
                if (shotDue) {
                    saveScreenshot(*renderer, frameFileName(framesRun));
                    // If F12 was pressed for this same frame, its request stays open and is met by
                    // the next drawn one.
                    ++nextShot;
                } else if (draw && screenshotAsked) {
                    const std::string name = "screenshot-" + frameFileName(framesRun);
                    if (saveScreenshot(*renderer, name)) {
                        std::printf("bopwick: screenshot saved as %s\n",
                                    (std::filesystem::path(_options.outDir) / name).c_str());
                        std::fflush(stdout);
                    }
                    screenshotAsked = false;
                }
                ++framesRun;
                // A negative count means no limit. Only steps count, so time spent paused does not
                // use any of them up.
                if (_options.frames >= 0 && framesRun >= _options.frames) {
                    quit = true;
                }
            }
        }
        // Does nothing if the game never started. It needs the game still in place, so it comes
        // before the Director is reset.
        saveOnQuit();
        // The window comes back next time as it is left now (its size out of fullscreen).
        if (_options.width == 0) {
            _choices.window = left;
        }
        saveChoices();
        Platform::instance().settings().flush();
        if (_options.pacingReport) {
            pacing.print(pacingName(pacer.pacing()), refreshRate(sdlWindow));
        }
        // From here on each holder of the window, renderer or input lets go while they still
        // exist; they are destroyed at the end of the block.
        director.setRenderer(nullptr);
        director.reset();
        Platform::instance().setAudio(nullptr);
        _sdlAudio = nullptr;
        // The prompt's box belongs to the window, which goes with the renderer.
        Platform::instance().setReviewPrompt(nullptr);
        Platform::instance().setShare(nullptr);
        // The vibration was built on the local input, so it must go before that does.
        Platform::instance().setVibration(nullptr);
    }
    SDL_Quit();
    return code;
}
