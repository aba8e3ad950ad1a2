#include "hud/ZUHudLayer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <string>

#include "app/ZUGlobalData.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/Rect.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "ui/ZUBMFont.h"

using engine::Director;
using engine::GameButton;
using engine::GameButtons;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Touch;
using engine::Vec2;

namespace {

constexpr int kNoTouch = -1;
constexpr float kCounterScale = 2.25f;

// Moves a whole-number opacity one unit toward `target`; a fractional target is never
// passed, so 178.5 rests at 178 from either side.
void stepOpacity(Node* node, float target) {
    int opacity = node->getOpacity();
    if (opacity > target && opacity > 0) {
        --opacity;
    } else if (opacity + 1 <= target && opacity < 255) {
        ++opacity;
    }
    node->setOpacity(static_cast<uint8_t>(opacity));
}

int wholePart(float value) {
    if (!(value > INT_MIN)) {
        return INT_MIN;
    }
    return value >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

}  // namespace

bool checkNodeForTouch(const Node* node, const Vec2& point) {
    if (node == nullptr || !node->isVisible()) {
        return false;
    }
    return node->getBoundingBox().containsPoint(point);
}

// --- Creation and layout --------------------------------------------------------------------

ZUHudLayer* ZUHudLayer::createWithScale(float scale) {
    auto* hud = new (std::nothrow) ZUHudLayer();
    return engine::autoreleasedOrNull(hud, hud && hud->initWithScale(scale));
}

bool ZUHudLayer::initWithScale(float scale) {
    if (!(scale > 0) || !std::isfinite(scale)) {
        return false;
    }
    Size window = Director::instance().getWinSize();
    _viewHeight = window.height / scale;
    _viewWidth = window.width / scale;
    setScale(scale);
    return init();
}

Sprite* ZUHudLayer::addRegion(float x, float y, float width, float height, const Vec2& anchor,
                              int z) {
    Sprite* region = Sprite::create(kRegionPicture);
    if (region == nullptr) {
        // Without the picture a blank square does: the region is never seen.
        region = Sprite::create();
        if (region == nullptr) {
            return nullptr;
        }
        region->setTextureRect(Rect(0, 0, 1, 1));
    }
    Size size = region->getContentSize();
    region->setScale(size.width > 0 ? width / size.width : 0,
                     size.height > 0 ? height / size.height : 0);
    region->setAnchorPoint(anchor);
    region->setPosition(x, y);
    region->setOpacity(0);
    addChild(region, z);
    return region;
}

Sprite* ZUHudLayer::addFrameSprite(Node* parent, const std::string& frame) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr) {
        // A frame missing from the sheet leaves an empty picture; the controls still work.
        sprite = Sprite::create();
    }
    if (sprite != nullptr) {
        parent->addChild(sprite);
    }
    return sprite;
}

void ZUHudLayer::setFrameIfDifferent(Sprite* sprite, const std::string& frame) {
    engine::SpriteFrame* wanted = engine::SpriteFrameCache::instance().getSpriteFrameByName(frame);
    if (wanted != nullptr && !sprite->isFrameDisplayed(wanted)) {
        sprite->setSpriteFrame(wanted);
    }
}

