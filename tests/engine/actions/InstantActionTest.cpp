#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionTest.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"

using namespace engine;

namespace {

class InstantActionTest : public ActionTest {
protected:
    CallFunc* call(const std::string& label) {
        return CallFunc::create([this, label] { log.add(label); });
    }
    CallLog log;
};

// Counts removals, as nodes that override the removal do.
class CountingNode : public Node {
public:
    static CountingNode* create() {
        auto* n = new (std::nothrow) CountingNode();
        return autoreleasedOrNull(n, n && n->init());
    }
    void removeFromParent() override {
        ++*removals;
        Node::removeFromParent();
    }
    int* removals = nullptr;
};

TEST_F(InstantActionTest, CallFuncActsOnceOnTheFirstStep) {
    node->runAction(CallFunc::create([&] { log.add("a"); }));
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(3);
    EXPECT_EQ(log.framesOf("a"), std::vector<uint64_t>{1});
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(CallFunc::create(nullptr), nullptr);
}

TEST_F(InstantActionTest, RemoveSelfInsideASequenceRemovesThroughTheVirtualAndStops) {
    int removals = 0;
    auto* enemy = CountingNode::create();  // held only by its parent
    enemy->removals = &removals;
    scene->addChild(enemy);
    enemy->runAction(Sequence::create(
        {DelayTime::create(0.1f), call("before"), RemoveSelf::create(), call("after")}));
    frames(5);
    EXPECT_EQ(enemy->getParent(), scene);
    frames(1);
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    // The clean-up stopped the sequence: nothing after the removal runs.
    EXPECT_EQ(log.framesOf("before"), std::vector<uint64_t>{6});
    EXPECT_TRUE(log.framesOf("after").empty());
    frames(3);
}

TEST_F(InstantActionTest, CallBackThatRemovesItsOwnTargetIsSafe) {
    Node* puff = Node::create();
    scene->addChild(puff);
    puff->runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([&] {
                                          puff->removeFromParent();
                                          // Still alive until the end of the frame.
                                          puff->setOpacity(0);
                                          log.add("removed");
                                      })}));
    // A second action on the same node, due after the first in the same frame: the removal's
    // clean-up stops it in the middle of the manager's walk.
    puff->runAction(DelayTime::create(1));
    frames(15);
    EXPECT_EQ(log.framesOf("removed"), std::vector<uint64_t>{12});
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(InstantActionTest, RemoveSelfWithoutAParentDoesNothing) {
    // The scene is running and has no parent.
    scene->runAction(Sequence::create({RemoveSelf::create(), call("after")}));
    frames(2);
    EXPECT_EQ(Director::instance().getRunningScene(), scene);
    EXPECT_TRUE(scene->isRunning());
    EXPECT_EQ(log.framesOf("after"), std::vector<uint64_t>{1});
}

}  // namespace
