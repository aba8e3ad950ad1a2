// The enemies that do not pace, on a 32 × 24 grid at scale 1 with the built sheet's pictures:
// the big frog's travel, punches and bubbles, the jumping frog on floors of every thickness,
// the jumping fish's leap and the seahorse's bob and sway; through a fake player that notes
// each death, and through the real hero of a play scene where fists and motorbikes matter.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/support/ZUFakePlayer.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZURecordingWorld.h"
#include "game/support/ZUTestRoom.h"
#include "objects/enemies/ZUObjectBaddieFrogBubble.h"
#include "objects/enemies/ZUObjectPunchableBaddieBigFrog.h"
#include "objects/enemies/ZUObjectPunchableBaddieJumpingFish.h"
#include "objects/enemies/ZUObjectPunchableBaddieJumpingFrog.h"
#include "objects/enemies/ZUObjectPunchableSeahorse.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScenePlay.h"
#include "state/ZUGlobalData.h"
#include "state/ZURandom.h"
#include "world/eZUObjectType.h"

using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using Desc = ZUTestRoom::Desc;

namespace {

constexpr int kBigFrog = kZUObjectTypePunchableBaddieBigFrog;
constexpr int kJumpingFrog = kZUObjectTypePunchableBaddieJumpingFrog;
constexpr int kFish = kZUObjectTypePunchableBaddieJumpingFish;
constexpr int kSeahorse = kZUObjectTypePunchableSeahorse;

class FrogsFishAndSeahorseTest : public ZUGameTest {
protected:
    void setUpGame() override {
        useBuiltGameAtUnitScale();
        _fake = ZUFakePlayer::create();
        ZUObjectBaddieFrogBubble::s_wobbleTimer = 0.0f;
    }

    // A 32 × 24 room of `objects` with the solid cells of `rows` ('#', row 0 first), running,
    // every object with the fake player; no frame has run yet.
    RefPtr<ZURecordingWorld> run(std::initializer_list<Desc> objects,
                                 const std::vector<std::string>& rows = {}, int yAxisSign = -1) {
        RefPtr<BWRoom> room = ZUTestRoom::withObjects(objects);
        room->_objDescs.pushBack(ZUTestRoom::desc({.x = 30, .y = 22, .active = false}));
        room->_yAxisSign = yAxisSign;
        _room = room;
        RefPtr<ZURecordingWorld> scene = ZURecordingWorld::create(room.get());
        if (!rows.empty()) {
            ZUTestRoom::markCells(*scene, rows);
        }
        for (ZUObject* object : ZUTestRoom::objects<ZUObject>(*scene)) {
            object->_player = _fake.get();
        }
        engine::Director::instance().runWithScene(scene.get());
        return scene;
    }

    // The real hero's room over a floor on rows 22 and 23, in `form`; two frames run.
    ZUGameScenePlay* play(std::initializer_list<Desc> objects, Vec2 start,
                          eZUObjectPlayerType form = kZUObjectPlayerTypeStandard) {
        RefPtr<BWRoom> room = ZUTestRoom::withObjects(objects);
        for (int x = 0; x < 32; x += 2) {
            room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = 22}));
        }
        room->_startupPlayerSubblockPosition = start;
        room->_startupPlayerType = form;
        _room = room;
        ZUGameScenePlay* scene = ZUGameScenePlay::sceneWithRoom(room.get());
        engine::Director::instance().runWithScene(scene);
        step(2);
        return scene;
    }

    // Rows of a 32 × 24 room, free but for the solid rows `from` to `to` (inclusive) in
    // columns 8 to 11.
    static std::vector<std::string> floorRows(int from, int to) {
        std::vector<std::string> rows(24, std::string(32, '.'));
        for (int r = from; r <= to; ++r) {
            rows[size_t(r)].replace(8, 4, "####");
        }
        return rows;
    }

    static int score() { return ZUGlobalData::getInstance()->_score; }

    RefPtr<ZUFakePlayer> _fake;
    RefPtr<BWRoom> _room;
};

// --- Big frog ------------------------------------------------------------------------------

