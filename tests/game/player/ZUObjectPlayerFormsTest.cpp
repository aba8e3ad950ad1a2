// The vehicle and water forms: their set-up, their speeds, the boat's water line, the shots,
// the copter's pedalling, the falling form's landing, the swimmer's ceiling, crashing and
// sinking, and the HUD each form leaves.
#include <cmath>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "hud/ZUHudControl.h"
#include "level/BWLevel.h"
#include "player/ZUObjectPlayerBoat.h"
#include "player/ZUObjectPlayerCopter.h"
#include "player/ZUObjectPlayerMotorbike.h"
#include "player/ZUObjectPlayerWater.h"
#include "player/ZUObjectPlayerWaterFalling.h"
#include "state/ZUGlobalData.h"

using engine::GameButton;
using engine::Vec2;

namespace {

// 24 free rows: the boat's water line (y = −312) lies in row 19.
std::vector<std::string> open(int rows = 24) {
    return std::vector<std::string>(size_t(rows), std::string(32, '.'));
}

class ZUObjectPlayerFormsTest : public PlayerFixture {
protected:
    bool visible(ZUHudControl control) const { return _hud->control(control).region->isVisible(); }

    // The room of the test as room 0 of the current level, with a room after it that is
    // entered by falling into water (or not).
    void putRoomBefore(bool waterFallEntry) {
        _level = BWLevel::levelWithFilename("res/Levels/XML/none.xml");
        ASSERT_NE(_level, nullptr);
        _room->_index = 0;
        _level->_rooms.pushBack(_room.get());
        BWRoom* next = BWRoom::create();
        next->_index = 1;
        next->_transitionEnterDirection = 0;
        next->_scrollDirection = 8;
        next->_positionTransitionType = waterFallEntry ? 1 : 2;
        _level->_rooms.pushBack(next);
        ZUGlobalData::getInstance()->setCurrentLevel(_level.get());
    }

