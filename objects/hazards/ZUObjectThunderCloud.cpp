/*
 * Drives a drifting cloud that drops lightning bolts and carries them along. update derives the
 * step from _cloudTime, applies it to the cloud and to the bolts in _bolts, and calls
 * spawnLightningBolt when the cloud is nearly still. A new bolt is added after that move, so it
 * first drifts in the next frame.
 */
#include "objects/hazards/ZUObjectThunderCloud.h"

#include <cmath>

#include "engine/platform/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SpriteFrameCache.h"
#include "objects/hazards/ZUObjectDeathBoundLightningBolt.h"
#include "world/ZUGridView.h"
#include "world/ZUObjectTypeTable.h"
#include "world/ZUWorld.h"

ZUObjectThunderCloud* ZUObjectThunderCloud::create() {
    return engine::make<ZUObjectThunderCloud>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeThunderCloud, ZUObjectThunderCloud)

bool ZUObjectThunderCloud::init() {
    if (!ZUObject::init()) {
        return false;
    }
    setFlippedX(true);
    // The shadow is a child, so it follows the cloud without further work. If the frame is missing
    // the cloud simply has none.
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::instance().getSpriteFrameByName(kFrame)) {
        engine::Sprite* shadow = engine::Sprite::createWithSpriteFrame(frame);
        if (shadow != nullptr) {
            shadow->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
            shadow->setPosition(kShadowOffsetX, kShadowOffsetY);
            shadow->setColor(kTint);
            addChild(shadow, -1);
        }
    }
    return true;
}

engine::Size ZUObjectThunderCloud::sizeInSubBlocks() const {
    return {4.0f, 2.0f};
}

std::vector<std::string> ZUObjectThunderCloud::eligibleTextures() const {
    return {kFrame};
}

bool ZUObjectThunderCloud::shouldAquireLocalSubBlockAsSolid(int, int) const {
    return false;
}

void ZUObjectThunderCloud::setTextureIndex(unsigned int index) {
    ZUObject::setTextureIndex(index);
    setColor(kTint);
}

void ZUObjectThunderCloud::onEnter() {
    ZUObject::onEnter();
    setLocalZOrder(1);
}

void ZUObjectThunderCloud::onExit() {
    ZUObject::onExit();
    _bolts.clear();
}

void ZUObjectThunderCloud::update(float dt) {
    // The step runs from -2.8 to 1.2 points and averages -0.8, so the cloud slips back a little
    // between surges. It is applied per call; dt only advances the phase.
    _driftStep = (kDriftBias - std::cos(2.0f * _cloudTime)) * kDriftGain;
    const engine::Vec2 step(_driftStep, 0.0f);
    setPosition(getPosition() + step);
    _cloudTime += dt;
    // Bolts that have left the room are still in the list, which is emptied only in onExit.
    for (ZUObjectDeathBoundLightningBolt* bolt : _bolts) {
        bolt->setPosition(bolt->getPosition() + step);
    }
    // The cloud is nearly still at about 0.99 s and 2.15 s, and again 3.14 s after each. The first
    // comes too soon after the start; the second drops a bolt.
    if (std::fabs(_driftStep) < kStillStep && _cloudTime - _lastBoltTime > kBoltInterval) {
        spawnLightningBolt();
        _lastBoltTime = _cloudTime;
    }
}

void ZUObjectThunderCloud::spawnLightningBolt() {
    ZUObjectDeathBoundLightningBolt* bolt = ZUObjectDeathBoundLightningBolt::create();
    if (bolt == nullptr) {
        return;
    }
    _bolts.pushBack(bolt);
    // Rows count downwards while y grows upwards, hence the minus: at 16 points a cell, a cloud at
    // (200, -48) drops its bolt at (12.5, 3).
    if (_gameScene != nullptr) {
        // From the cloud's own centre, fractions kept.
        _gameScene->attachObject(bolt, engine::Vec2(getPositionX() / ZUGridView::kSubBlockSize,
                                                    -getPositionY() / ZUGridView::kSubBlockSize));
    }
    engine::Platform::instance().audio().playEffect(kBoltSound, false, 1.0f, 0.0f, kBoltGain);
}
