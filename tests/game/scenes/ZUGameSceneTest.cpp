/*
 * Builds small rooms from object descriptions and checks what the game scene makes of them: the
 * grid and its size, the placing and linking of objects, the scale, and the answers to punches and
 * on-screen questions. The usual path is room(), which gathers descriptions, then scene(), which
 * lays them out at once, after which a test reads cells, layer children or the room's own fields.
 * A cell is 16 points and rows count downward from y = 0, so cell (3, 5) has its top-left corner
 * at (48, −80). The scale is worked out while a scene is built, so the window size and the current
 * level have to be set before that.
 */
#include "scenes/ZUGameScene.h"

#include <climits>
#include <limits>
#include <map>
#include <new>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/schedule/Scheduler.h"
#include "game/scenes/RoomFixture.h"
#include "game/support/ZUTestRoom.h"
#include "level/BWLevel.h"
#include "objects/ZUObject.h"
#include "objects/blocks/ZUObjectLife.h"
#include "objects/blocks/ZUObjectMoneyBag.h"
#include "objects/blocks/ZUObjectPunchable.h"
#include "objects/blocks/ZUObjectPunchableMoney.h"
#include "objects/blocks/ZUObjectPunchablePlain.h"
#include "objects/blocks/ZUObjectPunchableQMark.h"
#include "objects/blocks/ZUObjectPunchableShudder.h"
#include "objects/enemies/ZUObjectBaddieMonkey.h"
#include "objects/enemies/ZUObjectPunchableBaddieBat.h"
#include "objects/enemies/ZUObjectPunchableBaddieBigFish.h"
#include "objects/enemies/ZUObjectPunchableBaddieBigFrog.h"
#include "objects/enemies/ZUObjectPunchableBaddieBounceyBall.h"
#include "objects/enemies/ZUObjectPunchableBaddieBullBoss.h"
#include "objects/enemies/ZUObjectPunchableBaddieDragon.h"
#include "objects/enemies/ZUObjectPunchableBaddieEarWig.h"
#include "objects/enemies/ZUObjectPunchableBaddieFish.h"
#include "objects/enemies/ZUObjectPunchableBaddieJumpingFish.h"
#include "objects/enemies/ZUObjectPunchableBaddieJumpingFrog.h"
#include "objects/enemies/ZUObjectPunchableBaddieOctopus.h"
#include "objects/enemies/ZUObjectPunchableBaddieScorpion.h"
#include "objects/enemies/ZUObjectPunchableSeahorse.h"
#include "objects/hazards/ZUObjectDeathBoundFlame.h"
#include "objects/hazards/ZUObjectDeathBoundFlameCircle.h"
#include "objects/hazards/ZUObjectDeathBoundFlamePacing.h"
#include "objects/hazards/ZUObjectDeathBoundFloorPool.h"
#include "objects/hazards/ZUObjectDeathBoundPlant.h"
#include "objects/hazards/ZUObjectDeathBoundRoofSpike.h"
#include "objects/hazards/ZUObjectDeathBoundShower.h"
#include "objects/hazards/ZUObjectDeathBoundSpike.h"
#include "objects/hazards/ZUObjectGhostTrigger.h"
#include "objects/hazards/ZUObjectThunderCloud.h"
#include "objects/puzzles/ZUObjectFloorTrigger.h"
#include "objects/puzzles/ZUObjectFloorTriggerPuzzlePiece.h"
#include "objects/puzzles/ZUObjectHamburger.h"
#include "objects/puzzles/ZUObjectPunchablePuzzlePiece.h"
#include "objects/puzzles/ZUObjectPuzzleCageSilverCastle.h"
#include "objects/scenery/ZUObjectBckgndGfx.h"
#include "objects/terrain/ZUObject2x2.h"
#include "objects/terrain/ZUObjectGrassFloor.h"
#include "objects/terrain/ZUObjectPunchDebris.h"
#include "objects/terrain/ZUObjectSquareCorner.h"
#include "objects/water/ZUObjectChain.h"
#include "objects/water/ZUObjectLadderPiece.h"
#include "objects/water/ZUObjectWaterBound.h"
#include "state/ZURandom.h"