TEST_F(FrogsFishAndSeahorseTest, ABigFrogTakesThreePunchesAndTheFirstTwoPassOn) {
    RefPtr<ZURecordingWorld> scene = run({{.type = kBigFrog, .x = 10, .y = 18}});
    auto* frog = ZUTestRoom::firstObject<ZUObjectPunchableBaddieBigFrog>(*scene);
    EXPECT_EQ(frog->sizeInSubBlocks(), Size(3, 4));
    EXPECT_FALSE(ZUTestRoom::isSolid(*scene, 10, 18));
    struct Hit {
        bool answer;
        int state;
        int score;
    } const hits[] = {
        {false, ZUObjectPunchable::kPunchStateIntact, 0},
        {false, ZUObjectPunchable::kPunchStateIntact, 0},
        {true, ZUObjectPunchable::kPunchStatePunched, 12},
        {true, ZUObjectPunchable::kPunchStatePunched, 12},  // dying already
    };
    for (size_t i = 0; i < std::size(hits); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(frog->gotPunched(), hits[i].answer);
        EXPECT_EQ(frog->_hitsTaken, int(i + 1));
        EXPECT_EQ(frog->_punchState, hits[i].state);
        EXPECT_EQ(score(), hits[i].score);
        EXPECT_EQ(_audio->effectCount(ZUObjectPunchableBaddie::kDeathSound), i >= 2 ? 1u : 0u)
            << "no feedback before the third";
    }
}

TEST_F(FrogsFishAndSeahorseTest, ABigFrogRises96PointsAndThrowsFiveBubblesAtEachLanding) {
    RefPtr<ZURecordingWorld> scene = run({{.type = kBigFrog, .x = 10, .y = 18}});
    auto* frog = ZUTestRoom::firstObject<ZUObjectPunchableBaddieBigFrog>(*scene);
    EXPECT_EQ(frog->getLocalZOrder(), 1);
    const float bottom = frog->_startPosition.y;
    EXPECT_EQ(bottom, -18 * 16 - 32) << "taken where it was laid out";

    std::vector<int> landings;
    std::vector<int> flips;
    float highest = bottom;
    bool flipped = frog->isFlippedX();
    for (int frame = 1; frame <= 450; ++frame) {
        const size_t attached = scene->_attached.size();
        step();
        highest = std::max(highest, frog->getPositionY());
        if (scene->_attached.size() != attached) {
            EXPECT_EQ(scene->_attached.size(), attached + 5) << frame;
            landings.push_back(frame);
        }
        if (frog->isFlippedX() != flipped) {
            flipped = frog->isFlippedX();
            flips.push_back(frame);
        }
    }
    EXPECT_NEAR(highest, bottom + 96, 0.9f);
    ASSERT_EQ(landings.size(), 2u);
    EXPECT_NEAR(landings[1] - landings[0], 213, 1) << "a cycle";
    // A turn about every quarter second: the timer, set to 0 by a turn and grown in the same
    // frame, passes 0.25 on the 16th frame after.
    ASSERT_GE(flips.size(), 20u);
    for (size_t i = 1; i < flips.size(); ++i) {
        EXPECT_EQ(flips[i] - flips[i - 1], 16) << i;
    }

    // Every bubble starts at the middle of the frog's top row and heads within 45° of up.
    std::vector<ZUObjectBaddieFrogBubble*> bubbles =
        ZUTestRoom::objects<ZUObjectBaddieFrogBubble>(*scene);
    ASSERT_EQ(bubbles.size(), 10u);
    std::set<float> angles;
    for (ZUObjectBaddieFrogBubble* bubble : bubbles) {
        EXPECT_GE(bubble->_bubbleAngle, -45.0f);
        EXPECT_LT(bubble->_bubbleAngle, 45.0f);
        EXPECT_TRUE(bubble->_bubbleSpeed == 1.5f || bubble->_bubbleSpeed == 2.5f);
        angles.insert(bubble->_bubbleAngle);
    }
    EXPECT_GT(angles.size(), 5u) << "drawn, not fixed";
    frog->setPosition(frog->_startPosition);
    frog->throwOutBubbles();
    for (size_t i = scene->_attached.size() - 5; i < scene->_attached.size(); ++i) {
        EXPECT_EQ(scene->_attached[i]->getPosition(), Vec2(11.5f * 16, -18 * 16))
            << "the cell from its top-left corner, plus half its width";
    }
}

