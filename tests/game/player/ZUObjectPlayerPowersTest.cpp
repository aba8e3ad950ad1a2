// The player's punches, items, shudder, timed powers and death.
#include <cmath>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "engine/null/NullVibration.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SpriteFrameCache.h"
#include "state/ZUGlobalData.h"

using engine::Vec2;

namespace {

// These tests reach straight into the player's fields and compare them with what a player would
// hear, see and feel. Time moves only through frames(), at 60 steps a second, so a duration in
// seconds becomes a frame count: 0.5 s is 30 frames. A check with no frames() before it is about
// what the call does at once.
class ZUObjectPlayerPowersTest : public PlayerFixture {
protected:
    // The base set-up runs first, then the platform is given a vibration that records its calls,
    // so that a test can count them.
    void setUpGame() override {
        PlayerFixture::setUpGame();
        auto vibration = std::make_unique<engine::NullVibration>();
        // The plain pointer is taken before the move, because the unique_ptr is empty afterwards.
        // The platform owns the object from then on, so this pointer must not be deleted here.
        _vibration = vibration.get();
        engine::Platform::instance().setVibration(std::move(vibration));
    }

    // Standing on the floor of `rows` (row 6) at x = 160, facing right, in a running room.
    ZUObjectPlayer* standing(const std::vector<std::string>& rows) {
        // The grid has to be there before the player is put on it, and the room runs only once
        // both are in place. The two frames let the room step before a test acts.
        grid(rows);
        ZUObjectPlayer* player = standOn(160, 6);
        run();
        frames(2);
        return player;
    }

    // The count starts again with restart(): the tests that loop over cases expect the same small
    // numbers in each case.
    size_t played(const std::string& sound) const { return _audio->effectCount(sound); }

    // Takes a pointer, as the fist sprites are held by pointer, and compares the displayed frame
    // with the cached one of that name.
    static bool shows(const engine::Sprite* sprite, const char* frame) {
        return sprite->isFrameDisplayed(
            engine::SpriteFrameCache::instance().getSpriteFrameByName(frame));
    }