bool ZUHudLayer::init() {
    engine::Texture* sheet = engine::TextureCache::instance().addImage(kSheetTexture);
    if (!initWithTexture(sheet, kCapacity)) {
        return false;
    }
    const float w = _viewWidth;
    const float h = _viewHeight;
    const Vec2 o = Director::instance().getVisibleOrigin();
    const Vec2 corner(0, 0);
    const Vec2 centre(0.5f, 0.5f);

    _leftRegion = addRegion(o.x, o.y, 0.11f * w, 0.45f * h, corner, 0);
    _rightRegion = addRegion(o.x + 0.18f * w, o.y, 0.15f * w, 0.45f * h, corner, 0);
    if (_leftRegion == nullptr || _rightRegion == nullptr) {
        return false;
    }
    const float padX = _leftRegion->getPositionX();
    const float padWidth =
        _rightRegion->getPositionX() - padX + _leftRegion->getBoundingBox().size.width;
    _upRegion = addRegion(padX, o.y + 0.295f * h, padWidth, 0.155f * h, corner, -1);
    _downRegion = addRegion(padX, o.y - 0.025f * h, padWidth, 0.155f * h, corner, -1);
    _padCentreRegion =
        addRegion(o.x + 0.145f * w, o.y + 0.21f * h, 0.07f * w, 0.13f * w, centre, 0);
    _jumpRegion = addRegion(o.x + 0.93f * w, o.y + 0.18f * h, 0.18f * w, 0.18f * w, centre, 0);
    _punchRegion = addRegion(o.x + 0.73f * w, o.y + 0.18f * h, 0.18f * w, 0.18f * w, centre, 0);

    _shopButton = addFrameSprite(this, "ShopButton.png");
    _dPadSprite = addFrameSprite(this, "DPad_Neutral.png");
    _punchButtonSprite = addFrameSprite(this, "Button_A_Up.png");
    _jumpButtonSprite = addFrameSprite(this, "Button_B_Up.png");
    _coinPlate = addFrameSprite(this, "Button_B_Up.png");
    _livesPlate = addFrameSprite(this, "Button_B_Up.png");
    _coinsLabel = ZUBMFont::create();
    _livesLabel = ZUBMFont::create();
    Sprite* coin = _coinPlate != nullptr ? addFrameSprite(_coinPlate, "CoinLarge.png") : nullptr;
    Sprite* life = _livesPlate != nullptr ? addFrameSprite(_livesPlate, "Life.png") : nullptr;
    _ringIcon = addFrameSprite(this, "Ring.png");
    if (_upRegion == nullptr || _downRegion == nullptr || _padCentreRegion == nullptr ||
        _jumpRegion == nullptr || _punchRegion == nullptr || _shopButton == nullptr ||
        _dPadSprite == nullptr || _punchButtonSprite == nullptr || _jumpButtonSprite == nullptr ||
        _coinsLabel == nullptr || _livesLabel == nullptr || coin == nullptr || life == nullptr ||
        _ringIcon == nullptr) {
        return false;
    }

    _shopButton->setAnchorPoint(Vec2(1, 1));
    _shopButton->setPosition(0.9875f * w, h - 0.0125f * w);
    _shopButton->setOpacity(229);
    _dPadSprite->setPosition(0.145f * w, 0.22f * h);
    _dPadSprite->setOpacity(153);
    _punchButtonSprite->setPosition(_punchRegion->getPosition());
    _jumpButtonSprite->setPosition(_jumpRegion->getPosition());

    ZUGlobalData* data = ZUGlobalData::getInstance();
    const float coinWidth = coin->getContentSize().width;
    _coinPlate->setOpacity(0);
    _coinPlate->setAnchorPoint(corner);
    _coinPlate->setPosition(0.075f * w, 0.95f * h);
    coin->setPosition(-0.25f * coinWidth, 0);
    _coinsLabel->setHorizontalAlignment(ZUBMFont::kTextAlignmentLeft);
    _coinsLabel->setString(std::to_string(data->_coins));
    _coinsLabel->setScale(kCounterScale);
    _coinsLabel->setPosition(0.25f * coinWidth, -0.008f * h);
    _coinPlate->addChild(_coinsLabel);

    life->setScale(0.8f);
    const float lifeWidth = life->getBoundingBox().size.width;
    _livesPlate->setOpacity(0);
    _livesPlate->setAnchorPoint(corner);
    _livesPlate->setPosition(0.075f * w, 0.95f * h);
    life->setPosition(-0.25f * lifeWidth, 0);
    _livesLabel->setHorizontalAlignment(ZUBMFont::kTextAlignmentLeft);
    _livesLabel->setString(std::to_string(data->_lives));
    _livesLabel->setScale(kCounterScale);
    _livesLabel->setPosition(0.25f * lifeWidth, -0.008f * h);
    _livesPlate->addChild(_livesLabel);

    _ringIcon->setVisible(false);

    _displayedCoins = static_cast<float>(data->_coins);
    _shownCoins = data->_coins;
    resetTouches();
    setMultipleTouchEnabled(true);
    showAllButtons();
    scheduleUpdateWithPriority(kUpdatePriority);
    return true;
}

