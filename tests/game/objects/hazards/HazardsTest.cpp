// Deadly hazards in running rooms at scale 1 (512 × 384), with the built sheet's pictures:
// how pools and showers size themselves from the grid, how flames, the circling flame and the
// plant move, the sizes of spikes, and who dies of what, through a fake player that notes
// each death and through the real hero of a play scene.
#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <set>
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
#include "objects/blocks/ZUObjectPunchablePlain.h"
#include "objects/hazards/ZUObjectDeathBoundFlame.h"
#include "objects/hazards/ZUObjectDeathBoundFlameCircle.h"
#include "objects/hazards/ZUObjectDeathBoundFlamePacing.h"
#include "objects/hazards/ZUObjectDeathBoundFloorPool.h"
#include "objects/hazards/ZUObjectDeathBoundPlant.h"
#include "objects/hazards/ZUObjectDeathBoundShower.h"
#include "objects/hazards/ZUObjectDeathBoundSpike.h"
#include "objects/terrain/ZUObjectPunchDebris.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScenePlay.h"
#include "state/ZUGlobalData.h"
#include "world/eZUObjectType.h"

using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using Desc = ZUTestRoom::Desc;

namespace {

constexpr int kBlock = kZUObjectType2x2;
constexpr int kPool = kZUObjectTypeDeathBoundFloorPool;
constexpr int kPlant = kZUObjectTypeDeathBoundPlant;
constexpr int kCircle = kZUObjectTypeDeathBoundFlameCircle;
constexpr int kSpike = kZUObjectTypeDeathBoundSpike;
constexpr int kFlame = kZUObjectTypeDeathBoundFlame;
constexpr int kRoofSpike = kZUObjectTypeDeathBoundRoofSpike;
constexpr int kShower = kZUObjectTypeDeathBoundShower;
constexpr int kWalkingFlame = kZUObjectTypeDeathBoundFlamePacing;
constexpr int kPlainBlock = kZUObjectTypePunchablePlain;

// Each test lays out a room, lets it run, finds the object by its class and then steps frame by
// frame. A cell is 16 points and the top edge of row r lies at y = -16 r, so column 6, row 10 has
// its top-left corner at (96, -160); the expected boxes below follow from this. Loops that build a
// room per case call restart() first, so that no case sees the room of the one before.
class HazardsTest : public ZUObjectFixture {
protected:
    // A room 32 wide and `rows` high of `objects`, run for one frame (see runRoom).
    RefPtr<ZURecordingWorld> run(std::initializer_list<Desc> objects, int rows = 24,
                                 const std::vector<Vec2>& solid = {},
                                 std::optional<Vec2> playerCell = {}) {
        // The frame run in here is the object's first, so moving objects have already taken one
        // step when a test gets the room. That is why some loops below count from frame 2.
        return runRoom(objects, rows, solid, playerCell);
    }