    engine::NullVibration* _vibration = nullptr;
};

// A wall at column 20, from the top down to the floor.
const std::vector<std::string> kWall = {
    "....................#...........",  //
    "....................#...........",  //
    "....................#...........",  //
    "....................#...........",  //
    "....................#...........",  //
    "....................#...........",  //
    "################################",  //
    "################################",  //
};

// Covers the whole life of a jab: a call while the fist is out adds no sound, and a call straight
// after it is in again is accepted, with no pause needed between two punches.
TEST_F(ZUObjectPlayerPowersTest, APlainPunchJabsFor0175sAndOnlyOnce) {
    ZUObjectPlayer* player = standing(kFloor);
    player->punch();
    player->punch();  // the fist is out: ignored
    EXPECT_EQ(played(ZUObjectPlayer::kPunchSound), 1u);
    EXPECT_EQ(played(ZUObjectPlayer::kRingPunchSound), 0u);
    EXPECT_TRUE(player->_fistSprite->isVisible());
    EXPECT_TRUE(shows(player->_fistSprite, ZUObjectPlayer::kFistFrame));
    // 0.175 s is 10.5 frames: out for ten, in after the eleventh.
    frames(10);
    EXPECT_TRUE(player->_isPunching);
    frames(1);
    EXPECT_FALSE(player->_isPunching);
    EXPECT_FALSE(player->_fistSprite->isVisible());
    // The second sound proves this call was taken, unlike the one made while the fist was out.
    player->punch();
    EXPECT_EQ(played(ZUObjectPlayer::kPunchSound), 2u);
}

// No frame runs between setting up the player and the check, so the speed left is the work of
// punch() alone, not of friction or input.
TEST_F(ZUObjectPlayerPowersTest, APunchStopsAWalkerOnTheGroundButNotAJumper) {
    struct Case {
        const char* name;
        float lift;  // above the floor
        float speedAfter;
    } const cases[] = {
        {"on the ground", 0, 0},
        {"in the air", 40, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        ZUObjectPlayer* player = standing(kFloor);
        player->setPositionY(player->getPositionY() + c.lift);
        // Moving the player does not update its floor flags until a frame runs, so both are set by
        // hand to match the lift.
        player->_hitFloor = player->_isOnFloor = c.lift == 0;
        player->_velocityX = 3;
        player->punch();
        EXPECT_FLOAT_EQ(player->_velocityX, c.speedAfter);
    }
}

// Each case plays the punch to its end and measures how long it lasted and how far the fist got.
// The loop's limit of 100 frames keeps a fist that never comes back from hanging the test.
TEST_F(ZUObjectPlayerPowersTest, TheRingsFistFliesUntilAWallOrTheWindowsEdge) {
    struct Case {
        const char* name;
        const std::vector<std::string>* rows;
        bool inWater;
        // The right edge of the glove's last place in view; the frames the punch lasts.
        float lastRight;
        int frames;
    } const cases[] = {
        // The 14-point glove starts at x 185, the player's right edge, and moves 8 points a
        // frame. Its middle would enter the wall's column (x 320) in the 16th frame.
        {"into a wall", &kWall, false, 199 + 8 * 15, 16},
        // Its right edge would pass the window's (512) in the 40th.
        {"into open space", &kFloor, false, 199 + 8 * 39, 40},
        // No ring in water: a plain jab.
        {"in water", &kFloor, true, 0, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        ZUObjectPlayer* player = standing(*c.rows);
        player->_hasRing = true;
        player->_isInWater = c.inWater;
        player->punch();
        EXPECT_EQ(played(ZUObjectPlayer::kRingPunchSound), c.inWater ? 0u : 1u);
        EXPECT_EQ(shows(player->_fistSprite, ZUObjectPlayer::kRingFistFrame), !c.inWater);
        EXPECT_EQ(player->_heldFistSprite->isVisible(), !c.inWater);
        // The fist is a child of the player, so its position is relative to it. The sum of the two
        // heights is the fist's height in the room, which must not change in flight.
        const float height = player->_fistSprite->getPositionY() + player->getPositionY();
        int lasted = 0;
        float lastRight = 0;
        while (player->_isPunching && lasted < 100) {
            // The edge is read before the frame is stepped, so the last value kept is the last
            // place in view. Into the wall, the 16th pass reads 199 + 8 × 15 = 319, with the
            // glove's middle at 312; the next step would put the middle on 320, and the punch ends
            // instead.
            if (player->_fistSprite->isVisible()) {
                lastRight = player->getNodeToParentTransform()
                                .apply(player->_fistSprite->getBoundingBox())
                                .maxX();
            }
            if (!c.inWater) {
                // A second press does nothing while the glove flies.
                player->punch();
                EXPECT_FLOAT_EQ(player->_fistSprite->getPositionY() + player->getPositionY(),
                                height);
            }
            frames(1);
            ++lasted;
        }
        EXPECT_EQ(lasted, c.frames);
        EXPECT_FALSE(player->_heldFistSprite->isVisible());
        // The plain punch sound is heard once in every case, so the ring's sound comes on top of
        // it. The repeated calls in the loop add neither.
        EXPECT_EQ(played(ZUObjectPlayer::kPunchSound), 1u);
        if (!c.inWater) {
            EXPECT_NEAR(lastRight, c.lastRight, 0.05f);
        }
    }
}

// Both buttons are held for the whole shudder, so a speed of zero in each frame shows that input
// is shut out, not merely absent.
TEST_F(ZUObjectPlayerPowersTest, AShudderJittersForASecondIgnoringInputThenPutsThePlayerBack) {
    ZUObjectPlayer* player = standing(kFloor);
    const float x = player->getPositionX();
    player->_velocityX = 2;
    player->collectItem(kZUCollectableItemShudder);
    EXPECT_EQ(played(ZUObjectPlayer::kShudderSound), 1u);
    EXPECT_EQ(_vibration->vibrationCount(), 1u);
    EXPECT_FLOAT_EQ(_vibration->lastDuration(), 0.5f);
    EXPECT_FLOAT_EQ(player->_velocityX, 0);
    press(engine::GameButton::Right);
    press(engine::GameButton::Jump);
    // The shudder lasts 60 frames: 59 are checked here and the last one is stepped after the
    // buttons are released.
    for (int frame = 0; frame < 59; ++frame) {
        frames(1);
        EXPECT_TRUE(player->_isShuddering);
        EXPECT_LE(std::fabs(player->getPositionX() - x), 2.0f + 1e-3f) << frame;
        EXPECT_FLOAT_EQ(player->_velocityX, 0) << "input is ignored";
    }
    // Released before the closing frame, so that a held button cannot move the player away from
    // the place it is put back to.
    release(engine::GameButton::Right);
    release(engine::GameButton::Jump);
    frames(1);
    EXPECT_FALSE(player->_isShuddering);
    EXPECT_FLOAT_EQ(player->getPositionX(), x);
}

TEST_F(ZUObjectPlayerPowersTest, ItemsChangeTheGameStateAtTheTouch) {
    struct Case {
        // A plain int, cast at the call, so that the table can also hold a bare number such as 7,
        // which must change nothing and play nothing.
        int item;
        const char* sound;  // none for null
        float gain;
        // The totals after the touch, not the gains: a game starts with 3 lives and no coins, so 4
        // lives means one was won.
        int lives;
        int coins;
        bool ring;
    } const cases[] = {
        {kZUCollectableItemRing, ZUObjectPlayer::kRingSound, 1.0f, 3, 0, true},
        {kZUCollectableItemGhost, nullptr, 0, 3, 0, false},
        {kZUCollectableItemLife, ZUObjectPlayer::kLifeSound, 1.0f, 4, 0, false},
        {kZUCollectableItemCoin, ZUObjectPlayer::kCoinSound, 0.4f, 3, 1, false},
        {7, nullptr, 0, 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        restart();
        ZUObjectPlayer* player = standing(kFloor);
        // Forgets the sounds made while the room was starting, so that the one effect expected
        // below can only come from the item.
        _audio->clearCalls();
        player->collectItem(eZUCollectableItem(c.item));
        const ZUGlobalData* data = ZUGlobalData::getInstance();
        EXPECT_EQ(data->_lives, c.lives);
        EXPECT_EQ(data->_coins, c.coins);
        EXPECT_EQ(player->_hasRing, c.ring);
        if (c.sound == nullptr) {
            EXPECT_TRUE(_audio->effectsPlayed().empty());
        } else {
            ASSERT_EQ(_audio->effectsPlayed().size(), 1u);
            EXPECT_EQ(_audio->lastEffect()->path, c.sound);
            EXPECT_FLOAT_EQ(_audio->lastEffect()->gain, c.gain);
        }
    }
}

// Collecting at the limit must leave the count as it is, neither passing kMaxCount nor wrapping
// round.
TEST_F(ZUObjectPlayerPowersTest, ACoinOrALifeAtTheLargestCountKeepsIt) {
    ZUObjectPlayer* player = standing(kFloor);
    ZUGlobalData* data = ZUGlobalData::getInstance();
    data->_coins = ZUGlobalData::kMaxCount;
    data->_lives = ZUGlobalData::kMaxCount;
    player->collectItem(kZUCollectableItemCoin);
    player->collectItem(kZUCollectableItemLife);
    EXPECT_EQ(data->_coins, ZUGlobalData::kMaxCount);
    EXPECT_EQ(data->_lives, ZUGlobalData::kMaxCount);
    // The full count must also outlive a save followed by a reset. Only the coins are compared
    // after it.
    data->syncToKeychain();
    data->resetGlobals();
    EXPECT_EQ(data->_coins, ZUGlobalData::kMaxCount);
}

TEST_F(ZUObjectPlayerPowersTest, InvincibilityBlinksFistIncludedAndAnEarlierStopStillEndsIt) {
    ZUObjectPlayer* player = standing(kFloor);
    player->setInvincibilityCountdown(1.0f);
    EXPECT_TRUE(player->_isInvincible);
    EXPECT_EQ(player->getColor(), engine::ColorRGB(255, 230, 230));
    // Opacity is sampled in one frame of the blink, so this number has to fall where the player is
    // partly faded.
    frames(8);
    EXPECT_LT(player->getOpacity(), 255) << "blinking";
    EXPECT_EQ(player->_fistSprite->getOpacity(), player->getOpacity());

    // A longer time given later does not cancel the first one's end.
    player->setInvincibilityCountdown(5.0f);
    EXPECT_FALSE(player->die(false));
    EXPECT_TRUE(player->isAlive());
    // With the 8 frames above this makes 61, one past the first countdown's 1 s and far short of
    // the 5 s given second.
    frames(53);
    EXPECT_FALSE(player->_isInvincible) << "ended by the first countdown, at 1 s";
    EXPECT_EQ(player->getOpacity(), 255);
    EXPECT_EQ(player->getColor(), engine::ColorRGB::white());
    EXPECT_GT(player->_invincibilityCountdown, 0.0f) << "what is left is only carried over";
    // Death is accepted although the countdown is still above zero: die() goes by the
    // _isInvincible flag, not by the time left.
    EXPECT_TRUE(player->die(false));
}

// The order of the calls matters: the refused death still costs the player its flight, the forced
// one ignores invincibility, and after it even a forced death returns false.
TEST_F(ZUObjectPlayerPowersTest, DeathIsRefusedWhenInvincibleUnlessForcedAndNeverComesTwice) {
    ZUObjectPlayer* player = standing(kFloor);
    player->setInvincibilityCountdown(3.5f);
    player->setCanFlyCountdown(10.0f);
    EXPECT_FALSE(player->die(false));
    EXPECT_FALSE(player->_isFlying) << "flight ends before invincibility is asked";
    EXPECT_TRUE(player->die(true));
    EXPECT_FALSE(player->isAlive());
    EXPECT_FALSE(player->die(true)) << "dead already";
}

// The full bar is 32 points for 30 s, and green and blue follow the same share: 15 s gives 16
// points and 255 / 2, about 127.
TEST_F(ZUObjectPlayerPowersTest, TheFlightBarShrinksAndReddensWithTheTimeLeft) {
    struct Case {
        float left;
        float width;
        uint8_t green;  // and blue
    } const cases[] = {
        {30, 32, 255},
        {15, 16, 127},
        {0, 0, 0},
        // Held to the bar and to a colour whatever time is given.
        {90, 32, 255},
        {-4, 0, 0},
    };
    ZUObjectPlayer* player = standing(kFloor);
    player->setCanFlyCountdown(30.0f);
    ASSERT_EQ(player->_flightProgressBar->getParent(), player);
    // The loop must already be playing when setCanFlyCountdown() returns, as no frame has run yet.
    const size_t loops = _audio->playingLoops().size();
    EXPECT_EQ(loops, 1u);
    EXPECT_EQ(_audio->playingLoops().front().path, ZUObjectPlayer::kFlightSound);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        // The time is written directly and one frame redraws the bar from it. All rows share one
        // flight, so the 90 after the 0 also shows that an empty bar fills again.
        player->_flightCountdown = c.left;
        frames(1);
        const engine::Sprite* bar = player->_flightProgressBar.get();
        // The tolerance of 0.64 points leaves room for the time that the redrawing frame itself
        // takes off.
        EXPECT_NEAR(bar->getTextureRect().size.width, c.width, 0.02f * 32);
        EXPECT_EQ(bar->getColor().r, 255);
        EXPECT_NEAR(bar->getColor().g, c.green, 2);
        EXPECT_EQ(bar->getColor().b, bar->getColor().g);
        EXPECT_EQ(bar->getOpacity(), 229);
    }
    // Into water: flight, its bar and its sound end at once.
    player->setInWater(true);
    EXPECT_FALSE(player->_isFlying);
    // The bar is taken off the player but not destroyed: the player still holds it, so its parent
    // can be asked for.
    EXPECT_EQ(player->_flightProgressBar->getParent(), nullptr);
    EXPECT_TRUE(_audio->playingLoops().empty());
}

TEST_F(ZUObjectPlayerPowersTest, FlightEndsOnItsTimer) {
    ZUObjectPlayer* player = standing(kFloor);
    player->setCanFlyCountdown(0.5f);
    EXPECT_TRUE(player->_isFlying);
    // 0.5 s is 30 frames. The checks at 29 and 31 leave a frame on either side, so rounding in the
    // summed frame times cannot decide the result.
    frames(29);
    EXPECT_TRUE(player->_isFlying);
    frames(2);
    EXPECT_FALSE(player->_isFlying);
    // The tint and the looping sound have to go with the flight, or they would stay on a player
    // who can no longer fly.
    EXPECT_EQ(player->getColor(), engine::ColorRGB::white());
    EXPECT_TRUE(_audio->playingLoops().empty());
}

}  // namespace
