/*
 * Covers the gap between itself and the next wall with a row of ground blocks, then drops them
 * once a player stands near the middle. onEnterDelayed measures the gap first, since the width it
 * stores in _sizeInSubBlocks decides how many blocks are laid. collidedWithPlayer later works on
 * those same blocks, and _isSprung keeps it to one run.
 */
#include "objects/castle/ZUObjectTrapdoor.h"

#include <cmath>
#include <cstdlib>

#include "objects/terrain/ZUObject2x2.h"
#include "world/ZUGridView.h"
#include "world/ZUObjectTypeTable.h"
#include "world/ZUWorld.h"
#include "world/ZUWorldPlayer.h"

ZUObjectTrapdoor* ZUObjectTrapdoor::create() {
    return engine::make<ZUObjectTrapdoor>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeTrapdoor, ZUObjectTrapdoor)

bool ZUObjectTrapdoor::init() {
    if (!ZUObject::init()) {
        return false;
    }
    setSizeInSubBlocks(engine::Size(2.0f, 2.0f));
    return true;
}

void ZUObjectTrapdoor::onEnter() {
    ZUObject::onEnter();
    ZUGroupedObjects::hideAndCallAfterEntry(*this, 0.0f, [this] { onEnterDelayed(); });
}

engine::Size ZUObjectTrapdoor::sizeInSubBlocks() const {
    return _sizeInSubBlocks;
}

std::vector<std::string> ZUObjectTrapdoor::eligibleTextures() const {
    return ZUObject2x2::groundTextures();
}

bool ZUObjectTrapdoor::shouldAquireLocalSubBlockAsSolid(int, int) const {
    return false;
}

void ZUObjectTrapdoor::detachFromGrid() {
    ZUGroupedObjects::releaseCells(*this);
}

void ZUObjectTrapdoor::setSizeInSubBlocks(const engine::Size& size) {
    // The old width is needed here, so this comes before _sizeInSubBlocks is overwritten. The
    // position is the centre, so growth to the right moves it by half the added width: from 2 to 8
    // cells it shifts by 3 cells. The call in init adds no width and shifts nothing.
    const float widened = size.width - _sizeInSubBlocks.width;
    setPositionX(getPositionX() + widened * ZUGridView::kSubBlockSize / 2.0f);
    _sizeInSubBlocks = size;
    setContentSize(engine::Size(size.width * ZUGridView::kSubBlockSize,
                                size.height * ZUGridView::kSubBlockSize));
}

void ZUObjectTrapdoor::onEnterDelayed() {
    // Once: a second entry keeps the blocks it has. A call that comes after the room was left
    // finds no room to build in.
    if (!_groupedObjects.empty() || !isRunning() || _gameScene == nullptr) {
        return;
    }
    const engine::Vec2 cell = positionInSubBlocks();
    const ZUGridView& grid = _gameScene->gridView();
    const float roomWidth = grid.sizeInSubBlocks().width;
    const int row = int(cell.y);
    // The cell just right of the trapdoor is passed over: a wall there is grown over.
    int wall = int(cell.x + _sizeInSubBlocks.width) + 1;
    // Without a wall the search ends at the room's right edge.
    while (float(wall) < roomWidth && !grid.isSolid(wall, row)) {
        ++wall;
    }
    // Rounded down to whole blocks of two cells. From cell 4 with a width of 2 the search starts
    // at 7; a wall at 11 leaves 7 cells, so the width becomes 6 and cell 10 stays open. The search
    // starts three cells along, so from the initial width the result is at least 2.
    const float width = 2.0f * std::floor((float(wall) - cell.x) / 2.0f);
    setSizeInSubBlocks(engine::Size(width, _sizeInSubBlocks.height));
    generateGroupedObjects();
    setOpacity(0);
    // Raised last and by position alone, not through setPositionInSubBlocks, so the blocks stay
    // where they were just laid.
    setPositionY(getPositionY() + kRaise);
}

void ZUObjectTrapdoor::generateGroupedObjects() {
    const engine::Vec2 cell = positionInSubBlocks();
    const int blocks = ZUGridView::wholeCells(_sizeInSubBlocks.width) / 2;
    std::vector<ZUGroupedObjects::Member> members;
    for (int i = 0; i < blocks; ++i) {
        members.push_back(
            ZUGroupedObjects::groundBlock(_textureIndex, engine::Vec2(2.0f * float(i), 0.0f)));
    }
    _groupedObjects.make(*this, members, cell);
    alignGroupedObjects(cell);
}

void ZUObjectTrapdoor::alignGroupedObjects(const engine::Vec2& cell) {
    _groupedObjects.align(cell);
}

void ZUObjectTrapdoor::setPositionInSubBlocks(const engine::Vec2& cell) {
    ZUObject::setPositionInSubBlocks(cell);
    alignGroupedObjects(cell);
}

bool ZUObjectTrapdoor::collidedWithPlayer(ZUWorldPlayer* player) {
    if (_isSprung || player == nullptr) {
        return true;
    }
    // For a trapdoor 8 cells wide the half width is 4 cells and the reach 2 cells to either side
    // of the centre. Only the horizontal distance counts.
    const float reach = getAnchorPointInPoints().x * kSpringReach;
    if (std::fabs(getPositionX() - player->playerObject()->getPositionX()) >= reach) {
        return true;
    }
    const int count = int(_groupedObjects.size());
    for (int i = 0; i < count; ++i) {
        ZUObject* block = _groupedObjects.at(size_t(i));
        // Five blocks leave after 0.2, 0.1, 0, 0.1 and 0.2 seconds. With four, index 2 goes first
        // and the delays are 0.2, 0.1, 0 and 0.1, so the left end is last.
        const float delay = float(std::abs(count / 2 - i)) * kLeaveStep;
        block->scheduleOnce([block](float) { block->removeFromParent(); }, delay, kRemoveKey);
    }
    // Later contacts return early and do not schedule the removals again.
    _isSprung = true;
    return true;
}
