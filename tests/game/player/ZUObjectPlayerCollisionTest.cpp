// The player against hand-made grids: one collision pass from a given box and speed, and whole
// frames where the outcome needs the update around the pass.
#include <cmath>
#include <string>
#include <vector>

#include "PlayerFixture.h"

using engine::GameButton;

namespace {

// Points per frame that gravity changes the vertical speed by. It is a copy of the number, so the
// swimmer's expected first speed goes stale if the player's own gravity is retuned.
constexpr float kGravity = 0.745f;

class ZUObjectPlayerCollisionTest : public PlayerFixture {};

// One collision pass as a row of a table, filled in by position: the start box and speed, then the
// box and speed after the pass, then the four flags in the order floor, ceiling, left wall, right
// wall. The speed matters as much as the place, because it tells the pass from which side the box
// came.
struct PassCase {
    const char* what;
    std::vector<std::string> rows;
    eZUObjectPlayerType type;
    // The box's bottom-left corner and the speed the frame moved it by.
    float left, bottom, velocityX, velocityY;
    // Where the pass leaves it, and what it reports.
    float expectedLeft, expectedBottom, expectedVelocityX, expectedVelocityY;
    bool floor, ceiling, wallLeft, wallRight;
};

// Standing player 25 × 41. The floor of `room` is row 6 (top y = −96), its wall columns 4 and
// 5 (x 64 … 96) from row 2 down.
const std::vector<std::string> kRoom = {
    "..........",  //
    "..........",  //
    "....##....",  //
    "....##....",  //
    "....##....",  //
    "....##....",  //
    "##########",  //
    "##########",  //
};

// The 41-point player fits between the ceiling's bottom at −32 and the floor's top at −96 with 23
// points to spare, so a box pushed against the ceiling is nowhere near the floor and the floor
// flag has to stay false.
const std::vector<std::string> kCeiling = {
    "..........",  //
    "##########",  // row 1: bottom y = −32
    "..........",  //
    "..........",  //
    "..........",  //
    "..........",  //
    "##########",  //
    "##########",  //
};

// A block in the middle of open space, its top at y = −48, left at x = 64.
const std::vector<std::string> kBlock = {
    "..........",  //
    "..........",  //
    "..........",  //
    "....##....",  //
    "....##....",  //
    "..........",  //
    "..........",  //
    "..........",  //
};

// The two kBlock cases put the box in the same place, 2 points into the block sideways and 4
// points down, and differ only in sideways speed. Taking the speed (2, −4) back gives a box that
// ended at x 64, beside the block, so it meets a wall. Taking (0, −4) back gives one resting at
// −48 above it, so it meets a floor.
TEST_F(ZUObjectPlayerCollisionTest, OnePassPushesTheBoxOutOfSolidCellsByTheCandidateRule) {
    const std::vector<PassCase> cases = {
        {"falling into the floor stops exactly on its top", kRoom, kZUObjectPlayerTypeStandard, 16,
         -96 - 3.5f, 0.5f, -3.5f, 16, -96, 0.5f, 0, true, false, false, false},
        {"a floor touched edge to edge is a floor", kRoom, kZUObjectPlayerTypeStandard, 16, -96,
         0.0f, 0.0f, 16, -96, 0.0f, 0, true, false, false, false},
        {"walking into a wall on the right: overlap + 0.001 back", kRoom,
         kZUObjectPlayerTypeStandard, 64 - 25 + 2, -96, 2.0f, 0.0f, 64 - 25 - 0.001f, -96, 0, 0,
         true, false, false, true},
        {"walking into a wall on the left: overlap + 0.001 back", kRoom,
         kZUObjectPlayerTypeStandard, 96 - 3, -96, -3.0f, 0.0f, 96.001f, -96, 0, 0, true, false,
         true, false},
        {"jumping into a ceiling is pushed down by the overlap", kCeiling,
         kZUObjectPlayerTypeStandard, 40, -32 - 41 + 4, 0.0f, 5.0f, 40, -32 - 41, 0, 0, false, true,
         false, false},
        {"a falling player is not pushed down by a cell above its centre", kCeiling,
         kZUObjectPlayerTypeStandard, 40, -32 - 41 + 4, 0.0f, -1.0f, 40, -32 - 41 + 4, 0, -1, false,
         false, false, false},
        {"falling past a block's side from beside it: a wall, not a floor", kBlock,
         kZUObjectPlayerTypeStandard, 64 - 25 + 2, -48 - 4, 2.0f, -4.0f, 64 - 25 - 0.001f, -48 - 4,
         0, -4, false, false, false, true},
        {"landing on a block's corner from above it: a floor, not a wall", kBlock,
         kZUObjectPlayerTypeStandard, 64 - 25 + 2, -48 - 4, 0.0f, -4.0f, 64 - 25 + 2, -48, 0, 0,
         true, false, false, false},
        {"the motorbike is never pushed left by a wall on its right", kRoom,
         kZUObjectPlayerTypeMotorbike, 34, -96, 2.0f, 0.0f, 34, -96, 2.0f, 0, true, false, false,
         false},
        {"the boat is never pushed left by a wall on its right", kRoom, kZUObjectPlayerTypeBoat, 34,
         -96, 2.0f, 0.0f, 34, -96, 2.0f, 0, true, false, false, false},
        {"the motorbike still meets a wall on its left", kRoom, kZUObjectPlayerTypeMotorbike,
         96 - 3, -96, -3.0f, 0.0f, 96.001f, -96, 0, 0, true, false, true, false},
        // Cells whose neighbour on the tested side lies outside the room are ignored.
        {"a floor cell in row 0 (nothing above it in the room)",
         {"##########", "..........", ".........."},
         kZUObjectPlayerTypeStandard,
         40,
         -3,
         0.0f,
         -3.0f,
         40,
         -3,
         0,
         -3,
         false,
         false,
         false,
         false},
        {"a ceiling cell in the last row (nothing below it in the room)",
         {"..........", "..........", "..........", "##########"},
         kZUObjectPlayerTypeStandard,
         40,
         -64 - 41 + 3,
         0.0f,
         3.0f,
         40,
         -64 - 41 + 3,
         0,
         3,
         false,
         false,
         false,
         false},
        {"a wall cell in column 0 on the right (nothing left of it in the room)",
         {"#.........", "#.........", "#.........", "#........."},
         kZUObjectPlayerTypeStandard,
         -20,
         -60,
         1.0f,
         0.0f,
         -20,
         -60,
         1.0f,
         0,
         false,
         false,
         false,
         false},
    };
    // The scene is never run here, so no gravity, friction or input comes between placing the box
    // and checking it: what changes is the work of the single processCollision call. In the right
    // wall case the box starts at 41 with its right edge at 66, 2 points into the wall, and goes
    // back 2.001 to 38.999.
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.what);
        grid(c.rows);
        ZUObjectPlayer* player = addPlayer(c.left, c.bottom, c.type);
        player->_velocityX = c.velocityX;
        player->_velocityY = c.velocityY;
        // An upward speed stands for a jump still being pushed. Without the flag set beforehand,
        // the check that a ceiling clears it would pass for nothing.
        player->_isJumping = c.velocityY > 0;
        player->processCollision();
        // The tolerance is ten times smaller than the 0.001 gap left at walls, so a box put flush
        // against a wall would fail, and so would a gap left above a floor.
        EXPECT_NEAR(leftOf(player), c.expectedLeft, 1e-4);
        EXPECT_NEAR(bottomOf(player), c.expectedBottom, 1e-4);
        EXPECT_FLOAT_EQ(player->_velocityX, c.expectedVelocityX);
        EXPECT_FLOAT_EQ(player->_velocityY, c.expectedVelocityY);
        EXPECT_EQ(player->_hitFloor, c.floor);
        EXPECT_EQ(player->_hitCeiling, c.ceiling);
        EXPECT_EQ(player->_hitWallLeft, c.wallLeft);
        EXPECT_EQ(player->_hitWallRight, c.wallRight);
        if (c.ceiling) {
            EXPECT_FALSE(player->_isJumping) << "a ceiling ends the jump push";
        }
    }
}

