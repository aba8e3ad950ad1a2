/*
 * Turns the touches of a single finger into button events and a choice of picture. The listener
 * made at initialisation calls the touch methods; onEnter registers it with the dispatcher and
 * onExit takes it out. A touch that begins on the button stores its id, and moves and ends with
 * another id are dropped until that id is cleared. State and picture are updated before notify
 * runs the handler, so the handler sees the current ones.
 */
#include "engine/input/Button.h"

#include <new>
#include <utility>

#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

// Null for an empty name; otherwise the picture, or null when it cannot be made (`failed`).
Sprite* makePicture(const std::string& name, ButtonPictureSource source, bool& failed) {
    if (name.empty()) {
        return nullptr;
    }
    Sprite* sprite = source == ButtonPictureSource::File ? Sprite::create(name)
                                                         : Sprite::createWithSpriteFrameName(name);
    // The flag is set here but not cleared, so one variable can gather the outcome of several
    // calls.
    if (sprite == nullptr) {
        failed = true;
    }
    return sprite;
}

}  // namespace

Button* Button::create(const std::string& normal, const std::string& selected,
                       const std::string& disabled, ButtonPictureSource source) {
    auto* button = new (std::nothrow) Button();
    return autoreleasedOrNull(
        button, button && button->initWithPictures(normal, selected, disabled, source));
}

Button::~Button() {
    // Null when initialisation stopped before the listener was made, in which case create deletes
    // the half-built button.
    if (_listener) {
        Director::instance().eventDispatcher().removeListener(_listener.get());
        // The handlers point at this button; a snapshot could still hold the listener.
        _listener->onBegan = nullptr;
        _listener->onMoved = nullptr;
        _listener->onEnded = nullptr;
        _listener->onCancelled = nullptr;
    }
}

bool Button::initWithPictures(const std::string& normal, const std::string& selected,
                              const std::string& disabled, ButtonPictureSource source) {
    if (!Node::init() || normal.empty()) {
        return false;
    }
    bool failed = false;
    _normal = makePicture(normal, source, failed);
    _selected = makePicture(selected, source, failed);
    _disabled = makePicture(disabled, source, failed);
    // An optional picture that was named but could not be made fails the whole button; an empty
    // name leaves the flag alone.
    if (failed || !_normal) {
        return false;
    }
    for (Sprite* picture : {_normal.get(), _selected.get(), _disabled.get()}) {
        if (picture != nullptr) {
            picture->setAnchorPoint(Vec2(0, 0));
            picture->setPosition(Vec2(0, 0));
            addChild(picture);
        }
    }
    setContentSize(_normal->getContentSize());
    setAnchorPoint(Vec2(0.5f, 0.5f));

    _listener = TouchListener::create();
    if (!_listener) {
        return false;
    }
    _listener->setSwallowTouches(true);
    _listener->onBegan = [this](const Touch& touch) { return onTouchBegan(touch); };
    _listener->onMoved = [this](const Touch& touch) { onTouchMoved(touch); };
    _listener->onEnded = [this](const Touch& touch) { onTouchEnded(touch, false); };
    _listener->onCancelled = [this](const Touch& touch) { onTouchEnded(touch, true); };
    showPicture();
    return true;
}

void Button::onEnter() {
    Node::onEnter();
    Director::instance().eventDispatcher().addListenerWithSceneGraphPriority(_listener.get(), this);
}

void Button::onExit() {
    Director::instance().eventDispatcher().removeListener(_listener.get());
    // The finger it followed will never be heard of again.
    _trackedTouchId.reset();
    setPressed(false);
    Node::onExit();
}

void Button::setEnabled(bool enabled) {
    _enabled = enabled;
    // The tracked finger is kept, so its next move or end can still report Cancelled. If the
    // button is enabled again before then, the finger carries on, and a move inside the box
    // presses it again.
    if (!enabled) {
        _pressed = false;
    }
    showPicture();
}

void Button::setSwallowTouches(bool swallow) {
    _listener->setSwallowTouches(swallow);
}

bool Button::isSwallowTouches() const {
    return _listener->isSwallowTouches();
}

bool Button::acceptsTouches() const {
    if (!_enabled) {
        return false;
    }
    // Starts at the button itself and climbs to the root, because hiding an ancestor leaves this
    // node's own flag unchanged.
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool Button::hits(const Touch& touch) const {
    Node* parent = getParent();
    // The bounding box is in the parent's space, so the touch has to be converted to it before the
    // test.
    Vec2 point = parent != nullptr ? parent->convertToNodeSpace(touch.location) : touch.location;
    return getBoundingBox().containsPoint(point);
}

bool Button::onTouchBegan(const Touch& touch) {
    // One finger at a time: a second one on the button passes through.
    if (_trackedTouchId || !acceptsTouches() || !hits(touch)) {
        return false;
    }
    _trackedTouchId = touch.id;
    setPressed(true);
    notify(ButtonEvent::Began);
    return true;
}

void Button::onTouchMoved(const Touch& touch) {
    // An empty optional differs from any id, so this also drops moves while no finger is tracked.
    // With id 3 tracked, a move of id 5 stops here.
    if (_trackedTouchId != touch.id) {
        return;
    }
    if (!acceptsTouches()) {
        // Clears the tracked id at once, so the finger's later moves and its real end are ignored
        // and Cancelled is not sent twice.
        onTouchEnded(touch, true);
        return;
    }
    setPressed(hits(touch));
    notify(ButtonEvent::Moved);
}

void Button::onTouchEnded(const Touch& touch, bool cancelled) {
    if (_trackedTouchId != touch.id) {
        return;
    }
    // Cleared before the handler runs, so that a touch dispatched from inside it can be claimed.
    _trackedTouchId.reset();
    bool inside = acceptsTouches() && hits(touch);
    setPressed(false);
    notify(cancelled || !inside ? ButtonEvent::Cancelled : ButtonEvent::Ended);
}

void Button::setPressed(bool pressed) {
    _pressed = pressed;
    showPicture();
}

void Button::showPicture() {
    // Starting from the normal picture gives the fallback for a missing one: a disabled button
    // without a disabled picture keeps the normal one.
    Sprite* shown = _normal.get();
    if (!_enabled && _disabled) {
        shown = _disabled.get();
    } else if (_enabled && _pressed && _selected) {
        shown = _selected.get();
    }
    for (Sprite* picture : {_normal.get(), _selected.get(), _disabled.get()}) {
        if (picture != nullptr) {
            picture->setVisible(picture == shown);
        }
    }
}

void Button::notify(ButtonEvent type) {
    if (_touchHandler) {
        // Copied: the handler may replace itself or drop the button.
        TouchHandler handler = _touchHandler;
        // This reference is dropped on return and may be the last, so callers touch no members
        // after notify.
        RefPtr<Button> keepAlive(this);
        handler(this, type);
    }
}

}  // namespace engine
