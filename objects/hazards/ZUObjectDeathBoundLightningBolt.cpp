/*
 * Grows a bolt downwards by one row a frame from a fixed top until its lower end passes a limit
 * near the room's bottom, where it removes itself. update raises the counter and hands the new
 * height to setSizeInSubBlocks, which shifts the position and stretches the picture to match.
 */
#include "objects/hazards/ZUObjectDeathBoundLightningBolt.h"

#include <cmath>

#include "world/ZUGridView.h"
#include "world/ZUWorld.h"

ZUObjectDeathBoundLightningBolt* ZUObjectDeathBoundLightningBolt::create() {
    return engine::make<ZUObjectDeathBoundLightningBolt>();
}

bool ZUObjectDeathBoundLightningBolt::init() {
    if (!zuobjectdeathbound::init()) {
        return false;
    }
    // The first update raises this to 2, so the bolt is already two rows long after one frame.
    _growCounter = 1.0f;
    // After the base has shown the picture, so that the rectangle is the picture's.
    setSizeInSubBlocks(engine::Size(1.0f, 1.0f));
    return true;
}

engine::Size ZUObjectDeathBoundLightningBolt::sizeInSubBlocks() const {
    return _boltSize;
}

std::vector<std::string> ZUObjectDeathBoundLightningBolt::eligibleTextures() const {
    return {kFrame};
}

bool ZUObjectDeathBoundLightningBolt::shouldAquireLocalSubBlockAsSolid(int, int) const {
    return false;
}

void ZUObjectDeathBoundLightningBolt::setTextureIndex(unsigned int index) {
    zuobjectdeathbound::setTextureIndex(index);
    if (engine::Texture* texture = getTexture()) {
        // Repeating is what lets the rectangle grow past the picture's own height.
        texture->setFilter(engine::TextureFilter::Nearest);
        texture->setWrap(engine::TextureWrap::Repeat, engine::TextureWrap::Repeat);
    }
}

void ZUObjectDeathBoundLightningBolt::setSizeInSubBlocks(const engine::Size& size) {
    const float half = ZUGridView::kSubBlockSize / 2.0f;
    // Must come before _boltSize is replaced, as it needs the old height. Going from 3 to 4 rows
    // of 16 points lowers the centre by 8, which leaves the top in place.
    setPositionY(getPositionY() - (size.height - _boltSize.height) * half);
    _boltSize = size;
    const engine::Rect& rect = getTextureRect();
    setTextureRect(engine::Rect(
        rect.origin, engine::Size(rect.size.width, ZUGridView::kSubBlockSize * size.height)));
}

void ZUObjectDeathBoundLightningBolt::update(float) {
    // Counts frames and ignores the frame time, so the bolt's speed follows the frame rate.
    _growCounter += 1.0f;
    setSizeInSubBlocks(engine::Size(_boltSize.width, std::floor(_growCounter)));
    if (_gameScene == nullptr) {
        return;
    }
    const float half = ZUGridView::kSubBlockSize / 2.0f;
    // The position is taken as the bolt's centre, so half its height below that is the lower end.
    const float bottom = getPositionY() - half * _boltSize.height;
    const float roomHeight = _gameScene->gridView().sizeInSubBlocks().height;
    if (bottom < -ZUGridView::kSubBlockSize * (roomHeight - kStopRowsFromBottom)) {
        // Stays the last step, because leaving the parent may release the object.
        removeFromParent();
    }
}
