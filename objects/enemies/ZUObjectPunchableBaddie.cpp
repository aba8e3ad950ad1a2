/*
 * Gives punchable enemies a patrol animation, deadly contact, and a death that scores and ends in
 * a puff. A subclass supplies its frames through patrolAnimationFrameNames; init turns them into
 * _patrolAnimation and onEnter loops it. gotPunched stops the updates and adds the score, while
 * playDebrisAnimation replaces the running actions with the puff and then removes the object.
 */
#include "objects/enemies/ZUObjectPunchableBaddie.h"

#include <cmath>

#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "state/ZUGlobalData.h"
#include "world/ZUWorld.h"
#include "world/ZUWorldPlayer.h"

ZUObjectPunchableBaddie* ZUObjectPunchableBaddie::create() {
    return engine::make<ZUObjectPunchableBaddie>();
}

bool ZUObjectPunchableBaddie::init() {
    if (!ZUObjectPunchable::init()) {
        return false;
    }
    // Asked for here and not in the constructor, where a subclass's override of
    // patrolAnimationFrameNames would not be reached yet.
    _patrolAnimation = animationOf(patrolAnimationFrameNames(), kPatrolFrameDelay);
    return true;
}

engine::Animation* ZUObjectPunchableBaddie::animationOf(const std::vector<std::string>& names,
                                                        float delay) {
    // No names means no animation, and onEnter tests for that null before it starts a patrol.
    if (names.empty()) {
        return nullptr;
    }
    std::vector<engine::SpriteFrame*> frames;
    for (const std::string& name : names) {
        engine::SpriteFrame* frame =
            engine::SpriteFrameCache::instance().getSpriteFrameByName(name);
        if (frame == nullptr) {
            // A blank frame of zero size takes the place of a missing one, so the list holds no
            // null and the animation keeps its length.
            frame = engine::SpriteFrame::create(engine::TextureCache::instance().blankWhite(),
                                                engine::Rect());
        }
        frames.push_back(frame);
    }
    return engine::Animation::create(frames, delay);
}

std::vector<std::string> ZUObjectPunchableBaddie::patrolAnimationFrameNames() const {
    return {};
}

bool ZUObjectPunchableBaddie::shouldAquireLocalSubBlockAsSolid(int, int) const {
    return false;
}

bool ZUObjectPunchableBaddie::collidedWithPlayer(ZUWorldPlayer* player) {
    // Goes first because the state is read right after it: if this call leaves the enemy punched,
    // the player is spared.
    ZUObjectPunchable::collidedWithPlayer(player);
    if (player == nullptr || _punchState == kPunchStatePunched) {
        return false;
    }
    if (_gameScene != nullptr) {
        _gameScene->playerDie();
    }
    return true;
}

bool ZUObjectPunchableBaddie::gotPunched() {
    // A second punch stops here, so the same enemy does not score twice.
    if (!isIntact()) {
        return true;
    }
    ZUObjectPunchable::gotPunched();
    unscheduleUpdate();
    const engine::Size size = sizeInSubBlocks();
    // The score is the area in cells with any fraction cut off: 2 × 3 cells give 6, 1.5 × 1.5 give
    // 2.
    ZUGlobalData::addToCount(ZUGlobalData::getInstance()->_score,
                             std::trunc(double(size.width) * double(size.height)));
    return true;
}

void ZUObjectPunchableBaddie::playDebrisAnimation() {
    engine::Platform::instance().audio().playEffect(kDeathSound, false, 1.0f, 0.0f, 1.0f);
    // The endless patrol would otherwise keep setting its own frames over the puff.
    stopAllActions();
    setColor(engine::ColorRGB::white());
    setScale(1.0f);
    std::vector<std::string> puff(std::begin(kPuffFrames), std::end(kPuffFrames));
    engine::FiniteTimeAction* show = engine::Animate::create(animationOf(puff, kPuffFrameDelay));
    // The removal is the second step of the sequence, so the object stays until the puff has
    // played through.
    runAction(
        engine::Sequence::create({show, engine::CallFunc::create([this] { removeFromParent(); })}));
}

void ZUObjectPunchableBaddie::onEnter() {
    ZUObjectPunchable::onEnter();
    // An enemy that enters again with an action still on it keeps that one and does not get a
    // second patrol on top.
    if (_patrolAnimation && getNumberOfRunningActions() == 0) {
        runAction(engine::RepeatForever::create(engine::Animate::create(_patrolAnimation.get())));
    }
}
