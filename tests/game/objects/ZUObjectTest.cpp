/*
 * Runs ZUObject against the grid of a real game scene: claiming and freeing cells, returning to
 * the room, position, texture, orientation and partner links. TestObject supplies the size,
 * textures and solid cells that ZUObject asks for through virtual methods, and the fixture gives
 * each object its scene before it claims anything. Claims are checked from two sides, in the
 * object's own list of sub-blocks and in the solidity of the scene's cells.
 */
#include "objects/ZUObject.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "game/scenes/RoomFixture.h"
#include "game/support/ZUTestRoom.h"

using engine::ColorRGB;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace {

// A grid object of any size, texture list and solid cells (all of them when none are named).
class TestObject : public ZUObject {
public:
    static TestObject* create(Size size = Size(2, 2), std::vector<std::string> textures = {},
                              std::set<std::pair<int, int>> solid = {}) {
        return engine::make<TestObject>([&](TestObject* object) {
            // The fields are filled before init(), so that a virtual call made during init()
            // already sees this object's size and textures.
            object->_size = size;
            object->_textures = std::move(textures);
            object->_solid = std::move(solid);
            return object->init();
        });
    }

    Size sizeInSubBlocks() const override { return _size; }
    std::vector<std::string> eligibleTextures() const override {
        return _textures.empty() ? ZUObject::eligibleTextures() : _textures;
    }
    bool shouldAquireLocalSubBlockAsSolid(int x, int y) const override {
        return _solid.empty() || _solid.count({x, y}) > 0;
    }

    // Notes whether the cells were held at the moment of the call. Looking after the entry could
    // not tell which of the two came first.
    void onFirstEnter() override {
        ++_firstEntries;
        _attachedOnFirstEntry = _isAttachedToGrid;
    }

    Size _size;
    std::vector<std::string> _textures;
    std::set<std::pair<int, int>> _solid;
    int _firstEntries = 0;
    bool _attachedOnFirstEntry = false;
};

class ZUObjectTest : public RoomFixture {
protected:
    // The room takes its size from its objects: the one at (30, 22) ends at column 30 + 2 = 32 and
    // row 22 + 2 = 24.
    void SetUp() override {
        RoomFixture::SetUp();
        // 32 × 24 and nothing solid: a type without a class still counts 2 × 2.
        _scene = scene(room({{2, 30, 22}}));
        ASSERT_TRUE(_scene);
    }
    void TearDown() override {
        _scene = nullptr;
        RoomFixture::TearDown();
    }

    // The returned pointer is kept alive by the autorelease pool, so a test that drains the pool
    // or takes the object out of its parent holds it in a RefPtr. The scene is set here because
    // its grid is where the cells are claimed.
    TestObject* object(Size size = Size(2, 2), std::set<std::pair<int, int>> solid = {}) {
        TestObject* o = TestObject::create(size, {}, std::move(solid));
        o->setGameSceneDelegate(_scene.get());
        return o;
    }

    // The cells an object claimed, in the order it claimed them.
    std::vector<Vec2> claimed(const ZUObject& o) const {
        std::vector<Vec2> cells;
        for (ZUSubBlock* subBlock : o._subBlocks) {
            cells.push_back(ZUTestRoom::cellOf(*_scene, subBlock));
        }
        return cells;
    }

    bool solid(float c, float r) const { return ZUTestRoom::isSolid(*_scene, c, r); }

    RefPtr<ZUGameScene> _scene;
};

// All four turns of a 2 × 2 object cover the same four cells, so only the order of the claims
// tells them apart. For an object at (5, 3), own cell (0, 0) lands on (5, 3), (6, 3), (6, 4) and
// (5, 4) for orientations 0 to 3. With orientation 1, own cell (x, y) goes to (6 - y, 3 + x), so
// the third row of the 2 × 3 object ends up in column 4, left of the cell it was placed at.
TEST_F(ZUObjectTest, ClaimsItsCellsTurnedByItsOrientation) {
    struct Case {
        const char* what;
        Size size;
        Vec2 cell;
        int orientation;
        std::vector<Vec2> cells;  // in the order of own cells (0, 0), (1, 0), (0, 1), ...
    };
    // Cells outside the 32 × 24 room are left out and the claim still succeeds. Fractions are
    // rounded per cell: from -0.4 the columns are -0.4, which is dropped as negative and not
    // rounded to 0, and 0.6, which becomes 1. From 30.6 they are 30.6, which becomes 31, and 31.6,
    // which would become 32, one past the last column.
    const std::vector<Case> cases = {
        {"normal", {2, 2}, {5, 3}, 0, {{5, 3}, {6, 3}, {5, 4}, {6, 4}}},
        {"flipped: a quarter turn", {2, 2}, {5, 3}, 1, {{6, 3}, {6, 4}, {5, 3}, {5, 4}}},
        {"half turn", {2, 2}, {5, 3}, 2, {{6, 4}, {5, 4}, {6, 3}, {5, 3}}},
        {"three quarters", {2, 2}, {5, 3}, 3, {{5, 4}, {5, 3}, {6, 4}, {6, 3}}},
        {"unknown orientation: not turned", {2, 2}, {5, 3}, 7, {{5, 3}, {6, 3}, {5, 4}, {6, 4}}},
        {"2 × 3 turned about a quarter of its size",
         {2, 3},
         {5, 3},
         1,
         {{6, 3}, {6, 4}, {5, 3}, {5, 4}, {4, 3}, {4, 4}}},
        {"at the bottom-right corner", {2, 2}, {29, 23}, 0, {{29, 23}, {30, 23}}},
        {"left of the room", {2, 2}, {-1, 0}, 0, {{0, 0}, {0, 1}}},
        {"fractional, just left of the room", {2, 2}, {-0.4f, 0}, 0, {{1, 0}, {1, 1}}},
        {"fractional, rounded to the right edge",
         {2, 2},
         {28.6f, 0},
         0,
         {{29, 0}, {30, 0}, {29, 1}, {30, 1}}},
        {"fractional, rounded past the right edge", {2, 2}, {30.6f, 0}, 0, {{31, 0}, {31, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only own cell (0, 0) is solid, to show where it went.
        TestObject* o = object(c.size, {{0, 0}});
        o->setOrientation(eZUObjectOrientation(c.orientation));
        ASSERT_TRUE(o->attachToGridAtCoord(c.cell));
        EXPECT_EQ(claimed(*o), c.cells);
        // With a negative column, own cell (0, 0) fell outside the room, and the first cell in the
        // list is the open own cell (1, 0).
        if (!c.cells.empty() && c.cell.x >= 0) {
            EXPECT_TRUE(solid(c.cells[0].x, c.cells[0].y));
        }
        for (size_t i = 1; i < c.cells.size(); ++i) {
            EXPECT_FALSE(solid(c.cells[i].x, c.cells[i].y)) << i;
        }
        EXPECT_TRUE(o->_isAttachedToGrid);
        // The cases share one scene and often the same cells, so a solid cell left behind would
        // block the next claim.
        o->detachFromGrid();
    }
}

TEST_F(ZUObjectTest, AClaimStopsAtTheFirstSolidCellAndKeepsWhatItTook) {
    TestObject* first = object();
    ASSERT_TRUE(first->attachToGridAtCoord(Vec2(2, 2)));
    TestObject* second = object();
    // Own cell (0, 0) takes the free (1, 2), then own cell (1, 0) meets the solid (2, 2) and the
    // claim ends. Nothing is rolled back: (1, 2) stays claimed and solid although the call
    // returned false.
    EXPECT_FALSE(second->attachToGridAtCoord(Vec2(1, 2)));
    EXPECT_EQ(claimed(*second), (std::vector<Vec2>{{1, 2}}));
    EXPECT_TRUE(solid(1, 2));
    EXPECT_FALSE(solid(1, 3)) << "not reached";
    EXPECT_FALSE(second->_isAttachedToGrid);
    // A failed claim does not count as the first one, so no starting cell is recorded.
    EXPECT_EQ(second->_initialGridCoord, Vec2(0, 0));
    EXPECT_EQ(claimed(*first), (std::vector<Vec2>{{2, 2}, {3, 2}, {2, 3}, {3, 3}}));
    EXPECT_TRUE(solid(2, 2) && solid(3, 2) && solid(2, 3) && solid(3, 3));

    // Only solid cells block: open claims share cells, and a solid claim may take one.
    TestObject* open1 = object(Size(1, 1), {{9, 9}});
    TestObject* open2 = object(Size(1, 1), {{9, 9}});
    EXPECT_TRUE(open1->attachToGridAtCoord(Vec2(8, 8)));
    EXPECT_TRUE(open2->attachToGridAtCoord(Vec2(8, 8)));
    EXPECT_TRUE(object()->attachToGridAtCoord(Vec2(8, 8)));
    EXPECT_TRUE(solid(8, 8));
}

TEST_F(ZUObjectTest, DetachingFreesEveryClaimedCellEvenOnesMadeSolidSince) {
    // Solid below its open top row, as grass is.
    TestObject* grass = object(Size(2, 3), {{0, 1}, {1, 1}, {0, 2}, {1, 2}});
    ASSERT_TRUE(grass->attachToGridAtCoord(Vec2(4, 4)));
    ASSERT_FALSE(solid(4, 4));
    TestObject* block = object();
    ASSERT_TRUE(block->attachToGridAtCoord(Vec2(4, 3)));  // over the open top row
    ASSERT_TRUE(solid(4, 4));

    // The block covers rows 3 and 4, the grass rows 4 to 6, so both hold (4, 4) and (5, 4). A cell
    // is simply solid or not, without a count of its holders: when the grass lets go, row 4 opens
    // although the block still claims it.
    grass->detachFromGrid();
    EXPECT_TRUE(grass->_subBlocks.empty());
    EXPECT_FALSE(grass->_isAttachedToGrid);
    EXPECT_FALSE(solid(4, 4));
    EXPECT_FALSE(solid(5, 5));
    EXPECT_FALSE(solid(4, 6));
    EXPECT_TRUE(solid(4, 3)) << "the block's own row is left alone";
}

TEST_F(ZUObjectTest, AnObjectComingBackToTheRoomClaimsItsFirstCellsAgain) {
    // The scene has to run first, as adding a child to a layer that is not running does not enter
    // it.
    engine::Director::instance().runWithScene(_scene);
    engine::Node* layer = _scene->roomLayer();

    RefPtr<TestObject> moved = object();
    ASSERT_TRUE(moved->attachToGridAtCoord(Vec2(3, 3)));
    moved->detachFromGrid();
    ASSERT_TRUE(moved->attachToGridAtCoord(Vec2(6, 6)));
    EXPECT_EQ(moved->_initialGridCoord, Vec2(3, 3)) << "set by the first claim only";
    layer->addChild(moved);
    // Leaving the room frees the cells without a call to detachFromGrid(). On the way back the
    // object claims _initialGridCoord, so it returns to (3, 3) and not to (6, 6), where it last
    // stood.
    moved->removeFromParent();
    EXPECT_FALSE(moved->_isAttachedToGrid);
    EXPECT_FALSE(solid(6, 6));
    layer->addChild(moved);
    EXPECT_TRUE(moved->_isAttachedToGrid);
    EXPECT_TRUE(solid(3, 3));
    EXPECT_FALSE(solid(6, 6));

    // A first claim at (0, 0) reads as "none": that object is not claimed again.
    RefPtr<TestObject> corner = object();
    ASSERT_TRUE(corner->attachToGridAtCoord(Vec2(0, 0)));
    EXPECT_EQ(corner->_initialGridCoord, Vec2(0, 0));
    layer->addChild(corner);
    corner->removeFromParent();
    layer->addChild(corner);
    EXPECT_FALSE(corner->_isAttachedToGrid);
    EXPECT_FALSE(solid(0, 0));
    corner->detachFromGrid();
    ASSERT_TRUE(corner->attachToGridAtCoord(Vec2(9, 1)));
    // The stored (0, 0) still counts as unset, so this later claim records its own cell.
    EXPECT_EQ(corner->_initialGridCoord, Vec2(9, 1));
}

TEST_F(ZUObjectTest, TheFirstEntryIsHeardOnceAfterTheCellsAreClaimed) {
    RefPtr<TestObject> o = object();
    // Claiming and letting go leaves just the remembered cell (3, 3). The entry has to claim it
    // again by itself for _attachedOnFirstEntry to become true.
    ASSERT_TRUE(o->attachToGridAtCoord(Vec2(3, 3)));
    o->detachFromGrid();
    _scene->roomLayer()->addChild(o);
    EXPECT_EQ(o->_firstEntries, 0) << "a room that is not running is not entered";

    engine::Director::instance().runWithScene(_scene);
    EXPECT_EQ(o->_firstEntries, 1);
    EXPECT_TRUE(o->_attachedOnFirstEntry) << "its first cells are claimed again first";
    o->removeFromParent();
    _scene->roomLayer()->addChild(o);
    EXPECT_EQ(o->_firstEntries, 1) << "coming back is no first entry";
}

// The table follows x = 16 · column + anchor.x · width and y = -(16 · row + anchor.y · height),
// with the scaled size. For cell (7, 2), anchor (0, 1) and scale 2 the picture is 64 points high,
// which gives x = 112 + 0 and y = -(32 + 64) = -96. Rows count downwards while y grows upwards,
// hence the minus sign.
TEST_F(ZUObjectTest, PositionInSubBlocksIsTheCellUnderTheTopLeftCorner) {
    struct Case {
        Vec2 anchor;
        float scale;
        Vec2 cell;
        Vec2 position;  // what setPositionInSubBlocks gives
    };
    // The default picture is 32 × 32.
    const std::vector<Case> cases = {
        {{0.5f, 0.5f}, 1.0f, {7, 2}, {128, -48}},
        {{0.0f, 1.0f}, 2.0f, {7, 2}, {112, -96}},
        {{0.0f, 0.0f}, 1.0f, {0, 0}, {0, 0}},
        {{1.0f, 0.5f}, 0.5f, {31, 23}, {512, -376}},
    };
    for (const Case& c : cases) {
        TestObject* o = object();
        o->setAnchorPoint(c.anchor);
        o->setScale(c.scale);
        o->setPositionInSubBlocks(c.cell);
        EXPECT_EQ(o->getPosition(), c.position);
        EXPECT_EQ(o->positionInSubBlocks(), c.cell);
    }
    TestObject* o = object();
    o->setAnchorPoint(Vec2(0, 0));
    // -4 / 16 = -0.25 gives 0 where rounding down would give -1, and -20 / 16 = -1.25 gives -1.
    // Column 0 therefore reaches from just above -16 to just below 16.
    for (auto [position, cell] : std::vector<std::pair<Vec2, Vec2>>{
             {{-4, 4}, {0, 0}},  // cut toward zero, not down
             {{-20, 20}, {-1, -1}},
             {{31.9f, -31.9f}, {1, 1}},
         }) {
        o->setPosition(position);
        EXPECT_EQ(o->positionInSubBlocks(), cell) << position.x;
    }
}

TEST_F(ZUObjectTest, TextureEntriesAreFramesLooseFilesOrTints) {
    // An entry with commas is a tint: blanks and trailing letters around its numbers are ignored,
    // and each number wraps at 256, so 300 becomes 44 and -1 becomes 255. Other entries name a
    // picture in the sheet or a loose file. The object folder goes before the background folder,
    // and a name whose picture cannot be had from the first is still taken from the second.
    const std::vector<std::string> textures = {
        "Ground0.png",
        "LooseObject.png",
        "LooseBackground.png",
        "InBothFolders.png",
        "BrokenFirst.png",
        "Missing.png",
        "0,180,25",
        "300,-1,256",
        "12",
        " 7, 8 ,9x",
        "GroundBrownWithGrass.png",
    };
    const ColorRGB before(10, 20, 30);
    const std::string sheet = "res/InGameGFX/GameSprites.png";
    const std::string objects = "res/InGameGFX/ObjectGraphics/";
    const std::string backgrounds = "res/InGameGFX/BackgroundGFX/";
    struct Case {
        unsigned int index;
        bool resetsColor;
        std::string texture;  // path ending
        Size size;
        ColorRGB color;
        unsigned int textureIndex;
    };
    // A name found nowhere still moves _textureIndex to 5, while index 11 is past the last entry,
    // 10, and leaves it at 0. A tint recolours the picture already shown and does not replace it.
    const std::vector<Case> cases = {
        {0, true, sheet, {32, 32}, before, 0},  // already shown: the tint stays
        {1, true, objects + "LooseObject.png", {16, 16}, ColorRGB::white(), 1},
        {2, true, backgrounds + "LooseBackground.png", {8, 8}, ColorRGB::white(), 2},
        {3, true, objects + "InBothFolders.png", {16, 16}, ColorRGB::white(), 3},
        {4, true, backgrounds + "BrokenFirst.png", {8, 8}, ColorRGB::white(), 4},
        {5, true, sheet, {32, 32}, before, 5},  // found nowhere: nothing changes
        {6, true, sheet, {32, 32}, {0, 180, 25}, 6},
        {7, true, sheet, {32, 32}, {44, 255, 0}, 7},  // modulo 256
        {8, true, sheet, {32, 32}, before, 8},        // no comma: a name
        {9, true, sheet, {32, 32}, {7, 8, 9}, 9},
        {10, true, sheet, {16, 16}, ColorRGB::white(), 10},
        {10, false, sheet, {16, 16}, before, 10},
        {11, true, sheet, {32, 32}, before, 0},  // past the end: ignored
    };
    auto endsWith = [](const std::string& text, const std::string& end) {
        // The size check comes first because the sizes are unsigned: subtracting the longer ending
        // would wrap to a huge start position.
        return text.size() >= end.size() &&
               text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " resets " << c.resetsColor);
        TestObject* o = TestObject::create(Size(2, 2), textures);
        ASSERT_TRUE(endsWith(o->getTexture()->path(), sheet));
        o->setColor(before);
        // When set, a change of picture turns the tint back to white; when cleared, the tint
        // carries over to the new picture. The two cases for index 10 differ in this alone.
        o->_resetsColorOnFrameChange = c.resetsColor;
        o->setTextureIndex(c.index);
        EXPECT_TRUE(endsWith(o->getTexture()->path(), c.texture)) << o->getTexture()->path();
        EXPECT_EQ(o->getContentSize(), c.size);
        EXPECT_EQ(o->getColor(), c.color);
        EXPECT_EQ(o->_textureIndex, c.textureIndex);
        EXPECT_EQ(o->getTexture()->filter(), engine::TextureFilter::Nearest);
    }
}

TEST_F(ZUObjectTest, OrientationMirrorsOrRotatesThePicture) {
    struct Case {
        int orientation;
        bool flipped;
        float rotation;
    };
    // Every object starts mirrored and turned by 45°.
    const std::vector<Case> cases = {
        {0, false, 45}, {1, true, 45}, {2, false, 180}, {3, false, 270}, {9, true, 45},
    };
    for (const Case& c : cases) {
        TestObject* o = object();
        o->setFlippedX(true);
        o->setRotation(45);
        o->setOrientation(eZUObjectOrientation(c.orientation));
        EXPECT_EQ(o->isFlippedX(), c.flipped) << c.orientation;
        EXPECT_EQ(o->getRotation(), c.rotation) << c.orientation;
        EXPECT_EQ(o->_orientation, c.orientation);
    }
}

TEST_F(ZUObjectTest, APartnerLinkDoesNotOutliveThePartner) {
    RefPtr<TestObject> a = object();
    RefPtr<TestObject> b = object();
    RefPtr<TestObject> c = object();
    // Until the pool is drained it holds a reference of its own, and clearing a RefPtr below would
    // destroy nothing.
    engine::AutoreleasePool::instance().drain();

    a->setEntangledObject(b);
    b->setEntangledObject(a);  // mutual
    c->setEntangledObject(b);
    // The links do not own: b dies although a and c both point to it. It has to clear the link of
    // each holder, not just that of its own partner a.
    b = nullptr;  // destroyed here
    EXPECT_EQ(a->_entangledObject, nullptr);
    EXPECT_EQ(c->_entangledObject, nullptr);

    RefPtr<TestObject> d = object();
    engine::AutoreleasePool::instance().drain();
    a->setEntangledObject(c);
    a->setEntangledObject(d);  // relinked: c's end goes
    // The death of c must not touch a's link, which now leads to d.
    c = nullptr;
    EXPECT_EQ(a->_entangledObject, d.get());
    d->setEntangledObject(d);  // itself
    // From here on nothing is compared; a mistake would show as a crash. When d dies it must have
    // forgotten a, already destroyed, and must cope with being its own partner.
    a = nullptr;               // a holder dies before its partner
    d = nullptr;
}

}  // namespace
