// Water, ladder pieces and chains in a running 32 × 24 room at scale 1, with a fake player
// that each object reaches through the world player: how water sizes itself and makes a
// swimmer, which ladder pieces offer which climb and carry whom, and how a chain lowers what
// it holds.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "game/support/ZUFakePlayer.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZUObjectFixture.h"
#include "game/support/ZURecordingWorld.h"
#include "game/support/ZUTestRoom.h"
#include "objects/terrain/ZUObject2x2.h"
#include "objects/water/ZUObjectChain.h"
#include "objects/water/ZUObjectLadderPiece.h"
#include "objects/water/ZUObjectWaterBound.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScenePlay.h"
#include "world/eZUObjectType.h"

using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using Desc = ZUTestRoom::Desc;

namespace {

constexpr int kBlock = kZUObjectType2x2;
constexpr int kWater = kZUObjectTypeWaterBound;
constexpr int kLadder = kZUObjectTypeLadderPiece;
constexpr int kChain = kZUObjectTypeChain;

class WaterTest : public ZUObjectFixture {
protected:
    // A 32 × 24 room of `objects`, run for one frame (see runRoom).
    RefPtr<ZURecordingWorld> run(std::initializer_list<Desc> objects,
                                 const std::vector<Vec2>& solid = {},
                                 std::optional<Vec2> playerCell = {}, bool withPlayer = true,
                                 bool flipX = false) {
        // The 24 rows put the room's lower edge at y = -384, the bottom that the expected water
        // boxes share.
        return runRoom(objects, 24, solid, playerCell, withPlayer, flipX);
    }
};

// --- Water ---------------------------------------------------------------------------------

TEST_F(WaterTest, WaterSizesItselfOnEntryByItsIndex) {
    // Boxes are given as left, bottom, width and height in points. Index 0 ignores its column:
    // placed at column 7, it still starts at x = 0 and is 512 wide. Index 1 starts at its own
    // column, so from column 5 to a wall at column 12 it covers 7 columns, 112 points, and the
    // second wall at column 20 plays no part. The height is the rows down to the bottom: 24 - 10 =
    // 14 rows, or 224 points.
    struct Case {
        const char* what;
        Desc water;
        std::vector<Vec2> solid;
        std::optional<Vec2> playerCell;
        Rect box;
    } const cases[] = {
        {"index 0 fills the room's width from its row",
         {.type = kWater, .x = 7, .y = 10},
         {},
         {},
         {0, -384, 512, 224}},
        {"index 1 runs to the first wall of its row",
         {.type = kWater, .x = 5, .y = 10, .textureIndex = 1},
         {{12, 10}, {20, 10}},
         {},
         {80, -384, 112, 224}},
        {"the player's own cells are not a wall",
         {.type = kWater, .x = 5, .y = 10, .textureIndex = 1},
         {{12, 10}},
         Vec2(8, 10),
         {80, -384, 112, 224}},
        {"with no wall it runs to the room's edge",
         {.type = kWater, .x = 20, .y = 20, .textureIndex = 1},
         {},
         {},
         {320, -384, 192, 64}},
        {"a wall in its own column leaves it empty",
         {.type = kWater, .x = 5, .y = 10, .textureIndex = 1},
         {{5, 10}},
         {},
         {80, -384, 0, 224}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh start, as the rooms differ in their walls and in where the
        // player stands.
        restart();
        RefPtr<ZURecordingWorld> scene = run({c.water}, c.solid, c.playerCell);
        auto* water = ZUTestRoom::firstObject<ZUObjectWaterBound>(*scene);
        EXPECT_EQ(water->getScaleX(), 1.0f);
        EXPECT_EQ(water->getLocalZOrder(), -4);
        EXPECT_EQ(water->getBoundingBox(), c.box);
        EXPECT_TRUE(water->_subBlocks.empty()) << "water holds no cells";
        // The surface strip lies along the top and overhangs 32 points on each side.
        const Rect surface = water->surfaceSprite()->getBoundingBox();
        // The strip's box is in the water's own coordinates, so its bottom equals the water's
        // height. The 64 is the overhang on both sides together: water 112 wide has a strip of
        // 176, and water of no width still has one of 64.
        EXPECT_EQ(surface.size.width, c.box.size.width + 64);
        EXPECT_EQ(surface.origin.y, c.box.size.height);
    }
    restart();
    RefPtr<ZURecordingWorld> scene = run({{.type = kWater, .x = 5, .y = 10, .textureIndex = 2}});
    EXPECT_EQ(ZUTestRoom::firstObject<ZUObjectWaterBound>(*scene)->sizeInSubBlocks(), Size(0, 0))
        << "an index with no rule leaves it empty";
}

TEST_F(WaterTest, ThePlayerSwimsOnlyDeeperThanSixteenPointsAliveAndNotClimbing) {
    RefPtr<ZURecordingWorld> scene = run({{.type = kWater, .x = 0, .y = 10}});
    auto* water = ZUTestRoom::firstObject<ZUObjectWaterBound>(*scene);
    ASSERT_EQ(water->getPositionY(), -160);
    // The surface is at -160, so a centre at -176 is exactly 16 deep and does not count, while
    // -176.5 does. An offered climb does not stop him swimming, but climbing does. The copter's
    // centre is 10 points above the surface, so its death does not depend on the swimming depth.
    struct Case {
        const char* what;
        eZUObjectPlayerType form;
        float centreY;
        bool alive;
        eZUObjectPlayer_LadderState ladder;
        bool inWater;
        bool dies;
    } const cases[] = {
        {"exactly 16 below the surface", kZUObjectPlayerTypeStandard, -176, true,
         kZUObjectPlayer_LadderStateNone, false, false},
        {"just deeper", kZUObjectPlayerTypeStandard, -176.5f, true, kZUObjectPlayer_LadderStateNone,
         true, false},
        {"deep, at a ladder", kZUObjectPlayerTypeStandard, -250, true,
         kZUObjectPlayer_LadderStateCanClimbUp, true, false},
        {"deep, climbing", kZUObjectPlayerTypeStandard, -250, true,
         kZUObjectPlayer_LadderStateClimbing, false, false},
        {"deep, dead", kZUObjectPlayerTypeStandard, -250, false, kZUObjectPlayer_LadderStateNone,
         false, false},
        {"the copter dies at the surface", kZUObjectPlayerTypeCopter, -150, true,
         kZUObjectPlayer_LadderStateNone, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->_deaths.clear();
        _fake->_type = c.form;
        _fake->_alive = c.alive;
        _fake->_ladderState = c.ladder;
        // The flag is cleared before each call, so a true afterwards comes from this call and not
        // from the case before.
        _fake->_inWater = false;
        _fake->setPosition(Vec2(100, c.centreY));
        // The handler is called directly, without running a frame, so one meeting with the water
        // is judged by itself. It returns true in each case, even where he neither swims nor dies.
        EXPECT_TRUE(water->collidedWithPlayer(_fake.get()));
        EXPECT_EQ(_fake->_inWater, c.inWater);
        EXPECT_EQ(scene->_deaths.size(), c.dies ? 1u : 0u);
    }
}

TEST_F(WaterTest, ASwimmerIsHeldUnderTheSurfaceOfTheWaterHeIsIn) {
    // Water from row 10 (y = -160) over columns 0 to 9, and from row 16 (y = -256) beyond the
    // wall at column 10: each holds down only a swimmer above its own columns.
    RefPtr<ZURecordingWorld> scene = run({{.type = kWater, .x = 0, .y = 10, .textureIndex = 1},
                                          {.type = kWater, .x = 11, .y = 16, .textureIndex = 1}},
                                         {{10, 10}, {10, 16}});
    // The held height is 32 points below the surface: -160 gives -192 and -256 gives -288. The
    // hold is a ceiling and not a fixed depth, so a swimmer already at -200 in the first water
    // stays there. At x = 300 he is over the second water, where the same -200 is too high and he
    // is moved to -288.
    struct Case {
        const char* what;
        Vec2 centre;
        bool inWater;
        eZUObjectPlayer_LadderState ladder;
        float heldAtY;
    } const cases[] = {
        {"above the first water's surface",
         {80, -170},
         true,
         kZUObjectPlayer_LadderStateNone,
         -192},
        {"under the first surface already",
         {80, -200},
         true,
         kZUObjectPlayer_LadderStateNone,
         -200},
        {"above the second water", {300, -200}, true, kZUObjectPlayer_LadderStateNone, -288},
        {"not swimming", {80, -170}, false, kZUObjectPlayer_LadderStateNone, -170},
        {"climbing", {80, -170}, true, kZUObjectPlayer_LadderStateClimbing, -170},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        _fake->_inWater = c.inWater;
        _fake->_ladderState = c.ladder;
        _fake->setPosition(c.centre);
        // One frame is enough for the hold to act. The x must come out unchanged, since the water
        // corrects his height alone.
        step();
        EXPECT_EQ(_fake->getPosition(), Vec2(c.centre.x, c.heldAtY));
    }
}

TEST_F(WaterTest, EntryAsksEveryWaterOfTheRoomAndTheWavesShareOneClock) {
    // The player stands in the first water; the second, entering after it, does not meet him
    // and must not take him out.
    _fake->setPosition(Vec2(40, -250));
    // The player is placed before the room runs, because the waters look for him as they enter. At
    // (40, -250) he is 90 points under the first surface and within its columns 0 to 9. The second
    // water starts at column 20, x = 320, far to his right.
    RefPtr<ZURecordingWorld> scene = run({{.type = kWater, .x = 0, .y = 10, .textureIndex = 1},
                                          {.type = kWater, .x = 20, .y = 18, .textureIndex = 1}},
                                         {{10, 10}});
    EXPECT_TRUE(_fake->_inWater);

    std::vector<ZUObjectWaterBound*> waters = ZUTestRoom::objects<ZUObjectWaterBound>(*scene);
    ASSERT_EQ(waters.size(), 2u);
    // Two hundred frames move the clock by about 6.68, so the lower bound on the opacity is tested
    // along a stretch of the wave and not at one moment.
    for (int frame = 0; frame < 200; ++frame) {
        const float before = ZUObjectWaterBound::_waveClock;
        step();
        // The clock is shared, so its speed depends on the number of waters: two of them add
        // 0.0167 each, 0.0334 a frame.
        EXPECT_NEAR(ZUObjectWaterBound::_waveClock - before, 2 * 0.0167f, 1e-4f)
            << "each water advances the clock";
        for (ZUObjectWaterBound* water : waters) {
            EXPECT_GE(water->getOpacity(), 204);
            // The strip must follow the body's opacity in the same frame, or a seam would show
            // between them.
            EXPECT_EQ(water->surfaceSprite()->getOpacity(), water->getOpacity());
        }
    }

    // Leaving the room empties it; coming back sizes it again.
    ZUObjectWaterBound* water = waters[0];
    // This reference keeps the water alive once its parent lets go of it, so its size can still be
    // read.
    RefPtr<ZUObjectWaterBound> keep(water);
    water->removeFromParent();
    EXPECT_EQ(water->sizeInSubBlocks(), Size(0, 0));
}

TEST_F(WaterTest, TheHeroDroppedIntoWaterSwimsUnderItsSurface) {
    // Water over the whole room from row 12 (y = -192) down to the floor at row 22.
    RefPtr<BWRoom> room = ZUTestRoom::withObjects({{.type = kWater, .x = 4, .y = 12}});
    // Blocks are two cells wide, so a step of 2 lays 16 of them side by side and leaves no gap in
    // the floor.
    for (int x = 0; x < 32; x += 2) {
        room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = 22}));
    }
    // Row 6 is six rows above the surface at row 12, so he begins dry and has to fall in.
    room->_startupPlayerSubblockPosition = Vec2(10, 6);
    ZUGameScenePlay* scene = ZUGameScenePlay::sceneWithRoom(room.get());
    engine::Director::instance().runWithScene(scene);
    step(2);
    ZUObjectPlayer* player = scene->_player;
    EXPECT_FALSE(player->_isInWater) << "starting in the air above it";

