/*
 * Fits a pool of liquid to the hole below it on its first entry into a room, then only animates
 * its top edge. onEnter records the cell, measures the depth and passes it to setPoolSize, which
 * keeps the size, the picture, the edge and the claimed cells in step. After that the picture is
 * lowered, while the claim stays at the recorded cell. The collision test compares the player's
 * feet with the pool's first row.
 */
#include "objects/hazards/ZUObjectDeathBoundFloorPool.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "world/ZUGridView.h"
#include "world/ZUObjectTypeTable.h"
#include "world/ZUWorld.h"
#include "world/ZUWorldPlayer.h"

namespace {

// Texture pixels per cell: the pool is drawn at two points a pixel.
constexpr float kTexelsPerCell = 8.0f;
// Radians per second of the surface clock: at 0.0167 a frame, one full sway takes about 125
// frames.
constexpr float kSwaySpeed = 3.0f;
// The largest sideways step in one frame. Added up over the cosine, the steps carry the edge about
// 0.125 / (3 × 0.0167) = 2.5 texture pixels to either side.
constexpr float kSwaySideways = 0.125f;
// Only lava bobs.
constexpr float kLavaBob = -0.015f;

}  // namespace

ZUObjectDeathBoundFloorPool* ZUObjectDeathBoundFloorPool::create() {
    return engine::make<ZUObjectDeathBoundFloorPool>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeDeathBoundFloorPool, ZUObjectDeathBoundFloorPool)

bool ZUObjectDeathBoundFloorPool::init() {
    if (!zuobjectdeathbound::init()) {
        return false;
    }
    _surfaceSprite = engine::Sprite::create();
    if (_surfaceSprite) {
        _surfaceSprite->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        addChild(_surfaceSprite.get(), -1);
    }
    // A provisional size, kept until onEnter can measure the hole.
    setPoolSize(engine::Size(2.0f, 1.0f));
    return true;
}

engine::Size ZUObjectDeathBoundFloorPool::sizeInSubBlocks() const {
    return _poolSize;
}

std::vector<std::string> ZUObjectDeathBoundFloorPool::eligibleTextures() const {
    return {"LavaTile.png", "SludgeTile.png", "BadWaterTile.png"};
}

bool ZUObjectDeathBoundFloorPool::shouldAquireLocalSubBlockAsSolid(int, int y) const {
    // The comparison is strict: a depth of 4 makes only row 3 solid, a depth of 3 only row 2, and
    // a depth of 2 or less none.
    return float(y) > _poolSize.height / 2.0f;
}

void ZUObjectDeathBoundFloorPool::setTextureIndex(unsigned int index) {
    zuobjectdeathbound::setTextureIndex(index);
    const std::vector<std::string> textures = eligibleTextures();
    if (!_surfaceSprite || index >= textures.size()) {
        return;
    }
    // "LavaTile.png" has the edge "LavaTile_Top.png"; a missing edge leaves the surface bare.
    const std::string& tile = textures[index];
    _surfaceSprite->setSpriteFrame(tile.substr(0, tile.find(".png")) + "_Top.png");
}

void ZUObjectDeathBoundFloorPool::setTexture(engine::Texture* texture) {
    zuobjectdeathbound::setTexture(texture);
    // Works on the texture the base class ends up showing, which may be none. Repeating lets the
    // rectangle be larger than the tile, and nearest filtering keeps the enlarged pixels sharp.
    if (engine::Texture* shown = getTexture()) {
        shown->setFilter(engine::TextureFilter::Nearest);
        shown->setWrap(engine::TextureWrap::Repeat, engine::TextureWrap::Repeat);
    }
}

void ZUObjectDeathBoundFloorPool::setPoolSize(const engine::Size& size) {
    _poolSize = size;
    // A pool of 2 × 3 cells takes a rectangle of 16 × 24 pixels, which the later scale of 2 draws
    // as 32 × 48 points.
    setTextureRect(
        engine::Rect(getTextureRect().origin,
                     engine::Size(kTexelsPerCell * size.width, kTexelsPerCell * size.height)));
    if (_surfaceSprite) {
        _surfaceSprite->setPosition(0.0f, kTexelsPerCell * size.height);
    }
    // _poolSize already holds the new size here, so the claim that follows covers the new rows.
    detachFromGrid();
    if (_gameScene != nullptr) {
        attachToGridAtCoord(_laidOutCell);
    }
}

