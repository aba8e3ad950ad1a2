/*
 * Breaks a block into small flying copies of itself and moves each copy until it leaves the
 * screen. The static scatter function creates the fragments, gives them the block's look and
 * attaches them to its scene; after that each one runs on its own update, with no further tie to
 * the block.
 */
#include "objects/terrain/ZUObjectPunchDebris.h"

#include "engine/platform/Audio.h"
#include "engine/platform/Platform.h"
#include "world/ZUGravity.h"
#include "world/ZUWorld.h"

namespace {

// Applied per frame and only sideways: a speed of 2 becomes 1.8, then 1.62.
constexpr double kDrag = 0.9;
constexpr uint8_t kFragmentOpacity = 191;

}  // namespace

ZUObjectPunchDebris* ZUObjectPunchDebris::create() {
    return engine::make<ZUObjectPunchDebris>();
}

void ZUObjectPunchDebris::scatterFragmentsOf(ZUObject* block, bool keepInsideRoom) {
    if (block == nullptr) {
        return;
    }
    ZUWorld* scene = block->_gameScene;
    const engine::Size blockSize = block->sizeInSubBlocks();
    const engine::Vec2 blockCell = block->positionInSubBlocks();
    for (int row = 0; row < blockSize.height; ++row) {
        for (int column = 0; column < blockSize.width; ++column) {
            ZUObjectPunchDebris* fragment = create();
            if (fragment == nullptr) {
                continue;
            }
            // Column 0 flies left at -2 and column 1 right at 2, so a block two cells wide bursts
            // apart in both directions.
            fragment->_velocityX = -2.0f + 4.0f * float(column);
            fragment->setScale(0.5f);
            if (block->hasPicture()) {
                fragment->setSpriteFrame(block->getSpriteFrame());
                // Shrinks the whole block's picture to fragment size: for a block two cells wide,
                // 0.5 * 1 / 2 = 0.25.
                fragment->setScale(fragment->getScale() * fragment->sizeInSubBlocks().width /
                                   blockSize.width);
            }
            fragment->setColor(block->getColor());
            fragment->setOpacity(kFragmentOpacity);
            // Fragments start two cells apart: a 2 × 2 block at (10, 8) sends them from columns 10
            // and 12 and rows 8 and 10.
            const engine::Vec2 cell = blockCell + engine::Vec2(2.0f * column, 2.0f * row);
            const bool insideRoom = scene != nullptr &&
                                    cell.x < scene->gridView().sizeInSubBlocks().width &&
                                    cell.y < scene->gridView().sizeInSubBlocks().height;
            if (scene != nullptr && (insideRoom || !keepInsideRoom)) {
                scene->attachObject(fragment, cell);
            }
        }
    }
    engine::Platform::instance().audio().playEffect(kBreakSound, false, 1.0f, 0.0f, 1.0f);
}

void ZUObjectPunchDebris::update(float) {
    // Steps are per frame and ignore the elapsed time. The fall speed also drives the rotation, so
    // a fragment spins faster as it drops.
    _velocityY = ZUGravity::fall(_velocityY);
    _velocityX = float(double(_velocityX) * kDrag);
    setPosition(getPosition() + engine::Vec2(_velocityX, _velocityY));
    setRotation(getRotation() + _velocityY);
    if (_gameScene != nullptr && !_gameScene->objectIsOnScreen(this, false)) {
        // Last in the method, since leaving the parent may release this object.
        removeFromParent();
    }
}

engine::Size ZUObjectPunchDebris::sizeInSubBlocks() const {
    return {1.0f, 1.0f};
}

std::vector<std::string> ZUObjectPunchDebris::eligibleTextures() const {
    return {"Ground0.png"};
}

bool ZUObjectPunchDebris::shouldAquireLocalSubBlockAsSolid(int, int) const {
    return false;
}
