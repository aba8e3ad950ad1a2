/*
 * Checks that vectors add per component: 1 + 3 and 2 + 4.
 */
#include <gtest/gtest.h>

#include "engine/base/Vec2.h"

TEST(Vec2, Adds) { EXPECT_EQ(engine::Vec2(1, 2) + engine::Vec2(3, 4), engine::Vec2(4, 6)); }
