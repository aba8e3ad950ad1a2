#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/RefPtr.h"
#include "level/BWLevel.h"

// The state of the game in progress across rooms and levels. Coins and the game-over count
// last between runs in the settings store; the rest starts afresh.
class ZUGlobalData {
public:
    // Settings-store keys.
    static constexpr const char* kCurrentLevelKey = "CurrentLevel";            // level name
    static constexpr const char* kCoinsKey = "AppVersion";                     // encoded coin count
    static constexpr const char* kGameOversKey = "GameOvers";                  // integer
    static constexpr const char* kHadFreeShareCoinsKey = "HadFreeShareCoins";  // bool

    static constexpr const char* kDefaultLevelName = "level1";
    static constexpr int kLevelCount = 16;
    static constexpr float kLevelFadeDuration = 1.0f;
    static constexpr float kLevelClearColorDelay = 0.5f;
    static constexpr float kCreditsFadeDuration = 5.0f;
    static constexpr float kCreditsClearColorDelay = 2.5f;

    // The one instance, created on first use and never destroyed.
    static ZUGlobalData* getInstance();

    // Lives 3, score 0, first prize; coins and game overs reloaded from the settings store.
    // The current level is left alone.
    void resetGlobals();
    // Saves the game-over count and the coins, then flushes the store.
    void syncToKeychain();

    void setCurrentLevel(BWLevel* level);
    // The number in the current level's file name ("res/Levels/XML/level12.xml" gives 12);
    // 0 without a current level or without digits after "level".
    int getCurrentLevelNumber() const;
    // How a level's first room comes on screen: the running room paused, then a fade through
    // black of `fadeDuration` seconds, the room's clear colour set `clearColorDelay` seconds
    // in; with `carryRing` the new player holds the ring when the old one held it. False when
    // the level has no room to show. The application installs it, so the game state names no
    // scene.
    using LevelPresenter = std::function<bool(BWLevel* level, float fadeDuration,
                                              float clearColorDelay, bool carryRing)>;
    void setLevelPresenter(LevelPresenter presenter);
    // Shows `level` through the installed presenter; false without one.
    bool presentLevel(BWLevel* level, float fadeDuration, float clearColorDelay,
                      bool carryRing = false) const;

    // The level end: the music stops and the next level's first room fades in, the ring
    // carried over; its name is saved as "CurrentLevel" once it has loaded with a room and
    // is on its way. After the last level, or when the next one cannot be read or has no
    // room, the game goes to the credits instead and saves no level name.
    void gotoNextLevel();
    // Where the game goes after the last level: the state is saved and the running room
    // fades out over the credits' fade to what the installed end presenter shows (the
    // credits, which forget the saved level and end in the game-over screen of level 1).
    // Without a presenter, or when it fails, level 1 follows at once.
    void gotoCredits();
    // Shows what follows the last level, after a fade through black of `fadeDuration` seconds
    // with the clear colour set `clearColorDelay` seconds in; false when it cannot.
    using EndPresenter = std::function<bool(float fadeDuration, float clearColorDelay)>;
    void setEndPresenter(EndPresenter presenter);

    bool playerCanEquipMotorbike() const;
    bool playerCanEquipCopter() const;

    // A stored level name is trusted only if it is one of "level1" to "level16"; anything
    // else (the store is plain text the user can reach) becomes "level1", so no stored value
    // can lead the reader outside the level folder.
    static std::string checkedLevelName(std::string_view storedName);
    // "res/Levels/XML/" + the checked name + ".xml".
    static std::string levelFilename(std::string_view levelName);

    // Counters (coins, lives, score, game overs) stay within 0 to kMaxCount: a stored or
    // replayed value is clamped as it is read, and every gain saturates there, so no addition
    // can overflow, however long the game goes on or whatever the settings file holds.
    static constexpr int kMaxCount = 999999999;
    static int clampedCount(long long value);
    // `counter` + `amount` (a gain; any amount, even not a number), held within the range.
    static void addToCount(int& counter, double amount);

    // The coin count as stored under kCoinsKey: one table character per decimal digit.
    static std::string encodeCoins(int coins);
    // Characters outside the table are dropped; no digit at all reads as 0; clamped.
    static int decodeCoins(std::string_view text);

    int _lives = 3;
    int _coins = 0;
    int _score = 0;  // in tens of points
    int _gameOvers = 0;
    int _qMarkPrizeIndex = 0;  // 0 ring, 1 ghost, 2 life
    engine::RefPtr<BWLevel> _currentLevel;

private:
    ZUGlobalData() = default;

    // The level replaced last stays alive until the next replacement: a room of it may still
    // be on screen, fading out, when the next level is set.
    engine::RefPtr<BWLevel> _previousLevel;
    LevelPresenter _levelPresenter;
    EndPresenter _endPresenter;
};
