/*
 * Runs a throwing cycle on one timer. update compares _throwTimer with the interval, switches
 * between the idle and throwing frames, and puts a new leaf into the world at the monkey's cell.
 * The leaf aims itself as it enters, so nothing about the player is needed here.
 */
#include "objects/enemies/ZUObjectBaddieMonkey.h"

#include "engine/platform/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SpriteFrameCache.h"
#include "objects/enemies/ZUObjectBaddieMonkeyLeaf.h"
#include "world/ZUObjectTypeTable.h"
#include "world/ZUWorld.h"

ZUObjectBaddieMonkey* ZUObjectBaddieMonkey::create() {
    return engine::make<ZUObjectBaddieMonkey>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeBaddieMonkey, ZUObjectBaddieMonkey)

bool ZUObjectBaddieMonkey::init() {
    if (!ZUObject::init()) {
        return false;
    }
    _throwInterval = kThrowInterval;
    return true;
}

engine::Size ZUObjectBaddieMonkey::sizeInSubBlocks() const {
    return {2.0f, 3.0f};
}

std::vector<std::string> ZUObjectBaddieMonkey::eligibleTextures() const {
    return {kIdleFrame};
}

bool ZUObjectBaddieMonkey::shouldAquireLocalSubBlockAsSolid(int, int) const {
    return false;
}

void ZUObjectBaddieMonkey::update(float dt) {
    // With an interval of 3 this holds from just past one second and repeats until the throw. On
    // the throwing update itself the throwing frame is set afterwards and wins.
    if (_throwTimer > _throwInterval / 3.0f) {
        setTextureIndex(0);
    }
    if (_throwTimer > _throwInterval) {
        // If the frame is not found, the monkey throws with the look it has.
        if (engine::SpriteFrame* frame =
                engine::SpriteFrameCache::instance().getSpriteFrameByName(kThrowFrame)) {
            setSpriteFrame(frame);
        }
        ZUObjectBaddieMonkeyLeaf* leaf = ZUObjectBaddieMonkeyLeaf::create();
        if (leaf != nullptr && _gameScene != nullptr) {
            _gameScene->attachObject(leaf, positionInSubBlocks());
        }
        _throwTimer = 0.0f;
        engine::Platform::instance().audio().playEffect(kThrowSound, false, 1.0f, 0.0f, 1.0f);
    }
    // Added after the checks, so a new monkey waits a whole interval before its first leaf.
    _throwTimer += dt;
}
