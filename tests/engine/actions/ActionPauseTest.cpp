/*
 * Checks which actions a pause freezes and when those of a node outside the scene begin. Both
 * tests step real frames at 60 a second and compare opacity or position with the share of the
 * duration that has passed.
 */
#include <gtest/gtest.h>

#include "ActionTest.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"

using namespace engine;

namespace {

class ActionPauseTest : public ActionTest {};

TEST_F(ActionPauseTest, PauseFreezesOnlyTheActionsRunningAtThatMoment) {
    // The hero dies while blinking: the blink stays frozen, the float-up still plays.
    node->setOpacity(255);
    node->setPosition(0, 0);
    node->runAction(RepeatForever::create(
        Sequence::create({FadeTo::create(0.25f, 0), FadeTo::create(0.25f, 255)})));
    frames(5);
    // Five of the fade's 15 frames: 255 × 2/3 = 170.
    EXPECT_EQ(node->getOpacity(), 170);

    node->pause();
    node->runAction(MoveBy::create(0.5f, {0, 90}));
    frames(15);
    EXPECT_EQ(node->getOpacity(), 170);
    // Half of the half-second move, begun after the pause: 90 / 2 = 45.
    EXPECT_NEAR(node->getPositionY(), 45, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);  // frozen ones count

    // Paused again, everything stops; resumed, both go on where they were.
    node->pause();
    frames(10);
    EXPECT_NEAR(node->getPositionY(), 45, 1e-3);
    node->resume();
    frames(5);
    // The blink has now run 10 of 15 frames, leaving 255 / 3 = 85; the frozen frames don't count.
    EXPECT_EQ(node->getOpacity(), 85);
    EXPECT_NEAR(node->getPositionY(), 60, 1e-3);
}

TEST_F(ActionPauseTest, ActionsOfANodeOutsideTheSceneWaitForItToEnter) {
    Node* ghost = Node::create();
    // Keeps the node alive through the frames it spends without a parent.
    ghost->retain();
    ghost->setPosition(0, 0);
    ghost->runAction(MoveBy::create(0.25f, {30, 0}));
    frames(10);
    EXPECT_EQ(ghost->getPosition(), Vec2(0, 0));
    scene->addChild(ghost);
    frames(5);
    EXPECT_NEAR(ghost->getPositionX(), 10, 1e-3);
    ghost->release();
}

}  // namespace