// A motorbike's contact punches the frog each frame it lasts, and the intact frog then kills
// the rider; a ring fist punches it every frame it overlaps, so one throw takes all three.
TEST_F(FrogsFishAndSeahorseTest, AMotorbikeRamsTheBigFrogAndDiesAndARingFistKillsItInOneThrow) {
    ZUGameScenePlay* scene =
        play({{.type = kBigFrog, .x = 12, .y = 18}}, Vec2(4, 19), kZUObjectPlayerTypeMotorbike);
    ZUObjectPlayer* hero = scene->_player;
    ASSERT_EQ(hero->_playerType, kZUObjectPlayerTypeMotorbike);
    auto* frog = ZUTestRoom::objects<ZUObjectPunchableBaddieBigFrog>(*scene).at(0);
    hero->setPosition(frog->getPosition());
    step();
    EXPECT_EQ(frog->_hitsTaken, 1);
    EXPECT_EQ(frog->_punchState, ZUObjectPunchable::kPunchStateIntact);
    EXPECT_FALSE(hero->isAlive()) << "the rider dies";

    restart();
    scene = play({{.type = kBigFrog, .x = 12, .y = 18}}, Vec2(6, 19));
    hero = scene->_player;
    frog = ZUTestRoom::objects<ZUObjectPunchableBaddieBigFrog>(*scene).at(0);
    RefPtr<ZUObjectPunchableBaddieBigFrog> keep(frog);  // it goes at the end of its puff
    hero->setFlippedX(false);
    hero->_hasRing = true;
    hero->punch();
    int frames = 0;
    while (hero->_isPunching && frames < 120) {
        step();
        ++frames;
    }
    EXPECT_GE(frog->_hitsTaken, 3);
    EXPECT_EQ(frog->_punchState, ZUObjectPunchable::kPunchStatePunched);
    EXPECT_EQ(score(), 12);
    EXPECT_TRUE(hero->isAlive());
}

// --- Bubbles -------------------------------------------------------------------------------

