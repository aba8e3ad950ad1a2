#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "EngineTest.h"
#include "engine/input/GameButtons.h"
#include "engine/null/MemorySettings.h"
#include "engine/null/NullReviewPrompt.h"
#include "engine/null/RecordingAudio.h"
#include "engine/null/RecordingLog.h"
#include "engine/platform/Files.h"
#include "engine/platform/LocalFiles.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/support/ZUTestGameState.h"

// The base of the game's fixtures: a clean director and game state before and after every
// test, and a platform of stand-ins whose calls a test can read (settings in memory, recorded
// sound and log, a review prompt that declines). Files come from the working folder until a
// fixture names its own.
class ZUGameTest : public EngineTest {
protected:
    static constexpr const char* kSheet = "res/InGameGFX/GameSprites.plist";

    void SetUp() override {
        EngineTest::SetUp();
        installPlatform();
        ZUTestGameState::reset();
        setUpGame();
    }

    // What a fixture sets up on every fresh start (its files, sheet and window).
    virtual void setUpGame() {}

    void TearDown() override {
        ZUTestGameState::reset();
        EngineTest::TearDown();
        engine::Platform::instance().reset();
    }

    // A clean director, platform and game state, set up as for a new test: for the next case
    // of a table.
    void restart() {
        ZUTestGameState::reset();
        engine::Director::instance().reset();
        engine::Platform::instance().reset();
        installPlatform();
        ZUTestGameState::reset();
        setUpGame();
    }

    void installPlatform() {
        engine::Platform& platform = engine::Platform::instance();
        auto settings = std::make_unique<engine::MemorySettings>();
        _settings = settings.get();
        platform.setSettings(std::move(settings));
        auto audio = std::make_unique<engine::RecordingAudio>();
        _audio = audio.get();
        platform.setAudio(std::move(audio));
        auto log = std::make_unique<engine::RecordingLog>();
        _log = log.get();
        platform.setLog(std::move(log));
        auto prompt = std::make_unique<engine::NullReviewPrompt>();
        _prompt = prompt.get();
        platform.setReviewPrompt(std::move(prompt));
    }

    static void useFiles(std::unique_ptr<engine::Files> files) {
        engine::Platform::instance().setFiles(std::move(files));
    }
    static void useFiles(const std::string& root) {
        useFiles(std::make_unique<engine::LocalFiles>(root));
    }

    // The frames of the sprite sheet under the files' root; how many there are.
    static size_t loadSheet() {
        return engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);
    }

    // The built res/ with its sprite sheet, at the design size that shows a 32 × 24 room at
    // one point a pixel: what the object fixtures lay their rooms out in.
    static void useBuiltGameAtUnitScale() {
        useFiles(std::filesystem::path(BOPWICK_RES_DIR).parent_path().string());
        ASSERT_GT(loadSheet(), 0u);
        engine::Director::instance().setDesignSize(engine::Size(512, 384));
    }

    // Whether the sprite shows the sheet's frame `frame` now.
    static bool shows(const engine::Sprite& sprite, const std::string& frame) {
        return sprite.isFrameDisplayed(
            engine::SpriteFrameCache::instance().getSpriteFrameByName(frame));
    }

    // Frames as the game runs them: the HUD reads the buttons, then everything moves.
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Director::instance().stepFrame();
            engine::GameButtons::instance().endFrame();
        }
    }

    // A key held and let go, one key per button.
    static void press(engine::GameButton button) {
        engine::GameButtons::instance().press(button, engine::InputSource::Keyboard,
                                              int64_t(button));
    }
    static void release(engine::GameButton button) {
        engine::GameButtons::instance().release(button, engine::InputSource::Keyboard,
                                                int64_t(button));
    }

    engine::MemorySettings* _settings = nullptr;
    engine::RecordingAudio* _audio = nullptr;
    engine::RecordingLog* _log = nullptr;
    engine::NullReviewPrompt* _prompt = nullptr;
};
