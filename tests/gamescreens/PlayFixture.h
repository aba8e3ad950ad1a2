#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "app/ZUApplication.h"
#include "engine/input/GameButtons.h"
#include "engine/platform/LocalFiles.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SdlImage.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZUHeadlessScreen.h"
#include "game/support/ZUTestGameState.h"
#include "hud/ZUHudLayer.h"
#include "level/BWLevel.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScenePlay.h"

// The built game assets, with the level files taken from tests/data/play: fixed levels, so
// that these screens do not move whenever the game's own levels are edited.
class PlayFiles : public engine::LocalFiles {
public:
    PlayFiles() : LocalFiles(ZUHeadlessScreen::builtRoot()) {}

    std::string fullPath(const std::string& name) const override {
        if (name.starts_with("res/Levels/")) {
            return BOPWICK_TEST_DATA "/play/" + name;
        }
        return LocalFiles::fullPath(name);
    }
};

// The application started headless on a 1280 × 720 frame (a 640 × 360 window) through the
// software renderer, with settings in memory, recorded sound and a prompt that declines.
class PlayFixture : public ZUGameTest {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    void SetUp() override {
        ZUGameTest::SetUp();
        useFiles(std::make_unique<PlayFiles>());
        ASSERT_TRUE(_screen.open(kWidth, kHeight, false));
    }

    void TearDown() override {
        _screen.close();
        ZUGameTest::TearDown();
    }

    void launch() {
        ASSERT_TRUE(_app.applicationDidFinishLaunching(engine::Size(2 * kWidth, 2 * kHeight)));
    }

    // The play scene on show, or null (during a transition, say).
    static ZUGameScenePlay* playScene() {
        return dynamic_cast<ZUGameScenePlay*>(engine::Director::instance().getRunningScene());
    }

    static BWRoom* room(size_t index) { return ZUTestGameState::currentLevel()->_rooms.at(index); }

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

    engine::SdlImage frame(const std::string& savedAs = {}) { return _screen.frame(savedAs); }

    // A room's clear colour as the renderer writes it.
    static engine::SdlImage::Pixel clearPixel(const BWRoom* room) {
        auto byte = [](float c) { return uint8_t(c * 255.0f + 0.5f); };
        const engine::ColorRGBA& c = room->_backgroundClearColor;
        return engine::SdlImage::Pixel{byte(c.r), byte(c.g), byte(c.b), 255};
    }

    static testing::AssertionResult near(const engine::SdlImage::Pixel& actual,
                                         const engine::SdlImage::Pixel& expected) {
        return ZUHeadlessScreen::near(actual, expected, false);
    }

    ZUApplication _app;
    ZUHeadlessScreen _screen;
};
