/*
 * Checks what a Sprite shows and what it hands to the draw list. The fixture loads the test sheet
 * into the SpriteFrameCache; a test then makes a sprite from a frame name, a picture file or a
 * texture, changes it, and passes it to drawn(), which visits the node and returns the resulting
 * list. Expected corners are worked out separately and compared with the quad's four vertices.
 * Positions are in points with y up, while texture coordinates are in texels with v down, so a
 * quad's bottom edge carries the larger v unless it is flipped.
 */
#include "engine/scene/Sprite.h"

#include <memory>

#include "EngineTest.h"
#include "engine/platform/LocalFiles.h"
#include "engine/platform/Platform.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

namespace {

class SpriteTest : public EngineTest {
protected:
    // The file service has to be installed before the sheet is loaded, since the list and its
    // picture are read through it. Tests can then refer to frames by name.
    void SetUp() override {
        EngineTest::SetUp();
        Platform::instance().setFiles(std::make_unique<LocalFiles>(BOPWICK_TEST_DATA));
        SpriteFrameCache::instance().addSpriteFramesWithFile("sprites/sheet.plist");
    }
    // Base teardown first, while the Platform still has this test's file service; the reset after
    // it removes that service.
    void TearDown() override {
        EngineTest::TearDown();
        Platform::instance().reset();
    }

    // Draws `node` as the root of a frame and answers the list.
    static DrawList drawn(Node* node) {
        DrawList list;
        node->visit(list, VisitState{});
        return list;
    }
};

// Positions get a small tolerance because they pass through float transforms. Texture coordinates
// are compared almost exactly, as they come from the texture rect without that arithmetic.
void expectCorner(const DrawVertex& v, float x, float y, float u, float tv) {
    EXPECT_NEAR(v.x, x, 1e-4f);
    EXPECT_NEAR(v.y, y, 1e-4f);
    EXPECT_FLOAT_EQ(v.u, u);
    EXPECT_FLOAT_EQ(v.v, tv);
}

// Corner indices in a quad, as the draw list stores them.
enum Corner { kBottomLeft, kBottomRight, kTopLeft, kTopRight };

TEST_F(SpriteTest, FrameSetsTextureRectAndContentSize) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("Trimmed.png");
    ASSERT_NE(sprite, nullptr);
    // Looked up after the sprite was made; the cache returns the same frame object, which is what
    // allows the pointer comparison with getSpriteFrame below.
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName("Trimmed.png");
    EXPECT_EQ(sprite->getTexture(), frame->getTexture());
    EXPECT_EQ(sprite->getTextureRect(), Rect(16, 0, 10, 12));
    // The untrimmed size, not the picture's.
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(sprite->hasPicture());
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    EXPECT_EQ(sprite->getSpriteFrame(), frame);

    // Both frames have a 16 x 16 original size, so the content size cannot tell them apart here;
    // the texture rect and isFrameDisplayed show that the switch took place.
    sprite->setSpriteFrame("Coin.png");
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 16, 16));
    EXPECT_FALSE(sprite->isFrameDisplayed(frame));

    // Unknown names and null frames change nothing.
    sprite->setSpriteFrame("NotInTheSheet.png");
    // The cast picks the frame overload, since setSpriteFrame also accepts a name and a bare
    // nullptr could convert to either.
    sprite->setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 16, 16));
    EXPECT_TRUE(
        sprite->isFrameDisplayed(SpriteFrameCache::instance().getSpriteFrameByName("Coin.png")));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("NotInTheSheet.png"), nullptr);
}

TEST_F(SpriteTest, TrimmedPictureSitsInsideItsBoxByTheOffset) {
    // "Trimmed.png": a 10×12 picture in a 16×16 box, its centre moved by (1, −2).
    Sprite* sprite = Sprite::createWithSpriteFrameName("Trimmed.png");
    ASSERT_NE(sprite, nullptr);
    // The spare room is split evenly and then shifted by the offset: left = 3 + 1 = 4 and bottom =
    // 2 - 2 = 0.
    const float left = (16 - 10) / 2.0f + 1;
    const float bottom = (16 - 12) / 2.0f - 2;
    const Vec2 anchor(8, 8);  // (0.5, 0.5) of 16×16; the sprite sits at the origin

    DrawList list = drawn(sprite);
    ASSERT_EQ(list.quadCount(), 1u);
    const DrawVertex* q = list.vertices().data();
    // With the anchor taken off, the picture runs from (-4, -8) to (6, 4). In the sheet it covers
    // u 16 to 26 and v 0 to 12, with 12 at the bottom.
    expectCorner(q[kBottomLeft], left - anchor.x, bottom - anchor.y, 16, 12);
    expectCorner(q[kTopRight], left + 10 - anchor.x, bottom + 12 - anchor.y, 26, 0);

    // Flipping mirrors where the picture sits in the box as well.
    sprite->setFlippedX(true);
    list = drawn(sprite);
    // The picture's right edge was at 14, so 2 points remain beside it, and after the flip those
    // lie on the left. The corner moves to x = -6 and now samples u = 26, the former right edge.
    // The vertical placement is untouched.
    const float mirroredLeft = 16 - (left + 10);
    expectCorner(list.vertices()[kBottomLeft], mirroredLeft - anchor.x, bottom - anchor.y, 26, 12);
}

