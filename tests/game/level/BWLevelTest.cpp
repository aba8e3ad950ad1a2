/*
 * Loads a level through BWLevel::levelWithFilename and checks the tree it builds: a level that
 * holds rooms, and rooms that hold object descriptions and links to their neighbours. SetUp points
 * the platform at the test data folder, so it has to run before a level name can be resolved, and
 * TearDown undoes this before the base fixture closes. The later cases check the order of rooms,
 * unreadable files, the independence of two loads and the ownership that keeps a level alive.
 */
#include "level/BWLevel.h"

#include <memory>

#include "EngineTest.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/LocalFiles.h"
#include "engine/platform/Platform.h"

namespace {

class BWLevelTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Platform::instance().setFiles(
            std::make_unique<engine::LocalFiles>(BOPWICK_TEST_DATA));
    }
    void TearDown() override {
        // The platform is one shared instance, so it is reset here to keep this folder from
        // reaching the next test.
        engine::Platform::instance().reset();
        EngineTest::TearDown();
    }
};

TEST_F(BWLevelTest, ReadsRoomsObjectsAndLinksFromItsFile) {
    engine::RefPtr<BWLevel> level = BWLevel::levelWithFilename("levels/three_rooms.xml");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->_filename, "levels/three_rooms.xml");
    ASSERT_EQ(level->_rooms.size(), 3u);
    BWRoom* first = level->_rooms[0];
    BWRoom* water = level->_rooms[1];
    BWRoom* below = level->_rooms[2];

    EXPECT_EQ(first->_rightRoom, water);
    EXPECT_EQ(first->_upRoom, nullptr);
    EXPECT_EQ(water->_downRoom, below);
    EXPECT_EQ(water->_leftRoom, nullptr);  // index 0: the first room is never a neighbour
    EXPECT_EQ(below->_upRoom, water);

    EXPECT_EQ(first->_objDescs.size(), 3u);
    EXPECT_EQ(water->_objDescs.size(), 2u);
    EXPECT_EQ(below->_objDescs.size(), 1u);
    EXPECT_EQ(water->_startupPlayerType, kZUObjectPlayerTypeWater);
    EXPECT_EQ(water->_objDescs[1]->_entangledObjectCoord, engine::Vec2(8, 20));
    // A red below 0 arrives as it is, so loading does not clamp the colour to the range 0 to 1.
    EXPECT_FLOAT_EQ(below->_backgroundClearColor.r, -0.1f);
    EXPECT_EQ(below->_startupPlayerType, kZUObjectPlayerTypeWaterFalling);
}

TEST_F(BWLevelTest, TheRoomAfterARoomIsTheNextInTheFile) {
    engine::RefPtr<BWLevel> level = BWLevel::levelWithFilename("levels/three_rooms.xml");
    ASSERT_EQ(level->_rooms.size(), 3u);
    EXPECT_EQ(level->roomAfter(level->_rooms[0]), level->_rooms[1]);
    EXPECT_EQ(level->roomAfter(level->_rooms[1]), level->_rooms[2]);
    EXPECT_EQ(level->roomAfter(level->_rooms[2]), nullptr) << "the last room";
    EXPECT_EQ(level->roomAfter(nullptr), nullptr);
    engine::RefPtr<BWRoom> loose = BWRoom::create();
    loose->_index = -7;  // before the first
    // The lookup goes by _index and accepts a room the level does not hold: -7 lies before the
    // first room, so the first room follows.
    EXPECT_EQ(level->roomAfter(loose.get()), level->_rooms[0]);
}

TEST_F(BWLevelTest, AFileThatCannotBeReadGivesALevelWithoutRooms) {
    // A missing file and a folder both give a level object, not null, that still carries the
    // requested name. A caller has to look at _rooms to notice the failure.
    for (const char* name : {"levels/missing.xml", "levels", ""}) {
        engine::RefPtr<BWLevel> level = BWLevel::levelWithFilename(name);
        ASSERT_TRUE(level) << name;
        EXPECT_EQ(level->_filename, name);
        EXPECT_TRUE(level->_rooms.empty()) << name;
    }
}

TEST_F(BWLevelTest, TwoLoadsOfOneFileShareNothing) {
    engine::RefPtr<BWLevel> a = BWLevel::levelWithFilename("levels/three_rooms.xml");
    engine::RefPtr<BWLevel> b = BWLevel::levelWithFilename("levels/three_rooms.xml");
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->_rooms.size(), b->_rooms.size());
    for (size_t i = 0; i < a->_rooms.size(); ++i) {
        EXPECT_NE(a->_rooms[i], b->_rooms[i]);
        EXPECT_NE(a->_rooms[i]->_objDescs.front(), b->_rooms[i]->_objDescs.front());
    }
    EXPECT_EQ(b->_rooms[0]->_rightRoom, b->_rooms[1]);  // links stay within their own level

    a->_rooms[0]->_objDescs[0]->_isActive = false;
    EXPECT_TRUE(b->_rooms[0]->_objDescs[0]->_isActive);
}

TEST_F(BWLevelTest, OutlivesTheFrameOnlyWhenHeld) {
    engine::RefPtr<BWLevel> held = BWLevel::levelWithFilename("levels/three_rooms.xml");
    ASSERT_TRUE(held);
    engine::Director::instance().reset();  // drains the pool, as the end of a frame does
    // With the pool drained, the one reference left is the one in `held`.
    EXPECT_EQ(held->referenceCount(), 1u);
    EXPECT_EQ(held->_rooms[0]->referenceCount(), 1u);  // the level is the rooms' only owner
}

}  // namespace
