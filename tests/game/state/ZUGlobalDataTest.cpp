/*
 * Exercises the single global game state from its settings storage up to its level rules. Coins
 * and game overs reach it as text in _settings, are loaded by resetGlobals, changed in memory and
 * written back by syncToKeychain, so several tests set the stored text, reset, and then read the
 * fields. The level tests set a current level whose file name alone decides its number and the
 * vehicles it allows. The rest cover how long a replaced level stays referenced, the callback that
 * shows levels, and the ceiling at which counters stop.
 */
#include "state/ZUGlobalData.h"

#include <climits>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "game/support/ZUGameTest.h"
#include "level/BWLevel.h"
#include "state/ZUReviewPrompt.h"

namespace {

class ZUGlobalDataTest : public ZUGameTest {
protected:
    // The base set-up has to run first, so that what it prepares is in place before the instance
    // is fetched and used.
    void SetUp() override {
        ZUGameTest::SetUp();
        _data = ZUGlobalData::getInstance();
    }

    static void dropLevels() { ZUTestGameState::dropLevels(); }

    // A level that exists only by its file name, which is all the level rules look at.
    void setLevelNamed(const std::string& filename) {
        _data->setCurrentLevel(BWLevel::levelWithFilename(filename));
    }

    // Builds expected text from the encoder itself, so the tests hold for whatever characters the
    // table uses. It is meant for 0 to 9, where the result is a single character.
    static std::string digit(int d) { return ZUGlobalData::encodeCoins(d); }

    ZUGlobalData* _data = nullptr;
};

// Ten different one-character codes are what make decoding unambiguous: if two digits shared a
// character, the set would hold fewer than ten.
TEST_F(ZUGlobalDataTest, CoinsRoundTripOneCharacterPerDigit) {
    std::set<std::string> digits;
    for (int d = 0; d <= 9; ++d) {
        ASSERT_EQ(digit(d).size(), 1u);
        digits.insert(digit(d));
    }
    EXPECT_EQ(digits.size(), 10u);
    // The zero in the middle shows that digits are written from the most significant down and that
    // inner zeros are kept.
    EXPECT_EQ(ZUGlobalData::encodeCoins(305), digit(3) + digit(0) + digit(5));

    for (int coins : {0, 7, 10, 305, 1000000, 123456789, ZUGlobalData::kMaxCount}) {
        const std::string text = ZUGlobalData::encodeCoins(coins);
        EXPECT_EQ(text.size(), std::to_string(coins).size()) << coins;
        EXPECT_EQ(ZUGlobalData::decodeCoins(text), coins) << coins;
    }
}

TEST_F(ZUGlobalDataTest, DecodingDropsWhatIsNotInTheTable) {
    const std::string thirtyNines(30, digit(9)[0]);
    struct Case {
        std::string text;
        int coins;
    };
    // Unknown characters are skipped and do not end the number: a 3, a "#" and a 5 decode as 3 *
    // 10 + 5 = 35. The embedded NUL is built with an explicit length, since a plain literal would
    // stop at it and lose the digit that follows.
    const std::vector<Case> cases = {
        {"", 0},
        {"305", 0},  // plain digits are not the table
        {"!? \n", 0},
        {"\xC3\xA9\xFF", 0},
        {std::string("\0", 1) + digit(4), 4},
        {digit(3) + "#" + digit(5), 35},
        {digit(0) + digit(0) + digit(8), 8},
        {thirtyNines, ZUGlobalData::kMaxCount},  // longer than any count: held at the largest
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZUGlobalData::decodeCoins(c.text), c.coins) << '"' << c.text << '"';
    }
    // A debt has no sign in the table; it is saved as no coins, not as coins owed to the player.
    EXPECT_EQ(ZUGlobalData::encodeCoins(-5), digit(0));
    // INT_MIN has no positive counterpart in int, so an encoder that negated first and checked
    // later would overflow here.
    EXPECT_EQ(ZUGlobalData::encodeCoins(INT_MIN), digit(0));
}

