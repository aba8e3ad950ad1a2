/*
 * Checks how a tree of sprites turns into a draw list: which quads come out, in what order, with
 * what vertex colours, and how runs of quads on one texture join into commands. Each test builds a
 * small tree, visits its root with a default state into a fresh list, then reads the list back.
 * The helpers make that readable, as a sprite is built for a numbered cell of a shared sheet and
 * the cell number is recovered from the drawn vertices. Several tests use plain nodes or sprites
 * as the root, so they cover the visit itself and not just the batch node.
 */
#include "engine/scene/SpriteBatchNode.h"

#include <memory>
#include <vector>

#include "EngineTest.h"
#include "engine/platform/LocalFiles.h"
#include "engine/platform/Platform.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

namespace {

// Sprites on one 64×64 sheet, each showing the 4×4 cell given by its index, so a quad's first
// texel tells which sprite drew it.
class SpriteBatchNodeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sheet = Texture::createPlain("sheet", 64, 64);
    }

    Sprite* cellSprite(int cell) {
        // Cell n starts at texel 4n, so the 64-texel width holds cells 0 to 15. A higher index
        // would lie outside the sheet.
        SpriteFrame* frame = SpriteFrame::create(sheet, Rect(float(cell * 4), 0, 4, 4));
        return Sprite::createWithSpriteFrame(frame);
    }
    // Which cell each quad of `list` shows.
    static std::vector<int> cellsDrawn(const DrawList& list) {
        std::vector<int> cells;
        for (size_t q = 0; q < list.quadCount(); ++q) {
            // A quad is four vertices, the first being its bottom-left corner, and u is in texels.
            // Cell 5 begins at u = 20, and 20 / 4 gives 5 back. This holds for unflipped sprites,
            // whose first corner has the left edge's u.
            cells.push_back(int(list.vertices()[q * 4].u) / 4);
        }
        return cells;
    }
    static DrawList drawn(Node* node) {
        DrawList list;
        node->visit(list, VisitState{});
        return list;
    }

    RefPtr<Texture> sheet;
};

TEST_F(SpriteBatchNodeTest, ManySpritesOnTheSheetMakeOneCommand) {
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(sheet, 16);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getTexture(), sheet.get());
    EXPECT_EQ(batch->getCapacity(), 16);
    // Sixteen sprites fill both the batch's capacity and the sheet's single row of cells.
    const int count = 16;
    for (int i = 0; i < count; ++i) {
        batch->addChild(cellSprite(i));
    }
    DrawList list = drawn(batch);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].texture, sheet.get());
    EXPECT_EQ(list.commands()[0].firstQuad, 0u);
    EXPECT_EQ(list.commands()[0].quadCount, uint32_t(count));
}

TEST_F(SpriteBatchNodeTest, AcceptsChildrenOnOtherTexturesAndOfAnyKind) {
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(sheet, 4);
    RefPtr<Texture> loose = Texture::createPlain("loose", 8, 8);
    batch->addChild(cellSprite(0));
    batch->addChild(cellSprite(1));
    batch->addChild(Sprite::createWithTexture(loose));
    // The holder draws nothing itself, so its sprite's quad directly follows the loose picture's.
    Node* holder = Node::create();  // a plain node with a sheet sprite under it
    holder->addChild(cellSprite(2));
    batch->addChild(holder);

    DrawList list = drawn(batch);
    // A command covers neighbouring quads on one texture. Quads 0 and 1 are on the sheet, quad 2
    // on the loose picture and quad 3 on the sheet again. The last cannot join the first run
    // without being drawn too early.
    ASSERT_EQ(list.commands().size(), 3u);
    EXPECT_EQ(list.commands()[0].texture, sheet.get());
    EXPECT_EQ(list.commands()[0].quadCount, 2u);
    EXPECT_EQ(list.commands()[1].texture, loose.get());
    EXPECT_EQ(list.commands()[2].texture, sheet.get());
    EXPECT_EQ(list.commands()[2].firstQuad, 3u);
}

TEST_F(SpriteBatchNodeTest, CreateFromFileUsesTheCachedPicture) {
    Platform::instance().setFiles(std::make_unique<LocalFiles>(BOPWICK_TEST_DATA));
    SpriteBatchNode* batch = SpriteBatchNode::create("sprites/sheet.png", 29);
    ASSERT_NE(batch, nullptr);
    // The lookup by key does not load anything, so a match shows that create() went through the
    // cache.
    EXPECT_EQ(batch->getTexture(), TextureCache::instance().getTextureForKey("sprites/sheet.png"));
    EXPECT_EQ(SpriteBatchNode::create("sprites/no_such.png", 29), nullptr);
    EXPECT_EQ(SpriteBatchNode::createWithTexture(nullptr, 1), nullptr);
    // The fixture installs no file access of its own, so the test that does also resets the
    // platform.
    Platform::instance().reset();
}

