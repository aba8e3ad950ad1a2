// Trapdoors, the volcano wall and the castle groups in a running play scene at scale 1 (512 ×
// 384), with the built sheet's pictures: when and where the holders make their members, how
// a trapdoor sizes itself and falls away under the hero, how the groups move with a chain and
// what their removal takes along, and who dies of the golden column.
#include <initializer_list>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZUTestRoom.h"
#include "objects/castle/ZUGroupedObjects.h"
#include "objects/castle/ZUObjectChainGroupGoldenCastle.h"
#include "objects/castle/ZUObjectChainGroupSpikeGoldenCastle.h"
#include "objects/castle/ZUObjectSpikeGroupSilverCastle.h"
#include "objects/castle/ZUObjectTrapdoor.h"
#include "objects/castle/ZUObjectVolcanoPuzzlePiece.h"
#include "objects/hazards/ZUObjectDeathBoundRoofSpike.h"
#include "objects/puzzles/ZUObjectPunchablePuzzlePiece.h"
#include "objects/terrain/ZUObject2x2.h"
#include "objects/water/ZUObjectChain.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScenePlay.h"
#include "world/ZUGridView.h"
#include "world/eZUObjectType.h"

using engine::Rect;
using engine::RefPtr;
using engine::Vec2;
using Desc = ZUTestRoom::Desc;

namespace {

constexpr int kGround = kZUObjectType2x2;
constexpr int kTrapdoor = kZUObjectTypeTrapdoor;
constexpr int kVolcano = kZUObjectTypeVolcanoPuzzlePiece;
constexpr int kSilver = kZUObjectTypeSpikeGroupSilverCastle;
constexpr int kColumn = kZUObjectTypeChainGroupGoldenCastle;
constexpr int kSpikeRow = kZUObjectTypeChainGroupSpikeGoldenCastle;
constexpr int kChain = kZUObjectTypeChain;
constexpr int kTrigger = kZUObjectTypeFloorTrigger;
constexpr int kPiece = kZUObjectTypePunchablePuzzlePiece;

// The members of any of the five holders.
const ZUGroupedObjects& membersOf(ZUObject* holder) {
    if (auto* o = dynamic_cast<ZUObjectTrapdoor*>(holder)) {
        return o->_groupedObjects;
    }
    if (auto* o = dynamic_cast<ZUObjectVolcanoPuzzlePiece*>(holder)) {
        return o->_groupedObjects;
    }
    if (auto* o = dynamic_cast<ZUObjectSpikeGroupSilverCastle*>(holder)) {
        return o->_groupedObjects;
    }
    if (auto* o = dynamic_cast<ZUObjectChainGroupGoldenCastle*>(holder)) {
        return o->_groupedObjects;
    }
    return dynamic_cast<ZUObjectChainGroupSpikeGoldenCastle&>(*holder)._groupedObjects;
}

// What the holder runs once its entry delay has passed, called by hand.
void generate(ZUObject* holder) {
    if (auto* o = dynamic_cast<ZUObjectTrapdoor*>(holder)) {
        o->onEnterDelayed();
    } else if (auto* o = dynamic_cast<ZUObjectVolcanoPuzzlePiece*>(holder)) {
        o->generateGroupedObjects();
    } else if (auto* o = dynamic_cast<ZUObjectSpikeGroupSilverCastle*>(holder)) {
        o->generateGroupedObjects();
    } else if (auto* o = dynamic_cast<ZUObjectChainGroupGoldenCastle*>(holder)) {
        o->generateGroupedObjects();
    } else {
        dynamic_cast<ZUObjectChainGroupSpikeGoldenCastle&>(*holder).generateGroupedObjects();
    }
}

class CastleTest : public ZUGameTest {
protected:
    void setUpGame() override { useBuiltGameAtUnitScale(); }