// Needs a room: the caller checks _gameScene first.
int ZUObjectDeathBoundFloorPool::depthBelow(const engine::Vec2& cell) const {
    const ZUGridView& grid = _gameScene->gridView();
    const int column = int(cell.x);
    const int row = int(cell.y);
    const int roomHeight = ZUGridView::wholeCells(grid.sizeInSubBlocks().height);
    const ZUObject* hero = _player != nullptr ? _player->playerObject() : nullptr;
    // From the bottom up, as the level files expect: over a floor thicker than two cells the
    // pool reaches into the ground (the level lint warns of that).
    for (int r = roomHeight - 1; r >= row; --r) {
        // The pool's own solid cells and the player's are passed over, or they could be taken for
        // the floor. For a pool in row 5, a solid cell in row 10 gives 10 - 1 - 5 = 4, so the pool
        // covers rows 5 to 8 and row 9 stays outside.
        if (grid.isSolid(column, r, &_subBlocks) &&
            (hero == nullptr || !hero->containsSubBlock(grid.subBlock(column, r)))) {
            // A pool put in a solid cell is empty rather than of a negative depth.
            return std::max(0, r - 1 - row);
        }
    }
    // No floor was found: in a room of 12 rows, a pool in row 5 gets 7 rows, down to the last one.
    return roomHeight - row;
}

void ZUObjectDeathBoundFloorPool::onEnter() {
    zuobjectdeathbound::onEnter();
    // Laying out happens once, since a second pass would lower the pool again from its already
    // lowered position.
    if (_isLaidOut || _gameScene == nullptr) {
        return;
    }
    _laidOutCell = positionInSubBlocks();
    const int depth = depthBelow(_laidOutCell);
    setPoolSize(engine::Size(2.0f, float(depth)));
    // The taller picture grows both ways from its anchor, so it is lowered by the share that would
    // rise above the first row. With an anchor of 0.5, a depth of 4 and cells of 16 points, that
    // is 3 × 16 × 0.5 + 6 = 30 points.
    const float dropBy =
        float(depth - 1) * ZUGridView::kSubBlockSize * getAnchorPoint().y + kSurfaceDrop;
    setPositionY(getPositionY() - dropBy);
    setLocalZOrder(INT_MAX);
    _isLaidOut = true;
    setScale(kPixelScale);
}

void ZUObjectDeathBoundFloorPool::update(float) {
    const float sway = std::cos(kSwaySpeed * _surfaceTime);
    const float bob =
        _textureIndex == kLava ? std::sin(kSwaySpeed * _surfaceTime) * kLavaBob : 0.0f;
    if (_surfaceSprite) {
        _surfaceSprite->setFlippedX(sway < 0.0f);
        // The steps are added to the edge's present position, so the offset builds up from frame
        // to frame.
        _surfaceSprite->setPosition(_surfaceSprite->getPositionX() + sway * kSwaySideways,
                                    _surfaceSprite->getPositionY() + bob);
    }
    _surfaceTime += kSurfaceClockStep;
}

bool ZUObjectDeathBoundFloorPool::collidedWithPlayer(ZUWorldPlayer* player) {
    const ZUObject* body = player != nullptr ? player->playerObject() : nullptr;
    if (body == nullptr) {
        return false;
    }
    // Sunk at least partly into the pool's first row.
    const float sunk =
        body->positionInSubBlocks().y + body->sizeInSubBlocks().height - positionInSubBlocks().y;
    // With the pool in row 6, a body 4 cells tall in row 2 ends at 6 and gives 0, a mere touch; in
    // row 3 it gives 1 and counts as sunk.
    if (std::trunc(sunk) < 1.0f) {
        return false;
    }
    if (_gameScene != nullptr) {
        _gameScene->playerDieWithForce(true);
    }
    return true;
}