    step(60);
    ASSERT_TRUE(player->_isInWater);
    EXPECT_EQ(player->_sizeInSubBlocks, ZUObjectPlayer::kSwimmingSize);
    // Holding up and jumping never lifts him out: he is held about a body's height under.
    press(engine::GameButton::Up);
    press(engine::GameButton::Jump);
    // The start value lies below the room's bottom at -384, so the first frame's height replaces
    // it.
    float highest = -1000;
    for (int frame = 0; frame < 120; ++frame) {
        step();
        highest = std::max(highest, player->getPositionY());
    }
    release(engine::GameButton::Up);
    release(engine::GameButton::Jump);
    // The water holds him before his own move, so a frame's stroke shows before the next hold.
    EXPECT_LE(highest, -192 - player->getContentSize().height + 3);
    EXPECT_LT(highest, -192 - ZUObjectWaterBound::kSwimDepth) << "deep enough to swim on";
    EXPECT_TRUE(player->_isInWater);
}

// --- Ladders -------------------------------------------------------------------------------

TEST_F(WaterTest, EachPieceOffersTheClimbItsPlaceInTheLadderAllows) {
    // The pieces stand in columns c and c + 1, and a floor means solid cells at c - 1 and c + 2 in
    // a piece's top row. For column 10 that is (9, 16) and (12, 16). Both are needed, and a solid
    // cell three rows higher, at row 13, cancels the way down. For columns 0 and 30 one neighbour
    // would be column -1 or 32, outside the room, and that must not pass for floor.
    struct Case {
        const char* what;
        float column;
        std::vector<Vec2> solid;
        bool flipX;
        std::vector<eZUObjectPlayer_LadderState> offers;  // pieces at rows 14, 16 and 18
    } const cases[] = {
        {"a plain ladder: the top, then climbs up",
         10,
         {},
         false,
         {kZUObjectPlayer_LadderStateCanClimbDown, kZUObjectPlayer_LadderStateCanClimbUp,
          kZUObjectPlayer_LadderStateCanClimbUp}},
        {"a floor across the middle piece's top row, air three rows above",
         10,
         {{9, 16}, {12, 16}},
         false,
         {kZUObjectPlayer_LadderStateCanClimbDown, kZUObjectPlayer_LadderStateCanClimbUpOrDown,
          kZUObjectPlayer_LadderStateCanClimbUp}},
        {"a floor on one side only",
         10,
         {{9, 16}},
         false,
         {kZUObjectPlayer_LadderStateCanClimbDown, kZUObjectPlayer_LadderStateCanClimbUp,
          kZUObjectPlayer_LadderStateCanClimbUp}},
        {"a floor with a wall three rows above",
         10,
         {{9, 16}, {12, 16}, {12, 13}},
         false,
         {kZUObjectPlayer_LadderStateCanClimbDown, kZUObjectPlayer_LadderStateCanClimbUp,
          kZUObjectPlayer_LadderStateCanClimbUp}},
        {"in the first column the cell outside the room is no floor",
         0,
         {{2, 16}},
         false,
         {kZUObjectPlayer_LadderStateCanClimbDown, kZUObjectPlayer_LadderStateCanClimbUp,
          kZUObjectPlayer_LadderStateCanClimbUp}},
        {"in the last column likewise",
         30,
         {{29, 16}},
         false,
         {kZUObjectPlayer_LadderStateCanClimbDown, kZUObjectPlayer_LadderStateCanClimbUp,
          kZUObjectPlayer_LadderStateCanClimbUp}},
        {"a room laid out flipped keeps its top",
         6,
         {},
         true,
         {kZUObjectPlayer_LadderStateCanClimbDown, kZUObjectPlayer_LadderStateCanClimbUp,
          kZUObjectPlayer_LadderStateCanClimbUp}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        RefPtr<ZURecordingWorld> scene = run({{.type = kLadder, .x = c.column, .y = 14},
                                              {.type = kLadder, .x = c.column, .y = 16},
                                              {.type = kLadder, .x = c.column, .y = 18}},
                                             c.solid, {}, true, c.flipX);
        std::vector<ZUObjectLadderPiece*> pieces = ZUTestRoom::objects<ZUObjectLadderPiece>(*scene);
        ASSERT_EQ(pieces.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            ZUObjectLadderPiece* piece = pieces[i];
            // The row reported is one less than the row described: 14 gives 13, 16 gives 15 and 18
            // gives 17. Code that needs the described row has to add the one back.
            EXPECT_EQ(piece->positionInSubBlocks().y, 13 + 2 * float(i)) << "the row above";
            EXPECT_EQ(piece->updatePriority(), 1);
            EXPECT_EQ(piece->getLocalZOrder(), -1);
            // The fake is reset for each piece, since an earlier offer would otherwise still be
            // there when the next piece is checked.
            _fake->_ladderState = kZUObjectPlayer_LadderStateNone;
            _fake->_ladderPiece = nullptr;
            _fake->_touchingLadder = true;
            _fake->setPosition(piece->getPosition());
            // The piece is updated alone instead of running a frame. Pieces are 32 points apart
            // and offer to players up to 39 points away, so in a full frame a neighbour could also
            // make its offer and hide this one's.
            piece->update(0);
            EXPECT_EQ(_fake->_ladderState, c.offers[i]);
            EXPECT_EQ(_fake->_ladderPiece, piece);
        }
    }
}

TEST_F(WaterTest, APieceOffersOnlyToAPlayerTouchingItNearItsCentre) {
    RefPtr<ZURecordingWorld> scene = run({{.type = kLadder, .x = 10, .y = 16}});
    auto* piece = ZUTestRoom::firstObject<ZUObjectLadderPiece>(*scene);
    const Vec2 centre = piece->getPosition();
    // Sideways the limit is a sixth of the 32 point width, about 5.33, so 5 passes and 5.5 does
    // not. Vertically 39 passes and 40 does not. The signs vary so that both sides of the centre
    // are tried.
    struct Case {
        const char* what;
        Vec2 offset;
        bool touching;
        eZUObjectPlayer_LadderState before;
        bool offered;
    } const cases[] = {
        {"at the centre", {0, 0}, true, kZUObjectPlayer_LadderStateNone, true},
        {"5 points aside (under a sixth of 32)",
         {5, 0},
         true,
         kZUObjectPlayer_LadderStateNone,
         true},
        {"5.5 points aside", {-5.5f, 0}, true, kZUObjectPlayer_LadderStateNone, false},
        {"39 points above", {0, 39}, true, kZUObjectPlayer_LadderStateNone, true},
        {"40 points below", {0, -40}, true, kZUObjectPlayer_LadderStateNone, false},
        {"not touching", {0, 0}, false, kZUObjectPlayer_LadderStateNone, false},
        {"climbing already", {0, 0}, true, kZUObjectPlayer_LadderStateClimbing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        _fake->_ladderState = c.before;
        // The piece pointer is the sign of an offer, so it is cleared first. The ladder state
        // would not do, as one case already starts with climbing.
        _fake->_ladderPiece = nullptr;
        _fake->_touchingLadder = c.touching;
        _fake->setPosition(centre + c.offset);
        piece->update(0);
        EXPECT_EQ(_fake->_ladderPiece != nullptr, c.offered);
    }

    // Touching means overlapping above the piece's bottom edge.
    _fake->_touchingLadder = false;
    // He is placed by his centre, one point below the bottom edge and then one point above it. His
    // body overlaps the piece both times, so it is his height against that edge that decides.
    _fake->setPosition(Vec2(centre.x, piece->getBoundingBox().minY() - 1));
    piece->collidedWithPlayer(_fake.get());
    EXPECT_FALSE(_fake->_touchingLadder);
    _fake->setPosition(Vec2(centre.x, piece->getBoundingBox().minY() + 1));
    piece->collidedWithPlayer(_fake.get());
    EXPECT_TRUE(_fake->_touchingLadder);
}

TEST_F(WaterTest, TheTopAndAFloorCrossingCarryAPlayerStandingOnThem) {
    // A top at row 12, a middle piece at 14, a crossing at 16 (floor on both sides of row 16),
    // a bottom piece at 18.
    RefPtr<ZURecordingWorld> scene = run({{.type = kLadder, .x = 10, .y = 12},
                                          {.type = kLadder, .x = 10, .y = 14},
                                          {.type = kLadder, .x = 10, .y = 16},
                                          {.type = kLadder, .x = 10, .y = 18}},
                                         {{9, 16}, {12, 16}});
    std::vector<ZUObjectLadderPiece*> pieces = ZUTestRoom::objects<ZUObjectLadderPiece>(*scene);
    ASSERT_EQ(pieces.size(), 4u);
    ASSERT_TRUE(pieces[0]->_isTopOfLadder);
    ASSERT_TRUE(pieces[2]->_isFloorCrossing);
    // A piece is solid when it is a top or a crossing, his feet are not below its top edge and he
    // is not climbing. Half a point too low is enough to let him through, and an offered climb is
    // not yet climbing. Middle and bottom pieces stay open even with his feet exactly on their
    // edge.
    struct Case {
        const char* what;
        size_t piece;
        float feetAboveTop;
        eZUObjectPlayer_LadderState state;
        bool solid;
    } const cases[] = {
        {"standing on the top", 0, 0, kZUObjectPlayer_LadderStateNone, true},
        {"at the top, offered a climb down", 0, 0, kZUObjectPlayer_LadderStateCanClimbDown, true},
        {"climbing past the top", 0, 4, kZUObjectPlayer_LadderStateClimbing, false},
        {"half a point into the top", 0, -0.5f, kZUObjectPlayer_LadderStateNone, false},
        {"below the top", 0, -20, kZUObjectPlayer_LadderStateNone, false},
        {"standing on a crossing", 2, 0, kZUObjectPlayer_LadderStateNone, true},
        {"climbing through a crossing", 2, 0, kZUObjectPlayer_LadderStateClimbing, false},
        {"on a middle piece", 1, 0, kZUObjectPlayer_LadderStateNone, false},
        {"on the bottom piece", 3, 0, kZUObjectPlayer_LadderStateNone, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZUObjectLadderPiece* piece = pieces[c.piece];
        // The edge is worked out from the described row, because a piece's own box is a point
        // taller than its two rows. Piece 2 is at row 12 + 4 = 16, so its edge is at -256.
        const float top = -16 * (12 + 2 * float(c.piece));
        _fake->_ladderState = c.state;
        // Without touching there is no offer, so the update cannot replace the ladder state that
        // the case has set.
        _fake->_touchingLadder = false;
        feetAt(piece->getPositionX(), top + c.feetAboveTop);
        piece->update(0);
        // The extra point of height must not claim a third row: the piece holds two columns by two
        // rows.
        ASSERT_EQ(piece->_subBlocks.size(), 4u);
        for (ZUSubBlock* cell : piece->_subBlocks) {
            EXPECT_EQ(cell->_isSolid, c.solid);
        }
    }
}

TEST_F(WaterTest, APieceInRowZeroIsATopAndThePieceUnderItIsNot) {
    RefPtr<ZURecordingWorld> scene =
        run({{.type = kLadder, .x = 4, .y = 0}, {.type = kLadder, .x = 4, .y = 2}});
    std::vector<ZUObjectLadderPiece*> pieces = ZUTestRoom::objects<ZUObjectLadderPiece>(*scene);
    ASSERT_EQ(pieces.size(), 2u);
    // There is no row above row 0, so this piece reports row 0 itself, while the one described at
    // row 2 reports row 1 as usual.
    EXPECT_EQ(pieces[0]->positionInSubBlocks(), Vec2(4, 0));
    EXPECT_TRUE(pieces[0]->_isTopOfLadder);
    EXPECT_EQ(pieces[1]->positionInSubBlocks(), Vec2(4, 1));
    EXPECT_FALSE(pieces[1]->_isTopOfLadder);

    // Classified once: a second entry keeps the grown height and the class.
    RefPtr<ZUObjectLadderPiece> piece(pieces[1]);
    // The layer is fetched before the removal, because afterwards the piece has no parent to ask.
    engine::Node* layer = piece->getParent();
    piece->removeFromParent();
    layer->addChild(piece.get());
    // Two rows are 32 points and the piece grows by one on its first entry. Growing again on the
    // second would give 34.
    EXPECT_EQ(piece->getContentSize().height, 33);
    EXPECT_FALSE(piece->_isTopOfLadder);
}

TEST_F(WaterTest, WithoutAPlayerTopsStaySolidAndNothingIsOffered) {
    // The last argument leaves the player out. Water and a chain are included so that their
    // updates, too, run with nobody to find.
    RefPtr<ZURecordingWorld> scene = run({{.type = kLadder, .x = 4, .y = 14},
                                          {.type = kLadder, .x = 4, .y = 16},
                                          {.type = kWater, .x = 0, .y = 20},
                                          {.type = kChain, .x = 20, .y = 2}},
                                         {}, {}, false);
    step(3);
    EXPECT_TRUE(ZUTestRoom::isSolid(*scene, 4, 14));
    EXPECT_FALSE(ZUTestRoom::isSolid(*scene, 4, 16));
}

TEST_F(WaterTest, TheHeroClimbsPastTheTopAndThenStandsOnIt) {
    // A ladder of three pieces from row 16 down to the floor at row 22.
    RefPtr<BWRoom> room = ZUTestRoom::withObjects({{.type = kLadder, .x = 10, .y = 16},
                                                   {.type = kLadder, .x = 10, .y = 18},
                                                   {.type = kLadder, .x = 10, .y = 20}});
    for (int x = 0; x < 32; x += 2) {
        room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = 22}));
    }
    // The start cell is beside the ladder's middle; his exact place on the floor is set below,
    // once the scene has made him.
    room->_startupPlayerSubblockPosition = Vec2(10, 19);
    ZUGameScenePlay* scene = ZUGameScenePlay::sceneWithRoom(room.get());
    engine::Director::instance().runWithScene(scene);
    step(2);
    ZUObjectPlayer* player = scene->_player;
    // The anchor lies above his lower edge, so subtracting its height gives the y of his feet,
    // which can be compared with floor lines such as -16 × 22 = -352.
    auto feet = [player] { return player->getPositionY() - player->getAnchorPointInPoints().y; };
    player->setPosition(Vec2(176, -352 + player->getAnchorPointInPoints().y));
    step(2);
    ASSERT_EQ(feet(), -352) << "on the floor";

    press(engine::GameButton::Up);
    step(5);
    EXPECT_EQ(player->_ladderState, kZUObjectPlayer_LadderStateClimbing);
    EXPECT_EQ(player->getPositionX(), 176) << "held on the ladder's line";
    // His highest point is recorded because the end position alone would not show that he went
    // above the top. The top is open to a climber, so he passes through it, and it turns solid
    // under him once he has stopped climbing and comes down.
    float highest = feet();
    for (int frame = 0; frame < 60; ++frame) {
        step();
        highest = std::max(highest, feet());
    }
    release(engine::GameButton::Up);
    step(30);
    EXPECT_GT(highest, -256) << "climbed past the top";
    EXPECT_EQ(player->_ladderState, kZUObjectPlayer_LadderStateNone);
    EXPECT_EQ(feet(), -256) << "stands on the top piece";
    EXPECT_TRUE(player->isOnFloor());

    // Down at the top climbs back down through it.
    press(engine::GameButton::Down);
    // Standing on the top he is offered the way down. Once he climbs, the piece opens again and
    // his feet sink below -256.
    step(20);
    EXPECT_LT(feet(), -256);
    release(engine::GameButton::Down);
}

