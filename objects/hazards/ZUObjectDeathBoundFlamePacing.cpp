/*
 * Dresses the scorpion's walk, with its wall and ledge turns, as a flame that refuses punches and
 * is drawn in front of its neighbours.
 */
#include "objects/hazards/ZUObjectDeathBoundFlamePacing.h"

#include "world/ZUObjectTypeTable.h"

ZUObjectDeathBoundFlamePacing* ZUObjectDeathBoundFlamePacing::create() {
    return engine::make<ZUObjectDeathBoundFlamePacing>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeDeathBoundFlamePacing, ZUObjectDeathBoundFlamePacing)

bool ZUObjectDeathBoundFlamePacing::init() {
    if (!ZUObjectPunchableBaddieScorpion::init()) {
        return false;
    }
    // Must follow the scorpion's initialisation, which stores its own slower speed in the same
    // field.
    _paceSpeed = kPaceSpeed;
    return true;
}

std::vector<std::string> ZUObjectDeathBoundFlamePacing::eligibleTextures() const {
    return {"Flame00.png"};
}

std::vector<std::string> ZUObjectDeathBoundFlamePacing::patrolAnimationFrameNames() const {
    return {"Flame00.png", "Flame01.png"};
}

bool ZUObjectDeathBoundFlamePacing::gotPunched() {
    return false;
}

void ZUObjectDeathBoundFlamePacing::onEnter() {
    ZUObjectPunchableBaddieScorpion::onEnter();
    // Set again on each entry, after the base class has done its own entry work.
    setLocalZOrder(kZOrder);
}
