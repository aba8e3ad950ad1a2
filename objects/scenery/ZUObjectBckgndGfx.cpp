/*
 * Shows one picture chosen by texture index and, for some indices, reacts to the player. Setting
 * the index copies a table row into size, tint and draw order and adds what that picture needs;
 * entering the room puts back the draw order and scale that the layout changed. From then on the
 * frame update either offers a vehicle or watches a door. A door can be taken by key or, in the
 * game-over room, by a touch followed by a jump, and both ways end in the scene's enterDoor with
 * the texture index naming the door.
 */
#include "objects/scenery/ZUObjectBckgndGfx.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "state/ZUGlobalData.h"
#include "ui/ZUBMFont.h"
#include "world/ZUGridView.h"
#include "world/ZUHudInput.h"
#include "world/ZUObjectTypeTable.h"
#include "world/ZUWorld.h"
#include "world/ZUWorldPlayer.h"

using engine::Vec2;

namespace {

// The leaf strip leaves this many cells of the room's width uncovered.
constexpr float kLeavesShortfall = 4.0f;

// Climbs to the topmost ancestor; a node without a parent is its own root. The node passed in must
// not be null.
const engine::Node* rootOf(const engine::Node* node) {
    while (node->getParent() != nullptr) {
        node = node->getParent();
    }
    return node;
}

}  // namespace

ZUObjectBckgndGfx* ZUObjectBckgndGfx::create() {
    return engine::make<ZUObjectBckgndGfx>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeBckgndGfx, ZUObjectBckgndGfx)

ZUObjectBckgndGfx::~ZUObjectBckgndGfx() {
    // The listener's callback holds a bare pointer to this object, so it has to be gone from the
    // dispatcher before the object is.
    if (_touchListener) {
        engine::Director::instance().eventDispatcher().removeListener(_touchListener.get());
    }
}

// --- The contract ---------------------------------------------------------------------------

engine::Size ZUObjectBckgndGfx::sizeInSubBlocks() const {
    return _sizeInSubBlocks;
}

std::vector<std::string> ZUObjectBckgndGfx::eligibleTextures() const {
    std::vector<std::string> names;
    names.reserve(kRows.size());
    for (const Row& entry : kRows) {
        names.emplace_back(entry.picture);
    }
    return names;
}

bool ZUObjectBckgndGfx::shouldAquireLocalSubBlockAsSolid(int, int) const {
    return false;
}

bool ZUObjectBckgndGfx::attachToGridAtCoord(const Vec2&) {
    return false;
}

// The base class goes first because the row is looked up from the index it stores.
void ZUObjectBckgndGfx::setTextureIndex(unsigned int index) {
    ZUObject::setTextureIndex(index);
    applyRow();
}

// An index past the table falls back to the last row: 20 reads row 15.
const ZUObjectBckgndGfx::Row& ZUObjectBckgndGfx::row() const {
    return kRows[std::min<size_t>(_textureIndex, kRows.size() - 1)];
}

void ZUObjectBckgndGfx::applyRow() {
    const Row& entry = row();
    _sizeInSubBlocks = entry.size;
    setColor(entry.color);
    setLocalZOrder(entry.zOrder);
    if (_textureIndex == kLeavesIndex) {
        widenLeaves();
    } else if (_textureIndex == kReturnDoorIndex) {
        decorateReturnDoor();
    } else if (_textureIndex == kStartOverDoorIndex) {
        setUserInteractionEnabled(true);
        setCascadeColorEnabled(true);
    }
    if (isDoorType()) {
        setOpacity(255);
    }
}

// Makes the texture rectangle wider than the picture, so that the leaves repeat sideways instead
// of stretching. In a room 32 cells wide the strip covers 28 of them; a room of four cells or
// fewer gives width 0 rather than a negative one.
void ZUObjectBckgndGfx::widenLeaves() {
    if (engine::Texture* texture = getTexture()) {
        texture->setFilter(engine::TextureFilter::Nearest);
        texture->setWrap(engine::TextureWrap::Repeat, engine::TextureWrap::Clamp);
    }
    // Without a room (while it is only being measured) the strip has no width to span.
    const float roomWidth =
        _gameScene != nullptr ? _gameScene->gridView().sizeInSubBlocks().width : 0.0f;
    const float width =
        std::max(roomWidth - kLeavesShortfall, 0.0f) * ZUGridView::kSubBlockSize * 2;
    const engine::Rect& rect = getTextureRect();
    setTextureRect(engine::Rect(rect.origin, engine::Size(width, rect.size.height)));
}

