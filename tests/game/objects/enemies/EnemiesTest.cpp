// The enemy bases and the seven pacing species on a 32 × 24 grid at scale 1, with the built
// sheet's pictures and a fake player: what a touch and a punch do, where a pacer turns, and
// the motion each species lays over its pacing. Pacing is stepped by calling the update
// directly (one call is one frame) on a scene that is not running; what needs actions runs
// the scene.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/support/ZUFakePlayer.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZUObjectFixture.h"
#include "game/support/ZURecordingWorld.h"
#include "game/support/ZUTestRoom.h"
#include "objects/enemies/ZUObjectPunchableBaddieBat.h"
#include "objects/enemies/ZUObjectPunchableBaddieBigFish.h"
#include "objects/enemies/ZUObjectPunchableBaddieBounceyBall.h"
#include "objects/enemies/ZUObjectPunchableBaddieDragon.h"
#include "objects/enemies/ZUObjectPunchableBaddieEarWig.h"
#include "objects/enemies/ZUObjectPunchableBaddieFish.h"
#include "objects/enemies/ZUObjectPunchableBaddieScorpion.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScenePlay.h"
#include "state/ZUGlobalData.h"
#include "world/eZUObjectType.h"

using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using Desc = ZUTestRoom::Desc;

namespace {

using Pacer = ZUObjectpunchablebaddiepacing;
using MakeEnemy = std::function<Pacer*()>;

// A block of solid cells, columns c0 to c1 and rows r0 to r1, both inclusive.
struct Solid {
    // Column comes before row in both pairs, so {9, 10, 9, 11} is column 9 on rows 10 and 11, and
    // {0, 12, 31, 13} is a floor two rows thick across the whole room.
    int c0, r0, c1, r1;
};

class EnemiesTest : public ZUObjectFixture {
protected:
    // A 32 × 24 room (scrolling `scroll`, mirrored when `flipX`) with the descriptions
    // `descs` (inactive ones build nothing) and the cells of `solid`; not running yet.
    RefPtr<ZURecordingWorld> room(const std::vector<Solid>& solid,
                                  std::initializer_list<Desc> descs = {},
                                  int scroll = ZUTestRoom::kScrollRight, bool flipX = false) {
        std::vector<Vec2> cells;
        for (const Solid& s : solid) {
            for (int r = s.r0; r <= s.r1; ++r) {
                for (int c = s.c0; c <= s.c1; ++c) {
                    cells.push_back(Vec2(float(c), float(r)));
                }
            }
        }
        return roomOf(descs, 24, cells, scroll, flipX);
    }

    // An enemy shown and placed as the room lays objects out, its top-left corner on `cell`;
    // it has the fake player unless `withPlayer` is false.
    template <class T>
    T* put(ZUGameScene& scene, T* enemy, Vec2 cell, bool withPlayer = true) {
        // The picture is chosen and fitted to its cells before the size is read, because
        // attachObject takes the enemy's centre: a 2 × 2 enemy asked for at cell (12, 10) is
        // attached at (13, 11).
        enemy->setTextureIndex(0);
        enemy->fitPictureToCells();
        const Size size = enemy->sizeInSubBlocks();
        scene.attachObject(enemy, cell + Vec2(size.width / 2, size.height / 2));
        // Set after attaching, so that the test's choice of player, or of none, is what the enemy
        // ends up with. The returned pointer is plain: a test that goes on using an enemy after it
        // leaves the scene has to hold its own reference.
        enemy->_player = withPlayer ? _fake.get() : nullptr;
        return enemy;
    }

    // The frames (counted from 1) on which the pacer turned, over `frames` frames.
    static std::vector<int> turnsOver(Pacer* pacer, int frames) {
        std::vector<int> turns;
        for (int frame = 1; frame <= frames; ++frame) {
            // A turn is seen as a change of sign across one update. A speed of 0 counts as not
            // going right, so going from 0 to a negative speed is not reported, while going from 0
            // to a positive one is.
            const bool right = pacer->_paceSpeed > 0.0f;
            pacer->update(1.0f / 60.0f);
            if ((pacer->_paceSpeed > 0.0f) != right) {
                turns.push_back(frame);
            }
        }
        return turns;
    }

    static void run(ZUGameScene& scene) {
        engine::Director::instance().runWithScene(&scene);
        // This step is frame 1 of the running scene, so tests that count frames afterwards start
        // at 2.
        step();
    }

