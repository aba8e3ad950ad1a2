/*
 * Turns a room's descriptions into a layer of objects on a grid of cells and answers questions
 * about that layer. Set-up measures the room, makes the grid, picks a scale and then lays the
 * objects out; each step uses what the one before it stored. Objects live in two places at once,
 * as children of the batch node and as holders of grid cells, and lookups go through either.
 * Positions are in unscaled room points with the origin at the top left and rows running
 * downwards, while scrolling and scaling act on the batch node alone.
 */
#include "scenes/ZUGameScene.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"
#include "level/BWLevel.h"
#include "level/BWObjDesc.h"
#include "level/BWRoom.h"
#include "level/ZUScrollDirection.h"
#include "objects/ZUObject.h"
#include "state/ZUGlobalData.h"

namespace {

// Points of the window that 32 cells (fit width) or 24 cells (fit height) fill.
constexpr float kFitWidthPoints = 512.0f;
constexpr float kFitHeightPoints = 384.0f;

constexpr float kSubBlockSize = ZUGridView::kSubBlockSize;

// Limits each side first and then the number of cells, giving up height rather than width. If the
// cell limit were 1000, a room of 30 by 40 would be cut to 33 rows, since 30 * 34 is already 1020.
// The division is reached only with more cells than allowed, so columns is not zero there.
engine::Size boundedRoomSize(engine::Size size) {
    float width = std::clamp(size.width, 0.0f, ZUGameScene::kMaxRoomSide);
    float height = std::clamp(size.height, 0.0f, ZUGameScene::kMaxRoomSide);
    const float columns = std::ceil(width);
    if (columns * std::ceil(height) > ZUGameScene::kMaxRoomCells) {
        height = std::floor(ZUGameScene::kMaxRoomCells / columns);
    }
    return {width, height};
}

}  // namespace

ZUGameScene* ZUGameScene::createWithRoomAbstract(BWRoom* room) {
    return engine::make<ZUGameScene>(&ZUGameScene::initWithRoomAbstract, room);
}

bool ZUGameScene::initWithRoomAbstract(BWRoom* room) {
    if (room == nullptr || !Scene::init()) {
        return false;
    }
    const engine::Size window = engine::Director::instance().getWinSize();
    // Room for one sprite per description, capped because the count is a size_t and the node takes
    // an int.
    const int capacity = int(std::min<size_t>(room->_objDescs.size(), INT_MAX));
    _batchNode = engine::SpriteBatchNode::create(kSpriteSheet, capacity);
    if (_batchNode == nullptr) {
        // Without the sheet the room still works; its objects just have no pictures.
        _batchNode = engine::SpriteBatchNode::createWithTexture(
            engine::TextureCache::instance().blankWhite(), capacity);
    }
    if (_batchNode == nullptr) {
        return false;
    }
    _batchNode->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    // The layer's origin goes to the top edge of the window, so that row 0 is at the top and lower
    // rows have negative y.
    _batchNode->setPosition(0.0f, window.height);
    addChild(_batchNode);

    _room = room;
    BWLevel* level = ZUGlobalData::getInstance()->_currentLevel.get();
    // A room from outside the current level, such as the one built for the game-over scene, leaves
    // _level as it is.
    if (level != nullptr && level->_rooms.contains(room)) {
        _level = level;
    }
    _sizeInSubBlocks = calculateRoomSize(room);
    // Also kept on the room, so that later scenes of the level can choose their scale from this
    // room without measuring it again.
    room->_sizeInSubBlocks = _sizeInSubBlocks;

    // Rounded up, so a room 31.5 cells wide gets 32 columns and its last half cell exists in the
    // grid.
    const size_t columns = size_t(std::ceil(_sizeInSubBlocks.width));
    const size_t rows = size_t(std::ceil(_sizeInSubBlocks.height));
    _subBlocks.clear();
    _subBlocks.reserve(columns * rows);
    for (size_t i = 0; i < columns * rows; ++i) {
        ZUSubBlock* subBlock = ZUSubBlock::create();
        if (subBlock == nullptr) {
            return false;
        }
        _subBlocks.pushBack(subBlock);
    }
    // The view points at _subBlocks, so the cells must be complete and must stay in step with the
    // columns and rows given here.
    _gridView = ZUGridView(&_subBlocks, columns, rows, _sizeInSubBlocks);

    chooseScaleMode();
    layout(room);
    _clearColor = room->_backgroundClearColor;
    return true;
}

