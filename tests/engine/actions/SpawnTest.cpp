/*
 * Runs several actions at the same time on one node. Parts end on their own frames while the whole
 * lasts as long as the longest, and an enclosing sequence goes on only after that. One part may
 * remove the node while another is still changing it, which must stop them both.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ActionTest.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

using namespace engine;

namespace {

class SpawnTest : public ActionTest {
protected:
    CallLog log;
};

TEST_F(SpawnTest, PartsRunTogetherAndEachEndsOnItsOwnFrame) {
    node->setPosition(0, 0);
    node->setOpacity(255);
    // The parts last 30, 15 and 6 frames, and each acts on something of its own: position, opacity
    // and the log.
    Spawn* spawn = Spawn::create(
        {MoveBy::create(0.5f, {100, 0}), FadeTo::create(0.25f, 0),
         Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { log.add("a"); })})});
    ASSERT_NE(spawn, nullptr);
    EXPECT_DOUBLE_EQ(spawn->getDuration(), 0.5);
    node->runAction(spawn);
    frames(5);  // a third of the fade, a sixth of the move
    EXPECT_EQ(node->getOpacity(), 170);
    EXPECT_NEAR(node->getPositionX(), 100.0f / 6, 1e-3);
    // Frame 15: the fade is complete while the move is half way.
    frames(10);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    // Frame 29: the two shorter parts ended long ago, but the spawn keeps running for the move.
    frames(14);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    EXPECT_EQ(log.framesOf("a"), std::vector<uint64_t>{6});
}

TEST_F(SpawnTest, SequenceGoesOnWhenTheLongestPartEnds) {
    node->runAction(
        Sequence::create({Spawn::create({DelayTime::create(0.1f), DelayTime::create(0.2f)}),
                          CallFunc::create([&] { log.add("after"); })}));
    frames(20);
    // 0.2 s is 12 frames; going on after the shorter delay would have called on frame 6.
    EXPECT_EQ(log.framesOf("after"), std::vector<uint64_t>{12});
}

TEST_F(SpawnTest, ShrinkAndRemoveWhileFadingIsSafe) {
    // A dialog closing: scale to nothing then remove itself, fading out meanwhile. The node is
    // held only by its parent.
    Node* dialog = Node::create();
    scene->addChild(dialog);
    dialog->runAction(
        Spawn::create({Sequence::create({ScaleTo::create(0.125f, 0), RemoveSelf::create()}),
                       FadeOut::create(0.125f)}));
    frames(7);
    EXPECT_EQ(dialog->getParent(), scene);
    // At frame 7 the fade is 7/7.5 of the way, which leaves 255/15 = 17.
    EXPECT_GT(dialog->getOpacity(), 0);
    frames(1);  // 7.5 frames long: both end in frame 8, and the removal stops the fade
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // the fixture's node only
    // Further frames show that nothing still tries to step an action on the removed node.
    frames(2);
}

TEST_F(SpawnTest, BadListsGiveNull) {
    DelayTime* delay = DelayTime::create(1);
    EXPECT_EQ(Spawn::create({}), nullptr);
    EXPECT_EQ(Spawn::create({delay, nullptr}), nullptr);
    // The same object is the first and third part, with another between them, so comparing
    // neighbours alone would miss the repeat.
    EXPECT_EQ(Spawn::create({delay, DelayTime::create(1), delay}), nullptr);
}

}  // namespace