TEST_F(ZUGlobalDataTest, ResetGlobalsStartsAfreshWithTheSavedCoinsAndGameOvers) {
    // Nothing stored yet: the starting count.
    EXPECT_EQ(_data->_coins, 0);
    EXPECT_EQ(_data->_gameOvers, 0);

    // The coins are stored in their encoded form under the "AppVersion" key, while the game overs
    // are a plain integer.
    _settings->setString("AppVersion", ZUGlobalData::encodeCoins(305));
    _settings->setInteger("GameOvers", 4);
    _data->_lives = 0;
    _data->_score = 99;
    _data->_qMarkPrizeIndex = 2;
    setLevelNamed("res/Levels/XML/level3.xml");
    BWLevel* level = ZUTestGameState::currentLevel();

    _data->resetGlobals();
    EXPECT_EQ(_data->_lives, 3);
    EXPECT_EQ(_data->_score, 0);
    EXPECT_EQ(_data->_qMarkPrizeIndex, 0);
    EXPECT_EQ(_data->_coins, 305);
    EXPECT_EQ(_data->_gameOvers, 4);
    // The reset clears the run's counters but leaves the current level in place, compared here by
    // pointer.
    EXPECT_EQ(ZUTestGameState::currentLevel(), level);

    _settings->setString("AppVersion", "");
    // Text that is no integer counts as 0. The second reset must also replace the 305 and 4 left
    // by the first one, not keep them.
    _settings->setString("GameOvers", "many");
    _data->resetGlobals();
    EXPECT_EQ(_data->_coins, 0);
    EXPECT_EQ(_data->_gameOvers, 0);
}

TEST_F(ZUGlobalDataTest, SyncToKeychainSavesWhatResetGlobalsLoads) {
    for (int coins : {0, 305, ZUGlobalData::kMaxCount}) {
        _data->_coins = coins;
        _data->_gameOvers = 12;
        // Taken anew in each round because the count keeps growing; one sync must flush exactly
        // once for both values.
        const size_t flushes = _settings->flushCount();
        _data->syncToKeychain();
        EXPECT_EQ(_settings->flushCount(), flushes + 1);
        EXPECT_EQ(_settings->values().at("AppVersion"), ZUGlobalData::encodeCoins(coins));
        EXPECT_EQ(_settings->values().at("GameOvers"), "12");

        // Values that no load produces, so a reset that failed to read the settings could not pass
        // by leaving the old fields alone.
        _data->_coins = -1;
        _data->_gameOvers = -1;
        _data->resetGlobals();
        EXPECT_EQ(_data->_coins, coins);
        EXPECT_EQ(_data->_gameOvers, 12);
    }
}

TEST_F(ZUGlobalDataTest, LevelNumberComesFromTheFileName) {
    struct Case {
        const char* filename;
        int number;
    };
    // Only the last part of the path counts, and it must be "level" followed by digits; otherwise
    // the number is 0. A number too large for int is held at INT_MAX and does not wrap.
    const std::vector<Case> cases = {
        {"res/Levels/XML/level1.xml", 1},
        {"res/Levels/XML/level12.xml", 12},
        {"res/Levels/XML/level16.xml", 16},
        {"/data/app/res/Levels/XML/level5.xml", 5},
        {"res/Levels/XML/level.xml", 0},
        {"res/Levels/XML/levelX.xml", 0},
        {"res/Levels/XML/stage4.xml", 0},
        {"res/Levels/XML/level9", 9},  // no extension
        {"level7.xml", 7},             // no folder
        {"res/Levels/XML/level99999999999.xml", INT_MAX},
        {"", 0},
    };
    for (const Case& c : cases) {
        setLevelNamed(c.filename);
        EXPECT_EQ(_data->getCurrentLevelNumber(), c.number) << c.filename;
    }
    dropLevels();
    EXPECT_EQ(_data->getCurrentLevelNumber(), 0);
}

