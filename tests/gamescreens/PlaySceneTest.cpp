// Room changes, deaths and restarts of the play scene, on the fixture level with the real
// sprite sheet (so the player has its real box). Rooms there are 24 rows high: 384 points.
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/actions/MoveBy.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/platform/FileSettings.h"
#include "engine/platform/Platform.h"
#include "engine/scene/TransitionFade.h"
#include "scenes/ZUSceneTransition.h"
#include "state/ZUReviewPrompt.h"
#include "world/eZUCollectableItem.h"

#include <unistd.h>

namespace {

using engine::Vec2;

// Positions here come out of float arithmetic over many frames, so they are compared to within a
// hundredth of a point instead of exactly.
bool same(float a, float b) {
    return std::abs(a - b) < 0.01f;
}

// The play scene sliding in. It is the counterpart of playScene(): while a slide runs this one
// answers and playScene() is null, and once the slide is over it is the other way round. Null
// therefore also means that no room change is under way.
ZUGameScenePlay* incomingScene() {
    auto* slide = dynamic_cast<ZUSceneTransition*>(engine::Director::instance().getRunningScene());
    return slide != nullptr ? dynamic_cast<ZUGameScenePlay*>(slide->getInScene()) : nullptr;
}

class PlaySceneTest : public PlayFixture {
protected:
    // Launched and settled on the floor of room 0.
    ZUGameScenePlay* started() {
        launch();
        step(60);
        return playScene();
    }

