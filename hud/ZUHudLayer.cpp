/*
 * Lays out the on-screen controls and counters, and joins touches, keys and controller buttons
 * into one pressed state for each control. Touches are tested against invisible regions, and
 * hiding a region also mutes its key; the pictures just mirror the state. A landing finger sets
 * flags and becomes a holder, its moves steer the pad alone, and its lifting clears what it held.
 * Each frame update reads the keys, moves the counters and then redraws the controls. Fingers may
 * lift unheard while touches are off, so ids the dispatcher no longer follows are dropped when
 * listening resumes.
 */
#include "hud/ZUHudLayer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "engine/base/AffineTransform.h"
#include "engine/base/Rect.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/OnScreenControls.h"
#include "engine/input/Touch.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "state/ZUGlobalData.h"
#include "ui/ZUBMFont.h"
#include "world/ZUWorld.h"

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
    // Worked out as an int, with 0 and 255 as stops, so that the cast back to uint8_t cannot wrap
    // even for a target outside that range.
    int opacity = node->getOpacity();
    if (opacity > target && opacity > 0) {
        --opacity;
    } else if (opacity + 1 <= target && opacity < 255) {
        ++opacity;
    }
    node->setOpacity(static_cast<uint8_t>(opacity));
}

// The first of `order`'s controls that passes `test`, or none.
template <typename Order, typename Test>
ZUHudControlState* firstOf(std::array<ZUHudControlState, ZUHudLayer::kControlCount>& controls,
                           const Order& order, Test test) {
    for (ZUHudControl which : order) {
        // The enum's value is the index, so the table must stay in ZUHudControl's order.
        ZUHudControlState& control = controls[static_cast<size_t>(which)];
        if (test(control)) {
            return &control;
        }
    }
    return nullptr;
}

// Drops the fraction without the undefined behaviour of casting a float that does not fit an int.
// The negated test sends NaN to INT_MIN too, and INT_MAX as a float rounds up to 2147483648, which
// is why reaching it already counts as too large.
int wholePart(float value) {
    if (!(value > INT_MIN)) {
        return INT_MIN;
    }
    return value >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

}  // namespace

// The point must be in the space of the node's parent, as the bounding box is. For the regions and
// the shop button that is the HUD's own space.
bool checkNodeForTouch(const Node* node, const Vec2& point) {
    if (node == nullptr || !node->isVisible()) {
        return false;
    }
    return node->getBoundingBox().containsPoint(point);
}

// --- Creation and layout --------------------------------------------------------------------

ZUHudLayer* ZUHudLayer::createWithScale(float scale) {
    return engine::make<ZUHudLayer>(&ZUHudLayer::initWithScale, scale);
}

