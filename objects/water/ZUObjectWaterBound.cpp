/*
 * Gives a body of water its size when it enters the room, then decides who swims in it and
 * animates its surface. The position is the top-left corner, so its y is the water line that the
 * depth test and the swimmer's upper limit measure from. Entering sets the player's in-water flag
 * from all waters of the room, a collision refines it by depth, and update acts on it. A size of
 * zero means that there is no water to meet.
 */
#include "objects/water/ZUObjectWaterBound.h"

#include <cmath>

#include "level/BWObjDesc.h"
#include "level/BWRoom.h"
#include "world/ZUGridView.h"
#include "world/ZUObjectTypeTable.h"
#include "world/ZUWorld.h"
#include "world/ZUWorldPlayer.h"

namespace {

constexpr unsigned int kWholeRoomWide = 0;
constexpr unsigned int kToTheWall = 1;
// Drawn behind every other object.
constexpr int kZOrder = -4;
// The surface strip overhangs the water by half this on each side.
constexpr float kSurfaceOverhang = 64.0f;
// The sine's argument grows by 2.5 × 0.0167, about 0.042, with each update, so a full swing takes
// about 150 updates.
constexpr float kWaveSpeed = 2.5f;
constexpr float kWaveSway = 0.5f;
constexpr float kWaveClockStep = 0.0167f;

}  // namespace

float ZUObjectWaterBound::_waveClock = 0.0f;

ZUObjectWaterBound* ZUObjectWaterBound::create() {
    return engine::make<ZUObjectWaterBound>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeWaterBound, ZUObjectWaterBound)

bool ZUObjectWaterBound::init() {
    if (!ZUObject::init()) {
        return false;
    }
    // The strip can be missing if its picture does not load, so each use tests it first.
    _surfaceSprite = engine::Sprite::create(kSurfacePicture);
    if (_surfaceSprite) {
        _surfaceSprite->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        if (engine::Texture* texture = _surfaceSprite->getTexture()) {
            texture->setFilter(engine::TextureFilter::Nearest);
            // Repeating sideways lets a texture rectangle wider than the picture tile it; the
            // strip is never stretched in height.
            texture->setWrap(engine::TextureWrap::Repeat, engine::TextureWrap::Clamp);
        }
        addChild(_surfaceSprite.get(), -1);
    }
    return true;
}

engine::Size ZUObjectWaterBound::sizeInSubBlocks() const {
    return _sizeInSubBlocks;
}

// The index selects the width rule, not the look, so both rules need an entry although the picture
// is the same.
std::vector<std::string> ZUObjectWaterBound::eligibleTextures() const {
    return {"WaterTile.png", "WaterTile.png"};
}

bool ZUObjectWaterBound::shouldAquireLocalSubBlockAsSolid(int, int) const {
    return false;
}

// Enlarges the texture rectangle instead of scaling, so the tiles keep their size. For a width of
// 320 points the strip becomes 384 wide and starts at -32, standing on the water's upper edge.
void ZUObjectWaterBound::setSizeInSubBlocks(const engine::Size& size) {
    _sizeInSubBlocks = size;
    const float width = size.width * ZUGridView::kSubBlockSize;
    const float height = size.height * ZUGridView::kSubBlockSize;
    setTextureRect(engine::Rect(getTextureRect().origin, engine::Size(width, height)));
    if (_surfaceSprite) {
        const engine::Rect& strip = _surfaceSprite->getTextureRect();
        _surfaceSprite->setTextureRect(
            engine::Rect(strip.origin, engine::Size(width + kSurfaceOverhang, strip.size.height)));
        _surfaceSprite->setPosition(-kSurfaceOverhang / 2.0f, height);
    }
}

// With its size gone, the water no longer counts in meets.
void ZUObjectWaterBound::detachFromGrid() {
    ZUObject::detachFromGrid();
    setSizeInSubBlocks(engine::Size(0.0f, 0.0f));
}