using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace {

// The fixture's window is 640 × 360, where room points and window points differ in size. Tests
// that reason in window points call useUnitScale() before they build a scene; called later, it
// would come after the layer got its scale.
class ZUGameSceneTest : public RoomFixture {
protected:
    // Scale 1 and a screen of 32 × 24 cells: a room point is a window point.
    void useUnitScale() { engine::Director::instance().setDesignSize(Size(512, 384)); }

    // The objects come in the order of the descriptions they were built from, with the unbuilt
    // ones left out. Tests rely on this when they pick an object by index.
    static std::vector<ZUObject*> objects(const ZUGameScene& scene) {
        return ZUTestRoom::objects<ZUObject>(scene);
    }

    // Finds the object by the identity of its description, so two descriptions with equal values
    // are still told apart. The answer is null for a description that was not built, being
    // inactive or of a type without a class.
    static ZUObject* objectOf(const ZUGameScene& scene, const BWObjDesc* desc) {
        for (ZUObject* object : objects(scene)) {
            if (object->_objDesc == desc) {
                return object;
            }
        }
        return nullptr;
    }

    // Places an object with its top-left corner on `cell`, as layout does.
    static void place(ZUGameScene& scene, ZUObject* object, Vec2 cell) {
        object->setGameSceneDelegate(&scene);
        object->setPositionInSubBlocks(cell);
        scene.roomLayer()->addChild(object);
        object->attachToGridAtCoord(cell);
    }
};

// A punchable that counts the punches it is offered and answers as told. Its cells are not
// solid, so a punch it refuses falls through to an empty cell.
class TestPunchable : public ZUObjectPunchable {
public:
    // The answer is stored before init() runs, and the test of the pointer keeps init() from being
    // called after a failed allocation.
    static TestPunchable* create(bool answer) {
        auto* object = new (std::nothrow) TestPunchable();
        if (object != nullptr) {
            object->_answer = answer;
        }
        return engine::autoreleasedOrNull(object, object && object->init());
    }
    bool shouldAquireLocalSubBlockAsSolid(int, int) const override { return false; }
    // The punch is counted before the answer is given, so a refused punch shows up as one punch
    // that did not land, unlike a punch that was not offered.
    bool gotPunched() override {
        ++_punches;
        return _answer;
    }

    bool _answer = true;
    int _punches = 0;
};

// A room that stands alone, as the game-over room and the shop do.
class StandAloneScene : public ZUGameScene {
public:
    // The flag has to be set before initWithRoomAbstract(), which is where the layer gets its
    // scale. Set afterwards, it would come too late to keep the level's first room out of the
    // reckoning.
    static StandAloneScene* create(BWRoom* room) {
        auto* scene = new (std::nothrow) StandAloneScene();
        if (scene != nullptr) {
            scene->_isScaledByOwnRoom = true;
        }
        return engine::autoreleasedOrNull(scene, scene && scene->initWithRoomAbstract(room));
    }
};

// The size is the farthest right and bottom edge that a description reaches, at least 0. Inactive
// descriptions and types without a class widen the room too, although no object is made for them.
TEST_F(ZUGameSceneTest, RoomSizeCountsEveryDescriptionWithItsObjectsSize) {
    struct Case {
        const char* what;
        std::vector<Desc> descs;
        Size size;
        size_t subBlocks;
        size_t objects;
    };
    // In the second case the block at x = 38 reaches column 40 and the one at y = 22 reaches row
    // 24, which makes 960 cells. In the last one the edges are 1.5 + 2 = 3.5 and 0.25 + 2 = 2.25,
    // and the grid takes 4 × 3 = 12 cells while the size keeps its fractions.
    const std::vector<Case> cases = {
        {"empty room", {}, Size(0, 0), 0, 0},
        {"blocks reaching 40 × 24", {{1, 0, 0}, {1, 38, 10}, {1, 4, 22}}, Size(40, 24), 960, 3},
        {"inactive description",
         {{1, 0, 0}, {.type = 1, .x = 10, .y = 4, .active = false}},
         Size(12, 6),
         72,
         1},
        {"types without a class count 2 × 2",
         {{2, 5, 0}, {15, 0, 8}, {47, 1, 1}, {0, 2, 2}, {51, 3, 3}, {-4, 4, 4}},
         Size(7, 10),
         70,
         0},
        {"grass is 2 × 3, a corner 2 × 2", {{19, 4, 4}, {3, 0, 0}}, Size(6, 7), 42, 2},
        {"left of and above the room", {{1, -5, -5}}, Size(0, 0), 0, 1},
        {"fractional cells round the grid up", {{1, 1.5f, 0.25f}}, Size(3.5f, 2.25f), 12, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The room is put together by hand because room() takes an initializer list, which cannot
        // be made from the vector held in a case.
        engine::RefPtr<BWRoom> r = BWRoom::create();
        r->_scrollDirection = 8;
        for (const Desc& d : c.descs) {
            r->_objDescs.pushBack(desc(d));
        }
        // The size can be asked for before a scene exists. Building one must then store the same
        // value in the scene and in the room.
        EXPECT_EQ(ZUGameScene::calculateRoomSize(r), c.size);
        RefPtr<ZUGameScene> s = scene(r);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->_sizeInSubBlocks, c.size);
        EXPECT_EQ(r->_sizeInSubBlocks, c.size);
        EXPECT_EQ(s->_subBlocks.size(), c.subBlocks);
        EXPECT_EQ(objects(*s).size(), c.objects);
    }
}

TEST_F(ZUGameSceneTest, RoomSizeIsBoundedBeforeTheGridIsMade) {
    // A float cannot hold INT_MAX exactly: the value rounds up to 2147483648, one more than an int
    // can hold. Adding an object's width or casting back to int is therefore out of range unless
    // the value is bounded first.
    const float huge = float(INT_MAX);
    struct Case {
        const char* what;
        Desc far;
        Size size;
    };
    // Each side is cut at 1024, and then rows are dropped until the cells fit the limit: 1024
    // columns leave 65536 / 1024 = 64 rows. The 1002 × 62 room has 62124 cells and loses nothing,
    // and 5 × 1024 is far below the limit as well.
    const std::vector<Case> cases = {
        {"far right", {1, huge, 3}, Size(1024, 5)},
        {"far down", {1, 3, huge}, Size(5, 1024)},
        {"far right and down: the width stays, rows go", {1, huge, huge}, Size(1024, 64)},
        {"far left and up", {1, -huge, -huge}, Size(2, 2)},
        {"a wide room under the cell limit keeps its rows", {1, 1000, 60}, Size(1002, 62)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<ZUGameScene> s = scene(room({{1, 0, 0}, c.far}));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->_sizeInSubBlocks, c.size);
        EXPECT_EQ(s->_subBlocks.size(), size_t(c.size.width * c.size.height));
        EXPECT_LE(s->_subBlocks.size(), size_t(ZUGameScene::kMaxRoomCells));
        // The near block still gets its cells after the cut, and asking for a cell at the far
        // block's coordinates gives null rather than a wrapped index.
        EXPECT_TRUE(s->getSubBlock(Vec2(0, 0))->_isSolid);
        EXPECT_EQ(s->getSubBlock(Vec2(huge, huge)), nullptr);
    }
}

TEST_F(ZUGameSceneTest, ALevelFileWithCoordinatesAtTheIntLimitBuildsABoundedRoom) {
    // The same limits as in the test above, this time with the coordinates coming from a level
    // file, so that reading the numbers is covered too.
    RefPtr<BWLevel> level = BWLevel::levelWithFilename("levels/huge_coordinates.xml");
    ASSERT_EQ(level->_rooms.size(), 1u);
    RefPtr<ZUGameScene> s = scene(level->_rooms[0]);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->_sizeInSubBlocks, Size(1024, 64));
    EXPECT_EQ(s->_subBlocks.size(), 65536u);
    // The mirrored invisible block at (0, 22) lands on columns 30 and 31; the far objects are
    // in the layer but hold no cells, and no partner is found for them.
    EXPECT_TRUE(s->getSubBlock(Vec2(30, 22))->_isSolid);
    EXPECT_TRUE(s->getSubBlock(Vec2(31, 23))->_isSolid);
    EXPECT_FALSE(s->getSubBlock(Vec2(0, 22))->_isSolid);
    std::vector<ZUObject*> built = objects(*s);
    // Cutting the grid does not drop objects: the two far ones are still built and remain in the
    // layer, with empty cell lists.
    ASSERT_EQ(built.size(), 4u);
    for (ZUObject* object : built) {
        EXPECT_EQ(object->_entangledObject, nullptr);
    }
    EXPECT_EQ(built[1]->_subBlocks.size(), 0u);
    EXPECT_EQ(built[2]->_subBlocks.size(), 0u);
}