bool ZUHudLayer::initWithScale(float scale) {
    // The negated comparison refuses NaN as well as zero and negative scales; the view size below
    // divides by this number.
    if (!(scale > 0) || !std::isfinite(scale)) {
        return false;
    }
    Size window = Director::instance().getWinSize();
    // The view size is in the HUD's own units, before scaling: a 640 × 360 window at scale 2 gives
    // 320 × 180, which the scale stretches back over the window. It has to be set before init,
    // which lays everything out as fractions of it.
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
    // The region gets its size through scale: a picture 50 wide makes a region 70 wide at scale
    // 1.4. A picture without a size gets scale 0 instead of a division by zero.
    region->setScale(size.width > 0 ? width / size.width : 0,
                     size.height > 0 ? height / size.height : 0);
    region->setAnchorPoint(anchor);
    region->setPosition(x, y);
    // Hidden by opacity and not by setVisible, since an invisible node takes no touch in
    // checkNodeForTouch and mutes its key in keyHolds.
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
    // A name the cache does not know leaves the sprite with the picture it has. The sprite itself
    // must not be null.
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

    ZUHudControlState& left = entry(ZUHudControl::Left);
    ZUHudControlState& right = entry(ZUHudControl::Right);
    left.region = addRegion(o.x, o.y, 0.11f * w, 0.45f * h, corner, 0);
    right.region = addRegion(o.x + 0.18f * w, o.y, 0.15f * w, 0.45f * h, corner, 0);
    if (left.region == nullptr || right.region == nullptr) {
        return false;
    }
    const float padX = left.region->getPositionX();
    // The width comes to 0.18w + 0.11w = 0.29w, so the Up and Down strips run across the Left
    // region and most of the Right one. The overlap makes the diagonals: a finger at 0.05w, 0.35h
    // lies in both Left and Up.
    const float padWidth =
        right.region->getPositionX() - padX + left.region->getBoundingBox().size.width;
    entry(ZUHudControl::Up).region =
        addRegion(padX, o.y + 0.295f * h, padWidth, 0.155f * h, corner, -1);
    entry(ZUHudControl::Down).region =
        addRegion(padX, o.y - 0.025f * h, padWidth, 0.155f * h, corner, -1);
    // Fills the gap between Left, which ends at 0.11w, and Right, which starts at 0.18w. A finger
    // landing here can own the pad without pressing a direction, and then slide onto one.
    _padCentreRegion =
        addRegion(o.x + 0.145f * w, o.y + 0.21f * h, 0.07f * w, 0.13f * w, centre, 0);
    auto addButtonRegion = [&](float x) {
        return addRegion(o.x + x * w, o.y + 0.18f * h, 0.18f * w, 0.18f * w, centre, 0);
    };
    entry(ZUHudControl::Jump).region = addButtonRegion(0.93f);
    entry(ZUHudControl::Punch).region = addButtonRegion(0.73f);

    _shopButton = addFrameSprite(this, "ShopButton.png");
    // The pad and the buttons share a holder whose opacity only the desktop's choice of
    // showing them sets, over the opacities the controls' own rules give them.
    _touchControls = Node::create();
    if (_touchControls == nullptr) {
        return false;
    }
    // Holds the pictures alone. The regions are children of the HUD itself, so fading this holder
    // does not change where a touch or key works.
    _touchControls->setCascadeOpacityEnabled(true);
    addChild(_touchControls);
    _dPadSprite = addFrameSprite(_touchControls, "DPad_Neutral.png");
    for (ZUHudControl button : kButtonControls) {
        entry(button).picture = addFrameSprite(_touchControls, entry(button).releasedFrame);
    }
    _coinPlate = addFrameSprite(this, "Button_B_Up.png");
    _livesPlate = addFrameSprite(this, "Button_B_Up.png");
    _coinsLabel = ZUBMFont::create();
    _livesLabel = ZUBMFont::create();
    Sprite* coin = _coinPlate != nullptr ? addFrameSprite(_coinPlate, "CoinLarge.png") : nullptr;
    Sprite* life = _livesPlate != nullptr ? addFrameSprite(_livesPlate, "Life.png") : nullptr;
    _ringIcon = addFrameSprite(this, "Ring.png");
    // The directions have no releasedFrame and so need no picture of their own. The plates are not
    // tested below by name: without its plate, coin or life was left null.
    const bool controlsMade =
        std::all_of(_controls.begin(), _controls.end(), [](const ZUHudControlState& control) {
            return control.region != nullptr &&
                   (control.releasedFrame == nullptr || control.picture != nullptr);
        });
    if (!controlsMade || _padCentreRegion == nullptr || _shopButton == nullptr ||
        _dPadSprite == nullptr || _coinsLabel == nullptr || _livesLabel == nullptr ||
        coin == nullptr || life == nullptr || _ringIcon == nullptr) {
        return false;
    }

    _shopButton->setAnchorPoint(Vec2(1, 1));
    _shopButton->setPosition(0.9875f * w, h - 0.0125f * w);
    _shopButton->setOpacity(229);
    _dPadSprite->setPosition(0.145f * w, 0.22f * h);
    // A starting value; colorPressedButtons moves it one unit a call toward the opacity it picks.
    _dPadSprite->setOpacity(153);
    for (ZUHudControl button : kButtonControls) {
        entry(button).picture->setPosition(entry(button).region->getPosition());
    }

    // A counter: an invisible plate at the top left holding its icon and, right of the icon,
    // its number.
    auto layOutCounter = [&](Sprite* plate, Sprite* icon, float iconWidth, ZUBMFont* label,
                             int value) {
        plate->setOpacity(0);
        plate->setAnchorPoint(corner);
        // Both plates start at the same place; update then moves the lives plate to the right of
        // the coin number.
        plate->setPosition(0.075f * w, 0.95f * h);
        icon->setPosition(-0.25f * iconWidth, 0);
        label->setHorizontalAlignment(ZUBMFont::kTextAlignmentLeft);
        label->setString(std::to_string(value));
        label->setScale(kCounterScale);
        label->setPosition(0.25f * iconWidth, -0.008f * h);
        plate->addChild(label);
    };
    ZUGlobalData* data = ZUGlobalData::getInstance();
    layOutCounter(_coinPlate, coin, coin->getContentSize().width, _coinsLabel, data->_coins);
    // Scaled before the layout, which is given the width of the bounding box and so the width as
    // shown, not that of the picture.
    life->setScale(0.8f);
    layOutCounter(_livesPlate, life, life->getBoundingBox().size.width, _livesLabel, data->_lives);

    _ringIcon->setVisible(false);

    // Starts at the real count, so a new HUD does not count up from zero.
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
    // The flag this guards rules the keys as well: keyHolds answers false while touches are off.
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
            // A cancelled touch lets go like a lifted one; otherwise its control would stay
            // pressed with no finger on it.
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
        // Fingers lifted while the listener was off did not reach onTouchEnded, so their controls
        // are let go now.
        releaseLostTouches();
    } else {
        if (_touchListener) {
            _touchListener->setEnabled(false);
        }
        _touchEnabled = false;
    }
}