    static int score() { return ZUGlobalData::getInstance()->_score; }
};

// --- The enemy base --------------------------------------------------------------------------

TEST_F(EnemiesTest, ATouchKillsUnlessTheEnemyIsRammedOrDying) {
    struct Case {
        const char* what;
        eZUObjectPlayerType form;
        bool punchedBefore;
        bool isPlayer;
        bool answer;
        size_t deaths;
        bool punched;
    } const cases[] = {
        {"an intact enemy kills", kZUObjectPlayerTypeStandard, false, true, true, 1, false},
        {"a motorbike rams it: it dies, the rider lives", kZUObjectPlayerTypeMotorbike, false, true,
         false, 0, true},
        {"a dying enemy kills no one", kZUObjectPlayerTypeStandard, true, true, false, 0, true},
        {"a motorbike on a dying one changes nothing", kZUObjectPlayerTypeMotorbike, true, true,
         false, 0, true},
        {"no player", kZUObjectPlayerTypeStandard, false, false, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        RefPtr<ZURecordingWorld> scene = room({});
        auto* fish = put(*scene, ZUObjectPunchableBaddieFish::create(), Vec2(10, 10));
        if (c.punchedBefore) {
            fish->gotPunched();
        }
        RefPtr<ZUFakePlayer> other(ZUFakePlayer::create(c.form));
        EXPECT_EQ(fish->collidedWithPlayer(c.isPlayer ? other.get() : nullptr), c.answer);
        EXPECT_EQ(scene->_deaths.size(), c.deaths);
        EXPECT_EQ(fish->_punchState == ZUObjectPunchable::kPunchStatePunched, c.punched);
        EXPECT_EQ(score(), c.punched ? 4 : 0) << "scored once at most";
        EXPECT_EQ(_audio->effectCount(ZUObjectPunchableBaddie::kDeathSound), c.punched ? 1u : 0u);
    }
    EXPECT_FALSE(ZUObjectPunchableBaddieFish::create()->collidedWithPlayer(nullptr));
}

TEST_F(EnemiesTest, APunchScoresTheSizeStopsTheEnemyAndItsPuffEndsOutOfTheRoom) {
    struct Case {
        const char* what;
        MakeEnemy make;
        // Points equal width times height in cells: the bat is 2 × 1 and gives 2, the dragon 3 × 2
        // and gives 6, the fish 2 × 2 and gives 4.
        int score;
    } const cases[] = {
        {"bat", [] { return ZUObjectPunchableBaddieBat::create(); }, 2},
        {"big fish", [] { return ZUObjectPunchableBaddieBigFish::create(); }, 6},
        {"ball", [] { return ZUObjectPunchableBaddieBounceyBall::create(); }, 4},
        {"dragon", [] { return ZUObjectPunchableBaddieDragon::create(); }, 6},
        {"earwig", [] { return ZUObjectPunchableBaddieEarWig::create(); }, 4},
        {"fish", [] { return ZUObjectPunchableBaddieFish::create(); }, 4},
        {"scorpion", [] { return ZUObjectPunchableBaddieScorpion::create(); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        RefPtr<ZURecordingWorld> scene = room({{0, 12, 31, 13}});
        // Held by a reference because the puff ends by taking the enemy out of the scene, and the
        // last checks still read it.
        RefPtr<Pacer> enemy(put(*scene, c.make(), Vec2(12, 10)));
        run(*scene);
        step(3);
        // The count is taken before the punch so that it covers the patrol animation alone. The
        // pacing itself is done in update and adds no action.
        EXPECT_EQ(enemy->getNumberOfRunningActions(), 1u) << "the patrol loop";

        EXPECT_TRUE(enemy->gotPunched());
        EXPECT_EQ(score(), c.score);
        EXPECT_TRUE(enemy->gotPunched()) << "a second punch still lands";
        EXPECT_EQ(score(), c.score) << "and changes nothing";
        EXPECT_EQ(_audio->effectCount(ZUObjectPunchableBaddie::kDeathSound), 1u);
        EXPECT_EQ(enemy->getColor(), engine::ColorRGB::white()) << "tint undone";
        EXPECT_EQ(enemy->getScaleX(), 1.0f);
        // Taken after the punch and compared 14 frames later, so a pacing step, a bob or a fall
        // that went on after the punch would show up as a difference.
        const Vec2 at = enemy->getPosition();

        // The steps add up to 2, 14, 22 and 26 frames. At 60 frames a second the 0.4 s puff lasts
        // 24 frames, so the second picture is looked for after the halfway mark at 12, and the
        // last two checks lie on either side of the end.
        step(2);
        EXPECT_TRUE(shows(*enemy, ZUObjectPunchableBaddie::kPuffFrames[0]));
        step(12);
        EXPECT_TRUE(shows(*enemy, ZUObjectPunchableBaddie::kPuffFrames[1]));
        EXPECT_EQ(enemy->getPosition(), at) << "no more motion";
        step(8);
        EXPECT_NE(enemy->getParent(), nullptr) << "0.4 s of puff";
        step(4);
        EXPECT_EQ(enemy->getParent(), nullptr);
        EXPECT_TRUE(scene->_deaths.empty());
    }
}

TEST_F(EnemiesTest, ThePatrolLoopRunsOnceAndMissingFramesStayInItAsEmptyOnes) {
    RefPtr<ZURecordingWorld> scene = room({});
    RefPtr<Pacer> fish(put(*scene, ZUObjectPunchableBaddieFish::create(), Vec2(12, 10)));
    run(*scene);
    EXPECT_TRUE(shows(*fish, "Fish00.png"));
    // With the frame stepped by run() this makes 16 frames, or about 0.27 s, just past the 0.25 s
    // that the first picture is shown.
    step(15);
    EXPECT_TRUE(shows(*fish, "Fish01.png")) << "a quarter of a second a frame";
    // Removing without cleanup leaves the running loop on the fish. If entering the scene started
    // the loop unconditionally, the count after adding it back would be 2.
    fish->removeFromParentAndCleanup(false);
    scene->roomLayer()->addChild(fish.get());
    EXPECT_EQ(fish->getNumberOfRunningActions(), 1u) << "entering again starts no second loop";

    // The cache is emptied before the next fish is made, so neither of its patrol names can be
    // found. The animation still has two frames, each with an empty rectangle, rather than being
    // shorter or null.
    engine::SpriteFrameCache::instance().removeAll();
    RefPtr<Pacer> bare(ZUObjectPunchableBaddieFish::create());
    ASSERT_NE(bare->_patrolAnimation, nullptr);
    ASSERT_EQ(bare->_patrolAnimation->getFrameCount(), 2u);
    EXPECT_EQ(bare->_patrolAnimation->getFrames()[0]->getRect().size, Size(0, 0));
    EXPECT_EQ(ZUObjectpunchablebaddiepacing::create()->_patrolAnimation, nullptr)
        << "no patrol frames, no loop";
}

// --- Pacing ----------------------------------------------------------------------------------

// A fish (2 × 2, the pacing step alone) on rows 10 and 11 of a 32-wide room, at 2 points a
// frame so that its edges meet cell edges exactly.
TEST_F(EnemiesTest, APacerTurnsAtWallsAndRoomEdgesOnly) {
    struct Case {
        const char* what;
        int column;
        float speed;
        std::vector<Solid> solid;
        std::optional<Vec2> playerCell;
        std::vector<int> turns;  // within 30 frames
    } const cases[] = {
        {"a wall touching its right side: at once", 7, 2, {{9, 10, 9, 11}}, {}, {1}},
        {"a wall two columns right: when its right edge reaches it",
         5,
         2,
         {{9, 10, 9, 11}},
         {},
         {16}},
        {"a wall two columns left: once its left edge is in the wall's column",
         12,
         -2,
         {{9, 10, 9, 11}},
         {},
         {17}},
        {"a wall in its lower row only", 7, 2, {{9, 11, 9, 11}}, {}, {1}},
        {"a wall below its rows", 7, 2, {{9, 12, 9, 13}}, {}, {}},
        {"the room's right edge", 28, 2, {}, {}, {16}},
        {"the room's left edge, once a whole cell beyond it", 2, -2, {}, {}, {24}},
        {"the player's cells are no wall", 7, 2, {}, Vec2(9, 10), {}},
        {"a floor that ends is walked over", 6, 2, {{0, 12, 8, 12}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        RefPtr<ZURecordingWorld> scene = room(c.solid);
        if (c.playerCell) {
            // The fake player needs its scene before it can claim cells, since attachToGridAtCoord
            // is given only a coordinate. The assertion stops the test if the cells were not
            // taken, as the case would then pass without testing anything.
            _fake->setGameSceneDelegate(scene.get());
            ASSERT_TRUE(_fake->attachToGridAtCoord(*c.playerCell));
        }
        auto* fish = put(*scene, ZUObjectPunchableBaddieFish::create(), Vec2(float(c.column), 10));
        fish->_paceSpeed = c.speed;
        const float y = fish->getPositionY();
        EXPECT_EQ(turnsOver(fish, 30), c.turns);
        EXPECT_EQ(fish->getPositionY(), y) << "no gravity";
        EXPECT_EQ(fish->isFlippedX(), fish->_paceSpeed < 0) << "faces the way it goes";
    }
}

// After a turn a second wall met within 27 frames is walked into: the fish goes through it
// and turns only from its far side, where the wall is the column right of it.
TEST_F(EnemiesTest, ATurnIsNotFollowedByAnotherWithin27Frames) {
    struct Case {
        int secondWall;
        std::vector<int> turns;
    } const cases[] = {
        {5, {1, 29, 57}},  // met on frame 11, 10 frames after the first turn
        {1, {1, 43}},      // met on frame 43, 42 frames after the first turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondWall);
        restart();
        RefPtr<ZURecordingWorld> scene =
            room({{9, 10, 9, 11}, {c.secondWall, 10, c.secondWall, 11}});
        auto* fish = put(*scene, ZUObjectPunchableBaddieFish::create(), Vec2(7, 10));
        fish->_paceSpeed = 2;
        EXPECT_EQ(turnsOver(fish, 70), c.turns);
    }
}

TEST_F(EnemiesTest, NoPlayerAndNoRoomLeaveThePacingStepWorking) {
    RefPtr<ZURecordingWorld> scene = room({{9, 10, 9, 11}});
    _fake->setGameSceneDelegate(scene.get());
    auto* fish = put(*scene, ZUObjectPunchableBaddieFish::create(), Vec2(7, 10), false);
    fish->_paceSpeed = 2;
    EXPECT_EQ(turnsOver(fish, 5), std::vector<int>{1});

    // This earwig was never attached, so there is no grid to test for walls or floor. One update
    // must still move it by its pace, from 100 to 98.75.
    RefPtr<Pacer> alone(ZUObjectPunchableBaddieEarWig::create());
    alone->setPosition(Vec2(100, -100));
    alone->update(1.0f / 60.0f);
    EXPECT_EQ(alone->getPositionX(), 100 + ZUObjectPunchableBaddieEarWig::kPaceSpeed);
}

// --- The species -----------------------------------------------------------------------------

// Each species' own pace, as ten frames in an open room show it (with a floor under the
// walkers; the bat, whose wall test reaches the row under it, flies free): the distance and
// the way it goes, the cells it leaves free, and the earwig's tint. Sizes and pictures are
// the table of object types' (ZUObjectTypeTableTest); the dragon's way is its room's.
TEST_F(EnemiesTest, EachSpeciesPacesItsOwnWayAndLeavesItsCellsFree) {
    struct Case {
        const char* what;
        MakeEnemy make;
        bool floor;
        float tenFrames;  // points along x
    } const cases[] = {
        {"bat", [] { return ZUObjectPunchableBaddieBat::create(); }, false, -13.0f},
        {"big fish", [] { return ZUObjectPunchableBaddieBigFish::create(); }, false, 20.0f},
        {"ball", [] { return ZUObjectPunchableBaddieBounceyBall::create(); }, true, -12.5f},
        {"earwig", [] { return ZUObjectPunchableBaddieEarWig::create(); }, true, -12.5f},
        {"fish", [] { return ZUObjectPunchableBaddieFish::create(); }, false, 12.5f},
        {"scorpion", [] { return ZUObjectPunchableBaddieScorpion::create(); }, true, -9.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        RefPtr<ZURecordingWorld> scene =
            room(c.floor ? std::vector<Solid>{{0, 12, 31, 12}} : std::vector<Solid>{});
        Pacer* enemy = put(*scene, c.make(), Vec2(14, 10));
        const Size size = enemy->sizeInSubBlocks();
        for (int y = 10; y < 10 + int(size.height); ++y) {
            for (int x = 14; x < 14 + int(size.width); ++x) {
                EXPECT_FALSE(ZUTestRoom::cell(*scene, x, y)->_isSolid) << x << ", " << y;
            }
        }
        const float x = enemy->getPositionX();
        for (int frame = 0; frame < 10; ++frame) {
            enemy->update(1.0f / 60.0f);
        }
        EXPECT_NEAR(enemy->getPositionX() - x, c.tenFrames, 1e-3f);
        EXPECT_EQ(enemy->isFlippedX(), c.tenFrames < 0) << "faces the way it goes";
    }
    RefPtr<Pacer> earwig(ZUObjectPunchableBaddieEarWig::create());
    EXPECT_EQ(earwig->getColor(), ZUObjectPunchableBaddieEarWig::kTint);
}

// The bat's wall test takes in the row under it: over a floor it is blocked at once, where a
// fish over the same floor is not.
TEST_F(EnemiesTest, TheBatsWallTestReachesTheRowUnderIt) {
    RefPtr<ZURecordingWorld> scene = room({{0, 11, 31, 12}});
    auto* bat = put(*scene, ZUObjectPunchableBaddieBat::create(), Vec2(12, 10));
    EXPECT_EQ(turnsOver(bat, 1), std::vector<int>{1});
    // The floor is one row lower than the bat's because the fish is 2 rows high: both are directly
    // above their floor. The bat's two scanned rows are 10 and 11, and 11 is its floor; the fish's
    // are also 10 and 11, but its floor is row 12.
    RefPtr<ZURecordingWorld> other = room({{0, 12, 31, 13}});
    auto* fish = put(*other, ZUObjectPunchableBaddieFish::create(), Vec2(12, 10));
    EXPECT_EQ(turnsOver(fish, 1), std::vector<int>{});
}

TEST_F(EnemiesTest, TheBatBobsAbout30PointsUpAndBackInAbout94Frames) {
    RefPtr<ZURecordingWorld> scene = room({});
    auto* bat = put(*scene, ZUObjectPunchableBaddieBat::create(), Vec2(24, 10));
    const float y0 = bat->getPositionY();
    float top = 0;
    int topFrame = 0;
    int backFrame = 0;
    // Over 120 frames the bat covers at most 156 points to the left from column 24 (384 points),
    // so it meets no room edge and the height is the bob alone. The loop ends on the first frame
    // back at or below the start, and that counts only once some rise has been seen.
    for (int frame = 1; frame <= 120 && backFrame == 0; ++frame) {
        bat->update(1.0f / 60.0f);
        const float rise = bat->getPositionY() - y0;
        if (rise > top) {
            top = rise;
            topFrame = frame;
        } else if (topFrame > 0 && rise <= 0.0f) {
            backFrame = frame;
        }
    }
    EXPECT_NEAR(top, 30, 1);
    EXPECT_NEAR(topFrame, 47, 1);
    EXPECT_NEAR(backFrame, 94, 1);
}

TEST_F(EnemiesTest, TheBigFishSwings48PointsEachWayStartingAtTheTop) {
    RefPtr<ZURecordingWorld> scene = room({});
    auto* fish = put(*scene, ZUObjectPunchableBaddieBigFish::create(), Vec2(4, 10));
    // Read before the scene runs, because the first frame already moves the fish to the top of its
    // swing. This height is the middle that the offsets are measured from.
    const float placed = fish->getPositionY();
    run(*scene);
    EXPECT_NEAR(fish->getPositionY() - placed, 48, 0.01) << "the first frame";
    float lowest = 48;
    int lowestFrame = 0;
    for (int frame = 2; frame <= 60; ++frame) {
        step();
        if (fish->getPositionY() - placed < lowest) {
            lowest = fish->getPositionY() - placed;
            lowestFrame = frame;
        }
    }
    EXPECT_NEAR(lowest, -48, 0.1);
    EXPECT_NEAR(lowestFrame, 48, 1) << "half of about 94 frames";

    fish->removeFromParentAndCleanup(false);
    scene->roomLayer()->addChild(fish);
    // The lowest point was on about frame 48, so by frame 60 the fish is still below the middle.
    // Taking _baseY afresh on the second entry would have moved the whole swing down to that
    // height.
    EXPECT_EQ(fish->_baseY, placed) << "the middle is taken on the first entry only";
}

TEST_F(EnemiesTest, TheBallHopsAbout19PointsOffTheFloorAndComesBackDownOntoIt) {
    RefPtr<ZURecordingWorld> scene = room({{0, 12, 31, 13}});
    auto* ball = put(*scene, ZUObjectPunchableBaddieBounceyBall::create(), Vec2(20, 10));
    const float y0 = ball->getPositionY();
    ball->update(1.0f / 60.0f);
    EXPECT_EQ(ball->_verticalSpeed, 5.0f) << "at least 5 a frame off the floor";
    float top = 0;
    int landed = 0;
    for (int frame = 2; frame <= 30 && landed == 0; ++frame) {
        ball->update(1.0f / 60.0f);
        top = std::max(top, ball->getPositionY() - y0);
        // An exact comparison is possible because landing puts the ball back on the floor's height
        // instead of leaving it wherever the fall step ended.
        if (ball->getPositionY() == y0) {
            landed = frame;
        }
    }
    EXPECT_NEAR(top, 19.4, 0.1);
    EXPECT_GT(landed, 0) << "snapped back onto the floor";
    // Read on the landing frame itself: the update that puts the ball on the floor also gives it
    // its next upward speed, so it does not rest for a frame.
    EXPECT_GE(ball->_verticalSpeed, 5.0f) << "and off again";
}

TEST_F(EnemiesTest, AnEarwigWalksOffALedgeFallsToTheFloorAndWalksOnTheSameWay) {
    // A ledge on row 12 from column 10 to 19; the floor on row 20.
    RefPtr<ZURecordingWorld> scene = room({{10, 12, 19, 12}, {0, 20, 31, 21}});
    auto* earwig = put(*scene, ZUObjectPunchableBaddieEarWig::create(), Vec2(11, 10));
    const float onLedge = earwig->getPositionY();
    // Its left edge at 176 - 1.25 n; the row under it is free once the column it rounds up to
    // and the next are both left of the ledge: from frame 39.
    for (int frame = 1; frame <= 38; ++frame) {
        earwig->update(1.0f / 60.0f);
    }
    // On frame 38 the left edge is at 128.5, which rounds up to column 9, and the next column, 10,
    // is the ledge's first. On frame 39 it is at 127.25, which gives columns 8 and 9, both free.
    EXPECT_EQ(earwig->getPositionY(), onLedge);
    earwig->update(1.0f / 60.0f);
    earwig->update(1.0f / 60.0f);
    EXPECT_LT(earwig->getPositionY(), onLedge) << "falling";
    // Long enough for the drop of 8 rows, 128 points. Even after pacing for 100 frames in total
    // the left edge would be at 176 - 125 = 51, so the room's left edge plays no part.
    for (int frame = 0; frame < 60; ++frame) {
        earwig->update(1.0f / 60.0f);
    }
    // Heights go negative downwards and the position is the centre: standing on row 20 means
    // filling rows 18 and 19, whose shared edge is 19 × 16 = 304 points down.
    EXPECT_EQ(earwig->getPositionY(), -16 * 18 - 16) << "standing on row 20";
    EXPECT_EQ(earwig->_verticalSpeed, 0.0f);
    EXPECT_LT(earwig->_paceSpeed, 0.0f) << "still going left";
    const float x = earwig->getPositionX();
    earwig->update(1.0f / 60.0f);
    EXPECT_EQ(earwig->getPositionX(), x + ZUObjectPunchableBaddieEarWig::kPaceSpeed);
}

// The row under an earwig standing still over columns 10 and 11, row 12: it stands on solid
// cells, and falls through free ones and into the player; a player's cell right of a solid
// one still lets it fall.
TEST_F(EnemiesTest, AnEarwigFallsUnlessTheRowUnderItHoldsFloorThatIsNotThePlayer) {
    // The results fit a reading from left to right in which the last cell that is floor or player
    // decides. Free cells change nothing, so floor under one column is enough, but a player's cell
    // after floor makes the earwig fall, and floor after a player's cell holds it.
    struct Case {
        const char* what;
        std::vector<Solid> solid;
        std::optional<Vec2> playerCell;  // the fake player's top-left, 2 × 2
        bool falls;
    } const cases[] = {
        {"floor under both columns", {{10, 12, 11, 12}}, {}, false},
        {"floor under the left column", {{10, 12, 10, 12}}, {}, false},
        {"floor under the right column", {{11, 12, 11, 12}}, {}, false},
        {"no floor", {}, {}, true},
        {"the player under it", {}, Vec2(10, 12), true},
        {"floor, then the player", {{10, 12, 10, 12}}, Vec2(11, 12), true},
        {"the player, then floor", {{11, 12, 11, 12}}, Vec2(9, 12), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        RefPtr<ZURecordingWorld> scene = room(c.solid);
        if (c.playerCell) {
            _fake->setGameSceneDelegate(scene.get());
            ASSERT_TRUE(_fake->attachToGridAtCoord(*c.playerCell));
        }
        auto* earwig = put(*scene, ZUObjectPunchableBaddieEarWig::create(), Vec2(10, 10));
        // Without pacing the earwig stays exactly over columns 10 and 11, so the rounding of its
        // left edge cannot bring in a neighbouring column.
        earwig->_paceSpeed = 0;
        earwig->update(1.0f / 60.0f);
        EXPECT_EQ(earwig->_verticalSpeed < 0.0f, c.falls);
        // A falling frame sets the counter from 100 back to 0. As a turn needs more than 27 on it,
        // a wall met during the fall does not turn the earwig.
        EXPECT_EQ(earwig->_framesSinceTurn == 0, c.falls) << "no turning in the air";
    }
}

TEST_F(EnemiesTest, TheDragonTakesItsDirectionFromItsRoom) {
    struct Case {
        int scroll;
        bool flipX;
        float speed;
    } const cases[] = {
        {4, false, 0.9f}, {4, true, -0.9f}, {8, false, -0.9f}, {8, true, 0.9f}, {12, false, -0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scroll << (c.flipX ? " flipped" : ""));
        restart();
        RefPtr<ZURecordingWorld> scene = room({}, {}, c.scroll, c.flipX);
        auto* dragon = put(*scene, ZUObjectPunchableBaddieDragon::create(), Vec2(14, 10));
        // Checked before the first update: the direction is already set once put() has attached
        // the dragon.
        EXPECT_EQ(dragon->_paceSpeed, c.speed);
        const float x = dragon->getPositionX();
        dragon->update(1.0f / 60.0f);
        EXPECT_EQ(dragon->getPositionX(), x + c.speed);
    }
}

// A scorpion on a floor of row 12: it turns where the floor under its two columns and the
// next one to the right ends, snapped to whole columns, whenever it last turned.
TEST_F(EnemiesTest, AScorpionTurnsAtTheEndOfAFloorButNotOverALadderTop) {
    struct Case {
        const char* what;
        int column;
        float speed;
        std::vector<Solid> solid;
        std::vector<Desc> ladders;
        bool flipX;
        std::vector<int> turns;  // within `frames`
        float xAtLastTurn;
        // The wall case needs fewer: it turns at the wall on frame 1 and at the floor's left end
        // on frame 20, and 25 frames end the run before it can reach the wall again.
        int frames = 100;
    } const cases[] = {
        {"walking right: before its right edge passes the end",
         8,
         0.9f,
         {{4, 12, 13, 12}},
         {},
         false,
         {72},
         208},
        {"walking left: once its left column is over the gap",
         8,
         -0.9f,
         {{4, 12, 13, 12}},
         {},
         false,
         {72},
         80},
        {"a ladder's top row is floor",
         10,
         0.9f,
         {{4, 12, 13, 12}, {16, 12, 25, 12}},
         {{.type = kZUObjectTypeLadderPiece, .x = 14, .y = 12, .active = false}},
         false,
         {},
         0},
        {"a ladder in a mirrored room, where the room laid it out",
         10,
         0.9f,
         {{4, 12, 13, 12}, {16, 12, 25, 12}},
         {{.type = kZUObjectTypeLadderPiece, .x = 16, .y = 12, .active = false}},
         true,
         {},
         0},
        {"a ladder's lower rows are not",
         10,
         0.9f,
         {{4, 12, 13, 12}, {16, 12, 25, 12}},
         {{.type = kZUObjectTypeLadderPiece, .x = 14, .y = 11, .active = false}},
         false,
         {36},
         208},
        {"within 27 frames of a wall turn",
         9,
         0.9f,
         {{8, 12, 13, 12}, {11, 10, 11, 11}},
         {},
         false,
         {1, 20},
         144,
         25},
        {"on the room's bottom row: every frame", 10, 0.9f, {}, {}, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        RefPtr<ZURecordingWorld> scene = room(c.solid, {}, ZUTestRoom::kScrollRight, c.flipX);
        for (const Desc& ladder : c.ladders) {
            // The ladder is added after the scene was built and is inactive, so it has neither an
            // object nor solid cells. The scorpion can know of it only from the room's
            // descriptions. In the mirrored case a piece 2 wide at x = 16 lies at column 32 - 16 -
            // 2 = 14, filling the gap at 14 and 15.
            _room->_objDescs.pushBack(ZUTestRoom::desc(ladder));
        }
        // With no solid cells the scorpion is put on rows 22 and 23, so the row under it would be
        // 24, outside the grid. That counts as no floor, and 100 frames give 100 turns with the
        // snapping holding it in place.
        const bool bottom = c.solid.empty();
        auto* scorpion = put(*scene, ZUObjectPunchableBaddieScorpion::create(),
                             Vec2(float(c.column), bottom ? 22.0f : 10.0f));
        scorpion->_paceSpeed = c.speed;
        float xAtLastTurn = 0;
        std::vector<int> turns;
        for (int frame = 1; frame <= c.frames; ++frame) {
            const float speed = scorpion->_paceSpeed;
            scorpion->update(1.0f / 60.0f);
            if (scorpion->_paceSpeed != speed) {
                xAtLastTurn = scorpion->getPositionX();
                turns.push_back(frame);
            }
        }
        if (bottom) {
            EXPECT_EQ(turns.size(), 100u);
            EXPECT_NEAR(scorpion->getPositionX(), 16 * 10 + 16, 1) << "turning in place";
            continue;
        }
        EXPECT_EQ(turns, c.turns);
        if (!turns.empty()) {
            EXPECT_EQ(xAtLastTurn, c.xAtLastTurn) << "snapped to whole columns";
        }
        EXPECT_EQ(scorpion->isFlippedX(), scorpion->_paceSpeed < 0);
    }
}

// --- In a play scene -------------------------------------------------------------------------

TEST_F(EnemiesTest, AFishSwimmingIntoTheHeroKillsHim) {
    RefPtr<BWRoom> room = ZUTestRoom::withObjects({});
    for (int x = 0; x < 32; x += 2) {
        // Floor pieces 2 columns wide, hence the step of 2, form a floor under the hero's starting
        // place.
        room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = 22}));
    }
    room->_startupPlayerSubblockPosition = Vec2(12, 19);
    ZUGameScenePlay* scene = ZUGameScenePlay::sceneWithRoom(room.get());
    engine::Director::instance().runWithScene(scene);
    step(2);
    auto* fish = ZUObjectPunchableBaddieFish::create();
    // This attaches by the centre, so the fish fills columns 4 and 5 on rows 19 and 20. Its right
    // edge starts at 96 points, and 120 frames at 1.25 carry it up to 150 points further, past
    // column 12 at 192.
    scene->attachObject(fish, Vec2(5, 20));
    // Here put() is not used: the play scene itself gives the enemy its player on attaching, and
    // the touch depends on that.
    EXPECT_EQ(fish->_player, scene->_player);
    for (int frame = 0; frame < 120 && scene->_player->isAlive(); ++frame) {
        step();
    }
    EXPECT_FALSE(scene->_player->isAlive());
}

// Punched, an enemy is not built again when the room restarts after a death; entering the
// room anew brings it back. Each species is built from its type number.
TEST_F(EnemiesTest, APunchedEnemyIsGoneAfterADeathAndBackOnReEntry) {
    const int types[] = {
        kZUObjectTypePunchableBaddieBat,         kZUObjectTypePunchableBaddieBigFish,
        kZUObjectTypePunchableBaddieBounceyBall, kZUObjectTypePunchableBaddieDragon,
        kZUObjectTypePunchableBaddieEarWig,      kZUObjectTypePunchableBaddieFish,
        kZUObjectTypePunchableBaddieScorpion};
    for (int type : types) {
        SCOPED_TRACE(type);
        restart();
        RefPtr<BWRoom> room = ZUTestRoom::withObjects({{.type = type, .x = 20, .y = 4}});
        for (int x = 0; x < 32; x += 2) {
            // Added behind the enemy's description, which therefore stays at index 0, where its
            // active flag is read below.
            room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = 22}));
        }
        room->_startupPlayerSubblockPosition = Vec2(3, 19);
        RefPtr<ZUGameScenePlay> scene(ZUGameScenePlay::sceneWithRoom(room.get()));
        std::vector<Pacer*> built = ZUTestRoom::objects<Pacer>(*scene);
        ASSERT_EQ(built.size(), 1u);
        EXPECT_EQ(built[0]->_player, scene->_player);
        EXPECT_TRUE(built[0]->gotPunched());
        // The punch clears the flag in the room's own description, which outlives the scene. A
        // scene built later from the same room skips the enemy until reset() sets the flag again.
        EXPECT_FALSE(room->_objDescs[0]->_isActive);

        RefPtr<ZUGameScenePlay> restarted(ZUGameScenePlay::sceneWithRoom(room.get()));
        EXPECT_TRUE(ZUTestRoom::objects<Pacer>(*restarted).empty()) << "after a death";
        room->reset();
        RefPtr<ZUGameScenePlay> entered(ZUGameScenePlay::sceneWithRoom(room.get()));
        EXPECT_EQ(ZUTestRoom::objects<Pacer>(*entered).size(), 1u) << "on re-entry";
    }
}

// An enemy made at run time has no description to clear.
TEST_F(EnemiesTest, APunchedRunTimeEnemyHasNoDescriptionToClear) {
    RefPtr<ZURecordingWorld> scene = room({});
    auto* bat = put(*scene, ZUObjectPunchableBaddieBat::create(), Vec2(10, 10));
    // The punch must cope with a null description and still score the bat's 2 points.
    ASSERT_EQ(bat->_objDesc, nullptr);
    EXPECT_TRUE(bat->gotPunched());
    EXPECT_EQ(score(), 2);
}

}  // namespace
