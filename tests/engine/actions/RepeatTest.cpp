/*
 * Repeats an action a fixed number of times and checks the frame on which each round ends. Time
 * left over from one round counts towards the next, and rounds of no length all fit into one
 * frame. A relative move shows that every new round begins from the node's current state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ActionTest.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"

using namespace engine;

namespace {

class RepeatTest : public ActionTest {
protected:
    // A delay of `seconds` followed by a logged call-back.
    Sequence* tickAfter(float seconds) {
        return Sequence::create(
            {DelayTime::create(seconds), CallFunc::create([this] { log.add("tick"); })});
    }
    CallLog log;
};

TEST_F(RepeatTest, RoundsFollowOnWithoutLosingTime) {
    struct Case {
        const char* name;
        float delay;
        int times;
        // The frame of each expected tick, one entry a round; a frame appears more than once when
        // several rounds end in it.
        std::vector<uint64_t> ticks;
    };
    // Round k ends at k × delay: the first frame whose k/60 reaches it.
    const Case cases[] = {
        {"whole frames", 0.1f, 3, {6, 12, 18}},
        // 0.025 s is a frame and a half: rounds end at frames 1.5, 3, 4.5, 6 → 2, 3, 5, 6.
        {"frame and a half", 0.025f, 4, {2, 3, 5, 6}},
        {"instant rounds all in the first frame", 0.0f, 3, {1, 1, 1}},
        {"no rounds", 0.1f, 0, {}},
    };
    for (const auto& c : cases) {
        freshScene();
        // The log belongs to the fixture and outlives a row, so the ticks of the row before are
        // cleared here.
        log.entries.clear();
        node->runAction(Repeat::create(tickAfter(c.delay), c.times));
        // With no rounds there is no tick to read the end from, but the action still takes one
        // frame to finish.
        const int last = c.ticks.empty() ? 1 : int(c.ticks.back());
        frames(last - 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << c.name;
        frames(1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
        // Ten more frames would show any round beyond the number asked for.
        frames(10);
        EXPECT_EQ(log.framesOf("tick"), c.ticks) << c.name;
    }
}

TEST_F(RepeatTest, EachRoundStartsFromWhereTheLastLeftTheTarget) {
    node->setPosition(0, 0);
    node->runAction(Repeat::create(MoveBy::create(0.25f, {10, 0}), 3));
    frames(20);  // one round and a third
    EXPECT_NEAR(node->getPositionX(), 10 + 10.0f / 3, 1e-3);
    // 45 frames in all, three rounds of 15, so the offsets add up to 3 · 10.
    frames(25);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, BadArgumentsGiveNull) {
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(Repeat::create(DelayTime::create(1), -1), nullptr);
    Repeat* repeat = Repeat::create(DelayTime::create(0.1f), 4);
    ASSERT_NE(repeat, nullptr);
    // The duration is that of all the rounds, 4 · 0.1 s; the tolerance allows for 0.1 not being
    // exact in float.
    EXPECT_NEAR(repeat->getDuration(), 0.4, 1e-6);
}

}  // namespace
