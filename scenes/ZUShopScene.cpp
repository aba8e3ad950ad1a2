/*
 * Builds a small shop room in code, lets the hero ask for one of six items and hands the purchase
 * to the room underneath. A request starts in buttonPressed or updateItems, runs through
 * startPreviewAndRequestToBuy, previewItem, checkEnoughCoins and buyItemConfirm, and ends in
 * buyItem or rejectedPurchase. Meanwhile _selectedItem holds the item and blocks other requests
 * and the right-edge exit; _isRequestRunning lasts until the standard hero is back on the floor.
 * Two heroes take part: _player acts in the shop, while the delegate's player is consulted on what
 * is on sale and receives it.
 */
#include "scenes/ZUShopScene.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Ref.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "hud/ZUHudLayer.h"
#include "level/BWObjDesc.h"
#include "objects/ZUObject.h"
#include "player/ZUObjectPlayer.h"
#include "state/ZUGlobalData.h"
#include "ui/ZUAlertBox.h"
#include "ui/ZUBMFont.h"
#include "world/eZUObjectType.h"

using engine::Size;
using engine::Vec2;

namespace {

// The room as built in code: cells, types and textures.
constexpr int kFloorRows[] = {20, 22};
// One ladder for each item, in the order of kItems, so a change here must go with the button
// places below.
constexpr int kLadderColumns[] = {6, 10, 14, 18, 22, 26};
constexpr int kLadderRows[] = {14, 16, 18};
constexpr int kRoomColumns = 32;
constexpr unsigned kGroundTexture = 0;
constexpr unsigned kShopDoorTexture = 13;
const Vec2 kDoorCell(2, 15);
const Vec2 kStartCell(4, 17.5f);
constexpr int kScrollRight = 1;
const engine::ColorRGBA kClearColor(0.8f, 0.6f, 0.25f, 1.0f);

// Window-share and room-point places of the set-up.
constexpr float kDecorationLeftX = 0.2f;
constexpr float kDecorationRightX = 0.8f;
constexpr float kDecorationY = 272.0f;
constexpr float kDecorationTrimLeft = 6.0f;
constexpr float kDecorationTrimWidth = 12.0f;
constexpr float kDecorationTrimHeight = 44.0f;
constexpr float kDecorationScale = 2.0f;
// Six buttons share this span, so neighbours stand 0.745 / 6 = 0.124 of the width apart. On a room
// 32 columns wide that is about 3.97 columns, close to the 4 columns between ladders.
constexpr double kButtonSpan = 0.745;
constexpr double kButtonLeft = 0.223;
constexpr float kButtonY = 176.0f;
constexpr float kPriceScale = 1.5f;
constexpr float kPriceBelow = 0.03f;
constexpr float kPriceCoinScale = 0.4f;
constexpr float kHudHeightShare = 0.425f;
const Vec2 kNameLabelAt(0.5f, 0.87f);
constexpr float kNameLabelScale = 2.0f;
constexpr uint8_t kRequestOpacity = 128;
constexpr float kJumpFadeRate = 3.0f;
constexpr float kRideOffRate = 2.0f;

engine::Audio& audio() {
    return engine::Platform::instance().audio();
}

// A description that cannot be created is left out, and the rest of the room is still built.
void addDesc(BWRoom* room, eZUObjectType type, const Vec2& cell, unsigned texture) {
    BWObjDesc* desc = BWObjDesc::create();
    if (desc == nullptr) {
        return;
    }
    desc->_type = type;
    desc->_subBlockCoord = cell;
    desc->_textureIndex = int(texture);
    room->_objDescs.pushBack(desc);
}

// The pattern must hold exactly one %s and no other conversion. Results over 255 characters are
// cut off.
std::string format(const char* pattern, const std::string& a) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, a.c_str());
    return text;
}

}  // namespace

// --- Set-up ----------------------------------------------------------------------------------

ZUShopScene* ZUShopScene::createWithGameSceneDelegate(ZUGameScenePlay* delegate) {
    return engine::make<ZUShopScene>(&ZUShopScene::initWithGameSceneDelegate, delegate);
}