    // Both columns of a 2-wide object at `column`, rows `first` to `last`.
    static std::vector<Vec2> columnPair(int column, int first, int last) {
        // Both ends are included: columnPair(6, 22, 23) gives (6, 22), (7, 22), (6, 23) and (7,
        // 23), a floor two rows thick under a pool at column 6.
        std::vector<Vec2> cells;
        for (int row = first; row <= last; ++row) {
            cells.push_back(Vec2(float(column), float(row)));
            cells.push_back(Vec2(float(column + 1), float(row)));
        }
        return cells;
    }
};

// --- Floor pool ----------------------------------------------------------------------------

TEST_F(HazardsTest, APoolReachesDownItsLeftColumnToJustAboveTheLowestSolidCell) {
    // The depth is the lowest solid row of the left column minus the pool's row minus one: 19 - 10
    // - 1 = 8 in the first case, 23 - 16 - 1 = 6 over the thick floor and 11 - 10 - 1 = 0 with a
    // floor right below. With no solid cell it is the room's height minus the row, 20 - 10 = 10. A
    // pool whose own cell is solid has depth 0, not less.
    struct Case {
        const char* what;
        int rows;
        std::vector<Desc> before;  // objects laid out before the pool
        std::vector<Vec2> solid;
        std::optional<Vec2> playerCell;
        float poolRow;
        int depth;
        std::set<int> solidRows;  // own rows that the pool makes solid
    };
    const std::vector<Case> cases = {
        {"solid from row 14 to 19 of 20: the scan from the bottom meets row 19",
         20,
         {},
         columnPair(6, 14, 19),
         {},
         10,
         8,
         {5, 6, 7}},
        {"no solid cell below row 10: to the bottom of the room",
         20,
         {},
         {},
         {},
         10,
         10,
         {6, 7, 8, 9}},
        {"a floor two rows thick: down to its top",
         24,
         {},
         columnPair(6, 22, 23),
         {},
         16,
         6,
         {4, 5}},
        {"the player's cells are no floor", 20, {}, {}, Vec2(6, 15), 10, 10, {6, 7, 8, 9}},
        {"only the left column is looked at", 20, {}, {{7, 12}, {7, 19}}, {}, 10, 10, {6, 7, 8, 9}},
        {"a floor right under it leaves it empty", 20, {}, columnPair(6, 11, 11), {}, 10, 0, {}},
        {"placed in a solid cell it is empty too",
         20,
         {{.type = kBlock, .x = 6, .y = 9}},
         {},
         {},
         10,
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        // The room is put together by hand, not through run(), because the objects in `before`
        // must be laid out ahead of the pool and the pool's size is read once before it enters.
        RefPtr<BWRoom> room = ZUTestRoom::withObjects({});
        for (const Desc& d : c.before) {
            room->_objDescs.pushBack(ZUTestRoom::desc(d));
        }
        room->_objDescs.pushBack(
            ZUTestRoom::desc({.type = kPool, .x = 6, .y = c.poolRow, .textureIndex = 2}));
        // This inactive object in the last two columns and rows gives the room its 32 columns and
        // `rows` rows. Being inactive it adds no solid cell, so a pool with nothing beneath it
        // still runs to the bottom.
        room->_objDescs.pushBack(
            ZUTestRoom::desc({.x = 30, .y = float(c.rows - 2), .active = false}));
        RefPtr<ZURecordingWorld> scene = ZURecordingWorld::create(room.get());
        // The cells have to be solid before runWithScene(), since the pool measures its depth as
        // it enters the room. A cell made solid after that would not change the result.
        for (const Vec2& cell : c.solid) {
            scene->getSubBlock(cell)->_isSolid = true;
        }
        // The fake player is put on the grid below the pool before the scan runs. The depth must
        // come out as in the empty room, 10 and not 4.
        if (c.playerCell) {
            _fake->setGameSceneDelegate(scene.get());
            _fake->attachToGridAtCoord(*c.playerCell);
        }
        std::vector<ZUObjectDeathBoundFloorPool*> pools =
            ZUTestRoom::objects<ZUObjectDeathBoundFloorPool>(*scene);
        ASSERT_EQ(pools.size(), 1u);
        ZUObjectDeathBoundFloorPool* pool = pools[0];
        pool->_player = _fake.get();
        EXPECT_EQ(pool->sizeInSubBlocks(), Size(2, 1)) << "until it enters the room";
        engine::Director::instance().runWithScene(scene.get());
        step();

        EXPECT_EQ(pool->sizeInSubBlocks(), Size(2, float(c.depth)));
        EXPECT_EQ(pool->getScaleX(), 2.0f);
        EXPECT_EQ(pool->getLocalZOrder(), INT_MAX);
        if (c.depth > 0) {
            // Its top edge 6 points below the top of its row, one repeating tile at 2 points a
            // pixel over the whole pool.
            EXPECT_EQ(pool->getBoundingBox(),
                      Rect(96, -16 * c.poolRow - 6 - 16 * c.depth, 32, 16 * c.depth));
            // Texture size is counted before the scale of 2. At depth 8 the rectangle is 16 × 64
            // and covers a box of 32 × 128 points that starts at y = -160 - 6 - 128 = -294.
            EXPECT_EQ(pool->getTextureRect().size, Size(16, 8 * c.depth));
            EXPECT_EQ(pool->positionInSubBlocks(), Vec2(6, c.poolRow));
        }
        for (int row = 0; row < c.depth; ++row) {
            // The first solid own row is depth / 2 + 1, so the middle row itself stays open: depth
            // 8 gives rows 5 to 7, depth 10 gives 6 to 9 and depth 6 gives 4 and 5.
            EXPECT_EQ(pool->shouldAquireLocalSubBlockAsSolid(0, row), c.solidRows.count(row) > 0)
                << "own row " << row;
        }
    }
}

TEST_F(HazardsTest, APoolClaimsItsDepthOnceAndHoldsItsLowerHalfSolid) {
    RefPtr<ZURecordingWorld> scene =
        run({{.type = kPool, .x = 6, .y = 16, .textureIndex = 2}}, 24, columnPair(6, 22, 23));
    auto* pool = ZUTestRoom::firstObject<ZUObjectDeathBoundFloorPool>(*scene);
    ASSERT_EQ(pool->sizeInSubBlocks(), Size(2, 6));
    const std::vector<std::string> holes = ZUTestRoom::solidity(*scene);
    // The pool covers rows 16 to 21, and room row 20 is its own row 4, the first solid one at
    // depth 6.
    for (int row = 16; row < 22; ++row) {
        EXPECT_EQ(holes[row].substr(6, 2), row >= 20 ? "##" : "..") << row;
    }

    // Back in the room after the floor has gone: the depth stays, the cells come back.
    RefPtr<ZUObjectDeathBoundFloorPool> keep(pool);
    // `keep` holds the pool alive while it has no parent, so the same object can be added again
    // below.
    pool->removeFromParent();
    step();
    // With the left column cleared, a second measurement would run to the bottom of the room and
    // give 24 - 16 = 8 rows. A size still at 6 therefore proves that the depth is not measured
    // again, and the solid cells found afterwards can only be the pool's own.
    for (int row = 16; row < 24; ++row) {
        ZUTestRoom::cell(*scene, 6, row)->_isSolid = false;
    }
    scene->roomLayer()->addChild(pool);
    EXPECT_EQ(pool->sizeInSubBlocks(), Size(2, 6));
    // Row 21 is the pool's own row 5 and solid again; row 19 is its own row 3 and stays open.
    EXPECT_EQ(ZUTestRoom::solidity(*scene)[21].substr(6, 2), "##");
    EXPECT_EQ(ZUTestRoom::solidity(*scene)[19].substr(6, 2), "..");
}

TEST_F(HazardsTest, APoolShowsTheEdgeOfItsOwnLiquidAndOnlyLavaBobs) {
    struct Case {
        unsigned int index;
        const char* tile;
        const char* edge;
        bool bobs;
    } const cases[] = {
        {0, "LavaTile.png", "LavaTile_Top.png", true},
        {1, "SludgeTile.png", "SludgeTile_Top.png", false},
        {2, "BadWaterTile.png", "BadWaterTile_Top.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        restart();
        RefPtr<ZURecordingWorld> scene =
            run({{.type = kPool, .x = 6, .y = 16, .textureIndex = int(c.index)}}, 24,
                columnPair(6, 22, 23));
        auto* pool = ZUTestRoom::firstObject<ZUObjectDeathBoundFloorPool>(*scene);
        ASSERT_NE(pool->getTexture(), nullptr);
        // The texture rectangle grows with the depth and reaches past a single tile, so the
        // texture has to repeat both ways or the deeper rows would show only stretched edge
        // pixels.
        EXPECT_EQ(pool->getTexture()->wrapS(), engine::TextureWrap::Repeat);
        EXPECT_EQ(pool->getTexture()->wrapT(), engine::TextureWrap::Repeat);
        engine::Sprite* edge = pool->surfaceSprite();
        EXPECT_TRUE(shows(*edge, c.edge));
        // The edge is placed in the pool's own points, before the scale of 2: six rows of 8 give
        // 48, which is 96 points on the screen.
        EXPECT_EQ(edge->getPositionY(), 8 * 6) << "on the pool's top edge";

        float lowest = edge->getPositionY();
        float highest = lowest;
        float left = edge->getPositionX();
        float right = left;
        // Three seconds at 60 frames a second, following the extremes of both axes. A single later
        // position would not do, as the edge could be passing through its middle just then.
        for (int frame = 0; frame < 180; ++frame) {
            step();
            lowest = std::min(lowest, edge->getPositionY());
            highest = std::max(highest, edge->getPositionY());
            left = std::min(left, edge->getPositionX());
            right = std::max(right, edge->getPositionX());
        }
        EXPECT_GT(right - left, 4.0f) << "sways sideways";
        EXPECT_LT(right - left, 6.0f);
        // One comparison checks both ways: lava has to move up and down by more than 0.1, and the
        // other liquids must not.
        EXPECT_EQ(highest - lowest > 0.1f, c.bobs);

        // An index past the list changes neither the tile nor the edge.
        pool->setTextureIndex(3);
        EXPECT_TRUE(shows(*edge, c.edge));
        EXPECT_EQ(pool->_textureIndex, c.index);
    }

    // With no sheet the edge frames are missing: the pool fills its pit with a bare surface.
    restart();
    // The cache is emptied after the restart and before the room is built, so that the pool
    // already finds no edge frame when it is made.
    engine::SpriteFrameCache::instance().removeAll();
    RefPtr<ZURecordingWorld> scene =
        run({{.type = kPool, .x = 6, .y = 16, .textureIndex = 1}}, 24, columnPair(6, 22, 23));
    auto* pool = ZUTestRoom::firstObject<ZUObjectDeathBoundFloorPool>(*scene);
    EXPECT_EQ(pool->sizeInSubBlocks(), Size(2, 6));
    EXPECT_TRUE(pool->hasPicture()) << "the tile is a loose picture";
    EXPECT_FALSE(pool->surfaceSprite()->hasPicture());
    // Nothing is compared after these frames; the pool only has to keep running while its surface
    // has no picture to move.
    step(10);
}

TEST_F(HazardsTest, APoolKillsEvenTheInvincibleOnlyOnceSunkIntoItsFirstRow) {
    // Rows 16 to 21 over a floor at 22: the surface lies at y = -262, the inset contact box
    // reaches up to y = -271.6.
    RefPtr<ZURecordingWorld> scene =
        run({{.type = kPool, .x = 6, .y = 16, .textureIndex = 0}}, 24, columnPair(6, 22, 23));
    auto* pool = ZUTestRoom::firstObject<ZUObjectDeathBoundFloorPool>(*scene);
    // The limit is a full cell below the top of the pool's row: -256 - 16 = -272. The first two
    // heights lie 0.2 to either side of it, and -320 is the top of row 20, where the solid half
    // begins.
    struct Case {
        const char* what;
        float feet;
        bool dies;
    } const cases[] = {
        {"feet 15.8 below the top of its row: in its box, not sunk", -271.8f, false},
        {"feet 16.2 below: sunk into the first row", -272.2f, true},
        {"standing on the solid lower half", -320, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one room, so the deaths noted for the case before must go first.
        scene->_deaths.clear();
        feetAt(112, c.feet);
        // The boxes have to meet in each case, also in the one where he lives. Otherwise a missed
        // contact would pass for the depth check at work.
        ASSERT_TRUE(pool->contactBox().intersectsRect(_fake->getBoundingBox()));
        EXPECT_EQ(pool->collidedWithPlayer(_fake.get()), c.dies);
        // Each noted death carries a flag. It is true for the pool, which kills the invincible
        // too, and false for the walking flame tested further down.
        EXPECT_EQ(scene->_deaths, c.dies ? std::vector<bool>{true} : std::vector<bool>{});
    }
}

// --- Shower --------------------------------------------------------------------------------

TEST_F(HazardsTest, AShowerSpansItsRowToAWallAndGrowsDownToTheGround) {
    // The width is the first solid column to the right in the shower's own row minus its column: 9
    // - 4 = 5, with the second wall at column 12 ignored. The height is the ground row minus its
    // row: 12 - 2 = 10. Without either the room's edges count: 32 - 4 = 28 and 24 - 2 = 22.
    struct Case {
        const char* what;
        std::vector<Vec2> solid;
        int width;
        int maxHeight;
    } const cases[] = {
        {"to the wall at column 9, down to the ground at row 12",
         {{9, 2}, {4, 12}, {12, 2}},
         5,
         10},
        {"with neither: to the room's right edge and bottom", {}, 28, 22},
        {"a wall further down its row does not count", {{9, 5}}, 28, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        RefPtr<ZURecordingWorld> scene = run({{.type = kShower, .x = 4, .y = 2}}, 24, c.solid);
        auto* shower = ZUTestRoom::firstObject<ZUObjectDeathBoundShower>(*scene);
        EXPECT_EQ(shower->_maxHeight, c.maxHeight);
        // The width is final from the start, while the height begins at 2 rows and grows towards
        // _maxHeight.
        EXPECT_EQ(shower->sizeInSubBlocks(), Size(float(c.width), 2));
        EXPECT_EQ(shower->getLocalZOrder(), INT_MAX);
        EXPECT_EQ(shower->getOpacity(), 128);
        // Hung from the top-left corner of its cell, 2 points a pixel.
        EXPECT_EQ(shower->getBoundingBox(), Rect(64, -64, 16 * c.width, 32));
        // A shower claims no grid cells, unlike the pool, so it cannot serve as floor or wall
        // however far it reaches.
        EXPECT_TRUE(shower->_subBlocks.empty());
        ASSERT_NE(shower->frontSprite(), nullptr);
        EXPECT_EQ(shower->frontSprite()->getTextureRect().size.width, 8 * c.width);

        // A row about every 14 frames, the front gone once the stream reaches the ground.
        std::vector<int> growths;
        float height = 2;
        int frame = 0;
        // The tallest case needs 20 growths of at most 15 frames, about 300 in all. The limit of
        // 1000 only ends the loop when a shower stops growing too early, and the count of growths
        // then fails.
        while (shower->sizeInSubBlocks().height < float(c.maxHeight) && frame < 1000) {
            ASSERT_NE(shower->frontSprite(), nullptr);
            step();
            ++frame;
            const float now = shower->sizeInSubBlocks().height;
            // The stream may gain one row in a frame at most; a larger jump would also upset the
            // list of growth frames, which takes one entry per frame.
            ASSERT_LE(now - height, 1.0f);
            if (now > height) {
                growths.push_back(frame);
                height = now;
            }
        }
        ASSERT_EQ(int(growths.size()), c.maxHeight - 2);
        // Only the gaps between growths are checked. The first growth has no earlier one to
        // measure from, and run() has used up a frame before the count starts.
        for (size_t i = 1; i < growths.size(); ++i) {
            EXPECT_GE(growths[i] - growths[i - 1], 14);
            EXPECT_LE(growths[i] - growths[i - 1], 15);
        }
        // The front may still be there in the frame that reaches full height, so it is given one
        // more frame to go.
        step();
        EXPECT_EQ(shower->frontSprite(), nullptr);
        // Thirty frames are two full growth intervals, enough for another row to appear if the
        // height had no limit.
        step(30);
        EXPECT_EQ(shower->sizeInSubBlocks(), Size(float(c.width), float(c.maxHeight)));
    }
}

TEST_F(HazardsTest, AShowerInASolidCellIsEmptyAndOneLeavingTheRoomHasNoSize) {
    // The first object has the default type, a solid block, and covers the shower's own cell. The
    // search for a wall then ends where it starts, and the width is 0.
    RefPtr<ZURecordingWorld> scene = run({{.x = 4, .y = 2}, {.type = kShower, .x = 4, .y = 2}}, 24);
    auto* shower = ZUTestRoom::objects<ZUObjectDeathBoundShower>(*scene).at(0);
    EXPECT_EQ(shower->sizeInSubBlocks().width, 0);
    EXPECT_EQ(shower->getBoundingBox().size.width, 0) << "draws nothing";

    restart();
    scene = run({{.type = kShower, .x = 4, .y = 2}}, 24, {{9, 2}});
    shower = ZUTestRoom::firstObject<ZUObjectDeathBoundShower>(*scene);
    // Forty frames add a couple of rows, so the height compared after the return differs from the
    // starting 2.
    step(40);
    const float grown = shower->_growHeight;
    RefPtr<ZUObjectDeathBoundShower> keep(shower);
    shower->removeFromParent();
    EXPECT_EQ(shower->sizeInSubBlocks(), Size(0, 0));
    // Back in: measured again from its own cell, as tall as it had grown.
    scene->roomLayer()->addChild(shower);
    EXPECT_EQ(shower->sizeInSubBlocks(), Size(5, grown));
    // The left edge and the top are those of the first layout although the box is taller now: the
    // shower is hung from its corner again and not placed by its middle.
    EXPECT_EQ(shower->getBoundingBox().origin.x, 64);
    EXPECT_EQ(shower->getBoundingBox().maxY(), -32);
}

TEST_F(HazardsTest, AShowersContactBoxIsItsBoxGrownByANinthThenInset) {
    RefPtr<ZURecordingWorld> scene = run({{.type = kShower, .x = 4, .y = 2}}, 24, {{9, 2}});
    auto* shower = ZUTestRoom::firstObject<ZUObjectDeathBoundShower>(*scene);
    ASSERT_EQ(shower->getBoundingBox(), Rect(64, -64, 80, 32));
    // Grown: (60, -65.6) 88.9 × 35.6; its middle 80 %: (68.9, -62.0) 71.1 × 28.4.
    const Rect box = shower->contactBox();
    EXPECT_NEAR(box.origin.x, 68.889f, 1e-3f);
    EXPECT_NEAR(box.origin.y, -62.044f, 1e-3f);
    EXPECT_NEAR(box.size.width, 71.111f, 1e-3f);
    EXPECT_NEAR(box.size.height, 28.444f, 1e-3f);
}

// --- Flames and the plant ------------------------------------------------------------------

TEST_F(HazardsTest, AFlameTurnsItsPictureOnceItsTimerHasPassedASecond) {
    RefPtr<ZURecordingWorld> scene = run({{.type = kFlame, .x = 6, .y = 10}});
    auto* flame = ZUTestRoom::firstObject<ZUObjectDeathBoundFlame>(*scene);
    EXPECT_EQ(flame->getLocalZOrder(), 1);
    EXPECT_TRUE(shows(*flame, "Flame00.png"));
    // Sixty frames of 1/60 s add up to just under 1 s in floats: the timer passes it on the
    // 61st, and the turn (which resets it) takes a frame of its own.
    std::vector<int> turns;
    bool flipped = flame->isFlippedX();
    // Two hundred frames hold three turns, 62 frames apart, and end before a fourth. Only the gaps
    // are exact below, because run() has already spent a frame of the first wait.
    for (int frame = 1; frame <= 200; ++frame) {
        step();
        if (flame->isFlippedX() != flipped) {
            flipped = flame->isFlippedX();
            turns.push_back(frame);
        }
    }
    ASSERT_EQ(turns.size(), 3u);
    EXPECT_EQ(turns[1] - turns[0], 62);
    EXPECT_EQ(turns[2] - turns[1], 62);
}

TEST_F(HazardsTest, ACirclingFlameRunsClockwiseRoundACentreAboveItsStart) {
    RefPtr<ZURecordingWorld> scene = run({{.type = kCircle, .x = 10, .y = 14}});
    auto* flame = ZUTestRoom::firstObject<ZUObjectDeathBoundFlameCircle>(*scene);
    EXPECT_EQ(flame->getLocalZOrder(), 1);
    // The cells are noted now and compared after the full circle, to show that moving does not
    // make the flame claim others.
    const std::vector<ZUSubBlock*> cells(flame->_subBlocks.begin(), flame->_subBlocks.end());
    // One step has been taken: 1.5 to the left, the picture turned for a sideways step.
    const Vec2 start = flame->getPosition() + Vec2(1.5f, 0);
    EXPECT_NEAR(flame->getPositionY(), start.y, 1e-4f);
    EXPECT_TRUE(flame->isFlippedX());

    float left = start.x, right = start.x, top = start.y, bottom = start.y;
    int topFrame = 0;
    // The frame inside run() was the first, so this loop takes steps 2 to 251. That makes one
    // circle: 251 steps of 1.5 are 376.5 points, about 2π × 59.9.
    for (int frame = 2; frame <= 251; ++frame) {
        step();
        const Vec2 p = flame->getPosition();
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        if (p.y > top) {
            top = p.y;
            topFrame = frame;
        }
        // Frame 63 is a quarter of the way round. The flame is at its leftmost point there and no
        // longer moving sideways, so its picture is turned back.
        if (frame == 63) {
            EXPECT_FALSE(flame->isFlippedX()) << "heading straight up";
        }
    }
    // The steps are chords of the circle: its centre lies half a step left of the start.
    EXPECT_NEAR((right - left) / 2, 59.9f, 0.1f);
    // The first step already runs 1.5 to the left along a chord, and the centre stands over the
    // middle of that chord, 0.75 left of the start.
    EXPECT_NEAR((right + left) / 2, start.x - 0.75f, 0.1f);
    EXPECT_NEAR(top, start.y + 119.8f, 0.5f);
    EXPECT_NEAR(bottom, start.y, 0.5f);
    EXPECT_NEAR(topFrame, 126, 1) << "clockwise: left, up, then right";
    EXPECT_LT(flame->getPosition().distance(start), 0.5f) << "back after 251 frames";
    const std::vector<ZUSubBlock*> now(flame->_subBlocks.begin(), flame->_subBlocks.end());
    EXPECT_EQ(now, cells) << "it keeps the cells it was placed on";
}

TEST_F(HazardsTest, APlantSinksFirstAndTravels48PointsEachWayForEver) {
    RefPtr<ZURecordingWorld> scene = run({{.type = kPlant, .x = 10, .y = 16}});
    auto* plant = ZUTestRoom::firstObject<ZUObjectDeathBoundPlant>(*scene);
    EXPECT_EQ(plant->getLocalZOrder(), -1);
    EXPECT_EQ(plant->sizeInSubBlocks(), Size(2, 4));
    const float top = plant->_startPosition.y;
    // The plant's position is its middle: the top of row 16 at -256, less half of its four rows,
    // 32, gives -288.
    EXPECT_EQ(top, -16 * 16 - 32) << "taken where it was laid out";
    EXPECT_NEAR(plant->getPositionY(), top - 0.6f, 1e-4f) << "sinking from the first frame";

    // Turning points: down to 48 below the start (within a step), back up to it.
    std::vector<int> bottoms;
    float lowest = top;
    float highest = plant->getPositionY();
    float last = plant->getPositionY();
    bool sinking = true;
    // A bottom is the first frame that rises straight after a sinking one, so `sinking` and `last`
    // are updated only after the test. The bottoms come near frames 81 and 242, and a third would
    // fall just past 400.
    for (int frame = 2; frame <= 400; ++frame) {
        step();
        const float y = plant->getPositionY();
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        if (sinking && y > last) {
            bottoms.push_back(frame);
        }
        sinking = y < last;
        last = y;
    }
    // The plant turns after it has passed its limit, so it may overshoot by up to one step of 0.6
    // at either end. The extra 0.001 allows for rounding in the sums of floats.
    EXPECT_GE(lowest, top - 48 - 0.6f - 1e-3f);
    EXPECT_LE(lowest, top - 48 + 1e-3f);
    EXPECT_GE(highest, top - 1e-3f);
    EXPECT_LE(highest, top + 0.6f + 1e-3f);
    ASSERT_EQ(bottoms.size(), 2u);
    // 80 frames each way at 0.6 a frame, and a frame or so at each turn.
    EXPECT_GE(bottoms[1] - bottoms[0], 160);
    EXPECT_LE(bottoms[1] - bottoms[0], 162);

    // Leaving half sunk and coming back keeps the travel it started with.
    RefPtr<ZUObjectDeathBoundPlant> keep(plant);
    // It is taken out in the middle of its travel. If the start were read again on entering, the
    // whole range would slide downwards with each return.
    plant->removeFromParent();
    scene->roomLayer()->addChild(plant);
    EXPECT_EQ(plant->_startPosition.y, top);
}

// --- Spikes --------------------------------------------------------------------------------

TEST_F(HazardsTest, ASpikesSizeFollowsItsIndexAndItsPictureFitsIt) {
    struct Case {
        int index;
        Size cells;
        const char* frame;
    } const cases[] = {
        {0, {2, 3}, "GroundSpike00.png"},
        {1, {2, 2}, "GroundSpike01.png"},
        {7, {2, 3}, "GroundSpike00.png"},  // no such picture: the new spike's own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        restart();
        RefPtr<ZURecordingWorld> scene =
            run({{.type = kSpike, .x = 6, .y = 10, .textureIndex = c.index}});
        auto* spike = ZUTestRoom::firstObject<ZUObjectDeathBoundSpike>(*scene);
        EXPECT_EQ(spike->sizeInSubBlocks(), c.cells);
        EXPECT_TRUE(shows(*spike, c.frame));
        EXPECT_EQ(spike->getScaleX(), 1.0f) << "the picture is 16 points a cell";
        EXPECT_EQ(spike->getScaleY(), 1.0f);
        // At index 0 the three rows give Rect(96, -208, 32, 48): the top stays at row 10 and the
        // height goes downwards.
        EXPECT_EQ(spike->getBoundingBox(),
                  Rect(96, -160 - 16 * c.cells.height, 32, 16 * c.cells.height));
        // The spike is entered in each cell it covers, 6 or 4 of them, yet leaves them open, so
        // that a player can get into them and touch it.
        EXPECT_EQ(spike->_subBlocks.size(), size_t(c.cells.width * c.cells.height));
        EXPECT_EQ(ZUTestRoom::solidity(*scene)[10].substr(6, 2), "..") << "holds no floor";
    }
    // An index outside the list keeps a short spike short.
    ZUObjectDeathBoundSpike* spike = ZUObjectDeathBoundSpike::create();
    // Starting from the short spike tells two behaviours apart. If an unknown index fell back to
    // the first picture, the size would return to 2 × 3; keeping 2 × 2 shows that the index is
    // ignored.
    spike->setTextureIndex(1);
    spike->setTextureIndex(2);
    EXPECT_EQ(spike->sizeInSubBlocks(), Size(2, 2));
    EXPECT_TRUE(shows(*spike, "GroundSpike01.png"));
}

// --- Walking flame -------------------------------------------------------------------------

TEST_F(HazardsTest, AWalkingFlameWalksLikeAScorpionAndNothingHarmsIt) {
    // A ledge from column 4 to 15 on row 12; the flame starts on it at column 10.
    std::vector<Vec2> ledge;
    // The ledge runs from x = 64 to x = 256. The flame is two rows high, so at row 10 its feet are
    // on row 12.
    for (int column = 4; column <= 15; ++column) {
        ledge.push_back(Vec2(float(column), 12));
    }
    RefPtr<ZURecordingWorld> scene = run({{.type = kWalkingFlame, .x = 10, .y = 10}}, 24, ledge);
    auto* flame = ZUTestRoom::firstObject<ZUObjectDeathBoundFlamePacing>(*scene);
    EXPECT_EQ(flame->getLocalZOrder(), 1);
    EXPECT_EQ(flame->_paceSpeed, -1.0f);
    EXPECT_TRUE(flame->_subBlocks.size() > 0 && !ZUTestRoom::isSolid(*scene, 10, 10))
        << "it holds its cells without making them solid";

    // To and fro between the ends of the ledge, a point a frame, flickering as it goes.
    float left = flame->getPositionX();
    float right = left;
    int turns = 0;
    bool flickered = false;
    float speed = flame->_paceSpeed;
    // At a point a frame the flame needs at most 112 frames to the left end and 192 back to the
    // right one, so 400 frames hold two turns or more.
    for (int frame = 0; frame < 400; ++frame) {
        step();
        left = std::min(left, flame->getPositionX());
        right = std::max(right, flame->getPositionX());
        turns += flame->_paceSpeed != speed ? 1 : 0;
        speed = flame->_paceSpeed;
        flickered = flickered || shows(*flame, "Flame01.png");
        EXPECT_EQ(std::fabs(flame->_paceSpeed), 1.0f);
    }
    EXPECT_GE(turns, 2);
    EXPECT_GE(left, 4 * 16.0f) << "turned at the left end of the ledge";
    EXPECT_LE(right, 16 * 16.0f) << "and at the right end";
    EXPECT_TRUE(flickered);

    // A punch or a motorbike does nothing to it, and it kills the rider.
    const int score = ZUGlobalData::getInstance()->_score;
    // A false result means that the punch was not taken. The play-scene test below relies on this:
    // the same fist goes on to the block behind.
    EXPECT_FALSE(flame->gotPunched());
    RefPtr<ZUFakePlayer> bike(ZUFakePlayer::create(kZUObjectPlayerTypeMotorbike));
    EXPECT_TRUE(flame->collidedWithPlayer(bike.get()));
    EXPECT_EQ(scene->_deaths, std::vector<bool>{false});
    EXPECT_EQ(flame->_punchState, ZUObjectPunchable::kPunchStateIntact);
    // The description stays active, so a room built from it again has the flame once more; an
    // object broken for good would have cleared this.
    EXPECT_TRUE(flame->_objDesc->_isActive) << "still there after a restart";
    EXPECT_EQ(ZUGlobalData::getInstance()->_score, score);
    EXPECT_EQ(flame->getParent(), scene->roomLayer());
}

// The real hero's room over a floor on rows 22 and 23, with a plain block at column 20 and a
// walking flame in front of it.
TEST_F(HazardsTest, APunchPassesThroughAWalkingFlameAndAMotorbikeBurnsOnIt) {
    RefPtr<BWRoom> room = ZUTestRoom::withObjects(
        {{.type = kPlainBlock, .x = 20, .y = 20}, {.type = kWalkingFlame, .x = 17, .y = 20}});
    // Each floor block is two columns wide, so sixteen of them close the 32 columns.
    for (int x = 0; x < 32; x += 2) {
        room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = 22}));
    }
    room->_startupPlayerSubblockPosition = Vec2(4, 19);
    ZUGameScenePlay* scene = ZUGameScenePlay::sceneWithRoom(room.get());
    ASSERT_NE(scene, nullptr);
    engine::Director::instance().runWithScene(scene);
    step(2);
    auto flames = ZUTestRoom::objects<ZUObjectDeathBoundFlamePacing>(*scene);
    ASSERT_EQ(flames.size(), 1u);
    ZUObjectDeathBoundFlamePacing* flame = flames[0];
    // Across the flame and on into the block, as a fist would reach.
    const Rect fist(flame->getBoundingBox().minX(), -340, 64, 8);
    // The fist must really meet the flame first, or a broken block behind it would say nothing
    // about punches passing through.
    ASSERT_TRUE(fist.intersectsRect(flame->getBoundingBox()));
    EXPECT_TRUE(scene->playerPunchedRect(fist));
    EXPECT_EQ(ZUTestRoom::objects<ZUObjectPunchablePlain>(*scene).size(), 0u) << "broken";
    EXPECT_EQ(ZUTestRoom::objects<ZUObjectPunchDebris>(*scene).size(), 4u);
    EXPECT_EQ(flame->_punchState, ZUObjectPunchable::kPunchStateIntact);

    // The hero on a motorbike runs into it: the bike is lost, not a life.
    restart();
    room = ZUTestRoom::withObjects({{.type = kWalkingFlame, .x = 12, .y = 20}});
    for (int x = 0; x < 32; x += 2) {
        room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = 22}));
    }
    room->_startupPlayerSubblockPosition = Vec2(6, 19);
    room->_startupPlayerType = kZUObjectPlayerTypeMotorbike;
    scene = ZUGameScenePlay::sceneWithRoom(room.get());
    ASSERT_NE(scene, nullptr);
    engine::Director::instance().runWithScene(scene);
    step(2);
    ASSERT_EQ(scene->_player->_playerType, kZUObjectPlayerTypeMotorbike);
    const int lives = ZUGlobalData::getInstance()->_lives;
    flame = ZUTestRoom::objects<ZUObjectDeathBoundFlamePacing>(*scene).at(0);
    // The hero is put right on the flame, so the contact does not depend on how far he would have
    // ridden or where the flame has walked.
    scene->_player->setPosition(flame->getPosition());
    step(3);
    // For a rider the flame reports a death like any other, as the fake player's test shows. In
    // the play scene that death costs the bike, and the hero goes on as the standard type with his
    // lives unchanged.
    EXPECT_EQ(scene->_player->_playerType, kZUObjectPlayerTypeStandard);
    EXPECT_EQ(ZUGlobalData::getInstance()->_lives, lives);
    EXPECT_EQ(ZUTestRoom::objects<ZUObjectDeathBoundFlamePacing>(*scene).size(), 1u);
}

