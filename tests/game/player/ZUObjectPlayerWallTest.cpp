// A solid cell is a wall only where it overlaps the player's box from the side: one that
// touches only the box's top or bottom edge does not stop the player.
#include <string>
#include <vector>

#include "PlayerFixture.h"

using engine::GameButton;

namespace {

constexpr float kTopSpeed = 4.5f;

class ZUObjectPlayerWallTest : public PlayerFixture {};

// A floor (top y = −96) with a one-cell gap in column 10, x 160 … 176.
const std::vector<std::string> kGap = {
    "....................",  //
    "....................",  //
    "....................",  //
    "....................",  //
    "....................",  //
    "....................",  //
    "##########.#########",  // row 6
    "##########.#########",  //
};

// A passage two rows high (rows 4 and 5, y −64 … −96) under a ceiling in row 3 from column 8
// (x 128) on: the ducking player (32 high) fits exactly, the standing one (41) does not.
const std::vector<std::string> kPassage = {
    "....................",  //
    "....................",  //
    "....................",  //
    "........############",  // row 3
    "....................",  //
    "....................",  //
    "####################",  // row 6
    "####################",  //
};

TEST_F(ZUObjectPlayerWallTest, OnePassTakesACellTouchingOnlyTheBoxsEdgeForNoWall) {
    struct Case {
        const char* what;
        const std::vector<std::string>& rows;
        bool ducking;
        // The box's bottom-left corner after the frame's move by `velocityX`.
        float left, bottom, velocityX;
        bool stopped;  // pushed back out of the cell, its speed gone
        float expectedLeft;
    };
    const std::vector<Case> cases = {
        {"walking right over the gap: the far side under the feet", kGap, false, 178 - 25, -96,
         kTopSpeed, false, 178 - 25},
        {"walking left over the gap: the far side under the feet", kGap, false, 158, -96,
         -kTopSpeed, false, 158},
        {"ducked: the ceiling's corner on the head", kPassage, true, 130 - 25, -96, 3.25f, false,
         130 - 25},
        {"ducked a point higher, the ceiling's side is a wall", kPassage, true, 130 - 25, -95,
         3.25f, true, 128 - 25 - 0.001f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid(c.rows);
        ZUObjectPlayer* player = addPlayer(c.left, c.bottom);
        if (c.ducking) {
            player->setDucking(true);
            player->setCurrentSpriteFrame();  // the ducking box
            player->setPosition(player->getPosition() +
                                engine::Vec2(c.left - leftOf(player), c.bottom - bottomOf(player)));
        }
        player->_velocityX = c.velocityX;
        player->_velocityY = 0;
        player->processCollision();
        EXPECT_NEAR(leftOf(player), c.expectedLeft, 1e-4);
        EXPECT_EQ(player->_hitWallLeft || player->_hitWallRight, c.stopped);
        EXPECT_FLOAT_EQ(player->_velocityX, c.stopped ? 0.0f : c.velocityX);
    }
}

TEST_F(ZUObjectPlayerWallTest, AFullSpeedWalkCrossesAOneCellGapWithoutSnagging) {
    grid(kGap);
    ZUObjectPlayer* player = standOn(120, 6);
    player->_velocityX = 0;
    run();
    frames(1);  // on the floor
    player->_velocityX = kTopSpeed;
    press(GameButton::Right);
    const float startLeft = leftOf(player);
    for (int frame = 1; frame <= 20; ++frame) {
        frames(1);
        ASSERT_FALSE(player->_hitWallRight || player->_hitWallLeft) << frame;
        ASSERT_FLOAT_EQ(player->_velocityX, kTopSpeed) << frame;
        ASSERT_FLOAT_EQ(leftOf(player), startLeft + kTopSpeed * float(frame)) << frame;
        ASSERT_FLOAT_EQ(bottomOf(player), -96.0f) << frame;
    }
    EXPECT_GT(leftOf(player), 176.0f) << "past the gap";
}

// Ducking at full speed, the player slides on, losing speed twice a frame (×0.7225). The frame
// of the duck still moves the standing box; the next one moves the ducking box 32 points high,
// lowered by half the 9 points the frame loses, so its feet stay on the floor and its head
// exactly under the ceiling. A standing player is stopped at the ceiling's side, and the
// passage's mouth then ducks him.
TEST_F(ZUObjectPlayerWallTest, ADuckingSlideTakesThePlayerIntoAPassageItsHeight) {
    struct Case {
        const char* what;
        bool duck;
        float shortOfCeiling;  // the right edge's distance to the ceiling's side at the start
        bool getsIn;
    };
    const std::vector<Case> cases = {
        {"ducking two frames out: in at the third frame", true, 9, true},
        {"ducking a frame late: in as well", true, 7, true},
        {"standing: stopped at the ceiling's side", false, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid(kPassage);
        ZUObjectPlayer* player = standOn(128 - 25 - c.shortOfCeiling, 6);
        player->_velocityX = 0;
        run();
        frames(1);  // on the floor
        player->_velocityX = kTopSpeed;
        if (c.duck) {
            press(GameButton::Down);
        }
        bool stopped = false;
        for (int frame = 0; frame < 40; ++frame) {
            frames(1);
            stopped = stopped || player->_hitWallRight;
        }
        EXPECT_TRUE(player->_isDucking) << "by down, or by the mouth it was stopped at";
        EXPECT_EQ(player->_isForcedDucking, !c.duck);
        EXPECT_EQ(stopped, !c.getsIn);
        if (c.getsIn) {
            // 4.5 standing, then 3.25 · (1 + 0.7225 + 0.7225² …) = 11.71 ducking.
            EXPECT_NEAR(rightOf(player), 128 - c.shortOfCeiling + 4.5f + 11.71f, 0.01f);
        } else {
            EXPECT_NEAR(rightOf(player), 128 - 0.001f, 1e-4f);
        }
        EXPECT_FLOAT_EQ(bottomOf(player), -96.0f);
        if (c.getsIn) {
            // Under the ceiling it stays down once down is let go.
            release(GameButton::Down);
            frames(3);
            EXPECT_TRUE(player->_isDucking);
            EXPECT_TRUE(player->_isForcedDucking);
        }
        restart();
    }
}

}  // namespace