// Forgets all fingers and flags. A finger still down no longer steers the pad, and a key still
// down counts again after a new press.
void ZUHudLayer::resetTouches() {
    for (ZUHudControlState& control : _controls) {
        control.pressed = false;
        control.touchId = kNoTouch;
    }
    _padTouchId = _centreTouchId = kNoTouch;
    ignoreHeldKeys();
}

void ZUHudLayer::clearUpPressed() {
    ZUHudControlState& up = entry(ZUHudControl::Up);
    // The touch id stays, so a finger that owns the pad can press Up again with its next move,
    // while a held key needs a new press.
    up.pressed = false;
    ignoreKeyIfHeld(up.key);
}

void ZUHudLayer::transferStateFromHud(ZUHudLayer* other) {
    if (other == nullptr || other == this) {
        return;
    }
    for (size_t i = 0; i < kControlCount; ++i) {
        _controls[i].pressed = other->_controls[i].pressed;
        _controls[i].touchId = other->_controls[i].touchId;
    }
    _padTouchId = other->_padTouchId;
    _centreTouchId = other->_centreTouchId;
    // A key press the old HUD was ignoring stays ignored here, instead of acting once more in the
    // new room.
    _ignoredKeyPress = other->_ignoredKeyPress;
    // The old HUD's fingers are ours now: we must hear them move and lift.
    Director::instance().eventDispatcher().shareFollowedTouches(other->_touchListener.get(),
                                                                _touchListener.get());
    // Must follow the sharing above: until our listener follows the copied touches, they would
    // look lost and be let go.
    releaseLostTouches();
}

bool ZUHudLayer::onTouchBegan(const Touch& touch) {
    if (touch.id == kNoTouch) {
        return false;  // would match every free control
    }
    const Vec2 p = convertTouchToNodeSpace(touch);
    auto hits = [&p](const ZUHudControlState& control) {
        return checkNodeForTouch(control.region, p);
    };
    // A control no finger holds takes its flag from this touch; the pad's directions only
    // while no finger owns the pad.
    auto takeFlag = [&](ZUHudControl which) {
        ZUHudControlState& control = entry(which);
        const bool hit = hits(control);
        // Where no finger holds the control, the flag is written either way, so a touch that
        // misses it clears it. A held control keeps its flag, but the hit is still reported to the
        // caller.
        if (control.touchId == kNoTouch) {
            control.pressed = hit;
        }
        return hit;
    };
    if (_padTouchId == kNoTouch) {
        for (ZUHudControl direction : kPadControls) {
            takeFlag(direction);
        }
    }
    bool hitButton = false;
    for (ZUHudControl button : kButtonControls) {
        // takeFlag stands first so that it runs for both buttons; the other way round, a hit on
        // one would skip setting the flag of the next.
        hitButton = takeFlag(button) || hitButton;
    }
    if (_player != nullptr) {
        // Called for a touch off the buttons too, with false. The flags are already up to date
        // here.
        _player->processInput(hitButton);
    }

    // The touch is held by the first region it lies in, whatever the flags.
    if (ZUHudControlState* direction = firstOf(_controls, kPadControls, hits)) {
        // Ids are handed out after the flags, because takeFlag leaves a control alone once it has
        // a holder. One direction gets the id even when a diagonal pressed two; _padTouchId stands
        // for the rest.
        direction->touchId = _padTouchId = touch.id;
    } else if (checkNodeForTouch(_padCentreRegion, p)) {
        _centreTouchId = _padTouchId = touch.id;
    } else if (ZUHudControlState* button = firstOf(_controls, kButtonControls, hits)) {
        button->touchId = touch.id;
    }

    colorPressedButtons();
    // Comes last, as gotoShop can switch the HUD's touches and keys off.
    if (checkNodeForTouch(_shopButton, p)) {
        gotoShop();
    }
    return false;
}