BWRoom* ZUShopScene::createShopRoom() {
    BWRoom* room = BWRoom::create();
    if (room == nullptr) {
        return nullptr;
    }
    // Each floor block covers two columns, hence the step of 2: columns 0 to 30 give 16 blocks a
    // row and 32 in all. With the door and 6 x 3 ladder pieces the room has 51 descriptions.
    for (int row : kFloorRows) {
        for (int column = 0; column < kRoomColumns; column += 2) {
            addDesc(room, kZUObjectType2x2, Vec2(float(column), float(row)), kGroundTexture);
        }
    }
    addDesc(room, kZUObjectTypeBckgndGfx, kDoorCell, kShopDoorTexture);
    for (int column : kLadderColumns) {
        for (int row : kLadderRows) {
            addDesc(room, kZUObjectTypeLadderPiece, Vec2(float(column), float(row)), 0);
        }
    }
    room->_startupPlayerSubblockPosition = kStartCell;
    room->_startupPlayerType = kZUObjectPlayerTypeStandard;
    room->_scrollDirection = kScrollRight;
    room->_backgroundClearColor = kClearColor;
    room->_bgMusicFileName = kMusic;
    // A new room is laid out mirrored; this one is not, or the ladders would stand away from
    // their items.
    room->_flipX = false;
    return room;
}

