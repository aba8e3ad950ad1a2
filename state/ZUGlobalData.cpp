#include "state/ZUGlobalData.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/platform/Audio.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "level/BWLevelReader.h"

namespace {

// Entry d stands for the decimal digit d. Letters keep the stored text from looking like a
// number; the table is fixed, since saved games depend on it.
constexpr std::string_view kCoinDigits = "KQWZRTXMBH";

// Coins of a first game. The key's default is this count encoded: one character.
constexpr int kStartingCoins = 0;

constexpr std::string_view kLevelFolder = "res/Levels/XML/";
constexpr std::string_view kLevelExtension = ".xml";
constexpr std::string_view kLevelNamePrefix = "level";

engine::Settings& settings() {
    return engine::Platform::instance().settings();
}

}  // namespace

ZUGlobalData* ZUGlobalData::getInstance() {
    // Never deleted: other singletons may still reach the game state while the process ends.
    static ZUGlobalData* const instance = [] {
        auto* data = new ZUGlobalData();
        data->resetGlobals();
        return data;
    }();
    return instance;
}

void ZUGlobalData::resetGlobals() {
    _lives = 3;
    _score = 0;
    _qMarkPrizeIndex = 0;
    _coins = decodeCoins(settings().getString(kCoinsKey, encodeCoins(kStartingCoins)));
    _gameOvers = clampedCount(settings().getInteger(kGameOversKey, 0));
}

void ZUGlobalData::syncToKeychain() {
    settings().setInteger(kGameOversKey, _gameOvers);
    settings().setString(kCoinsKey, encodeCoins(_coins));
    settings().flush();
}

void ZUGlobalData::setCurrentLevel(BWLevel* level) {
    if (level == _currentLevel.get()) {
        return;
    }
    _previousLevel = std::move(_currentLevel);
    _currentLevel = level;
}

int ZUGlobalData::getCurrentLevelNumber() const {
    if (!_currentLevel) {
        return 0;
    }
    // The level name sits between the folder and the extension; a name given without the
    // folder is taken from the start.
    const std::string_view filename = _currentLevel->_filename;
    size_t start = filename.find(kLevelFolder);
    start = start == std::string_view::npos ? 0 : start + kLevelFolder.size();
    const size_t end = filename.find(kLevelExtension, start);
    const std::string_view name =
        filename.substr(start, end == std::string_view::npos ? end : end - start);
    const size_t prefix = name.find(kLevelNamePrefix);
    if (prefix == std::string_view::npos) {
        return 0;
    }
    return BWLevelReader::readInteger(name.substr(prefix + kLevelNamePrefix.size())).value_or(0);
}

bool ZUGlobalData::playerCanEquipMotorbike() const {
    switch (getCurrentLevelNumber()) {
        case 2:
        case 8:
        case 14:
            return true;
        default:
            return false;
    }
}

bool ZUGlobalData::playerCanEquipCopter() const {
    switch (getCurrentLevelNumber()) {
        case 5:
        case 6:
        case 10:
        case 13:
            return true;
        default:
            return false;
    }
}

std::string ZUGlobalData::checkedLevelName(std::string_view storedName) {
    if (!storedName.starts_with(kLevelNamePrefix)) {
        return kDefaultLevelName;
    }
    const std::string_view digits = storedName.substr(kLevelNamePrefix.size());
    if (digits.empty() || digits.size() > 2 || digits.front() == '0') {
        return kDefaultLevelName;
    }
    int number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return kDefaultLevelName;
        }
        number = number * 10 + (c - '0');
    }
    if (number < 1 || number > kLevelCount) {
        return kDefaultLevelName;
    }
    return std::string(storedName);
}

std::string ZUGlobalData::levelFilename(std::string_view levelName) {
    std::string filename(kLevelFolder);
    filename += checkedLevelName(levelName);
    filename += kLevelExtension;
    return filename;
}

std::string ZUGlobalData::encodeCoins(int coins) {
    // The table has no sign: a debt is saved as no coins rather than as the same number owed
    // to the player.
    const std::string decimal = std::to_string(coins < 0 ? 0 : coins);
    std::string text;
    text.reserve(decimal.size());
    for (char c : decimal) {
        text += kCoinDigits[static_cast<size_t>(c - '0')];
    }
    return text;
}

int ZUGlobalData::decodeCoins(std::string_view text) {
    long long coins = 0;
    for (char c : text) {
        const size_t digit = kCoinDigits.find(c);
        if (digit == std::string_view::npos) {
            continue;
        }
        // A text longer than any count the game reaches can only be damaged: hold there.
        coins = std::min<long long>(coins * 10 + static_cast<long long>(digit), kMaxCount);
    }
    return clampedCount(coins);
}

int ZUGlobalData::clampedCount(long long value) {
    return static_cast<int>(std::clamp<long long>(value, 0, kMaxCount));
}

void ZUGlobalData::addToCount(int& counter, double amount) {
    if (!(amount > 0.0)) {
        return;  // no gain, or not a number
    }
    const double sum = std::min(double(counter) + amount, double(kMaxCount));
    counter = std::max(counter, static_cast<int>(sum));
}

void ZUGlobalData::setLevelPresenter(LevelPresenter presenter) {
    _levelPresenter = std::move(presenter);
}

bool ZUGlobalData::presentLevel(BWLevel* level, float fadeDuration, float clearColorDelay,
                                bool carryRing) const {
    return _levelPresenter && _levelPresenter(level, fadeDuration, clearColorDelay, carryRing);
}

void ZUGlobalData::gotoNextLevel() {
    engine::Platform::instance().audio().stopBackgroundMusic();
    const int next = _currentLevel ? getCurrentLevelNumber() + 1 : 1;
    if (next >= 1 && next <= kLevelCount) {
        const std::string name = std::string(kLevelNamePrefix) + std::to_string(next);
        engine::RefPtr<BWLevel> level(BWLevel::levelWithFilename(levelFilename(name)));
        if (level && !level->_problem.empty()) {
            engine::Platform::instance().log().warning(
                "level", level->_filename + " is not played: " + level->_problem);
        }
        // A broken or missing file is not saved as the place to start from: the saved level
        // stays the last one that could be played.
        if (level && !level->_rooms.empty()) {
            setCurrentLevel(level.get());
            if (presentLevel(level.get(), kLevelFadeDuration, kLevelClearColorDelay, true)) {
                settings().setString(kCurrentLevelKey, name);
                settings().flush();
                return;
            }
        }
    }
    gotoCredits();
}

void ZUGlobalData::setEndPresenter(EndPresenter presenter) {
    _endPresenter = std::move(presenter);
}

void ZUGlobalData::gotoCredits() {
    // Coins gained since the last save would be lost to the reset that follows.
    syncToKeychain();
    if (_endPresenter && _endPresenter(kCreditsFadeDuration, kCreditsClearColorDelay)) {
        return;
    }
    // Nothing to show in between: the game starts over at once, and the saved level with it.
    settings().deleteKey(kCurrentLevelKey);
    settings().flush();
    resetGlobals();
    BWLevel* level = BWLevel::levelWithFilename(levelFilename(kDefaultLevelName));
    if (level == nullptr || level->_rooms.empty()) {
        return;
    }
    setCurrentLevel(level);
    presentLevel(level, kCreditsFadeDuration, kCreditsClearColorDelay, false);
}