// The size is the furthest right and bottom edge of the described objects: a 2 by 2 block at (30,
// 22) alone gives 32 by 24. Inactive descriptions count too, so the size does not depend on which
// objects are switched on. The objects made here serve for measuring and are not added to the
// room.
engine::Size ZUGameScene::calculateRoomSize(const BWRoom* room) {
    engine::Size size;
    if (room == nullptr) {
        return size;
    }
    for (const BWObjDesc* desc : room->_objDescs) {
        engine::Size objectSize(2.0f, 2.0f);
        if (ZUObject* object = createObjectFromType(eZUObjectType(desc->_type))) {
            objectSize = object->sizeInSubBlocks();
        }
        const float right = desc->_subBlockCoord.x + objectSize.width;
        const float bottom = desc->_subBlockCoord.y + objectSize.height;
        // Written so that a value that is not a number is passed over.
        if (right > size.width) {
            size.width = right;
        }
        if (bottom > size.height) {
            size.height = bottom;
        }
    }
    return boundedRoomSize(size);
}

// Rooms of one level take their scale from its first room, so the picture does not change size
// between them. A scene can opt out with _isScaledByOwnRoom.
BWRoom* ZUGameScene::decidingRoom() const {
    if (_isScaledByOwnRoom) {
        return _room;
    }
    const BWLevel* level = ZUGlobalData::getInstance()->_currentLevel.get();
    if (level == nullptr || level->_rooms.empty()) {
        return _room;
    }
    return level->_rooms[0];
}

void ZUGameScene::chooseScaleMode() {
    BWRoom* decider = decidingRoom();
    engine::Size deciderSize = decider->_sizeInSubBlocks;
    // A size of zero stands for a room not measured yet. The scene's own room is exempt because
    // set-up has just measured it.
    if (decider != _room && deciderSize == engine::Size()) {
        // The level's first room has not been shown yet; measure it as its scene would.
        deciderSize = calculateRoomSize(decider);
    }
    const engine::Size window = engine::Director::instance().getWinSize();
    const int scroll = decider->_scrollDirection;
    const bool horizontal = !isScrollDirection(scroll, ZUScrollDirection::Down) &&
                            (hasScrollDirection(scroll, ZUScrollDirection::Left) ||
                             hasScrollDirection(scroll, ZUScrollDirection::Right));
    if (horizontal) {
        // The mode is set first because the test below reads the scale it produces. On a window of
        // 1024 by 576 fitting the height gives 1.5. A room 32 cells or 512 points wide then covers
        // 768, which leaves a gap, so the width is fitted instead with scale 2. One of 48 cells
        // covers 1152 and keeps 1.5.
        setScaleMode(kZUContentScaleModeFitHeight);
        if (deciderSize.width * kSubBlockSize * _batchNode->getScale() < window.width) {
            setScaleMode(kZUContentScaleModeFitWidth);
        }
    } else {
        // Vertical rooms, and any other scroll value, which would otherwise leave the room
        // unscaled with nothing counting as on screen.
        setScaleMode(kZUContentScaleModeFitWidth);
        if (deciderSize.height * kSubBlockSize * _batchNode->getScale() < window.height) {
            setScaleMode(kZUContentScaleModeFitHeight);
        }
    }
}

void ZUGameScene::setScaleMode(eZUContentScaleMode mode) {
    if (_batchNode == nullptr) {
        return;
    }
    const engine::Size window = engine::Director::instance().getWinSize();
    _batchNode->setScale(mode == kZUContentScaleModeFitHeight ? window.height / kFitHeightPoints
                                                              : window.width / kFitWidthPoints);
    const float scale = _batchNode->getScale();
    if (scale > 0.0f) {
        // The window's size in room points: 1024 by 576 at scale 2 gives 512 by 288. In a window
        // smaller than 512 by 384 those limits are used in its place, which makes the rectangle
        // larger than the window.
        _screenRect.size = engine::Size(std::max(window.width, kFitWidthPoints) / scale,
                                        std::max(window.height, kFitHeightPoints) / scale);
    } else {
        _screenRect.size = engine::Size();
    }
}

