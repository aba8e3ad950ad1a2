#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Director.h"
#include "game/support/ZUFakePlayer.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZURecordingWorld.h"
#include "game/support/ZUTestRoom.h"
#include "level/BWRoom.h"
#include "objects/ZUObject.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScene.h"
#include "scenes/ZUGameScenePlay.h"

// The base of the object families' tests, over the built sheet at one point a pixel: rooms
// of descriptions run in a recording world with a fake player, or in the play scene on a
// floor with the real one.
class ZUObjectFixture : public ZUGameTest {
protected:
    using Desc = ZUTestRoom::Desc;

    void setUpGame() override {
        useBuiltGameAtUnitScale();
        _fake = ZUFakePlayer::create();
    }

    // A room 32 wide and `rows` high of `objects` (sized by an inactive block in its far
    // corner), with the cells `solid` marked; kept in _room, not running yet.
    engine::RefPtr<ZURecordingWorld> roomOf(std::initializer_list<Desc> objects, int rows = 24,
                                            const std::vector<engine::Vec2>& solid = {},
                                            int scroll = ZUTestRoom::kScrollRight,
                                            bool flipX = false) {
        engine::RefPtr<BWRoom> room = ZUTestRoom::withObjects(objects, scroll, flipX);
        room->_objDescs.pushBack(
            ZUTestRoom::desc({.x = 30, .y = float(rows - 2), .active = false}));
        _room = room;
        engine::RefPtr<ZURecordingWorld> scene = ZURecordingWorld::create(room.get());
        for (const engine::Vec2& cell : solid) {
            scene->getSubBlock(cell)->_isSolid = true;
        }
        return scene;
    }

    // The same room running for one frame: the fake player has claimed its cells at
    // `playerCell` (when given) before it runs, and every object has the fake player, or none.
    engine::RefPtr<ZURecordingWorld> runRoom(std::initializer_list<Desc> objects, int rows,
                                             const std::vector<engine::Vec2>& solid,
                                             std::optional<engine::Vec2> playerCell,
                                             bool withPlayer = true, bool flipX = false) {
        engine::RefPtr<ZURecordingWorld> scene =
            roomOf(objects, rows, solid, ZUTestRoom::kScrollRight, flipX);
        if (playerCell) {
            _fake->setGameSceneDelegate(scene.get());
            _fake->attachToGridAtCoord(*playerCell);
        }
        for (ZUObject* object : ZUTestRoom::objects<ZUObject>(*scene)) {
            object->_player = withPlayer ? _fake.get() : nullptr;
        }
        engine::Director::instance().runWithScene(scene.get());
        step();
        return scene;
    }

    // The fake player's 32 × 32 box with its centre at x and its feet at `feet`.
    void feetAt(float x, float feet) { _fake->setPosition(engine::Vec2(x, feet + 16)); }

    // A 32 × 24 room holding `objects`, then a floor of ground blocks on rows 22 and 23; the
    // player starts at (1, 19).
    static engine::RefPtr<BWRoom> roomOnFloor(std::initializer_list<Desc> objects) {
        engine::RefPtr<BWRoom> room = ZUTestRoom::withObjects(objects);
        for (int x = 0; x < 32; x += 2) {
            room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = 22}));
        }
        room->_startupPlayerSubblockPosition = engine::Vec2(1, 19);
        return room;
    }

    // The room's play scene running for two frames, its player alive at the start cell.
    static ZUGameScenePlay* playScene(BWRoom* room) {
        ZUGameScenePlay* scene = ZUGameScenePlay::sceneWithRoom(room);
        engine::Director::instance().runWithScene(scene);
        step(2);
        return scene;
    }

    // The object built from the room's description `index`, while it is in the room.
    static ZUObject* builtFrom(const ZUGameScene& scene, const BWRoom& room, size_t index) {
        for (ZUObject* object : ZUTestRoom::objects<ZUObject>(scene)) {
            if (object->_objDesc == room._objDescs[index]) {
                return object;
            }
        }
        return nullptr;
    }

    engine::RefPtr<ZUFakePlayer> _fake;
    engine::RefPtr<BWRoom> _room;
};