// May run again whenever the index is set, so each child is made only if it is still missing. The
// price is therefore the one for the level that was current when the label was made.
void ZUObjectBckgndGfx::decorateReturnDoor() {
    setUserInteractionEnabled(true);
    // The coin and the price take on the door's tint, so they grey and light up together with it.
    setCascadeColorEnabled(true);
    const engine::Size size = getContentSize();
    if (_coinSprite == nullptr) {
        _coinSprite = engine::Sprite::createWithSpriteFrameName(kCoinFrame);
        if (_coinSprite != nullptr) {
            _coinSprite->setPosition(size.width * 0.5f, size.height * 0.7f);
            addChild(_coinSprite);
        }
    }
    if (_priceLabel == nullptr) {
        const int level = ZUGlobalData::getInstance()->getCurrentLevelNumber();
        _priceLabel = ZUBMFont::createWithString(std::to_string(returnPrice(level)), false);
        if (_priceLabel != nullptr) {
            _priceLabel->setScale(kPriceLabelScale);
            _priceLabel->setPosition(size.width * 0.5f, size.height * 0.2f);
            addChild(_priceLabel);
        }
    }
}

// Level 1 is free, level 2 costs 10 and level 5 costs 40; anything below 1 gives 0.
int ZUObjectBckgndGfx::returnPrice(int levelNumber) {
    return levelNumber < 1 ? 0 : levelNumber * 10 - 10;
}

// Relies on the three door indices, 13 to 15, being consecutive.
bool ZUObjectBckgndGfx::isDoorType() const {
    return _textureIndex >= kShopDoorIndex && _textureIndex <= kStartOverDoorIndex;
}

// --- Frames ---------------------------------------------------------------------------------

void ZUObjectBckgndGfx::onEnter() {
    ZUObject::onEnter();
    // The room's layout adds every object at z 0.
    setLocalZOrder(row().zOrder);
    if (_textureIndex == kLeavesIndex) {
        // The strip spans the room at its own size, not the 4 × 4 cells it was fitted to.
        setScale(1.0f);
    }
}

// The small shop picture at index 12 is neither the shop front nor a door, so it stays idle like
// the rest of the scenery.
void ZUObjectBckgndGfx::update(float) {
    if (_textureIndex == kShopIndex) {
        suggestVehicle();
    } else if (isDoorType()) {
        watchDoor();
    }
}

void ZUObjectBckgndGfx::suggestVehicle() {
    if (_player == nullptr) {
        return;
    }
    const ZUObject* body = _player->playerObject();
    const double dx = double(body->getPositionX()) - double(getPositionX());
    // Only the sideways distance counts. A picture 200 points wide reaches 200 / 1.25 = 160 points
    // to either side of its position.
    const bool near = _player->playerType() == kZUObjectPlayerTypeStandard && _player->isAlive() &&
                      std::abs(dx) < double(getContentSize().width) / kBubbleReachDivisor;
    // Passed on every frame, false included, so that the bubble goes away once the hero walks off,
    // mounts a vehicle or dies.
    _player->setShowSuggestedVehicleBubble(near);
}

void ZUObjectBckgndGfx::watchDoor() {
    ZUHudInput* hud = _gameScene != nullptr ? _gameScene->hudInput() : nullptr;
    if (_player == nullptr || hud == nullptr) {
        return;
    }
    const ZUObject* body = _player->playerObject();
    const Vec2 offset = body->getPosition() - getPosition();
    const bool near =
        std::abs(offset.x) < kDoorReach && std::abs(offset.y) < body->getContentSize().height;
    // The tint is left alone while the player runs an action, such as the jump into a door, which
    // has already turned that door white.
    if (body->getNumberOfRunningActions() == 0) {
        const engine::ColorRGB wanted = near ? kWhite : kDoorAwayGrey;
        // During a fade the colour differs from the wanted one on each frame; without the check
        // for running actions the fade would be started again every time.
        if (getColor() != wanted && getNumberOfRunningActions() == 0) {
            runAction(engine::TintTo::create(kDoorTintDuration, wanted));
        }
    }
    // Away from the door up and down are the ladders' and the pad's, not the door's.
    if (!near) {
        return;
    }
    const bool upOrDown = hud->isUpPressed() || hud->isDownPressed();
    // Left and right must both be released, so walking past with up or down held does not open the
    // door.
    if (upOrDown && !hud->isLeftPressed() && !hud->isRightPressed()) {
        _gameScene->enterDoor(int(_textureIndex));
    }
}

