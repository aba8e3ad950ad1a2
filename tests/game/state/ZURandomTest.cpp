#include <cstdlib>

#include <gtest/gtest.h>

#include "state/ZURandom.h"

namespace {

// The game's numbers must be the ones the C library's unseeded lrand48 gives, in order, and
// start over on reset.
TEST(ZURandomTest, FollowsTheUnseededLibrarySequenceAndStartsOverOnReset) {
    unsigned short unseeded[3] = {0, 0, 0};
    seed48(unseeded);
    ZURandom::reset();
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(ZURandom::next(), lrand48()) << "draw " << i;
    }
    ZURandom::reset();
    seed48(unseeded);
    EXPECT_EQ(ZURandom::next(), lrand48());
}

TEST(ZURandomTest, BelowReducesModuloTheRange) {
    ZURandom::reset();
    const long first = ZURandom::next();
    const long second = ZURandom::next();
    ZURandom::reset();
    EXPECT_EQ(ZURandom::below(90), first % 90);
    EXPECT_EQ(ZURandom::below(0), 0) << "no range draws nothing";
    EXPECT_EQ(ZURandom::next(), second) << "a draw of no range does not move the sequence";
    EXPECT_EQ(ZURandom::below(1), 0);
}

}  // namespace