bool ZUShopScene::initWithGameSceneDelegate(ZUGameScenePlay* delegate) {
    if (delegate == nullptr) {
        return false;
    }
    // The reference keeps the room alive through the set-up; _shopRoom takes it over once
    // initWithRoom has succeeded.
    engine::RefPtr<BWRoom> room(createShopRoom());
    if (!room) {
        return false;
    }
    // Set ahead of initWithRoom, so that the flag already holds while the base class sets up the
    // room.
    _isScaledByOwnRoom = true;
    if (!initWithRoom(room.get())) {
        return false;
    }
    _shopRoom = room;
    _gameSceneDelegate = delegate;
    if (delegate->_room != nullptr) {
        // Copied now, so that onExit can restart the track without going back to the delegate's
        // room.
        _delegateMusic = delegate->_room->_bgMusicFileName;
    }

    const Size window = windowSize();
    const float s = _batchNode->getScale();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();

    // Two doors of the shop front as decoration, behind the room.
    for (float share : {kDecorationLeftX, kDecorationRightX}) {
        engine::Sprite* door = engine::Sprite::createWithSpriteFrameName(kDoorPicture);
        if (door == nullptr) {
            continue;
        }
        // Cuts 6 off the left and 6 off the right of the picture (origin + 6, width - 12), and 44
        // off its height at one end only, as origin.y stays.
        engine::Rect rect = door->getTextureRect();
        rect.origin.x += kDecorationTrimLeft;
        rect.size.width -= kDecorationTrimWidth;
        rect.size.height -= kDecorationTrimHeight;
        door->setTextureRect(rect);
        // The x is a share of the window, while the y is in room points and needs the scale: in a
        // window 1024 wide with s = 2 the left door goes to (204.8, 544).
        door->setPosition(share * window.width, kDecorationY * s);
        door->setScale(kDecorationScale * s);
        addChild(door, -1);
    }

    for (int i = 0; i < kItemCount; ++i) {
        const Item& entry = kItems[size_t(i)];
        engine::Button* button =
            engine::Button::create(entry.picture, "", "", engine::ButtonPictureSource::SpriteFrame);
        if (button == nullptr) {
            continue;
        }
        // The tag is the item's number; buttonPressed reads it back to learn what was tapped.
        button->setTag(i);
        button->setName(entry.name);
        // The position is thus the bottom centre of the button. buttonPositionInRoom passes on
        // that point, and its callers add half the height to reach the middle.
        button->setAnchorPoint(Vec2(0.5f, 0.0f));
        // Real division: the six buttons spread over the window, not all at the first place.
        button->setPosition(
            float((double(i) / kItemCount * kButtonSpan + kButtonLeft) * double(window.width)),
            kButtonY * s);
        button->setScale(s);
        button->setTouchHandler([this](engine::Button* sender, engine::ButtonEvent event) {
            buttonPressed(sender, event);
        });
        // Behind the room like the doors, so the hero is drawn in front of an item he reaches.
        addChild(button, -1);
        _itemButtons[size_t(i)] = button;

        ZUBMFont* price = ZUBMFont::createWithString(std::to_string(entry.price), false);
        // The button works without its label: the entry in _priceLabels stays null, which
        // updateItems allows for.
        if (price == nullptr) {
            continue;
        }
        price->setName(std::string(entry.name) + "_PriceLabel");
        price->setCascadeColorEnabled(true);
        price->setScale(kPriceScale * button->getScale());
        // The coin is optional. Without its frame coinWidth stays 0 and the label sits straight
        // below the button.
        engine::Sprite* coin = frames.getSpriteFrameByName(kCoinPicture) != nullptr
                                   ? engine::Sprite::createWithSpriteFrameName(kCoinPicture)
                                   : nullptr;
        float coinWidth = 0.0f;
        if (coin != nullptr) {
            // Anchored by its right edge next to the label's left edge, the coin hangs out to the
            // left of the number; the label is moved right by a quarter of the coin's width to
            // make up for some of that.
            coin->setAnchorPoint(Vec2(1.0f, 0.5f));
            coin->setPosition(1.0f, price->getContentSize().height / 2 + 1.0f);
            coin->setScale(kPriceCoinScale);
            coinWidth = coin->getBoundingBox().size.width;
            price->addChild(coin);
        }
        price->setPosition(button->getPositionX() + 0.25f * coinWidth,
                           button->getPositionY() - kPriceBelow * window.height);
        addChild(price);
        _priceLabels[size_t(i)] = price;
    }

    _camera._cameraBounds.size.width = window.width;
    setUserInteractionEnabled(false);
    if (_hudLayer != nullptr) {
        _hudLayer->setContentSize(Size(window.width, kHudHeightShare * window.height));
    }

    _selectedItem = -1;
    _itemNameLabel = ZUBMFont::create();
    if (_itemNameLabel == nullptr) {
        return false;
    }
    _itemNameLabel->setPosition(kNameLabelAt.x * window.width, kNameLabelAt.y * window.height);
    _itemNameLabel->setScale(kNameLabelScale * s);
    addChild(_itemNameLabel);

    if (_player != nullptr) {
        // The hero starts invisible; the FadeIn in onEnter brings him up while he walks in.
        _player->setOpacity(0);
    }
    // The buttons and labels are right before the first frame is drawn.
    updateItems();
    return true;
}

// --- Life cycle --------------------------------------------------------------------------------

void ZUShopScene::onEnter() {
    ZUGameScenePlay::onEnter();
    // The pieces have classified themselves on entering: the shop's ladders lead on to the
    // items, so no piece is a top to stand on.
    for (engine::Node* child : _batchNode->getChildren()) {
        if (ZUObject* object = ZUObject::fromNode(child)) {
            object->clearTopOfLadder();
        }
    }
    if (_hudLayer != nullptr) {
        _hudLayer->showPause(false);
    }
    if (_player != nullptr) {
        // The callback holds this very hero instead of reading _player, which may point to another
        // one after createPlayerOfType. With 46 steps at 60 a second the walk takes about 0.77
        // seconds.
        ZUObjectPlayer* player = _player;
        player->schedule([player](float dt) { player->moveRightForScheduler(dt); }, 1.0f / 60.0f,
                         kWalkInSteps, 0.0f, kWalkInKey);
        player->runAction(engine::FadeIn::create(kFadeInDuration));
    }
}

void ZUShopScene::onEntryFinished() {
    // The room underneath still plays its own track.
    audio().playBackgroundMusic(std::string(kMusicFolder) + kMusic, true);
    ZUGameScenePlay::onEntryFinished();
}