void ZUHudLayer::onTouchMoved(const Touch& touch) {
    // Jump and Punch do not follow moves: a finger that slides off a button keeps it pressed until
    // it lifts, and one that slides onto a button does not press it.
    if (touch.id == kNoTouch || touch.id != _padTouchId) {
        return;
    }
    const Vec2 p = convertTouchToNodeSpace(touch);
    for (ZUHudControl direction : kPadControls) {
        ZUHudControlState& control = entry(direction);
        // Each move works all the directions out afresh, so sliding from Left to Right clears the
        // one and sets the other. The touch ids stay where the finger landed.
        control.pressed = checkNodeForTouch(control.region, p);
    }
}

void ZUHudLayer::onTouchEnded(const Touch& touch) {
    if (touch.id != kNoTouch) {
        releaseTouch(touch.id);
    }
}

void ZUHudLayer::releaseTouch(int id) {
    auto heldById = [id](const ZUHudControlState& control) { return control.touchId == id; };
    auto letGo = [](ZUHudControlState& control) {
        control.touchId = kNoTouch;
        control.pressed = false;
    };
    // The first holder in the order a landing touch picks one.
    if (ZUHudControlState* direction = firstOf(_controls, kPadControls, heldById)) {
        letGo(*direction);
    } else if (_centreTouchId == id) {
        _centreTouchId = kNoTouch;
    } else if (ZUHudControlState* button = firstOf(_controls, kButtonControls, heldById)) {
        letGo(*button);
    }
    // Letting go of the direction that holds the id is not enough: a finger that landed on Left
    // and slid to Right has its id on Left and its flag on Right. So the pad's owner clears every
    // direction.
    if (_padTouchId == id) {
        for (ZUHudControl direction : kPadControls) {
            letGo(entry(direction));
        }
        _centreTouchId = _padTouchId = kNoTouch;
    }
}

void ZUHudLayer::releaseLostTouches() {
    const engine::EventDispatcher& dispatcher = Director::instance().eventDispatcher();
    auto lost = [&](int id) {
        return id != kNoTouch && !dispatcher.isFollowingTouch(_touchListener.get(), id);
    };
    // Releasing only clears, so the order does not matter.
    for (const ZUHudControlState& control : _controls) {
        if (lost(control.touchId)) {
            releaseTouch(control.touchId);
        }
    }
    // The list holds copies of both ids. A finger that landed in the centre is in it twice, and
    // its second release finds nothing left to clear.
    for (int id : {_centreTouchId, _padTouchId}) {
        if (lost(id)) {
            releaseTouch(id);
        }
    }
}

// --- Keys and controller --------------------------------------------------------------------

bool ZUHudLayer::isPressed(ZUHudControl which) const {
    const ZUHudControlState& c = control(which);
    // The region goes along with the key because a hidden region mutes it. The touch flag is taken
    // as it stands.
    return c.pressed || keyHolds(c.key, c.region);
}

bool ZUHudLayer::keyHolds(GameButton button, const Sprite* control) const {
    const GameButtons& buttons = GameButtons::instance();
    // The mark is the press count of the press to ignore: with a mark of 7 the key is mute while
    // its count is 7, and the next press, the eighth, counts again.
    const std::optional<uint32_t>& ignored = _ignoredKeyPress[static_cast<size_t>(button)];
    // An open dialog has the keys, and a key that answered one counts for nothing here.
    if (!_touchEnabled || control == nullptr || !control->isVisible() ||
        (ignored && *ignored == buttons.pressCount(button)) || buttons.isDialogOpen() ||
        buttons.isSwallowed(button)) {
        return false;
    }
    // A tap shorter than a frame still counts for the frame it fell in.
    return buttons.isPressed(button) || buttons.wasPressedThisFrame(button);
}