    // Begins and ends a touch in the middle of the window with no frame stepped in between. Each
    // tap gets its own id, so that successive taps arrive as separate touches.
    static void tap(int id) {
        engine::Touch touch;
        touch.id = id;
        touch.location = Vec2(320, 180);
        engine::EventDispatcher& dispatcher = engine::Director::instance().eventDispatcher();
        dispatcher.dispatchTouchesBegan({touch});
        dispatcher.dispatchTouchesEnded({touch});
    }
};

// Where the player comes in, by the new room's position type and the way it was left, once
// its 0.75 s slide is over (the transition lasts 0.9375 s, so it is not alive yet).
TEST_F(PlaySceneTest, TheNewRoomTakesThePlayerInAtTheEdgeItCrossed) {
    struct Case {
        const char* name;
        int positionType;
        int direction;
        // In room coordinates y is 0 at the top edge and falls to -384 at the bottom, so (200,
        // -390) is just out through the floor and (200, 10) just out over the ceiling.
        Vec2 oldPosition;
        // Answers what must hold of the new player's box (left, right, bottom, top).
        bool (*check)(const engine::Rect& box, const Vec2& oldPosition);
    };
    const std::vector<Case> cases = {
        {"right: in at the left edge, same height", 0, kZUTransitionDirectionRight, Vec2(760, -300),
         [](const engine::Rect& b, const Vec2& old) {
             // The box ends up one point inside the edge, not on it; the case to the left mirrors
             // this.
             return same(b.minX(), 1) && same(b.midY(), old.y);
         }},
        {"left: in at the right edge of a 32-cell room", 0, kZUTransitionDirectionLeft,
         Vec2(12, -300),
         [](const engine::Rect& b, const Vec2& old) {
             // 32 cells of 16 points make the right edge 512, and one point inside it is 511.
             return same(b.maxX(), 511) && same(b.midY(), old.y);
         }},
        {"down: in at the top, same window x", 0, kZUTransitionDirectionDown, Vec2(200, -390),
         [](const engine::Rect& b, const Vec2& old) {
             return same(b.maxY(), 0) && same(b.midX(), old.x);
         }},
        {"up: in at the bottom", 0, kZUTransitionDirectionUp, Vec2(200, 10),
         [](const engine::Rect& b, const Vec2& old) {
             return same(b.minY(), -384) && same(b.midX(), old.x);
         }},
        {"start cell", 2, kZUTransitionDirectionRight, Vec2(760, -300),
         [](const engine::Rect& b, const Vec2&) {
             // Cell (4, 18), then the slide to the right by the player's width.
             return same(b.midX(), 64 + b.size.width) && same(b.midY(), -288);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZUGameScenePlay* scene = started();
        ASSERT_NE(scene, nullptr);
        // Must be set before gotoNextRoom(), since the incoming player is placed by it.
        room(1)->_positionTransitionType = c.positionType;
        scene->_player->setPosition(c.oldPosition);
        scene->roomLayer()->setPositionX(0);  // window x = room x
        scene->gotoNextRoom(room(1), c.direction);
        // The old player stops being alive within the call itself, before the slide is on show.
        EXPECT_FALSE(scene->_player->isAlive());
        step();  // the change shows from the next frame
        ZUGameScenePlay* next = incomingScene();
        ASSERT_NE(next, nullptr);
        // With the step above this makes 50 frames, about 0.83 s at 60 a second: past the 0.75 s
        // slide of the player (45 frames) but short of the transition's 0.9375 s (about 56). Fewer
        // steps would measure a moving box, more would find the transition gone and
        // incomingScene() null.
        step(49);
        ASSERT_EQ(incomingScene(), next);
        const engine::Rect box = next->_player->getBoundingBox();
        EXPECT_TRUE(c.check(box, c.oldPosition))
            << box.minX() << ".." << box.maxX() << " x " << box.minY() << ".." << box.maxY();
        // Each case launches the application again and changes the room and the player, so the
        // director and the game state are put back before the next one.
        engine::Director::instance().reset();
        ZUTestGameState::reset();
    }
}

TEST_F(PlaySceneTest, ARoomChangeCarriesTheRingAndFadesOnlyADifferentTrack) {
    ZUGameScenePlay* scene = started();
    scene->_player->_hasRing = true;
    scene->gotoNextRoom(room(1), kZUTransitionDirectionRight);  // same track as room 0
    step();
    ZUGameScenePlay* second = incomingScene();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->_player->_hasRing);
    EXPECT_TRUE(second->_isInTransition && scene->_isInTransition);
    EXPECT_FALSE(second->isScheduled(ZUGameScenePlay::kFadeDownBGMusicKey));
    // playScene() is null for as long as the slide runs, so this waits for its end; only then is
    // the new player alive.
    ASSERT_TRUE(stepUntil([] { return playScene() != nullptr; }, 60));
    EXPECT_TRUE(second->_player->isAlive());

    // With no direction given, the slide takes the one the new room names for being entered.
    second->gotoNextRoom(room(2), kZUTransitionDirectionNone);  // another track
    step();
    ZUGameScenePlay* third = incomingScene();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(dynamic_cast<ZUSceneTransition*>(engine::Director::instance().getRunningScene())
                  ->_direction,
              room(2)->_transitionEnterDirection);
    EXPECT_TRUE(third->isScheduled(ZUGameScenePlay::kFadeDownBGMusicKey));
    // 0.2 down by 0.0066 a frame: silent and stopped within the slide, then the new track.
    ASSERT_TRUE(stepUntil([] { return playScene() != nullptr; }, 60));
    // At 0.0066 a frame, 0.2 is used up after 31 frames, well inside the slide's 56 or so, so the
    // fade has already unscheduled itself here.
    EXPECT_FALSE(third->isScheduled(ZUGameScenePlay::kFadeDownBGMusicKey));
    const std::vector<engine::AudioCall> music = _audio->musicPlayed();
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back().path, "res/Sounds/Music/cave.ogg");
    // The fade took the volume down to nothing, so the new track is heard only if the volume is
    // set back.
    EXPECT_FLOAT_EQ(_audio->getBackgroundMusicVolume(), ZUGameScenePlay::kMusicVolume);
}

// A room entered from above, scrolling sideways, keeping the horizontal place: the player
// drops into it in the water-falling form, for that entry only.
TEST_F(PlaySceneTest, DroppingIntoAWaterRoomStartsThePlayerFalling) {
    ZUGameScenePlay* scene = started();
    BWRoom* target = room(1);
    target->_transitionEnterDirection = kZUTransitionDirectionDown;
    target->_positionTransitionType = 1;
    // Asserted, not set: the fixture room must already scroll sideways, or the case would not be
    // the one described above.
    ASSERT_EQ(target->_scrollDirection, 8);
    scene->roomLayer()->setPositionX(0);
    scene->_player->setPosition(Vec2(200, -390));
    scene->gotoNextRoom(target, kZUTransitionDirectionDown);
    step();
    ZUGameScenePlay* next = incomingScene();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->_player->_playerType, kZUObjectPlayerTypeWaterFalling);
    // The falling form belongs to the new player alone; the room keeps its own type, so a later
    // start in it is not a fall.
    EXPECT_EQ(target->_startupPlayerType, kZUObjectPlayerTypeStandard);
    // Keeps its window x (200 is under half the window's width), at the room's top.
    EXPECT_EQ(next->_startPosition, Vec2(200, 0));
}

