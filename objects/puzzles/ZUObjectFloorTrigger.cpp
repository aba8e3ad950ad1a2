/*
 * Removes a linked object when the player steps on the pad. The link itself is the state: once
 * collidedWithPlayer has cleared it, later touches return false.
 */
#include "objects/puzzles/ZUObjectFloorTrigger.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrameCache.h"
#include "world/ZUObjectTypeTable.h"

ZUObjectFloorTrigger* ZUObjectFloorTrigger::create() {
    return engine::make<ZUObjectFloorTrigger>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeFloorTrigger, ZUObjectFloorTrigger)

bool ZUObjectFloorTrigger::init() {
    if (!ZUObject::init()) {
        return false;
    }
    // The entries are tints of this one picture.
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::instance().getSpriteFrameByName(kFrame)) {
        setSpriteFrame(frame);
    }
    return true;
}

std::vector<std::string> ZUObjectFloorTrigger::eligibleTextures() const {
    return {"199,102,51", "100,50,25"};
}

// The whole box moves up without growing, so its lower edge rises too: a pad 32 wide is shifted by
// 3.2 points.
engine::Rect ZUObjectFloorTrigger::getBoundingBox() const {
    engine::Rect box = ZUObject::getBoundingBox();
    box.origin.y += kRaise * box.size.width;
    return box;
}

bool ZUObjectFloorTrigger::collidedWithPlayer(ZUWorldPlayer*) {
    if (_entangledObject == nullptr) {
        return false;
    }
    // Through the partner's own removal, so that a group takes its members with it.
    engine::RefPtr<ZUObject> partner(_entangledObject);
    // The local reference keeps the partner alive after the pad lets go of it, so the removal that
    // follows still has a valid object.
    setEntangledObject(nullptr);
    partner->removeFromParent();
    return true;
}
