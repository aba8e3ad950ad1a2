// Which touches a listener follows, and handing them to another listener.
#include <gtest/gtest.h>

#include <vector>

#include "EngineTest.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

Touch touch(int id) {
    Touch t;
    t.id = id;
    return t;
}

class EventDispatcherFollowTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::instance().runWithScene(scene);
    }

    EventDispatcher& dispatcher() { return Director::instance().eventDispatcher(); }

    // A listener on a new child of `parent` that notes the ids it hears end.
    TouchListener* listen(Node* parent, std::vector<int>& ended) {
        Node* node = Node::create();
        parent->addChild(node);
        TouchListener* listener = TouchListener::create();
        listener->onEnded = [&ended](const Touch& t) { ended.push_back(t.id); };
        dispatcher().addListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    Scene* scene = nullptr;
};

TEST_F(EventDispatcherFollowTest, AListenerFollowsATouchFromBeganToEnd) {
    std::vector<int> ended;
    TouchListener* listener = listen(scene, ended);
    EXPECT_FALSE(dispatcher().isFollowingTouch(listener, 1));
    dispatcher().dispatchTouchesBegan({touch(1)});
    EXPECT_TRUE(dispatcher().isFollowingTouch(listener, 1));

    // Disabled, it hears nothing but still learns that the finger lifted.
    listener->setEnabled(false);
    dispatcher().dispatchTouchesEnded({touch(1)});
    EXPECT_FALSE(dispatcher().isFollowingTouch(listener, 1));
    EXPECT_TRUE(ended.empty());
    EXPECT_FALSE(dispatcher().isFollowingTouch(nullptr, 1));
}

TEST_F(EventDispatcherFollowTest, SharedTouchesReachTheNewListenerToo) {
    std::vector<int> oldEnded;
    std::vector<int> newEnded;
    TouchListener* before = listen(scene, oldEnded);
    dispatcher().dispatchTouchesBegan({touch(1), touch(2)});
    dispatcher().dispatchTouchesEnded({touch(2)});

    // The new listener's node is not in the running scene yet, as a new room's HUD is not.
    Scene* next = Scene::create();
    TouchListener* after = listen(next, newEnded);
    dispatcher().shareFollowedTouches(before, after);
    EXPECT_TRUE(dispatcher().isFollowingTouch(after, 1));
    EXPECT_FALSE(dispatcher().isFollowingTouch(after, 2));
    dispatcher().shareFollowedTouches(before, nullptr);  // ignored
    dispatcher().shareFollowedTouches(nullptr, after);

    Director::instance().replaceScene(next);
    Director::instance().runFrames(1);
    dispatcher().dispatchTouchesEnded({touch(1)});
    EXPECT_EQ(newEnded, std::vector<int>{1});
    EXPECT_FALSE(dispatcher().isFollowingTouch(after, 1));
}

}  // namespace
