#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "level/eZUObjectPlayerType.h"
#include "objects/ZUObject.h"
#include "world/ZUWorldPlayer.h"

// Stands in for the hero where an object asks the player interface: a plain grid object
// (the default 32 × 32 picture) that tells the form it was given and whether it lives,
// and notes what it collects, the water and ladder states objects give it and whether it
// shows the vehicle bubble. Taken out of play it pauses, as the hero does.
class ZUFakePlayer : public ZUObject, public ZUWorldPlayer {
public:
    static ZUFakePlayer* create(eZUObjectPlayerType type = kZUObjectPlayerTypeStandard,
                                bool alive = true) {
        ZUFakePlayer* player = engine::make<ZUFakePlayer>();
        if (player != nullptr) {
            player->_type = type;
            player->_alive = alive;
        }
        return player;
    }

    eZUObjectPlayerType playerType() const override { return _type; }
    bool isAlive() override { return _alive; }
    void setAlive(bool alive) override {
        _alive = alive;
        alive ? resume() : pause();
    }
    void setHitFloor(bool hitFloor) override { _hitFloor = hitFloor; }
    void setShowSuggestedVehicleBubble(bool show) override { _showsBubble = show; }
    ZUObject* playerObject() override { return this; }
    void collectItem(eZUCollectableItem item) override { _collected.push_back(item); }
    bool isInWater() const override { return _inWater; }
    void setInWater(bool inWater) override { _inWater = inWater; }
    bool canUseLadder() override { return true; }
    eZUObjectPlayer_LadderState ladderState() const override { return _ladderState; }
    void setLadderState(eZUObjectPlayer_LadderState state) override { _ladderState = state; }
    void setLadderPiece(ZUObject* piece) override { _ladderPiece = piece; }
    bool isTouchingLadder() const override { return _touchingLadder; }
    void setTouchingLadder(bool touching) override { _touchingLadder = touching; }

    eZUObjectPlayerType _type = kZUObjectPlayerTypeStandard;
    bool _alive = true;
    std::vector<eZUCollectableItem> _collected;  // in the order taken
    bool _inWater = false;
    eZUObjectPlayer_LadderState _ladderState = kZUObjectPlayer_LadderStateNone;
    ZUObject* _ladderPiece = nullptr;  // not owned
    bool _touchingLadder = false;
    bool _hitFloor = true;
    bool _showsBubble = false;
};
