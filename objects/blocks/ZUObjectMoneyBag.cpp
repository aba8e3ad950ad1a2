/*
 * Makes a coin that counts as punched from the start, so the inherited touch code gives it out at
 * once. The eased spin runs on the child _spinHelper, and update samples that child's x scale into
 * the coin at intervals. The base update then flies a taken coin to its counter.
 */
#include "objects/blocks/ZUObjectMoneyBag.h"

#include <cmath>

#include "engine/actions/EaseInOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "world/ZUObjectTypeTable.h"

ZUObjectMoneyBag* ZUObjectMoneyBag::create() {
    return engine::make<ZUObjectMoneyBag>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeMoneyBag, ZUObjectMoneyBag)

bool ZUObjectMoneyBag::init() {
    if (!ZUObjectPunchableMoney::init()) {
        return false;
    }
    _punchState = kPunchStatePunched;
    _spinHelper = engine::Sprite::create();
    if (_spinHelper == nullptr) {
        return false;
    }
    addChild(_spinHelper);
    return true;
}

std::vector<std::string> ZUObjectMoneyBag::eligibleTextures() const {
    return {kFrame};
}

bool ZUObjectMoneyBag::shouldAquireLocalSubBlockAsSolid(int, int) const {
    return false;
}

bool ZUObjectMoneyBag::gotPunched() {
    return false;
}

void ZUObjectMoneyBag::onEnter() {
    ZUObjectPunchableMoney::onEnter();
    setLocalZOrder(kZOrder);
    // Entering again must not stack a second endless spin on the helper.
    if (_spinHelper->getNumberOfRunningActions() == 0) {
        auto half = [](float scaleX) {
            return engine::EaseInOut::create(
                engine::ScaleTo::create(kHalfSpinDuration, scaleX, 1.0f), kSpinEaseRate);
        };
        _spinHelper->runAction(
            engine::RepeatForever::create(engine::Sequence::create({half(-1.0f), half(1.0f)})));
    }
}

void ZUObjectMoneyBag::update(float dt) {
    // Sampling stops once the coin is taken, or it would overwrite the x part of the taken scale.
    if (!_isFlyingToHud) {
        if (_spinFrameCounter < 1.0f) {
            _spinFrameCounter = float(double(_spinFrameCounter) + kSpinCounterStep);
        } else {
            float scaleX = _spinHelper->getScaleX();
            // A sample of 0.05 becomes 0.125 and -0.05 becomes -0.125, so the mirrored half of the
            // turn stays mirrored.
            if (std::fabs(scaleX) < kThinnest) {
                scaleX = std::copysign(kThinnest, scaleX);
            }
            setScaleX(scaleX);
            _spinFrameCounter = 0.0f;
        }
    }
    ZUObjectPunchableMoney::update(dt);
}
