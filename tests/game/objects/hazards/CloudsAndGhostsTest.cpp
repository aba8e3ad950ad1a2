// Storm clouds, their lightning, ghosts and ghost triggers on a 32-wide grid at scale 1 with
// the built sheet's pictures: when a cloud drops its bolts and how a bolt grows and goes, how
// fast a ghost closes in and when it turns deadly, what a trigger lets out, and who dies of
// what, through a fake player that notes each death and through the real hero of a play
// scene.
#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/support/ZUFakePlayer.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZURecordingWorld.h"
#include "game/support/ZUTestRoom.h"
#include "objects/hazards/ZUObjectDeathBoundLightningBolt.h"
#include "objects/hazards/ZUObjectGhost.h"
#include "objects/hazards/ZUObjectGhostTrigger.h"
#include "objects/hazards/ZUObjectThunderCloud.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScenePlay.h"
#include "world/eZUObjectType.h"

using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using Desc = ZUTestRoom::Desc;

namespace {

constexpr int kCloud = kZUObjectTypeThunderCloud;
constexpr int kTrigger = kZUObjectTypeGhostTrigger;

class CloudsAndGhostsTest : public ZUGameTest {
protected:
    void setUpGame() override {
        useBuiltGameAtUnitScale();
        _fake = ZUFakePlayer::create();
    }

    // A room 32 wide and `rows` high of `objects`, running, every object with the fake
    // player; no frame has run yet.
    RefPtr<ZURecordingWorld> run(std::initializer_list<Desc> objects, int rows = 24) {
        RefPtr<BWRoom> room = ZUTestRoom::withObjects(objects);
        room->_objDescs.pushBack(
            ZUTestRoom::desc({.x = 30, .y = float(rows - 2), .active = false}));
        _room = room;
        RefPtr<ZURecordingWorld> scene = ZURecordingWorld::create(room.get());
        for (ZUObject* object : ZUTestRoom::objects<ZUObject>(*scene)) {
            object->_player = _fake.get();
        }
        engine::Director::instance().runWithScene(scene.get());
        return scene;
    }

    // A ghost let out at `cell` as the room lets one out, with the fake player.
    ZUObjectGhost* ghostAt(ZURecordingWorld& scene, Vec2 cell, bool withPlayer = true) {
        ZUObjectGhost* ghost = ZUObjectGhost::create();
        scene.attachObject(ghost, cell);
        ghost->_player = withPlayer ? _fake.get() : nullptr;
        return ghost;
    }

    // The real hero's room, with a floor on rows 22 and 23 under `objects` but for a gap at
    // column `gap`; two frames run.
    ZUGameScenePlay* play(std::initializer_list<Desc> objects, Vec2 start = Vec2(2, 19),
                          int width = 32, int gap = -1) {
        RefPtr<BWRoom> room = ZUTestRoom::withObjects(objects);
        for (int x = 0; x < width; x += 2) {
            if (x != gap) {
                room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = 22}));
            }
        }
        room->_startupPlayerSubblockPosition = start;
        _room = room;
        ZUGameScenePlay* scene = ZUGameScenePlay::sceneWithRoom(room.get());
        engine::Director::instance().runWithScene(scene);
        step(2);
        return scene;
    }

    size_t played(const char* sound) const { return _audio->effectCount(sound); }

    RefPtr<ZUFakePlayer> _fake;
    RefPtr<BWRoom> _room;
};

// --- Storm cloud ---------------------------------------------------------------------------