TEST_F(SpriteTest, LoosePictureAndEmptySprite) {
    Sprite* loose = Sprite::create("sprites/tile.png");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getContentSize(), Size(16, 8));
    EXPECT_EQ(loose->getTextureRect(), Rect(0, 0, 16, 8));
    EXPECT_EQ(loose->getTexture(), TextureCache::instance().getTextureForKey("sprites/tile.png"));
    EXPECT_EQ(Sprite::create("sprites/no_such.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);

    // A sprite without a picture still has a texture, the blank white one, so getTexture() can be
    // used without a null check. Its zero size is what keeps it out of the draw list.
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    ASSERT_NE(empty->getTexture(), nullptr);
    EXPECT_TRUE(empty->getTexture()->isBlankWhite());
    EXPECT_FALSE(empty->hasPicture());
    EXPECT_EQ(drawn(empty).quadCount(), 0u);

    // Given a rect it draws as a white box.
    empty->setTextureRect(Rect(0, 0, 4, 4));
    DrawList list = drawn(empty);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_TRUE(list.commands()[0].texture->isBlankWhite());
    EXPECT_FALSE(empty->hasPicture());

    // setTexture(null) means the blank picture again.
    loose->setTexture(nullptr);
    EXPECT_FALSE(loose->hasPicture());
}

TEST_F(SpriteTest, GetSpriteFrameFollowsRectChanges) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("Coin.png");
    ASSERT_NE(sprite, nullptr);
    // Held by a RefPtr because the sprite moves on to another frame below and this one is used
    // again afterwards.
    RefPtr<SpriteFrame> coin = sprite->getSpriteFrame();

    // The new rect no longer matches the coin's frame, so getSpriteFrame has to answer with a
    // different one describing the same texture and the cropped area.
    sprite->setTextureRect(Rect(0, 0, 8, 16));
    SpriteFrame* cropped = sprite->getSpriteFrame();
    ASSERT_NE(cropped, nullptr);
    EXPECT_EQ(cropped->getTexture(), coin->getTexture());
    EXPECT_EQ(cropped->getRect(), Rect(0, 0, 8, 16));
    EXPECT_FALSE(sprite->isFrameDisplayed(coin));
    EXPECT_TRUE(sprite->isFrameDisplayed(cropped));
    EXPECT_EQ(sprite->getSpriteFrame(), cropped);  // one frame per state, not one per call

    // Going back to the original frame also restores the 16 x 16 content size that the crop had
    // replaced.
    sprite->setSpriteFrame(coin);
    EXPECT_TRUE(sprite->isFrameDisplayed(coin));
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
}

