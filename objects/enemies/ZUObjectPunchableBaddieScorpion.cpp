/*
 * Adds a floor test to the pacing walk. Each update first takes the pacing step, which may already
 * have turned the object at a wall, then moveAfterPacing examines the row just under it. The first
 * cell there that is neither solid nor the top of a ladder turns it round.
 */
#include "objects/enemies/ZUObjectPunchableBaddieScorpion.h"

#include <cmath>

#include "world/ZUGridView.h"
#include "world/ZUObjectTypeTable.h"
#include "world/ZUWorld.h"

ZUObjectPunchableBaddieScorpion* ZUObjectPunchableBaddieScorpion::create() {
    return engine::make<ZUObjectPunchableBaddieScorpion>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypePunchableBaddieScorpion, ZUObjectPunchableBaddieScorpion)

bool ZUObjectPunchableBaddieScorpion::init() {
    if (!ZUObjectpunchablebaddiepacing::init()) {
        return false;
    }
    // The base initialisation sets no speed, so without this the scorpion would stand still.
    _paceSpeed = kPaceSpeed;
    return true;
}

engine::Size ZUObjectPunchableBaddieScorpion::sizeInSubBlocks() const {
    return {2.0f, 2.0f};
}

std::vector<std::string> ZUObjectPunchableBaddieScorpion::eligibleTextures() const {
    return {"Scorpion00.png"};
}

std::vector<std::string> ZUObjectPunchableBaddieScorpion::patrolAnimationFrameNames() const {
    return {"Scorpion00.png", "Scorpion01.png"};
}

void ZUObjectPunchableBaddieScorpion::moveAfterPacing() {
    if (_gameScene == nullptr) {
        return;
    }
    const ZUGridView& grid = _gameScene->gridView();
    const engine::Vec2 cell = positionInSubBlocks();
    const engine::Size size = sizeInSubBlocks();
    const int column = ZUGridView::wholeCells(cell.x);
    const int below = ZUGridView::wholeCells(cell.y) + ZUGridView::wholeCells(size.height);
    // Its own columns and the one right of it, whichever way it walks.
    for (int i = 0; i <= ZUGridView::wholeCells(size.width); ++i) {
        // With a width of 2 in column 5 this tests columns 5, 6 and 7. A cell the grid does not
        // have counts as a gap unless the ladder test accepts it.
        const ZUSubBlock* floor = grid.subBlock(column + i, below);
        if ((floor != nullptr && floor->_isSolid) ||
            subBlockBelongsToLadderPiece(engine::Vec2(float(column + i), float(below)))) {
            continue;
        }
        // Halves away from zero, onto whole columns.
        setPositionX(ZUGridView::kSubBlockSize *
                     std::round(getPositionX() / ZUGridView::kSubBlockSize));
        // _framesSinceTurn is left alone, so a turn at a ledge neither waits for the gap between
        // wall turns nor restarts it. The picture was set by the pacing step for the old
        // direction, hence the flip here.
        _paceSpeed = -_paceSpeed;
        setFlippedX(!isFlippedX());
        // One gap is enough: carrying on to a second gap would reverse the speed again.
        return;
    }
}

bool ZUObjectPunchableBaddieScorpion::subBlockBelongsToLadderPiece(const engine::Vec2& cell) const {
    return _gameScene != nullptr && _gameScene->isTopOfLadder(ZUGridView::wholeCells(cell.x),
                                                              ZUGridView::wholeCells(cell.y));
}
