/*
 * Flies a two-cell-wide enemy to and fro on the pacing base, which calls moveAfterPacing for the
 * vertical bob.
 */
#include "objects/enemies/ZUObjectPunchableBaddieBat.h"

#include <cmath>

#include "world/ZUGridView.h"
#include "world/ZUObjectTypeTable.h"

ZUObjectPunchableBaddieBat* ZUObjectPunchableBaddieBat::create() {
    return engine::make<ZUObjectPunchableBaddieBat>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypePunchableBaddieBat, ZUObjectPunchableBaddieBat)

bool ZUObjectPunchableBaddieBat::init() {
    if (!ZUObjectpunchablebaddiepacing::init()) {
        return false;
    }
    _paceSpeed = kPaceSpeed;
    // One row more than its height: 1 + 1 = 2 rows.
    _wallScanRows = ZUGridView::wholeCells(sizeInSubBlocks().height) + 1;
    return true;
}

engine::Size ZUObjectPunchableBaddieBat::sizeInSubBlocks() const {
    return {2.0f, 1.0f};
}

std::vector<std::string> ZUObjectPunchableBaddieBat::eligibleTextures() const {
    return {"BatFrame00.png"};
}

std::vector<std::string> ZUObjectPunchableBaddieBat::patrolAnimationFrameNames() const {
    return {"BatFrame00.png", "BatFrame01.png"};
}

void ZUObjectPunchableBaddieBat::moveAfterPacing() {
    // The sine is a speed, not an offset. The phase gains 4 / 60 = 0.067 rad a frame, so the steps
    // add up to 15 × (1 − cos), between 0 and 30 points above the start.
    setPositionY(getPositionY() + std::sin(kBobFrequency * _bobTime));
    _bobTime += kBobClockStep;
}
