/*
 * Shows a modal panel with a title, a message and two buttons that can be answered by touch or by
 * the game's keys. init builds the labels and the touch listener; onEnter plays the opening,
 * claims the keys and starts the updates that read them. Both kinds of input end in press, which
 * calls the callback and then close. close gives up keys and touches at once, but the box itself
 * leaves its parent only after the closing animation. _holdsKeys pairs each openDialog with one
 * closeDialog, and _closing blocks further answers.
 */
#include "ui/ZUAlertBox.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/GameButtons.h"
#include "engine/input/Touch.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "ui/ZUBMFont.h"

using engine::GameButton;
using engine::GameButtons;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

const engine::ColorRGB kPressedGrey(128, 128, 128);

}  // namespace

ZUAlertBox* ZUAlertBox::createWithTitle(const std::string& title, const std::string& message,
                                        const std::string& button1, const std::string& button2) {
    return engine::make<ZUAlertBox>(&ZUAlertBox::initWithTitle, title, message, button1, button2);
}

bool ZUAlertBox::initWithTitle(const std::string& title, const std::string& message,
                               const std::string& button1, const std::string& button2) {
    // Has to come first: it creates the four labels, which are used below without a null test, and
    // fails if one is missing.
    if (!init()) {
        return false;
    }
    _titleLabel->setString(title);
    _messageLabel->setString(message);
    _button1Label->setString(button1);
    _button2Label->setString(button2);
    layout();
    return true;
}

// Covers a box destroyed without close. The listener's lambdas hold a bare `this`, so it must not
// outlive the box; after close both steps find nothing to do.
ZUAlertBox::~ZUAlertBox() {
    _callback = nullptr;
    releaseKeys();
    if (_touchListener) {
        engine::Director::instance().eventDispatcher().removeListener(_touchListener.get());
    }
}

// Follows the window's width alone: a window twice kDesignWidth wide gives 2 × kScaleOfWidth.
float ZUAlertBox::openScale() {
    return engine::Director::instance().getWinSize().width / kDesignWidth * kScaleOfWidth;
}

bool ZUAlertBox::init() {
    // layout tests these pointers and runs on every setContentSize, so they must be null before
    // the base class can set a size.
    _titleLabel = _messageLabel = _button1Label = _button2Label = nullptr;
    if (!Sprite::init()) {
        return false;
    }
    // The scale is set here, before any layout, because layout divides by it. A null label is
    // passed on and caught by the common test below.
    auto makeLabel = [this](float scale, int alignment) {
        ZUBMFont* label = ZUBMFont::createWithString("", false);
        if (label != nullptr) {
            label->setScale(scale);
            label->setHorizontalAlignment(alignment);
            addChild(label);
        }
        return label;
    };
    _titleLabel = makeLabel(kTitleScale, ZUBMFont::kTextAlignmentCenter);
    _messageLabel = makeLabel(kTextScale, ZUBMFont::kTextAlignmentCenter);
    _button1Label = makeLabel(kTextScale, ZUBMFont::kTextAlignmentRight);
    _button2Label = makeLabel(kTextScale, ZUBMFont::kTextAlignmentLeft);
    if (_titleLabel == nullptr || _messageLabel == nullptr || _button1Label == nullptr ||
        _button2Label == nullptr) {
        return false;
    }
    // Sets the content size, and so lays the labels out before any text is set.
    setSpriteFrame(kFrame);
    setScale(openScale());

    engine::TouchListener* listener = engine::TouchListener::create();
    if (listener == nullptr) {
        return false;
    }
    listener->setSwallowTouches(true);
    listener->onBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    listener->onMoved = [this](const engine::Touch& touch) { onTouchMoved(touch); };
    listener->onEnded = [this](const engine::Touch& touch) { onTouchEnded(touch); };
    // Kept so that close or the destructor can take the listener out of the dispatcher again.
    _touchListener = listener;
    engine::Director::instance().eventDispatcher().addListenerWithSceneGraphPriority(listener,
                                                                                     this);
    return true;
}

void ZUAlertBox::setContentSize(const Size& size) {
    Sprite::setContentSize(size);
    layout();
}