// --- Touches --------------------------------------------------------------------------------

void ZUObjectBckgndGfx::setUserInteractionEnabled(bool enabled) {
    // Repeated calls with the same value stop here, which lets applyRow ask for touches again
    // without registering a second listener.
    if (enabled == _userInteractionEnabled) {
        return;
    }
    _userInteractionEnabled = enabled;
    engine::EventDispatcher& dispatcher = engine::Director::instance().eventDispatcher();
    if (enabled) {
        if (!_touchListener) {
            engine::TouchListener* listener = engine::TouchListener::create();
            if (listener == nullptr) {
                return;
            }
            listener->setSwallowTouches(false);
            listener->onBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
            dispatcher.addListenerWithSceneGraphPriority(listener, this);
            // Kept so that this same listener can be removed later, on disabling or in the
            // destructor.
            _touchListener = listener;
        }
    } else if (_touchListener) {
        dispatcher.removeListener(_touchListener.get());
        _touchListener = nullptr;
    }
}

// Time grows with distance between the two limits: 100 points would take 0.2 s and is raised to
// 0.5, 400 points take 0.8 s, and 600 points would take 1.2 s and are cut to 0.9.
float ZUObjectBckgndGfx::jumpDuration(float distance) {
    return std::clamp(distance / kJumpSpeed, kShortestJump, kLongestJump);
}

bool ZUObjectBckgndGfx::onTouchBegan(const engine::Touch& touch) {
    if (_player == nullptr || _gameScene == nullptr || getParent() == nullptr) {
        return false;
    }
    ZUObject* body = _player->playerObject();
    // Being in a game-over room is not enough: the room must also hang under the running scene, so
    // a touch is ignored while another scene is the one running.
    const bool inGameOverRoom = _gameScene->isGameOverRoom() &&
                                rootOf(this) == engine::Director::instance().getRunningScene();
    const bool gameOverDoor =
        _textureIndex == kReturnDoorIndex || _textureIndex == kStartOverDoorIndex;
    // The bounding box is in the parent's coordinates, so the touch is converted to those. A
    // player with a running action is refused, which keeps a second touch from starting another
    // jump in mid-air.
    if (!getBoundingBox().containsPoint(getParent()->convertTouchToNodeSpace(touch)) ||
        !inGameOverRoom || body->getNumberOfRunningActions() != 0 || !gameOverDoor) {
        return false;
    }
    // Measured in the door's own coordinates this time; a touch at exactly 10 points is still
    // refused.
    if (!(convertTouchToNodeSpace(touch).y > kDoorTouchFloor)) {
        return false;
    }
    setColor(kWhite);
    const Vec2 door = getPosition();
    const float distance = door.distance(body->getPosition());

    _player->setAlive(false);
    _player->setHitFloor(false);
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::instance().getSpriteFrameByName(kFallingFrame)) {
        body->setSpriteFrame(frame);
    }
    // The hero is mirrored when the door lies to his left.
    body->setFlippedX(door.x < body->getPositionX());
    // Taken out of play just now, the player is paused; an action run after the pause plays.
    engine::RefPtr<ZUObjectBckgndGfx> self(this);
    // The callback holds a counted reference, so this door outlives the jump even if the room lets
    // go of it meanwhile. The arc is a single hop that ends at the door's position.
    body->runAction(engine::Sequence::create(
        {engine::JumpTo::create(jumpDuration(distance), door, kJumpHeight, 1),
         engine::CallFunc::create([self] { self->postJump(); })}));
    engine::Platform::instance().audio().playEffect(kJumpSound);
    return false;
}

void ZUObjectBckgndGfx::postJump() {
    // The jump ends well after the touch, so the scene is checked again here.
    if (_gameScene != nullptr) {
        _gameScene->enterDoor(int(_textureIndex));
    }
}
