/*
 * Runs an eased one-second MoveTo from x = 0 to 100 on the fixture's node, so that the x position
 * reads directly as 100 times the eased progress. The clock is stepped a whole number of frames,
 * 60 to the second, before each reading. An eased Sequence then shows that the bent progress also
 * decides when an instant part inside it fires.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ActionTest.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"

using namespace engine;

namespace {

class EaseActionTest : public ActionTest {};

TEST_F(EaseActionTest, EasedProgressAtAQuarterAndAHalf) {
    struct Case {
        const char* name;
        std::function<IntervalAction*(IntervalAction*)> wrap;
        // Expected fraction of the way at t = 0.25. For in-out 2 the first half is 0.5 · (2t)², so
        // 0.5 · 0.25 = 0.125.
        double atQuarter;
        double atHalf;
    };
    // 0.5^2.2 = 0.217638.
    const Case cases[] = {
        {"in 2: t²", [](IntervalAction* a) { return EaseIn::create(a, 2); }, 0.0625, 0.25},
        {"in 3: t³", [](IntervalAction* a) { return EaseIn::create(a, 3); }, 0.015625, 0.125},
        {"out 2: √t", [](IntervalAction* a) { return EaseOut::create(a, 2); }, 0.5, 0.707107},
        {"out 1: unchanged", [](IntervalAction* a) { return EaseOut::create(a, 1); }, 0.25, 0.5},
        {"in-out 2", [](IntervalAction* a) { return EaseInOut::create(a, 2); }, 0.125, 0.5},
        {"in-out 2.2", [](IntervalAction* a) { return EaseInOut::create(a, 2.2f); }, 0.5 * 0.217638,
         0.5},
    };
    for (const auto& c : cases) {
        freshScene();
        node->setPosition(0, 0);
        Action* eased = c.wrap(MoveTo::create(1, {100, 0}));
        ASSERT_NE(eased, nullptr) << c.name;
        node->runAction(eased);
        // 15 of 60 frames, t = 0.25; the next 15 bring it to 0.5.
        frames(15);
        EXPECT_NEAR(node->getPositionX(), 100 * c.atQuarter, 1e-3) << c.name;
        frames(15);
        EXPECT_NEAR(node->getPositionX(), 100 * c.atHalf, 1e-3) << c.name;
        // Same length as the inner action, ending exactly on its end value.
        frames(29);
        // Frame 59: easing out gets near the end early but must not finish early.
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << c.name;
        frames(1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
        EXPECT_EQ(node->getPosition(), Vec2(100, 0)) << c.name;
    }
}

TEST_F(EaseActionTest, InOutSecondHalfMirrorsTheFirst) {
    node->setPosition(0, 0);
    node->runAction(EaseInOut::create(MoveTo::create(1, {100, 0}), 2.2f));
    frames(45);  // 1 − 0.5 · 0.5^2.2
    EXPECT_NEAR(node->getPositionX(), 100 * (1 - 0.5 * 0.217638), 1e-3);
}

TEST_F(EaseActionTest, EasedSequenceReachesItsPartsLater) {
    // The call sits a quarter of the way through; eased by t², it comes at t = 0.5.
    CallLog log;
    node->runAction(EaseIn::create(
        Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { log.add("a"); }),
                          DelayTime::create(0.75f)}),
        2));
    // The parts add up to 1 s, so t = 0.5 is frame 30. Running on to frame 60 also shows that the
    // call is not made again.
    frames(60);
    EXPECT_EQ(log.framesOf("a"), std::vector<uint64_t>{30});
}

TEST_F(EaseActionTest, BadArgumentsGiveNull) {
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
    // A rate of zero or below is refused even though the inner action is good.
    EXPECT_EQ(EaseOut::create(DelayTime::create(1), 0), nullptr);
    EXPECT_EQ(EaseInOut::create(DelayTime::create(1), -2), nullptr);
}

}  // namespace
