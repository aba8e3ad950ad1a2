/*
 * Checks which cells ZULadderTops reports as the top of a ladder piece, given a room's object
 * descriptors. Each case fills a room, builds the tops from it and then asks about cells that must
 * and must not be included.
 */
#include "world/ZULadderTops.h"

#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZUTestRoom.h"
#include "world/eZUObjectType.h"

namespace {

using Desc = ZUTestRoom::Desc;
using Cell = std::pair<int, int>;

class ZULadderTopsTest : public ZUGameTest {};

TEST_F(ZULadderTopsTest, TheTopRowOfEveryPieceWhereTheRoomLaysItOut) {
    constexpr int kLadder = kZUObjectTypeLadderPiece;
    struct Case {
        const char* what;
        std::vector<Desc> descs;
        bool flipX;
        std::vector<Cell> tops;
        // Near misses, such as the cells beside, above and below a piece, or its unmirrored place.
        std::vector<Cell> notTops;
    } const cases[] = {
        {"both columns of the top row, not the lower row",
         {{.type = kLadder, .x = 4, .y = 6}},
         false,
         {{4, 6}, {5, 6}},
         {{3, 6}, {6, 6}, {4, 7}, {4, 5}}},
        {"mirrored about 32 columns",
         {{.type = kLadder, .x = 4, .y = 6}},
         true,
         {{26, 6}, {27, 6}},
         {{4, 6}, {5, 6}}},
        {"a piece the room does not build still counts",
         {{.type = kLadder, .x = 8, .y = 2, .active = false}},
         false,
         {{8, 2}, {9, 2}},
         {}},
        {"other types and pieces off whole cells top nothing",
         {{.type = 1, .x = 4, .y = 6}, {.type = kLadder, .x = 10.5f, .y = 6}},
         false,
         {},
         {{4, 6}, {10, 6}, {11, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The descriptors are added before the tops are built from the room. They keep their
        // unmirrored columns even in a flipped room: a piece two wide at 4 is expected at 32 - 4 -
        // 2 = 26.
        engine::RefPtr<BWRoom> room =
            ZUTestRoom::withObjects({}, ZUTestRoom::kScrollRight, c.flipX);
        for (const Desc& d : c.descs) {
            room->_objDescs.pushBack(ZUTestRoom::desc(d));
        }
        const ZULadderTops tops(room.get());
        for (const auto& [x, y] : c.tops) {
            EXPECT_TRUE(tops.contains(x, y)) << x << ", " << y;
        }
        for (const auto& [x, y] : c.notTops) {
            EXPECT_FALSE(tops.contains(x, y)) << x << ", " << y;
        }
    }
    // A null room is accepted and has no tops.
    EXPECT_FALSE(ZULadderTops(nullptr).contains(0, 0));
}

}  // namespace