// --- Who dies of what ----------------------------------------------------------------------

// The real hero in a play scene over a floor on rows 22 and 23, with a gap under columns 10
// and 11 for a pool: every hazard kills him; only the pool kills him invincible too.
TEST_F(HazardsTest, EveryHazardKillsTheHeroAndOnlyThePoolKillsHimInvincible) {
    struct Case {
        const char* what;
        Desc hazard;
        bool killsInvincible;
    } const cases[] = {
        {"flame", {.type = kFlame, .x = 20, .y = 12}, false},
        {"circling flame", {.type = kCircle, .x = 20, .y = 12}, false},
        {"plant", {.type = kPlant, .x = 20, .y = 12}, false},
        {"spike", {.type = kSpike, .x = 20, .y = 12}, false},
        {"roof spike", {.type = kRoofSpike, .x = 20, .y = 12}, false},
        {"shower", {.type = kShower, .x = 20, .y = 12}, false},
        {"walking flame", {.type = kWalkingFlame, .x = 20, .y = 20}, false},
        {"pool, standing on its solid half", {.type = kPool, .x = 10, .y = 18}, true},
    };
    for (const Case& c : cases) {
        for (const bool invincible : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (invincible ? ", invincible" : ""));
            restart();
            RefPtr<BWRoom> room = ZUTestRoom::withObjects({c.hazard});
            for (int x = 0; x < 32; x += 2) {
                // Leaving out the block at x = 10 opens columns 10 and 11 down to the bottom of
                // the room. The pool at row 18 then measures 24 - 18 = 6 rows, and its solid half
                // starts at own row 4, level with the floor at row 22.
                if (x != 10) {
                    room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = 22}));
                }
            }
            room->_startupPlayerSubblockPosition = Vec2(2, 19);
            ZUGameScenePlay* scene = ZUGameScenePlay::sceneWithRoom(room.get());
            ASSERT_NE(scene, nullptr);
            engine::Director::instance().runWithScene(scene);
            step(2);
            ZUObjectPlayer* hero = scene->_player;
            // He has to be alive before he is moved, so that a death seen later comes from the
            // hazard and not from his starting place.
            ASSERT_TRUE(hero->isAlive());
            hero->setInvincible(invincible);
            // Found by its description: drawn in front or behind, it is not the first child.
            ZUObject* hazard = nullptr;
            for (ZUObject* object : ZUTestRoom::objects<ZUObject>(*scene)) {
                // The hazard was the first description given to the room and the floor blocks were
                // added after it, so index 0 is the hazard in each case.
                if (object->_objDesc == room->_objDescs[0]) {
                    hazard = object;
                }
            }
            ASSERT_NE(hazard, nullptr);
            const Rect box = hazard->getBoundingBox();
            const float a = hero->getAnchorPointInPoints().y;
            if (c.hazard.type == kPool) {
                ASSERT_EQ(hazard->sizeInSubBlocks(), Size(2, 6));
                ASSERT_TRUE(hazard->shouldAquireLocalSubBlockAsSolid(0, 4));
                // The centre of the gap is x = 176, and adding his anchor height puts his feet
                // exactly at -352, the top of row 22.
                hero->setPosition(Vec2(176, -22 * 16 + a));  // on row 22, the pool's own
            } else {
                // The hazards at row 12 hang in mid-air, so he is put at the middle of the box and
                // checked after a single frame, before a fall could carry him out of it.
                hero->setPosition(Vec2(box.midX(), box.midY()));
            }
            step();
            // He is alive in one combination only: invincible, and touching something other than
            // the pool.
            EXPECT_EQ(hero->isAlive(), invincible && !c.killsInvincible);
        }
    }
}

}  // namespace
