#pragma once

#include <initializer_list>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZUTestRoom.h"
#include "level/BWLevel.h"
#include "level/BWRoom.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScenePlay.h"
#include "scenes/ZUSceneTransition.h"

// Running play scenes on the game's 640 × 360 window, where a sideways room is scaled by
// 360 / 384 = 0.9375, with the player's real boxes (the sheet of tests/data/player: standing
// 25 × 41, motorbike 48 × 48). Rooms are empty, built in code; a level, when a test needs
// one, is a file name with rooms added in code.
class PlaySceneFixture : public ZUGameTest {
protected:
    static constexpr float kScale = 0.9375f;
    static constexpr float kCell = 16.0f;

    void setUpGame() override {
        useFiles(BOPWICK_TEST_DATA "/player");
        ASSERT_GT(loadSheet(), 0u);
        engine::Director::instance().setDesignSize(engine::Size(640, 360));
    }

    // An empty room of `width` × `height` cells, its start cell at (4, 18).
    static engine::RefPtr<BWRoom> emptyRoom(int width, int height, int scroll = 8) {
        engine::RefPtr<BWRoom> room = ZUTestRoom::empty(width, height, scroll);
        room->_startupPlayerSubblockPosition = engine::Vec2(4, 18);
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

    static engine::Scene* runningScene() { return engine::Director::instance().getRunningScene(); }

    // The room change on show, or null.
    static ZUSceneTransition* roomChange() {
        return dynamic_cast<ZUSceneTransition*>(runningScene());
    }
};