TEST_F(SpriteTest, TextureRectTilesWhenLargerAndCropsWhenSmaller) {
    struct Case {
        const char* what;
        Rect rect;
    };
    // The tile is 16 x 8. The first rect is 48 x 16, past the picture on both axes; the second
    // covers u 4 to 12 and v 2 to 6, fully inside it.
    const Case cases[] = {
        {"three tiles by two", Rect(0, 0, 16 * 3, 8 * 2)},
        {"a crop", Rect(4, 2, 8, 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite* tile = Sprite::create("sprites/tile.png");
        ASSERT_NE(tile, nullptr);
        // Repeat wrapping is what makes coordinates beyond the picture show further tiles. It is
        // set on the texture, not on the sprite, so it affects whatever else draws with that
        // texture.
        tile->getTexture()->setWrap(TextureWrap::Repeat, TextureWrap::Repeat);
        // An anchor at the corner puts the box's bottom-left at the origin, so expected positions
        // are simply 0, w and h.
        tile->setAnchorPoint(Vec2(0, 0));
        tile->setTextureRect(c.rect);
        EXPECT_EQ(tile->getContentSize(), c.rect.size);

        DrawList list = drawn(tile);
        // Still one quad when tiled: six tiles come from texture coordinates running up to 48 and
        // 16, not from extra geometry.
        ASSERT_EQ(list.quadCount(), 1u);
        const DrawVertex* q = list.vertices().data();
        const float w = c.rect.size.width;
        const float h = c.rect.size.height;
        // Texel v grows downwards: the box's bottom edge samples the rect's bottom row.
        expectCorner(q[kBottomLeft], 0, 0, c.rect.origin.x, c.rect.origin.y + h);
        expectCorner(q[kBottomRight], w, 0, c.rect.origin.x + w, c.rect.origin.y + h);
        expectCorner(q[kTopLeft], 0, h, c.rect.origin.x, c.rect.origin.y);
        expectCorner(q[kTopRight], w, h, c.rect.origin.x + w, c.rect.origin.y);
    }
}

TEST_F(SpriteTest, FlipSwapsTextureCoordinatesButNotTheBox) {
    // uLeft to vTop are the coordinates expected at the box's edges. A horizontal flip swaps only
    // the u pair, a vertical one only the v pair.
    struct Case {
        bool flipX, flipY;
        float uLeft, uRight, vBottom, vTop;
    };
    // Coin.png is (0, 0, 16, 16) in the sheet.
    const Case cases[] = {
        {false, false, 0, 16, 16, 0},
        {true, false, 16, 0, 16, 0},
        {false, true, 0, 16, 0, 16},
        {true, true, 16, 0, 0, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        Sprite* sprite = Sprite::createWithSpriteFrameName("Coin.png");
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(40, 30);
        // An off-centre anchor makes the check sharper: mirroring about the anchor instead of the
        // box's middle would move the box, whereas with a centred anchor the two look the same.
        sprite->setAnchorPoint(Vec2(0.25f, 0));
        Rect boxBefore = sprite->getBoundingBox();
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        EXPECT_EQ(sprite->isFlippedX(), c.flipX);
        EXPECT_EQ(sprite->isFlippedY(), c.flipY);
        EXPECT_EQ(sprite->getBoundingBox(), boxBefore);
        EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.25f, 0));

        DrawList list = drawn(sprite);
        ASSERT_EQ(list.quadCount(), 1u);
        const DrawVertex* q = list.vertices().data();
        // The anchor is 4 points in from the left, so the box runs from x = 36 to 52. The vertical
        // anchor is 0, so it runs from y = 30 to 46.
        const float x0 = 40 - 0.25f * 16;
        expectCorner(q[kBottomLeft], x0, 30, c.uLeft, c.vBottom);
        expectCorner(q[kBottomRight], x0 + 16, 30, c.uRight, c.vBottom);
        expectCorner(q[kTopLeft], x0, 46, c.uLeft, c.vTop);
        expectCorner(q[kTopRight], x0 + 16, 46, c.uRight, c.vTop);
    }
}

TEST_F(SpriteTest, QuadCornersGoThroughAnchorScaleRotationAndParent) {
    RefPtr<Texture> picture = Texture::createPlain("picture", 20, 10);
    Node* parent = Node::create();
    parent->setPosition(7, -3);
    Sprite* sprite = Sprite::createWithTexture(picture);
    ASSERT_NE(sprite, nullptr);
    parent->addChild(sprite);
    const Vec2 position(100, 50);
    // The anchor fraction is taken of the unscaled 20 x 10 picture, giving (5, 5).
    const Vec2 anchorInPoints(0.25f * 20, 0.5f * 10);
    // Unequal scales expose a wrong order of steps. Turning before scaling would take the
    // bottom-left corner to (97, 62) instead of (92, 57).
    const float scaleX = 2, scaleY = 3;
    sprite->setPosition(position);
    sprite->setAnchorPoint(Vec2(0.25f, 0.5f));
    sprite->setScale(scaleX, scaleY);
    sprite->setRotation(90);

    // A quarter turn clockwise with y up takes (x, y) to (y, −x).
    auto world = [&](float x, float y) {
        float sx = (x - anchorInPoints.x) * scaleX;
        float sy = (y - anchorInPoints.y) * scaleY;
        return Vec2(7 + position.x + sy, -3 + position.y - sx);
    };
    DrawList list = drawn(parent);
    ASSERT_EQ(list.quadCount(), 1u);
    const DrawVertex* q = list.vertices().data();
    const Vec2 expected[4] = {world(0, 0), world(20, 0), world(0, 10), world(20, 10)};
    // By hand: the bottom-left corner (0, 0) is (−5, −5) from the anchor, scaled (−10, −15),
    // turned (−15, 10), moved by (107, 47).
    EXPECT_NEAR(q[kBottomLeft].x, 92, 1e-4f);
    EXPECT_NEAR(q[kBottomLeft].y, 57, 1e-4f);
    for (int corner = 0; corner < 4; ++corner) {
        EXPECT_NEAR(q[corner].x, expected[corner].x, 1e-4f) << corner;
        EXPECT_NEAR(q[corner].y, expected[corner].y, 1e-4f) << corner;
    }
}

TEST_F(SpriteTest, QuadsThatCannotShowAreNotInTheList) {
    RefPtr<Texture> picture = Texture::createPlain("picture", 20, 10);
    // The parent is a plain Node that draws nothing, so the quad count belongs to the sprite
    // alone. A parent's opacity counts only if it cascades.
    struct Case {
        const char* name;
        uint8_t ownOpacity;
        uint8_t parentOpacity;
        bool parentCascades;
        float scaleX, scaleY;
        size_t quads;
    };
    // Just an opacity of exactly 0 or a scale of exactly 0 on either axis removes the quad.
    // Opacity 1 still draws, and so does a negative scale, which mirrors the quad but leaves it an
    // area.
    const Case cases[] = {
        {"shown", 255, 255, true, 1, 1, 1},
        {"faint still shows", 1, 255, true, 1, 1, 1},
        {"transparent", 0, 255, true, 1, 1, 0},
        {"faded out by its parent", 255, 0, true, 1, 1, 0},
        {"a parent's fade not passed on", 255, 0, false, 1, 1, 1},
        {"flattened sideways", 255, 255, true, 0, 1, 0},
        {"flattened upwards", 255, 255, true, 2, 0, 0},
        {"mirrored by scale", 255, 255, true, -1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        parent->setOpacity(c.parentOpacity);
        parent->setCascadeOpacityEnabled(c.parentCascades);
        Sprite* sprite = Sprite::createWithTexture(picture);
        ASSERT_NE(sprite, nullptr);
        sprite->setOpacity(c.ownOpacity);
        sprite->setScale(c.scaleX, c.scaleY);
        parent->addChild(sprite);
        EXPECT_EQ(drawn(parent).quadCount(), c.quads);
    }
}

// Records every texture set on it, as a game sprite that changes sampling would.
class NearestSprite : public Sprite {
public:
    // The nothrow new gives null when memory runs out, and the && then skips init. Calling init
    // after construction matters: a virtual call made inside the base constructor would not reach
    // the override below.
    static NearestSprite* create() {
        auto* sprite = new (std::nothrow) NearestSprite();
        return autoreleasedOrNull(sprite, sprite && sprite->init());
    }
    void setTexture(Texture* texture) override {
        Sprite::setTexture(texture);
        // Asks for the current texture instead of using the argument, which may be null; in that
        // case the base setter has put the blank picture in place. The filter is set after the
        // base call so that it lands on the new texture.
        getTexture()->setFilter(TextureFilter::Nearest);
        ++texturesSet;
    }
    int texturesSet = 0;
};

TEST_F(SpriteTest, EveryTextureChangeGoesThroughTheVirtualSetter) {
    NearestSprite* sprite = NearestSprite::create();
    ASSERT_NE(sprite, nullptr);
    // How often init sets a texture is left open, apart from at least once; later checks count
    // from this value.
    int afterInit = sprite->texturesSet;
    EXPECT_GE(afterInit, 1);

    sprite->setSpriteFrame("Coin.png");
    EXPECT_EQ(sprite->texturesSet, afterInit + 1);
    EXPECT_EQ(sprite->getTexture()->filter(), TextureFilter::Nearest);

    SpriteFrame* bare = SpriteFrameCache::instance().getSpriteFrameByName("Bare.png");
    // "Bare.png" lies on the same sheet as "Coin.png", so the texture does not change, but the
    // setter must still be called once more. A shortcut for equal textures would break subclasses
    // that rely on the call.
    sprite->setSpriteFrame(bare);
    EXPECT_EQ(sprite->texturesSet, afterInit + 2);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
}

}  // namespace
