/*
 * Turns a punched block into the next prize of a cycle whose position lives in ZUGlobalData,
 * shared by all such blocks. gotPunched breaks the block through the base, frees its cells and
 * stores the prize in _item. A ring or life only changes the picture, and the inherited
 * collidedWithPlayer gives it out later; a ghost replaces the block.
 */
#include "objects/blocks/ZUObjectPunchableQMark.h"

#include "objects/hazards/ZUObjectGhost.h"
#include "state/ZUGlobalData.h"
#include "world/ZUGridView.h"
#include "world/ZUObjectTypeTable.h"
#include "world/ZUWorld.h"

ZUObjectPunchableQMark* ZUObjectPunchableQMark::create() {
    return engine::make<ZUObjectPunchableQMark>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypePunchableQMark, ZUObjectPunchableQMark)

std::vector<std::string> ZUObjectPunchableQMark::eligibleTextures() const {
    return {kFrame};
}

bool ZUObjectPunchableQMark::gotPunched() {
    if (!isIntact()) {
        // A prize left standing is no longer intact, so it does not use up a punch.
        return false;
    }
    ZUObjectPunchable::gotPunched();
    detachFromGrid();

    ZUGlobalData* data = ZUGlobalData::getInstance();
    int prize = data->_qMarkPrizeIndex;
    if (prize < kZUCollectableItemRing || prize > kZUCollectableItemLife) {
        prize = kZUCollectableItemRing;  // a broken index starts the cycle over
    }
    _item = prize;
    switch (prize) {
        case kZUCollectableItemRing:
            showPrize(kRingFrame);
            break;
        case kZUCollectableItemGhost:
            releaseGhost();
            break;
        default:
            showPrize(kLifeFrame);
            break;
    }
    // Adding one leads from ring to ghost to life, which needs the three values to be consecutive;
    // life wraps to ring. Only locals are used, since releaseGhost may already have let go of this
    // block.
    data->_qMarkPrizeIndex = prize == kZUCollectableItemLife ? kZUCollectableItemRing : prize + 1;
    return true;
}

void ZUObjectPunchableQMark::showPrize(const std::string& frame) {
    setSpriteFrame(frame);
    fitPictureToCells();
}

void ZUObjectPunchableQMark::releaseGhost() {
    ZUObjectGhost* ghost = ZUObjectGhost::create();
    if (ghost != nullptr && _gameScene != nullptr) {
        // The cell whose corner is the block's centre.
        _gameScene->attachObject(ghost, engine::Vec2(getPositionX() / ZUGridView::kSubBlockSize,
                                                     -getPositionY() / ZUGridView::kSubBlockSize));
    }
    removeFromParent();
}
