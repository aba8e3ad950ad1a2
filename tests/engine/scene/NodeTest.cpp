/*
 * Checks the scene graph node: its geometry, child order, refused tree changes, colour cascading
 * and life cycle. The geometry tests work on loose nodes, while the life-cycle tests need a scene
 * run by the director, since nodes are paused until they enter. Nodes come from create() and are
 * held by their parent or the autorelease pool, so a test that uses one after removing it retains
 * it first. Logging nodes record the order in which parents and children are told.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class NodeTest : public EngineTest {};

// One row of the table below. The anchor is a fraction of the size, the rotation is in degrees
// clockwise, and the expected box is upright in the parent's coordinates.
struct BoxCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX;
    float scaleY;
    float rotation;
    Rect expected;
};

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    // The corner is the position minus the scaled anchor offset. Centre anchor: 10 - 0.5 × 16 = 2
    // and 20 - 0.5 × 32 = 4. In the scaled row, y is 100 - 8 × 3 = 76 and the height is 16 × 3 =
    // 48.
    const BoxCase cases[] = {
        {"plain", {10, 20}, {0, 0}, {16, 32}, 1, 1, 0, {10, 20, 16, 32}},
        {"centre anchor", {10, 20}, {0.5f, 0.5f}, {16, 32}, 1, 1, 0, {2, 4, 16, 32}},
        // The anchor is scaled with the picture: 8 × 2 = 16 to the left of the position.
        {"scaled about the anchor", {100, 100}, {0.5f, 0.5f}, {16, 16}, 2, 3, 0, {84, 76, 32, 48}},
        {"negative x scale mirrors about the anchor",
         {100, 0},
         {0, 0},
         {10, 10},
         -1,
         1,
         0,
         {90, 0, 10, 10}},
        {"top-left anchor", {0, 0}, {0, 1}, {16, 16}, 1, 1, 0, {0, -16, 16, 16}},
        // Turned 90° clockwise about its bottom-left corner, a 10 × 20 box lies to the right
        // and below: x 0..20, y -10..0.
        {"quarter turn", {0, 0}, {0, 0}, {10, 20}, 1, 1, 90, {0, -10, 20, 10}},
        {"half turn about the centre",
         {50, 50},
         {0.5f, 0.5f},
         {10, 20},
         1,
         1,
         180,
         {45, 40, 10, 20}},
        {"zero size", {5, 5}, {0.5f, 0.5f}, {0, 0}, 1, 1, 0, {5, 5, 0, 0}},
    };
    for (const auto& c : cases) {
        Node* n = Node::create();
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setContentSize(c.size);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        Rect box = n->getBoundingBox();
        // Compared with a tolerance, because the rotated rows go through floating-point sines and
        // cosines.
        EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-4) << c.name;
        EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-4) << c.name;
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-4) << c.name;
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-4) << c.name;
    }
}

TEST_F(NodeTest, AnchorInPointsIsUnscaled) {
    Node* n = Node::create();
    n->setContentSize({16, -24});  // negative heights are legal (multi-line labels)
    n->setAnchorPoint({0.5f, 1});
    n->setScale(3);
    // 0.5 × 16 = 8 and 1 × -24 = -24. With the scale of 3 applied it would be (24, -72).
    EXPECT_EQ(n->getAnchorPointInPoints(), Vec2(8, -24));
}

TEST_F(NodeTest, WorldConversionsGoThroughEveryAncestor) {
    Node* layer = Node::create();
    layer->setScale(2);
    layer->setPosition(0, 360);
    Node* child = Node::create();
    child->setPosition(16, -32);
    layer->addChild(child);

    // The layer's scale comes before its offset: x is 16 × 2 + 0 = 32 and y is -32 × 2 + 360 =
    // 296. The next line undoes it: (296 - 360) / 2 = -32.
    EXPECT_EQ(child->convertToWorldSpace({0, 0}), Vec2(32, 296));
    EXPECT_EQ(layer->convertToNodeSpace({32, 296}), Vec2(16, -32));
    Vec2 back = child->convertToNodeSpace(child->convertToWorldSpace({3, 4}));
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 4, 1e-4);
    Touch touch;
    touch.location = {34, 300};
    // The touch is 2 right of and 4 above the child's world origin (32, 296). Halved by the
    // layer's scale, that is (1, 2).
    EXPECT_EQ(child->convertTouchToNodeSpace(touch), Vec2(1, 2));
}

// Lists the names in the order in which the parent holds its children, which is the order under
// test.
std::vector<std::string> namesOf(const Node* parent) {
    std::vector<std::string> names;
    for (Node* c : parent->getChildren()) {
        names.push_back(c->getName());
    }
    return names;
}

TEST_F(NodeTest, ChildrenKeepZOrderWithTiesByArrival) {
    Node* parent = Node::create();
    // The largest 32-bit int. Ordering has to compare such values, as subtracting -4 from this one
    // would overflow.
    const int top = 2147483647;
    struct Add {
        const char* name;
        int z;
    } adds[] = {{"hud", top}, {"a", 0}, {"water", -4}, {"b", 0}, {"alert", top}, {"behind", -1}};
    for (const auto& a : adds) {
        Node* n = Node::create();
        parent->addChild(n, a.z, a.name);
    }
    EXPECT_EQ(namesOf(parent),
              (std::vector<std::string>{"water", "behind", "a", "b", "hud", "alert"}));

    // A changed z moves the node like a new arrival in its new group.
    parent->getChildByName("a")->setLocalZOrder(top);
    EXPECT_EQ(namesOf(parent),
              (std::vector<std::string>{"water", "behind", "b", "hud", "alert", "a"}));
    // From -4 to 0: water now comes after b, which was already in the zero group.
    parent->getChildByName("water")->setLocalZOrder(0);
    EXPECT_EQ(namesOf(parent),
              (std::vector<std::string>{"behind", "b", "water", "hud", "alert", "a"}));
}

TEST_F(NodeTest, BadChildOperationsLeaveTheTreeIntact) {
    Node* parent = Node::create();
    Node* other = Node::create();
    Node* child = Node::create();
    parent->addChild(nullptr);
    parent->addChild(child);
    // Each refused call must leave both sides alone: child keeps its first parent, and other gains
    // no entry.
    other->addChild(child);   // already has a parent
    child->addChild(parent);  // would make a cycle
    parent->addChild(parent);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(child->getChildrenCount(), 0u);
    EXPECT_EQ(child->getParent(), parent);

    // The test goes on using child after its parent has let go of it.
    child->retain();
    child->removeFromParent();
    child->removeFromParent();   // twice
    parent->removeChild(child);  // not a child any more
    parent->removeChild(nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(child->getParent(), nullptr);
    // Draining gives back the reference left over from create(). What remains must be the retain()
    // above, so a count other than 1 would mean that a refused add or repeated removal had changed
    // it. Only child is used from here on.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(child->referenceCount(), 1u);
    child->release();
}

TEST_F(NodeTest, DisplayedColourAndOpacityCascadeOnlyWhenAsked) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor({255, 0, 128});
    child->setOpacity(128);
    // Without cascading the child shows its own values: opacity 128, and white because its colour
    // was never set.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), ColorRGB::white());

    // Switched on after the values were set, so the switch itself has to bring the child up to
    // date.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // Integer arithmetic: 128 × 128 = 16384, and divided by 255 that gives 64. White times the
    // parent's colour is the parent's colour.
    EXPECT_EQ(child->getDisplayedOpacity(), 128 * 128 / 255);
    EXPECT_EQ(child->getDisplayedColor(), ColorRGB(255, 0, 128));
}

// Logs its life-cycle calls under its name.
class LoggingNode : public Node {
public:
    // The log is borrowed and must outlive the node.
    static LoggingNode* create(std::vector<std::string>* log, const std::string& name) {
        auto* n = new LoggingNode(log);
        n->setName(name);
        return autoreleasedOrNull(n, n->init());
    }
    void onEnter() override {
        Node::onEnter();
        _log->push_back(getName() + ".enter");
    }
    void onEntryFinished() override {
        Node::onEntryFinished();
        _log->push_back(getName() + ".entered");
    }
    void onExitStarted() override {
        Node::onExitStarted();
        _log->push_back(getName() + ".exiting");
    }
    void onExit() override {
        Node::onExit();
        _log->push_back(getName() + ".exit");
    }
    void update(float) override {
        _log->push_back(getName() + ".update");
        // Removal runs the exit calls on the spot, so their entries land between ".update" and
        // ".after-remove".
        if (removeSelfInUpdate) {
            removeFromParent();
            setPosition(1, 2);  // still alive: the release waits for the end of the frame
            _log->push_back(getName() + ".after-remove");
        }
    }
    // Off by default, when update() just logs.
    bool removeSelfInUpdate = false;

private:
    explicit LoggingNode(std::vector<std::string>* log) : _log(log) {}
    std::vector<std::string>* _log;
};

TEST_F(NodeTest, AddingToARunningParentEntersAtOnce) {
    std::vector<std::string> log;
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    LoggingNode* child = LoggingNode::create(&log, "c");
    LoggingNode* grandchild = LoggingNode::create(&log, "g");
    // Logs nothing, as child is not running yet; the comparison below would show any early entry.
    child->addChild(grandchild);
    EXPECT_TRUE(child->isPaused()) << "a node is paused until it enters";
    scene->addChild(child);
    // The base call tells the children before the parent logs, so g comes before c. The whole
    // subtree enters before any node is told that entry has finished.
    EXPECT_EQ(log, (std::vector<std::string>{"g.enter", "c.enter", "g.entered", "c.entered"}));
    EXPECT_TRUE(grandchild->isRunning());
    EXPECT_FALSE(grandchild->isPaused());

    log.clear();
    child->removeFromParent();
    // Subclasses log after calling the base, which has already told the children.
    EXPECT_EQ(log, (std::vector<std::string>{"g.exiting", "c.exiting", "g.exit", "c.exit"}));
    EXPECT_FALSE(grandchild->isRunning());
}

TEST_F(NodeTest, NodeRemovingItselfInItsUpdateStaysAliveUntilFrameEnd) {
    std::vector<std::string> log;
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    LoggingNode* n = LoggingNode::create(&log, "n");
    n->removeSelfInUpdate = true;
    scene->addChild(n);
    n->scheduleUpdate();
    // Drops the entries from entering, so the comparison starts with the first update.
    log.clear();
    // The second frame is there to show that no further update arrives.
    Director::instance().runFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"n.update", "n.exiting", "n.exit", "n.after-remove"}))
        << "removal with clean-up unschedules it: no second update";
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, CleanupStopsTimersAndActionsOfTheWholeSubtree) {
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int calls = 0;
    // The timer sits on the child while the removals below are made on its parent, so stopping it
    // depends on clean-up reaching descendants.
    child->schedule([&](float) { ++calls; }, 0, 100, 0, "tick");
    // Held to the end: child is still queried after the second removal, and parent is what keeps
    // child alive.
    parent->retain();
    parent->removeFromParentAndCleanup(false);
    scene->addChild(parent);
    Director::instance().runFrames(2);
    // Entering again resumes the kept timer, and two frames give two ticks. After the removal with
    // clean-up the count stays there.
    EXPECT_EQ(calls, 2) << "removal without clean-up keeps the timers";
    parent->removeFromParent();
    Director::instance().runFrames(2);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(child->isScheduled("tick"));
    parent->release();
}

}  // namespace