TEST_F(ZUGameSceneTest, TheFactoryBuildsEachTypeAsItsClassAndNothingElse) {
    // Every class the factory builds, by type number. A new class adds its row here.
    const std::map<int, const std::type_info*> classes = {
        {1, &typeid(ZUObject2x2)},
        {3, &typeid(ZUObjectSquareCorner)},
        {4, &typeid(ZUObjectPunchablePlain)},
        {5, &typeid(ZUObjectPunchableMoney)},
        {6, &typeid(ZUObjectPunchableQMark)},
        {7, &typeid(ZUObjectPunchableShudder)},
        {9, &typeid(ZUObjectMoneyBag)},
        {19, &typeid(ZUObjectGrassFloor)},
        {11, &typeid(ZUObjectWaterBound)},
        {35, &typeid(ZUObjectLadderPiece)},
        {39, &typeid(ZUObjectChain)},
        {42, &typeid(ZUObjectLife)},
        {8, &typeid(ZUObjectPunchableBaddieDragon)},
        {13, &typeid(ZUObjectPunchableBaddieFish)},
        {14, &typeid(ZUObjectPunchableBaddieBigFish)},
        {16, &typeid(ZUObjectPunchableBaddieScorpion)},
        {24, &typeid(ZUObjectPunchableBaddieBounceyBall)},
        {27, &typeid(ZUObjectPunchableBaddieEarWig)},
        {28, &typeid(ZUObjectPunchableBaddieBat)},
        {18, &typeid(ZUObjectPunchableBaddieOctopus)},
        {26, &typeid(ZUObjectPunchableBaddieBullBoss)},
        {30, &typeid(ZUObjectBaddieMonkey)},
        {20, &typeid(ZUObjectDeathBoundFloorPool)},
        {21, &typeid(ZUObjectDeathBoundPlant)},
        {25, &typeid(ZUObjectDeathBoundFlameCircle)},
        {29, &typeid(ZUObjectDeathBoundSpike)},
        {36, &typeid(ZUObjectDeathBoundFlame)},
        {37, &typeid(ZUObjectDeathBoundFlamePacing)},
        {38, &typeid(ZUObjectDeathBoundRoofSpike)},
        {48, &typeid(ZUObjectDeathBoundShower)},
        {32, &typeid(ZUObjectFloorTrigger)},
        {34, &typeid(ZUObjectHamburger)},
        {43, &typeid(ZUObjectPunchablePuzzlePiece)},
        {44, &typeid(ZUObjectPuzzleCageSilverCastle)},
        {49, &typeid(ZUObjectFloorTriggerPuzzlePiece)},
        {50, &typeid(ZUObjectBckgndGfx)},
        {10, &typeid(ZUObjectGhostTrigger)},
        {31, &typeid(ZUObjectThunderCloud)},
        {12, &typeid(ZUObjectPunchableBaddieBigFrog)},
        {17, &typeid(ZUObjectPunchableBaddieJumpingFrog)},
        {22, &typeid(ZUObjectPunchableSeahorse)},
        {23, &typeid(ZUObjectPunchableBaddieJumpingFish)},
    };
    // Water and the shower have no size until they enter a room.
    const std::set<int> sizedOnEntry = {11, 48};
    engine::Director& director = engine::Director::instance();
    for (int type = 1; type <= 50; ++type) {
        SCOPED_TRACE(type);
        const size_t sounds = _audio->calls().size();
        const size_t timers = director.scheduler().timerCount();
        const size_t updates = director.scheduler().updateCount();
        // The generator is reset, its first number noted, and then reset again. If building draws
        // nothing, the draw at the end of the loop gives that same first number.
        ZURandom::reset();
        const long nextDraw = ZURandom::next();
        ZURandom::reset();

        ZUObject* object = ZUGameScene::createObjectFromType(eZUObjectType(type));
        const auto known = classes.find(type);
        // The list is checked in both directions: a type that builds nothing must be absent from
        // it, and a type that builds something must be in it with exactly that class.
        if (object == nullptr) {
            EXPECT_EQ(known, classes.end()) << "a listed class is no longer built";
            continue;
        }
        ASSERT_NE(known, classes.end()) << "built, but not listed: " << typeid(*object).name();
        EXPECT_EQ(typeid(*object), *known->second);
        // A second call must give a new object and not a shared one. It comes before the counts
        // are compared, so they cover both builds.
        EXPECT_NE(ZUGameScene::createObjectFromType(eZUObjectType(type)), object);
        EXPECT_EQ(object->getParent(), nullptr);
        EXPECT_EQ(object->_gameScene, nullptr);
        if (sizedOnEntry.count(type) == 0) {
            EXPECT_GT(object->sizeInSubBlocks().width, 0.0f);
            EXPECT_GT(object->sizeInSubBlocks().height, 0.0f);
        } else {
            EXPECT_EQ(object->sizeInSubBlocks(), engine::Size(0, 0));
        }
        // Rooms are measured by building every object once: building has no side effects.
        EXPECT_EQ(_audio->calls().size(), sounds) << "building plays no sound";
        EXPECT_EQ(director.scheduler().timerCount(), timers) << "building starts no timer";
        EXPECT_EQ(director.scheduler().updateCount(), updates) << "building schedules nothing";
        EXPECT_EQ(ZURandom::next(), nextDraw) << "building draws no random number";
    }
    // Numbers at both ends of the int range, just outside the known types and in the gaps between
    // them (2, 15, 47) have to give null, since a level file may hold any number.
    for (int type : {INT_MIN, -1, 0, 2, 15, 47, 51, 1000, INT_MAX}) {
        EXPECT_EQ(ZUGameScene::createObjectFromType(eZUObjectType(type)), nullptr) << type;
    }
}