    engine::RefPtr<BWLevel> _level;
};

TEST_F(ZUObjectPlayerFormsTest, EachFormSetsItsPhysicsAndWhatItCanDo) {
    struct Case {
        eZUObjectPlayerType type;
        float gravity;
        float friction;
        float velocityX;
        float punchDuration;
        bool ring, motorbike, copter, fly, ladder;
        const char* frame;
    };
    const float g = ZUObjectPlayer::kGravity;
    const std::vector<Case> cases = {
        {kZUObjectPlayerTypeWater, g, 0.85f, 0.01f, 0.175f, false, false, false, false, true,
         "SwimmingFrame00.png"},
        {kZUObjectPlayerTypeWaterFalling, g * 0.25f, 0.85f, 0.01f, 0.175f, false, false, false,
         false, true, "FallingIntoWater.png"},
        {kZUObjectPlayerTypeMotorbike, g, 1.0f, 0.47f, 0.175f, false, false, true, false, false,
         "MotorbikeFrame00.png"},
        {kZUObjectPlayerTypeCopter, 0.10642857f, 0.85f, 0.01f, 0.4f, false, false, false, false,
         false, "CopterFrame00.png"},
        {kZUObjectPlayerTypeBoat, g, 1.0f, 0.47f, 0.4f, false, false, false, false, false,
         "BoatFrame02.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ZUObjectPlayer* player = ZUObjectPlayer::createWithType(c.type);
        ASSERT_NE(player, nullptr);
        EXPECT_FLOAT_EQ(player->_gravity, c.gravity);
        EXPECT_EQ(player->_friction, c.friction);
        EXPECT_EQ(player->_velocityX, c.velocityX);
        EXPECT_EQ(player->_punchDuration, c.punchDuration);
        EXPECT_EQ(player->canUseRing(), c.ring);
        EXPECT_EQ(player->canUseMotorbike(), c.motorbike);
        EXPECT_EQ(player->canUseCopter(), c.copter);
        EXPECT_EQ(player->canFly(), c.fly);
        EXPECT_EQ(player->canUseLadder(), c.ladder);
        EXPECT_TRUE(shows(*player, c.frame));
        EXPECT_TRUE(player->isAlive());
        EXPECT_FALSE(player->isSinking());
    }
}

// The bike keeps three collision columns whatever size a pose gives it.
TEST_F(ZUObjectPlayerFormsTest, TheMotorbikeKeepsThreeColumnsAtEverySize) {
    ZUObjectPlayer* bike = ZUObjectPlayer::createWithType(kZUObjectPlayerTypeMotorbike);
    for (const engine::Size& size :
         {ZUObjectPlayer::kSwimmingSize, ZUObjectPlayer::kStandingSize, engine::Size(5.0f, 3.0f)}) {
        bike->setSizeInSubBlocks(size);
        EXPECT_EQ(bike->_collisionColumns, 3) << size.width;
    }
}

TEST_F(ZUObjectPlayerFormsTest, EachFormHidesItsHudButtonsOnceInTheRoom) {
    struct Case {
        eZUObjectPlayerType type;
        bool up, down, punch, jump;
    };
    const std::vector<Case> cases = {
        {kZUObjectPlayerTypeStandard, true, true, true, true},
        {kZUObjectPlayerTypeWater, true, true, true, false},
        {kZUObjectPlayerTypeWaterFalling, true, true, true, false},
        {kZUObjectPlayerTypeMotorbike, false, false, false, true},
        {kZUObjectPlayerTypeCopter, false, false, true, true},
        {kZUObjectPlayerTypeBoat, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        grid(kFloor);
        standOn(160, 6, c.type);
        run();
        EXPECT_EQ(visible(ZUHudControl::Up), c.up);
        EXPECT_EQ(visible(ZUHudControl::Down), c.down);
        EXPECT_EQ(visible(ZUHudControl::Punch), c.punch);
        EXPECT_EQ(visible(ZUHudControl::Jump), c.jump);
        EXPECT_TRUE(visible(ZUHudControl::Left));
        EXPECT_TRUE(visible(ZUHudControl::Right));
        restart();
    }
}

// Right speeds up to the top speed; left slows down, never below the least speed, which
// rises once the form has gone faster than its cruising speed; neither form ever turns.
TEST_F(ZUObjectPlayerFormsTest, TheBikeAndTheBoatKeepAboveTheirLeastSpeed) {
    struct Step {
        int rights;  // moveRight calls, or moveLeft for a negative count
        float speed;
        float minSpeed;
    };
    struct Case {
        eZUObjectPlayerType type;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {kZUObjectPlayerTypeMotorbike,
         {{-5, 0.47f, 0.47f},
          {4, 1.67f, 0.47f},
          {-10, 0.47f, 0.47f},
          {5, 1.97f, 1.9f},
          {-10, 1.9f, 1.9f},
          {40, 8.5f, 1.9f}}},
        {kZUObjectPlayerTypeBoat,
         {{-5, 0.47f, 0.47f},
          {2, 0.77f, 0.47f},
          {-3, 0.47f, 0.47f},
          {3, 0.92f, 0.8f},
          {-10, 0.8f, 0.8f},
          {40, 4.5f, 0.8f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ZUObjectPlayer* player = ZUObjectPlayer::createWithType(c.type);
        auto minSpeed = [&] {
            if (auto* bike = dynamic_cast<ZUObjectPlayerMotorbike*>(player)) {
                return bike->_minSpeed;
            }
            return static_cast<ZUObjectPlayerBoat*>(player)->_minSpeed;
        };
        for (const Step& s : c.steps) {
            for (int i = 0; i < std::abs(s.rights); ++i) {
                if (s.rights > 0) {
                    player->moveRight();
                } else {
                    player->moveLeft();
                }
            }
            EXPECT_NEAR(player->_velocityX, s.speed, 1e-5f) << s.rights;
            EXPECT_FLOAT_EQ(minSpeed(), s.minSpeed) << s.rights;
            EXPECT_FALSE(player->isFlippedX());
        }
    }
}

TEST_F(ZUObjectPlayerFormsTest, TheBikeAndTheBoatJumpHigherTheFasterTheyGo) {
    struct Case {
        eZUObjectPlayerType type;
        float speed;
        float jump;
    };
    for (const Case& c :
         {Case{kZUObjectPlayerTypeMotorbike, 0.0f, 5.25f},
          Case{kZUObjectPlayerTypeMotorbike, 8.5f, 8.75f},
          Case{kZUObjectPlayerTypeMotorbike, -4.25f, 7.0f},
          Case{kZUObjectPlayerTypeBoat, 0.0f, 4.0f}, Case{kZUObjectPlayerTypeBoat, 4.5f, 7.5f}}) {
        ZUObjectPlayer* player = ZUObjectPlayer::createWithType(c.type);
        player->_velocityX = c.speed;
        player->jump();
        EXPECT_FLOAT_EQ(player->_velocityY, c.jump) << c.type << " at " << c.speed;
    }
}

// The desktop's held left key: the vehicle slows to its least speed and rides on, facing
// right.
TEST_F(ZUObjectPlayerFormsTest, AHeldLeftKeyOnlySlowsTheBikeAndTheBoat) {
    struct Case {
        eZUObjectPlayerType type;
        float bottom;
        float least;
    };
    for (const Case& c : {Case{kZUObjectPlayerTypeMotorbike, -96.0f, 1.9f},
                          Case{kZUObjectPlayerTypeBoat, -328.0f, 0.8f}}) {
        SCOPED_TRACE(c.type);
        grid(c.type == kZUObjectPlayerTypeBoat ? open() : kFloor);
        ZUObjectPlayer* player = addPlayer(40, c.bottom, c.type);
        run();
        press(GameButton::Right);
        frames(20);
        release(GameButton::Right);
        press(GameButton::Left);
        frames(40);
        EXPECT_FLOAT_EQ(player->_velocityX, c.least);
        EXPECT_FALSE(player->isFlippedX());
        const float x = player->getPositionX();
        frames(10);
        EXPECT_NEAR(player->getPositionX() - x, 10 * c.least, 1e-3f);
        release(GameButton::Left);
        restart();
    }
}

TEST_F(ZUObjectPlayerFormsTest, TheBikeTiltsNoseUpInTheAirButNotOnItsFirstFrame) {
    grid(kFloor);
    ZUObjectPlayer* bike = addPlayer(40, -40, kZUObjectPlayerTypeMotorbike);
    run();
    frames(1);
    ASSERT_FALSE(bike->isOnFloor());
    EXPECT_EQ(bike->getRotation(), 0.0f) << "the first frame";
    frames(1);
    EXPECT_EQ(bike->getRotation(), -10.0f);
    frames(30);
    ASSERT_TRUE(bike->isOnFloor());
    EXPECT_FLOAT_EQ(bottomOf(bike), -96.0f);
    // Riding on, level: the tilted box of the landing does not keep it bouncing.
    for (int i = 0; i < 60; ++i) {
        EXPECT_EQ(bike->getRotation(), 0.0f) << "frame " << i;
        frames(1);
    }
    EXPECT_FLOAT_EQ(bottomOf(bike), -96.0f);
}

// The engine loops from the end of the entry until the bike leaves the room; its crash
// bangs once at once and then twice in pairs.
TEST_F(ZUObjectPlayerFormsTest, TheBikesEngineRunsWhileInTheRoomAndItsCrashBangsFiveTimes) {
    grid(kFloor);
    auto* bike =
        static_cast<ZUObjectPlayerMotorbike*>(standOn(40, 6, kZUObjectPlayerTypeMotorbike));
    run();
    ASSERT_TRUE(_audio->isLoopPlaying(bike->_engineSoundId));
    EXPECT_EQ(_audio->effectCount(ZUObjectPlayerMotorbike::kEngineSound), 1u);

    ASSERT_TRUE(bike->die(false));
    EXPECT_FALSE(bike->isAlive());
    // 0, then 0.075 s, 0.225 s, 0.3 s and 0.45 s later.
    const std::vector<std::pair<int, size_t>> bangs = {{0, 1},  {6, 2},  {15, 3},
                                                       {20, 4}, {30, 5}, {60, 5}};
    int frame = 0;
    for (const auto& [at, count] : bangs) {
        frames(at - frame);
        frame = at;
        EXPECT_EQ(_audio->effectCount(ZUObjectPlayer::kExplosionSound), count) << "frame " << at;
    }
    const unsigned engineSound = bike->_engineSoundId;
    bike->removeFromParentAndCleanup(true);
    EXPECT_FALSE(_audio->isLoopPlaying(engineSound));
}

TEST_F(ZUObjectPlayerFormsTest, TheBoatRestsOnItsWaterLineBobbingThroughThreeFrames) {
    grid(open());
    ZUObjectPlayer* boat = addPlayer(40, -250, kZUObjectPlayerTypeBoat);
    run();
    std::vector<unsigned> inAir;
    while (boat->getPositionY() > ZUObjectPlayerBoat::kWaterLineY) {
        frames(1);
        inAir.push_back(boat->_textureIndex);
        ASSERT_LT(inAir.size(), 100u);
    }
    inAir.pop_back();  // the frame it landed in
    EXPECT_EQ(inAir, std::vector<unsigned>(inAir.size(), 0u)) << "level in the air";
    std::vector<unsigned> bobbing;
    for (int i = 0; i < 16; ++i) {
        frames(1);
        EXPECT_EQ(boat->getPositionY(), -312.0f);
        EXPECT_EQ(boat->_velocityY, 0.0f);
        EXPECT_TRUE(boat->isOnFloor());
        bobbing.push_back(boat->_textureIndex);
    }
    // The phase moves 0.4 a frame and wraps at 3: two or three frames each, in turn.
    std::vector<unsigned> turns;
    for (unsigned index : bobbing) {
        if (turns.empty() || turns.back() != index) {
            turns.push_back(index);
        }
    }
    EXPECT_EQ(turns, (std::vector<unsigned>{0, 1, 2, 0, 1, 2, 0}));

    // A jump leaves the line and comes back to it.
    press(GameButton::Jump);
    frames(1);
    release(GameButton::Jump);
    frames(1);
    EXPECT_GT(boat->getPositionY(), -312.0f);
    EXPECT_EQ(boat->_textureIndex, 0u);
    frames(120);
    EXPECT_EQ(boat->getPositionY(), -312.0f);
}

// A shot flies 8 points a frame through the room; it hides on the first thing it hits, or
// once the punch's 0.4 s are over.
TEST_F(ZUObjectPlayerFormsTest, AShotHitsTheFirstThingInItsPathOrVanishesAfterItsTime) {
    struct Case {
        const char* name;
        eZUObjectPlayerType type;
        bool wall;
    };
    const std::vector<Case> cases = {
        {"copter, a wall ahead", kZUObjectPlayerTypeCopter, true},
        {"copter, nothing ahead", kZUObjectPlayerTypeCopter, false},
        {"boat, a wall ahead", kZUObjectPlayerTypeBoat, true},
        {"boat, nothing ahead", kZUObjectPlayerTypeBoat, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows = open();
        for (std::string& row : rows) {
            row[8] = c.wall ? '#' : '.';
        }
        rows[21] = std::string(32, '#');
        grid(rows);
        // The copter on the floor (row 21's top), the boat on its line.
        const bool boat = c.type == kZUObjectPlayerTypeBoat;
        ZUObjectPlayer* player = addPlayer(16, boat ? -328.0f : -336.0f, c.type);
        run();
        frames(5);
        player->_velocityX = 0.0f;
        press(GameButton::Punch);
        frames(1);
        release(GameButton::Punch);
        engine::Sprite* fist = player->_fistSprite;
        ASSERT_TRUE(fist->isVisible());
        EXPECT_EQ(fist->getScale(), 2.0f);
        const float before = player->convertToWorldSpace(fist->getPosition()).x;
        frames(2);
        EXPECT_NEAR(player->convertToWorldSpace(fist->getPosition()).x - before, 16.0f, 1.0f);
        // From the front at x = 64, the wall's cells begin at x = 128: 8 frames.
        int hidden = 3;
        while (fist->isVisible() && hidden < 60) {
            frames(1);
            ++hidden;
        }
        if (c.wall) {
            EXPECT_LE(hidden, 10);
        } else {
            EXPECT_NEAR(hidden, 24, 2) << "0.4 s";
        }
        restart();
    }
}

// One pedal per new press of jump: +2.5 up, at most 3.6; holding does not climb further.
TEST_F(ZUObjectPlayerFormsTest, TheCopterClimbsOnlyForNewTapsAndAtMost3Point6) {
    grid(open());
    auto* copter =
        static_cast<ZUObjectPlayerCopter*>(addPlayer(100, -360, kZUObjectPlayerTypeCopter));
    run();
    frames(1);
    copter->_velocityY = 0.0f;
    copter->processInput(false);
    ASSERT_EQ(copter->_velocityY, 0.0f);
    press(GameButton::Jump);
    copter->processInput(true);
    EXPECT_FLOAT_EQ(copter->_velocityY, 2.5f);
    EXPECT_FLOAT_EQ(copter->_pedalPower, 2.0f);  // 2.5, then × 0.8 in the same call
    copter->processInput(true);
    EXPECT_FLOAT_EQ(copter->_velocityY, 3.6f);

    // Held from here: gravity only, the pedal's spin dies away.
    std::vector<float> speeds;
    for (int i = 0; i < 40; ++i) {
        frames(1);
        speeds.push_back(copter->_velocityY);
    }
    for (size_t i = 1; i < speeds.size(); ++i) {
        EXPECT_LT(speeds[i], speeds[i - 1]) << "held frame " << i;
    }
    EXPECT_LT(copter->_pedalPower, 0.01f);
    release(GameButton::Jump);

    // Each new press is a pedal.
    copter->_velocityY = -2.0f;
    press(GameButton::Jump);
    frames(1);
    release(GameButton::Jump);
    EXPECT_GT(copter->_velocityY, 0.0f);
    EXPECT_GT(copter->_pedalPower, 1.5f);
    EXPECT_TRUE(_scene->_deaths.empty());
}

TEST_F(ZUObjectPlayerFormsTest, TheCopterStaysThreeRowsDownAndDiesOnACeiling) {
    struct Case {
        const char* name;
        int ceilingRow;  // -1: none
        bool dies;
    };
    for (const Case& c : {Case{"open sky", -1, false}, Case{"a roof on row 4", 4, true}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows = open();
        if (c.ceilingRow >= 0) {
            rows[size_t(c.ceilingRow)] = std::string(32, '#');
        }
        grid(rows);
        ZUObjectPlayer* copter = addPlayer(100, -200, kZUObjectPlayerTypeCopter);
        run();
        float highest = -1000.0f;
        for (int i = 0; i < 120 && _scene->_deaths.empty(); ++i) {
            if (i % 4 == 0) {
                press(GameButton::Jump);
            }
            frames(1);
            release(GameButton::Jump);
            highest = std::max(highest, copter->getPositionY());
        }
        EXPECT_LE(highest, -48.0f);
        EXPECT_EQ(!_scene->_deaths.empty(), c.dies);
        if (!c.dies) {
            EXPECT_EQ(highest, -48.0f);
        } else {
            EXPECT_FALSE(_scene->_deaths.front()) << "not forced";
        }
        restart();
    }
}

// Before the first floor or wall the falling form takes no input, no water and no death;
// then it swims, invincible for 3 s.
TEST_F(ZUObjectPlayerFormsTest, TheFallingFormLandsAsASwimmerWithThreeSecondsOfInvincibility) {
    struct Case {
        const char* name;
        float left;
        float velocityX;
    };
    // A floor on row 20, and a wall in column 20 whose left edge is x = 320.
    std::vector<std::string> rows = open();
    rows[20] = std::string(32, '#');
    for (int r = 0; r < 24; ++r) {
        rows[size_t(r)][20] = '#';
    }
    for (const Case& c : {Case{"onto the floor", 100, 0.0f}, Case{"against a wall", 270, 1.0f}}) {
        SCOPED_TRACE(c.name);
        grid(rows);
        auto* falling = static_cast<ZUObjectPlayerWaterFalling*>(
            addPlayer(c.left, -100, kZUObjectPlayerTypeWaterFalling));
        falling->_velocityX = c.velocityX;
        run();
        EXPECT_FALSE(visible(ZUHudControl::Jump));
        press(GameButton::Left);
        press(GameButton::Punch);
        frames(1);
        ASSERT_TRUE(falling->_isFalling);
        EXPECT_FALSE(falling->isFlippedX());
        EXPECT_FALSE(falling->_isPunching);
        EXPECT_NEAR(falling->_velocityY, -ZUObjectPlayer::kGravity / 4.0f, 1e-6f);
        EXPECT_TRUE(shows(*falling, "FallingIntoWater.png"));
        EXPECT_FALSE(falling->die(true));
        falling->setInWater(true);
        EXPECT_FALSE(falling->isInWater());
        release(GameButton::Left);
        release(GameButton::Punch);

        for (int i = 0; i < 200 && falling->_isFalling; ++i) {
            frames(1);
            EXPECT_TRUE(falling->isAlive());
        }
        ASSERT_FALSE(falling->_isFalling);
        EXPECT_TRUE(falling->isInWater());
        EXPECT_FLOAT_EQ(falling->_gravity, ZUObjectPlayer::kGravity);
        EXPECT_TRUE(falling->_isInvincible);
        EXPECT_EQ(_audio->effectCount(ZUObjectPlayerWaterFalling::kLandingSound), 1u);
        EXPECT_FALSE(falling->die(false)) << "invincible";
        frames(181);
        EXPECT_FALSE(falling->_isInvincible);
        EXPECT_TRUE(falling->die(false));
        restart();
    }
}

TEST_F(ZUObjectPlayerFormsTest, TheSwimmerNeverRisesAboveTheTopRow) {
    grid(open());
    ZUObjectPlayer* swimmer = addPlayer(100, -120, kZUObjectPlayerTypeWater);
    run();
    EXPECT_FALSE(visible(ZUHudControl::Jump));
    float highest = -1000.0f;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        highest = std::max(highest, swimmer->getPositionY());
    }
    EXPECT_EQ(highest, -16.0f);
    EXPECT_EQ(swimmer->getPositionY(), -16.0f);
}

// The copter and the boat sink into a room entered by falling into water, staying alive for
// the play scene, which takes them on when they reach the room's bottom edge. Without such
// a room next, or without a level, a crash is the vehicle's usual end.
TEST_F(ZUObjectPlayerFormsTest, ACrashOverAWaterFallRoomSinksToTheRoomsBottom) {
    struct Case {
        const char* name;
        eZUObjectPlayerType type;
        int nextRoom;  // 1 water-fall entry, 0 another room, -1 no level
        const char* sinkingFrame;
    };
    const std::vector<Case> cases = {
        {"copter over a water-fall room", kZUObjectPlayerTypeCopter, 1, "FallingIntoWater.png"},
        {"boat over a water-fall room", kZUObjectPlayerTypeBoat, 1, "FallingIntoWater.png"},
        {"copter over another room", kZUObjectPlayerTypeCopter, 0, nullptr},
        {"boat over another room", kZUObjectPlayerTypeBoat, 0, nullptr},
        {"copter in no level", kZUObjectPlayerTypeCopter, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid(open());
        if (c.nextRoom >= 0) {
            putRoomBefore(c.nextRoom == 1);
        }
        ZUObjectPlayer* player = addPlayer(100, -200, c.type);
        run();
        frames(2);
        player->_velocityX = 2.0f;
        ASSERT_TRUE(player->die(false));
        EXPECT_EQ(_audio->effectCount(ZUObjectPlayer::kExplosionSound), 1u);
        if (c.sinkingFrame == nullptr) {
            EXPECT_FALSE(player->isSinking());
            EXPECT_FALSE(player->isAlive());
            EXPECT_TRUE(visible(ZUHudControl::Left));
            restart();
            continue;
        }
        EXPECT_TRUE(player->isSinking());
        EXPECT_TRUE(player->isAlive());
        EXPECT_FALSE(player->die(true)) << "no second crash while sinking";
        EXPECT_TRUE(shows(*player, c.sinkingFrame));
        EXPECT_EQ(player->sizeInSubBlocks(), engine::Size(2, 2));
        EXPECT_EQ(player->getOpacity(), 255);
        EXPECT_EQ(player->_velocityX, 0.0f);
        EXPECT_FALSE(visible(ZUHudControl::Left));
        EXPECT_FALSE(visible(ZUHudControl::Jump));

        // Down to just past the bottom edge (y = −384) at 250 points a second at most.
        const float x = player->getPositionX();
        const float start = player->getPositionY();
        frames(3);
        EXPECT_LT(player->getPositionY(), start) << "the move plays on the stopped player";
        EXPECT_GT(player->getPositionY(), start - 3 * 250.0f / 60.0f);
        frames(60);
        const float anchorY = player->getAnchorPointInPoints().y;
        EXPECT_NEAR(player->getPositionY(), -384.0f - anchorY + 0.1f, 0.01f);
        EXPECT_EQ(player->getPositionX(), x);
        EXPECT_LT(player->getPositionY() - anchorY, -384.0f);
        restart();
    }
}

// A form with no HUD (the tests', the shop's preview) plays on and crashes without one.
TEST_F(ZUObjectPlayerFormsTest, EveryFormPlaysAndDiesWithoutAHud) {
    for (eZUObjectPlayerType type :
         {kZUObjectPlayerTypeWater, kZUObjectPlayerTypeWaterFalling, kZUObjectPlayerTypeMotorbike,
          kZUObjectPlayerTypeCopter, kZUObjectPlayerTypeBoat}) {
        SCOPED_TRACE(type);
        grid(kFloor);
        putRoomBefore(true);
        ZUObjectPlayer* player = standOn(160, 6, type);
        player->setHudInputDelegate(nullptr);
        _hud->_player = nullptr;
        run();
        frames(30);
        player->processInput(true);
        player->punch();
        frames(30);
        player->die(true);
        frames(30);
        restart();
    }
}

}  // namespace