TEST_F(CloudsAndGhostsTest, ACloudIsDrawnMirroredAndTintedOverADarkerCopyOfItself) {
    RefPtr<ZURecordingWorld> scene = run({{.type = kCloud, .x = 10, .y = 2}});
    auto* cloud = ZUTestRoom::firstObject<ZUObjectThunderCloud>(*scene);
    // Built mirrored; laid out, it takes the orientation of its description.
    EXPECT_TRUE(RefPtr<ZUObjectThunderCloud>(ZUObjectThunderCloud::create())->isFlippedX());
    EXPECT_FALSE(cloud->isFlippedX());
    EXPECT_EQ(cloud->getColor(), ZUObjectThunderCloud::kTint);
    EXPECT_EQ(cloud->getLocalZOrder(), 1);
    EXPECT_EQ(cloud->sizeInSubBlocks(), Size(4, 2));
    EXPECT_TRUE(cloud->_subBlocks.size() == 8 && !ZUTestRoom::isSolid(*scene, 10, 2))
        << "it holds its cells without making them solid";
    ASSERT_EQ(cloud->getChildrenCount(), 1u);
    auto* shadow = static_cast<engine::Sprite*>(cloud->getChildren().at(0));
    EXPECT_EQ(shadow->getLocalZOrder(), -1);
    EXPECT_EQ(shadow->getPosition(), Vec2(-2, 2));
    EXPECT_EQ(shadow->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(shadow->getColor(), ZUObjectThunderCloud::kTint);
    EXPECT_TRUE(shadow->hasPicture());

    // A new picture through the base would turn it white; the cloud keeps its tint.
    cloud->setColor(engine::ColorRGB::white());
    cloud->setTextureIndex(0);
    EXPECT_EQ(cloud->getColor(), ZUObjectThunderCloud::kTint);
}

TEST_F(CloudsAndGhostsTest, ACloudDropsABoltAtEachPauseAtMostEveryTwoSecondsAndCarriesThem) {
    RefPtr<ZURecordingWorld> scene = run({{.type = kCloud, .x = 20, .y = 2}});
    auto* cloud = ZUTestRoom::firstObject<ZUObjectThunderCloud>(*scene);
    const float startX = cloud->getPositionX();
    std::vector<int> boltFrames;
    float lowestStep = 0.0f;
    float highestStep = 0.0f;
    // Six swings of π s each.
    constexpr int kFrames = 1131;
    for (int frame = 1; frame <= kFrames; ++frame) {
        const size_t bolts = cloud->_bolts.size();
        step();
        lowestStep = std::min(lowestStep, cloud->_driftStep);
        highestStep = std::max(highestStep, cloud->_driftStep);
        if (cloud->_bolts.size() != bolts) {
            ASSERT_EQ(cloud->_bolts.size(), bolts + 1);
            boltFrames.push_back(frame);
            EXPECT_LT(std::fabs(cloud->_driftStep), 0.05f) << "only while all but still";
            // At the cloud's centre in cells, fractions kept.
            ZUObjectDeathBoundLightningBolt* bolt = cloud->_bolts.back();
            EXPECT_EQ(bolt->getParent(), scene->roomLayer());
            EXPECT_FLOAT_EQ(bolt->getPositionX(), cloud->getPositionX());
            EXPECT_FLOAT_EQ(bolt->getPositionY(), cloud->getPositionY());
            EXPECT_EQ(_audio->lastEffect()->path, ZUObjectThunderCloud::kBoltSound);
            EXPECT_EQ(_audio->lastEffect()->gain, 0.2f);
        }
    }
    EXPECT_NEAR(lowestStep, -2.8f, 0.01f);
    EXPECT_NEAR(highestStep, 1.2f, 0.01f);
    // The pauses come at 0.99 s and 2.15 s and π s after each. The first after 2 s is at
    // 2.15 s; then the 2-s rule lets only every other one through, π s apart, except where the
    // frames of a pause straddle the limit (7.30 s is 2.00 s after 5.30 s).
    EXPECT_EQ(boltFrames, (std::vector<int>{130, 318, 438, 626, 814, 1003}));
    EXPECT_EQ(played(ZUObjectThunderCloud::kBoltSound), boltFrames.size());
    // −0.8 points a frame on average.
    EXPECT_NEAR((cloud->getPositionX() - startX) / kFrames, -0.8f, 0.01f);

    // Its bolts travel with it; those gone from the room are held until the cloud leaves.
    ZUObjectDeathBoundLightningBolt* last = cloud->_bolts.back();
    const float offset = last->getPositionX() - cloud->getPositionX();
    step(3);
    EXPECT_FLOAT_EQ(last->getPositionX() - cloud->getPositionX(), offset);
    EXPECT_EQ(cloud->_bolts.front()->getParent(), nullptr);
    RefPtr<ZUObjectDeathBoundLightningBolt> first(cloud->_bolts.front());
    EXPECT_GE(first->referenceCount(), 2u) << "held by the cloud";
    RefPtr<ZUObjectThunderCloud> keep(cloud);
    cloud->removeFromParent();
    EXPECT_TRUE(cloud->_bolts.empty());
    EXPECT_EQ(first->referenceCount(), 1u);
}

// --- Lightning bolt ------------------------------------------------------------------------

TEST_F(CloudsAndGhostsTest, ABoltGrowsACellAFrameFromAFixedTopAndGoesNearTheRoomsBottom) {
    // A room 15 rows high: the bolt goes once it reaches into row 12, the third from the
    // bottom (its bottom edge below y = -192).
    RefPtr<ZURecordingWorld> scene = run({}, 15);
    ZUObjectDeathBoundLightningBolt* bolt = ZUObjectDeathBoundLightningBolt::create();
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->sizeInSubBlocks(), Size(1, 1));
    EXPECT_EQ(bolt->getTextureRect().size, Size(16, 16));
    EXPECT_EQ(bolt->getTexture()->wrapT(), engine::TextureWrap::Repeat);
    scene->attachObject(bolt, Vec2(5.5f, 2));
    RefPtr<ZUObjectDeathBoundLightningBolt> keep(bolt);
    EXPECT_EQ(bolt->getBoundingBox(), Rect(80, -40, 16, 16));

    struct Row {
        int frame;
        float cells;
        bool inRoom;
    } const rows[] = {
        {1, 2, true},    {2, 3, true},    {3, 4, true},    {4, 5, true},    {5, 6, true},
        {6, 7, true},    {7, 8, true},    {8, 9, true},    {9, 10, true},   {10, 11, false},
        {11, 11, false}, {12, 11, false}, {13, 11, false}, {14, 11, false}, {15, 11, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.frame);
        step();
        EXPECT_EQ(bolt->sizeInSubBlocks(), Size(1, row.cells));
        EXPECT_EQ(bolt->getTextureRect().size, Size(16, 16 * row.cells)) << "one repeating picture";
        EXPECT_EQ(bolt->getBoundingBox(), Rect(80, -24 - 16 * row.cells, 16, 16 * row.cells))
            << "its top edge stays put";
        EXPECT_EQ(bolt->getParent() != nullptr, row.inRoom);
    }
}

