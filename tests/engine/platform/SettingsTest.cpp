/*
 * Exercises string, integer and bool settings against an in-memory store, reading and writing
 * through the Settings interface. Each test starts from an empty store, because the fixture owns
 * it and gtest builds a new fixture per test. Values written by one typed setter are also read
 * back through another getter, which pins down the text form behind them. The concrete store is
 * consulted for what the interface does not offer here: how many keys it holds and how often it
 * was flushed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/null/MemorySettings.h"

using engine::MemorySettings;
using engine::Settings;

namespace {

// The game only ever holds a Settings&, so every case goes through the interface.
class SettingsTest : public ::testing::Test {
protected:
    MemorySettings store;
    Settings& settings = store;
};

TEST_F(SettingsTest, MissingKeysAnswerTheDefault) {
    EXPECT_EQ(settings.getString("CurrentLevel", "level1"), "level1");
    EXPECT_EQ(settings.getString("CurrentLevel"), "");
    EXPECT_EQ(settings.getInteger("GameOvers"), 0);
    EXPECT_EQ(settings.getInteger("GameOvers", 7), 7);
    EXPECT_FALSE(settings.getBool("HadFreeShareCoins"));
    EXPECT_TRUE(settings.getBool("HadFreeShareCoins", true));
    EXPECT_FALSE(settings.hasKey("CurrentLevel"));
}

TEST_F(SettingsTest, StringsRoundTrip) {
    for (const std::string value : {"level7", "", "with spaces\nand=signs", "9"}) {
        // One key is reused, so each pass after the first also checks overwriting. The empty
        // string counts as a stored value: hasKey() is true and the default is not given.
        settings.setString("Key", value);
        EXPECT_EQ(settings.getString("Key", "default"), value);
        EXPECT_TRUE(settings.hasKey("Key"));
    }
}

TEST_F(SettingsTest, IntegersRoundTrip) {
    for (int value : {0, 1, -1, 200, INT_MAX, INT_MIN}) {
        // The default 12345 is not among the values, so a read that fell back to it would fail.
        settings.setInteger("GameOvers", value);
        EXPECT_EQ(settings.getInteger("GameOvers", 12345), value) << value;
    }
}

TEST_F(SettingsTest, BoolsRoundTrip) {
    settings.setBool("HadFreeShareCoins", true);
    // Each default is the opposite of the stored value, so falling back would show.
    EXPECT_TRUE(settings.getBool("HadFreeShareCoins", false));
    settings.setBool("HadFreeShareCoins", false);
    EXPECT_FALSE(settings.getBool("HadFreeShareCoins", true));
}

TEST_F(SettingsTest, ValuesOfAnotherTypeAnswerTheDefault) {
    struct Case {
        std::string stored;
        bool readsAsInteger;
        bool readsAsBool;
    };
    // A true flag just skips the default check for that type. "1" is an integer but no bool,
    // "TRUE" is neither because case matters, and "99999999999" is beyond a 32-bit int.
    const std::vector<Case> cases = {
        {"abc", false, false},
        {"12abc", false, false},
        {"", false, false},
        {" 5", false, false},
        {"5 ", false, false},
        {"1.5", false, false},
        {"99999999999", false, false},
        {"true", false, true},
        {"false", false, true},
        {"1", true, false},
        {"-3", true, false},
        {"TRUE", false, false},
    };
    for (const Case& c : cases) {
        settings.setString("Key", c.stored);
        if (!c.readsAsInteger) {
            EXPECT_EQ(settings.getInteger("Key", 42), 42) << '"' << c.stored << '"';
        }
        if (!c.readsAsBool) {
            // Both defaults, so a mismatch cannot pass by luck.
            EXPECT_TRUE(settings.getBool("Key", true)) << '"' << c.stored << '"';
            EXPECT_FALSE(settings.getBool("Key", false)) << '"' << c.stored << '"';
        }
    }
}

TEST_F(SettingsTest, TypedValuesReadBackAsTheirText) {
    settings.setInteger("GameOvers", -12);
    settings.setBool("HadFreeShareCoins", true);
    EXPECT_EQ(settings.getString("GameOvers"), "-12");
    EXPECT_EQ(settings.getString("HadFreeShareCoins"), "true");
}

TEST_F(SettingsTest, DeleteRemovesOnlyThatKeyWithoutFlushing) {
    settings.setString("CurrentLevel", "level3");
    settings.setInteger("GameOvers", 4);
    settings.deleteKey("CurrentLevel");

    EXPECT_FALSE(settings.hasKey("CurrentLevel"));
    EXPECT_EQ(settings.getString("CurrentLevel", "level1"), "level1");
    EXPECT_EQ(settings.getInteger("GameOvers"), 4);
    // Two writes and a delete leave the count at zero: flushing is left to the caller.
    EXPECT_EQ(store.flushCount(), 0u);

    settings.deleteKey("CurrentLevel");  // already gone
    settings.deleteKey("NeverSet");
    // GameOvers is the one key left; deleting absent keys changes nothing.
    EXPECT_EQ(store.size(), 1u);

    settings.setString("CurrentLevel", "level2");
    EXPECT_EQ(settings.getString("CurrentLevel"), "level2");
}

TEST_F(SettingsTest, EmptyKeyIsNeverStored) {
    settings.setString("", "x");
    settings.setInteger("", 3);
    settings.setBool("", true);
    EXPECT_EQ(store.size(), 0u);
    EXPECT_FALSE(settings.hasKey(""));
    EXPECT_EQ(settings.getString("", "d"), "d");
    EXPECT_EQ(settings.getInteger("", 9), 9);
    // Has nothing to remove and must simply return.
    settings.deleteKey("");
}

TEST_F(SettingsTest, FlushIsCountedAndKeepsValues) {
    settings.setInteger("GameOvers", 10);
    settings.flush();
    settings.flush();
    EXPECT_EQ(store.flushCount(), 2u);
    EXPECT_EQ(settings.getInteger("GameOvers"), 10);
}

}  // namespace