TEST_F(SpriteBatchNodeTest, DrawOrderIsZThenArrival) {
    // The parent is a sprite too, so its own quad shows where it falls among its children.
    Sprite* parent = cellSprite(0);
    parent->addChild(cellSprite(1), 1);
    parent->addChild(cellSprite(2), -1);
    parent->addChild(cellSprite(3), 0);
    parent->addChild(cellSprite(4), 0);  // tie: arrived later, drawn later
    parent->addChild(cellSprite(5), -1);
    // Children below zero come before the parent's own quad (cell 0), those at zero or above after
    // it.
    EXPECT_EQ(cellsDrawn(drawn(parent)), (std::vector<int>{2, 5, 0, 3, 4, 1}));

    // Raising a child's z moves it after the others it now outranks.
    parent->getChildren()[0]->setLocalZOrder(2);  // the first z −1 child: cell 2
    EXPECT_EQ(cellsDrawn(drawn(parent)), (std::vector<int>{5, 0, 3, 4, 1, 2}));
}

TEST_F(SpriteBatchNodeTest, InvisibleSubtreesEmitNothing) {
    Node* root = Node::create();
    Sprite* hidden = cellSprite(1);
    hidden->addChild(cellSprite(2));
    // Cell 2 keeps its own visible flag set. It is missing from the result because the visit does
    // not go below a hidden node.
    hidden->setVisible(false);
    root->addChild(cellSprite(0));
    root->addChild(hidden);
    root->addChild(cellSprite(3));
    EXPECT_EQ(cellsDrawn(drawn(root)), (std::vector<int>{0, 3}));

    root->setVisible(false);
    EXPECT_EQ(drawn(root).commands().size(), 0u);
}

TEST_F(SpriteBatchNodeTest, CascadedColourAndOpacityReachTheVertices) {
    struct Case {
        const char* what;
        bool cascadeColor, cascadeOpacity;
        ColorRGB expectedColor;
        uint8_t expectedAlpha;
    };
    const ColorRGB parentColor(255, 128, 0);
    const uint8_t parentOpacity = 128;
    const ColorRGB childColor(128, 255, 255);
    const uint8_t childOpacity = 200;
    // A cascaded channel is child × parent / 255 in whole numbers, rounded down. For opacity, 200
    // × 128 = 25600, and 25600 / 255 gives 100. The two flags act separately, so the middle cases
    // change one value and leave the other as the child set it.
    const Case cases[] = {
        {"no cascade", false, false, childColor, childOpacity},
        {"colour only", true, false, ColorRGB(128 * 255 / 255, 255 * 128 / 255, 255 * 0 / 255),
         childOpacity},
        {"opacity only", false, true, childColor, uint8_t(200 * 128 / 255)},
        {"both", true, true, ColorRGB(128, 128, 0), uint8_t(200 * 128 / 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite* parent = cellSprite(0);
        parent->setColor(parentColor);
        parent->setOpacity(parentOpacity);
        parent->setCascadeColorEnabled(c.cascadeColor);
        parent->setCascadeOpacityEnabled(c.cascadeOpacity);
        Sprite* child = cellSprite(1);
        child->setColor(childColor);
        child->setOpacity(childOpacity);
        parent->addChild(child);

        DrawList list = drawn(parent);
        ASSERT_EQ(list.quadCount(), 2u);
        // The parent's own quad carries its own values.
        EXPECT_EQ(list.vertices()[0].r, parentColor.r);
        EXPECT_EQ(list.vertices()[0].a, parentOpacity);
        // The parent draws first, so vertices 0 to 3 are its quad and 4 to 7 are the child's.
        for (int corner = 4; corner < 8; ++corner) {
            const DrawVertex& v = list.vertices()[corner];
            EXPECT_EQ(ColorRGB(v.r, v.g, v.b), c.expectedColor);
            EXPECT_EQ(v.a, c.expectedAlpha);
        }
    }
}

TEST_F(SpriteBatchNodeTest, CascadeStopsAtANodeThatDoesNotCascade) {
    Node* tinted = Node::create();
    // Black and fully transparent are the strongest tint there is: had it reached the sprite, the
    // red and alpha checked below would be 0 and not 255.
    tinted->setColor(ColorRGB(0, 0, 0));
    tinted->setOpacity(0);
    tinted->setCascadeColorEnabled(true);
    tinted->setCascadeOpacityEnabled(true);
    Node* middle = Node::create();  // takes the tint but does not hand it on
    tinted->addChild(middle);
    middle->addChild(cellSprite(0));

    DrawList list = drawn(tinted);
    ASSERT_EQ(list.quadCount(), 1u);
    EXPECT_EQ(list.vertices()[0].r, 255);
    EXPECT_EQ(list.vertices()[0].a, 255);
}

}  // namespace