// --- Touches ------------------------------------------------------------------------------

void ZUHudLayer::setMultipleTouchEnabled(bool enabled) {
    if (enabled == _touchEnabled) {
        return;
    }
    engine::EventDispatcher& dispatcher = Director::instance().eventDispatcher();
    if (enabled) {
        if (!_touchListener) {
            engine::TouchListener* listener = engine::TouchListener::create();
            if (listener == nullptr) {
                return;
            }
            listener->setSwallowTouches(false);
            listener->onBegan = [this](const Touch& touch) { return onTouchBegan(touch); };
            listener->onMoved = [this](const Touch& touch) { onTouchMoved(touch); };
            listener->onEnded = [this](const Touch& touch) { onTouchEnded(touch); };
            listener->onCancelled = [this](const Touch& touch) { onTouchEnded(touch); };
            _touchListener = listener;
        }
        // Disabling keeps the registration, so that the dispatcher goes on noting which of
        // our fingers lift while we cannot hear them.
        if (!dispatcher.hasListener(_touchListener.get())) {
            dispatcher.addListenerWithSceneGraphPriority(_touchListener.get(), this);
        }
        _touchListener->setEnabled(true);
        _touchEnabled = true;
        releaseLostTouches();
    } else {
        if (_touchListener) {
            _touchListener->setEnabled(false);
        }
        _touchEnabled = false;
    }
}

void ZUHudLayer::resetTouches() {
    _leftPressed = _rightPressed = _upPressed = _downPressed = false;
    _jumpPressed = _punchPressed = false;
    _leftTouchId = _rightTouchId = _downTouchId = _upTouchId = kNoTouch;
    _punchTouchId = _jumpTouchId = _padTouchId = _centreTouchId = kNoTouch;
    ignoreHeldKeys();
}

void ZUHudLayer::clearUpPressed() {
    _upPressed = false;
    const size_t up = static_cast<size_t>(GameButton::Up);
    _keyIgnoredUntilReleased[up] = GameButtons::instance().isPressed(GameButton::Up);
}

void ZUHudLayer::transferStateFromHud(ZUHudLayer* other) {
    if (other == nullptr || other == this) {
        return;
    }
    _leftTouchId = other->_leftTouchId;
    _rightTouchId = other->_rightTouchId;
    _downTouchId = other->_downTouchId;
    _upTouchId = other->_upTouchId;
    _punchTouchId = other->_punchTouchId;
    _jumpTouchId = other->_jumpTouchId;
    _padTouchId = other->_padTouchId;
    _centreTouchId = other->_centreTouchId;
    _leftPressed = other->_leftPressed;
    _rightPressed = other->_rightPressed;
    _upPressed = other->_upPressed;
    _downPressed = other->_downPressed;
    _jumpPressed = other->_jumpPressed;
    _punchPressed = other->_punchPressed;
    _keyIgnoredUntilReleased = other->_keyIgnoredUntilReleased;
    // The old HUD's fingers are ours now: we must hear them move and lift.
    Director::instance().eventDispatcher().shareFollowedTouches(other->_touchListener.get(),
                                                                _touchListener.get());
    releaseLostTouches();
}

