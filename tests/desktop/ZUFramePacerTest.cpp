/*
 * Checks how many game steps of a sixtieth of a second the pacer asks for, either after each
 * present of a synchronised display or by the clock. For presents, stepsAfterPresent() takes the
 * time since the previous one. For the clock, stepsDue() takes the current time and
 * secondsToWait() tells how long to sleep. The tests simulate minutes of time with plain numbers,
 * so nothing really waits. They also cover late presents, stalls and a display that turns out not
 * to wait.
 */
#include "desktop/ZUFramePacer.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

using Pacing = ZUFramePacer::ZUPacing;

// A minute of a synchronised display at `hz`, its presents jittered by up to `jitter`
// seconds: how many refreshes each step stays on screen.
std::map<int, int> refreshesPerStep(double hz, double jitter, int& steps) {
    ZUFramePacer pacer(hz, true);
    // A fixed seed gives the same jitter on each run.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> noise(-jitter, jitter);
    std::map<int, int> lengths;
    int sinceStep = 0;
    steps = 0;
    double previous = 0;
    for (int refresh = 1; refresh <= int(hz * 60); ++refresh) {
        // The noise moves the moment of a present, not the interval, so errors do not add up over
        // the minute. An interval can still be off by up to twice the jitter.
        const double shown = refresh / hz + noise(random);
        const int now = pacer.stepsAfterPresent(shown - previous);
        previous = shown;
        ++sinceStep;
        if (now > 0) {
            // The refreshes before the first step are counted from the start and not from another
            // step, so they are left out.
            if (steps > 0) {
                ++lengths[sinceStep];
            }
            sinceStep = 0;
            steps += now;
        }
    }
    return lengths;
}

TEST(ZUFramePacerTest, TheDisplaysRateChoosesThePacing) {
    // At 120 Hz a step lasts 120 / 60 = 2 refreshes and at 240 Hz 4, while 59.94 is close enough
    // to count as 60. 144 / 60 = 2.4 is not whole, so steps vary in length there. A rate of 0, or
    // no synchronising, leaves the clock.
    const struct {
        double hz;
        bool synchronised;
        Pacing pacing;
        int refreshesPerStep;
    } cases[] = {
        {60, true, Pacing::Refreshes, 1},
        {59.94, true, Pacing::Refreshes, 1},
        {120, true, Pacing::Refreshes, 2},
        {240, true, Pacing::Refreshes, 4},
        {144, true, Pacing::WholeRefreshes, 1},
        {75, true, Pacing::WholeRefreshes, 1},
        {0, true, Pacing::Clock, 1},
        {144, false, Pacing::Clock, 1},
    };
    for (const auto& c : cases) {
        const ZUFramePacer pacer(c.hz, c.synchronised);
        EXPECT_EQ(pacer.pacing(), c.pacing) << c.hz;
        EXPECT_EQ(pacer.refreshesPerStep(), c.refreshesPerStep) << c.hz;
    }
}

TEST(ZUFramePacerTest, OnWholeMultiplesEachStepIsShownTheSameNumberOfTimes) {
    for (const double hz : {60.0, 120.0, 240.0}) {
        int steps = 0;
        // Presents late or early by a fifth of a refresh do not move a step.
        const std::map<int, int> lengths = refreshesPerStep(hz, 0.2 / hz, steps);
        // Sixty seconds of 60 steps: at 120 Hz, 7200 refreshes at 2 a step.
        EXPECT_EQ(steps, 3600) << hz;
        ASSERT_EQ(lengths.size(), 1u) << hz;
        EXPECT_EQ(lengths.begin()->first, int(hz / 60)) << hz;
    }
}