void ZUHudLayer::ignoreKeyIfHeld(GameButton button) {
    // A tap that fell in this frame is as held as a key still down: both would set the
    // flag again before the frame is over.
    const GameButtons& buttons = GameButtons::instance();
    std::optional<uint32_t>& ignored = _ignoredKeyPress[static_cast<size_t>(button)];
    if (buttons.isPressed(button) || buttons.wasPressedThisFrame(button)) {
        ignored = buttons.pressCount(button);
    } else {
        // With no press to ignore, an old mark goes, so it cannot mute a later one.
        ignored.reset();
    }
}

void ZUHudLayer::ignoreHeldKeys() {
    for (size_t i = 0; i < kKeyCount; ++i) {
        ignoreKeyIfHeld(static_cast<GameButton>(i));
    }
}

void ZUHudLayer::readKeys() {
    const GameButtons& buttons = GameButtons::instance();
    for (size_t i = 0; i < kKeyCount; ++i) {
        const auto button = static_cast<GameButton>(i);
        if (!buttons.isPressed(button) && !buttons.wasPressedThisFrame(button)) {
            // The ignored press is over once the key is up and had no tap this frame.
            _ignoredKeyPress[i].reset();
        }
    }
    // A new press acts only where a new touch could land: in the running scene, not while
    // this HUD's room is sliding in or covered.
    const Node* root = this;
    while (root->getParent() != nullptr) {
        root = root->getParent();
    }
    const bool reachable = root == Director::instance().getRunningScene();
    auto pressedNow = [&](GameButton button, const Sprite* control) {
        // Acts in the frame of the press alone, so holding the key does not repeat the action.
        // keyHolds adds the tests for ignored presses, open dialogs and hidden controls.
        return reachable && buttons.wasPressedThisFrame(button) && keyHolds(button, control);
    };
    // As a tap on a button does: punch or start the jump at once.
    const bool buttonPressed = std::any_of(
        kButtonControls.begin(), kButtonControls.end(),
        [&](ZUHudControl which) { return pressedNow(control(which).key, control(which).region); });
    // Jump and Punch pressed in the same frame make one call, and unlike a touch, a frame without
    // a press makes none.
    if (_player != nullptr && buttonPressed) {
        _player->processInput(true);
    }
    if (pressedNow(GameButton::Shop, _shopButton)) {
        gotoShop();
    }
}

// --- Showing controls ---------------------------------------------------------------------

void ZUHudLayer::showAll(bool show) {
    for (size_t i = 0; i < kControlCount; ++i) {
        showControl(static_cast<ZUHudControl>(i), show);
    }
    // The shop button and the counters stay visible, but with touches off the shop button no
    // longer answers a tap or its key.
    setMultipleTouchEnabled(show);
}

void ZUHudLayer::showControl(ZUHudControl which, bool show) {
    ZUHudControlState& control = entry(which);
    control.region->setVisible(show);
    // A direction has no picture to hide; colorPressedButtons hides the shared pad picture once
    // all four regions are hidden.
    if (control.picture != nullptr) {
        control.picture->setVisible(show);
    }
}