bool ZUHudLayer::onTouchBegan(const Touch& touch) {
    if (touch.id == kNoTouch) {
        return false;  // would match every free control
    }
    const Vec2 p = convertTouchToNodeSpace(touch);
    if (_padTouchId == kNoTouch) {
        if (_leftTouchId == kNoTouch) {
            _leftPressed = checkNodeForTouch(_leftRegion, p);
        }
        if (_rightTouchId == kNoTouch) {
            _rightPressed = checkNodeForTouch(_rightRegion, p);
        }
        if (_downTouchId == kNoTouch) {
            _downPressed = checkNodeForTouch(_downRegion, p);
        }
        if (_upTouchId == kNoTouch) {
            _upPressed = checkNodeForTouch(_upRegion, p);
        }
    }
    const bool hitJump = checkNodeForTouch(_jumpRegion, p);
    const bool hitPunch = checkNodeForTouch(_punchRegion, p);
    if (_jumpTouchId == kNoTouch) {
        _jumpPressed = hitJump;
    }
    if (_punchTouchId == kNoTouch) {
        _punchPressed = hitPunch;
    }
    if (_player != nullptr) {
        _player->processInput(hitJump || hitPunch);
    }

    if (checkNodeForTouch(_leftRegion, p)) {
        _leftTouchId = _padTouchId = touch.id;
    } else if (checkNodeForTouch(_rightRegion, p)) {
        _rightTouchId = _padTouchId = touch.id;
    } else if (checkNodeForTouch(_downRegion, p)) {
        _downTouchId = _padTouchId = touch.id;
    } else if (checkNodeForTouch(_upRegion, p)) {
        _upTouchId = _padTouchId = touch.id;
    } else if (checkNodeForTouch(_padCentreRegion, p)) {
        _centreTouchId = _padTouchId = touch.id;
    } else if (checkNodeForTouch(_punchRegion, p)) {
        _punchTouchId = touch.id;
    } else if (checkNodeForTouch(_jumpRegion, p)) {
        _jumpTouchId = touch.id;
    }

    colorPressedButtons();
    if (checkNodeForTouch(_shopButton, p)) {
        gotoShop();
    }
    return false;
}

void ZUHudLayer::onTouchMoved(const Touch& touch) {
    if (touch.id == kNoTouch || touch.id != _padTouchId) {
        return;
    }
    const Vec2 p = convertTouchToNodeSpace(touch);
    _leftPressed = checkNodeForTouch(_leftRegion, p);
    _rightPressed = checkNodeForTouch(_rightRegion, p);
    _downPressed = checkNodeForTouch(_downRegion, p);
    _upPressed = checkNodeForTouch(_upRegion, p);
}

void ZUHudLayer::onTouchEnded(const Touch& touch) {
    if (touch.id != kNoTouch) {
        releaseTouch(touch.id);
    }
}

void ZUHudLayer::releaseTouch(int id) {
    struct Control {
        int* touchId;
        bool* pressed;
    };
    const Control controls[] = {
        {&_leftTouchId, &_leftPressed}, {&_rightTouchId, &_rightPressed},
        {&_downTouchId, &_downPressed}, {&_upTouchId, &_upPressed},
        {&_centreTouchId, nullptr},     {&_punchTouchId, &_punchPressed},
        {&_jumpTouchId, &_jumpPressed},
    };
    for (const Control& control : controls) {
        if (*control.touchId == id) {
            *control.touchId = kNoTouch;
            if (control.pressed != nullptr) {
                *control.pressed = false;
            }
            break;
        }
    }
    if (_padTouchId == id) {
        _leftPressed = _rightPressed = _downPressed = _upPressed = false;
        _leftTouchId = _rightTouchId = _downTouchId = _upTouchId = kNoTouch;
        _centreTouchId = _padTouchId = kNoTouch;
    }
}

void ZUHudLayer::releaseLostTouches() {
    const engine::EventDispatcher& dispatcher = Director::instance().eventDispatcher();
    const int held[] = {_leftTouchId,   _rightTouchId, _downTouchId, _upTouchId,
                        _centreTouchId, _punchTouchId, _jumpTouchId, _padTouchId};
    for (int id : held) {
        if (id != kNoTouch && !dispatcher.isFollowingTouch(_touchListener.get(), id)) {
            releaseTouch(id);
        }
    }
}

// --- Keys and controller --------------------------------------------------------------------

Sprite* ZUHudLayer::controlFor(GameButton button) const {
    switch (button) {
        case GameButton::Left:
            return _leftRegion;
        case GameButton::Right:
            return _rightRegion;
        case GameButton::Up:
            return _upRegion;
        case GameButton::Down:
            return _downRegion;
        case GameButton::Jump:
            return _jumpRegion;
        case GameButton::Punch:
            return _punchRegion;
        case GameButton::Shop:
            return _shopButton;
        case GameButton::Pause:
            break;
    }
    return nullptr;
}

