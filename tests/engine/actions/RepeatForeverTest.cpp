/*
 * Repeats an action without end and checks that its rounds stay in step with the frame clock. Time
 * left over at the end of a round has to flow into the next, or the readings after many rounds
 * would drift. The fixture's blink lasts 30 frames and serves both the drift test and the one that
 * stops a held action and runs it again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ActionTest.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"

using namespace engine;

namespace {

class RepeatForeverTest : public ActionTest {
protected:
    // The invincibility blink: a quarter second out, a quarter second back in.
    static RepeatForever* blink() {
        return RepeatForever::create(
            Sequence::create({FadeTo::create(0.25f, 0), FadeIn::create(0.25f)}));
    }
    CallLog log;
};

TEST_F(RepeatForeverTest, RoundsKeepToTheFrameGrid) {
    node->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(0.025f), CallFunc::create([this] { log.add("tick"); })})));
    frames(9);
    // Rounds end at 1.5, 3, 4.5, 6, 7.5, 9 frames.
    EXPECT_EQ(log.framesOf("tick"), (std::vector<uint64_t>{2, 3, 5, 6, 8, 9}));
    // Still running after six rounds, since nothing but a stop ends it.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// A round of no length uses up no time, so carrying on while time is left would never finish the
// frame. One round a frame is the rule instead.
TEST_F(RepeatForeverTest, ZeroLengthActionRunsOnceAFrame) {
    node->runAction(RepeatForever::create(CallFunc::create([this] { log.add("tick"); })));
    frames(3);
    EXPECT_EQ(log.framesOf("tick"), (std::vector<uint64_t>{1, 2, 3}));
}

TEST_F(RepeatForeverTest, BlinkDoesNotDriftOverManyRounds) {
    node->setOpacity(255);
    node->runAction(blink());
    // The blink repeats every 30 frames: 600 is the end of round 20, and 615 is the bottom of the
    // next fade out.
    const struct {
        int frame;
        int opacity;
    } samples[] = {{15, 0}, {30, 255}, {37, 136}, {45, 0}, {600, 255}, {615, 0}};
    int at = 0;
    for (const auto& s : samples) {
        // Sample frames count from the start, so just the difference from the last one is stepped.
        frames(s.frame - at);
        at = s.frame;
        // 37: 7 frames into the second fade out, 255 − 255 · 7/15.
        EXPECT_EQ(node->getOpacity(), s.opacity) << "frame " << s.frame;
    }
}

TEST_F(RepeatForeverTest, StoppedAndRunAgainLater) {
    // This reference keeps the action alive after stopAction, so that the same object can be run
    // again.
    RefPtr<RepeatForever> held = blink();  // the player keeps its blink
    node->setOpacity(255);
    node->runAction(held);
    frames(20);  // 5 frames into fading back in: 255 · 5/15
    EXPECT_EQ(node->getOpacity(), 85);

    node->stopAction(held);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    frames(10);
    EXPECT_EQ(node->getOpacity(), 85);

    node->setOpacity(255);
    node->runAction(held);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(5);  // starts afresh with the fade out
    // 5 of 15 frames into the fade out: 255 − 85 = 170. Resuming the old run would have given a
    // brighter node instead.
    EXPECT_EQ(node->getOpacity(), 170);
    frames(10);
    EXPECT_EQ(node->getOpacity(), 0);

    node->stopAction(held);
    node->stopAction(held);  // twice is harmless
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
}

}  // namespace