TEST_F(PlaySceneTest, TheLastRoomHasNoWayOutToTheRight) {
    launch();
    ZUGameScenePlay* scene = playScene();
    scene->gotoNextRoom(room(2), kZUTransitionDirectionRight);
    step();
    ASSERT_TRUE(stepUntil([] { return playScene() != nullptr; }, 60));
    scene = playScene();
    ASSERT_EQ(scene->_room, room(2));
    // The width is in cells of 16 points, so this is exactly the room's right edge.
    scene->_player->setPosition(Vec2(16 * scene->_sizeInSubBlocks.width, -300));
    step();
    // A room change would show after that one step as a null playScene(), so the same pointer
    // means that none began.
    EXPECT_EQ(playScene(), scene);
}

TEST_F(PlaySceneTest, DyingOnTheMotorbikeCostsTheBikeNotALife) {
    struct Case {
        int type;
        int livesLost;
        int typeAfter;
        bool restarts;
    };
    // On foot a death takes one of the three lives and prepares a restart. On a vehicle it takes
    // neither: the player goes on in the same scene in the standard form.
    for (const Case& c : {Case{kZUObjectPlayerTypeStandard, 1, kZUObjectPlayerTypeStandard, true},
                          Case{kZUObjectPlayerTypeMotorbike, 0, kZUObjectPlayerTypeStandard, false},
                          Case{kZUObjectPlayerTypeCopter, 0, kZUObjectPlayerTypeStandard, false}}) {
        SCOPED_TRACE(c.type);
        ZUGameScenePlay* scene = started();
        // Puts another player object into the scene, so the position is read back from
        // scene->_player and no older pointer is kept.
        scene->createPlayerOfType(c.type, scene->_player->getPosition());
        const Vec2 where = scene->_player->getPosition();
        scene->_player->setAlive(false);
        scene->dieDelayed();
        EXPECT_EQ(ZUGlobalData::getInstance()->_lives, 3 - c.livesLost);
        EXPECT_EQ(scene->_player->_playerType, c.typeAfter);
        EXPECT_EQ(scene->_player->getPositionX(), where.x);
        // A restart scene exists only where a life was lost.
        EXPECT_EQ(scene->_restartScene != nullptr, c.restarts);
        EXPECT_TRUE(scene->_touchEnabled);
        EXPECT_EQ(scene->_deathTapCount, 0u);
        engine::Director::instance().reset();
        ZUTestGameState::reset();
    }
}