// The player marks the cells he covers as solid, the same mark that walls carry. The pass has to
// tell his own cells from real obstacles, or he would be pushed out of the place he stands in.
TEST_F(ZUObjectPlayerCollisionTest, TheCellsThePlayerHoldsAreNeverObstacles) {
    grid(kRoom);
    ZUObjectPlayer* player = standOn(16, 6);
    // Standing on row 6 with its left at x = 16: top-left cell (1, 3), 2 × 3 cells claimed.
    EXPECT_EQ(player->_subBlockX, 1);
    // The box reaches from −96 up to −55, and 55 / 16 = 3.4 gives row 3 as its top. Sideways it
    // covers x 16 to 41, so columns 1 and 2.
    EXPECT_EQ(player->_subBlockY, 3);
    // These six cells are free in the drawing of kRoom, so their solid mark can only come from the
    // player's claim.
    for (int c : {1, 2}) {
        for (int r : {3, 4, 5}) {
            EXPECT_TRUE(player->containsSubBlock(cell(c, r))) << c << ", " << r;
            EXPECT_TRUE(cell(c, r)->_isSolid);
        }
    }
    // Nothing may move and no side may report a hit, although each cell under the box is solid by
    // now.
    player->processCollision();
    EXPECT_FLOAT_EQ(bottomOf(player), -96.0f);
    EXPECT_FLOAT_EQ(leftOf(player), 16.0f);
    EXPECT_FALSE(player->_hitWallLeft || player->_hitWallRight || player->_hitCeiling);

    // Moving on frees the old cells and claims the new ones.
    player->setPositionX(player->getPositionX() + 16);
    // The box now covers x 32 to 57, columns 2 and 3. No frame has run since the move, so setting
    // the position is enough to update the claim, and column 1 must not stay behind as an
    // invisible wall.
    EXPECT_FALSE(cell(1, 3)->_isSolid);
    EXPECT_TRUE(player->containsSubBlock(cell(3, 5)));
}