    // A 32 × 24 room of `objects` over a floor of ground blocks on rows 22 and 23; the hero
    // starts on it at the left edge.
    static RefPtr<BWRoom> roomWith(std::initializer_list<Desc> objects) {
        RefPtr<BWRoom> room = ZUTestRoom::withObjects(objects);
        for (int x = 0; x < 32; x += 2) {
            room->_objDescs.pushBack(ZUTestRoom::desc({.type = kGround, .x = float(x), .y = 22}));
        }
        room->_startupPlayerSubblockPosition = Vec2(2, 19);
        return room;
    }

    // The room's play scene, running, with the cells `solid` marked first; no frame has run.
    static ZUGameScenePlay* enter(BWRoom* room, const std::vector<Vec2>& solid = {}) {
        ZUGameScenePlay* scene = ZUGameScenePlay::sceneWithRoom(room);
        for (const Vec2& cell : solid) {
            scene->getSubBlock(cell)->_isSolid = true;
        }
        engine::Director::instance().runWithScene(scene);
        return scene;
    }

    // The object built from the room's first description.
    static ZUObject* first(const ZUGameScene& scene) {
        return ZUTestRoom::firstObject<ZUObject>(scene);
    }

    // Each member's top-left cell, in the order the holder made them.
    static std::vector<Vec2> memberCells(ZUObject* holder) {
        std::vector<Vec2> cells;
        const ZUGroupedObjects& members = membersOf(holder);
        for (size_t i = 0; i < members.size(); ++i) {
            cells.push_back(members.at(i)->positionInSubBlocks());
        }
        return cells;
    }

    // Whether each member holds its four cells, solid for a block and not for a spike.
    static void expectWholeMembers(const ZUGameScene& scene, ZUObject* holder) {
        const ZUGroupedObjects& members = membersOf(holder);
        for (size_t i = 0; i < members.size(); ++i) {
            ZUObject* member = members.at(i);
            SCOPED_TRACE("member " + std::to_string(i));
            ASSERT_EQ(member->_subBlocks.size(), 4u);
            const Vec2 cell = member->positionInSubBlocks();
            const bool block = dynamic_cast<ZUObject2x2*>(member) != nullptr;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    EXPECT_EQ(ZUTestRoom::isSolid(scene, cell.x + dx, cell.y + dy), block);
                }
            }
        }
    }

    // Puts the hero's feet on row `row` with his centre at x = 16 × `column`.
    static void standAt(ZUGameScenePlay& scene, float column, float row) {
        ZUObjectPlayer* player = scene._player;
        player->setPosition(Vec2(16 * column, -16 * row + player->getAnchorPointInPoints().y));
        player->_velocityX = 0;
    }
};

// --- Members --------------------------------------------------------------------------------

