#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "level/BWRoom.h"
#include "objects/ZUObject.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScene.h"

// A room scene that notes what the room's objects and player ask of the world, in order,
// and otherwise answers as a room scene does. A death can stop the player, as dying does in
// the play scene, so that a test sees the player react to its own death.
class ZURecordingWorld : public ZUGameScene {
public:
    struct RoomChange {
        BWRoom* room;
        int direction;
    };

    static ZURecordingWorld* create(BWRoom* room) {
        return engine::make<ZURecordingWorld>(&ZUGameScene::initWithRoomAbstract, room);
    }

    // An unforced death, as the play scene takes it.
    void playerDie() override { playerDieWithForce(false); }
    void playerDieWithForce(bool force) override {
        _deaths.push_back(force);
        if (_playerToStop != nullptr) {
            _playerToStop->setAlive(false);
        }
    }
    void puzzleCompleted() override { ++_puzzleCompletions; }
    void gotoNextRoom(BWRoom* room, int direction) override {
        _roomChanges.push_back({room, direction});
    }
    void enterDoor(int doorIndex) override { _doors.push_back(doorIndex); }
    ZUHudInput* hudInput() const override { return _hud; }
    bool isGameOverRoom() const override { return _isGameOverRoom; }
    void attachObject(ZUObject* object, const engine::Vec2& cell) override {
        _attached.push_back(object);
        ZUGameScene::attachObject(object, cell);
    }

    // The player a death stops; none by default.
    ZUObjectPlayer* _playerToStop = nullptr;
    // The controls doors read (not owned), and whether the room stands for the game-over
    // room; none and no by default.
    ZUHudInput* _hud = nullptr;
    bool _isGameOverRoom = false;

    std::vector<bool> _deaths;  // each death's force
    int _puzzleCompletions = 0;
    std::vector<RoomChange> _roomChanges;
    std::vector<int> _doors;
    std::vector<ZUObject*> _attached;  // not owned: the room layer holds them
};