void ZUObjectWaterBound::onEnter() {
    ZUObject::onEnter();
    if (engine::Texture* texture = getTexture()) {
        texture->setFilter(engine::TextureFilter::Nearest);
        texture->setWrap(engine::TextureWrap::Repeat, engine::TextureWrap::Repeat);
    }
    // From here on position y is the surface, and the water extends right and down from it.
    setAnchorPoint(engine::Vec2(0.0f, 1.0f));

    if (_gameScene != nullptr) {
        const ZUGridView& grid = _gameScene->gridView();
        const engine::Vec2 cell = positionInSubBlocks();
        const int column = int(cell.x);
        const int row = int(cell.y);
        const int roomWidth = ZUGridView::wholeCells(grid.sizeInSubBlocks().width);
        // Rows from the surface to the room's bottom: row 14 in a room of 20 rows gives 6.
        const int depth = ZUGridView::wholeCells(grid.sizeInSubBlocks().height) - row;
        // The level's own index picks the rule: one with no picture leaves the water empty
        // rather than falling back to the first rule.
        const int index = _objDesc != nullptr ? _objDesc->_textureIndex : int(_textureIndex);
        if (index == int(kWholeRoomWide)) {
            // The whole width is measured from the room's left side, so the level's column is
            // dropped.
            setPositionX(0.0f);
            setSizeInSubBlocks(engine::Size(float(roomWidth), float(depth)));
        } else if (index == int(kToTheWall)) {
            const engine::Vector<ZUSubBlock>* held =
                _player != nullptr ? &_player->playerObject()->_subBlocks : nullptr;
            int end = column;
            // Only the surface row is searched; walls further down do not narrow the water.
            // Starting at column 3 with a wall at column 9 gives a width of 6, and a solid
            // starting cell gives 0. Without a wall it ends at the room's side.
            while (end < roomWidth && !grid.isSolid(end, row, held)) {
                ++end;
            }
            setSizeInSubBlocks(engine::Size(float(end - column), float(depth)));
        }
    }
    setScale(1.0f);
    setLocalZOrder(kZOrder);

    // Every water of the room has its say, so a second water entering after the one the
    // player is in does not take him out again.
    if (_player != nullptr) {
        _player->setInWater(playerMeetsAnyWater());
    }
}

bool ZUObjectWaterBound::meets(const engine::Rect& box) const {
    if (_sizeInSubBlocks.width <= 0.0f || _sizeInSubBlocks.height <= 0.0f) {
        return false;
    }
    const engine::Rect water = getBoundingBox();
    // The turned box keeps its origin: a player 30 wide and 60 high is also tested as 60 wide and
    // 30 high, which reaches 30 points further right.
    const engine::Rect turned(box.origin, engine::Size(box.size.height, box.size.width));
    return box.intersectsRect(water) || turned.intersectsRect(water);
}

// The caller must have checked _player. Waters that have not entered yet still have no size and
// are passed over by meets.
bool ZUObjectWaterBound::playerMeetsAnyWater() const {
    const engine::Rect box = _player->playerObject()->getBoundingBox();
    if (meets(box)) {
        return true;
    }
    if (getParent() == nullptr) {
        return false;
    }
    for (engine::Node* child : getParent()->getChildren()) {
        auto* water = dynamic_cast<ZUObjectWaterBound*>(child);
        if (water != nullptr && water != this && water->meets(box)) {
            return true;
        }
    }
    return false;
}

bool ZUObjectWaterBound::collidedWithPlayer(ZUWorldPlayer*) {
    if (_player == nullptr) {
        return true;
    }
    // A copter never gets as far as the swimming test.
    if (_player->playerType() == kZUObjectPlayerTypeCopter) {
        if (_gameScene != nullptr) {
            _gameScene->playerDie();
        }
        return true;
    }
    // With the surface at 200, a player at 184 is exactly 16 deep and does not swim yet; at 183 he
    // does. Shallow contact, climbing or death takes him out of the water.
    const float depth = getPositionY() - _player->playerObject()->getPositionY();
    _player->setInWater(_player->isAlive() &&
                        _player->ladderState() != kZUObjectPlayer_LadderStateClimbing &&
                        depth > kSwimDepth);
    return true;
}

void ZUObjectWaterBound::update(float) {
    if (_player != nullptr && _player->isAlive() && _player->isInWater() &&
        _player->ladderState() != kZUObjectPlayer_LadderStateClimbing) {
        ZUObject* swimmer = _player->playerObject();
        const engine::Rect water = getBoundingBox();
        const engine::Rect box = swimmer->getBoundingBox();
        // Only the water the swimmer is in holds him down; a second water at another height
        // elsewhere in the room would otherwise pull him to its own surface.
        const bool over = box.maxX() > water.minX() && box.minX() < water.maxX();
        // A limit on rising only; he may sink freely. With the surface at 200 and a height of 40,
        // his position stays at 160 or lower, still deeper than kSwimDepth.
        const float top = getPositionY() - swimmer->getContentSize().height;
        if (over && swimmer->getPositionY() > top) {
            swimmer->setPositionY(top);
        }
    }

    const float s = std::sin(_waveClock * kWaveSpeed);
    if (_surfaceSprite) {
        _surfaceSprite->setFlippedX(s < 0.0f);
        // The steps add up: over half a swing the strip travels about 24 points, which the 32
        // points of overhang on each side cover.
        _surfaceSprite->setPositionX(_surfaceSprite->getPositionX() + s * kWaveSway);
    }
    _waveClock += kWaveClockStep;
    // Maps the sine from -1..1 to an opacity of 0.8..1, roughly 204 to 255, in step with the sway.
    const auto opacity = static_cast<uint8_t>(((s + 1.0f) * 0.5f * 0.2f + 0.8f) * 255.0f);
    setOpacity(opacity);
    if (_surfaceSprite) {
        _surfaceSprite->setOpacity(opacity);
    }
}