TEST_F(ZUObjectPlayerCollisionTest, AFallEndsExactlyOnTheFloorAndTheNextFrameStillStandsThere) {
    grid(kRoom);
    ZUObjectPlayer* player = addPlayer(16, -96 + 30);
    // The fall has to be straight down, so that the wall at x 64 plays no part in it.
    player->_velocityX = 0;
    run();
    int frame = 0;
    // Thirty points take about ten frames of gravity; the limit of 60 only keeps a player who
    // never lands from looping forever.
    while (!player->_hitFloor && frame < 60) {
        frames(1);
        ++frame;
    }
    ASSERT_TRUE(player->_hitFloor);
    // Compared exactly, with no rounding allowed: a landing that left even a tiny rest could add
    // up over many frames of standing.
    EXPECT_EQ(bottomOf(player), -96.0f);
    EXPECT_EQ(player->_velocityY, 0.0f);
    // The frame after the landing is where a resting player could sink, pick up speed or lose the
    // floor again, so position, speed and both floor flags are looked at once more.
    frames(1);
    EXPECT_TRUE(player->_hitFloor);
    EXPECT_TRUE(player->isOnFloor());
    EXPECT_EQ(bottomOf(player), -96.0f);
    EXPECT_EQ(player->_velocityY, 0.0f);
}

TEST_F(ZUObjectPlayerCollisionTest, FallingSpeedLevelsOffAtTwentyPointsAFrame) {
    // The room is 1280 points deep, while 45 frames at 20 points cover at most 900 from the start
    // at −60. The fall therefore neither lands nor leaves the room.
    grid(std::vector<std::string>(80, ".........."));
    ZUObjectPlayer* player = addPlayer(40, -60);
    run();
    float lowest = 0;
    float previousY = player->getPositionY();
    float longestStep = 0;
    // 20 / 0.745 is 26.8, so the limit comes with the 27th step of gravity and the remaining
    // frames show that the speed stays there.
    for (int i = 0; i < 45; ++i) {
        frames(1);
        lowest = std::min(lowest, player->_velocityY);
        longestStep = std::max(longestStep, previousY - player->getPositionY());
        previousY = player->getPositionY();
    }
    EXPECT_EQ(lowest, -20.0f);
    // The step is a difference of two positions, which rounds, so it gets a small tolerance where
    // the speed itself is compared exactly.
    EXPECT_NEAR(longestStep, 20.0f, 1e-3f);
    // Reached after ceil(20 / g) gravity steps.
    EXPECT_EQ(player->_velocityY, -20.0f);
}

