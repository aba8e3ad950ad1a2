// The player's forms, poses and the way the HUD's buttons become speed.
#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "PlayerFixture.h"
#include "engine/actions/MoveBy.h"
#include "level/ZUScrollDirection.h"
#include "player/ZUObjectPlayerBoat.h"
#include "player/ZUObjectPlayerCopter.h"
#include "player/ZUObjectPlayerMotorbike.h"
#include "player/ZUObjectPlayerWater.h"
#include "player/ZUObjectPlayerWaterFalling.h"

using engine::GameButton;

namespace {

class ZUObjectPlayerTest : public PlayerFixture {};

// An unknown number such as 9 gives the standard class with the standard set-up, yet playerType()
// still answers 9: the number is kept as it was passed, not changed to 0.
TEST_F(ZUObjectPlayerTest, CreateWithTypeMakesTheClassAndSetUpOfEachForm) {
    struct Case {
        int type;
        const std::type_info& cls;
        engine::Size size;
        int columns;
        bool collidesOnRight;
        engine::Size frame;
    };
    // The sizes are in cells of 16 points and match the frames to within a point: 1.55 × 16 = 24.8
    // for a frame 25 wide, 2.55 × 16 = 40.8 for one 41 high.
    const std::vector<Case> cases = {
        {0, typeid(ZUObjectPlayer), {1.55f, 2.55f}, 3, true, {25, 41}},
        {1, typeid(ZUObjectPlayerWater), {2.55f, 1.55f}, 4, true, {41, 25}},
        {2, typeid(ZUObjectPlayerMotorbike), {3, 3}, 3, false, {48, 48}},
        {3, typeid(ZUObjectPlayerCopter), {3, 4}, 4, true, {48, 64}},
        {4, typeid(ZUObjectPlayerBoat), {3, 2}, 4, false, {48, 32}},
        {5, typeid(ZUObjectPlayerWaterFalling), {2, 2}, 3, true, {32, 32}},
        {9, typeid(ZUObjectPlayer), {1.55f, 2.55f}, 3, true, {25, 41}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ZUObjectPlayer* player = ZUObjectPlayer::createWithType(eZUObjectPlayerType(c.type));
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(typeid(*player), c.cls);
        EXPECT_EQ(int(player->playerType()), c.type);
        EXPECT_EQ(player->sizeInSubBlocks(), c.size);
        EXPECT_EQ(player->_collisionColumns, c.columns);
        EXPECT_EQ(player->_collidesOnRight, c.collidesOnRight);
        EXPECT_EQ(player->getContentSize(), c.frame);
        EXPECT_EQ(player->updatePriority(), 2);
        EXPECT_FALSE(player->_fistSprite->isVisible());
        EXPECT_EQ(player->_fistSprite->getParent(), player);
        EXPECT_EQ(player->_flightProgressBar->getParent(), nullptr);
    }
}

TEST_F(ZUObjectPlayerTest, TurningCostsAFrameThenSpeedGrowsToTheTopAndFrictionTakesItAway) {
    grid(kFloor);
    ZUObjectPlayer* player = standOn(240, 6);
    player->setFlippedX(true);  // facing left
    player->_velocityX = 0;
    run();
    frames(1);
    press(GameButton::Right);
    // The press falls on a player facing left, so this frame is spent on the turn. The speeds
    // collected below start with the frame after it.
    frames(1);
    EXPECT_FALSE(player->isFlippedX());
    EXPECT_EQ(player->_velocityX, 0.0f) << "turning around only";
    std::vector<float> speeds;
    for (int i = 0; i < 40; ++i) {
        frames(1);
        speeds.push_back(player->_velocityX);
    }
    // Speed grows by 0.15 a frame, so the tenth frame reaches 1.5 and the thirtieth 4.5. Forty
    // frames leave ten to spare, and the exact comparison of the last one shows that the growth
    // stops on 4.5 itself.
    EXPECT_NEAR(speeds[0], 0.15f, 1e-6f);
    EXPECT_NEAR(speeds[9], 1.5f, 1e-5f);
    EXPECT_EQ(speeds.back(), 4.5f);

    release(GameButton::Right);
    frames(1);
    EXPECT_FLOAT_EQ(player->_velocityX, 4.5f * 0.85f);
    frames(1);
    EXPECT_FLOAT_EQ(player->_velocityX, 4.5f * 0.85f * 0.85f);

    // Ducking halves it faster and blocks the jump.
    press(GameButton::Down);
    // Read just before the frame, because the friction works on the speed left by the frame
    // before. Ducking applies the factor 0.85 twice in a frame, 0.7225 in all.
    const float before = player->_velocityX;
    frames(1);
    ASSERT_TRUE(player->_isDucking);
    EXPECT_FLOAT_EQ(player->_velocityX, before * 0.85f * 0.85f);
    press(GameButton::Jump);
    frames(3);
    EXPECT_EQ(player->_velocityY, 0.0f);
    EXPECT_EQ(_audio->effectCount(ZUObjectPlayer::kJumpSound), 0u);
}

TEST_F(ZUObjectPlayerTest, OnlyTheCopterJumpsWithoutTheJumpSound) {
    for (eZUObjectPlayerType type : {kZUObjectPlayerTypeStandard, kZUObjectPlayerTypeCopter}) {
        SCOPED_TRACE(type);
        grid(kFloor);
        standOn(160, 6, type);
        run();
        frames(2);
        press(GameButton::Jump);
        frames(1);
        // The standard player goes first and leaves one jump sound behind, so the copter's 0 can
        // hold only if restart() begins a new count.
        EXPECT_EQ(_audio->effectCount(ZUObjectPlayer::kJumpSound),
                  type == kZUObjectPlayerTypeCopter ? 0u : 1u);
        restart();
    }
}

TEST_F(ZUObjectPlayerTest, DuckingAndStandingMoveTheCentreByHalfTheHeightLost) {
    grid(kFloor);
    ZUObjectPlayer* player = standOn(160, 6);
    const float y = player->getPositionY();
    // The frames are 41 and 32 points high.
    EXPECT_FLOAT_EQ(player->duckDrop(), 4.5f);
    // The second argument marks the duck as forced. The centre goes down by (41 − 32) / 2 = 4.5
    // points, which leaves the feet where they were.
    player->setDucking(true, true);
    EXPECT_EQ(player->sizeInSubBlocks(), engine::Size(1.55f, 2.0f));
    EXPECT_FLOAT_EQ(player->getPositionY(), y - 4.5f);
    EXPECT_TRUE(player->_isForcedDucking);
    player->setDucking(true);
    EXPECT_FLOAT_EQ(player->getPositionY(), y - 4.5f) << "no change, no move";
    // Standing up gives the same 4.5 points back and clears the forced mark, so a duck followed by
    // a stand leaves no drift in the height.
    player->setDucking(false);
    EXPECT_EQ(player->sizeInSubBlocks(), engine::Size(1.55f, 2.55f));
    EXPECT_FLOAT_EQ(player->getPositionY(), y);
    EXPECT_FALSE(player->_isForcedDucking);
}

TEST_F(ZUObjectPlayerTest, WaterSwimsLyingDownEndsFlightAndCutsThePunch) {
    grid(kFloor);
    ZUObjectPlayer* player = standOn(160, 6);
    // Flight and punch are set by hand, so that the checks below can see setInWater() end both and
    // hide the fist.
    player->_isFlying = true;
    player->_isPunching = true;
    player->_fistSprite->setVisible(true);
    player->setInWater(true);
    EXPECT_EQ(player->sizeInSubBlocks(), engine::Size(2.55f, 1.55f));
    EXPECT_EQ(player->_collisionColumns, 4);
    EXPECT_FALSE(player->_isFlying);
    EXPECT_FALSE(player->_isPunching);
    EXPECT_FALSE(player->_fistSprite->isVisible());
    EXPECT_FALSE(player->canUseRing());
    // Whatever the pose, the frame is a swimming one.
    player->_ladderState = kZUObjectPlayer_LadderStateClimbing;
    // The fields are written directly because setLadderState() would take the player out of the
    // water, as the end of this test shows. The swimming frame has to win over both poses.
    player->_isDucking = true;
    for (int i = 0; i < 40; ++i) {
        player->setCurrentSpriteFrame();
        EXPECT_TRUE(player->_textureIndex == ZUObjectPlayer::kFrameSwim0 ||
                    player->_textureIndex == ZUObjectPlayer::kFrameSwim1)
            << i;
    }
    // Climbing takes the player out of the water, standing.
    player->_ladderState = kZUObjectPlayer_LadderStateNone;
    player->setLadderState(kZUObjectPlayer_LadderStateClimbing);
    EXPECT_FALSE(player->_isInWater);
    EXPECT_EQ(player->sizeInSubBlocks(), engine::Size(1.55f, 2.55f));
}

TEST_F(ZUObjectPlayerTest, LettingGoOfALadderSidewaysJumpsAwayFromTheRoomsTop) {
    struct Case {
        float bottom;
        bool jumps;
    };
    // Content height 41: the jump needs the centre below y = −41.
    for (const Case& c : {Case{-200, true}, Case{-60, false}}) {
        SCOPED_TRACE(c.bottom);
        grid(std::vector<std::string>(16, std::string(16, '.')));
        // The centre lies 20.5 above the bottom: −200 gives −179.5, well below −41, so he jumps;
        // −60 gives −39.5, just above it, so he lets go without a jump.
        ZUObjectPlayer* player = addPlayer(100, c.bottom);
        player->setLadderState(kZUObjectPlayer_LadderStateClimbing);
        press(GameButton::Left);
        run();
        // Input is handled by a direct call, so the speeds are read as that call leaves them,
        // before a frame can move the player.
        player->processInput(false);
        EXPECT_EQ(player->_ladderState, kZUObjectPlayer_LadderStateNone);
        EXPECT_EQ(player->_velocityX, 0.0f);
        EXPECT_FLOAT_EQ(player->_velocityY, c.jumps ? 5.0f : 0.0f);
        release(GameButton::Left);
        restart();
    }
}

TEST_F(ZUObjectPlayerTest, SafePositionsKeepTheThreeNewestDistinctHeightsOverSolidGround) {
    std::vector<std::string> rows(16, std::string(32, '.'));
    rows[14] = "################.###############";
    grid(rows);
    ZUObjectPlayer* player = standOn(16, 14);
    player->_hitFloor = true;
    // The list holds the newest position first and stops at three, so after five heights it reads
    // 7, 5, 3. The floor's top is 14 × 16 = 224 points down and the standing centre 20.5 above it.
    for (float y : {0.0f, 0.2f, 3.0f, 5.0f, 7.0f}) {
        player->setPositionY(-224 + 20.5f + y);
        player->recordSafeRespawnPositions();
    }
    ASSERT_EQ(player->_safeRespawnPositions.size(), 3u);
    EXPECT_FLOAT_EQ(player->_safeRespawnPositions[0].y, -224 + 20.5f + 7);
    EXPECT_FLOAT_EQ(player->_safeRespawnPositions[2].y, -224 + 20.5f + 3);
    // Over the gap in column 16 nothing is kept.
    player->setPosition(engine::Vec2(16 * 15 + 12.5f, -224 + 20.5f + 1));
    // The box is 25 wide and spans x 240 … 265, while the gap begins at 256: the left part still
    // has floor under it, but partial support is not enough. The height differs from the three
    // kept ones, so it is not turned away as a repeat.
    player->recordSafeRespawnPositions();
    EXPECT_FLOAT_EQ(player->_safeRespawnPositions[0].y, -224 + 20.5f + 7);
}

TEST_F(ZUObjectPlayerTest, DyingUnlessInvincibleLeavesAHalfSeenStandingGhost) {
    struct Case {
        const char* name;
        bool invincible;
        bool force;
        bool ducking;
        bool dies;
    } const cases[] = {
        {"plain", false, false, false, true},
        {"invincible", true, false, false, false},
        {"invincible but forced (a fall out of the room)", true, true, false, true},
        {"ducking", false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid(kFloor);
        run();
        frames(1);  // a room replacing the last case's enters in the next frame
        ZUObjectPlayer* player = standOn(160, 6);
        player->_isInvincible = c.invincible;
        player->_isFlying = true;
        player->_isPunching = true;
        if (c.ducking) {
            player->setDucking(true);
        }
        // die() answers whether the player died. Invincibility holds it off unless the death is
        // forced, but the flight is over in both outcomes, while the punch goes on if he survives.
        EXPECT_EQ(player->die(c.force), c.dies);
        EXPECT_FALSE(player->_isFlying) << "flight ends either way";
        EXPECT_EQ(player->isAlive(), !c.dies);
        if (!c.dies) {
            EXPECT_TRUE(player->_isPunching);
            continue;
        }
        EXPECT_FALSE(player->_isPunching);
        EXPECT_FALSE(player->_fistSprite->isVisible());
        EXPECT_EQ(player->getOpacity(), 128);
        // The ghost has the standing size even after a ducking death, although _isDucking stays
        // set, so that flag does not tell the size of a dead player.
        EXPECT_EQ(player->sizeInSubBlocks(), engine::Size(1.55f, 2.55f));
        EXPECT_EQ(player->_isDucking, c.ducking) << "the flag itself stays";
        EXPECT_TRUE(player->isPaused());
        // Actions started after the death still run: the float-up.
        float y = player->getPositionY();
        // The player is paused by now, so this checks that an action started afterwards still
        // runs. Half a second is 30 frames at 60 a second, enough for the whole 30 points.
        player->runAction(engine::MoveBy::create(0.5f, engine::Vec2(0, 30)));
        frames(30);
        EXPECT_NEAR(player->getPositionY(), y + 30, 1e-3);
    }
}

TEST_F(ZUObjectPlayerTest, WithoutAHudNothingIsPressed) {
    grid(kFloor);
    ZUObjectPlayer* player = standOn(160, 6);
    player->setHudInputDelegate(nullptr);
    // The link is cut on both sides, the player's delegate and the HUD's pointer to him, so that
    // the press below reaches him by neither way.
    _hud->_player = nullptr;
    press(GameButton::Right);
    run();
    frames(3);
    EXPECT_LT(player->_velocityX, 0.01f);
    EXPECT_FLOAT_EQ(bottomOf(player), -96.0f);
}

}  // namespace

// Nothing holds a swimmer at a surface in a room with no water: the swimmer's own ceiling, a
// cell under the room's top, stops his rise, also where the room leads up to another.
class ZUObjectPlayerSwimmerTest : public PlayerFixture, public testing::WithParamInterface<bool> {};

TEST_P(ZUObjectPlayerSwimmerTest, WithNoWaterRisesToHisCeilingAndNoFurther) {
    const bool leadsUp = GetParam();
    grid(kFloor);
    engine::RefPtr<BWRoom> above = BWRoom::create();
    _room->_scrollDirection = int(ZUScrollDirection::Right);
    // The local RefPtr keeps the upper room alive for the whole test. Both values of the parameter
    // expect the same resting height.
    _room->_upRoom = leadsUp ? above.get() : nullptr;
    ZUObjectPlayer* swimmer = standOn(64.0f, 6, kZUObjectPlayerTypeWater);
    run();
    float highest = topOf(swimmer);
    for (int i = 0; i < 300; ++i) {
        frames(1);
        // The highest top over all 300 frames is kept, so a brief overshoot above the room would
        // fail the test even if he sank back. Resting at −16 with a frame 25 high, his top is at
        // −3.5.
        highest = std::max(highest, topOf(swimmer));
    }
    EXPECT_FLOAT_EQ(swimmer->getPositionY(), -16.0f);
    EXPECT_LT(highest, 0.0f);
}
INSTANTIATE_TEST_SUITE_P(RoomAbove, ZUObjectPlayerSwimmerTest, testing::Bool());