// Heights are fractions of the panel: at a height of 200 the title sits at 168, the message at 110
// and the buttons at 50. The second button is on the left, the first on the right. Null labels are
// skipped, since this can run before they exist and after close has dropped them.
void ZUAlertBox::layout() {
    const Size size = getContentSize();
    const double w = size.width;
    const double h = size.height;
    if (_titleLabel != nullptr) {
        _titleLabel->setPosition(float(w * 0.5), float(h * 0.84));
    }
    if (_messageLabel != nullptr) {
        const float scale = _messageLabel->getScaleX();
        if (scale != 0.0f) {
            // The wrapping area is in the label's own units, before its scale. At scale 0.5, 200
            // units of room in the panel become 400 here; a scale of 0 would divide by zero.
            _messageLabel->_dimensions =
                Size(float((w - kMessageMargin) / scale), float((h - kMessageMargin) / scale));
        }
        _messageLabel->setPosition(float(w * 0.5), float(h * 0.55));
    }
    if (_button1Label != nullptr && _button2Label != nullptr) {
        _button2Label->setPosition(kButtonInset, float(h * 0.25));
        _button1Label->setPosition(float(w - kButtonInset), float(h * 0.25));
    }
}

// Gives no area for a button that cannot be pressed, which also keeps the keys from choosing it.
std::optional<Rect> ZUAlertBox::hitArea(const ZUBMFont* label) {
    if (label == nullptr || !label->isVisible()) {
        return std::nullopt;
    }
    const Rect box = label->getBoundingBox();
    // An empty text: a box of no width would still take a tap on its edge.
    if (!(box.size.width > 0.0f)) {
        return std::nullopt;
    }
    // Wider by a tenth on each side and taller by half above and below, for easier tapping: a 100
    // × 20 box at (50, 40) becomes 120 × 40 at (40, 30).
    return Rect(box.origin.x - 0.1f * box.size.width, box.origin.y - 0.5f * box.size.height,
                float(1.2 * double(box.size.width)), 2.0f * box.size.height);
}

ZUBMFont* ZUAlertBox::buttonLabel(int button) const {
    return button == kAffirmativeButton ? _button1Label : _button2Label;
}

// The point is in the panel's coordinates, like the hit areas. Where the enlarged areas overlap,
// the affirmative button wins.
std::optional<int> ZUAlertBox::buttonAt(const Vec2& point) const {
    for (int button : {kAffirmativeButton, kNegativeButton}) {
        const std::optional<Rect> area = hitArea(buttonLabel(button));
        if (area && area->containsPoint(point)) {
            return button;
        }
    }
    return std::nullopt;
}

void ZUAlertBox::greyOnly(std::optional<int> button) {
    for (int each : {kAffirmativeButton, kNegativeButton}) {
        if (ZUBMFont* label = buttonLabel(each)) {
            // An empty optional equals no button number, so greyOnly(std::nullopt) turns both
            // labels white.
            label->setColor(button == each ? kPressedGrey : engine::ColorRGB::white());
        }
    }
}

// --- Touches --------------------------------------------------------------------------------

bool ZUAlertBox::onTouchBegan(const engine::Touch& touch) {
    const std::optional<int> button = buttonAt(convertTouchToNodeSpace(touch));
    if (button) {
        // No null test is needed: buttonAt returns a button only when its label exists.
        buttonLabel(*button)->setColor(kPressedGrey);
    }
    return true;  // every touch is the box's, also outside the panel
}

void ZUAlertBox::onTouchMoved(const engine::Touch& touch) {
    const Vec2 point = convertTouchToNodeSpace(touch);
    for (int button : {kAffirmativeButton, kNegativeButton}) {
        const std::optional<Rect> area = hitArea(buttonLabel(button));
        if (ZUBMFont* label = buttonLabel(button)) {
            label->setColor(area && area->containsPoint(point) ? kPressedGrey
                                                               : engine::ColorRGB::white());
        }
    }
}

