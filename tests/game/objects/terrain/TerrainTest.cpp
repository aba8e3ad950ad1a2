/*
 * Checks how terrain pieces look, which cells they make solid, when a block kills a vehicle, and
 * how broken blocks scatter fragments. Most tests build a small room from object descriptions,
 * fetch the object they need and compare its state with a table of cases. The vehicle test instead
 * calls the collision handler directly and reads the deaths recorded by the world. The last test
 * runs frames through the director, because a fragment's motion and removal happen only as frames
 * pass. Cells are 16 points wide and y grows upward, so row r starts at y = -16 × r.
 */
#include <climits>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/scenes/RoomFixture.h"
#include "game/support/ZUFakePlayer.h"
#include "game/support/ZURecordingWorld.h"
#include "game/support/ZUTestRoom.h"
#include "objects/ZUObject.h"
#include "objects/terrain/ZUObject2x2.h"
#include "objects/terrain/ZUObjectGrassFloor.h"
#include "objects/terrain/ZUObjectPunchDebris.h"
#include "objects/terrain/ZUObjectSquareCorner.h"

using engine::ColorRGB;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace {

class TerrainTest : public RoomFixture {
protected:
    static std::vector<ZUObjectPunchDebris*> fragments(const ZUGameScene& scene) {
        return ZUTestRoom::objects<ZUObjectPunchDebris>(scene);
    }
};

// Each row builds a room with one object at cell (0, 0). An index can select a picture, which is
// shown with a white tint, or a tint over the default picture. An index that does neither leaves
// the look of index 0, as 8 and 19 do for the block and 18 does for the corner.
TEST_F(TerrainTest, TextureIndicesPickAPictureOrATintAndIndex18HidesASolidBlock) {
    struct Case {
        int type;
        int index;
        std::string frame;
        ColorRGB color;
        uint8_t opacity;
    };
    const ColorRGB first(255, 170, 85);  // index 0 of the block and the corner
    const std::vector<Case> cases = {
        {1, 0, "Ground0.png", first, 255},
        {1, 1, "GroundBrownWithGrass.png", ColorRGB::white(), 255},
        {1, 4, "Ground0.png", {255, 20, 50}, 255},
        {1, 8, "Ground0.png", first, 255},  // no such picture here: nothing changes
        {1, 16, "Ground0.png", {255, 255, 0}, 255},
        {1, 18, "Ground0.png", {0, 0, 0}, 0},
        {1, 19, "Ground0.png", first, 255},  // past the list
        {3, 0, "SquareCorner0.png", first, 255},
        {3, 3, "SquareCorner0.png", {100, 50, 25}, 255},
        {3, 4, "SquareCornerBrownWithGrass.png", ColorRGB::white(), 255},
        {3, 18, "SquareCorner0.png", first, 255},
        {19, 0, "GrassTexture.png", ColorRGB::white(), 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " index " << c.index);
        RefPtr<ZUGameScene> s = scene(room({{c.type, 0, 0, c.index}}));
        ZUObject* object = ZUTestRoom::firstObject<ZUObject>(*s);
        EXPECT_TRUE(shows(*object, c.frame));
        EXPECT_EQ(object->getColor(), c.color);
        EXPECT_EQ(object->getOpacity(), c.opacity);
        // Row 1 is probed because grass is open in its top row, so row 0 would fail for type 19.
        // The block with opacity 0 must pass here too.
        EXPECT_TRUE(s->getSubBlock(Vec2(0, 1))->_isSolid) << "visible or not, it is solid";
    }
}

TEST_F(TerrainTest, GrassIsOpenAtTheTopAndDrawnInFrontOfEverything) {
    // The grass covers columns 0 and 1, open in row 0 and solid in rows 1 and 2. The block at (1,
    // 0) overlaps it on purpose, while the one at (4, 0) stands clear and gets its four cells.
    RefPtr<ZUGameScene> s = scene(room({{19, 0, 0}, {1, 1, 0}, {1, 4, 0}}));
    // The first block took the grass's open cell (1, 0) and (2, 0), then met the solid
    // grass row and stopped.
    EXPECT_EQ(solidity(*s), (std::vector<std::string>{".##.##", "##..##", "##...."}));
    engine::Director::instance().runWithScene(s);
    const auto& children = s->roomLayer()->getChildren();
    ASSERT_EQ(children.size(), 3u);
    // The grass is described first yet must come last among the children, so its place follows
    // from its z order and not from the order of creation.
    EXPECT_NE(dynamic_cast<ZUObjectGrassFloor*>(children.back()), nullptr);
    EXPECT_EQ(children.back()->getLocalZOrder(), INT_MAX);
}

TEST_F(TerrainTest, AVehicleRunningIntoTheLeftFaceOfABlockDies) {
    RefPtr<ZURecordingWorld> s = ZURecordingWorld::create(room({{1, 30, 22, 18}}));
    ZUObject2x2* block = ZUObject2x2::create();
    block->setGameSceneDelegate(s);
    block->setPositionInSubBlocks(Vec2(10, 10));
    ASSERT_EQ(block->getPosition(), Vec2(176, -176));  // top edge at y = -160
    struct Case {
        const char* what;
        int form;
        Vec2 position;  // the 32 × 32 player's centre
        bool dies;
    };
    // The block spans x 160 to 192 with its centre at 176. A player at x = 150 reaches 166 and
    // overlaps the left half; at 160 he reaches exactly 176, which no longer counts, and at 159.5
    // he reaches 175.5, which does. Vertically, a centre at -146 puts his feet at -162, 2 points
    // into the top and still a landing, while -147 makes it 3 and kills a motorbike.
    const std::vector<Case> cases = {
        {"motorbike at the left face", kZUObjectPlayerTypeMotorbike, {150, -170}, true},
        {"boat at the left face", kZUObjectPlayerTypeBoat, {150, -170}, true},
        {"motorbike 1 pt into the top", kZUObjectPlayerTypeMotorbike, {150, -145}, false},
        {"motorbike 2 pt into the top", kZUObjectPlayerTypeMotorbike, {150, -146}, false},
        {"motorbike 3 pt into the top", kZUObjectPlayerTypeMotorbike, {150, -147}, true},
        {"motorbike reaching the right half", kZUObjectPlayerTypeMotorbike, {160, -170}, false},
        {"motorbike just left of the centre", kZUObjectPlayerTypeMotorbike, {159.5f, -170}, true},
        {"on foot", kZUObjectPlayerTypeStandard, {150, -170}, false},
        {"swimming", kZUObjectPlayerTypeWater, {150, -170}, false},
        {"copter", kZUObjectPlayerTypeCopter, {150, -170}, false},
        {"falling into water", kZUObjectPlayerTypeWaterFalling, {150, -170}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s->_deaths.clear();
        ZUFakePlayer* other = ZUFakePlayer::create(eZUObjectPlayerType(c.form));
        other->setPosition(c.position);
        // The handler returns true whether or not the player dies, so the recorded deaths are what
        // tells the cases apart.
        EXPECT_TRUE(block->collidedWithPlayer(other));
        EXPECT_EQ(s->_deaths.size(), c.dies ? 1u : 0u);
    }
    // A null player gets the same return value and no death. The list is not cleared first, which
    // works because the last row of the table expects no death; a deadly row added at the end
    // would break this check.
    EXPECT_TRUE(block->collidedWithPlayer(nullptr));
    EXPECT_TRUE(s->_deaths.empty());
}

TEST_F(TerrainTest, ABrokenBlockLeavesFragmentsAtItsCornersInsideTheRoom) {
    struct Case {
        const char* what;
        Vec2 cell;
        bool keepInsideRoom;
        std::vector<Vec2> fragmentCells;
    };
    // Fragments are listed top left, top right, bottom left, bottom right, two cells apart, and
    // compared in that order. In a 32 × 24 room a corner at column 32 or row 24 lies outside: a
    // block at (4, 22) would put its lower pair in row 24, so two remain.
    const std::vector<Case> cases = {
        {"inside", {10, 10}, true, {{10, 10}, {12, 10}, {10, 12}, {12, 12}}},
        {"lower row in the last row", {4, 22}, true, {{4, 22}, {6, 22}}},
        {"right column in the last column", {30, 4}, true, {{30, 4}, {30, 6}}},
        {"bottom-right corner", {30, 22}, true, {{30, 22}}},
        {"punchables keep every fragment",
         {30, 22},
         false,
         {{30, 22}, {32, 22}, {30, 24}, {32, 24}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        _audio->clearCalls();
        // The second object at (30, 22) keeps the room 32 × 24 wherever the block under test
        // stands, so the edges in the table hold for each case.
        RefPtr<ZUGameScene> s = scene(room({{1, c.cell.x, c.cell.y, 9}, {2, 30, 22}}));
        auto* block = ZUTestRoom::firstObject<ZUObject>(*s);
        if (c.keepInsideRoom) {
            block->playDebrisAnimation();
        } else {
            ZUObjectPunchDebris::scatterFragmentsOf(block, false);
        }
        std::vector<ZUObjectPunchDebris*> found = fragments(*s);
        ASSERT_EQ(found.size(), c.fragmentCells.size());
        for (size_t i = 0; i < found.size(); ++i) {
            SCOPED_TRACE(i);
            ZUObjectPunchDebris* fragment = found[i];
            const Vec2 cell = c.fragmentCells[i];
            EXPECT_EQ(fragment->getPosition(), Vec2(16 * cell.x, -16 * cell.y));
            // The left pair flies left and the right pair flies right; both start with no vertical
            // speed.
            EXPECT_EQ(fragment->_velocityX, cell.x == c.cell.x ? -2.0f : 2.0f);
            EXPECT_EQ(fragment->_velocityY, 0.0f);
            EXPECT_EQ(fragment->getScale(), 0.25f);
            EXPECT_TRUE(fragment->isFrameDisplayed(block->getSpriteFrame()));
            EXPECT_EQ(fragment->getColor(), ColorRGB(0, 25, 180));
            EXPECT_EQ(fragment->getOpacity(), 191);
        }
        EXPECT_EQ(_audio->effectCount(ZUObjectPunchDebris::kBreakSound), 1u);
        ASSERT_TRUE(_audio->lastEffect().has_value());
        EXPECT_FALSE(_audio->lastEffect()->loop);
        EXPECT_EQ(_audio->lastEffect()->gain, 1.0f);
        EXPECT_TRUE(block->_isAttachedToGrid) << "breaking leaves the block itself alone";
    }
}

TEST_F(TerrainTest, FragmentsOfABlockWithoutAPictureKeepHalfScale) {
    // The cache must be emptied before the room is built, so that the block finds no picture. Its
    // fragment then has scale 0.5 instead of the 0.25 of a block with one.
    engine::SpriteFrameCache::instance().removeAll();
    RefPtr<ZUGameScene> s = scene(room({{1, 4, 4}}));
    auto* block = ZUTestRoom::firstObject<ZUObject>(*s);
    ASSERT_FALSE(block->hasPicture());
    block->playDebrisAnimation();
    std::vector<ZUObjectPunchDebris*> found = fragments(*s);
    ASSERT_EQ(found.size(), 1u) << "a 6 × 6 room keeps only the corner at (4, 4)";
    EXPECT_EQ(found[0]->getScale(), 0.5f);
}

TEST_F(TerrainTest, AFragmentFallsAndSpinsEachFrameUntilItLeavesTheScreen) {
    engine::Director& director = engine::Director::instance();
    director.setDesignSize(Size(512, 384));  // scale 1: the screen is rows 0 to 23
    RefPtr<ZUGameScene> s = scene(room({{2, 30, 22}}));
    director.runWithScene(s);
    RefPtr<ZUObjectPunchDebris> fragment = ZUObjectPunchDebris::create();
    fragment->_velocityX = 2.0f;
    s->attachObject(fragment, Vec2(10, 23));  // 32 × 32, centred on the bottom row's corner
    const Vec2 start = fragment->getPosition();

    // Speeds change before the fragment moves. Sideways speed shrinks by a tenth a frame, 2 to 1.8
    // to 1.62, which adds up to 3.42 points. Downward speed grows by 0.745 a frame, so two frames
    // drop it 0.745 + 1.49 = 2.235 points, and the rotation adds up the same values.
    director.runFrames(1);
    EXPECT_FLOAT_EQ(fragment->_velocityY, -0.745f);
    EXPECT_FLOAT_EQ(fragment->_velocityX, 1.8f);
    EXPECT_NEAR(fragment->getPositionX(), start.x + 1.8f, 1e-4);
    EXPECT_NEAR(fragment->getPositionY(), start.y - 0.745f, 1e-4);
    EXPECT_FLOAT_EQ(fragment->getRotation(), -0.745f);
    director.runFrames(1);
    EXPECT_FLOAT_EQ(fragment->_velocityY, -1.49f);
    EXPECT_FLOAT_EQ(fragment->_velocityX, 1.62f);
    EXPECT_NEAR(fragment->getPositionX(), start.x + 3.42f, 1e-4);
    EXPECT_NEAR(fragment->getPositionY(), start.y - 2.235f, 1e-4);
    EXPECT_FLOAT_EQ(fragment->getRotation(), -2.235f);

    // It stays while its (turning) box meets the screen and goes in the frame it leaves.
    int frames = 0;
    // The screen check comes before each step, so it covers the frames in which the fragment is
    // still attached. The cap of 100 turns a fragment that never leaves into a failure instead of
    // an endless loop, and the RefPtr keeps the fragment readable after its removal.
    while (fragment->getParent() != nullptr && frames < 100) {
        EXPECT_TRUE(s->objectIsOnScreen(fragment, false)) << frames;
        director.runFrames(1);
        ++frames;
    }
    ASSERT_LT(frames, 100);
    EXPECT_GT(frames, 5);
    EXPECT_FALSE(s->objectIsOnScreen(fragment, false));
    EXPECT_FALSE(fragment->_isAttachedToGrid);
}

}  // namespace
