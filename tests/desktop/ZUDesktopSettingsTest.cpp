/*
 * Checks how the player's desktop choices are read from and written to a settings store, here one
 * kept in memory. Reading never fails as a whole: a bad value is replaced by its default and adds
 * a warning, while the others are kept. Writing replaces what was stored for the choices and
 * leaves other entries alone. Most tests therefore go round, writing the choices and reading them
 * again to compare.
 */
#include "desktop/ZUDesktopSettings.h"

#include <gtest/gtest.h>

#include "engine/null/MemorySettings.h"

namespace {

// Each call starts with an empty list, so the warnings a test sees come from this read alone.
ZUDesktopSettings readFrom(const engine::Settings& settings,
                           std::vector<std::string>* out = nullptr) {
    std::vector<std::string> warnings;
    ZUDesktopSettings read = ZUDesktopSettings::read(settings, warnings);
    if (out != nullptr) {
        *out = warnings;
    }
    return read;
}

TEST(ZUDesktopSettingsTest, AFirstRunHasTheDefaultsAndNoWarning) {
    engine::MemorySettings settings;
    std::vector<std::string> warnings;
    const ZUDesktopSettings read = readFrom(settings, &warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(read, ZUDesktopSettings());
    EXPECT_EQ(read.musicVolume, 10);
    // No window means that no size or place was saved, which differs from a window of size zero.
    EXPECT_FALSE(read.window);
}

TEST(ZUDesktopSettingsTest, EveryChoiceIsWrittenAndReadBack) {
    ZUDesktopSettings choices;
    choices.musicVolume = 0;
    choices.effectsVolume = 7;
    choices.fullscreen = true;
    choices.touchControls = ZUTouchControls::Never;
    choices.keys.rebind(engine::GameButton::Jump, 1, SDL_SCANCODE_UP);  // taken: refused
    choices.keys.rebind(engine::GameButton::Jump, 1, SDL_SCANCODE_C);
    // A negative place is valid and must survive the round trip.
    choices.window = ZUWindowGeometry{1000, 600, -20, 40};
    engine::MemorySettings settings;
    // This entry is not one of the choices, and shows that write() does not clear the store.
    settings.setString("CurrentLevel", "level3");
    choices.write(settings);
    EXPECT_EQ(settings.getString("MusicVolume"), "0");
    EXPECT_EQ(settings.getString("Fullscreen"), "true");
    EXPECT_EQ(settings.getString("TouchControls"), "never");
    EXPECT_EQ(settings.getString("WindowX"), "-20");
    EXPECT_EQ(settings.getString("CurrentLevel"), "level3") << "progress is left alone";

    std::vector<std::string> warnings;
    EXPECT_EQ(readFrom(settings, &warnings), choices);
    EXPECT_TRUE(warnings.empty());

    // The store still holds -20 and 40 from the first write. If write() only skipped a missing
    // place, the old one would come back with the next read.
    choices.window->x.reset();
    choices.window->y.reset();
    choices.write(settings);
    EXPECT_FALSE(settings.hasKey("WindowX")) << "a window with no place says none";
    EXPECT_EQ(readFrom(settings), choices);
}

TEST(ZUDesktopSettingsTest, ABadValueFallsBackAloneWithAWarningAndIsWrittenOver) {
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"MusicVolume", "11"},   {"MusicVolume", "-1"},   {"MusicVolume", "loud"},
        {"EffectsVolume", "5x"}, {"EffectsVolume", ""},   {"EffectsVolume", " 5"},
        {"Fullscreen", "yes"},   {"Fullscreen", "1"},     {"TouchControls", "sometimes"},
        {"WindowWidth", "12"},   {"WindowHeight", "big"}, {"WindowX", "far"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // Everything else is set to a good value that is not its default.
        engine::MemorySettings settings;
        settings.setString("MusicVolume", "3");
        settings.setString("EffectsVolume", "4");
        settings.setString("Fullscreen", "true");
        settings.setString("TouchControls", "always");
        settings.setString("WindowWidth", "800");
        settings.setString("WindowHeight", "600");
        settings.setString("WindowX", "10");
        settings.setString("WindowY", "20");
        settings.setString("KeyJump2", "C");
        // Set last, so that it replaces the good value given to the same key above.
        settings.setString(c.key, c.value);

        std::vector<std::string> warnings;
        const ZUDesktopSettings read = readFrom(settings, &warnings);
        // One bad value gives exactly one warning, and that warning names its key.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.key), std::string::npos) << warnings[0];
        const std::string key = c.key;
        const ZUDesktopSettings defaults;
        EXPECT_EQ(read.musicVolume, key == "MusicVolume" ? defaults.musicVolume : 3);
        EXPECT_EQ(read.effectsVolume, key == "EffectsVolume" ? defaults.effectsVolume : 4);
        // The good value is true and the default false, so only the Fullscreen cases read false.
        EXPECT_EQ(read.fullscreen, key != "Fullscreen");
        EXPECT_EQ(read.touchControls,
                  key == "TouchControls" ? ZUTouchControls::Auto : ZUTouchControls::Always);
        // Only the second key is saved; the first keeps its default X.
        EXPECT_EQ(read.keys.describe(engine::GameButton::Jump), "X OR C");
        // Width and height are needed together, so a bad one drops the window along with its
        // place. A bad WindowX loses only that coordinate: the size stays 800 by 600.
        if (key == "WindowWidth" || key == "WindowHeight") {
            EXPECT_FALSE(read.window) << "a size that cannot be used drops the window";
        } else {
            ASSERT_TRUE(read.window);
            EXPECT_EQ(read.window->width, 800);
            EXPECT_EQ(read.window->x.has_value(), key != "WindowX");
        }

        // Written back, the bad value is gone and the file reads clean.
        read.write(settings);
        std::vector<std::string> again;
        EXPECT_EQ(readFrom(settings, &again), read);
        EXPECT_TRUE(again.empty());
    }
}

}  // namespace
