/*
 * Checks what a room works out from its own fields, with no scene or level file: which object
 * descriptions reset() switches on again, and which settings make a waterfall entry. The last case
 * covers the reset of a single description.
 */
#include "level/BWRoom.h"

#include "EngineTest.h"
#include "level/BWObjDesc.h"

namespace {

using BWRoomTest = EngineTest;

// All descriptions start inactive, so an active one was switched on by reset(). Even type -5 comes
// back, which shows that the listed types are exceptions to a general rule.
TEST_F(BWRoomTest, ResetBringsBackAllButWhatIsGoneForGood) {
    struct Case {
        int type;
        bool activeAfterReset;
    };
    const Case cases[] = {
        {5, false}, {6, false}, {9, false}, {42, false}, {44, false},  // coins, ?, bag, life, cage
        {0, true},  {1, true},  {4, true},  {7, true},   {27, true},
        {43, true}, {45, true}, {50, true}, {-5, true},
    };
    BWRoom* room = BWRoom::create();
    ASSERT_NE(room, nullptr);
    for (const Case& c : cases) {
        BWObjDesc* desc = BWObjDesc::create();
        desc->_type = c.type;
        desc->_isActive = false;
        room->_objDescs.pushBack(desc);
    }
    room->reset();
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(room->_objDescs[i]->_isActive, cases[i].activeAfterReset)
            << "type " << cases[i].type;
    }
}

// Entered downwards, scrolling exactly sideways, keeping the horizontal place: each part
// missing, or another scroll bit beside the sideways one, makes an ordinary room.
TEST_F(BWRoomTest, AWaterFallEntryNeedsAllThreeSettings) {
    struct Case {
        int enter, scroll, position;
        bool waterFall;
    };
    // Scroll 9 is 8 with bit 1 added. It must fail, so the direction is compared as a whole: a
    // mask test such as 9 & 8 would let it through.
    for (const Case& c : {Case{0, 8, 1, true}, Case{1, 8, 1, false}, Case{0, 9, 1, false},
                          Case{0, 1, 1, false}, Case{0, 8, 0, false}, Case{0, 8, 2, false}}) {
        BWRoom* room = BWRoom::create();
        room->_transitionEnterDirection = c.enter;
        room->_scrollDirection = c.scroll;
        room->_positionTransitionType = c.position;
        EXPECT_EQ(room->isWaterFallEntry(), c.waterFall)
            << c.enter << ", " << c.scroll << ", " << c.position;
    }
}

TEST_F(BWRoomTest, ObjDescResetKeepsThePartner) {
    BWObjDesc* desc = BWObjDesc::create();
    ASSERT_NE(desc, nullptr);
    desc->_subBlockCoord = engine::Vec2(3, 4);
    desc->_type = 12;
    desc->_orientation = 2;
    desc->_textureIndex = 5;
    desc->_entangledObjectCoord = engine::Vec2(7, 8);
    desc->_isActive = false;
    // Every field was given a value unlike its default, so a field that reset() skips shows up.
    // Whoever reuses a description must set the partner coordinate anew, since (7, 8) survives.
    desc->reset();
    EXPECT_EQ(desc->_subBlockCoord, engine::Vec2(0, 0));
    EXPECT_EQ(desc->_type, 0);
    EXPECT_EQ(desc->_orientation, 0);
    EXPECT_EQ(desc->_textureIndex, 0);
    EXPECT_TRUE(desc->_isActive);
    EXPECT_EQ(desc->_entangledObjectCoord, engine::Vec2(7, 8));
}

}  // namespace