TEST_F(ZUGameSceneTest, LayoutCentresEachObjectOnItsCellsAndFitsItsPicture) {
    // The two descriptions that build nothing, the inactive one and type 2, stand last. The loop
    // below uses one index for both the objects and the descriptions, so an unbuilt one placed
    // earlier would shift the pairs.
    RefPtr<BWRoom> r = room({{1, 4, 20},
                             {19, 10, 19},
                             {1, 20, 20, 1},
                             {3, 0, 0},
                             {.type = 1, .x = 8, .y = 8, .active = false},
                             {2, 12, 12}});
    RefPtr<ZUGameScene> s = scene(r);
    ASSERT_TRUE(s);
    std::vector<ZUObject*> built = objects(*s);
    ASSERT_EQ(built.size(), 4u);
    struct Expected {
        Vec2 position;
        float scale;
    };
    // A position is the middle of the cells covered, times 16, with y negated. The grass at (10,
    // 19) is 2 × 3 cells, so its middle is (11, 20.5) and its position (176, −328).
    const Expected expected[] = {
        {{80, -336}, 1.0f},   // 32 px frame on 2 × 2 cells
        {{176, -328}, 1.0f},  // 32 × 48 px on 2 × 3 cells
        {{336, -336}, 2.0f},  // index 1: the 16 px frame doubled
        {{16, -16}, 1.0f},
    };
    for (size_t i = 0; i < built.size(); ++i) {
        SCOPED_TRACE(i);
        ZUObject* object = built[i];
        EXPECT_EQ(object->getPosition(), expected[i].position);
        EXPECT_EQ(object->getScaleX(), expected[i].scale);
        EXPECT_EQ(object->getScaleY(), expected[i].scale);
        EXPECT_EQ(object->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(object->_gameScene, s.get());
        EXPECT_EQ(object->_objDesc, r->_objDescs[i]);
        EXPECT_EQ(object->getType(), r->_objDescs[i]->_type);
        EXPECT_EQ(object->positionInSubBlocks(), r->_objDescs[i]->_subBlockCoord);
        EXPECT_TRUE(object->_isAttachedToGrid);
    }
    // The batch has room for all six descriptions, including the two that were not built.
    EXPECT_EQ(s->_batchNode->getCapacity(), 6);
    // The layer's origin sits at the window's top-left corner. Room heights run from 0 downward,
    // so the room hangs from there.
    EXPECT_EQ(s->roomLayer()->getPosition(), Vec2(0, 360));
    EXPECT_EQ(s->roomLayer()->getAnchorPoint(), Vec2(0, 0));
}

TEST_F(ZUGameSceneTest, AMirroredRoomPlacesObjectsFromTheRightOf32Cells) {
    struct Case {
        int type;
        float x;
        bool flipX;
        float laidOutX;
    };
    // A mirrored object starts at 32 − x − its width: the grass at 3 goes to 32 − 3 − 2 = 27, and
    // the block at 30 to 0. The width has to be taken off because a position names the left edge.
    const std::vector<Case> cases = {
        {1, 0, true, 30}, {1, 30, true, 0}, {19, 3, true, 27}, {3, 10, true, 20}, {1, 7, false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " at " << c.x << " flip " << c.flipX);
        // The room is measured unmirrored: 32 wide from the block at x = 30.
        RefPtr<ZUGameScene> s = scene(room({{1, 30, 22, 18}, {c.type, c.x, 2}}, 8, c.flipX));
        ZUObject* object = objects(*s)[1];
        EXPECT_EQ(object->positionInSubBlocks(), Vec2(c.laidOutX, 2));
        // The cells must move along with the position, or the object would be drawn on one side of
        // the room and be solid on the other.
        EXPECT_TRUE(object->containsSubBlock(s->getSubBlock(Vec2(c.laidOutX, 2))));
    }
}

TEST_F(ZUGameSceneTest, ACornerOpensTheCellOfItsOrientationAndMirrorsWithTheRoom) {
    struct Case {
        int orientation;
        bool flipX;
        std::vector<std::string> cells;  // rows 0 and 1 of the corner
        bool drawnMirrored;
    };
    // Orientation 0 opens the bottom-right cell, 1 the bottom-left, 2 the top-left and 3 the
    // top-right. In a mirrored room 0 and 1 trade cells, while 2 and 3 are expected with the same
    // cells as before. The frame is clear at its bottom right, so it is drawn mirrored where the
    // bottom-left cell is open.
    const std::vector<Case> cases = {
        {0, false, {"##", "#."}, false}, {1, false, {"##", ".#"}, true},
        {2, false, {".#", "##"}, false}, {3, false, {"#.", "##"}, false},
        {0, true, {"##", ".#"}, true},   {1, true, {"##", "#."}, false},
        {2, true, {".#", "##"}, false},  {3, true, {"#.", "##"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << " flip " << c.flipX);
        // Mirrored, the corner at x = 30 lands on x = 0.
        RefPtr<ZUGameScene> s = scene(room(
            {{.type = 3, .x = c.flipX ? 30.0f : 0.0f, .orientation = c.orientation}}, 8, c.flipX));
        std::vector<std::string> rows = solidity(*s);
        ASSERT_EQ(rows.size(), 2u);
        // The corner lies on columns 0 and 1 in both kinds of room, so the first two characters of
        // a row are enough. The mirrored room is 32 wide, and the rest of its row is of no
        // interest here.
        EXPECT_EQ(rows[0].substr(0, 2), c.cells[0]);
        EXPECT_EQ(rows[1].substr(0, 2), c.cells[1]);
        EXPECT_EQ(objects(*s)[0]->isFlippedX(), c.drawnMirrored);
    }
}

TEST_F(ZUGameSceneTest, TheScaleModeFitsTheFirstRoomToA640By360Window) {
    struct Case {
        int scroll;
        Size room;
        float scale;
    };
    // The two candidate scales: 32 columns of 16 points filling the window's width, and 24 rows of
    // 16 points filling its height.
    const float fitWidth = 640.0f / 512.0f;   // 1.25
    const float fitHeight = 360.0f / 384.0f;  // 0.9375
    // A vertical room takes the width's scale unless its height would then fall short of the
    // window; a sideways one takes the height's scale unless its width would fall short. Scroll 4
    // follows the sideways rule: 44 × 16 × 0.9375 = 660 fills the 640, so the height's scale
    // stays.
    const std::vector<Case> cases = {
        {1, Size(32, 12), fitHeight},                               // 12 × 16 × 1.25 = 240 < 360
        {1, Size(32, 18), fitWidth},                                // 360, not less
        {1, Size(32, 30), fitWidth},  {8, Size(42, 24), fitWidth},  // 42 × 16 × 0.9375 = 630 < 640
        {8, Size(44, 24), fitHeight},                               // 660
        {4, Size(44, 24), fitHeight}, {12, Size(32, 24), fitWidth},
        {9, Size(44, 12), fitHeight},  // bit 8 wins over the vertical rule
        {2, Size(32, 12), fitHeight},  // no rule of its own: treated as vertical
        {0, Size(32, 30), fitWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scroll " << c.scroll << " room " << c.room.width
                                        << " × " << c.room.height);
        // A single 2 × 2 block in the far corner is enough to give the room its size, since the
        // size is taken from the farthest edges.
        RefPtr<ZUGameScene> s =
            scene(room({{1, c.room.width - 2, c.room.height - 2, 18}}, c.scroll));
        EXPECT_FLOAT_EQ(s->roomLayer()->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(s->roomLayer()->getScaleY(), c.scale);
        // The screen rectangle is in room points, so it shrinks as the scale grows: at 1.25 its
        // width is 640 / 1.25 = 512 points, or 32 cells.
        EXPECT_FLOAT_EQ(s->_screenRect.size.width, 640.0f / c.scale);
        EXPECT_FLOAT_EQ(s->_screenRect.size.height, 384.0f / c.scale);
    }
}

TEST_F(ZUGameSceneTest, EveryRoomOfALevelTakesTheScaleOfItsFirstRoom) {
    const float fitHeight = 360.0f / 384.0f;
    const float fitWidth = 640.0f / 512.0f;
    // The two rooms are chosen to disagree: at 1.25 the first would be 240 points high, short of
    // 360, and the second 600. A scale taken from the wrong room therefore shows.
    RefPtr<BWRoom> first = room({{1, 30, 10, 18}}, 1);   // 32 × 12: fit height
    RefPtr<BWRoom> second = room({{1, 30, 28, 18}}, 1);  // 32 × 30: fit width on its own
    RefPtr<BWLevel> level = BWLevel::levelWithFilename("");
    level->_rooms.pushBack(first);
    level->_rooms.pushBack(second);

    EXPECT_FLOAT_EQ(scene(second)->roomLayer()->getScale(), fitWidth) << "no current level";
    ZUGlobalData::getInstance()->setCurrentLevel(level);
    // The order matters: the second room's scene is built before one of the first room exists, so
    // the first room has to be measured for it. The same result is asked for again once the first
    // has been built.
    EXPECT_FLOAT_EQ(scene(second)->roomLayer()->getScale(), fitHeight)
        << "first room measured before it was shown";
    EXPECT_FLOAT_EQ(scene(first)->roomLayer()->getScale(), fitHeight);
    EXPECT_EQ(first->_sizeInSubBlocks, Size(32, 12));
    EXPECT_FLOAT_EQ(scene(second)->roomLayer()->getScale(), fitHeight);
    // With the level still current, a scene marked as scaled by its own room ignores the first
    // room and fits the width.
    RefPtr<StandAloneScene> alone = StandAloneScene::create(second);
    ASSERT_TRUE(alone);
    EXPECT_FLOAT_EQ(alone->roomLayer()->getScale(), fitWidth);

    // A level without rooms has no first room to take a scale from, so the room falls back on its
    // own measure.
    ZUGlobalData::getInstance()->setCurrentLevel(BWLevel::levelWithFilename(""));
    EXPECT_FLOAT_EQ(scene(second)->roomLayer()->getScale(), fitWidth) << "level without rooms";
}

TEST_F(ZUGameSceneTest, PartnersAreTheObjectsOfTheFirstOtherDescriptionAtTheNamedCell) {
    // The links below name descriptions by their index, so a new row belongs at the end.
    // Description 4 stands at (0, 0) on purpose: if that cell did not mean "no partner",
    // description 3 would be linked to it.
    RefPtr<BWRoom> r = room({
        {.type = 1, .x = 2, .y = 2, .partner = {10, 2}},                   // 0 → 1
        {.type = 1, .x = 10, .y = 2},                                      // 1
        {.type = 1, .x = 20, .y = 2, .partner = {20, 2}},                  // 2: its own cell only
        {.type = 1, .x = 24, .y = 2, .partner = {0, 0}},                   // 3: (0, 0) means none
        {.type = 1, .x = 0, .y = 0},                                       // 4
        {.type = 1, .x = 4, .y = 6, .partner = {10, 2}, .active = false},  // 5: not built
        {.type = 1, .x = 2, .y = 10, .partner = {6, 10}},                  // 6 → 7, another class
        {.type = 19, .x = 6, .y = 10},                                     // 7
        {.type = 1, .x = 2, .y = 14, .partner = {7, 14}},    // 8: inside 9, not its cell
        {.type = 1, .x = 6, .y = 14},                        // 9
        {.type = 1, .x = 12, .y = 14, .partner = {14, 14}},  // 10: only a type without a class
        {.type = 2, .x = 14, .y = 14},                       // 11
    });
    RefPtr<ZUGameScene> s = scene(r);
    // Each pair is a description and the one its object must be linked to, with −1 for no link. A
    // partner has to start exactly at the named cell: 8 names (7, 14), which block 9 covers but
    // does not start on.
    const std::vector<std::pair<int, int>> links = {{0, 1}, {2, -1}, {3, -1},
                                                    {6, 7}, {8, -1}, {10, -1}};
    for (auto [from, to] : links) {
        SCOPED_TRACE(from);
        ZUObject* object = objectOf(*s, r->_objDescs[size_t(from)]);
        ASSERT_NE(object, nullptr);
        ZUObject* expected = to < 0 ? nullptr : objectOf(*s, r->_objDescs[size_t(to)]);
        EXPECT_EQ(object->_entangledObject, expected);
    }
    EXPECT_EQ(objectOf(*s, r->_objDescs[5]), nullptr);
    // The scene's own lookup must agree with the search by identity, and must answer null for a
    // description whose type has no class.
    EXPECT_EQ(s->objectFromObjDesc(r->_objDescs[7]), objectOf(*s, r->_objDescs[7]));
    EXPECT_EQ(s->objectFromObjDesc(r->_objDescs[11]), nullptr);
}

TEST_F(ZUGameSceneTest, APunchGoesOnlyToAPunchableWhollyOnScreen) {
    useUnitScale();
    struct Case {
        const char* what;
        Vec2 cell;
        Vec2 layerShift;  // the camera's move of the room layer
        bool answer;
        int punches;
        bool landed;
    };
    // The window ends at x = 512 and the block is two cells wide: from column 30 it ends at 32 ×
    // 16 = 512 and still counts as on screen, from column 31 it ends at 528. Moving the layer by
    // 40 takes the right edge of the block at column 28 from 480 to 520.
    const std::vector<Case> cases = {
        {"on screen", {28, 4}, {0, 0}, true, 1, true},
        {"touching the right edge", {30, 4}, {0, 0}, true, 1, true},
        {"partly off the right edge", {31, 4}, {0, 0}, true, 0, false},
        {"partly off after the layer moved", {28, 4}, {40, 0}, true, 0, false},
        {"partly below the window", {10, 23}, {0, 0}, true, 0, false},
        {"refuses the punch", {28, 4}, {0, 0}, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The room is 40 × 26 cells, larger than the window, so the blocks placed partly off
        // screen still lie inside the grid. What turns their punch away is the screen and not a
        // missing cell.
        RefPtr<ZUGameScene> s = scene(room({{1, 38, 24, 18}}));
        s->roomLayer()->setPosition(s->roomLayer()->getPosition() + c.layerShift);
        TestPunchable* block = TestPunchable::create(c.answer);
        place(*s, block, c.cell);
        const Rect box = block->getBoundingBox();
        // The fist is a small square in the middle of the block, so it hits in each case and the
        // outcome rests on the screen test and the block's answer.
        const Rect fist(box.midX() - 4, box.midY() - 4, 8, 8);
        EXPECT_EQ(s->playerPunchedRect(fist), c.landed);
        EXPECT_EQ(block->_punches, c.punches);
    }
}

TEST_F(ZUGameSceneTest, APunchTriesTheLastAddedObjectFirst) {
    useUnitScale();
    for (bool lastTakesIt : {true, false}) {
        SCOPED_TRACE(lastTakesIt);
        RefPtr<ZUGameScene> s = scene(room({{1, 30, 22, 18}}));
        TestPunchable* first = TestPunchable::create(true);
        TestPunchable* last = TestPunchable::create(lastTakesIt);
        place(*s, first, Vec2(10, 10));
        place(*s, last, Vec2(10, 10));
        EXPECT_TRUE(s->playerPunchedRect(Rect(180, -190, 4, 4)));
        EXPECT_EQ(last->_punches, 1);
        // Both blocks lie on the same cells. The first one gets a punch just when the last one
        // refuses it: a refusal does not end the search, a landed punch does.
        EXPECT_EQ(first->_punches, lastTakesIt ? 0 : 1);
    }
}

TEST_F(ZUGameSceneTest, PunchingASwitchBreaksItsPartnerOnce) {
    useUnitScale();
    RefPtr<BWRoom> r = room({{.type = 1, .x = 2, .y = 10, .partner = {10, 10}},
                             {.type = 1, .x = 10, .y = 10},
                             {1, 30, 22, 18}});
    RefPtr<ZUGameScene> s = scene(r);
    engine::Director::instance().runWithScene(s);
    ZUObject* button = objectOf(*s, r->_objDescs[0]);
    // Held by a RefPtr because the punch takes the partner out of the layer, which may have been
    // its last owner, and the test still reads it afterwards.
    RefPtr<ZUObject> partner = objectOf(*s, r->_objDescs[1]);
    ASSERT_EQ(button->_entangledObject, partner.get());

    const Rect fist(36, -180, 4, 4);  // inside the switch's cell (2, 11)
    EXPECT_TRUE(s->playerPunchedRect(fist));
    EXPECT_EQ(partner->getParent(), nullptr);
    // Clearing the link is what makes this happen once: a second punch on the switch finds no
    // partner to break, and the sound count stays at 1.
    EXPECT_EQ(button->_entangledObject, nullptr);
    EXPECT_FALSE(s->getSubBlock(Vec2(10, 10))->_isSolid) << "the partner freed its cells";
    size_t fragments = 0;
    for (ZUObject* object : objects(*s)) {
        // The comparison adds 1 for each piece of debris and 0 for other objects. The broken
        // partner leaves four pieces in the layer.
        fragments += dynamic_cast<ZUObjectPunchDebris*>(object) != nullptr;
    }
    EXPECT_EQ(fragments, 4u);
    EXPECT_EQ(_audio->effectCount(ZUObjectPunchDebris::kBreakSound), 1u);

    // Now only the switch's own solid cell answers.
    EXPECT_TRUE(s->playerPunchedRect(fist));
    EXPECT_EQ(_audio->effectCount(ZUObjectPunchDebris::kBreakSound), 1u);
}

TEST_F(ZUGameSceneTest, ASwitchWhosePartnerLeftTheRoomBreaksNothing) {
    useUnitScale();
    // The switch is grass here and not a block, since a block's solid cell would answer the punch
    // by itself and hide whether the missing partner was handled.
    RefPtr<BWRoom> r = room({{.type = 19, .x = 2, .y = 10, .partner = {10, 10}},
                             {.type = 1, .x = 10, .y = 10},
                             {1, 30, 22, 18}});
    RefPtr<ZUGameScene> s = scene(r);
    ZUObject* grass = objectOf(*s, r->_objDescs[0]);
    // Keeps the partner alive after it has left the layer, so the switch has to notice that it is
    // out of the room and not merely that it is gone.
    RefPtr<ZUObject> partner = objectOf(*s, r->_objDescs[1]);
    partner->removeFromParent();
    // The grass's top row is open, so nothing takes a punch there.
    EXPECT_FALSE(s->playerPunchedRect(Rect(36, -164, 4, 4)));
    EXPECT_EQ(grass->_entangledObject, nullptr);
    EXPECT_EQ(_audio->effectCount(ZUObjectPunchDebris::kBreakSound), 0u);
}

TEST_F(ZUGameSceneTest, APunchThatHitsNoObjectAnswersWhetherItsCellIsSolid) {
    useUnitScale();
    // The block at (30, 22) stretches the room to 32 × 24 cells, so that cell (20, 3) exists
    // although no object stands on it.
    RefPtr<ZUGameScene> s = scene(room({{1, 4, 4}, {1, 30, 22, 18}}));
    ZUSubBlock* hidden = s->getSubBlock(Vec2(20, 3));
    hidden->_isSolid = true;  // a cell made solid by no object on it
    struct Case {
        Rect rect;
        bool landed;
    };
    // The cell comes from dividing by 16: 330 / 16 = 20.6 and 60 / 16 = 3.75 give (20, 3). The
    // values 1e30 and NaN must be turned away before a conversion to int, which C++ leaves
    // undefined for them.
    const std::vector<Case> cases = {
        {Rect(330, -60, 4, 4), true},    // cell (20, 3)
        {Rect(300, -60, 4, 4), false},   // cell (18, 3)
        {Rect(-600, -60, 4, 4), false},  // left of the room
        {Rect(40, 40, 4, 4), false},     // above the room
        {Rect(1e30f, -1e30f, 4, 4), false},
        {Rect(std::numeric_limits<float>::quiet_NaN(), -60, 4, 4), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s->playerPunchedRect(c.rect), c.landed) << c.rect.origin.x;
    }
}

TEST_F(ZUGameSceneTest, GetSubBlockCutsCoordinatesAndAnswersNullOutsideTheGrid) {
    RefPtr<ZUGameScene> s = scene(room({{1, 8, 4}}));  // 10 × 6
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(s->getSubBlock(Vec2(2.9f, 1.2f)), s->getSubBlock(Vec2(2, 1)));
    // Cells are stored row by row, so (2, 1) in a room 10 wide is index 1 × 10 + 2 = 12, and (9,
    // 5) is 59, the last of 60.
    EXPECT_EQ(s->getSubBlock(Vec2(2, 1)), s->_subBlocks[12]);
    EXPECT_EQ(s->getSubBlock(Vec2(9, 5)), s->_subBlocks[59]);
    EXPECT_EQ(s->getSubBlock(Vec2(-0.5f, 0)), s->_subBlocks[0]);  // cut toward zero
    // Both coordinates need a check of their own: (10, 0) is past the right edge, yet 0 × 10 + 10
    // is a valid index and would give cell (0, 1).
    for (Vec2 outside : {Vec2(10, 0), Vec2(0, 6), Vec2(-1, 0), Vec2(0, -1), Vec2(1e30f, 0),
                         Vec2(nan, 0), Vec2(0, nan)}) {
        EXPECT_EQ(s->getSubBlock(outside), nullptr) << outside.x << ", " << outside.y;
    }
}

TEST_F(ZUGameSceneTest, OnScreenTestsFollowTheRoomLayer) {
    useUnitScale();
    RefPtr<ZUGameScene> s = scene(room({{1, 62, 22, 18}}));
    struct Case {
        Vec2 layer;
        Rect rect;
        bool partly;
        bool wholly;
    };
    // The layer's position is added to the rectangle before the comparison: with the layer at
    // −512, a rectangle at x = 600 appears at 88 and is wholly visible, while one at 10 has gone
    // off to the left.
    const std::vector<Case> cases = {
        {{0, 384}, Rect(10, -50, 20, 20), true, true},
        {{0, 384}, Rect(0, -384, 512, 384), true, true},  // the window itself
        {{0, 384}, Rect(500, -50, 20, 20), true, false},
        {{0, 384}, Rect(512, -50, 20, 20), true, false},  // touching counts
        {{0, 384}, Rect(600, -50, 20, 20), false, false},
        {{-512, 384}, Rect(600, -50, 20, 20), true, true},
        {{-512, 384}, Rect(10, -50, 20, 20), false, false},
    };
    for (const Case& c : cases) {
        s->roomLayer()->setPosition(c.layer);
        EXPECT_EQ(s->objectIsOnScreen(nullptr, false, c.rect), c.partly) << c.rect.origin.x;
        EXPECT_EQ(s->objectIsOnScreen(nullptr, true, c.rect), c.wholly) << c.rect.origin.x;
    }
    EXPECT_FALSE(s->objectIsOnScreen(nullptr, false)) << "no object, no box";
}

TEST_F(ZUGameSceneTest, AttachObjectCentresTheObjectOnTheCellCorner) {
    RefPtr<ZUGameScene> s = scene(room({{1, 30, 22, 18}}));
    struct Case {
        Vec2 cell;
        Vec2 position;
        Vec2 claimed;
    };
    // Unlike layout, this puts the object's centre on the cell's corner, with no half size added:
    // (3, 5) gives (48, −80). A fractional cell keeps its exact position, (40, −24) for (2.5,
    // 1.5), while the grid cell it claims is the rounded (3, 2).
    const std::vector<Case> cases = {
        {{3, 5}, {48, -80}, {3, 5}},
        {{2.5f, 1.5f}, {40, -24}, {3, 2}},  // rounded half away from zero
    };
    for (const Case& c : cases) {
        ZUObject* debris = ZUObjectPunchDebris::create();
        s->attachObject(debris, c.cell);
        EXPECT_EQ(debris->getParent(), s->roomLayer());
        EXPECT_EQ(debris->_gameScene, s.get());
        EXPECT_EQ(debris->getPosition(), c.position);
        EXPECT_EQ(debris->getAnchorPoint(), Vec2(0.5f, 0.5f));
        ASSERT_EQ(debris->_subBlocks.size(), 1u);
        EXPECT_EQ(debris->_subBlocks[0], s->getSubBlock(c.claimed));
        // Claiming a cell does not make it solid, so debris in the air does not become something
        // to stand on or run into.
        EXPECT_FALSE(debris->_subBlocks[0]->_isSolid);
    }
}

TEST_F(ZUGameSceneTest, PausePausesTheSceneAndEveryObjectOfTheRoom) {
    RefPtr<ZUGameScene> s = scene(room({{1, 0, 0}, {19, 4, 0}, {3, 8, 0}}));
    engine::Director::instance().runWithScene(s);
    // Makes sure the scene is running first, so that the checks after pause() see a change and not
    // a state that was there from the start.
    ASSERT_FALSE(s->isPaused());
    s->pause();
    EXPECT_TRUE(s->isPaused());
    for (ZUObject* object : objects(*s)) {
        EXPECT_TRUE(object->isPaused());
    }
}

TEST_F(ZUGameSceneTest, EnteringTakesTheRoomsClearColourUnlessAComponentIsNegative) {
    struct Case {
        engine::ColorRGBA room;
        engine::ColorRGBA after;
    };
    const engine::ColorRGBA before(0.1f, 0.2f, 0.3f, 1.0f);
    // Black is a real colour and is applied; it takes a component below 0 to keep the old colour.
    // The negative value is tried in red and in blue, so a check of the first component alone
    // would fail.
    const std::vector<Case> cases = {
        {{0.2f, 0.6f, 1.0f, 1.0f}, {0.2f, 0.6f, 1.0f, 1.0f}},
        {{0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}},
        {{-0.1f, 0.0f, 0.0f, 1.0f}, before},
        {{0.5f, 0.5f, -0.1f, 1.0f}, before},
    };
    engine::Director& director = engine::Director::instance();
    for (const Case& c : cases) {
        // Entering a room changes the director's colour, and the director is shared by the cases,
        // so the starting colour is set again for each.
        director.setClearColor(before);
        RefPtr<BWRoom> r = room({{1, 0, 0}});
        r->_backgroundClearColor = c.room;
        RefPtr<ZUGameScene> s = scene(r);
        EXPECT_EQ(director.getClearColor(), before) << "building changes nothing";
        director.replaceScene(s);
        // The new scene enters when the next frame runs, not inside replaceScene(), so the colour
        // can be read only after one frame.
        director.runFrames(1);
        EXPECT_EQ(director.getClearColor(), c.after) << c.room.r << " " << c.room.b;
        // The test for negative components belongs to entering the room. Called directly,
        // setClearColor() passes the room's colour on as it is, negative values included.
        s->setClearColor();
        EXPECT_EQ(director.getClearColor(), c.room) << "set unconditionally";
    }
}

TEST_F(ZUGameSceneTest, ARoomWithoutItsSpriteSheetStillBuilds) {
    // File access is pointed at a folder that does not exist before the scene is built. The batch
    // then draws with a blank white texture, and the grid is still solid where the block stands.
    engine::Platform::instance().setFiles(std::make_unique<engine::LocalFiles>("/nonexistent"));
    RefPtr<ZUGameScene> s = scene(room({{1, 2, 2}}));
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->_batchNode->getTexture()->isBlankWhite());
    EXPECT_TRUE(s->getSubBlock(Vec2(3, 3))->_isSolid);
    // Without a room there is nothing to lay out, and the answer is null rather than an empty
    // scene.
    EXPECT_EQ(ZUGameScene::createWithRoomAbstract(nullptr), nullptr);
}

}  // namespace