// The button under the finger at release counts, wherever the touch began, so sliding off a button
// before letting go cancels it.
void ZUAlertBox::onTouchEnded(const engine::Touch& touch) {
    greyOnly(std::nullopt);
    if (const std::optional<int> button = buttonAt(convertTouchToNodeSpace(touch))) {
        press(*button);
    }
}

void ZUAlertBox::press(int button) {
    if (_closing) {
        return;
    }
    if (_callback) {
        // Runs before close, while the labels still exist. If the callback closes the box itself,
        // the close below returns at once.
        _callback(this, button);
    }
    close();
}

// --- Keys -----------------------------------------------------------------------------------

void ZUAlertBox::readKeys() {
    if (!_holdsKeys || _closing) {
        return;
    }
    const GameButtons& buttons = GameButtons::instance();
    auto pressed = [&buttons](GameButton button) { return buttons.wasPressedThisFrame(button); };
    // Left and Right follow the places of the labels on the panel. They only choose; the choice
    // lasts over later frames until the other key changes it.
    if (pressed(GameButton::Left) && hitArea(_button2Label)) {
        _keyChoice = kNegativeButton;
    } else if (pressed(GameButton::Right) && hitArea(_button1Label)) {
        _keyChoice = kAffirmativeButton;
    }
    // Answers negatively without a prior choice, and comes before the confirming keys, so it wins
    // if both are pressed in one frame.
    if (pressed(GameButton::Punch) || pressed(GameButton::Pause)) {
        press(kNegativeButton);
        return;
    }
    // Does nothing until a button has been chosen. Left and Jump in the same frame choose and
    // confirm together.
    if (_keyChoice && (pressed(GameButton::Jump) || pressed(GameButton::Shop))) {
        press(*_keyChoice);
        return;
    }
    if (_keyChoice) {
        // Repeated each frame because a touch turns the labels white again.
        greyOnly(_keyChoice);
    }
}

// Called from close, onExit and the destructor; the flag lets only the first call after an
// openDialog through.
void ZUAlertBox::releaseKeys() {
    if (_holdsKeys) {
        _holdsKeys = false;
        GameButtons& buttons = GameButtons::instance();
        buttons.swallowHeldPresses();
        buttons.closeDialog();
    }
}

// --- Life cycle -----------------------------------------------------------------------------

void ZUAlertBox::onEnter() {
    Sprite::onEnter();
    // Replaces the scale set by init, so that the panel grows from nothing to openScale().
    setScale(0.0f);
    runAction(engine::ScaleTo::create(kOpenDuration, openScale()));
    engine::Platform::instance().audio().playEffect(kOpenSound);
    if (!_holdsKeys && !_closing) {
        _holdsKeys = true;
        GameButtons::instance().openDialog();
    }
    scheduleUpdate();
}

void ZUAlertBox::onExit() {
    // Gives the keys back when the box leaves the scene without close.
    releaseKeys();
    Sprite::onExit();
}

void ZUAlertBox::update(float) {
    readKeys();
}

void ZUAlertBox::close() {
    if (_closing) {
        return;
    }
    // Set first, so that press, readKeys and a second close are turned away while the box shrinks.
    _closing = true;
    releaseKeys();
    if (_touchListener) {
        engine::Director::instance().eventDispatcher().removeListener(_touchListener.get());
        _touchListener = nullptr;
    }
    // Goes through the addresses of the fields so that each is cleared along with its label;
    // hitArea, greyOnly and layout then skip it.
    for (ZUBMFont** label : {&_titleLabel, &_messageLabel, &_button1Label, &_button2Label}) {
        if (*label != nullptr) {
            (*label)->removeFromParent();
            *label = nullptr;
        }
    }
    // The closing action holds this counted reference, so the box stays alive while it removes
    // itself from its parent.
    engine::RefPtr<ZUAlertBox> self(this);
    runAction(
        engine::Sequence::create({engine::ScaleTo::create(kCloseDuration, 0.0f),
                                  engine::CallFunc::create([self] { self->removeFromParent(); })}));
    // Runs beside the sequence for the same time; the removal waits for the shrinking only.
    runAction(engine::FadeOut::create(kCloseDuration));
}