TEST_F(CloudsAndGhostsTest, ABoltKillsTheHeroUnlessInvincibleAndTheCloudNeverDoes) {
    struct Case {
        const char* what;
        bool bolt;
        bool invincible;
        bool dies;
    } const cases[] = {
        {"inside the cloud", false, false, false},
        {"in a bolt", true, false, true},
        {"invincible, in a bolt", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        ZUGameScenePlay* scene = play({{.type = kCloud, .x = 14, .y = 14}});
        ZUObjectPlayer* hero = scene->_player;
        hero->setInvincible(c.invincible);
        auto* cloud = ZUTestRoom::objects<ZUObjectThunderCloud>(*scene).at(0);
        ZUObject* target = cloud;
        if (c.bolt) {
            cloud->spawnLightningBolt();
            target = cloud->_bolts.back();
        }
        for (int frame = 0; frame < 3; ++frame) {
            hero->setPosition(target->getPosition());
            step();
        }
        EXPECT_EQ(hero->isAlive(), !c.dies);
    }
}

// --- Ghost ---------------------------------------------------------------------------------

TEST_F(CloudsAndGhostsTest, AGhostWailsWaitsHarmless1_6SecondsThenKillsOnContact) {
    RefPtr<ZURecordingWorld> scene = run({});
    _fake->setPosition(Vec2(400, -300));
    ZUObjectGhost* ghost = ghostAt(*scene, Vec2(10, 10));
    EXPECT_EQ(played(ZUObjectGhost::kSound), 1u) << "as it is made";
    EXPECT_EQ(ghost->getLocalZOrder(), INT_MAX);
    EXPECT_TRUE(ghost->_subBlocks.size() == 4 && !ZUTestRoom::isSolid(*scene, 10, 10));
    const Vec2 start = ghost->getPosition();
    int deadlyAt = 0;
    for (int frame = 1; frame <= 120 && deadlyAt == 0; ++frame) {
        EXPECT_FALSE(ghost->collidedWithPlayer(_fake.get()));
        EXPECT_EQ(ghost->getPosition(), start) << "still while harmless";
        step();
        if (ghost->_isDeadly) {
            deadlyAt = frame;
        }
    }
    EXPECT_NEAR(deadlyAt, 96, 1);
    EXPECT_TRUE(scene->_deaths.empty());
    EXPECT_TRUE(ghost->collidedWithPlayer(_fake.get()));
    EXPECT_EQ(scene->_deaths, std::vector<bool>{false});
    EXPECT_EQ(played(ZUObjectGhost::kSound), 1u);
}

TEST_F(CloudsAndGhostsTest, AGhostClosesTwoPercentOfTheDistanceAFrameAndNeverLessThanAPoint) {
    struct Case {
        const char* what;
        Vec2 offset;  // of the player from the ghost
        float step;
        bool flipped;
    } const cases[] = {
        {"200 points to the right: 4 a frame", {200, 0}, 4, true},
        {"200 points to the left, facing left", {-200, 0}, 4, false},
        {"10 points away: the least step, 1", {6, 8}, 1, true},
        {"30 points below: 1", {0, -30}, 1, false},
        {"100 points off: 2", {-60, 80}, 2, false},
        {"on it: no step", {0, 0}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        RefPtr<ZURecordingWorld> scene = run({});
        ZUObjectGhost* ghost = ghostAt(*scene, Vec2(15, 10));
        ghost->becomeDeadly();
        const Vec2 start = ghost->getPosition();
        _fake->setPosition(start + c.offset);
        step();
        const Vec2 moved = ghost->getPosition() - start;
        EXPECT_NEAR(moved.length(), c.step, 1e-4f);
        if (c.step > 0) {
            EXPECT_NEAR(moved.x * c.offset.y - moved.y * c.offset.x, 0, 1e-3f) << "straight at it";
        }
        EXPECT_EQ(ghost->isFlippedX(), c.flipped);
    }
}

TEST_F(CloudsAndGhostsTest, AGhostWithNoPlayerStaysAndOneOffScreenGoes) {
    RefPtr<ZURecordingWorld> scene = run({});
    ZUObjectGhost* alone = ghostAt(*scene, Vec2(15, 10), false);
    alone->becomeDeadly();
    const Vec2 start = alone->getPosition();
    step(5);
    EXPECT_EQ(alone->getPosition(), start);

    // Chasing a player beyond the window's edge, it goes once its box has left the screen.
    ZUObjectGhost* chaser = ghostAt(*scene, Vec2(31, 10));
    chaser->becomeDeadly();
    _fake->setPosition(Vec2(2000, -160));
    RefPtr<ZUObjectGhost> keep(chaser);
    int frames = 0;
    while (chaser->getParent() != nullptr && frames < 100) {
        step();
        ++frames;
    }
    EXPECT_EQ(chaser->getParent(), nullptr);
    EXPECT_GE(chaser->getBoundingBox().minX(), 512);
    EXPECT_LT(frames, 10);
}

// The camera follows the hero away from a ghost: the room pauses what is off screen before
// the ghost can see that it is, so it waits there instead of vanishing.
TEST_F(CloudsAndGhostsTest, AGhostLeftBehindByTheCameraWaitsOffScreen) {
    ZUGameScenePlay* scene = play({}, Vec2(4, 19), 96);
    ZUObjectPlayer* hero = scene->_player;
    ZUObjectGhost* ghost = ZUObjectGhost::create();
    scene->attachObject(ghost, Vec2(2, 12));
    ghost->becomeDeadly();
    RefPtr<ZUObjectGhost> keep(ghost);
    hero->setPositionX(1200);
    step(3);
    const Vec2 waiting = ghost->getPosition();
    ASSERT_FALSE(ghost->isVisible());
    step(30);
    EXPECT_EQ(ghost->getParent(), scene->roomLayer());
    EXPECT_TRUE(ghost->isPaused());
    EXPECT_EQ(ghost->getPosition(), waiting);
}

// --- Ghost trigger -------------------------------------------------------------------------

TEST_F(CloudsAndGhostsTest, AGhostTriggerLetsOneGhostOutOverItselfAndStays) {
    RefPtr<ZURecordingWorld> scene = run({{.type = kTrigger, .x = 6, .y = 20}});
    auto* trigger = ZUTestRoom::firstObject<ZUObjectGhostTrigger>(*scene);
    EXPECT_TRUE(trigger->isFrameDisplayed(engine::SpriteFrameCache::instance().getSpriteFrameByName(
        ZUObjectGhostTrigger::kPadFrame)));
    EXPECT_TRUE(trigger->collidedWithPlayer(_fake.get()));
    EXPECT_FALSE(trigger->collidedWithPlayer(_fake.get())) << "touched again";
    step(3);
    EXPECT_FALSE(trigger->collidedWithPlayer(_fake.get()));
    std::vector<ZUObjectGhost*> ghosts = ZUTestRoom::objects<ZUObjectGhost>(*scene);
    ASSERT_EQ(ghosts.size(), 1u);
    EXPECT_EQ(ghosts[0]->getPosition(), Vec2(7 * 16, -21 * 16)) << "over the pad's centre";
    EXPECT_EQ(ghosts[0]->_player, nullptr) << "the recording room has no player of its own";
    EXPECT_EQ(played(ZUObjectGhost::kSound), 1u);
    EXPECT_EQ(trigger->getParent(), scene->roomLayer());

    // The room laid out again has a new pad, which lets out a ghost of its own.
    restart();
    scene = run({{.type = kTrigger, .x = 6, .y = 20}});
    EXPECT_TRUE(ZUTestRoom::firstObject<ZUObjectGhostTrigger>(*scene)->collidedWithPlayer(nullptr));
}

TEST_F(CloudsAndGhostsTest, StandingOnATriggerLetsOutAGhostThatCatchesTheHero) {
    ZUGameScenePlay* scene = play({{.type = kTrigger, .x = 8, .y = 20}}, Vec2(2, 17));
    ZUObjectPlayer* hero = scene->_player;
    // On the pad.
    hero->setPosition(Vec2(16 * 9, -16 * 20 + hero->getAnchorPointInPoints().y));
    hero->_velocityX = 0;
    step(5);
    std::vector<ZUObjectGhost*> ghosts = ZUTestRoom::objects<ZUObjectGhost>(*scene);
    ASSERT_EQ(ghosts.size(), 1u);
    EXPECT_EQ(ghosts[0]->_player, hero);
    step(85);
    EXPECT_TRUE(hero->isAlive()) << "harmless at first";
    step(10);
    EXPECT_FALSE(hero->isAlive());
    EXPECT_EQ(ZUTestRoom::objects<ZUObjectGhost>(*scene).size(), 1u) << "one ghost only";
}

}  // namespace
