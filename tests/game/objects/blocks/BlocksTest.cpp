// Punchable blocks and collectables in a running play scene, with the built sheet's pictures
// on a 512 × 384 window (scale 1): what a punch leaves, what a touch takes, and what a room
// built again after a death or on re-entry still holds.
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/support/ZUFakePlayer.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZUObjectFixture.h"
#include "game/support/ZURecordingWorld.h"
#include "game/support/ZUTestRoom.h"
#include "level/BWObjDesc.h"
#include "objects/blocks/ZUObjectLife.h"
#include "objects/blocks/ZUObjectMoneyBag.h"
#include "objects/blocks/ZUObjectPunchableMoney.h"
#include "objects/blocks/ZUObjectPunchablePlain.h"
#include "objects/blocks/ZUObjectPunchableQMark.h"
#include "objects/blocks/ZUObjectPunchableShudder.h"
#include "objects/hazards/ZUObjectGhost.h"
#include "objects/terrain/ZUObjectPunchDebris.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScenePlay.h"
#include "world/eZUObjectType.h"

using engine::Rect;
using engine::RefPtr;
using engine::Vec2;
using Desc = ZUTestRoom::Desc;

namespace {

// The enum values as plain ints, the form in which the room descriptions and case tables below
// carry a type.
constexpr int kPlain = kZUObjectTypePunchablePlain;
constexpr int kMoney = kZUObjectTypePunchableMoney;
constexpr int kQMark = kZUObjectTypePunchableQMark;
constexpr int kShudder = kZUObjectTypePunchableShudder;
constexpr int kBag = kZUObjectTypeMoneyBag;
constexpr int kLife = kZUObjectTypeLife;

// Each test builds a room on a floor, runs a scene for it, punches or touches something, and then
// reads three places: the scene for what is left, the room's descriptions for what may be built
// again, and ZUGlobalData for coins, lives and the next prize. The room is held in a RefPtr
// because it has to outlast the scenes built from it. builtFrom() goes by the index of the
// description and gives null once that object has left the scene.
class BlocksTest : public ZUObjectFixture {
protected:
    static RefPtr<BWRoom> roomWith(std::initializer_list<Desc> objects) {
        return roomOnFloor(objects);
    }

    // The room's play scene running, its player standing on the floor with its right edge at
    // `right`, facing right.
    static ZUGameScenePlay* play(BWRoom* room, float right = 159) {
        ZUGameScenePlay* scene = playScene(room);
        ZUObjectPlayer* player = scene->_player;
        player->setFlippedX(false);
        // The default 159 stops one point short of a block at column 10, whose left edge is at 10
        // * 16 = 160, so a punch reaches it without the two touching. The feet are at -22 * 16 =
        // -352, level with the underside of a block at row 20, which fills rows 20 and 21.
        player->setPosition(Vec2(right - player->getAnchorPointInPoints().x,
                                 -22 * 16 + player->getAnchorPointInPoints().y));
        // Leftover speed would carry the player off this spot during the step below.
        player->_velocityX = 0;
        step(1);
        return scene;
    }

