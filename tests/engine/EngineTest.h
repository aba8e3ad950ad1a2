#pragma once

#include <gtest/gtest.h>

#include "engine/scene/Director.h"

// Every engine test starts and ends with a clean director: no scenes, actions, timers,
// listeners or pending auto-released objects left over from another test.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::instance().reset(); }
    void TearDown() override { engine::Director::instance().reset(); }
};