TEST(ZUFramePacerTest, On144HzStepsAlternateTwoAndThreeRefreshes) {
    int steps = 0;
    const std::map<int, int> lengths = refreshesPerStep(144, 0.2 / 144, steps);
    // A minute has 144 * 60 = 8640 refreshes, and 8640 / 2.4 = 3600. The last step may fall just
    // outside the minute.
    EXPECT_NEAR(steps, 3600, 1);
    ASSERT_EQ(lengths.size(), 2u);
    // 2.4 refreshes a step: three steps of 2 for two of 3.
    EXPECT_NEAR(double(lengths.at(2)) / lengths.at(3), 1.5, 0.01);
}

TEST(ZUFramePacerTest, AMissedRefreshOrAStallIsCaughtUpWithinBounds) {
    ZUFramePacer pacer(120, true);
    EXPECT_EQ(pacer.stepsAfterPresent(1 / 120.0), 0);
    // A step takes two refreshes here. One was shown before and three pass now, which makes four
    // and so two steps.
    EXPECT_EQ(pacer.stepsAfterPresent(3 / 120.0), 2) << "a missed refresh still counts";
    // Ten seconds would be 600 steps; the rest is dropped.
    EXPECT_EQ(pacer.stepsAfterPresent(10.0), ZUFramePacer::kMaxStepsAtOnce);
}

TEST(ZUFramePacerTest, ADisplayThatDoesNotWaitIsPacedByTheClock) {
    ZUFramePacer pacer(60, true);
    // Half a millisecond is far shorter than a refresh of 16.7. One fast present fewer than the
    // limit, followed by a normal one, must not change the pacing: only an unbroken run does.
    for (int i = 0; i < ZUFramePacer::kFastPresentsToGiveUp - 1; ++i) {
        pacer.stepsAfterPresent(0.0005);
    }
    pacer.stepsAfterPresent(1 / 60.0);
    EXPECT_EQ(pacer.pacing(), Pacing::Refreshes) << "a slow present among them: still waiting";
    for (int i = 0; i < ZUFramePacer::kFastPresentsToGiveUp; ++i) {
        pacer.stepsAfterPresent(0.0005);
    }
    EXPECT_EQ(pacer.pacing(), Pacing::Clock);
    // The clock starts with this call, so the five seconds are not caught up.
    EXPECT_EQ(pacer.stepsDue(5.0), 1);
}

TEST(ZUFramePacerTest, WithoutSynchronisingTheClockSaysWhenToWake) {
    ZUFramePacer pacer(0, false);
    const double step = ZUFramePacer::kStepSeconds;
    EXPECT_EQ(pacer.stepsDue(1.0), 1) << "the first step runs at once";
    EXPECT_EQ(pacer.stepsDue(1.0 + step / 2), 0);
    EXPECT_NEAR(pacer.secondsToWait(1.0 + step / 2), step / 2, 1e-9);
    EXPECT_EQ(pacer.stepsDue(1.0 + step), 1);
    // The steps at 1.0 and one step later have run. At 3.5 steps those due at 2 and 3 remain, and
    // the next is due at 4.
    EXPECT_EQ(pacer.stepsDue(1.0 + 3.5 * step), 2) << "a late wake runs what is due";
    EXPECT_EQ(pacer.stepsDue(30.0), ZUFramePacer::kMaxStepsAtOnce) << "a stall runs no burst";
    // After a stall the deadlines start afresh from now; otherwise the wait would be zero until
    // the backlog was gone.
    EXPECT_NEAR(pacer.secondsToWait(30.0), step, 1e-9);

    // Steps stay on their deadlines: a minute of wakes a millisecond late runs 3600.
    ZUFramePacer paced(0, false);
    int steps = 0;
    double now = 0;
    // The small margin keeps rounding from adding a wake at the end. If each step were timed from
    // the late wake instead of its deadline, only about 3400 would run.
    while (now < 60.0 - 1e-9) {
        steps += paced.stepsDue(now);
        now += paced.secondsToWait(now) + 0.001;
    }
    EXPECT_NEAR(steps, 3600, 1);
}

}  // namespace