TEST_F(FrogsFishAndSeahorseTest, ABubbleDrawsItsWayAndFloatsUpTheRoomsYAxis) {
    struct Case {
        const char* what;
        int yAxisSign;
        float up;
    } const cases[] = {
        {"rows down the screen", -1, 1},
        {"a room whose y axis is turned", 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        RefPtr<ZURecordingWorld> scene = run({}, {}, c.yAxisSign);
        // The draws in order: the angle, the speed, the two mirrors.
        const long angle = ZURandom::next() % 90 - 45;
        const long speed = ZURandom::next() % 2;
        const bool mirrorX = ZURandom::next() % 2 != 0;
        const bool mirrorY = ZURandom::next() % 2 != 0;
        ZURandom::reset();
        const long first = ZURandom::next();
        ZURandom::reset();
        RefPtr<ZUObjectBaddieFrogBubble> bubble(ZUObjectBaddieFrogBubble::create());
        EXPECT_EQ(ZURandom::next(), first) << "nothing is drawn until it enters";
        ZURandom::reset();
        scene->attachObject(bubble.get(), Vec2(10, 10));
        EXPECT_EQ(bubble->_bubbleAngle, float(angle));
        EXPECT_EQ(bubble->_bubbleSpeed, 1.5f + float(speed));
        EXPECT_EQ(bubble->isFlippedX(), mirrorX);
        EXPECT_EQ(bubble->isFlippedY(), mirrorY);

        const Vec2 start = bubble->getPosition();
        step();
        const float a = float(angle) * 0.017453292f;
        const Vec2 moved = bubble->getPosition() - start;
        EXPECT_NEAR(moved.x, std::sin(a) * bubble->_bubbleSpeed, 1e-4f);
        EXPECT_NEAR(moved.y, std::cos(a) * bubble->_bubbleSpeed * c.up, 1e-4f);
    }
}

TEST_F(FrogsFishAndSeahorseTest, BubblesShareOneWobbleClockAndKillAnyoneButTheInvincible) {
    RefPtr<ZURecordingWorld> scene = run({});
    std::vector<ZUObjectBaddieFrogBubble*> bubbles;
    for (int i = 0; i < 3; ++i) {
        bubbles.push_back(ZUObjectBaddieFrogBubble::create());
        scene->attachObject(bubbles.back(), Vec2(float(4 + 4 * i), 20));
    }
    // Three bubbles add three frame times a frame: the clock passes 0.25 about every fifth
    // frame, and only the bubble that finds it so wobbles.
    int wobbles = 0;
    for (int frame = 0; frame < 60; ++frame) {
        step();
        int now = 0;
        for (ZUObjectBaddieFrogBubble* bubble : bubbles) {
            if (bubble->getRotation() == 15.0f) {
                EXPECT_EQ(bubble->getScaleX(), 1.1f);
                ++now;
            } else {
                EXPECT_EQ(bubble->getRotation(), 0.0f);
                EXPECT_EQ(bubble->getScaleX(), 1.0f);
            }
        }
        EXPECT_LE(now, 1);
        wobbles += now;
    }
    EXPECT_NEAR(wobbles, 60 * 3 / 16, 1);

    EXPECT_TRUE(bubbles[0]->collidedWithPlayer(_fake.get()));
    EXPECT_EQ(scene->_deaths, std::vector<bool>{false}) << "an unforced death";

    restart();
    ZUGameScenePlay* play = this->play({}, Vec2(4, 19));
    play->_player->setInvincible(true);
    ZUObjectBaddieFrogBubble* bubble = ZUObjectBaddieFrogBubble::create();
    play->attachObject(bubble, Vec2(5, 20));
    step(2);
    EXPECT_TRUE(play->_player->isAlive()) << "invincible";
    play->_player->setInvincible(false);
    bubble->setPosition(play->_player->getPosition());
    step(2);
    EXPECT_FALSE(play->_player->isAlive());
}

// --- Jumping frog --------------------------------------------------------------------------

// The ground is the second row under its feet: a floor two rows thick holds it where it is
// laid out, one row thick it sinks into and falls through, and falling from above it stops as
// soon as the top of a floor is two rows under it, a row above that floor.
TEST_F(FrogsFishAndSeahorseTest, AJumpingFrogStandsWhereTheSecondRowUnderItIsSolid) {
    struct Case {
        const char* what;
        float row;  // where its top-left cell is laid out
        int floorTop;
        int floorBottom;
        int falls;         // cells fallen before it stands
        float restsAtRow;  // of its top-left cell; -1: it never stands
    } const cases[] = {
        {"on a floor two rows thick", 18, 20, 21, 0, 18},
        {"on a floor one row thick: sinks into it and on through the room", 18, 20, 20, 0, -1},
        {"over a gap, falling onto a floor", 10, 20, 21, 7, 17},
        {"over a gap with nothing below", 10, 24, 23, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        RefPtr<ZURecordingWorld> scene =
            run({{.type = kJumpingFrog, .x = 9, .y = c.row}}, floorRows(c.floorTop, c.floorBottom));
        auto* frog = ZUTestRoom::firstObject<ZUObjectPunchableBaddieJumpingFrog>(*scene);
        // A cell a frame, showing its jump, until it stands.
        float y = frog->getPositionY();
        int falls = 0;
        for (int frame = 0; frame < 40 && frog->getNumberOfRunningActions() == 0; ++frame) {
            step();
            if (frog->getPositionY() < y) {
                EXPECT_EQ(frog->getPositionY(), y - 16);
                EXPECT_TRUE(frog->isFrameDisplayed(
                    engine::SpriteFrameCache::instance().getSpriteFrameByName(
                        ZUObjectPunchableBaddieJumpingFrog::kJumpingFrame)));
                ++falls;
            }
            y = frog->getPositionY();
        }
        if (c.restsAtRow < 0) {
            EXPECT_EQ(frog->getNumberOfRunningActions(), 0u) << "it never stands";
            EXPECT_LT(frog->getPositionY(), -24 * 16) << "below the room";
            continue;
        }
        EXPECT_EQ(falls, c.falls);
        EXPECT_EQ(frog->positionInSubBlocks(), Vec2(9, c.restsAtRow));
        EXPECT_TRUE(
            frog->isFrameDisplayed(engine::SpriteFrameCache::instance().getSpriteFrameByName(
                ZUObjectPunchableBaddieJumpingFrog::kStandingFrame)));
    }
}

TEST_F(FrogsFishAndSeahorseTest, AJumpingFrogWaitsJumps64PointsAndRepeats) {
    RefPtr<ZURecordingWorld> scene =
        run({{.type = kJumpingFrog, .x = 9, .y = 18}}, floorRows(20, 21));
    auto* frog = ZUTestRoom::firstObject<ZUObjectPunchableBaddieJumpingFrog>(*scene);
    const float ground = frog->getPositionY();
    std::vector<int> takeOffs;
    float highest = ground;
    float last = ground;
    for (int frame = 1; frame <= 400; ++frame) {
        step();
        const float y = frog->getPositionY();
        highest = std::max(highest, y);
        if (last == ground && y > ground) {
            takeOffs.push_back(frame);
        }
        last = y;
    }
    EXPECT_NEAR(highest, ground + 64, 0.5f);
    ASSERT_GE(takeOffs.size(), 2u);
    EXPECT_NEAR(takeOffs[0], 0.6 * 60 + 2, 2) << "after the wait";
    EXPECT_NEAR(takeOffs[1] - takeOffs[0], 2.5 * 60, 2) << "jump and wait";

    // A jump paused off screen still counts as running: the frog neither falls nor starts
    // another.
    restart();
    scene = run({{.type = kJumpingFrog, .x = 9, .y = 10}}, floorRows(20, 21));
    frog = ZUTestRoom::firstObject<ZUObjectPunchableBaddieJumpingFrog>(*scene);
    frog->setPositionY(-18 * 16 - 16);
    step();
    ASSERT_EQ(frog->getNumberOfRunningActions(), 1u);
    frog->pause();
    for (ZUSubBlock* cell : {ZUTestRoom::cell(*scene, 9, 21), ZUTestRoom::cell(*scene, 10, 21)}) {
        cell->_isSolid = false;
    }
    const float y = frog->getPositionY();
    frog->update(1.0f / 60);
    EXPECT_EQ(frog->getPositionY(), y);
    EXPECT_EQ(frog->getNumberOfRunningActions(), 1u);
}

// --- Jumping fish --------------------------------------------------------------------------

TEST_F(FrogsFishAndSeahorseTest, AJumpingFishLeapsUpAndLeftOncePerEntryNoseAlongItsPath) {
    RefPtr<ZURecordingWorld> scene = run({{.type = kFish, .x = 20, .y = 16}});
    auto* fish = ZUTestRoom::firstObject<ZUObjectPunchableBaddieJumpingFish>(*scene);
    const Vec2 start = fish->getPosition();
    Vec2 top = start;
    int topFrame = 0;
    for (int frame = 1; frame <= 200; ++frame) {
        step();
        if (fish->getPositionY() > top.y) {
            top = fish->getPosition();
            topFrame = frame;
        }
        if (frame == 61) {
            EXPECT_NEAR(fish->getRotation(), -45, 5) << "level at the top: -90 + 45";
        }
    }
    EXPECT_NEAR(topFrame, 61, 1);
    EXPECT_NEAR(top.y - start.y, 92, 1);
    EXPECT_NEAR(start.x - top.x, 76, 1);
    EXPECT_LT(fish->getPositionY(), start.y) << "then falls for ever";

    // Back in the room it leaps again from wherever it is.
    RefPtr<ZUObjectPunchableBaddieJumpingFish> keep(fish);
    fish->removeFromParent();
    scene->roomLayer()->addChild(fish);
    EXPECT_EQ(fish->_horizontalSpeed, -1.25f);
    EXPECT_EQ(fish->_verticalSpeed, 3.0f);
}

TEST_F(FrogsFishAndSeahorseTest, AJumpingFishOffScreenWaitsForTheCamera) {
    // The hero at the left of a room 64 wide; the fish beyond the window's right edge.
    RefPtr<BWRoom> room = ZUTestRoom::withObjects({{.type = kFish, .x = 50, .y = 16}});
    for (int x = 0; x < 64; x += 2) {
        room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = 22}));
    }
    room->_startupPlayerSubblockPosition = Vec2(4, 19);
    _room = room;
    ZUGameScenePlay* scene = ZUGameScenePlay::sceneWithRoom(room.get());
    engine::Director::instance().runWithScene(scene);
    auto* fish = ZUTestRoom::objects<ZUObjectPunchableBaddieJumpingFish>(*scene).at(0);
    const Vec2 start = fish->getPosition();
    step(60);
    EXPECT_EQ(fish->getPosition(), start) << "paused off screen";
    EXPECT_TRUE(fish->isPaused());

    // The hero walks up to it: it leaps once it shows.
    float highest = start.y;
    for (int frame = 0; frame < 240; ++frame) {
        ZUObjectPlayer* hero = scene->_player;
        hero->setPositionX(std::min(hero->getPositionX() + 4, 40.0f * 16));
        step();
        highest = std::max(highest, fish->getPositionY());
    }
    EXPECT_NEAR(highest - start.y, 92, 1);
}

