/*
 * Checks that elapsed display time turns into whole game steps at a fixed rate, with leftover time
 * carried between calls and a cap on the steps one call may return.
 */
#include "desktop/FixedStepClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ClockCase {
    const char* name;
    double displayHz;
    int displayFrames;
    int expectedSteps;
};

TEST(FixedStepClockTest, SixtyStepsASecondWhateverTheDisplay) {
    // The 75 Hz row runs 150 frames, or two seconds, hence 120 steps.
    const ClockCase cases[] = {
        {"60 Hz", 60, 60, 60},
        {"144 Hz", 144, 144, 60},
        {"30 Hz", 30, 30, 60},
        {"75 Hz", 75, 150, 120},
    };
    for (const auto& c : cases) {
        FixedStepClock clock;
        int steps = 0;
        for (int i = 0; i < c.displayFrames; ++i) {
            steps += clock.advance(1.0 / c.displayHz);
        }
        EXPECT_EQ(steps, c.expectedSteps) << c.name;
    }
}

TEST(FixedStepClockTest, AStallRunsAFewStepsAndDropsTheRest) {
    FixedStepClock clock(1.0 / 60.0, 5);
    // Two seconds are worth 120 steps; the cap lets 5 through.
    EXPECT_EQ(clock.advance(2.0), 5);
    EXPECT_EQ(clock.advance(1.0 / 60.0), 1) << "the backlog is gone";
    EXPECT_EQ(clock.advance(-1.0), 0) << "time never runs backwards";
    clock.advance(0.01);
    clock.reset();
    // Without the reset, 0.01 + 0.01 s would exceed 1/60 s and give a step.
    EXPECT_EQ(clock.advance(0.01), 0);
}

}  // namespace