bool ZUHudLayer::keyHolds(GameButton button) const {
    const Sprite* control = controlFor(button);
    if (!_touchEnabled || control == nullptr || !control->isVisible() ||
        _keyIgnoredUntilReleased[static_cast<size_t>(button)]) {
        return false;
    }
    // A tap shorter than a frame still counts for the frame it fell in.
    const GameButtons& buttons = GameButtons::instance();
    return buttons.isPressed(button) || buttons.wasPressedThisFrame(button);
}

void ZUHudLayer::ignoreHeldKeys() {
    const GameButtons& buttons = GameButtons::instance();
    for (size_t i = 0; i < kKeyCount; ++i) {
        _keyIgnoredUntilReleased[i] = buttons.isPressed(static_cast<GameButton>(i));
    }
}

void ZUHudLayer::readKeys() {
    const GameButtons& buttons = GameButtons::instance();
    for (size_t i = 0; i < kKeyCount; ++i) {
        if (!buttons.isPressed(static_cast<GameButton>(i))) {
            _keyIgnoredUntilReleased[i] = false;
        }
    }
    // A new press acts only where a new touch could land: in the running scene, not while
    // this HUD's room is sliding in or covered.
    const Node* root = this;
    while (root->getParent() != nullptr) {
        root = root->getParent();
    }
    const bool reachable = root == Director::instance().getRunningScene();
    auto pressedNow = [&](GameButton button) {
        return reachable && buttons.wasPressedThisFrame(button) && keyHolds(button);
    };
    // As a tap on the button does: punch or start the jump at once.
    if (_player != nullptr && (pressedNow(GameButton::Jump) || pressedNow(GameButton::Punch))) {
        _player->processInput(true);
    }
    if (pressedNow(GameButton::Shop)) {
        gotoShop();
    }
}

// --- Showing controls ---------------------------------------------------------------------

void ZUHudLayer::showAllButtons() {
    for (Sprite* control : {_leftRegion, _rightRegion, _upRegion, _downRegion, _punchRegion,
                            _jumpRegion, _punchButtonSprite, _jumpButtonSprite}) {
        control->setVisible(true);
    }
    setMultipleTouchEnabled(true);
}

void ZUHudLayer::hideAllButtons() {
    for (Sprite* control : {_leftRegion, _rightRegion, _upRegion, _downRegion, _punchRegion,
                            _jumpRegion, _punchButtonSprite, _jumpButtonSprite}) {
        control->setVisible(false);
    }
    setMultipleTouchEnabled(false);
}

void ZUHudLayer::showLeft(bool show) {
    _leftRegion->setVisible(show);
}

void ZUHudLayer::showRight(bool show) {
    _rightRegion->setVisible(show);
}

void ZUHudLayer::showUp(bool show) {
    _upRegion->setVisible(show);
}

void ZUHudLayer::showDown(bool show) {
    _downRegion->setVisible(show);
}

void ZUHudLayer::showPunch(bool show) {
    _punchRegion->setVisible(show);
    _punchButtonSprite->setVisible(show);
}

void ZUHudLayer::showJump(bool show) {
    _jumpRegion->setVisible(show);
    _jumpButtonSprite->setVisible(show);
}

void ZUHudLayer::showPause(bool show) {
    _shopButton->setVisible(show);
}

void ZUHudLayer::showLives(bool show) {
    _livesPlate->setVisible(show);
}

// --- Pictures -----------------------------------------------------------------------------