void ZUShopScene::onExitStarted() {
    ZUGameScenePlay::onExitStarted();
    if (_player != nullptr) {
        _player->setVisible(false);
    }
}

// Gives the room underneath its controls and music back. An empty _delegateMusic means no track
// was recorded, and the music is then left as it is.
void ZUShopScene::onExit() {
    ZUGameScenePlay::onExit();
    if (_gameSceneDelegate == nullptr) {
        return;
    }
    // The hero comes out of the door he went in by: up no longer holds it.
    if (ZUHudLayer* hud = _gameSceneDelegate->_hudLayer) {
        hud->clearUpPressed();
        hud->showPause(true);
    }
    if (!_delegateMusic.empty()) {
        audio().playBackgroundMusic(std::string(kMusicFolder) + _delegateMusic, true);
        audio().setBackgroundMusicVolume(kMusicVolume);
    }
}

// --- The frame ---------------------------------------------------------------------------------

void ZUShopScene::update(float dt) {
    ZUGameScenePlay::update(dt);
    updateItems();
    // An open request holds the hero in the shop even beyond the edge. After a vehicle is bought
    // buyItem clears _selectedItem, so the ride off the screen ends here and closes the shop.
    if (_player == nullptr || _selectedItem != -1 || _isLeaving) {
        return;
    }
    const float s = _batchNode->getScale();
    // The window's width is divided by the scale to compare in room points: 1024 at s = 2 puts the
    // edge at 512, so a hero at x = 500 with an anchor offset of 13 leaves.
    if (s > 0.0f &&
        _player->getPositionX() + _player->getAnchorPointInPoints().x > windowSize().width / s) {
        leave();
    }
}

// The delegate's hero is asked, not the shop's own, because he is the one who will use the item.
// Vehicles also depend on the current level. With no such hero only the life, which is counted in
// the global data, stays on sale.
bool ZUShopScene::isItemEnabled(eZUShopItem which) const {
    ZUObjectPlayer* player = _gameSceneDelegate != nullptr ? _gameSceneDelegate->_player : nullptr;
    const ZUGlobalData* data = ZUGlobalData::getInstance();
    switch (which) {
        case kZUShopItemMotorbike:
            return player != nullptr && player->canUseMotorbike() &&
                   data->playerCanEquipMotorbike();
        case kZUShopItemPediCopter:
            return player != nullptr && player->canUseCopter() && data->playerCanEquipCopter();
        case kZUShopItemPowerGlove:
            return player != nullptr && !player->_hasRing && player->canUseRing();
        case kZUShopItemInvincibility:
            return player != nullptr && !player->_isInvincible;
        case kZUShopItemLife:
            return true;
        case kZUShopItemFlight:
            return player != nullptr && player->canFly() && !player->_isFlying;
    }
    return false;
}

// Goes from this scene's space through world space into that of the room layer, where the hero's
// position is measured. A missing button gives (0, 0), a valid place in the room, so callers check
// for the button first.
Vec2 ZUShopScene::buttonPositionInRoom(eZUShopItem which) const {
    const engine::Button* button = _itemButtons[size_t(which)];
    if (button == nullptr) {
        return Vec2();
    }
    return _batchNode->convertToNodeSpace(convertToWorldSpace(button->getPosition()));
}

