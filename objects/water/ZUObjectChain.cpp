#include "objects/water/ZUObjectChain.h"

#include <algorithm>
#include <cmath>

#include "world/ZUGridView.h"
#include "world/ZUObjectTypeTable.h"
#include "world/ZUWorld.h"
#include "world/ZUWorldPlayer.h"

ZUObjectChain* ZUObjectChain::create() {
    return engine::make<ZUObjectChain>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeChain, ZUObjectChain)

bool ZUObjectChain::init() {
    // Set before the base init, so that sizeInSubBlocks() already answers 2 × 2 if it is asked
    // there.
    _sizeInSubBlocks = engine::Size(2.0f, 2.0f);
    if (!ZUObject::init()) {
        return false;
    }
    if (engine::Texture* texture = getTexture()) {
        texture->setFilter(engine::TextureFilter::Nearest);
        // Repeating vertically lets a texture rectangle taller than the picture show more links
        // instead of stretching them.
        texture->setWrap(engine::TextureWrap::Clamp, engine::TextureWrap::Repeat);
    }
    return true;
}

engine::Size ZUObjectChain::sizeInSubBlocks() const {
    return _sizeInSubBlocks;
}

std::vector<std::string> ZUObjectChain::eligibleTextures() const {
    return {"ChainRepeat.png"};
}

bool ZUObjectChain::shouldAquireLocalSubBlockAsSolid(int, int) const {
    return false;
}

void ZUObjectChain::setTextureIndex(unsigned int index) {
    ZUObject::setTextureIndex(index);
    // The size is unchanged, so the position stays put and only the rectangles are set again.
    setSizeInSubBlocks(_sizeInSubBlocks);
}

void ZUObjectChain::setSizeInSubBlocks(const engine::Size& size) {
    // The anchor is the centre: half the change in height moves the top edge back.
    const float grown = size.height - _sizeInSubBlocks.height;
    // Growing from 2 to 6 rows moves the centre down by 2 cells, and the top edge stays in place.
    setPositionY(getPositionY() - grown * ZUGridView::kSubBlockSize / 2.0f);
    _sizeInSubBlocks = size;
    const engine::Rect& rect = getTextureRect();
    setTextureRect(engine::Rect(
        rect.origin, engine::Size(rect.size.width, size.height * ZUGridView::kSubBlockSize)));
    setContentSize(engine::Size(size.width * ZUGridView::kSubBlockSize,
                                size.height * ZUGridView::kSubBlockSize));
}

void ZUObjectChain::setEntangledObject(ZUObject* object) {
    ZUObject::setEntangledObject(object);
    _lowerSpeed = 0.0f;
    _hungHoldsCells = false;
    if (object == nullptr) {
        return;
    }
    _hangingRow = object->positionInSubBlocks().y;
    const float bottom = _hangingRow + object->sizeInSubBlocks().height;
    // An object hung at or above the room's top has no descent to measure.
    if (bottom > 0.0f) {
        _lowerSpeed = kSpeedRows / bottom * kSpeedFactor;
    }
    update(0.0f);
}

void ZUObjectChain::moveHungObject(const engine::Vec2& cell) {
    ZUObject* hung = _entangledObject;
    _hungHoldsCells = _hungHoldsCells || hung->_isAttachedToGrid || !hung->_subBlocks.empty();
    // The object's solid cells go with it, or the room would keep a wall where it hung. Cells
    // the player stands in are passed over, not a reason to give up the rest, and taken once
    // he has left them.
    if (hung->positionInSubBlocks() != cell) {
        hung->detachFromGrid();
        hung->setPositionInSubBlocks(cell);
    }
    if (_hungHoldsCells) {
        hung->claimFreeSubBlocksAtCoord(cell);
    }
}

void ZUObjectChain::update(float) {
    ZUObject* hung = _entangledObject;
    if (hung == nullptr || _gameScene == nullptr || _lowerSpeed <= 0.0f) {
        return;
    }
    const ZUGridView& grid = _gameScene->gridView();
    const engine::Vec2 cell = hung->positionInSubBlocks();
    const int column = int(cell.x);
    const int below = int(cell.y) + ZUGridView::wholeCells(hung->sizeInSubBlocks().height);
    if (below <= 0 || float(below) >= grid.sizeInSubBlocks().height) {
        return;
    }
    // The player does not stop the descent: the object comes down on him.
    const engine::Vector<ZUSubBlock>* held =
        _player != nullptr ? &_player->playerObject()->_subBlocks : nullptr;
    if (!grid.isSolid(column, below, held)) {
        _hangingRow += _lowerSpeed;
        moveHungObject(engine::Vec2(cell.x, std::floor(_hangingRow)));
    } else {
        moveHungObject(cell);
    }
    const float reach = hung->positionInSubBlocks().y - positionInSubBlocks().y;
    setSizeInSubBlocks(
        engine::Size(_sizeInSubBlocks.width, float(std::max(0, ZUGridView::wholeCells(reach)))));
}