// Each holder is invisible, holds no solid cell and makes its members once, on the frame after
// it enters (delay 0) or the one after that (0.0167 s): where, of which kind and index, shown
// at scale 1 on their own cells.
TEST_F(CastleTest, EachHolderMakesItsMembersOnceOnItsCellsAFrameOrTwoAfterEntering) {
    struct Case {
        const char* what;
        Desc holder;
        int frames;  // before the members are there
        std::vector<Vec2> cells;
        size_t blocks;  // the first `blocks` members are ground blocks, the rest roof spikes
        unsigned int blockIndex;
    } const cases[] = {
        {"trapdoor, to the room's edge",
         {.type = kTrapdoor, .x = 24, .y = 14, .textureIndex = 3},
         1,
         {{24, 14}, {26, 14}, {28, 14}, {30, 14}},
         4,
         3},
        {"trapdoor of invisible solid blocks",
         {.type = kTrapdoor, .x = 26, .y = 14, .textureIndex = 18},
         1,
         {{26, 14}, {28, 14}, {30, 14}},
         3,
         18},
        {"volcano piece",
         {.type = kVolcano, .x = 10, .y = 10, .textureIndex = 8},
         2,
         {{10, 10}, {12, 10}, {10, 12}, {12, 12}},
         4,
         8},
        {"silver spike group, bluish blocks whatever its index",
         {.type = kSilver, .x = 10, .y = 4, .textureIndex = 3},
         1,
         {{10, 4}, {12, 4}, {10, 6}, {12, 6}, {10, 8}, {12, 8}, {10, 10}, {12, 10}},
         6,
         ZUObjectSpikeGroupSilverCastle::kBlockTextureIndex},
        {"golden column, blocks of index 0 whatever its index",
         {.type = kColumn, .x = 10, .y = 4, .textureIndex = 5},
         2,
         {{10, 4}, {10, 6}, {10, 8}, {10, 10}, {10, 12}},
         5,
         0},
        {"golden spike row",
         {.type = kSpikeRow, .x = 4, .y = 10},
         2,
         {{4, 10}, {6, 10}, {8, 10}, {10, 10}, {12, 10}, {14, 10}, {16, 10}, {18, 10}},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        RefPtr<BWRoom> room = roomWith({c.holder});
        ZUGameScenePlay* scene = enter(room.get());
        ZUObject* holder = first(*scene);
        const std::vector<std::string> before = ZUTestRoom::solidity(*scene);
        for (int frame = 0; frame < c.frames; ++frame) {
            EXPECT_TRUE(membersOf(holder).empty()) << "frame " << frame;
            step();
        }
        EXPECT_EQ(holder->getOpacity(), 0);
        ASSERT_EQ(memberCells(holder), c.cells);
        expectWholeMembers(*scene, holder);
        std::vector<std::string> expected = before;
        for (size_t i = 0; i < c.blocks; ++i) {
            for (int dy = 0; dy < 2; ++dy) {
                expected[size_t(c.cells[i].y) + dy].replace(size_t(c.cells[i].x), 2, "##");
            }
        }
        EXPECT_EQ(ZUTestRoom::solidity(*scene), expected) << "the holder holds nothing solid";

        const ZUGroupedObjects& members = membersOf(holder);
        for (size_t i = 0; i < members.size(); ++i) {
            ZUObject* member = members.at(i);
            SCOPED_TRACE("member " + std::to_string(i));
            EXPECT_EQ(member->getParent(), scene->roomLayer());
            if (i < c.blocks) {
                EXPECT_EQ(typeid(*member), typeid(ZUObject2x2));
                EXPECT_EQ(member->_textureIndex, c.blockIndex);
                EXPECT_EQ(member->getOpacity(),
                          c.blockIndex == ZUObject2x2::kInvisibleTextureIndex ? 0 : 255);
            } else {
                EXPECT_EQ(typeid(*member), typeid(ZUObjectDeathBoundRoofSpike));
            }
            // Made by code, never fitted: the picture itself is 32 × 32.
            EXPECT_EQ(member->getScaleX(), 1.0f);
            EXPECT_EQ(member->getScaleY(), 1.0f);
            EXPECT_EQ(member->getBoundingBox(),
                      Rect(16 * c.cells[i].x, -16 * c.cells[i].y - 32, 32, 32));
        }

        // Later frames and a second entry (a room pushed over it and popped) keep them.
        const std::vector<Vec2> cells = memberCells(holder);
        const ZUObject* firstMember = members.at(0);
        step(10);
        engine::Director& director = engine::Director::instance();
        director.pushScene(engine::Scene::create());
        step();
        director.popScene();
        step(3);
        EXPECT_EQ(memberCells(holder), cells);
        EXPECT_EQ(members.at(0), firstMember);
        EXPECT_EQ(ZUTestRoom::objects<ZUObject2x2>(*scene).size(), 16 + c.blocks);
        expectWholeMembers(*scene, holder);
    }
}

// A call that comes after the holder has left its room makes nothing.
TEST_F(CastleTest, AHolderThatHasLeftItsRoomMakesNoMembers) {
    for (int type : {kTrapdoor, kVolcano, kSilver, kColumn, kSpikeRow}) {
        SCOPED_TRACE(type);
        restart();
        RefPtr<BWRoom> room = roomWith({{.type = type, .x = 10, .y = 4}});
        ZUGameScenePlay* scene = enter(room.get());
        RefPtr<ZUObject> holder(first(*scene));
        holder->removeFromParent();
        generate(holder.get());
        step(3);
        EXPECT_TRUE(membersOf(holder.get()).empty());
        EXPECT_EQ(ZUTestRoom::objects<ZUObject2x2>(*scene).size(), 16u);
    }
}

// A member over a solid cell claims what it can and the next goes on; moved, the members go
// bottom row first and left before right, each freeing its cells before it claims new ones,
// so a group lowered a row and a row moved a column left stay whole.
TEST_F(CastleTest, MembersAttachAsFarAsTheGridAllowsAndMoveInAnOrderThatKeepsThemWhole) {
    RefPtr<BWRoom> room = roomWith({{.type = kSilver, .x = 10, .y = 4}});
    ZUGameScenePlay* scene = enter(room.get(), {{12, 6}});
    step();
    auto* silver = dynamic_cast<ZUObjectSpikeGroupSilverCastle*>(first(*scene));
    ASSERT_NE(silver, nullptr);
    const ZUGroupedObjects& members = silver->_groupedObjects;
    ASSERT_EQ(members.size(), 8u);
    EXPECT_EQ(members.at(3)->_subBlocks.size(), 0u) << "its first cell was solid";
    EXPECT_EQ(members.at(4)->_subBlocks.size(), 4u) << "the next goes on";
    scene->getSubBlock(Vec2(12, 6))->_isSolid = false;

    struct Move {
        const char* what;
        Desc holder;
        Vec2 by;
    } const moves[] = {
        {"silver group down", {.type = kSilver, .x = 10, .y = 4}, {0, 1}},
        {"golden column down", {.type = kColumn, .x = 10, .y = 4}, {0, 1}},
        {"trapdoor left", {.type = kTrapdoor, .x = 10, .y = 14}, {-1, 0}},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        restart();
        RefPtr<BWRoom> r = roomWith({m.holder, {.type = kGround, .x = 16, .y = 14}});
        ZUGameScenePlay* s = enter(r.get());
        step(2);
        ZUObject* holder = first(*s);
        const std::vector<Vec2> before = memberCells(holder);
        ASSERT_FALSE(before.empty());
        // From the cell it was laid on: a trapdoor stands 0.1 point higher, in the row above.
        const Vec2 to = Vec2(m.holder.x, m.holder.y) + m.by;
        holder->setPositionInSubBlocks(to);
        std::vector<Vec2> expected;
        for (const Vec2& cell : before) {
            expected.push_back(cell + m.by);
        }
        EXPECT_EQ(memberCells(holder), expected);
        expectWholeMembers(*s, holder);
    }

    // The volcano piece keeps its blocks on its own cells.
    restart();
    RefPtr<BWRoom> v = roomWith({{.type = kVolcano, .x = 10, .y = 10}});
    ZUGameScenePlay* s = enter(v.get());
    step(2);
    auto* volcano = dynamic_cast<ZUObjectVolcanoPuzzlePiece*>(first(*s));
    ASSERT_NE(volcano, nullptr);
    volcano->alignGroupedObjects(Vec2(20, 4));
    EXPECT_EQ(memberCells(volcano), (std::vector<Vec2>{{10, 10}, {12, 10}, {10, 12}, {12, 12}}));
    expectWholeMembers(*s, volcano);
}

// --- Trapdoors ------------------------------------------------------------------------------

// From a 2 × 2 holder to the next wall of its row, looked for from the second column past it:
// a wall right next to it is grown over, and the block there claims what it can.
TEST_F(CastleTest, ATrapdoorWidensToTheNextWallPastTheCellBesideIt) {
    struct Case {
        const char* what;
        std::vector<Vec2> solid;  // of row 16, before the room runs
        float width;
        std::vector<float> columns;
    } const cases[] = {
        {"the wall four columns right: two blocks", {{8, 16}}, 4, {4, 6}},
        {"the wall at column 11: 7 rounded down to 6", {{11, 16}}, 6, {4, 6, 8}},
        {"the wall three columns right: one block", {{7, 16}}, 2, {4}},
        {"the wall beside it is passed over", {{6, 16}, {9, 16}}, 4, {4, 6}},
        {"no wall: to the room's edge",
         {},
         28,
         {4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        RefPtr<BWRoom> room = roomWith({{.type = kTrapdoor, .x = 4, .y = 16}});
        ZUGameScenePlay* scene = enter(room.get(), c.solid);
        step();
        auto* trapdoor = dynamic_cast<ZUObjectTrapdoor*>(first(*scene));
        ASSERT_NE(trapdoor, nullptr);
        EXPECT_EQ(trapdoor->sizeInSubBlocks(), engine::Size(c.width, 2));
        EXPECT_EQ(trapdoor->getBoundingBox(), Rect(64, -288 + 0.1f, 16 * c.width, 32))
            << "left edge kept, raised 0.1 over its blocks";
        std::vector<float> columns;
        for (const Vec2& cell : memberCells(trapdoor)) {
            columns.push_back(cell.x);
            EXPECT_EQ(cell.y, 16);
        }
        EXPECT_EQ(columns, c.columns);
    }
    // The block over the wall beside it holds nothing (its first cell was taken); the next
    // is whole.
    restart();
    RefPtr<BWRoom> room = roomWith({{.type = kTrapdoor, .x = 4, .y = 16}});
    ZUGameScenePlay* scene = enter(room.get(), {{6, 16}, {9, 16}});
    step();
    const ZUGroupedObjects& members = membersOf(first(*scene));
    EXPECT_EQ(members.at(0)->_subBlocks.size(), 4u);
    EXPECT_EQ(members.at(1)->_subBlocks.size(), 0u);
}

// The hero over the middle half springs it: block i leaves |⌊n ÷ 2⌋ − i| tenths of a second
// after, the middle one on the next frame, and he falls through the gap. Over the outer
// quarters nothing happens.
TEST_F(CastleTest, TheHeroOverTheMiddleHalfSpringsItAndTheBlocksLeaveFromTheMiddleOut) {
    struct Case {
        const char* what;
        float wall;                    // column of row 16
        float centre;                  // the hero's, in columns
        std::vector<int> leaveFrames;  // of each block, counted from the frame of contact
    } const cases[] = {
        {"two blocks", 8, 6, {6, 1}},
        {"three blocks", 11, 7, {6, 1, 6}},
        {"one block", 7, 5, {1}},
        {"five blocks, just inside the middle half", 15, 6.6f, {12, 6, 1, 6, 12}},
        {"the outer quarter", 8, 4.9f, {}},
        {"the other outer quarter", 8, 7.1f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        RefPtr<BWRoom> room = roomWith(
            {{.type = kTrapdoor, .x = 4, .y = 16}, {.type = kGround, .x = c.wall, .y = 16}});
        ZUGameScenePlay* scene = enter(room.get());
        step(2);
        auto* trapdoor = dynamic_cast<ZUObjectTrapdoor*>(first(*scene));
        ASSERT_NE(trapdoor, nullptr);
        const ZUGroupedObjects& members = membersOf(trapdoor);
        standAt(*scene, c.centre, 16);
        std::vector<int> left(members.size(), 0);
        int contact = 0;
        for (int frame = 1; frame <= 60; ++frame) {
            step();
            if (contact == 0 && trapdoor->_isSprung) {
                contact = frame;
            }
            for (size_t i = 0; i < members.size(); ++i) {
                if (left[i] == 0 && members.at(i)->getParent() == nullptr) {
                    left[i] = frame - contact;
                    EXPECT_FALSE(
                        ZUTestRoom::isSolid(*scene, members.at(i)->positionInSubBlocks().x, 16));
                }
            }
        }
        if (c.leaveFrames.empty()) {
            EXPECT_FALSE(trapdoor->_isSprung);
            EXPECT_EQ(left, std::vector<int>(members.size(), 0)) << "all still there";
            EXPECT_TRUE(scene->_player->isOnFloor());
            continue;
        }
        EXPECT_TRUE(trapdoor->_isSprung);
        EXPECT_EQ(left, c.leaveFrames);
        EXPECT_LT(scene->_player->getPositionY(), -16 * 18) << "he fell through";
    }
}

// Sprung once, even with no blocks: blocks made after that never fall.
TEST_F(CastleTest, ATrapdoorSpringsOnceEvenWithNoBlocks) {
    RefPtr<BWRoom> room = roomWith({{.type = kTrapdoor, .x = 4, .y = 16}});
    ZUGameScenePlay* scene = enter(room.get(), {{8, 16}});
    auto* trapdoor = dynamic_cast<ZUObjectTrapdoor*>(first(*scene));
    ASSERT_NE(trapdoor, nullptr);
    ASSERT_TRUE(membersOf(trapdoor).empty());
    standAt(*scene, 5, 16);  // the middle of its first 2 × 2 cells
    EXPECT_TRUE(trapdoor->collidedWithPlayer(scene->_player));
    EXPECT_TRUE(trapdoor->_isSprung);
    standAt(*scene, 1, 22);
    step(2);
    ASSERT_EQ(membersOf(trapdoor).size(), 2u);
    standAt(*scene, 6, 16);
    step(30);
    EXPECT_NE(membersOf(trapdoor).at(0)->getParent(), nullptr);
    EXPECT_NE(membersOf(trapdoor).at(1)->getParent(), nullptr);
    EXPECT_TRUE(scene->_player->isOnFloor());
}

// --- Removal, chains and the golden column ---------------------------------------------------

// Whatever removes the volcano piece takes its four blocks; any other holder leaves its
// members standing.
TEST_F(CastleTest, RemovingTheVolcanoPieceTakesItsBlocksAndOtherHoldersLeaveTheirs) {
    struct Case {
        const char* what;
        int holder;
        const char* remover;
        bool membersGo;
    } const cases[] = {
        {"a floor trigger on the volcano piece", kVolcano, "trigger", true},
        {"a floor trigger on the silver group", kSilver, "trigger", false},
        {"a punched chain holding the volcano piece", kVolcano, "chain", true},
        {"a puzzle chain past its last piece to the volcano piece", kVolcano, "puzzle", true},
        {"a puzzle chain past its last piece to the golden column", kColumn, "puzzle", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        const std::string remover = c.remover;
        // The holder stands on the floor at (20, y), its bottom on row 21.
        const float y = c.holder == kVolcano ? 18 : c.holder == kSilver ? 14 : 12;
        RefPtr<BWRoom> room = roomWith({
            {.type = c.holder, .x = 20, .y = y},
            remover == "trigger" ? Desc{.type = kTrigger, .x = 8, .y = 20, .partner = {20, y}}
            : remover == "chain" ? Desc{.type = kChain, .x = 20, .y = 2, .partner = {20, y}}
                                 : Desc{.type = kPiece, .x = 8, .y = 12, .partner = {20, y}},
        });
        ZUGameScenePlay* scene = enter(room.get());
        step(2);
        RefPtr<ZUObject> holder(first(*scene));
        const ZUGroupedObjects& members = membersOf(holder.get());
        ASSERT_FALSE(members.empty());
        // The cells of columns 20-23 from the holder's top row down to the floor.
        const auto region = [&] {
            std::vector<std::string> rows = ZUTestRoom::solidity(*scene);
            std::vector<std::string> cells;
            for (size_t row = size_t(y); row < 22; ++row) {
                cells.push_back(rows[row].substr(20, 4));
            }
            return cells;
        };
        const std::vector<std::string> standing = region();
        if (remover == "trigger") {
            standAt(*scene, 9, 20);
            step(2);
        } else if (remover == "chain") {
            EXPECT_TRUE(scene->playerPunchedRect(Rect(16 * 20 + 8, -16 * 3, 8, 8)));
        } else {
            EXPECT_TRUE(ZUTestRoom::objects<ZUObjectPunchablePuzzlePiece>(*scene)[0]->gotPunched());
        }
        step();
        EXPECT_EQ(holder->getParent(), nullptr) << "the holder is gone";
        for (size_t i = 0; i < members.size(); ++i) {
            EXPECT_EQ(members.at(i)->getParent() == nullptr, c.membersGo) << "member " << i;
        }
        if (c.membersGo) {
            EXPECT_EQ(region(), std::vector<std::string>(size_t(22 - y), "...."));
        } else {
            EXPECT_EQ(region(), standing) << "as solid as they stood";
        }
    }
}

// Hung on a chain, the silver group comes down as a whole with its spikes at the bottom, and
// stops where the chain stops: on the floor, or when the chain is punched.
TEST_F(CastleTest, ASilverGroupOnAChainDescendsSpikesFirstAndStopsWithTheChain) {
    for (const bool punched : {false, true}) {
        SCOPED_TRACE(punched ? "punched" : "to the floor");
        restart();
        RefPtr<BWRoom> room = roomWith({{.type = kChain, .x = 20, .y = 2, .partner = {20, 4}},
                                        {.type = kSilver, .x = 20, .y = 4}});
        ZUGameScenePlay* scene = enter(room.get());
        auto* chain = dynamic_cast<ZUObjectChain*>(first(*scene));
        ASSERT_NE(chain, nullptr);
        RefPtr<ZUObject> silver(chain->_entangledObject);
        ASSERT_NE(dynamic_cast<ZUObjectSpikeGroupSilverCastle*>(silver.get()), nullptr);
        int previous = 4;
        for (int frame = 0; frame < 200; ++frame) {
            step();
            const int row = int(silver->positionInSubBlocks().y);
            ASSERT_GE(row, previous) << "frame " << frame;
            previous = row;
            if (frame < 2) {
                continue;
            }
            const std::vector<Vec2> cells = memberCells(silver.get());
            ASSERT_EQ(cells.size(), 8u);
            for (size_t i = 0; i < 8; ++i) {
                const Vec2 expected(20 + 2 * float(i % 2), float(row) + 2 * float(i / 2));
                ASSERT_EQ(cells[i], expected) << "member " << i << " at frame " << frame;
            }
        }
        EXPECT_GT(previous, 6) << "it came down";
        expectWholeMembers(*scene, silver.get());
        const std::vector<Vec2> cells = memberCells(silver.get());
        if (punched) {
            EXPECT_TRUE(scene->playerPunchedRect(Rect(16 * 20 + 8, -16 * 3, 8, 8)));
            EXPECT_EQ(chain->_entangledObject, nullptr);
            EXPECT_EQ(silver->getParent(), nullptr);
        }
        step(punched ? 200 : 300);
        if (punched) {
            EXPECT_EQ(memberCells(silver.get()), cells) << "the members stay where they were";
        } else {
            EXPECT_EQ(silver->positionInSubBlocks(), Vec2(20, 14)) << "on the floor";
        }
        expectWholeMembers(*scene, silver.get());
    }
}

// The golden column's box, the whole 2 × 10 cells, kills: standing on it, or in its place
// once its blocks are gone. The same blocks laid as ground are only ground.
TEST_F(CastleTest, TheGoldenColumnKillsThroughItsWholeBoxAndItsBlocksAreGround) {
    struct Case {
        const char* what;
        bool column;
        bool blocksGone;
        float feetRow;
        bool dies;
    } const cases[] = {
        {"standing on the column", true, false, 12, true},
        {"inside its box with its blocks gone", true, true, 22, true},
        {"standing on the same blocks as ground", false, false, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        RefPtr<BWRoom> room;
        if (c.column) {
            room = roomWith({{.type = kColumn, .x = 20, .y = 12}});
        } else {
            room = roomWith({{.type = kGround, .x = 20, .y = 12},
                             {.type = kGround, .x = 20, .y = 14},
                             {.type = kGround, .x = 20, .y = 16},
                             {.type = kGround, .x = 20, .y = 18},
                             {.type = kGround, .x = 20, .y = 20}});
        }
        ZUGameScenePlay* scene = enter(room.get());
        step(2);
        if (c.blocksGone) {
            const ZUGroupedObjects& members = membersOf(first(*scene));
            for (size_t i = 0; i < members.size(); ++i) {
                members.at(i)->removeFromParent();
            }
        }
        standAt(*scene, 21, c.feetRow);
        step(2);
        EXPECT_EQ(scene->_player->isAlive(), !c.dies);
    }
}

}  // namespace
