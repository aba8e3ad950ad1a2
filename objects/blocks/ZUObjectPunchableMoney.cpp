/*
 * Replaces a punched block with a separate coin object that has a limited life. gotPunched runs
 * the shared breaking, frees the block's cells, attaches the bag, starts its timer and removes the
 * block. The bag's class derives from this one and takes its coin item from the init here.
 */
#include "objects/blocks/ZUObjectPunchableMoney.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Platform.h"
#include "objects/blocks/ZUObjectMoneyBag.h"
#include "world/ZUGridView.h"
#include "world/ZUObjectTypeTable.h"
#include "world/ZUWorld.h"

ZUObjectPunchableMoney* ZUObjectPunchableMoney::create() {
    return engine::make<ZUObjectPunchableMoney>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypePunchableMoney, ZUObjectPunchableMoney)

bool ZUObjectPunchableMoney::init() {
    if (!ZUObjectPunchableCollectable::init()) {
        return false;
    }
    _item = kZUCollectableItemCoin;
    _bagLifetime = kBagLifetime;
    return true;
}

std::vector<std::string> ZUObjectPunchableMoney::eligibleTextures() const {
    return {kFrame};
}

void ZUObjectPunchableMoney::playDebrisAnimation() {
    ZUObjectPunchableCollectable::playDebrisAnimation();
    engine::Platform::instance().audio().playEffect(kMoneySound);
}

bool ZUObjectPunchableMoney::gotPunched() {
    if (!isIntact()) {
        // Unlike the base version, a block that is no longer intact does not end the punch test.
        return false;
    }
    // The base calls playDebrisAnimation virtually, so the money sound plays from here.
    ZUObjectPunchable::gotPunched();
    detachFromGrid();
    ZUObjectMoneyBag* bag = ZUObjectMoneyBag::create();
    if (bag != nullptr && _gameScene != nullptr) {
        // The cell whose corner is the block's centre.
        const engine::Vec2 centre(getPositionX() / ZUGridView::kSubBlockSize,
                                  -getPositionY() / ZUGridView::kSubBlockSize);
        _gameScene->attachObject(bag, centre);
        bag->runAction(engine::Sequence::create(
            {engine::DelayTime::create(_bagLifetime), engine::RemoveSelf::create()}));
    }
    // Comes last because leaving the parent may destroy the block, whose position, room and
    // _bagLifetime are read above.
    removeFromParent();
    return true;
}