TEST_F(ZUObjectPlayerCollisionTest, AHeldJumpIntoALowCeilingStopsBeingPushedAtOnce) {
    // Ceiling bottom 16 points above the standing player's head.
    grid({
        "..........",  //
        "..........",  //
        "##########",  // row 2, bottom y = −48
        "..........",  //
        "..........",  //
        "..........",  //
        "..........",  //
        "##########",  // row 7, top y = −112
        "##########",  //
    });
    ZUObjectPlayer* player = standOn(40, 7);
    player->_velocityX = 0;
    run();
    // Lets the player settle on the floor first, since a press in the air starts no push.
    frames(2);
    press(GameButton::Jump);
    int hitAt = -1;
    std::vector<float> speeds;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        speeds.push_back(player->_velocityY);
        // Only the first contact counts; jump stays held, and later frames must not overwrite the
        // index.
        if (player->_hitCeiling && hitAt < 0) {
            hitAt = i;
            EXPECT_FALSE(player->_isJumping);
            EXPECT_FLOAT_EQ(topOf(player), -48.0f);
        }
    }
    ASSERT_GE(hitAt, 0);
    // From a standstill each frame of the push rises 5 points, the first one in the frame of
    // the press: the head (41 points above the floor's top) meets the ceiling 23 points up.
    const float gap = (-48.0f) - (-112.0f + 41.0f);
    // The gap is 23 points, and 23 / 5 = 4.6 means the fifth frame of the push. The index counts
    // from zero, hence 4.
    EXPECT_EQ(hitAt, int(std::ceil(gap / 5.0f)) - 1);
    for (size_t i = size_t(hitAt) + 1; i < speeds.size() && !player->_hitFloor; ++i) {
        EXPECT_LT(speeds[i], 5.0f) << "pushed again " << i - size_t(hitAt) << " frames later";
    }
}

TEST_F(ZUObjectPlayerCollisionTest, ASwimmerRisesAtTwiceGravityAndNeverExceedsTheTopSpeed) {
    grid(std::vector<std::string>(20, "......................"));
    ZUObjectPlayer* swimmer = addPlayer(80, -200, kZUObjectPlayerTypeWater);
    ASSERT_TRUE(swimmer->_isInWater);
    run();
    frames(1);
    // With no button pressed the swimmer gains 2 × 0.745 = 1.49 upwards in the first frame.
    EXPECT_FLOAT_EQ(swimmer->_velocityY, 2 * kGravity);
    const float limit = 3.1819806f;
    press(GameButton::Right);
    float fastest = 0;
    // Forty frames at no more than about 3.2 points carry him some 127 points, so he stays inside
    // the 352 × 320 room and no edge slows him down.
    for (int i = 0; i < 40; ++i) {
        const float y = swimmer->getPositionY();
        frames(1);
        const float speed = std::hypot(swimmer->_velocityX, swimmer->_velocityY);
        // The limit holds for the length of the speed vector, not for each axis alone, so rising
        // faster leaves less for moving sideways.
        EXPECT_LE(speed, limit + 1e-5f) << "frame " << i;
        fastest = std::max(fastest, speed);
        EXPECT_GT(swimmer->getPositionY(), y) << "rises while right is held, frame " << i;
    }
    EXPECT_NEAR(fastest, limit, 1e-5f);
    // Right is still held, so this is a dive to the side: two frames must turn the rise into a
    // descent while the combined speed stays at the limit.
    press(GameButton::Down);
    frames(2);
    EXPECT_LT(swimmer->_velocityY, 0.0f);
    EXPECT_NEAR(std::hypot(swimmer->_velocityX, swimmer->_velocityY), limit, 1e-5f);
}

// A passage two rows high (rows 4 and 5) under a ceiling in row 3, columns 4 to 9: too low
// for the standing player (41 points), just right for the ducking one (32).
const std::vector<std::string> kPassage = {
    "..............",  //
    "..............",  //
    "..............",  //
    "....######....",  //
    "..............",  //
    "..............",  //
    "##############",  //
    "##############",  //
};