TEST_F(ZUGlobalDataTest, VehiclesAreAllowedOnTheirLevelsOnly) {
    // No level has been set yet, so both vehicles are refused.
    EXPECT_FALSE(_data->playerCanEquipMotorbike());
    EXPECT_FALSE(_data->playerCanEquipCopter());
    const std::set<int> motorbike = {2, 8, 14};
    const std::set<int> copter = {5, 6, 10, 13};
    // Runs from 0 to 17 to include a number on each side of the sixteen levels. The two sets share
    // no number, so no level allows both vehicles.
    for (int n = 0; n <= 17; ++n) {
        setLevelNamed("res/Levels/XML/level" + std::to_string(n) + ".xml");
        EXPECT_EQ(_data->playerCanEquipMotorbike(), motorbike.count(n) == 1) << n;
        EXPECT_EQ(_data->playerCanEquipCopter(), copter.count(n) == 1) << n;
    }
}

TEST_F(ZUGlobalDataTest, OnlyLevelNamesOneToSixteenAreTrusted) {
    struct Case {
        const char* stored;
        const char* name;
    };
    // The whole name must match: a sign, a leading zero, a space, an extension or another case
    // makes it fall back to level1, even where a lenient number parser would read 3.
    const std::vector<Case> cases = {
        {"level1", "level1"},
        {"level9", "level9"},
        {"level10", "level10"},
        {"level16", "level16"},
        {"level17", "level1"},
        {"level0", "level1"},
        {"level01", "level1"},
        {"level+3", "level1"},
        {"level-3", "level1"},
        {"level3 ", "level1"},
        {" level3", "level1"},
        {"level3.xml", "level1"},
        {"level160", "level1"},
        {"level", "level1"},
        {"LEVEL3", "level1"},
        {"../x", "level1"},
        {"level1/../../etc", "level1"},
        {"/etc/passwd", "level1"},
        {"", "level1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZUGlobalData::checkedLevelName(c.stored), c.name) << '"' << c.stored << '"';
    }
    // The length of 12 keeps the NUL and the text behind it. A check that stopped at the NUL would
    // see just "level2" and accept it.
    EXPECT_EQ(ZUGlobalData::checkedLevelName(std::string("level2\0/../x", 12)), "level1");
    EXPECT_EQ(ZUGlobalData::levelFilename("level16"), "res/Levels/XML/level16.xml");
    EXPECT_EQ(ZUGlobalData::levelFilename("../../secret"), "res/Levels/XML/level1.xml");
}

TEST_F(ZUGlobalDataTest, AReplacedLevelLivesUntilTheNextReplacement) {
    engine::RefPtr<BWLevel> first = BWLevel::levelWithFilename("res/Levels/XML/level1.xml");
    engine::RefPtr<BWLevel> second = BWLevel::levelWithFilename("res/Levels/XML/level2.xml");
    engine::Director::instance().reset();  // only the test's references are left
    ASSERT_EQ(first->referenceCount(), 1u);

    // The state holds the current level and the one before it. The first level goes from 1
    // reference to 2 here, stays at 2 when the second replaces it, and drops back to 1 at the next
    // real replacement.
    _data->setCurrentLevel(first);
    _data->setCurrentLevel(second);
    EXPECT_EQ(ZUTestGameState::currentLevel(), second.get());
    EXPECT_EQ(first->referenceCount(), 2u);  // still held while its room may be fading out

    // If this counted as a replacement, the second level would also take the previous place and
    // the first would be released too early.
    _data->setCurrentLevel(second);  // the same level again changes nothing
    EXPECT_EQ(first->referenceCount(), 2u);

    // Null is a replacement like any other: the second level becomes the previous one and keeps
    // its reference.
    _data->setCurrentLevel(nullptr);
    EXPECT_EQ(first->referenceCount(), 1u);
    EXPECT_EQ(second->referenceCount(), 2u);
}

}  // namespace