// Rebuilds the layer from scratch: old children go and the remembered ladder tops are dropped, so
// calling it again does not double anything.
bool ZUGameScene::layout(BWRoom* room) {
    if (_batchNode == nullptr || room == nullptr) {
        return true;
    }
    _batchNode->removeAllChildrenWithCleanup(true);
    _ladderTops.reset();
    for (BWObjDesc* desc : room->_objDescs) {
        if (!desc->_isActive) {
            continue;
        }
        ZUObject* object = createObjectFromType(eZUObjectType(desc->_type));
        if (object == nullptr) {
            continue;
        }
        object->setGameSceneDelegate(this);
        object->setAnchorPoint(engine::Vec2(0.5f, 0.5f));

        engine::Vec2 cell = desc->_subBlockCoord;
        auto orientation = eZUObjectOrientation(desc->_orientation);
        // Mirroring needs the object's width, since the column names its left edge and the
        // mirrored object must be named by its other side.
        if (room->_flipX) {
            cell.x = ZUGridView::mirroredColumn(cell.x, object->sizeInSubBlocks().width);
            orientation = object->mirroredOrientation(orientation);
        }
        object->setTextureIndex(static_cast<unsigned int>(desc->_textureIndex));
        object->setOrientation(orientation);

        object->fitPictureToCells();
        object->_objDesc = desc;
        object->attachToGridAtCoord(cell);
        const engine::Rect box = object->getBoundingBox();
        const engine::Vec2 corner = ZUGridView::pointOfCell(cell);
        // The anchor is the centre, so half the box is added to the cell's corner, downwards in y:
        // a box of 32 by 32 at corner (0, 0) is placed at (16, -16).
        object->setPosition(corner.x + box.size.width / 2.0f, corner.y - box.size.height / 2.0f);
        _batchNode->addChild(object, 0);
    }
    // Has to wait until the loop is done, because a partner may come later in the list than the
    // object that names it.
    linkPartners(room);
    return true;
}

bool ZUGameScene::isTopOfLadder(int column, int row) const {
    // Worked out at the first question and kept until the next layout.
    if (!_ladderTops) {
        _ladderTops.emplace(_room);
    }
    return _ladderTops->contains(column, row);
}

engine::Size ZUGameScene::windowSize() const {
    return engine::Director::instance().getWinSize();
}

void ZUGameScene::linkPartners(BWRoom* room) {
    if (_batchNode == nullptr) {
        return;
    }
    // What objectFromObjDesc answers, for every described object at once: the first object
    // of the layer of each type holding each cell. One pass, so linking n partners is linear.
    std::unordered_map<const ZUSubBlock*, std::unordered_map<int, ZUObject*>> holders;
    for (engine::Node* child : _batchNode->getChildren()) {
        ZUObject* object = ZUObject::fromNode(child);
        if (object == nullptr || object->_objDesc == nullptr) {
            continue;
        }
        for (const ZUSubBlock* cell : object->_subBlocks) {
            // try_emplace leaves an existing entry alone, so the first child of a type in a cell
            // wins, as it does in objectFromObjDesc.
            holders[cell].try_emplace(object->getType(), object);
        }
    }
    auto objectOf = [&](const BWObjDesc* desc) -> ZUObject* {
        const auto atCell = holders.find(subBlockNamedBy(desc));
        if (atCell == holders.end()) {
            return nullptr;
        }
        const auto ofType = atCell->second.find(desc->_type);
        return ofType != atCell->second.end() ? ofType->second : nullptr;
    };
    for (BWObjDesc* desc : room->_objDescs) {
        // Both (-1, -1) and (0, 0) mean that no partner is named. An object in the very first cell
        // can therefore not be chosen as one.
        const engine::Vec2 target = desc->_entangledObjectCoord;
        if (!desc->_isActive || target == engine::Vec2(-1.0f, -1.0f) ||
            target == engine::Vec2(0.0f, 0.0f)) {
            continue;
        }
        const BWObjDesc* other = room->descriptionAt(target, -1, desc);
        if (other == nullptr) {
            continue;
        }
        ZUObject* object = objectOf(desc);
        ZUObject* partner = objectOf(other);
        if (object != nullptr && partner != nullptr) {
            object->setEntangledObject(partner);
        }
    }
}

const ZUSubBlock* ZUGameScene::subBlockNamedBy(const BWObjDesc* desc) const {
    engine::Vec2 named = desc->_subBlockCoord;
    if (_room != nullptr && _room->_flipX) {
        // Descriptions name cells as the file lays them out; a mirrored object holds the
        // mirror image of every cell it was described with.
        named.x = ZUGridView::mirroredColumn(named.x, 1.0f);
    }
    return getSubBlock(named);
}

