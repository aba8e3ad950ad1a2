#include <gtest/gtest.h>

#include <vector>

#include "ActionTest.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/RefPtr.h"

using namespace engine;

namespace {

// Game objects keep actions and run the same object again and again.
class ActionRerunTest : public ActionTest {
protected:
    CallLog log;
};

TEST_F(ActionRerunTest, FinishedActionRunsAgainFromTheTargetAsItIsNow) {
    RefPtr<MoveBy> step = MoveBy::create(0.25f, {10, 0});
    node->setPosition(0, 0);
    node->runAction(step);
    frames(15);
    node->setPosition(100, 0);
    node->runAction(step);
    frames(5);
    EXPECT_NEAR(node->getPositionX(), 100 + 10.0f / 3, 1e-3);
    frames(10);
    EXPECT_NEAR(node->getPositionX(), 110, 1e-3);
}

TEST_F(ActionRerunTest, HeldJumpSequenceRestartsEachTime) {
    // The jumping frog: hop on the spot, wait, say so; run again whenever it lands.
    RefPtr<Sequence> jump =
        Sequence::create({JumpBy::create(0.5f, {0, 0}, 64, 1), DelayTime::create(0.1f),
                          CallFunc::create([&] { log.add("landed"); })});
    node->setPosition(50, 10);
    for (int round = 0; round < 3; ++round) {
        node->runAction(jump);
        frames(15);
        EXPECT_NEAR(node->getPositionY(), 74, 1e-3) << round;
        frames(21);
        EXPECT_EQ(node->getPosition(), Vec2(50, 10)) << round;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << round;
    }
    EXPECT_EQ(log.framesOf("landed"), (std::vector<uint64_t>{36, 72, 108}));
}

TEST_F(ActionRerunTest, StoppedMidWayRunsAgainFromTheStart) {
    RefPtr<FadeTo> fade = FadeTo::create(0.5f, 0);
    node->setOpacity(255);
    node->runAction(fade);
    frames(15);
    node->stopAction(fade);
    node->setOpacity(200);
    node->runAction(fade);
    frames(15);
    EXPECT_EQ(node->getOpacity(), 100);

    // A sequence stopped in its second part starts again with its first.
    RefPtr<Sequence> path =
        Sequence::create({MoveBy::create(0.25f, {10, 0}), MoveBy::create(0.25f, {0, 10})});
    node->setPosition(0, 0);
    node->runAction(path);
    frames(20);
    node->stopAction(path);
    node->setPosition(0, 0);
    node->runAction(path);
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
}

TEST_F(ActionRerunTest, CompositesRestartTheirPartsWhenRunWhileRunning) {
    RefPtr<Repeat> ticks = Repeat::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { log.add("tick"); })}), 3);
    RefPtr<Spawn> both = Spawn::create({MoveBy::create(0.5f, {100, 0}), DelayTime::create(0.2f)});
    node->setPosition(0, 0);
    node->runAction(ticks);
    node->runAction(both);
    frames(9);
    // Run again without stopping: each starts over from the node as it is.
    node->runAction(ticks);
    node->runAction(both);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    frames(30);
    EXPECT_EQ(log.framesOf("tick"), (std::vector<uint64_t>{6, 15, 21, 27}));
    EXPECT_NEAR(node->getPositionX(), 130, 1e-3);  // 9 frames of the first run, then all
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
