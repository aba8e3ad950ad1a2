/*
 * Runs a stream of bad water that lengthens until it meets the ground. onFirstEnter records the
 * starting cell, onEnter scans the grid from it for width and depth, and update raises _growHeight
 * until the drawn height reaches _maxHeight. Size changes go through setShowerSize, which keeps
 * the reported cells, the stream's picture and the front's width in step. _growHeight outlives a
 * visit, so a stream entered again resumes at the length it had.
 */
#include "objects/hazards/ZUObjectDeathBoundShower.h"

#include <climits>
#include <cmath>

#include "world/ZUGridView.h"
#include "world/ZUObjectTypeTable.h"
#include "world/ZUWorld.h"

namespace {

// Texture pixels per cell: the stream is drawn at two points a pixel.
constexpr float kTexelsPerCell = 8.0f;
// The front hangs one pixel left of the stream.
constexpr float kFrontOffset = -1.0f;
// The contact box is the picture's box grown by a ninth, a twentieth of it to the left and
// below.
constexpr double kContactGrowth = 0.9;
constexpr double kContactShift = 0.05;

}  // namespace

ZUObjectDeathBoundShower* ZUObjectDeathBoundShower::create() {
    return engine::make<ZUObjectDeathBoundShower>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeDeathBoundShower, ZUObjectDeathBoundShower)

bool ZUObjectDeathBoundShower::init() {
    if (!zuobjectdeathbound::init()) {
        return false;
    }
    _growHeight = kStartHeight;
    setOpacity(kOpacity);
    if (engine::Texture* texture = getTexture()) {
        texture->setFilter(engine::TextureFilter::Nearest);
        // setShowerSize asks for a rectangle larger than the tile, which is filled only because
        // the tile wraps both ways.
        texture->setWrap(engine::TextureWrap::Repeat, engine::TextureWrap::Repeat);
    }
    _frontSprite = engine::Sprite::create(kFrontPicture);
    if (_frontSprite) {
        _frontSprite->setFlippedY(true);
        _frontSprite->setScale(1.0f);
        // The front hangs by its top edge from the stream's lower left corner, so it goes down as
        // the stream grows without being moved itself.
        _frontSprite->setPosition(kFrontOffset, 0.0f);
        _frontSprite->setOpacity(getOpacity());
        _frontSprite->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        addChild(_frontSprite.get(), -1);
        if (engine::Texture* texture = _frontSprite->getTexture()) {
            texture->setFilter(engine::TextureFilter::Nearest);
            texture->setWrap(engine::TextureWrap::Repeat, engine::TextureWrap::Clamp);
        }
    }
    return true;
}

engine::Size ZUObjectDeathBoundShower::sizeInSubBlocks() const {
    return _showerSize;
}

std::vector<std::string> ZUObjectDeathBoundShower::eligibleTextures() const {
    return {kTile};
}

void ZUObjectDeathBoundShower::setShowerSize(const engine::Size& size) {
    _showerSize = size;
    // A stream of 3 × 5 cells takes 24 × 40 texels, which kPixelScale doubles to 48 × 80 points.
    // The front below follows the width but keeps its own height.
    setTextureRect(
        engine::Rect(getTextureRect().origin,
                     engine::Size(kTexelsPerCell * size.width, kTexelsPerCell * size.height)));
    if (_frontSprite) {
        const engine::Rect& front = _frontSprite->getTextureRect();
        _frontSprite->setTextureRect(engine::Rect(
            front.origin, engine::Size(kTexelsPerCell * size.width, front.size.height)));
    }
}

void ZUObjectDeathBoundShower::onFirstEnter() {
    // Measured before the anchor moves: the room laid the stream out with no size, its
    // position on the top-left corner of its cell.
    _laidOutCell = positionInSubBlocks();
}

void ZUObjectDeathBoundShower::onEnter() {
    zuobjectdeathbound::onEnter();
    setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    if (_gameScene != nullptr) {
        const ZUGridView& grid = _gameScene->gridView();
        const int column = int(_laidOutCell.x);
        const int row = int(_laidOutCell.y);
        const int roomWidth = ZUGridView::wholeCells(grid.sizeInSubBlocks().width);
        const int roomHeight = ZUGridView::wholeCells(grid.sizeInSubBlocks().height);
        // The width is read along the top row alone and the depth down the first column alone, so
        // uneven ground further right does not change the length. A solid starting cell gives 0,
        // and the edge of the room ends either scan.
        int end = column;
        while (end < roomWidth && !grid.isSolid(end, row)) {
            ++end;
        }
        int ground = row;
        while (ground < roomHeight && !grid.isSolid(column, ground)) {
            ++ground;
        }
        _maxHeight = ground - row;
        setShowerSize(engine::Size(float(end - column), _growHeight));
    }
    setScale(kPixelScale);
    setLocalZOrder(INT_MAX);
}

void ZUObjectDeathBoundShower::update(float) {
    // The drawn height is whole rows while _growHeight keeps the fraction. From 2, fourteen steps
    // give 2.98 and still show two rows; the fifteenth gives 3.05 and shows three.
    if (_showerSize.height < float(_maxHeight)) {
        _growHeight += kGrowth;
        setShowerSize(engine::Size(_showerSize.width, std::floor(_growHeight)));
    } else if (_frontSprite) {
        _frontSprite->removeFromParent();
        _frontSprite = nullptr;
    }
}

void ZUObjectDeathBoundShower::detachFromGrid() {
    // The base goes first because sizeInSubBlocks() returns _showerSize: zeroed earlier, it would
    // describe a stream with no cells. _growHeight is left alone for the next onEnter.
    zuobjectdeathbound::detachFromGrid();
    setShowerSize(engine::Size(0.0f, 0.0f));
}

// A box 90 wide and 180 high becomes 100 × 200, with its origin moved 4.5 left and 9 down, before
// the inset is taken.
engine::Rect ZUObjectDeathBoundShower::contactBoxOf(const engine::Rect& box) const {
    const double width = box.size.width;
    const double height = box.size.height;
    const engine::Rect grown(float(box.origin.x - kContactShift * width),
                             float(box.origin.y - kContactShift * height),
                             float(width / kContactGrowth), float(height / kContactGrowth));
    return insetContactBox(grown);
}
