#pragma once

// Needs SDL: only the programs linked with the SDL backend include it.

#include <gtest/gtest.h>

#include "game/support/ZUGameTest.h"
#include "game/support/ZUHeadlessScreen.h"

// A fixture that draws rooms headless with the game's built sheet and pictures, on a window
// of 512 × 384 points, where a room's layer has scale 1.
class ZUScreenTest : public ZUGameTest {
protected:
    void SetUp() override {
        ZUGameTest::SetUp();
        useFiles(ZUHeadlessScreen::builtRoot());
        ASSERT_TRUE(_screen.open(512, 384));
        ASSERT_GT(loadSheet(), 0u);
    }

    void TearDown() override {
        _screen.close();
        ZUGameTest::TearDown();
    }

    ZUHeadlessScreen _screen;
};