    template <class T>
    static std::vector<T*> all(const ZUGameScene& scene) {
        return ZUTestRoom::objects<T>(scene);
    }
    // A multiset keeps the number of each type, so an object built twice would show. Bags and
    // lives are punchables too and are counted along with the blocks.
    static std::multiset<int> blockTypes(const ZUGameScene& scene) {
        std::multiset<int> types;
        for (ZUObjectPunchable* object : all<ZUObjectPunchable>(scene)) {
            types.insert(object->getType());
        }
        return types;
    }
};

TEST_F(BlocksTest, EachBlockBreaksItsOwnWayAndLeavesWhatItHolds) {
    struct Case {
        int type;
        bool moneySound;
        bool blockStays;  // showing the ring
        bool bag;
        bool shudders;
    } const cases[] = {
        {kPlain, false, false, false, false},
        {kMoney, true, false, true, false},
        {kQMark, false, true, false, false},
        {kShudder, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Every case starts afresh, since the sound counts below are exact and would otherwise add
        // up from case to case.
        restart();
        RefPtr<BWRoom> room = roomWith({{.type = c.type, .x = 10, .y = 20}});
        ZUGameScenePlay* scene = play(room.get());
        ASSERT_TRUE(ZUTestRoom::isSolid(*scene, 10, 20));
        ZUObject* block = builtFrom(*scene, *room, 0);
        ASSERT_NE(block, nullptr);
        // Cell (10, 20) starts at x = 160 and y = -320. The rectangle's y is its lower edge, 32
        // points further down at -352.
        EXPECT_EQ(block->getBoundingBox(), Rect(160, -352, 32, 32));

        scene->_player->punch();
        EXPECT_EQ(all<ZUObjectPunchDebris>(*scene).size(), 4u);
        EXPECT_EQ(_audio->effectCount(ZUObjectPunchDebris::kBreakSound), 1u);
        EXPECT_EQ(_audio->effectCount(ZUObjectPunchableMoney::kMoneySound), c.moneySound ? 1u : 0u);
        EXPECT_FALSE(room->_objDescs[0]->_isActive) << "not built again after a death";
        // The block's 2 × 2 cells open up in every case, even for the question mark, whose picture
        // stays in place to be collected.
        for (int cell : {10, 11}) {
            EXPECT_FALSE(ZUTestRoom::isSolid(*scene, float(cell), 20));
            EXPECT_FALSE(ZUTestRoom::isSolid(*scene, float(cell), 21));
        }
        EXPECT_EQ(builtFrom(*scene, *room, 0) != nullptr, c.blockStays);
        if (c.blockStays) {
            EXPECT_TRUE(shows(*block, ZUObjectPunchableQMark::kRingFrame));
            EXPECT_EQ(block->getBoundingBox(), Rect(160, -352, 32, 32)) << "fitted to its cells";
        }
        const std::vector<ZUObjectMoneyBag*> bags = all<ZUObjectMoneyBag>(*scene);
        ASSERT_EQ(bags.size(), c.bag ? 1u : 0u);
        if (c.bag) {
            // The block's corner (160, -320) moved by half its size, 16 points right and 16 down.
            EXPECT_EQ(bags[0]->getPosition(), Vec2(176, -336)) << "on the block's centre";
            EXPECT_FALSE(ZUTestRoom::isSolid(*scene, 11, 21));
        }
        EXPECT_EQ(scene->_player->_isShuddering, c.shudders);
    }
}

// Under one punch, the last-added object is asked first; a block already punched passes the
// punch on to the one behind it.
TEST_F(BlocksTest, APunchedBlockPassesThePunchOn) {
    RefPtr<BWRoom> room =
        roomWith({{.type = kPlain, .x = 10, .y = 18}, {.type = kQMark, .x = 10, .y = 20}});
    ZUGameScenePlay* scene = play(room.get());
    // The rectangle runs from y = -350 to -290. It overlaps the lower block, from -352 to -320,
    // and the upper one, from -320 to -288, so which of them breaks depends on the order of asking
    // alone.
    const Rect both(170, -350, 4, 60);
    EXPECT_TRUE(scene->playerPunchedRect(both));
    EXPECT_NE(builtFrom(*scene, *room, 0), nullptr) << "the question mark took it";
    EXPECT_TRUE(scene->playerPunchedRect(both));
    EXPECT_EQ(builtFrom(*scene, *room, 0), nullptr);
    EXPECT_NE(builtFrom(*scene, *room, 1), nullptr);
    EXPECT_EQ(ZUGlobalData::getInstance()->_qMarkPrizeIndex, 1) << "punched once only";
}

TEST_F(BlocksTest, ABlocksPartnerBreaksBeforeTheBlock) {
    RefPtr<BWRoom> room = roomWith(
        {{.type = kPlain, .x = 10, .y = 20, .partner = {20, 10}}, {.type = 1, .x = 20, .y = 10}});
    ZUGameScenePlay* scene = play(room.get());
    // A description names its partner by cell, here (20, 10); in the built scene this has become a
    // pointer to the object standing there.
    ASSERT_EQ(builtFrom(*scene, *room, 0)->_entangledObject, builtFrom(*scene, *room, 1));
    scene->_player->punch();
    EXPECT_EQ(builtFrom(*scene, *room, 1), nullptr);
    EXPECT_FALSE(ZUTestRoom::isSolid(*scene, 20, 10));
    const std::vector<ZUObjectPunchDebris*> fragments = all<ZUObjectPunchDebris>(*scene);
    ASSERT_EQ(fragments.size(), 8u);
    // The fragments are listed in the order they were added, so the four of the partner, with its
    // corner at 20 * 16 = 320 and -10 * 16 = -160, come before the four of the block that was hit.
    EXPECT_EQ(fragments[0]->getPosition(), Vec2(320, -160)) << "the partner's corner first";
    EXPECT_EQ(fragments[4]->getPosition(), Vec2(160, -320));
    EXPECT_EQ(_audio->effectCount(ZUObjectPunchDebris::kBreakSound), 2u);
}

TEST_F(BlocksTest, AMotorbikeBreaksWhatItRunsIntoAndTakesWhatIsPunched) {
    struct Case {
        const char* name;
        int type;
        bool punchedFirst;
        size_t fragments;
        std::vector<eZUCollectableItem> taken;
    } const cases[] = {
        {"an intact plain block", kPlain, false, 4, {}},
        {"an intact money block", kMoney, false, 4, {}},
        {"a question mark showing the ring", kQMark, true, 4, {kZUCollectableItemRing}},
        {"a life", kLife, false, 0, {kZUCollectableItemLife}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        RefPtr<BWRoom> room = roomWith({{.type = c.type, .x = 10, .y = 20}});
        // The scene's own player waits at x = 100, well away from the block, so that the bike made
        // below is the one that meets it.
        ZUGameScenePlay* scene = play(room.get(), 100);
        auto* block = dynamic_cast<ZUObjectPunchable*>(builtFrom(*scene, *room, 0));
        ASSERT_NE(block, nullptr);
        if (c.punchedFirst) {
            block->gotPunched();
        }
        RefPtr<ZUFakePlayer> bike(ZUFakePlayer::create(kZUObjectPlayerTypeMotorbike));
        // The collision is called by hand with a stand-alone player. For the question mark the
        // four fragments come from the punch before it: the bike then collects the ring and breaks
        // nothing more. An intact block breaks under the bike and yields no item.
        block->collidedWithPlayer(bike.get());
        EXPECT_EQ(all<ZUObjectPunchDebris>(*scene).size(), c.fragments);
        EXPECT_EQ(bike->_collected, c.taken);
        if (c.type == kPlain) {
            EXPECT_EQ(builtFrom(*scene, *room, 0), nullptr);
        }
    }
}

// After everything is punched or taken: a restart after a death builds none of it again; a
// new entry into the room brings back only the plain and shudder blocks.
TEST_F(BlocksTest, WhatIsBrokenOrTakenStaysGoneAfterADeathAndPartlyAfterReEntry) {
    RefPtr<BWRoom> room = roomWith({{.type = kPlain, .x = 2, .y = 10},
                                    {.type = kMoney, .x = 6, .y = 10},
                                    {.type = kQMark, .x = 10, .y = 10},
                                    {.type = kShudder, .x = 14, .y = 10},
                                    {.type = kBag, .x = 18, .y = 10},
                                    {.type = kLife, .x = 22, .y = 10}});
    ZUGameScenePlay* scene = play(room.get());
    EXPECT_EQ(blockTypes(*scene),
              (std::multiset<int>{kPlain, kMoney, kQMark, kShudder, kBag, kLife}));
    ZUObjectPlayer* player = scene->_player;
    // The first four descriptions are the blocks. The question mark has to be punched before the
    // next loop, as its ring appears only then.
    for (size_t i = 0; i < 4; ++i) {
        static_cast<ZUObjectPunchable*>(builtFrom(*scene, *room, i))->gotPunched();
    }
    for (size_t i : {2, 4, 5}) {  // the ring, the bag, the life
        builtFrom(*scene, *room, i)->collidedWithPlayer(player);
    }
    EXPECT_EQ(ZUGlobalData::getInstance()->_lives, 4);
    // The one coin is from the bag the level placed; the bag left by the money block has not been
    // touched.
    EXPECT_EQ(ZUGlobalData::getInstance()->_coins, 1);
    EXPECT_TRUE(player->_hasRing);

    // What is gone is remembered in the room's descriptions, not in the scene. A new scene for the
    // same room reads the same flags and builds none of the six.
    RefPtr<ZUGameScenePlay> restarted(ZUGameScenePlay::sceneWithRoom(room.get()));
    EXPECT_EQ(blockTypes(*restarted), std::multiset<int>{}) << "after a death";
    // reset() switches the plain and shudder blocks on again and leaves the money block, question
    // mark, bag and life off. Calling it or not is the whole difference between a new entry and a
    // restart after a death.
    room->reset();
    RefPtr<ZUGameScenePlay> entered(ZUGameScenePlay::sceneWithRoom(room.get()));
    EXPECT_EQ(blockTypes(*entered), (std::multiset<int>{kPlain, kShudder})) << "on re-entry";
}

// Ring, ghost, life, ring: one cycle over every question mark, whichever room it is in,
// starting over when the game state does.
TEST_F(BlocksTest, TheQuestionMarkPrizesCycleOverTheWholeGame) {
    RefPtr<BWRoom> first =
        roomWith({{.type = kQMark, .x = 4, .y = 10}, {.type = kQMark, .x = 10, .y = 10}});
    RefPtr<BWRoom> second = roomWith({{.type = kQMark, .x = 4, .y = 10},
                                      {.type = kQMark, .x = 10, .y = 10},
                                      {.type = kQMark, .x = 16, .y = 10}});
    struct Expected {
        int item;
        bool stays;
        const char* frame;
    } const expected[] = {
        {kZUCollectableItemRing, true, ZUObjectPunchableQMark::kRingFrame},
        {kZUCollectableItemGhost, false, nullptr},
        {kZUCollectableItemLife, true, ZUObjectPunchableQMark::kLifeFrame},
        {kZUCollectableItemRing, true, ZUObjectPunchableQMark::kRingFrame},
    };
    int punched = 0;
    // `punched` runs on from 0 to 3 across both rooms, two blocks in each, while the scene changes
    // in between. The third block of the second room is spared for the check after the reset.
    for (BWRoom* room : {first.get(), second.get()}) {
        ZUGameScenePlay* scene = play(room);
        for (size_t i = 0; i < 2; ++i, ++punched) {
            SCOPED_TRACE(punched);
            // The reference keeps the block alive when the ghost prize takes it out of the scene,
            // since its item, parent and position are read afterwards.
            RefPtr<ZUObjectPunchableQMark> block(
                static_cast<ZUObjectPunchableQMark*>(builtFrom(*scene, *room, i)));
            ASSERT_TRUE(block->gotPunched());
            EXPECT_FALSE(block->gotPunched()) << "once only";
            const Expected& e = expected[punched];
            EXPECT_EQ(block->_item, e.item);
            EXPECT_EQ(block->getParent() != nullptr, e.stays);
            if (e.frame != nullptr) {
                EXPECT_TRUE(shows(*block, e.frame));
            }
            // The ghost takes the block's place, centred on it, and chases the hero.
            const std::vector<ZUObjectGhost*> ghosts = all<ZUObjectGhost>(*scene);
            // Each room is played in a new scene, so the ghost of the first room is not counted in
            // the second.
            ASSERT_EQ(ghosts.size(), e.stays ? 0u : 1u);
            if (!e.stays) {
                EXPECT_EQ(ghosts[0]->getPosition(), block->getPosition());
                EXPECT_EQ(ghosts[0]->_player, scene->_player);
                EXPECT_EQ(_audio->effectCount(ZUObjectGhost::kSound), 1u);
            }
        }
    }
    // Clears the position in the prize cycle along with the rest of the game state. The room is
    // not reset, but its third block was not punched and is therefore built again.
    ZUGlobalData::getInstance()->resetGlobals();
    ZUGameScenePlay* scene = play(second.get());
    auto* fifth = static_cast<ZUObjectPunchableQMark*>(builtFrom(*scene, *second, 2));
    fifth->gotPunched();
    EXPECT_EQ(fifth->_item, kZUCollectableItemRing) << "the cycle starts over";
}

TEST_F(BlocksTest, AMoneyBlocksBagSpinsInStepsAndGoesAfterFiveSecondsUnlessTaken) {
    RefPtr<BWRoom> room =
        roomWith({{.type = kMoney, .x = 10, .y = 20}, {.type = kBag, .x = 20, .y = 10}});
    ZUGameScenePlay* scene = play(room.get());
    static_cast<ZUObjectPunchable*>(builtFrom(*scene, *room, 0))->gotPunched();
    EXPECT_EQ(ZUGlobalData::getInstance()->_coins, 0) << "the block itself gives nothing";
    std::vector<ZUObjectMoneyBag*> bags = all<ZUObjectMoneyBag>(*scene);
    ASSERT_EQ(bags.size(), 2u);
    // A bag left by a block has no description, while one placed by the level has. The two are
    // told apart by this and not by their place in the list. The reference lets getParent() be
    // asked after the bag has gone.
    RefPtr<ZUObjectMoneyBag> left(bags[0]->_objDesc == nullptr ? bags[0] : bags[1]);
    RefPtr<ZUObjectMoneyBag> placed(bags[0]->_objDesc == nullptr ? bags[1] : bags[0]);

    // The spin is copied every sixth frame, never thinner than an eighth.
    float shown = left->getScaleX();
    int lastChange = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        step();
        EXPECT_GE(std::fabs(left->getScaleX()), 0.125f);
        EXPECT_LE(std::fabs(left->getScaleX()), 1.0f);
        if (left->getScaleX() != shown) {
            // Changes need not come at each sixth frame, since two samples may look alike, but the
            // gap between two of them is a multiple of 6: 6, 12 and so on.
            EXPECT_EQ((frame - lastChange) % 6, 0) << frame;
            lastChange = frame;
            shown = left->getScaleX();
        }
    }
    // The spin must still be going in the second half of the 120 frames; a bag that stopped early
    // would pass the checks inside the loop.
    EXPECT_GT(lastChange, 60);
    // Five seconds at 60 frames each are 300 frames. 120 have passed, so 177 more lead to frame
    // 297, where the bag is still there, and the next 4 lead to 301, where it is gone.
    step(300 - 120 - 3);
    EXPECT_NE(left->getParent(), nullptr);
    step(4);
    EXPECT_EQ(left->getParent(), nullptr) << "gone 5 s after the block broke";
    EXPECT_NE(placed->getParent(), nullptr) << "a bag the level placed waits";
}

// The coin counts at the touch; the coin then flies a tenth of the way to the HUD's counter
// each frame and is gone within 8 points of it. Without a HUD it stays.
TEST_F(BlocksTest, ATakenCoinFliesToItsCounterOrStaysWithoutAHud) {
    RefPtr<BWRoom> room = roomWith({{.type = kBag, .x = 10, .y = 10}});
    ZUGameScenePlay* scene = play(room.get());
    RefPtr<ZUObjectMoneyBag> bag(all<ZUObjectMoneyBag>(*scene).at(0));
    EXPECT_TRUE(bag->collidedWithPlayer(scene->_player));
    EXPECT_EQ(ZUGlobalData::getInstance()->_coins, 1);
    EXPECT_EQ(bag->_punchState, ZUObjectPunchable::kPunchStateTaken);
    EXPECT_FLOAT_EQ(bag->getScaleY(), 0.75f);
    EXPECT_FALSE(bag->collidedWithPlayer(scene->_player)) << "taken once";
    // The counter's place is converted into the room layer's coordinates because the bag's
    // position is given in them. The result can be empty without a HUD, but this scene has one.
    const Vec2 target = scene->roomLayer()->convertToNodeSpace(*scene->coinCounterPosition());
    auto distance = [&] { return (target - bag->getPosition()).length(); };
    float before = distance();
    int frames = 0;
    // The limit turns a coin that does not arrive into a failed check instead of an endless loop.
    // It is generous: at 0.9 a frame, even 400 points shrink below 8 in 38 frames.
    while (bag->getParent() != nullptr && frames < 200) {
        step();
        ++frames;
        if (bag->getParent() != nullptr) {
            // Each frame leaves nine tenths of the distance, with one percent of slack for
            // rounding.
            EXPECT_NEAR(distance(), 0.9f * before, 0.01f * before);
            before = distance();
        }
    }
    EXPECT_EQ(bag->getParent(), nullptr);
    // Last seen within 8 points, coming from 8 or more.
    EXPECT_LT(before, 8.0f);
    // The frame before the last one seen was still at 8 points or more, so one step on it can be
    // no nearer than 0.9 * 8 = 7.2.
    EXPECT_GE(before, 0.9f * 8.0f - 0.01f);
    // Still 1: the arrival at the counter does not count the coin a second time.
    EXPECT_EQ(ZUGlobalData::getInstance()->_coins, 1);

    restart();
    RefPtr<BWRoom> bare = roomWith({{.type = kBag, .x = 10, .y = 10}});
    // This world has no HUD and so no counter to fly to. The coin is still credited to whoever
    // touched it, but after 30 frames it remains in the layer where it was.
    RefPtr<ZURecordingWorld> world(ZURecordingWorld::create(bare.get()));
    engine::Director::instance().runWithScene(world.get());
    RefPtr<ZUFakePlayer> taker(ZUFakePlayer::create());
    auto* lone = ZUTestRoom::objects<ZUObjectMoneyBag>(*world).at(0);
    const Vec2 at = lone->getPosition();
    lone->collidedWithPlayer(taker.get());
    step(30);
    EXPECT_EQ(lone->getParent(), world->roomLayer());
    EXPECT_EQ(lone->getPosition(), at);
    EXPECT_EQ(taker->_collected, std::vector<eZUCollectableItem>{kZUCollectableItemCoin});
}

// One throw of the ring's glove breaks three blocks in a row and flies on to the window's
// edge.
TEST_F(BlocksTest, TheRingsGloveBreaksEveryBlockOnItsWay) {
    RefPtr<BWRoom> room = roomWith({{.type = kPlain, .x = 12, .y = 20},
                                    {.type = kPlain, .x = 18, .y = 20},
                                    {.type = kPlain, .x = 24, .y = 20}});
    ZUGameScenePlay* scene = play(room.get(), 100);
    ZUObjectPlayer* player = scene->_player;
    // With the ring, punch() throws the glove, and _isPunching stays set for as long as it flies.
    // The loop below waits for that flag, again with a limit.
    player->_hasRing = true;
    player->punch();
    int frames = 0;
    while (player->_isPunching && frames < 100) {
        step();
        ++frames;
    }
    // The blocks stand at x = 192, 288 and 384, apart from each other, so a glove used up by its
    // first hit would leave two of them.
    EXPECT_EQ(all<ZUObjectPunchablePlain>(*scene).size(), 0u);
    EXPECT_EQ(_audio->effectCount(ZUObjectPunchDebris::kBreakSound), 3u);
    // From x 100 to the edge at 512, 8 points a frame.
    EXPECT_GT(frames, 45);
}

}  // namespace