// Runs once at set-up and then every frame after the base update, so buttons and prices follow
// changes in the delegate's hero, such as a ring he has just been given.
void ZUShopScene::updateItems() {
    for (int i = 0; i < kItemCount; ++i) {
        const auto which = eZUShopItem(i);
        engine::Button* button = _itemButtons[size_t(i)];
        if (button == nullptr) {
            continue;
        }
        const bool enabled = isItemEnabled(which);
        button->setEnabled(enabled);
        if (ZUBMFont* price = _priceLabels[size_t(i)]) {
            price->setVisible(enabled);
        }
        // Climbing a ladder up to an item asks for it.
        if (enabled && !_isRequestRunning && _selectedItem == -1 && _player != nullptr &&
            _player->getPosition().distance(buttonPositionInRoom(which)) < kAskDistance) {
            startPreviewAndRequestToBuy(which, false);
        }
    }
    // After a refusal the hero may still be within reach of the item; without this wait for the
    // floor he would be asked again in the next frame. A hero on a bought vehicle is not of the
    // standard type, so the flag stays set while he rides off.
    if (_player != nullptr && _player->_playerType == kZUObjectPlayerTypeStandard &&
        _player->isOnFloor() && _selectedItem == -1) {
        _isRequestRunning = false;
    }
    if (_itemNameLabel != nullptr) {
        _itemNameLabel->setString(isItem(_selectedItem) ? item(_selectedItem).name : "");
    }
}

// Pops only while the shop itself is the running scene, since popScene would otherwise take away a
// different one. _isLeaving then keeps update and enterDoor from popping a second time.
void ZUShopScene::leave() {
    if (engine::Director::instance().getRunningScene() != this) {
        return;
    }
    _isLeaving = true;
    engine::Director::instance().popScene();
}

// Every door leads out, so the index is not needed. The scene is paused first, which halts the
// shop's play while it is being closed.
void ZUShopScene::enterDoor(int) {
    if (_isLeaving || engine::Director::instance().getRunningScene() != this) {
        return;
    }
    pause();
    leave();
}

void ZUShopScene::gotoNextRoom(BWRoom*, int) {}

// --- A request ---------------------------------------------------------------------------------

void ZUShopScene::buttonPressed(engine::Button* sender, engine::ButtonEvent event) {
    if (sender == nullptr || event != engine::ButtonEvent::Began || !isItem(sender->getTag())) {
        return;
    }
    // One request at a time: a second tap before the box opens would open a second box and
    // could sell twice.
    if (_selectedItem != -1) {
        return;
    }
    startPreviewAndRequestToBuy(eZUShopItem(sender->getTag()), true);
}

// Holds the hero at the item and queues the preview and the coin check. A tap makes him jump there
// first (jump is true); a climb has already brought him there. Without a button or a hero nothing
// is changed, so no request is left open.
void ZUShopScene::startPreviewAndRequestToBuy(eZUShopItem which, bool jump) {
    const engine::Button* button = isItem(which) ? _itemButtons[size_t(which)] : nullptr;
    if (button == nullptr || _player == nullptr) {
        return;
    }
    const float s = _batchNode->getScale();
    // The bounding box is in window points, so it is divided by the scale before halving: a box 64
    // high at s = 2 adds 64 / 2 / 2 = 16 room points and puts the target at the button's middle.
    const float halfHeight = s > 0.0f ? button->getBoundingBox().size.height / s / 2 : 0.0f;
    const Vec2 target = buttonPositionInRoom(which) + Vec2(0, halfHeight);

    // Undone by both ends of the request, buyItem and rejectedPurchase; any new way out must do
    // the same or the hero stays held.
    _player->setAlive(false);
    float wait = 0.0f;
    if (jump) {
        _player->setHitFloor(false);
        _player->setSpriteFrame(kFallingFrame);
        // Faces the hero left when the item lies to his left.
        _player->setFlippedX(target.x < _player->getPositionX());
        // Run after the pause, so they play.
        _player->runAction(engine::EaseOut::create(
            engine::JumpTo::create(kJumpDuration, target, kJumpHeight, 1), 1.0f));
        _player->runAction(engine::EaseIn::create(
            engine::FadeTo::create(kJumpDuration, kRequestOpacity), kJumpFadeRate));
        audio().playEffect(kJumpSound);
        wait = kJumpDuration;
    } else {
        _player->setOpacity(kRequestOpacity);
    }

    _selectedItem = which;
    const bool vehicle = which == kZUShopItemMotorbike || which == kZUShopItemPediCopter;
    // Runs on the scene and not on the hero, because previewItem may put another hero in his place
    // halfway. A tap on a vehicle takes 0.5 + 0.5 = 1 second to the coin check, a climb to one
    // 0.5, and a climb to any other item has no delay.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(wait),
         engine::CallFunc::create([this, which] { previewItem(which); }),
         engine::DelayTime::create(vehicle ? kVehiclePreviewDelay : 0.0f),
         engine::CallFunc::create([this, which] { checkEnoughCoins(which); })}));
    _isRequestRunning = true;
}

