/*
 * Moves a deadly plant up and down between the place it first stood and kTravel below it.
 * onFirstEnter fixes the top that update measures from, and the sign of _plantSpeed carries the
 * direction from frame to frame.
 */
#include "objects/hazards/ZUObjectDeathBoundPlant.h"

#include "world/ZUObjectTypeTable.h"

ZUObjectDeathBoundPlant* ZUObjectDeathBoundPlant::create() {
    return engine::make<ZUObjectDeathBoundPlant>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeDeathBoundPlant, ZUObjectDeathBoundPlant)

bool ZUObjectDeathBoundPlant::init() {
    if (!zuobjectdeathbound::init()) {
        return false;
    }
    _plantSpeed = kSpeed;
    return true;
}

engine::Size ZUObjectDeathBoundPlant::sizeInSubBlocks() const {
    return {2.0f, 4.0f};
}

std::vector<std::string> ZUObjectDeathBoundPlant::eligibleTextures() const {
    return {kFrame};
}

void ZUObjectDeathBoundPlant::onFirstEnter() {
    // Kept from the first entry: a plant that left its room half sunk comes back on the same
    // travel.
    _startPosition = getPosition();
}

void ZUObjectDeathBoundPlant::onEnter() {
    zuobjectdeathbound::onEnter();
    setLocalZOrder(kZOrder);
}

// At 0.6 points a frame the 48 points down take about 80 frames. At either end the position is
// clamped before the sign turns, so the last step starts from the limit itself. The top test is
// strict because the plant begins exactly at top and must sink first.
void ZUObjectDeathBoundPlant::update(float) {
    const float top = _startPosition.y;
    const float y = getPositionY();
    if (y <= top - kTravel) {
        setPositionY(top - kTravel);
        _plantSpeed = -_plantSpeed;
    } else if (y > top) {
        setPositionY(top);
        _plantSpeed = -_plantSpeed;
    }
    setPositionY(getPositionY() - _plantSpeed);
}
