/*
 * Pins down how touches travel from the dispatcher to listeners attached to nodes. A began is
 * offered from front to back, the reverse of drawing order, until a listener both claims and
 * swallows it. The listeners that were asked are remembered under the touch's id, and its moves
 * and its end or cancel go to them alone, after which the id is forgotten. The tests compare the
 * order of entries in a shared log while they change the tree, the running scene or the listeners,
 * sometimes from inside a handler.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

using namespace engine;

namespace {

// The position may be left at the origin because the dispatcher does no hit testing: nodes without
// a size are asked all the same, and accepting a touch by its location is up to `onBegan`.
Touch touchAt(int id, float x = 0, float y = 0) {
    Touch t;
    t.id = id;
    t.location = Vec2(x, y);
    t.previousLocation = t.location;
    t.startLocation = t.location;
    return t;
}

// A running scene and listeners that write "name:phase:id" into one shared log.
class EventDispatcherTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::instance().runWithScene(scene);
    }

    EventDispatcher& dispatcher() { return Director::instance().eventDispatcher(); }

    // The node is borrowed; its parent keeps it alive.
    Node* addNode(Node* parent, int z) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    // Claims every touch when `claims`; swallows when `swallows`.
    TouchListener* listen(Node* node, const std::string& name, bool claims = false,
                          bool swallows = false) {
        TouchListener* listener = TouchListener::create();
        listener->setSwallowTouches(swallows);
        // `name` is captured by copy, since callers pass temporaries that are gone before the
        // first touch.
        listener->onBegan = [this, name, claims](const Touch& t) {
            record(name, "began", t.id);
            return claims;
        };
        listener->onMoved = [this, name](const Touch& t) { record(name, "moved", t.id); };
        listener->onEnded = [this, name](const Touch& t) { record(name, "ended", t.id); };
        listener->onCancelled = [this, name](const Touch& t) { record(name, "cancelled", t.id); };
        dispatcher().addListenerWithSceneGraphPriority(listener, node);
        // Borrowed as well. The dispatcher holds a reference for as long as the listener is
        // registered.
        return listener;
    }

    void record(const std::string& name, const char* phase, int id) {
        log.push_back(name + ":" + phase + ":" + std::to_string(id));
    }

    // Who heard a began, in order.
    std::vector<std::string> beganOrder(int id = 1) {
        // Wipes whatever was logged before. The touch begun here is never ended, so a test that
        // asks twice passes a new id the second time.
        log.clear();
        dispatcher().dispatchTouchesBegan({touchAt(id)});
        std::vector<std::string> names;
        for (const std::string& entry : log) {
            // Keeps the text before the first colon, "z1-first:began:1" giving "z1-first", so
            // listener names must not contain one.
            names.push_back(entry.substr(0, entry.find(':')));
        }
        return names;
    }

    Scene* scene = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// Swallowing counts only together with a claim. In the third row the top listener swallows but
// answers false, and the low one still hears the began.
TEST_F(EventDispatcherTest, ClaimingAndSwallowingDecideWhoHearsTheBegan) {
    struct Case {
        const char* name;
        bool topClaims;
        bool topSwallows;
        Log expected;
    };
    const Case cases[] = {
        {"claims and swallows", true, true, {"top:began:1"}},
        {"claims, no swallow", true, false, {"top:began:1", "low:began:1"}},
        {"swallows without claiming", false, true, {"top:began:1", "low:began:1"}},
        {"neither", false, false, {"top:began:1", "low:began:1"}},
    };
    for (const Case& c : cases) {
        // Listeners of the previous row would still be asked. Their nodes stay in the scene, which
        // does no harm without listeners.
        dispatcher().removeAllListeners();
        log.clear();
        listen(addNode(scene, 1), "top", c.topClaims, c.topSwallows);
        listen(addNode(scene, 0), "low", true, false);
        dispatcher().dispatchTouchesBegan({touchAt(1)});
        EXPECT_EQ(log, c.expected) << c.name;
        // A listener the began never reached does not hear the rest of the touch either.
        log.clear();
        dispatcher().dispatchTouchesEnded({touchAt(1)});
        Log ended;
        for (const std::string& entry : c.expected) {
            // Turns "low:began:1" into "low:ended:1": the same listeners, in the same order, must
            // hear the end.
            ended.push_back(entry.substr(0, entry.find(':')) + ":ended:1");
        }
        EXPECT_EQ(log, ended) << c.name;
    }
}

// A missing `onBegan` counts as answering false, so the swallow setting has no effect and the
// touch goes on to the low listener.
TEST_F(EventDispatcherTest, ListenerWithoutBeganHandlerNeverClaims) {
    TouchListener* silent = TouchListener::create();
    silent->setSwallowTouches(true);
    silent->onEnded = [this](const Touch& t) { record("silent", "ended", t.id); };
    dispatcher().addListenerWithSceneGraphPriority(silent, addNode(scene, 5));
    listen(addNode(scene, 0), "low", true, true);

    dispatcher().dispatchTouchesBegan({touchAt(3)});
    dispatcher().dispatchTouchesEnded({touchAt(3)});
    // It saw the began, so it hears the end too.
    EXPECT_EQ(log, (Log{"low:began:3", "silent:ended:3", "low:ended:3"}));
}

// Among siblings the higher z is asked first, and at equal z the one added last, which is drawn on
// top.
TEST_F(EventDispatcherTest, HigherZAndLaterArrivalAreAskedFirst) {
    listen(addNode(scene, 0), "z0");
    listen(addNode(scene, 1), "z1-first");
    listen(addNode(scene, -3), "z-3");
    listen(addNode(scene, 1), "z1-second");
    listen(addNode(scene, 0), "z0-second");
    EXPECT_EQ(beganOrder(), (Log{"z1-second", "z1-first", "z0-second", "z0", "z-3"}));
}

TEST_F(EventDispatcherTest, LaterArrivalWinsEvenAtTheLargestZ) {
    // A modal box over a HUD: both at the top-most z, the box added last.
    Node* hud = addNode(scene, INT_MAX);
    listen(hud, "hud", false, false);
    Node* box = addNode(scene, INT_MAX);
    listen(box, "box", true, true);
    // No z is left above `INT_MAX`, so the order of arrival has to break the tie. The box then
    // swallows the touch and the HUD is never asked.
    EXPECT_EQ(beganOrder(), (Log{"box"}));
}

TEST_F(EventDispatcherTest, ReorderingANodeMovesItsListener) {
    Node* a = addNode(scene, 0);
    Node* b = addNode(scene, 0);
    listen(a, "a");
    listen(b, "b");
    EXPECT_EQ(beganOrder(1), (Log{"b", "a"}));
    // The first dispatch has already put b ahead of a, so an order remembered from it would be
    // wrong from here on.
    a->setLocalZOrder(2);
    EXPECT_EQ(beganOrder(2), (Log{"a", "b"}));
}

TEST_F(EventDispatcherTest, ParentComesBetweenItsFrontAndBackChildren) {
    // Drawn: back's subtree (back, then its front child), parent, front, frontmost.
    Node* parent = addNode(scene, 0);
    Node* back = addNode(parent, -1);
    // z is compared between siblings only: with 3 this node still comes after `front` with 0,
    // because its parent lies behind.
    Node* backsChild = addNode(back, 3);
    Node* front = addNode(parent, 0);
    Node* frontmost = addNode(parent, 5);
    // Registered in an order unlike the drawing order, to show that the place in the tree decides
    // and not the time of registration.
    listen(scene, "scene");
    listen(back, "back");
    listen(frontmost, "frontmost");
    listen(parent, "parent");
    listen(backsChild, "backsChild");
    listen(front, "front");
    EXPECT_EQ(beganOrder(), (Log{"frontmost", "front", "parent", "backsChild", "back", "scene"}));
}

// Visibility plays no part in dispatching. A handler that should ignore touches while its node is
// hidden has to check that itself.
TEST_F(EventDispatcherTest, InvisibleNodesStillHearTouches) {
    Node* hidden = addNode(scene, 0);
    hidden->setVisible(false);
    Node* insideHidden = addNode(hidden, 0);
    listen(hidden, "hidden");
    listen(insideHidden, "insideHidden");
    EXPECT_EQ(beganOrder(), (Log{"insideHidden", "hidden"}));
}

TEST_F(EventDispatcherTest, MovedAndEndedReachEveryListenerThatSawTheBegan) {
    // A HUD that never claims sits over a claimer; both must follow the finger.
    listen(addNode(scene, 2), "hud", false, false);
    listen(addNode(scene, 1), "claimer", true, false);
    listen(addNode(scene, 0), "under", true, true);

    // Nothing stops this touch early: the HUD does not claim, the claimer does not swallow, and
    // the one that does both comes last.
    dispatcher().dispatchTouchesBegan({touchAt(7)});
    dispatcher().dispatchTouchesMoved({touchAt(7)});
    dispatcher().dispatchTouchesEnded({touchAt(7)});
    EXPECT_EQ(log, (Log{"hud:began:7", "claimer:began:7", "under:began:7", "hud:moved:7",
                        "claimer:moved:7", "under:moved:7", "hud:ended:7", "claimer:ended:7",
                        "under:ended:7"}));

    // Ended forgot the finger: later moves and ends of id 7 reach nobody.
    log.clear();
    dispatcher().dispatchTouchesMoved({touchAt(7)});
    dispatcher().dispatchTouchesEnded({touchAt(7)});
    dispatcher().dispatchTouchesCancelled({touchAt(7)});
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, CancelledForgetsTheTouchLikeEnded) {
    listen(addNode(scene, 0), "a", true, false);
    dispatcher().dispatchTouchesBegan({touchAt(2)});
    dispatcher().dispatchTouchesCancelled({touchAt(2)});
    // Must leave no trace in the log, as the cancel has already forgotten touch 2.
    dispatcher().dispatchTouchesMoved({touchAt(2)});
    EXPECT_EQ(log, (Log{"a:began:2", "a:cancelled:2"}));
}

// No listeners are remembered for id 4, so the move is dropped; it is not treated as a late began.
TEST_F(EventDispatcherTest, MovedForATouchNeverBegunReachesNobody) {
    listen(addNode(scene, 0), "a", true, false);
    dispatcher().dispatchTouchesMoved({touchAt(4)});
    dispatcher().dispatchTouchesEnded({touchAt(4)});
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, TwoFingersAreTrackedIndependently) {
    // The top listener swallows fingers on the left half only.
    TouchListener* left = TouchListener::create();
    left->setSwallowTouches(true);
    left->onBegan = [this](const Touch& t) {
        record("left", "began", t.id);
        // Finger 1 at x = 50 is claimed and swallowed. Finger 2 at x = 150 is refused and goes on
        // to the listener below.
        return t.location.x < 100;
    };
    left->onMoved = [this](const Touch& t) { record("left", "moved", t.id); };
    left->onEnded = [this](const Touch& t) { record("left", "ended", t.id); };
    dispatcher().addListenerWithSceneGraphPriority(left, addNode(scene, 1));
    listen(addNode(scene, 0), "all", true, false);

    // Two touches in one call are dispatched one after the other.
    dispatcher().dispatchTouchesBegan({touchAt(1, 50, 0), touchAt(2, 150, 0)});
    EXPECT_EQ(log, (Log{"left:began:1", "left:began:2", "all:began:2"}));

    log.clear();
    // The left listener turned finger 2 down but was asked about it, so it goes on hearing its
    // moves.
    dispatcher().dispatchTouchesMoved({touchAt(1, 60, 0), touchAt(2, 160, 0)});
    EXPECT_EQ(log, (Log{"left:moved:1", "left:moved:2", "all:moved:2"}));

    log.clear();
    dispatcher().dispatchTouchesEnded({touchAt(1, 60, 0)});
    // Finger 1 has ended, so its move goes nowhere, while finger 2 in the same call still reaches
    // both listeners.
    dispatcher().dispatchTouchesMoved({touchAt(1, 70, 0), touchAt(2, 170, 0)});
    EXPECT_EQ(log, (Log{"left:ended:1", "left:moved:2", "all:moved:2"}));
}

TEST_F(EventDispatcherTest, OnlyRunningNodesOfTheRunningSceneHearTouches) {
    listen(addNode(scene, 0), "shown");

    Node* detached = Node::create();
    // Registering on a node outside the running scene is accepted; such listeners are passed over
    // when a touch is dispatched.
    listen(detached, "detached");

    Scene* other = Scene::create();
    listen(addNode(other, 0), "notRunScene");

    Node* disabledNode = addNode(scene, 1);
    listen(disabledNode, "disabled")->setEnabled(false);

    Node* removed = addNode(scene, 2);
    listen(removed, "removed");
    // Keeps the node alive without a parent. Its listener stays registered meanwhile, so putting
    // the node back is enough to make it hear again.
    removed->retain();
    removed->removeFromParent();

    EXPECT_EQ(beganOrder(), (Log{"shown"}));

    // Put back, it takes part again.
    scene->addChild(removed, 2);
    removed->release();
    EXPECT_EQ(beganOrder(2), (Log{"removed", "shown"}));
}

// The covered scene's listener stays registered while the other scene is on top, and hears touches
// after the pop without being added again.
TEST_F(EventDispatcherTest, ASceneCoveredByAPushedOneHearsNothing) {
    listen(addNode(scene, 0), "covered");
    Scene* top = Scene::create();
    listen(addNode(top, 0), "top");
    Director::instance().pushScene(top);
    // The change of scene needs a step to take effect before touches are sent.
    Director::instance().stepFrame();
    EXPECT_EQ(beganOrder(1), (Log{"top"}));

    Director::instance().popScene();
    Director::instance().stepFrame();
    EXPECT_EQ(beganOrder(2), (Log{"covered"}));
}

TEST_F(EventDispatcherTest, ScenesOfATransitionHearNothingUntilItEnds) {
    listen(addNode(scene, 0), "outgoing");
    Scene* incoming = Scene::create();
    listen(addNode(incoming, 0), "incoming");
    // The transition lasts a second, so one step leaves it under way, with the transition itself
    // as the running scene.
    Director::instance().replaceScene(TransitionScene::create(1.0f, incoming));
    Director::instance().stepFrame();
    // The incoming scene's nodes are running, but not in the running scene's tree.
    ASSERT_NE(Director::instance().getRunningScene(), incoming);
    EXPECT_TRUE(beganOrder(1).empty());

    // Ends the transition by hand instead of waiting it out. The cast holds because the transition
    // is still the running scene.
    Director::instance().finishTransition(
        static_cast<TransitionScene*>(Director::instance().getRunningScene()));
    Director::instance().stepFrame();
    EXPECT_EQ(beganOrder(2), (Log{"incoming"}));
}

TEST_F(EventDispatcherTest, DisabledDispatcherDeliversNothingAndForgetsEndedTouches) {
    listen(addNode(scene, 0), "a", true, false);
    dispatcher().dispatchTouchesBegan({touchAt(1)});
    dispatcher().setEnabled(false);
    dispatcher().dispatchTouchesMoved({touchAt(1)});
    // Not delivered, yet it still makes the dispatcher forget touch 1.
    dispatcher().dispatchTouchesEnded({touchAt(1)});
    // A began that arrives while the dispatcher is disabled is lost, not kept for later.
    dispatcher().dispatchTouchesBegan({touchAt(2)});
    dispatcher().setEnabled(true);
    // Touch 1 ended while disabled: no stray move for it afterwards.
    dispatcher().dispatchTouchesMoved({touchAt(1)});
    EXPECT_EQ(log, (Log{"a:began:1"}));
}

// Both removals happen while the began is still on its way down, so the dispatcher has to check
// again, before calling a listener, that it is registered and its node is in the running scene.
TEST_F(EventDispatcherTest, RemovingListenersInsideAHandler) {
    Node* topNode = addNode(scene, 3);
    Node* midNode = addNode(scene, 2);
    Node* lowNode = addNode(scene, 1);
    TouchListener* top = listen(topNode, "top");
    TouchListener* mid = listen(midNode, "mid");
    listen(lowNode, "low");

    // The top's began takes the middle listener away and the low node out of the scene.
    top->onBegan = [&](const Touch& t) {
        record("top", "began", t.id);
        dispatcher().removeListener(mid);
        lowNode->removeFromParent();
        return false;
    };
    dispatcher().dispatchTouchesBegan({touchAt(1)});
    EXPECT_EQ(log, (Log{"top:began:1"}));
    // Top and low remain. Leaving the scene does not unregister low's listener, because its node
    // still exists until the pool is drained.
    EXPECT_EQ(dispatcher().listenerCount(), 2u);
}

TEST_F(EventDispatcherTest, ListenerRemovingItselfKeepsItsClaimAndHearsNoMore) {
    TouchListener* self = TouchListener::create();
    self->setSwallowTouches(true);
    std::string name = "self";
    self->onBegan = [this, self, name](const Touch& t) {
        dispatcher().removeListener(self);
        // Only the dispatcher held the listener; the handler's captures must outlive that.
        record(name, "began", t.id);
        return true;
    };
    self->onEnded = [this](const Touch& t) { record("self", "ended", t.id); };
    dispatcher().addListenerWithSceneGraphPriority(self, addNode(scene, 1));
    listen(addNode(scene, 0), "low", true, false);
    // Gives up the pool's reference to the listener, so that the removal inside the handler really
    // drops the last one.
    AutoreleasePool::instance().drain();

    dispatcher().dispatchTouchesBegan({touchAt(1)});
    dispatcher().dispatchTouchesEnded({touchAt(1)});
    // No "low" entry, as the returned true still counts as a swallowing claim, and no
    // "self:ended", as the listener was gone by then.
    EXPECT_EQ(log, (Log{"self:began:1"}));
}

TEST_F(EventDispatcherTest, ListenerAddedInsideAHandlerHearsTheNextTouch) {
    Node* topNode = addNode(scene, 1);
    Node* lowNode = addNode(scene, 0);
    TouchListener* top = listen(topNode, "top");
    // `mutable` lets the closure change its own `added` flag, so that only the first of the two
    // touches registers a listener.
    top->onBegan = [&, added = false](const Touch& t) mutable {
        record("top", "began", t.id);
        if (!added) {
            added = true;
            listen(lowNode, "late");
        }
        return false;
    };
    dispatcher().dispatchTouchesBegan({touchAt(1), touchAt(2)});
    // The new listener misses the began during which it was added but hears touch 2 from the same
    // call, since touches are dispatched one by one.
    EXPECT_EQ(log, (Log{"top:began:1", "top:began:2", "late:began:2"}));
}

TEST_F(EventDispatcherTest, ReplacingAHandlerWhileItRunsIsSafe) {
    TouchListener* listener = listen(addNode(scene, 0), "a");
    std::string name = "first";
    listener->onBegan = [this, listener, name](const Touch& t) {
        listener->onBegan = nullptr;  // destroys this closure's stored copy
        // Reads captures after the stored handler is gone, which works only because the dispatcher
        // runs a copy of its own.
        record(name, "began", t.id);
        return false;
    };
    dispatcher().dispatchTouchesBegan({touchAt(1)});
    dispatcher().dispatchTouchesBegan({touchAt(2)});
    // Touch 2 finds no began handler any more and logs nothing.
    EXPECT_EQ(log, (Log{"first:began:1"}));
}

TEST_F(EventDispatcherTest, NodeDestroyedWhileRegisteredDropsItsListeners) {
    // Keeps one listener beyond its node, so that its reference count can still be read
    // afterwards.
    RefPtr<TouchListener> held;
    {
        Node* node = addNode(scene, 0);
        held = listen(node, "gone");
        listen(node, "gone-too");
        // Clears the pool's references to the node and both listeners, so the counts below show
        // the real holders only.
        AutoreleasePool::instance().drain();
        ASSERT_EQ(held->referenceCount(), 2u);  // ours and the dispatcher's
        node->removeFromParent();
        AutoreleasePool::instance().drain();  // the node's last reference goes here
    }
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
    // The dispatcher gave up its reference when the node died, leaving ours.
    EXPECT_EQ(held->referenceCount(), 1u);
    dispatcher().dispatchTouchesBegan({touchAt(1)});
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, DestroyingANodeInsideAHandlerStopsItsListeners) {
    Node* victim = Node::create();
    victim->retain();  // held by game code, not by the scene
    scene->addChild(victim, 0);
    listen(victim, "victim");
    TouchListener* top = listen(addNode(scene, 1), "top");
    top->onBegan = [&](const Touch& t) {
        record("top", "began", t.id);
        // Three references go in turn, the scene's, the pool's and the test's own, so the node is
        // destroyed in the middle of the dispatch.
        victim->removeFromParent();
        AutoreleasePool::instance().drain();
        victim->release();  // gone now
        return false;
    };
    dispatcher().dispatchTouchesBegan({touchAt(1)});
    EXPECT_EQ(log, (Log{"top:began:1"}));
    // The victim's listener went with its node; only the top one is left.
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
}

TEST_F(EventDispatcherTest, BadInputIsIgnored) {
    Node* node = addNode(scene, 0);
    TouchListener* listener = listen(node, "a");
    TouchListener* stranger = TouchListener::create();

    dispatcher().addListenerWithSceneGraphPriority(listener, node);  // twice
    // A listener that is already registered is not added again, not even for another node, so a
    // began still reaches it just once.
    dispatcher().addListenerWithSceneGraphPriority(listener, addNode(scene, 1));
    dispatcher().addListenerWithSceneGraphPriority(nullptr, node);
    dispatcher().addListenerWithSceneGraphPriority(stranger, nullptr);
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
    EXPECT_EQ(beganOrder(), (Log{"a"}));

    dispatcher().removeListener(nullptr);
    dispatcher().removeListener(stranger);
    dispatcher().removeListenersForNode(nullptr);
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
    dispatcher().removeListener(listener);
    // Removing it a second time does nothing.
    dispatcher().removeListener(listener);
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
    // The listener is still alive for this lookup, as the pool has not been drained.
    EXPECT_FALSE(dispatcher().hasListener(listener));
    // An empty batch of touches is accepted.
    dispatcher().dispatchTouchesBegan({});
    EXPECT_TRUE(beganOrder(2).empty());
}

TEST_F(EventDispatcherTest, NoRunningSceneMeansNoDelivery) {
    listen(addNode(scene, 0), "a");
    // Leaves the director without a running scene. The fixture's `scene` pointer must not be used
    // after this, since the director was its holder.
    Director::instance().reset();
    Scene* unshown = Scene::create();
    listen(unshown, "unshown");
    // Both listeners are on nodes that belong to no running scene, so neither is asked.
    EXPECT_TRUE(beganOrder().empty());
}

}  // namespace