namespace {

// The game state changes levels only through what the application installs.
TEST_F(ZUGlobalDataTest, LevelsAreShownThroughTheInstalledPresenterOnly) {
    ZUGlobalData* data = ZUGlobalData::getInstance();
    engine::RefPtr<BWLevel> level(BWLevel::levelWithFilename("res/Levels/XML/none.xml"));
    EXPECT_FALSE(data->presentLevel(level.get(), 1.0f, 0.5f)) << "nothing installed";

    struct Shown {
        BWLevel* level;
        float fade;
        float clearColorDelay;
    };
    std::vector<Shown> shown;
    // Stands in for the application's presenter and records what it is given; the fourth argument
    // is not checked. Its result is passed back by presentLevel, so the null level below gives
    // false yet is still recorded.
    data->setLevelPresenter([&shown](BWLevel* l, float fade, float delay, bool) {
        shown.push_back({l, fade, delay});
        return l != nullptr;
    });
    EXPECT_TRUE(data->presentLevel(level.get(), 1.0f, 0.5f));
    EXPECT_FALSE(data->presentLevel(nullptr, 2.0f, 0.0f)) << "the presenter's own answer";
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].level, level.get());
    EXPECT_EQ(shown[0].fade, 1.0f);
    EXPECT_EQ(shown[0].clearColorDelay, 0.5f);
    // The lambda refers to the local vector, so it must be removed before the test ends and the
    // vector is gone.
    data->setLevelPresenter(nullptr);
}

}  // namespace

// Stored values are clamped to what the game can add to, and every gain saturates there: no
// settings file or long game makes a counter overflow.
TEST_F(ZUGlobalDataTest, CountersAreClampedWhenReadAndSaturateWhenAddedTo) {
    constexpr int kMax = ZUGlobalData::kMaxCount;
    // Each row gives the stored text of both counters and what a reset makes of them. An appended
    // zero digit makes the coins ten times the largest count, and 1LL keeps the sum for the game
    // overs out of int arithmetic.
    struct Read {
        std::string coinsText;
        std::string gameOversText;
        int coins;
        int gameOvers;
    } const reads[] = {
        {ZUGlobalData::encodeCoins(kMax), std::to_string(kMax), kMax, kMax},
        {ZUGlobalData::encodeCoins(kMax) + digit(0), std::to_string(kMax + 1LL), kMax, kMax},
        {ZUGlobalData::encodeCoins(INT_MAX), std::to_string(INT_MAX), kMax, kMax},
        {std::string(40, digit(9)[0]), "99999999999999999999", kMax, 0},  // no int: absent
        {digit(0), std::to_string(INT_MIN), 0, 0},
        {digit(7), "-1", 7, 0},
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(r.gameOversText);
        _settings->setString("AppVersion", r.coinsText);
        _settings->setString("GameOvers", r.gameOversText);
        _data->resetGlobals();
        EXPECT_EQ(_data->_coins, r.coins);
        EXPECT_EQ(_data->_gameOvers, r.gameOvers);
    }

    // Amounts are doubles, so they can be far beyond int, infinite or NaN, and converting such a
    // value to int is undefined; the limit has to apply before any conversion. From kMax - 10,
    // adding 50 gives kMax. NaN fails every ordering comparison, so it must end up with the
    // amounts that are not gains.
    struct Addition {
        int start;
        double amount;
        int result;
    } const additions[] = {
        {0, 1, 1},
        {kMax - 1, 1, kMax},
        {kMax, 1, kMax},
        {kMax - 10, 50, kMax},
        {kMax, 1e30, kMax},
        {INT_MAX, 1, INT_MAX},  // set past the range in code: never wraps
        {5, 0, 5},
        {5, -3, 5},  // not a gain
        {5, std::numeric_limits<double>::quiet_NaN(), 5},
        {5, std::numeric_limits<double>::infinity(), kMax},
    };
    for (const Addition& a : additions) {
        int counter = a.start;
        ZUGlobalData::addToCount(counter, a.amount);
        EXPECT_EQ(counter, a.result) << a.start << " + " << a.amount;
    }

    // The game's own gains: rating the game, and a review prompt shown at a game-over mark.
    _data->_coins = kMax - 1;
    ZUReviewPrompt::reviewPromptUserChoseToRate();
    EXPECT_EQ(_data->_coins, kMax);
    _data->syncToKeychain();
    _data->resetGlobals();
    EXPECT_EQ(_data->_coins, kMax);  // what is saved is read back whole
}
