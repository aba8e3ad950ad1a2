#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/AffineTransform.h"
#include "engine/base/ColorRGB.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vector.h"

namespace engine {

class Action;
class DrawList;
struct Touch;

// What a parent hands down while drawing: the map from the child's parent space to the world,
// and the colour and opacity that cascade into children that take them.
struct VisitState {
    AffineTransform parentToWorld;
    ColorRGB color;
    uint8_t opacity = 255;
};

// A node of the scene graph.
//
// Geometry: the node-to-parent map is translate(position) · rotate(rotation, clockwise on
// screen) · scale(scaleX, scaleY) · translate(−anchor × contentSize). The bounding box is the
// rect (0, 0, contentSize) through that map, in the parent's space.
//
// Children are kept sorted by local z-order, ties in order of arrival, so the children list is
// also the drawing order: the last child is drawn on top.
//
// A node is paused until it enters a running scene: `onEnter` resumes it and `onExit` pauses it.
// Removing a node from its parent defers the parent's release to the end of the frame, so a
// node may remove itself from inside its own update, action call-back or handler.
class Node : public Ref {
public:
    static Node* create();
    ~Node() override;

    // --- Transform -------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    const Vec2& getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }

    void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    // anchor × content size, unscaled.
    Vec2 getAnchorPointInPoints() const;

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    // The x scale; meant for nodes scaled evenly.
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Degrees, clockwise on screen.
    void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }

    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    // A number a user of the engine gives its own kinds of node (0 for none), so that a loop
    // over many nodes can tell them apart without a dynamic_cast.
    void setNodeKind(uint8_t kind) { _nodeKind = kind; }
    uint8_t nodeKind() const { return _nodeKind; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }

    // --- Colour and opacity ----------------------------------------------------------------
    virtual void setColor(const ColorRGB& color);
    const ColorRGB& getColor() const { return _color; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _opacity; }
    // When on, this node's displayed colour / opacity multiply into its children's.
    void setCascadeColorEnabled(bool on) { _cascadeColor = on; }
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    void setCascadeOpacityEnabled(bool on) { _cascadeOpacity = on; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    // Own value times what the ancestors cascade into it.
    ColorRGB getDisplayedColor() const;
    uint8_t getDisplayedOpacity() const;

    // --- Children --------------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    const Vector<Node>& getChildren() const { return sortedChildren(); }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    Node* getParent() const { return _parent; }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }

    // --- Geometry --------------------------------------------------------------------------
    virtual Rect getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Like convertToNodeSpace, measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertTouchToNodeSpace(const Touch& touch) const;

    // --- Life cycle ------------------------------------------------------------------------
    // Each propagates to every child; override and call the base.
    virtual void onEnter();
    virtual void onEntryFinished();
    virtual void onExitStarted();
    virtual void onExit();
    bool isRunning() const { return _running; }
    // Stops every action and timed call of this node and its descendants.
    virtual void cleanup();

    // --- Actions ---------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- Scheduling ------------------------------------------------------------------------
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    // `calls` in total; Scheduler::kForever for no end.
    void schedule(std::function<void(float)> callback, float interval, uint32_t calls, float delay,
                  const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Pauses this node only (not its children): its update and timed calls stop, and so do
    // the actions it runs now. Actions run after the pause still play.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return _paused; }

    // --- Drawing ---------------------------------------------------------------------------
    // Draws this node and its children in z order into `list`.
    virtual void visit(DrawList& list, const VisitState& state);
    // Draws this node alone, with its world transform and displayed colour and opacity.
    virtual void draw(DrawList& list, const AffineTransform& nodeToWorld, const ColorRGB& color,
                      uint8_t opacity);

    // Order of arrival among siblings (ties of z are drawn in this order).
    uint64_t getOrderOfArrival() const { return _orderOfArrival; }

protected:
    Node();
    virtual bool init();

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(size_t index, bool cleanup);
    void reorderInParent();
    // The children in z order, ties by order of arrival. A child that arrives (or changes its
    // z) out of order is appended and the list sorted once when it is next read, so building
    // a layer of n children costs n log n, not n² shifts.
    Vector<Node>& sortedChildren() const;

    mutable Vector<Node> _children;
    mutable bool _childrenNeedSort = false;

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;
    bool _visible = true;
    int _tag = -1;
    uint8_t _nodeKind = 0;
    std::string _name;

    ColorRGB _color;
    uint8_t _opacity = 255;
    bool _cascadeColor = false;
    bool _cascadeOpacity = false;

    Node* _parent = nullptr;
    int _localZOrder = 0;
    uint64_t _orderOfArrival = 0;

    bool _running = false;
    bool _entryFinished = false;
    bool _paused = true;
};

}  // namespace engine
