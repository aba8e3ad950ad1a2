/*
 * Shows a motionless hazard whose update does nothing but time the mirroring of its picture.
 */
#include "objects/hazards/ZUObjectDeathBoundFlame.h"

#include <new>

ZUObjectDeathBoundFlame* ZUObjectDeathBoundFlame::create() {
    return engine::make<ZUObjectDeathBoundFlame>();
}

std::vector<std::string> ZUObjectDeathBoundFlame::eligibleTextures() const {
    return {kFrame};
}

void ZUObjectDeathBoundFlame::onEnter() {
    zuobjectdeathbound::onEnter();
    setLocalZOrder(kZOrder);
}

void ZUObjectDeathBoundFlame::update(float dt) {
    // Reaching the period and turning fall in separate updates: with steps of 0.25 seconds, four
    // fill the timer and the fifth turns the picture.
    if (_flipTimer < kFlipPeriod) {
        _flipTimer += dt;
    } else {
        _flipTimer = 0.0f;
        setFlippedX(!isFlippedX());
    }
}
