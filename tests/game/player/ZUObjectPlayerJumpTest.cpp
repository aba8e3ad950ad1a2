// Jump trajectories on a flat floor against a frame model built from the movement constants:
// each frame the player moves by its speed, gravity takes 0.745 off the vertical speed, and
// while jump is held (at most 17 frames, the first in the frame of the press) the push sets
// it back to 5 + |vx| / 4.5 × 2.5 × 0.5.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PlayerFixture.h"

using engine::GameButton;

namespace {

constexpr float kGravity = 0.745f;
constexpr int kPushFrames = 17;
constexpr float kTopSpeed = 4.5f;

struct Flight {
    float peak = 0;    // highest rise of the feet above the floor
    int frames = 0;    // frames from the press to the landing, both included
    float travel = 0;  // horizontal distance in that time
};

Flight model(float speedX) {
    const float push = 5.0f + std::fabs(speedX) / kTopSpeed * 2.5f * 0.5f;
    Flight flight;
    float y = 0;
    float v = push;
    int pushes = 1;
    do {
        y += v;
        flight.frames += 1;
        flight.peak = std::max(flight.peak, y);
        v = std::max(v - kGravity, -20.0f);
        if (pushes < kPushFrames) {
            pushes += 1;
            v = push;
        }
    } while (y > 0);
    flight.travel = float(flight.frames) * speedX;
    return flight;
}

class ZUObjectPlayerJumpTest : public PlayerFixture {};

TEST_F(ZUObjectPlayerJumpTest, AFullyHeldJumpFollowsTheFrameModel) {
    struct Case {
        const char* what;
        bool run;
        float aboutPeak;
        float aboutTravel;
    };
    for (const Case& c : {Case{"standing", false, 99, 0}, Case{"at full speed", true, 129, 198}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> rows(16, std::string(48, '.'));
        rows[14] = rows[15] = std::string(48, '#');
        grid(rows);
        const float floorTop = -16.0f * 14;
        ZUObjectPlayer* player = standOn(16, 14);
        run();
        if (c.run) {
            press(GameButton::Right);
        }
        frames(60);
        ASSERT_TRUE(player->_hitFloor);
        const float speedX = player->_velocityX;
        if (c.run) {
            ASSERT_EQ(speedX, kTopSpeed);
        }
        const Flight expected = model(speedX);
        // The numbers the design was tuned to.
        EXPECT_NEAR(expected.peak, c.aboutPeak, 1.0f);
        EXPECT_NEAR(expected.travel, c.aboutTravel, 1.0f);

        const float startX = player->getPositionX();
        press(GameButton::Jump);
        Flight measured;
        do {
            frames(1);
            measured.frames += 1;
            measured.peak = std::max(measured.peak, bottomOf(player) - floorTop);
        } while (!player->_hitFloor && measured.frames < 200);
        measured.travel = player->getPositionX() - startX;

        EXPECT_NEAR(measured.peak, expected.peak, 1e-3f);
        EXPECT_EQ(measured.frames, expected.frames);
        EXPECT_NEAR(measured.travel, expected.travel, 1e-2f);
        EXPECT_FLOAT_EQ(bottomOf(player), floorTop);
        EXPECT_EQ(_audio->effectCount(ZUObjectPlayer::kJumpSound), 1u);
        release(GameButton::Jump);
        release(GameButton::Right);
        restart();
    }
}

TEST_F(ZUObjectPlayerJumpTest, LettingGoOfJumpEndsThePushAtOnce) {
    std::vector<std::string> rows(16, std::string(32, '.'));
    rows[14] = rows[15] = std::string(32, '#');
    grid(rows);
    ZUObjectPlayer* player = standOn(16, 14);
    player->_velocityX = 0;
    run();
    frames(2);
    press(GameButton::Jump);
    frames(5);
    EXPECT_EQ(player->_jumpFrames, 6);
    EXPECT_FLOAT_EQ(player->_velocityY, 5.0f);
    release(GameButton::Jump);
    frames(1);
    EXPECT_FALSE(player->_isJumping);
    EXPECT_EQ(player->_jumpFrames, 0);
    EXPECT_FLOAT_EQ(player->_velocityY, 5.0f - kGravity);
    // Pressing again in the air does not start another push.
    press(GameButton::Jump);
    frames(1);
    EXPECT_FALSE(player->_isJumping);
    EXPECT_FLOAT_EQ(player->_velocityY, 5.0f - 2 * kGravity);
}

}  // namespace