TEST_F(PlaySceneTest, TheRestartPlaceIsARecentSafeOneAwayFromTheFall) {
    struct Case {
        const char* name;
        int scroll;
        Vec2 startCell;
        // Newest first, the order in which the restart searches them.
        std::vector<Vec2> safe;
        Vec2 died;
        Vec2 expected;  // (−1, −1): the start cell
    };
    // In the first case the player died at x = 300: the newest place has that x too and is passed
    // over, so (200, -330) is taken. In the second, height counts: both places at -330 match the
    // death and (100, -300) is left. A start cell of (0, 0) stands for none.
    const std::vector<Case> cases = {
        {"sideways: the newest in another column",
         8,
         Vec2(4, 18),
         {{300, -330}, {200, -330}, {100, -300}},
         Vec2(300, -500),
         Vec2(200, -330)},
        {"upwards: the newest at another height",
         1,
         Vec2(4, 18),
         {{300, -330}, {200, -330}, {100, -300}},
         Vec2(300, -330),
         Vec2(100, -300)},
        {"none away from the fall: the newest",
         8,
         Vec2(4, 18),
         {{300, -330}},
         Vec2(300, -500),
         Vec2(300, -330)},
        {"no safe place: the start cell", 8, Vec2(4, 18), {}, Vec2(300, -500), Vec2(-1, -1)},
        {"no start cell either: where it died",
         8,
         Vec2(0, 0),
         {},
         Vec2(300, -200),
         Vec2(300, -200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZUGameScenePlay* scene = started();
        room(0)->_scrollDirection = c.scroll;
        room(0)->_startupPlayerSubblockPosition = c.startCell;
        ZUObjectPlayer* player = scene->_player;
        player->_safeRespawnPositions = c.safe;
        player->setPosition(c.died);
        // Called directly and not through dieDelayed(), so that only the choice of place is
        // tested.
        scene->allocateRestartScene();
        ASSERT_NE(scene->_restartScene, nullptr);
        ZUObjectPlayer* restarted = scene->_restartScene->_player;
        const Vec2 a = player->getAnchorPointInPoints();
        // The start cell gives a point from which the anchor is taken off: cell (4, 18) becomes
        // (64 - a.x, -288 - a.y). Safe places are player positions already and are used unchanged.
        const Vec2 expected = c.expected == Vec2(-1, -1)
                                  ? Vec2(16 * c.startCell.x - a.x, -16 * c.startCell.y - a.y)
                                  : c.expected;
        EXPECT_EQ(restarted->getPosition(), expected);
        // The list is handed on whole, so a further death in the restarted room can still choose
        // from it.
        EXPECT_EQ(restarted->_safeRespawnPositions, c.safe);
        EXPECT_FLOAT_EQ(restarted->_invincibilityCountdown, ZUGameScenePlay::kRestartInvincibility);
        EXPECT_TRUE(restarted->_isInvincible) << "protected, not only counting";
        engine::Director::instance().reset();
        ZUTestGameState::reset();
    }
}

TEST_F(PlaySceneTest, TheThirdTapDuringTheFloatUpRestartsAtOnce) {
    ZUGameScenePlay* scene = started();
    scene->_player->setAlive(false);
    scene->dieDelayed();
    // Kept as a plain pointer, only to recognise the scene once it is running.
    ZUGameScenePlay* restart = scene->_restartScene.get();
    ASSERT_NE(restart, nullptr);
    // Four seconds are some 240 frames, so a restart within the few steps below can come only from
    // the taps.
    scene->_player->runAction(engine::MoveBy::create(4.0f, Vec2(0, 300)));  // the float-up

    tap(1);
    tap(2);
    step();
    EXPECT_EQ(scene->_deathTapCount, 2u);
    EXPECT_EQ(playScene(), scene);
    tap(3);
    step();
    EXPECT_EQ(playScene(), restart);
}

TEST_F(PlaySceneTest, TheReviewPromptComesOnceAtTenGameOvers) {
    ZUGlobalData* globals = ZUGlobalData::getInstance();
    // Set before launch(), because the prompt appears during the launch.
    globals->_gameOvers = 10;
    _prompt->setAnswer(engine::ReviewPromptAnswer::rate);
    const int coins = globals->_coins;
    launch();
    EXPECT_EQ(_prompt->showCount(), 1u);
    EXPECT_EQ(_prompt->message(), ZUReviewPrompt::kReviewMessage);
    // Showing the prompt moves the count past ten, in memory and in the saved settings, which
    // keeps it from coming again.
    EXPECT_EQ(globals->_gameOvers, 11);
    EXPECT_EQ(globals->_coins, coins + ZUReviewPrompt::kRateReward);
    EXPECT_EQ(_settings->getInteger(ZUGlobalData::kGameOversKey), 11);

    // Entering another room is a further occasion on which the prompt must stay away.
    playScene()->gotoNextRoom(room(1), kZUTransitionDirectionRight);
    step();
    ASSERT_TRUE(stepUntil([] { return playScene() != nullptr; }, 60));
    EXPECT_EQ(_prompt->showCount(), 1u);
}

}  // namespace