// --- Chains --------------------------------------------------------------------------------

TEST_F(WaterTest, AChainLowersItsObjectWhileTheCellUnderItIsFreeOrThePlayers) {
    // The block fills rows 10 and 11, so row 12 decides whether it may move. A solid cell under
    // one of its two columns is enough to stop it, but cells held by the player are not an
    // obstacle.
    struct Case {
        const char* what;
        std::vector<Vec2> solid;
        std::optional<Vec2> playerCell;
        float rowAfter100;
    } const cases[] = {
        // 0.03 rows a frame: the first step runs as the partner is linked.
        {"free below", {}, {}, 13},
        {"ground under it", {{10, 12}}, {}, 10},
        {"the player under it", {}, Vec2(10, 12), 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        RefPtr<ZURecordingWorld> scene =
            run({{.type = kChain, .x = 10, .y = 2, .partner = {10, 10}},
                 {.type = kBlock, .x = 10, .y = 10}},
                c.solid, c.playerCell);
        auto* chain = ZUTestRoom::firstObject<ZUObjectChain>(*scene);
        ZUObject* block = chain->_entangledObject;
        ASSERT_NE(block, nullptr);
        // The speed is 0.015 times the room's rows divided by the row of the object's lower edge:
        // 24 / 12 × 0.015 = 0.03. An object hung higher therefore sinks faster.
        EXPECT_FLOAT_EQ(chain->_lowerSpeed, 0.03f);
        const float chainTop = chain->getBoundingBox().maxY();
        ASSERT_EQ(chainTop, -32);
        // With the step taken during setup this makes 100 steps, 100 × 0.03 = 3 rows, which brings
        // the block from row 10 to row 13.
        step(99);
        const float row = block->positionInSubBlocks().y;
        EXPECT_EQ(row, c.rowAfter100);
        // The chain grows from its fixed top at row 2 down to the block's top. At row 13 it is 11
        // rows long and ends at y = -208.
        EXPECT_EQ(chain->sizeInSubBlocks(), Size(2, row - 2)) << "it reaches down to it";
        EXPECT_EQ(chain->getBoundingBox().maxY(), chainTop) << "its top stays";
        EXPECT_EQ(chain->getBoundingBox().minY(), -16 * row);
        // The block's solid cells came along, as far as the player's cells let them: those
        // he stands in stay his, the rest are the block's.
        const size_t sharedWithPlayer = c.playerCell ? 2 : 0;
        // At row 13 the block wants rows 13 and 14, while the player holds rows 12 and 13. The two
        // cells of row 13 remain his, which leaves the block with two of its four.
        EXPECT_EQ(block->_subBlocks.size(), 4 - sharedWithPlayer);
        for (int x : {10, 11}) {
            EXPECT_TRUE(ZUTestRoom::isSolid(*scene, x, row + 1)) << "below him, column " << x;
            EXPECT_TRUE(ZUTestRoom::isSolid(*scene, x, row)) << "his, or the block's";
        }
        // This applies to the cases that moved; a block held up by the ground still fills its
        // first row.
        if (row > 11) {
            EXPECT_FALSE(ZUTestRoom::isSolid(*scene, 10, 10));
        }
        if (c.playerCell) {
            // Once he has gone, the block takes the cells he stood in, and keeps claiming.
            _fake->detachFromGrid();
            step();
            EXPECT_EQ(block->_subBlocks.size(), 4u);
            // Forty more steps are 1.2 rows, enough to enter at least one new row. The old top row
            // must then be free, which shows that cells taken over late are also given back.
            step(40);
            const float later = block->positionInSubBlocks().y;
            ASSERT_GT(later, row);
            EXPECT_EQ(block->_subBlocks.size(), 4u);
            EXPECT_TRUE(ZUTestRoom::isSolid(*scene, 11, later + 1));
            EXPECT_FALSE(ZUTestRoom::isSolid(*scene, 10, row));
        }
    }
}

TEST_F(WaterTest, APunchOnTheChainBreaksItsObjectAwayAndItStops) {
    RefPtr<ZURecordingWorld> scene = run({{.type = kChain, .x = 10, .y = 2, .partner = {10, 10}},
                                          {.type = kBlock, .x = 10, .y = 10}});
    auto* chain = ZUTestRoom::firstObject<ZUObjectChain>(*scene);
    // The chain needs to be on its way down first, so that the unchanged size below shows a
    // descent that stopped and not one that never began.
    step(40);
    const Size size = chain->sizeInSubBlocks();
    // The return value tells whether there was an object to break. The block leaves the room and
    // the chain's pointer is cleared, so a second punch finds nothing and returns false.
    EXPECT_TRUE(chain->punchLanded());
    EXPECT_EQ(chain->_entangledObject, nullptr);
    EXPECT_TRUE(ZUTestRoom::objects<ZUObject2x2>(*scene).empty());
    step(100);
    EXPECT_EQ(chain->sizeInSubBlocks(), size);
    EXPECT_FALSE(chain->punchLanded()) << "nothing left to break";
}

TEST_F(WaterTest, AChainWithoutADescentToMeasureDoesNothing) {
    RefPtr<ZURecordingWorld> scene = run({{.type = kChain, .x = 10, .y = 2}});
    auto* chain = ZUTestRoom::firstObject<ZUObjectChain>(*scene);
    step(10);
    EXPECT_EQ(chain->sizeInSubBlocks(), Size(2, 2)) << "no partner";

    // The speed divides by the row of the object's lower edge. A top row of -2 puts that edge at
    // row 0 and -5 puts it at -3, and both must give speed 0 instead of a division by zero or a
    // negative speed. From row 22 the edge is at 24, so the speed is 0.015, yet the room's bottom
    // keeps the object where it is.
    struct Case {
        const char* what;
        float row;  // the hung 2 × 2 object's top row
        float speed;
    } const cases[] = {
        {"bottom at the room's top", -2, 0},
        {"above the room", -5, 0},
        {"on the bottom row", 22, 24.0f / 24 * 0.015f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<ZUObject> hung(ZUObject::create());
        hung->setPositionInSubBlocks(Vec2(10, c.row));
        // The speed is measured when the object is linked, so its position has to be set before
        // this call.
        chain->setEntangledObject(hung.get());
        EXPECT_FLOAT_EQ(chain->_lowerSpeed, c.speed);
        step(10);
        EXPECT_EQ(hung->positionInSubBlocks(), Vec2(10, c.row)) << "it stays";
        // The object is unhooked before its RefPtr goes out of scope, so the next case starts with
        // an empty chain.
        chain->setEntangledObject(nullptr);
    }
}

}  // namespace
