/*
 * Checks that NullVibration counts accepted requests and remembers the last duration, and that a
 * refused duration changes neither.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/null/NullVibration.h"

using engine::NullVibration;

namespace {

TEST(NullVibrationTest, CountsRequestsAndKeepsTheLastDuration) {
    NullVibration vibration;
    EXPECT_EQ(vibration.vibrationCount(), 0u);
    EXPECT_EQ(vibration.lastDuration(), 0.0f);
    vibration.vibrate(0.5f);
    vibration.vibrate(0.25f);
    EXPECT_EQ(vibration.vibrationCount(), 2u);
    EXPECT_EQ(vibration.lastDuration(), 0.25f);
}

TEST(NullVibrationTest, DurationsThatAreNotPositiveAreIgnored) {
    NullVibration vibration;
    vibration.vibrate(0.5f);
    // NaN compares false with everything, so a test for "zero or less" alone would let it through.
    // Infinity is above zero and must be refused too, which takes a check of its own.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity()}) {
        vibration.vibrate(bad);
    }
    EXPECT_EQ(vibration.vibrationCount(), 1u);
    EXPECT_EQ(vibration.lastDuration(), 0.5f);
}

}  // namespace