// Matches by type and cell, not by the description's identity. Objects without a description are
// passed over even when they hold the cell.
ZUObject* ZUGameScene::objectFromObjDesc(const BWObjDesc* desc) const {
    if (desc == nullptr || _batchNode == nullptr) {
        return nullptr;
    }
    const ZUSubBlock* cell = subBlockNamedBy(desc);
    if (cell == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : _batchNode->getChildren()) {
        ZUObject* object = ZUObject::fromNode(child);
        if (object != nullptr && object->_objDesc != nullptr && object->getType() == desc->_type &&
            object->containsSubBlock(cell)) {
            return object;
        }
    }
    return nullptr;
}

engine::Node* ZUGameScene::roomLayer() const {
    return _batchNode;
}

ZUSubBlock* ZUGameScene::getSubBlock(const engine::Vec2& cell) const {
    return _gridView.subBlock(cell);
}

// For objects that are added while the room runs. Unlike layout it puts the centre at the cell's
// corner, without half a box of offset: with cells of 16 points and sign -1, cell (3, 5) gives
// (48, -80).
void ZUGameScene::attachObject(ZUObject* object, const engine::Vec2& cell) {
    if (object == nullptr || _batchNode == nullptr) {
        return;
    }
    object->setGameSceneDelegate(this);
    // The room's y sign, not the grid's: level files may turn it.
    const float sign = _room != nullptr ? float(_room->_yAxisSign) : -1.0f;
    object->setPosition(kSubBlockSize * cell.x, kSubBlockSize * cell.y * sign);
    object->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _batchNode->addChild(object);
    object->attachToGridAtCoord(cell);
}

bool ZUGameScene::objectIsOnScreen(const engine::Node*, bool fully, const engine::Rect& rect) {
    if (_batchNode == nullptr) {
        return false;
    }
    const float scale = _batchNode->getScale();
    if (scale == 0.0f) {
        return false;
    }
    const engine::Vec2& position = _batchNode->getPosition();
    // The layer moves under the window, so the visible part is found by undoing its offset and
    // scale. With the layer at y 768 and scale 2 the rectangle starts at -384, and a height of 384
    // brings it up to 0, the top of the room. The rect passed in must be in room points as well.
    _screenRect.origin = engine::Vec2(-position.x / scale, -position.y / scale);
    return fully ? _screenRect.containsRect(rect) : _screenRect.intersectsRect(rect);
}

bool ZUGameScene::objectIsOnScreen(const engine::Node* object, bool fully) {
    return object != nullptr && objectIsOnScreen(object, fully, object->getBoundingBox());
}

bool ZUGameScene::playerPunchedRect(const engine::Rect& rect) {
    if (_batchNode == nullptr) {
        return false;
    }
    // A copy: a punch removes objects from the layer.
    const engine::Vector<engine::Node> children(_batchNode->getChildren());
    // Goes from the last child to the first and stops at the first object that takes the punch.
    // The parent test skips children that an earlier call in this loop has already removed from
    // the layer but the copy still holds.
    for (size_t i = children.size(); i-- > 0;) {
        engine::Node* child = children[i];
        if (child->getParent() != _batchNode || !child->getBoundingBox().intersectsRect(rect)) {
            continue;
        }
        ZUObject* object = ZUObject::fromNode(child);
        if (object != nullptr && object->punchLanded()) {
            return true;
        }
    }
    // With no object hit, a solid cell still stops the punch. Only the cell under the rectangle's
    // origin is tested, not its whole area.
    const ZUSubBlock* cell = getSubBlock(ZUGridView::cellOfPoint(rect.origin));
    return cell != nullptr && cell->_isSolid;
}

void ZUGameScene::setClearColor() {
    engine::Director::instance().setClearColor(_clearColor);
}

// This scene only shows a room, so this and the four events below do nothing here. Playing scenes
// give them a meaning, as ZUGameOverScene does with enterDoor.
void ZUGameScene::playerDie() {}

void ZUGameScene::playerDieWithForce(bool) {}

void ZUGameScene::puzzleCompleted() {}

void ZUGameScene::gotoNextRoom(BWRoom*, int) {}

void ZUGameScene::enterDoor(int) {}

void ZUGameScene::pause() {
    Scene::pause();
    if (_batchNode == nullptr) {
        return;
    }
    // Walks over a copy so that the loop stays valid if pausing a child changes the layer's list.
    const engine::Vector<engine::Node> children(_batchNode->getChildren());
    for (engine::Node* child : children) {
        child->pause();
    }
}

void ZUGameScene::onEntryFinished() {
    Scene::onEntryFinished();
    // A negative component marks a colour that is not to be applied; the window then keeps the one
    // it has.
    if (_clearColor.r >= 0.0f && _clearColor.g >= 0.0f && _clearColor.b >= 0.0f) {
        setClearColor();
    }
}
