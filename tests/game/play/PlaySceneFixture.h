#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "EngineTest.h"
#include "app/ZUGlobalData.h"
#include "engine/base/RefPtr.h"
#include "engine/input/GameButtons.h"
#include "engine/null/MemorySettings.h"
#include "engine/null/RecordingAudio.h"
#include "engine/null/RecordingLog.h"
#include "engine/platform/LocalFiles.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "level/BWLevel.h"
#include "level/BWObjDesc.h"
#include "level/BWRoom.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScenePlay.h"
#include "scenes/ZUSceneTransition.h"

// Running play scenes on the game's 640 × 360 window, where a sideways room is scaled by
// 360 / 384 = 0.9375, with the player's real boxes (the sheet of tests/data/player: standing
// 25 × 41, motorbike 48 × 48), settings in memory, recorded sound and log. Rooms are empty,
// built in code; a level, when a test needs one, is a file name with rooms added in code.
class PlaySceneFixture : public EngineTest {
protected:
    static constexpr float kScale = 0.9375f;
    static constexpr float kCell = 16.0f;

    void SetUp() override {
        EngineTest::SetUp();
        setUpPlatform();
    }

    void TearDown() override {
        dropLevels();
        engine::GameButtons::instance().reset();
        EngineTest::TearDown();
        engine::Platform::instance().reset();
    }

    // A clean director, platform and game state for the next case of a table.
    void restart() {
        dropLevels();
        engine::Director::instance().reset();
        engine::Platform::instance().reset();
        setUpPlatform();
    }

    void setUpPlatform() {
        engine::Platform& platform = engine::Platform::instance();
        platform.setFiles(std::make_unique<engine::LocalFiles>(BOPWICK_TEST_DATA "/player"));
        platform.setSettings(std::make_unique<engine::MemorySettings>());
        auto audio = std::make_unique<engine::RecordingAudio>();
        _audio = audio.get();
        platform.setAudio(std::move(audio));
        auto log = std::make_unique<engine::RecordingLog>();
        _log = log.get();
        platform.setLog(std::move(log));
        engine::GameButtons::instance().reset();
        ASSERT_GT(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(
                      "res/InGameGFX/GameSprites.plist"),
                  0u);
        engine::Director::instance().setDesignSize(engine::Size(640, 360));
        dropLevels();
        ZUGlobalData::getInstance()->resetGlobals();
    }

    static void dropLevels() {
        // Twice: the game state keeps the previous level too.
        ZUGlobalData::getInstance()->setCurrentLevel(nullptr);
        ZUGlobalData::getInstance()->setCurrentLevel(nullptr);
    }

    // An empty room of `width` × `height` cells (an inactive block in its far corner sizes
    // it), its start cell at (4, 18).
    static engine::RefPtr<BWRoom> emptyRoom(int width, int height, int scroll = 8) {
        engine::RefPtr<BWRoom> room = BWRoom::create();
        room->_scrollDirection = scroll;
        room->_flipX = false;
        room->_startupPlayerSubblockPosition = engine::Vec2(4, 18);
        BWObjDesc* sizer = BWObjDesc::create();
        sizer->_type = 1;
        sizer->_subBlockCoord = engine::Vec2(float(width - 2), float(height - 2));
        sizer->_isActive = false;
        room->_objDescs.pushBack(sizer);
        return room;
    }

    // The current level: `rooms` in file order under `filename`, which names no file.
    static BWLevel* currentLevel(const std::string& filename,
                                 std::initializer_list<BWRoom*> rooms) {
        BWLevel* level = BWLevel::levelWithFilename(filename);
        for (BWRoom* room : rooms) {
            room->_index = int(level->_rooms.size());
            level->_rooms.pushBack(room);
        }
        ZUGlobalData::getInstance()->setCurrentLevel(level);
        return level;
    }

    // The room's play scene, running: entered, its player alive and no transition going on.
    static ZUGameScenePlay* play(BWRoom* room) {
        ZUGameScenePlay* scene = ZUGameScenePlay::sceneWithRoom(room);
        if (scene != nullptr) {
            engine::Director::instance().runWithScene(scene);
        }
        return scene;
    }

    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Director::instance().stepFrame();
            engine::GameButtons::instance().endFrame();
        }
    }

    static engine::Scene* runningScene() { return engine::Director::instance().getRunningScene(); }

    // The room change on show, or null.
    static ZUSceneTransition* roomChange() {
        return dynamic_cast<ZUSceneTransition*>(runningScene());
    }

    engine::RecordingAudio* _audio = nullptr;
    engine::RecordingLog* _log = nullptr;
};
