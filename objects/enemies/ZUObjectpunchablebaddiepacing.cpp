/*
 * Walks an enemy sideways by a fixed amount each frame, moves its claim on the grid along with it
 * and reverses it at walls and room edges. The species' own motion then runs on the position and
 * cells the pacing step has left. The falling helpers are separate from that step: fallStep moves
 * the object, asks isFreeBelow about the row beneath and either speeds up the fall or snaps to a
 * row.
 */
#include "objects/enemies/ZUObjectpunchablebaddiepacing.h"

#include <cmath>

#include "world/ZUGravity.h"
#include "world/ZUGridView.h"
#include "world/ZUWorld.h"
#include "world/ZUWorldPlayer.h"

ZUObjectpunchablebaddiepacing* ZUObjectpunchablebaddiepacing::create() {
    return engine::make<ZUObjectpunchablebaddiepacing>();
}

bool ZUObjectpunchablebaddiepacing::init() {
    if (!ZUObjectPunchableBaddie::init()) {
        return false;
    }
    _framesSinceTurn = kFramesSinceTurnAtStart;
    _wallScanRows = ZUGridView::wholeCells(sizeInSubBlocks().height);
    return true;
}

void ZUObjectpunchablebaddiepacing::update(float) {
    pacingStep();
    moveAfterPacing();
}

const ZUGridView::Cells* ZUObjectpunchablebaddiepacing::playerCells() const {
    if (_player == nullptr || _player->playerObject() == nullptr) {
        return nullptr;
    }
    return &_player->playerObject()->_subBlocks;
}

bool ZUObjectpunchablebaddiepacing::isPlayerCell(const ZUSubBlock* cell) const {
    const ZUGridView::Cells* cells = playerCells();
    return cell != nullptr && cells != nullptr && cells->contains(cell);
}

void ZUObjectpunchablebaddiepacing::pacingStep() {
    setPositionX(getPositionX() + _paceSpeed);
    // The old cells are given up before the new ones are claimed, so the object's claim follows
    // its position.
    detachFromGrid();
    const engine::Vec2 cell = positionInSubBlocks();
    attachToGridAtCoord(cell);
    if (_gameScene == nullptr) {
        return;
    }

    bool blocked = false;
    // With no rows to scan, the room's edges are ignored too, and the object keeps its direction.
    if (_wallScanRows >= 1) {
        const ZUGridView& grid = _gameScene->gridView();
        const engine::Size size = sizeInSubBlocks();
        const int column = ZUGridView::wholeCells(cell.x);
        const int row = ZUGridView::wholeCells(cell.y);
        const int width = ZUGridView::wholeCells(size.width);
        const ZUGridView::Cells* player = playerCells();
        // The edge tests come first, so the scans run only on columns inside the room. In a room
        // 20 cells wide, an object 2 wide is blocked from column 18 on, as 18 + 2 reaches 20.
        blocked = column < 0 || float(column + width) >= grid.sizeInSubBlocks().width ||
                  grid.anySolidInColumn(column, row, _wallScanRows, player) ||
                  grid.anySolidInColumn(column + width, row, _wallScanRows, player);
    }
    // A turned object can still overlap the wall's column for some frames; without the wait it
    // would flip back and forth there. The counter restarts at 0, so the next turn can come on the
    // 28th frame after this one at the earliest.
    if (blocked && _framesSinceTurn >= kFramesBetweenTurns) {
        _paceSpeed = -_paceSpeed;
        _framesSinceTurn = 0;
    } else {
        ++_framesSinceTurn;
    }
    // The pictures face right.
    setFlippedX(_paceSpeed < 0.0f);
}

bool ZUObjectpunchablebaddiepacing::isFreeBelow() const {
    if (_gameScene == nullptr) {
        return true;
    }
    const ZUGridView& grid = _gameScene->gridView();
    const engine::Size size = sizeInSubBlocks();
    // The anchor unscaled: the enemies' pictures are one pixel a point.
    const engine::Vec2 anchor = getAnchorPointInPoints();
    const engine::Vec2& position = getPosition();
    // Rounding up skips a column the left edge has partly left: with cells of 16 points, an edge
    // at 33 gives 33 / 16 = 2.06, so column 3.
    const int firstColumn =
        ZUGridView::wholeCells(std::ceil((position.x - anchor.x) / ZUGridView::kSubBlockSize));
    // Positions run negative down the room, so negating y gives a depth that grows with the row
    // number.
    const int row = ZUGridView::wholeCells((-position.y - anchor.y) / ZUGridView::kSubBlockSize) +
                    ZUGridView::wholeCells(size.height);
    bool free = true;
    for (int i = 0; i < ZUGridView::wholeCells(size.width); ++i) {
        const ZUSubBlock* cell = grid.subBlock(firstColumn + i, row);
        const bool solid = cell != nullptr && cell->_isSolid;
        // After a solid cell, only a cell of the player can make the result free again. Floor then
        // player is free, player then floor is not, and floor then an empty cell stays not free.
        if (!(free && !solid)) {
            free = isPlayerCell(cell);
        }
    }
    return free;
}

// The move uses the speed from the previous frame, and the row is tested at the new height. On
// landing, _verticalSpeed keeps its value.
bool ZUObjectpunchablebaddiepacing::fallStep() {
    setPositionY(getPositionY() + _verticalSpeed);
    if (isFreeBelow()) {
        _verticalSpeed = ZUGravity::fall(_verticalSpeed);
        return true;
    }
    snapUpToRow();
    return false;
}

void ZUObjectpunchablebaddiepacing::snapUpToRow() {
    // With cells of 16 points, y = -37 gives ceil(-2.31) = -2 and so -32; a y already on a
    // multiple does not move.
    setPositionY(std::ceil(getPositionY() / ZUGridView::kSubBlockSize) * ZUGridView::kSubBlockSize);
}