// --- Seahorse ------------------------------------------------------------------------------

TEST_F(FrogsFishAndSeahorseTest, TwoSeahorsesBobOutOfStepWithinTheirOwnTravel) {
    RefPtr<ZURecordingWorld> scene =
        run({{.type = kSeahorse, .x = 8, .y = 10}, {.type = kSeahorse, .x = 12, .y = 10}});
    std::vector<ZUObjectPunchableSeahorse*> horses =
        ZUTestRoom::objects<ZUObjectPunchableSeahorse>(*scene);
    ASSERT_EQ(horses.size(), 2u);
    // Drawn as they enter: each the sway's phase, then the travel's offset.
    ZURandom::reset();
    for (ZUObjectPunchableSeahorse* horse : horses) {
        SCOPED_TRACE(horse->getPositionX());
        const long phase = ZURandom::next() % 255;
        const long offset = ZURandom::next() % 48 - 16;
        EXPECT_EQ(horse->_swayPhase, float(phase));
        EXPECT_EQ(horse->_startPosition.y, -10 * 16 - 16 + float(offset));
        EXPECT_TRUE(horse->isFlippedX());
    }
    ASSERT_NE(horses[0]->_startPosition.y, horses[1]->_startPosition.y);

    std::vector<float> lowest(2, 0), highest(2, -1000);
    std::vector<std::vector<int>> turns(2);
    std::vector<float> lastSpeed = {horses[0]->_verticalSpeed, horses[1]->_verticalSpeed};
    float sway = 0;
    float tilt = 0;
    for (int frame = 1; frame <= 600; ++frame) {
        const float x0 = horses[0]->getPositionX();
        step();
        sway = std::max(sway, std::fabs(horses[0]->getPositionX() - x0));
        tilt = std::max(tilt, horses[0]->getRotation());
        for (size_t i = 0; i < 2; ++i) {
            ZUObjectPunchableSeahorse* horse = horses[i];
            lowest[i] = std::min(lowest[i], horse->getPositionY() - horse->_startPosition.y);
            highest[i] = std::max(highest[i], horse->getPositionY() - horse->_startPosition.y);
            if (horse->_verticalSpeed != lastSpeed[i]) {
                turns[i].push_back(frame);
                lastSpeed[i] = horse->_verticalSpeed;
            }
        }
    }
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(lowest[i], -48 - 0.75f);
        EXPECT_LE(highest[i], 0.75f);
        EXPECT_EQ(horses[i]->_legCount, int(turns[i].size()));
        ASSERT_GE(turns[i].size(), 4u);
        for (size_t t = 2; t < turns[i].size(); ++t) {
            EXPECT_NEAR(turns[i][t] - turns[i][t - 1], 65, 1) << "48 points at 0.75 a frame";
        }
    }
    EXPECT_NE(turns[0], turns[1]) << "out of step";
    EXPECT_GT(sway, 0.5f);
    EXPECT_LE(sway, 1.5f);
    EXPECT_GT(tilt, 1.0f);
    EXPECT_LE(tilt, 15.0f);

    // Back in the room: the same travel, and still facing the other way.
    RefPtr<ZUObjectPunchableSeahorse> keep(horses[0]);
    const Vec2 travel = horses[0]->_startPosition;
    horses[0]->removeFromParent();
    scene->roomLayer()->addChild(horses[0]);
    EXPECT_EQ(horses[0]->_startPosition, travel);
    EXPECT_TRUE(horses[0]->isFlippedX()) << "set, not turned over";
}

TEST_F(FrogsFishAndSeahorseTest, TheFrogsFishAndSeahorseKillOnTouchAndDieOfOnePunch) {
    struct Case {
        int type;
        int score;
    } const cases[] = {{kJumpingFrog, 4}, {kFish, 4}, {kSeahorse, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        restart();
        RefPtr<ZURecordingWorld> scene = run({{.type = c.type, .x = 10, .y = 10}});
        auto* enemy = ZUTestRoom::firstObject<ZUObjectPunchableBaddie>(*scene);
        EXPECT_FALSE(ZUTestRoom::isSolid(*scene, 10, 10));
        EXPECT_TRUE(enemy->collidedWithPlayer(_fake.get()));
        EXPECT_EQ(scene->_deaths.size(), 1u);
        EXPECT_TRUE(enemy->gotPunched());
        EXPECT_EQ(score(), c.score);
    }
}

}  // namespace