void ZUHudLayer::colorPressedButtons() {
    if (_player == nullptr) {
        return;
    }
    // Both boxes in world space: the hero's through its layer, the pad's through the HUD.
    bool playerBehindPad = false;
    const Node* hero = _player->playerNode();
    if (hero != nullptr && hero->getParent() != nullptr) {
        Rect heroBox = hero->getParent()->getNodeToWorldTransform().apply(hero->getBoundingBox());
        Rect padBox = getNodeToWorldTransform().apply(_dPadSprite->getBoundingBox());
        playerBehindPad = padBox.intersectsRect(heroBox);
    }

    const bool up = isUpPressed();
    const bool down = isDownPressed();
    const bool left = isLeftPressed();
    const bool right = isRightPressed();
    const char* pad = "DPad_Neutral.png";
    if (up) {
        pad = "DPad_Up.png";
    } else if (down) {
        pad = "DPad_Down.png";
    }
    if (left) {
        pad = down ? "DPad_LeftDown.png" : up ? "DPad_UpLeft.png" : "DPad_Left.png";
    } else if (right) {
        pad = down ? "DPad_RightDown.png" : up ? "DPad_UpRight.png" : "DPad_Right.png";
    }
    setFrameIfDifferent(_dPadSprite, pad);
    const bool padUsed = up || down || left || right || playerBehindPad;
    stepOpacity(_dPadSprite, padUsed ? _padUsedOpacity : _padIdleOpacity);

    const bool punch = isPunchPressed();
    const bool jump = isJumpPressed();
    setFrameIfDifferent(_punchButtonSprite, punch ? "Button_A_Down.png" : "Button_A_Up.png");
    setFrameIfDifferent(_jumpButtonSprite, jump ? "Button_B_Down.png" : "Button_B_Up.png");
    stepOpacity(_punchButtonSprite, punch ? _buttonPressedOpacity : _buttonReleasedOpacity);
    stepOpacity(_jumpButtonSprite, jump ? _buttonPressedOpacity : _buttonReleasedOpacity);

    _dPadSprite->setVisible(_leftRegion->isVisible() || _rightRegion->isVisible() ||
                            _upRegion->isVisible() || _downRegion->isVisible());
}

Vec2 ZUHudLayer::coinElementPos() const {
    return (_coinPlate->getPosition() - Vec2(8, 0)) * getScale();
}

Vec2 ZUHudLayer::lifeElementPos() const {
    return (_livesPlate->getPosition() - Vec2(8, 0)) * getScale();
}

void ZUHudLayer::gotoShop() {
    // The shop room comes with its own issue: it will push ZUShopScene (with our parent as
    // its delegate) through a 0.8 s slide to the right, pause the play scene and disable our
    // touches. Until then the shop button does nothing.
}

bool ZUHudLayer::isShopRoomRunning() const {
    return false;  // no scene is a shop room until the shop exists
}

// --- Frames -------------------------------------------------------------------------------

void ZUHudLayer::update(float) {
    readKeys();

    ZUGlobalData* data = ZUGlobalData::getInstance();
    _displayedCoins += (static_cast<float>(data->_coins) - _displayedCoins) / 10;
    if (_displayedCoins != static_cast<float>(_shownCoins)) {
        std::string text = std::to_string(std::lround(_displayedCoins));
        if (text != _coinsLabel->getString()) {
            _coinsLabel->setString(text);
            if (isShopRoomRunning()) {
                engine::Platform::instance().audio().playEffect(kCoinSound, false, 1.0f, 0.0f,
                                                                0.2f);
            }
        }
    }
    _shownCoins = wholePart(_displayedCoins);

    _livesLabel->setString(std::to_string(data->_lives));

    const float w = _viewWidth;
    _livesPlate->setPositionX(std::max(0.2f * w, 0.075f * w + _coinPlate->getPositionX() +
                                                     _coinsLabel->getPositionX() +
                                                     _coinsLabel->getBoundingBox().size.width));
    _ringIcon->setPosition(
        _livesPlate->getPositionX() + 0.075f * w + _livesLabel->getBoundingBox().size.width,
        _livesPlate->getPositionY() - 1);
    _ringIcon->setVisible(_player != nullptr && _player->hasRing());
    if (_player != nullptr) {
        setFrameIfDifferent(_ringIcon, _player->canUseRing() ? "Ring.png" : "Ring_Grayscale.png");
    }

    colorPressedButtons();
}

void ZUHudLayer::onEntryFinished() {
    SpriteBatchNode::onEntryFinished();
    setVisible(true);
    setMultipleTouchEnabled(true);
    // Fingers lifted during the entry transition were heard by nobody.
    releaseLostTouches();
    _displayedCoins = static_cast<float>(ZUGlobalData::getInstance()->_coins);
}

void ZUHudLayer::onExit() {
    setMultipleTouchEnabled(false);
    SpriteBatchNode::onExit();
}