// Only the vehicles are tried on before the question. The hero gets the vehicle where he is, and
// the button's picture is hidden so that it does not show twice; rejectedPurchase brings it back.
void ZUShopScene::previewItem(eZUShopItem which) {
    if (which != kZUShopItemMotorbike && which != kZUShopItemPediCopter) {
        return;
    }
    if (_player != nullptr) {
        createPlayerWithPurchaseType(which, _player->getPosition());
    }
    if (engine::Button* button = _itemButtons[size_t(which)]) {
        button->setVisible(false);
    }
}

// The position is taken by value, so it stays valid when the hero it was read from is replaced.
void ZUShopScene::createPlayerWithPurchaseType(eZUShopItem which, Vec2 position) {
    switch (which) {
        case kZUShopItemMotorbike:
            createPlayerOfType(kZUObjectPlayerTypeMotorbike, position);
            break;
        case kZUShopItemPediCopter:
            createPlayerOfType(kZUObjectPlayerTypeCopter, position);
            break;
        default:
            break;
    }
}

void ZUShopScene::checkEnoughCoins(eZUShopItem which) {
    // The exact price is enough: with 30 coins the Motorbike at 30 is offered, with 29 it is
    // refused without a question.
    if (ZUGlobalData::getInstance()->_coins >= item(which).price) {
        buyItemConfirm(which);
    } else {
        rejectedPurchase(which);
    }
}

void ZUShopScene::buyItemConfirm(eZUShopItem which) {
    const Item& entry = item(which);
    char message[256];
    std::snprintf(message, sizeof message, "You have %d Coins. Exchange %d Coins for %s?",
                  ZUGlobalData::getInstance()->_coins, entry.price, entry.name);
    ZUAlertBox* box =
        ZUAlertBox::createWithTitle(format("buy %s?", entry.name), message, "yes", "no thanks");
    if (box == nullptr) {
        // Without a box there is no answer: the hero would wait for ever.
        rejectedPurchase(which);
        return;
    }
    // The tag carries the item to alertViewCallback, which gets only the box and the button
    // number.
    box->setTag(which);
    box->setCallback([this](engine::Node* node, int button) { alertViewCallback(node, button); });
    const Size window = windowSize();
    box->setPosition(window.width / 2, window.height / 2);
    addChild(box, kAlertZOrder);
    if (_hudLayer != nullptr) {
        // Touches held on the controls are dropped, so they do not carry on while the box is open.
        _hudLayer->resetTouches();
    }
}

void ZUShopScene::alertViewCallback(engine::Node* node, int button) {
    if (node == nullptr || !isItem(node->getTag())) {
        return;
    }
    const auto which = eZUShopItem(node->getTag());
    // Every answer other than the affirmative button counts as a refusal, so the request is closed
    // either way.
    if (button == ZUAlertBox::kAffirmativeButton) {
        buyItem(which);
    } else {
        rejectedPurchase(which);
    }
}