void ZUHudLayer::showPause(bool show) {
    // Hiding the button also closes the shop to its key, since readKeys passes it to keyHolds.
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
        // The pad's parent is the holder, but the HUD's transform serves, because the holder is
        // not moved or scaled within the HUD.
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
        // Left wins over Right, and in a diagonal Down wins over Up, though Up wins when neither
        // side is pressed. Up, Down and Left together show DPad_LeftDown.
        pad = down ? "DPad_LeftDown.png" : up ? "DPad_UpLeft.png" : "DPad_Left.png";
    } else if (right) {
        pad = down ? "DPad_RightDown.png" : up ? "DPad_UpRight.png" : "DPad_Right.png";
    }
    setFrameIfDifferent(_dPadSprite, pad);
    const bool padUsed = up || down || left || right || playerBehindPad;
    // The fade goes by calls, not by time: a change of 50 takes 50 calls. A hero behind the pad
    // counts as use.
    stepOpacity(_dPadSprite, padUsed ? _padUsedOpacity : _padIdleOpacity);

    for (ZUHudControl which : kButtonControls) {
        const ZUHudControlState& button = control(which);
        const bool pressed = isPressed(which);
        setFrameIfDifferent(button.picture, pressed ? button.pressedFrame : button.releasedFrame);
        stepOpacity(button.picture, pressed ? _buttonPressedOpacity : _buttonReleasedOpacity);
    }

    _dPadSprite->setVisible(
        std::any_of(kPadControls.begin(), kPadControls.end(),
                    [this](ZUHudControl which) { return control(which).region->isVisible(); }));
}

Vec2 ZUHudLayer::coinElementPos() const {
    // Turns a place in the HUD's units into the units of its parent: at scale 2 with a view 320
    // wide, the plate lies at 24, and (24 − 8) × 2 = 32. The HUD's own position is not added.
    return (_coinPlate->getPosition() - Vec2(8, 0)) * getScale();
}

Vec2 ZUHudLayer::lifeElementPos() const {
    return (_livesPlate->getPosition() - Vec2(8, 0)) * getScale();
}

void ZUHudLayer::gotoShop() {
    if (_world == nullptr) {
        return;
    }
    _world->openShop();
    // Keeps a second tap or key press from opening the shop again; onEntryFinished switches both
    // back on.
    setMultipleTouchEnabled(false);
}

bool ZUHudLayer::isShopRoomRunning() const {
    if (_world == nullptr || !_world->isShopRoom()) {
        return false;
    }
    const Node* root = this;
    while (root->getParent() != nullptr) {
        root = root->getParent();
    }
    return root == Director::instance().getRunningScene();
}

// --- Frames -------------------------------------------------------------------------------

void ZUHudLayer::showTouchControlsAsTheDesktopWants() {
    const float shown = engine::OnScreenControls::instance().visibility();
    // The visibility has to lie between 0 and 1 for the result to fit a byte: 0.5 gives 127.5,
    // which rounds to 128.
    _touchControls->setOpacity(static_cast<uint8_t>(std::lround(255.0f * shown)));
}

void ZUHudLayer::update(float) {
    // Comes before the pictures are chosen, so that marks of ended presses are gone and this
    // frame's presses have acted.
    readKeys();
    showTouchControlsAsTheDesktopWants();

    ZUGlobalData* data = ZUGlobalData::getInstance();
    // Closes a tenth of the gap each frame, whatever the frame's length: from 0 toward 100 it goes
    // 10, 19, 27.1.
    _displayedCoins += (static_cast<float>(data->_coins) - _displayedCoins) / 10;
    if (_displayedCoins != static_cast<float>(_shownCoins)) {
        std::string text = std::to_string(std::lround(_displayedCoins));
        // Many steps round to the same number, as 99.6 and 99.7 both give 100. Comparing the text
        // keeps the coin sound to real changes of the number.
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
    // A long coin number pushes the lives to the right, and a short one leaves them at 0.2w. With
    // w = 640, a label at 10 and 60 wide gives 48 + 48 + 10 + 60 = 166, past the minimum of 128.
    _livesPlate->setPositionX(std::max(0.2f * w, 0.075f * w + _coinPlate->getPositionX() +
                                                     _coinsLabel->getPositionX() +
                                                     _coinsLabel->getBoundingBox().size.width));
    // Placed after the lives plate has moved and its number is set, as it follows both.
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
    // Returns early when touches are already on, without looking for lost fingers, so the call
    // below is needed as well.
    setMultipleTouchEnabled(true);
    // Fingers lifted during the entry transition were heard by nobody.
    releaseLostTouches();
    // Coins gained or spent while the HUD was away appear at once in the next update, without
    // counting up or down to them.
    _displayedCoins = static_cast<float>(ZUGlobalData::getInstance()->_coins);
}

void ZUHudLayer::onExit() {
    // Outside the running scene the HUD must not act on touches or keys. The flags and ids stay,
    // for the next entry to sort out.
    setMultipleTouchEnabled(false);
    SpriteBatchNode::onExit();
}
