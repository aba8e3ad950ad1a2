#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "EngineTest.h"
#include "app/ZUApplication.h"
#include "app/ZUGlobalData.h"
#include "engine/input/GameButtons.h"
#include "engine/null/MemorySettings.h"
#include "engine/null/NullReviewPrompt.h"
#include "engine/null/RecordingAudio.h"
#include "engine/null/RecordingLog.h"
#include "engine/platform/LocalFiles.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SdlImage.h"
#include "engine/sdl/SdlRenderer.h"
#include "hud/ZUHudLayer.h"
#include "level/BWLevel.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScenePlay.h"

// The built game assets, with the level files taken from tests/data/play (the game's own
// levels are not written yet).
class PlayFiles : public engine::LocalFiles {
public:
    PlayFiles() : LocalFiles(std::string(BOPWICK_RES_DIR) + "/..") {}

    std::string fullPath(const std::string& name) const override {
        if (name.starts_with("res/Levels/")) {
            return BOPWICK_TEST_DATA "/play/" + name;
        }
        return LocalFiles::fullPath(name);
    }
};

// The application started headless on a 1280 × 720 frame (a 640 × 360 window) through the
// software renderer, with settings in memory, recorded sound and a prompt that declines.
class PlayFixture : public EngineTest {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Platform& platform = engine::Platform::instance();
        platform.setFiles(std::make_unique<PlayFiles>());
        auto settings = std::make_unique<engine::MemorySettings>();
        _settings = settings.get();
        platform.setSettings(std::move(settings));
        auto audio = std::make_unique<engine::RecordingAudio>();
        _audio = audio.get();
        platform.setAudio(std::move(audio));
        auto prompt = std::make_unique<engine::NullReviewPrompt>();
        _prompt = prompt.get();
        platform.setReviewPrompt(std::move(prompt));
        auto log = std::make_unique<engine::RecordingLog>();
        _log = log.get();
        platform.setLog(std::move(log));
        engine::GameButtons::instance().reset();
        resetGame();

        _renderer = engine::SdlRenderer::createHeadless(kWidth, kHeight);
        ASSERT_NE(_renderer, nullptr);
        engine::Director::instance().setRenderer(_renderer.get());
    }

    void TearDown() override {
        engine::GameButtons::instance().reset();
        ZUGlobalData::getInstance()->setCurrentLevel(nullptr);
        ZUGlobalData::getInstance()->setCurrentLevel(nullptr);
        engine::Director& director = engine::Director::instance();
        director.reset();  // drops the textures before their renderer goes
        director.setRenderer(nullptr);
        _renderer.reset();
        engine::Platform::instance().reset();
        EngineTest::TearDown();
    }

    static void resetGame() {
        ZUGlobalData* globals = ZUGlobalData::getInstance();
        globals->setCurrentLevel(nullptr);
        globals->setCurrentLevel(nullptr);
        globals->resetGlobals();
    }

    void launch() {
        ASSERT_TRUE(_app.applicationDidFinishLaunching(engine::Size(2 * kWidth, 2 * kHeight)));
    }

    // The play scene on show, or null (during a transition, say).
    static ZUGameScenePlay* playScene() {
        return dynamic_cast<ZUGameScenePlay*>(engine::Director::instance().getRunningScene());
    }

    static BWRoom* room(size_t index) {
        return ZUGlobalData::getInstance()->_currentLevel->_rooms.at(index);
    }

    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Director::instance().stepFrame();
            engine::GameButtons::instance().endFrame();
        }
    }

    // Steps until `done` holds, at most `limit` frames; answers whether it came.
    template <class Condition>
    static bool stepUntil(Condition done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            step();
        }
        return done();
    }

    static void hold(engine::GameButton button) {
        engine::GameButtons::instance().press(button, engine::InputSource::Replay);
    }
    static void letGo(engine::GameButton button) {
        engine::GameButtons::instance().release(button, engine::InputSource::Replay);
    }

    engine::SdlImage frame(const std::string& savedAs = {}) {
        if (!savedAs.empty()) {
            _renderer->saveLastFrame(savedAs);
        }
        std::optional<engine::SdlImage> image = _renderer->readLastFrame();
        return image ? *image : engine::SdlImage();
    }

    // A room's clear colour as the renderer writes it.
    static engine::SdlImage::Pixel clearPixel(const BWRoom* room) {
        auto byte = [](float c) { return uint8_t(c * 255.0f + 0.5f); };
        const engine::ColorRGBA& c = room->_backgroundClearColor;
        return engine::SdlImage::Pixel{byte(c.r), byte(c.g), byte(c.b), 255};
    }

    static testing::AssertionResult near(const engine::SdlImage::Pixel& actual,
                                         const engine::SdlImage::Pixel& expected) {
        auto off = [](uint8_t a, uint8_t e) { return std::abs(int(a) - int(e)) > 1; };
        if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
            return testing::AssertionFailure() << actual << " is not " << expected;
        }
        return testing::AssertionSuccess();
    }

    ZUApplication _app;
    std::unique_ptr<engine::SdlRenderer> _renderer;
    engine::MemorySettings* _settings = nullptr;
    engine::RecordingAudio* _audio = nullptr;
    engine::NullReviewPrompt* _prompt = nullptr;
    engine::RecordingLog* _log = nullptr;
};