void ZUShopScene::buyItem(eZUShopItem which) {
    ZUGlobalData* data = ZUGlobalData::getInstance();
    const Item& entry = item(which);
    // Asked again: the coins may have changed while the box was open.
    if (data->_coins < entry.price || _player == nullptr) {
        rejectedPurchase(which);
        return;
    }
    // Used for the handover only: after createPlayerOfType the delegate may have another hero, so
    // his position is read as that call is made.
    ZUObjectPlayer* theirs = _gameSceneDelegate != nullptr ? _gameSceneDelegate->_player : nullptr;
    switch (which) {
        case kZUShopItemMotorbike: {
            if (theirs != nullptr) {
                _gameSceneDelegate->createPlayerOfType(kZUObjectPlayerTypeMotorbike,
                                                       theirs->getPosition());
                _gameSceneDelegate->updateCamera(true);
            }
            const Vec2 at = _player->getPosition();
            // Scales the time with the way left, so the ride has the same average speed from any
            // item: from x = 128 it takes (1 - 128 / 512) * 1.5 = 1.125 seconds. At or past 512
            // the time is 0, never negative.
            const float duration = std::max(0.0f, (1.0f - at.x / kRideOffX) * kRideOffDuration);
            _player->runAction(engine::EaseIn::create(
                engine::MoveTo::create(duration, Vec2(kRideOffX, at.y)), kRideOffRate));
            break;
        }
        case kZUShopItemPediCopter:
            if (theirs != nullptr) {
                _gameSceneDelegate->createPlayerOfType(kZUObjectPlayerTypeCopter,
                                                       theirs->getPosition());
            }
            // The copter takes the full 1.5 seconds from any item and also changes height, unlike
            // the motorbike, which keeps its y.
            _player->runAction(
                engine::MoveTo::create(kRideOffDuration, Vec2(kRideOffX, kCopterExitY)));
            break;
        case kZUShopItemPowerGlove:
            _player->_hasRing = true;
            if (theirs != nullptr) {
                theirs->_hasRing = true;
            }
            audio().playEffect(kGloveSound);
            break;
        case kZUShopItemInvincibility:
            // The two heroes get different times: the shop's hero keeps the power for the visit,
            // while the 30 seconds go to the hero underneath. Flight works the same way.
            _player->setInvincibilityCountdown(kWholeVisit);
            if (theirs != nullptr) {
                theirs->setInvincibilityCountdown(kPowerSeconds);
            }
            break;
        case kZUShopItemLife:
            audio().playEffect(kLifeSound);
            data->_lives += 1;
            break;
        case kZUShopItemFlight:
            _player->setCanFlyCountdown(kWholeVisit);
            if (theirs != nullptr) {
                theirs->setCanFlyCountdown(kPowerSeconds);
            }
            break;
    }
    // Ends the hold begun in startPreviewAndRequestToBuy and takes the hero off the ladder, so he
    // can move freely again.
    _player->setAlive(true);
    _player->setOpacity(255);
    _player->_isTouchingLadder = false;
    _player->setLadderState(kZUObjectPlayer_LadderStateNone);
    // The check at the top keeps this from going below zero. Saving at once means that spent coins
    // do not come back if the game ends before the next save.
    data->_coins -= entry.price;
    data->syncToKeychain();
    _selectedItem = -1;
}

// Closes a request without a sale, whether the coins are short, the box could not be made or the
// answer was no. _isRequestRunning is left set, so climbing asks again only after the hero has
// been on the floor.
void ZUShopScene::rejectedPurchase(eZUShopItem which) {
    if (_player == nullptr) {
        // Even with no hero to release, the selection must be cleared, or every later request
        // would be blocked.
        _selectedItem = -1;
        return;
    }
    _player->setAlive(true);
    _player->setOpacity(255);
    if (which == kZUShopItemMotorbike || which == kZUShopItemPediCopter) {
        // Takes the previewed vehicle away again by making a standard hero in the same place.
        createPlayerOfType(kZUObjectPlayerTypeStandard, _player->getPosition());
        engine::Button* button = _itemButtons[size_t(which)];
        if (button != nullptr) {
            button->setVisible(true);
            const float s = _batchNode->getScale();
            const float halfHeight = s > 0.0f ? button->getBoundingBox().size.height / s / 2 : 0.0f;
            // Checked anew because createPlayerOfType has just run. The hero is set on the
            // button's middle, the same point a request leads to.
            if (_player != nullptr) {
                _player->setPosition(buttonPositionInRoom(which) + Vec2(0, halfHeight));
            }
        }
    } else {
        _player->_isTouchingLadder = false;
        _player->setLadderState(kZUObjectPlayer_LadderStateNone);
    }
    _selectedItem = -1;
}