TEST_F(ZUObjectPlayerCollisionTest, ALowPassageKeepsThePlayerDuckedUntilTheRowAboveIsFree) {
    struct Case {
        const char* what;
        bool clearCeiling;  // else: crawl out to the right
    };
    for (const Case& c : {Case{"the ceiling goes away", true}, Case{"crawling out", false}}) {
        SCOPED_TRACE(c.what);
        grid(kPassage);
        ZUObjectPlayer* player = standOn(96, 6);
        player->_velocityX = 0;
        run();
        // Pressed before the first frame is stepped, because the standing box placed here reaches
        // up to −55, 9 points into the ceiling whose bottom is at −64.
        press(GameButton::Down);
        frames(3);
        ASSERT_TRUE(player->_isDucking);
        release(GameButton::Down);
        frames(30);
        EXPECT_TRUE(player->_isDucking) << "down let go under the ceiling";
        // The second flag tells a duck kept up by the ceiling from one kept up by the button,
        // which is no longer pressed.
        EXPECT_TRUE(player->_isForcedDucking);
        EXPECT_EQ(player->_textureIndex, ZUObjectPlayer::kFrameDucking);
        EXPECT_FLOAT_EQ(bottomOf(player), -96.0f);
        EXPECT_FLOAT_EQ(topOf(player), -64.0f);

        if (c.clearCeiling) {
            // Frees the cells in the running room directly, so the player has to look at the row
            // above him again each frame rather than remember that it was blocked.
            for (int col = 4; col < 10; ++col) {
                cell(col, 3)->_isSolid = false;
            }
            frames(1);
            EXPECT_FALSE(player->_isDucking);
            EXPECT_FALSE(player->_isForcedDucking);
        } else {
            press(GameButton::Right);
            // The crawl settles where (v + 0.075) · 0.85² = v.
            const float crawl = 0.075f * 0.7225f / (1 - 0.7225f);
            // The distance to the settled speed shrinks by the factor 0.7225 each frame, so after
            // 60 frames nothing of the start is left and the crawl is at about 0.195 points a
            // frame.
            frames(60);
            EXPECT_TRUE(player->_isDucking);
            EXPECT_NEAR(player->_velocityX, crawl, 0.01f);
            int frame = 0;
            // The 64 points from x 96 to 160 take roughly 330 frames at that speed, so the limit
            // of 2000 only stops a player who never gets out.
            while (player->_isDucking && frame < 2000) {
                frames(1);
                ++frame;
            }
            EXPECT_FALSE(player->_isDucking);
            // Stands once no column it overlaps has the ceiling above: past x = 160.
            EXPECT_GT(leftOf(player), 160.0f);
            // He moves about a fifth of a point a frame, so standing up later than 161 would mean
            // that he missed several frames in which the row above was free.
            EXPECT_LT(leftOf(player), 161.0f);
            release(GameButton::Right);
        }
        frames(3);
        EXPECT_FALSE(player->_isDucking);
        EXPECT_EQ(player->getContentSize().height, 41.0f);
        // Standing up makes the box 9 points taller. Grown around the centred anchor it would sink
        // the feet 4.5 points into the floor, so the bottom edge is checked along with the height.
        EXPECT_FLOAT_EQ(bottomOf(player), -96.0f);
        restart();
    }
}

TEST_F(ZUObjectPlayerCollisionTest, APlayerBelowTheRoomAndOffScreenDiesOnceWithForce) {
    grid(std::vector<std::string>(6, ".........."));
    ZUObjectPlayer* player = addPlayer(40, -40);
    run();
    float diedAtTop = 0;
    // Leaving the room at −96 is not enough; the box must also fall out of the window, which takes
    // about 33 frames.
    for (int i = 0; i < 200 && _scene->_deaths.empty(); ++i) {
        frames(1);
        diedAtTop = topOf(player);
    }
    // Thirty more frames below the window would bring out a second request. The list must still
    // hold one entry, and its value true means the death was forced.
    frames(30);
    ASSERT_EQ(_scene->_deaths, std::vector<bool>{true});
    // The window shows y from −384 to 0: the box left it within the frame of the death.
    EXPECT_LT(diedAtTop, -384.0f);
    // A frame's fall is at most 20 points, so the head can be no further than that below the
    // window's edge when the death is noted.
    EXPECT_GT(diedAtTop, -384.0f - 20.0f);
    EXPECT_FALSE(player->isAlive());
}

TEST_F(ZUObjectPlayerCollisionTest, AFlyingPlayerWobblesBySinOfTwentyTimesItsFlightTime) {
    grid(std::vector<std::string>(24, ".........."));
    ZUObjectPlayer* player = addPlayer(40, -200);
    player->_isFlying = true;
    player->_velocityX = 0;
    run();
    const float dt = engine::Director::instance().getAnimationInterval();
    float t = 0;
    for (int i = 0; i < 20; ++i) {
        const float y = player->getPositionY();
        frames(1);
        t += dt;
        // The wobble is a step in points per frame, and the time is advanced before the sine is
        // taken: at 60 frames a second the first step is sin(20 / 60), about 0.33, not sin 0.
        EXPECT_NEAR(player->getPositionY() - y, std::sin(20 * t), 1e-4) << "frame " << i;
        // The wobble moves the position directly, so the vertical speed stays zero and gravity
        // leaves no trace in it.
        EXPECT_EQ(player->_velocityY, 0.0f);
    }
    // Held at y = −32 at most.
    player->setPositionY(-10);
    frames(1);
    // The limit applies to the position, which is the box's centre here because of the 0.5 anchor,
    // so the head may be higher than −32.
    EXPECT_FLOAT_EQ(player->getPositionY(), -32.0f);
}

}  // namespace
