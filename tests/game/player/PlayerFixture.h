#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/GameButtons.h"
#include "engine/scene/Director.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZURecordingWorld.h"
#include "game/support/ZUTestRoom.h"
#include "hud/ZUHudLayer.h"
#include "level/BWRoom.h"
#include "player/ZUObjectPlayer.h"

// Hand-made grids ('#' solid, anything else free, row 0 first) in a 512 × 384 window, where
// the room layer has scale 1. The room notes every death asked of it and, as dying does,
// stops the player. The player's frames come from tests/data/player at the sizes of the
// game's sheet (standing 25 × 41, ducking 25 × 32, swimming 41 × 25). Input goes through a
// real HUD, pressed with the keyboard's game buttons.
// A room 32 cells wide with a floor two rows thick whose top is row 6 (y = −96).
inline const std::vector<std::string> kFloor = {
    "................................",  //
    "................................",  //
    "................................",  //
    "................................",  //
    "................................",  //
    "................................",  //
    "################################",  // row 6, top y = −96
    "################################",  //
};

class PlayerFixture : public ZUGameTest {
protected:
    static constexpr float kCell = 16.0f;

    void setUpGame() override {
        useFiles(BOPWICK_TEST_DATA "/player");
        ASSERT_GT(loadSheet(), 0u);
        engine::Director::instance().setDesignSize(engine::Size(512, 384));
    }

    void TearDown() override {
        _scene = nullptr;
        ZUGameTest::TearDown();
    }

    // The room of `rows`, with a HUD; not running yet.
    ZURecordingWorld* grid(const std::vector<std::string>& rows) {
        _room = ZUTestRoom::fromRows(rows);
        _scene = ZURecordingWorld::create(_room.get());
        ZUTestRoom::markCells(*_scene, rows);
        _hud = ZUHudLayer::createWithScale(1.0f);
        _scene->addChild(_hud, 2147483647);
        return _scene.get();
    }

    ZUSubBlock* cell(int c, int r) const { return ZUTestRoom::cell(*_scene, c, r); }

    // A player of `type` in the room, its box's bottom-left corner at (x, y).
    ZUObjectPlayer* addPlayer(float left, float bottom,
                              eZUObjectPlayerType type = kZUObjectPlayerTypeStandard) {
        ZUObjectPlayer* player = ZUObjectPlayer::createWithType(type);
        player->setGameSceneDelegate(_scene.get());
        player->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        player->setHudInputDelegate(_hud);
        _hud->_player = player;
        _scene->roomLayer()->addChild(player);
        const engine::Vec2 anchor = player->getAnchorPointInPoints();
        player->setPosition(left + anchor.x, bottom + anchor.y);
        _scene->_playerToStop = player;
        return player;
    }

    // Standing on the top of row `floorRow` with its left edge at x.
    ZUObjectPlayer* standOn(float left, int floorRow,
                            eZUObjectPlayerType type = kZUObjectPlayerTypeStandard) {
        return addPlayer(left, -kCell * float(floorRow), type);
    }

    void run() { engine::Director::instance().runWithScene(_scene.get()); }

    static void frames(int count) { step(count); }

    static float bottomOf(const ZUObjectPlayer* player) { return player->getBoundingBox().minY(); }
    static float leftOf(const ZUObjectPlayer* player) { return player->getBoundingBox().minX(); }
    static float rightOf(const ZUObjectPlayer* player) { return player->getBoundingBox().maxX(); }
    static float topOf(const ZUObjectPlayer* player) { return player->getBoundingBox().maxY(); }

    engine::RefPtr<BWRoom> _room;
    engine::RefPtr<ZURecordingWorld> _scene;
    ZUHudLayer* _hud = nullptr;
};
