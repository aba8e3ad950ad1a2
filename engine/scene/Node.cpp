/*
 * Keeps a tree of nodes and turns it into draw commands, carrying position, colour and opacity
 * from parent to child. The child list is sorted by z only when it is next read, so most methods
 * reach it through `sortedChildren`. Enter and exit calls run down the tree over a copy of each
 * child list, because handlers may change the tree as they run. Actions, timed calls and listeners
 * are not stored here: they live in the managers the `Director` owns, registered under the node's
 * pointer.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <new>

#include "engine/actions/ActionManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/schedule/Scheduler.h"

namespace engine {

namespace {
// One counter for all nodes, so no two arrivals share a number and siblings with equal z still
// have a definite order.
uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}
}  // namespace

Node::Node() = default;

// The managers know this node by its address, so their entries must go before the address does.
// Children held elsewhere can outlive their parent, hence the cleared back pointers; no exit
// handler or `cleanup` runs on them here.
Node::~Node() {
    Director& director = Director::instance();
    director.scheduler().unscheduleAll(this);
    director.actionManager().removeAllActions(this);
    director.eventDispatcher().removeListenersForNode(this);
    for (Node* child : _children) {
        child->_parent = nullptr;
    }
}

Node* Node::create() {
    Node* node = new (std::nothrow) Node();
    return autoreleasedOrNull(node, node && node->init());
}

bool Node::init() {
    return true;
}

// --- Transform ------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    _position = position;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
}

// The anchor is a fraction of the content size: (0.5, 0.5) on a 480 by 320 node gives (240, 160).
Vec2 Node::getAnchorPointInPoints() const {
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
}

void Node::setScale(float scale) {
    _scaleX = _scaleY = scale;
}

void Node::setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
}

void Node::setScaleX(float scaleX) {
    _scaleX = scaleX;
}

void Node::setScaleY(float scaleY) {
    _scaleY = scaleY;
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
}

void Node::setVisible(bool visible) {
    _visible = visible;
}

// --- Colour and opacity ---------------------------------------------------------------------

void Node::setColor(const ColorRGB& color) {
    _color = color;
}

void Node::setOpacity(uint8_t opacity) {
    _opacity = opacity;
}

// Climbs until it meets a parent that does not cascade its colour. Nothing is cached, so a change
// higher up shows at the next call.
ColorRGB Node::getDisplayedColor() const {
    if (_parent != nullptr && _parent->_cascadeColor) {
        return _color.modulatedBy(_parent->getDisplayedColor());
    }
    return _color;
}

uint8_t Node::getDisplayedOpacity() const {
    if (_parent != nullptr && _parent->_cascadeOpacity) {
        // The product is worked out as an int, so it cannot overflow a byte, and the division
        // rounds down: 128 under a parent at 128 gives 16384 / 255 = 64.
        return static_cast<uint8_t>(_opacity * _parent->getDisplayedOpacity() / 255);
    }
    return _opacity;
}

// --- Children -------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // A null child is passed on with z 0 and refused by the overload that does the work.
    addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child == nullptr) {
        return;
    }
    // Set before attaching, because `addChild` may run the child's `onEnter`, which can then
    // already read the tag.
    child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child == nullptr) {
        return;
    }
    child->setName(name);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder) {
    // A null child, one that already has a parent, or a cycle would corrupt the tree.
    if (child == nullptr || child->_parent != nullptr || child == this) {
        return;
    }
    // The child has no parent at this point, so only the topmost ancestor can match it.
    for (const Node* n = _parent; n != nullptr; n = n->_parent) {
        if (n == child) {
            return;
        }
    }
    insertChild(child, localZOrder);
    // Linked before `onEnter`, so the handler can reach its parent. A child added while this node
    // is still entering gets only `onEnter` here; the node's own `onEntryFinished` pass reaches it
    // later.
    child->_parent = this;
    if (_running) {
        child->onEnter();
        if (_entryFinished) {
            child->onEntryFinished();
        }
    }
}

void Node::insertChild(Node* child, int localZOrder) {
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextOrderOfArrival();
    // After every sibling whose z is not greater: ties keep their order of arrival.
    if (!_children.empty() && _children.back()->_localZOrder > localZOrder) {
        _childrenNeedSort = true;
    }
    _children.pushBack(child);
}

// Sorts the list in place even though the method is const. By z and then arrival, (1, 4), (0, 7),
// (0, 5) become (0, 5), (0, 7), (1, 4). The result is the live list, so a caller that runs
// handlers while looping must copy it first.
Vector<Node>& Node::sortedChildren() const {
    if (_childrenNeedSort) {
        _childrenNeedSort = false;
        _children.sort([](const Node* a, const Node* b) {
            return a->_localZOrder != b->_localZOrder ? a->_localZOrder < b->_localZOrder
                                                      : a->_orderOfArrival < b->_orderOfArrival;
        });
    }
    return _children;
}

void Node::setLocalZOrder(int z) {
    // Setting the same z again must not renew the arrival number, or the node would jump in front
    // of its equals.
    if (z == _localZOrder) {
        return;
    }
    _localZOrder = z;
    reorderInParent();
}

void Node::reorderInParent() {
    if (_parent == nullptr) {
        return;
    }
    // Moved like a new arrival in its new z group, when the parent's children are next read.
    _orderOfArrival = nextOrderOfArrival();
    _parent->_childrenNeedSort = true;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent != nullptr) {
        _parent->removeChild(this, cleanup);
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr) {
        return;
    }
    ptrdiff_t index = sortedChildren().indexOf(child);
    if (index >= 0) {
        detachChild(static_cast<size_t>(index), cleanup);
    }
}

// The exit handlers and `cleanup` run while the child is still linked, so they can use its parent.
// `keepAlive` holds the child in case one of them removes it from the list.
void Node::detachChild(size_t index, bool cleanup) {
    Node* child = sortedChildren()[index];
    RefPtr<Node> keepAlive(child);
    if (child->_running) {
        // `onExitStarted` answers `onEntryFinished`: a child that never finished entering goes
        // straight to `onExit`.
        if (child->_entryFinished) {
            child->onExitStarted();
        }
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // The handlers may have moved the child already. Most often it is still where it was,
    // which removing all children from the last relies on to stay linear.
    Vector<Node>& children = sortedChildren();
    ptrdiff_t now = index < children.size() && children[index] == child ? ptrdiff_t(index)
                                                                        : children.indexOf(child);
    if (now < 0) {
        return;
    }
    child->_parent = nullptr;
    // Released at the end of the frame, so code running on the child may go on using it.
    children.take(static_cast<size_t>(now))->autorelease();
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The list is read afresh each round, so children added by an exit handler are removed too.
    while (!sortedChildren().empty()) {
        detachChild(sortedChildren().size() - 1, cleanup);
    }
}

// Looks at direct children only; when several share the tag, the first in draw order is returned.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : sortedChildren()) {
        if (child->_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : sortedChildren()) {
        if (child->_name == name) {
            return child;
        }
    }
    return nullptr;
}

// --- Geometry -------------------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    // Most nodes are not turned: skip the trigonometry for them.
    AffineTransform t = _rotation == 0.0f ? AffineTransform::scaling(_scaleX, _scaleY)
                                          : AffineTransform::rotationDegrees(_rotation).after(
                                                AffineTransform::scaling(_scaleX, _scaleY));
    // Picks the translation that puts the anchor on `_position`. With scale 2, an anchor at (5, 5)
    // and position (100, 100), tx is 100 - 10 = 90, and the anchor lands on 2 * 5 + 90 = 100.
    Vec2 anchor = getAnchorPointInPoints();
    t.tx = _position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = _position.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverted();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each parent's transform is applied after those gathered so far, from the inside out; the
    // cost grows with depth at every call.
    for (const Node* p = _parent; p != nullptr; p = p->_parent) {
        t = p->getNodeToParentTransform().after(t);
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// Measured from the anchor instead of the node's origin: on a 100 by 50 node anchored at its
// middle, local (60, 30) becomes (10, 5).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertTouchToNodeSpace(const Touch& touch) const {
    return convertToNodeSpace(touch.location);
}

// In the parent's coordinates, and from this node's own size only; children that reach outside it
// do not count.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, _contentSize.width, _contentSize.height));
}

// --- Life cycle -----------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the loop: a child added by a handler then enters through `addChild`, and the
    // `_running` test below keeps any child from entering twice.
    _running = true;
    Node::resume();
    Vector<Node> children(sortedChildren());  // handlers may add or remove children
    for (Node* child : children) {
        // Skips a child that an earlier handler took away from this node.
        if (child->_parent == this && !child->_running) {
            child->onEnter();
        }
    }
}

void Node::onEntryFinished() {
    _entryFinished = true;
    Vector<Node> children(sortedChildren());
    for (Node* child : children) {
        if (child->_parent == this && child->_running) {
            child->onEntryFinished();
        }
    }
}

void Node::onExitStarted() {
    // Cleared first, so a child added by a handler during this pass enters but is not told that
    // entry has finished.
    _entryFinished = false;
    Vector<Node> children(sortedChildren());
    for (Node* child : children) {
        if (child->_parent == this && child->_running) {
            child->onExitStarted();
        }
    }
}

void Node::onExit() {
    _running = false;
    _entryFinished = false;
    Node::pause();
    Vector<Node> children(sortedChildren());
    for (Node* child : children) {
        if (child->_parent == this && child->_running) {
            child->onExit();
        }
    }
}

// Unlike the passes above, this one also reaches children that are not running. The tree stays
// linked, and event listeners are left for the destructor.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Vector<Node> children(sortedChildren());
    for (Node* child : children) {
        child->cleanup();
    }
}

// --- Actions --------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    // The last argument is true for a node that is not running; `onEnter` later thaws its actions
    // through `resume`.
    Director::instance().actionManager().addAction(action, this, !_running);
    return action;
}

void Node::stopAction(Action* action) {
    Director::instance().actionManager().removeAction(action);
}

void Node::stopAllActions() {
    Director::instance().actionManager().removeAllActions(this);
}

void Node::stopActionByTag(int tag) {
    Director::instance().actionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::instance().actionManager().actionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::instance().actionManager().actionCount(this);
}

// --- Scheduling -----------------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) {
    Director::instance().scheduler().scheduleUpdate(this, priority);
}

void Node::unscheduleUpdate() {
    Director::instance().scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    Director::instance().scheduler().scheduleOnce(this, key, std::move(callback), delay);
}

void Node::schedule(std::function<void(float)> callback, float interval, uint32_t calls,
                    float delay, const std::string& key) {
    Director::instance().scheduler().schedule(this, key, std::move(callback), interval, calls,
                                              delay);
}

void Node::unschedule(const std::string& key) {
    Director::instance().scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::instance().scheduler().isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
    Director::instance().scheduler().unscheduleAll(this);
}

// Affects this node alone, not its children. `onEnter` calls `resume`, so a pause made before
// entering does not last.
void Node::pause() {
    _paused = true;
    Director::instance().actionManager().freeze(this);
}

void Node::resume() {
    _paused = false;
    Director::instance().actionManager().thaw(this);
}

// --- Drawing --------------------------------------------------------------------------------

void Node::visit(DrawList& list, const VisitState& state) {
    // A hidden node hides its whole subtree.
    if (!_visible) {
        return;
    }
    AffineTransform nodeToWorld = state.parentToWorld.after(getNodeToParentTransform());
    ColorRGB color = _color.modulatedBy(state.color);
    uint8_t opacity = static_cast<uint8_t>(_opacity * state.opacity / 255);

    // Without cascading, children start again from white and 255, so a node at opacity 0 can still
    // have visible children.
    VisitState childState{nodeToWorld, _cascadeColor ? color : ColorRGB::white(),
                          _cascadeOpacity ? opacity : uint8_t(255)};
    // This is the live list, not a copy, so nothing called while drawing may add, remove or
    // reorder this node's children.
    const Vector<Node>& children = sortedChildren();
    size_t i = 0;
    // Children with negative z go behind the node, and `i` carries on from there: z values -1, 0,
    // 2 draw as -1, the node itself, 0, 2.
    for (; i < children.size() && children[i]->_localZOrder < 0; ++i) {
        children[i]->visit(list, childState);
    }
    draw(list, nodeToWorld, color, opacity);
    for (; i < children.size(); ++i) {
        children[i]->visit(list, childState);
    }
}

// A plain node draws nothing itself but still passes its transform and colour to its children.
void Node::draw(DrawList&, const AffineTransform&, const ColorRGB&, uint8_t) {}

}  // namespace engine
