/*
 * Keeps a flame in place, in front of its neighbours, and mirrors its picture each time a timer
 * fills.
 */
#include "objects/hazards/ZUObjectDeathBoundFlame.h"

#include "world/ZUObjectTypeTable.h"

ZUObjectDeathBoundFlame* ZUObjectDeathBoundFlame::create() {
    return engine::make<ZUObjectDeathBoundFlame>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeDeathBoundFlame, ZUObjectDeathBoundFlame)

std::vector<std::string> ZUObjectDeathBoundFlame::eligibleTextures() const {
    return {kFrame};
}

void ZUObjectDeathBoundFlame::onEnter() {
    zuobjectdeathbound::onEnter();
    setLocalZOrder(kZOrder);
}

void ZUObjectDeathBoundFlame::update(float dt) {
    if (_flipTimer < kFlipPeriod) {
        _flipTimer += dt;
    } else {
        // Time beyond the period is dropped, and this frame's dt is not counted either.
        _flipTimer = 0.0f;
        setFlippedX(!isFlippedX());
    }
}
