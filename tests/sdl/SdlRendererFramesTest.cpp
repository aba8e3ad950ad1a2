// Headless frames drawn through the director, checked pixel by pixel against pictures worked
// out by hand. Every case runs on both batch paths: the per-quad copies the software renderer
// uses and the one-geometry-call path of GPU renderers must draw the same pixels.
#include <string>
#include <vector>

#include "HeadlessFixture.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

using namespace engine;
using colours::Pixel;

namespace {

using Path = SdlRenderer::BatchPath;

class FramesTest : public HeadlessFixture, public testing::WithParamInterface<Path> {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        _renderer->setBatchPath(GetParam());
    }

    // 8×6, a colour per quadrant: the corners show where the picture's corners went.
    std::string quadrants() {
        return picture("quadrants.png",
                       {"RRRRGGGG", "RRRRGGGG", "RRRRGGGG", "BBBBYYYY", "BBBBYYYY", "BBBBYYYY"});
    }

    // A sprite of `file`, its bottom-left corner at (x, y).
    Sprite* place(const std::string& file, float x, float y, int z = 0) {
        Sprite* sprite = Sprite::create(file);
        EXPECT_NE(sprite, nullptr);
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(x, y);
        _scene->addChild(sprite, z);
        return sprite;
    }
};

TEST_P(FramesTest, EmptyFrameIsTheClearColour) {
    SdlImage image = frame();
    ASSERT_EQ(image.width(), kWidth);
    ASSERT_EQ(image.height(), kHeight);
    for (int y = 0; y < kHeight; y += 7) {
        for (int x = 0; x < kWidth; x += 5) {
            EXPECT_EQ(image.pixel(x, y), colours::kClear);
        }
    }
}

TEST_P(FramesTest, SpriteCoversExactlyItsCellsWithYUp) {
    place(quadrants(), 10, 5);
    expectCells(frame(), 9, 11,
                {"__________",  // y 11
                 "_RRRRGGGG_",  // y 10: the picture's top row
                 "_RRRRGGGG_", "_RRRRGGGG_", "_BBBBYYYY_", "_BBBBYYYY_",
                 "_BBBBYYYY_",  // y 5
                 "__________"});
}

struct ZCase {
    const char* name;
    int firstZ;
    int secondZ;
    char overlap;  // what the shared cells show
};

TEST_P(FramesTest, HigherZOnTopAndTiesGoByArrival) {
    const ZCase cases[] = {
        {"tie: later on top", 0, 0, 'B'},
        {"first higher", 1, 0, 'R'},
        {"second lower", 0, -1, 'R'},
        {"first lower", -1, 0, 'B'},
    };
    std::string red = picture("red.png", {"RRRR", "RRRR"});
    std::string blue = picture("blue.png", {"BBBB", "BBBB"});
    for (const ZCase& c : cases) {
        SCOPED_TRACE(c.name);
        _scene->removeAllChildren();
        place(red, 10, 10, c.firstZ);
        place(blue, 12, 10, c.secondZ);
        std::string shared(2, c.overlap);
        std::string row = "_RR" + shared + "BB_";
        expectCells(frame(), 9, 12, {"________", row.c_str(), row.c_str(), "________"});
    }
}

struct Turn {
    float rotation;
    bool flipX;
    bool flipY;
    float scaleX;
    float scaleY;
};

struct TurnCase {
    const char* name;
    Turn turn;
    // SDL's software geometry turns upright rectangles into copies but draws turned or
    // mirrored ones as triangles, which sample up to a texel off; on the geometry path such
    // cases could only be checked on a GPU.
    bool copiesOnly;
    // Cells x 27 … 36, y 28 … 19 around the centre (32, 24).
    std::vector<const char*> rows;
};

TEST_P(FramesTest, FlipsRotationsAndMirrorsAboutTheCentre) {
    const char* _ = "__________";
    const TurnCase cases[] = {
        {"upright",
         {0, false, false, 1, 1},
         false,
         {_, _, "_RRRRGGGG_", "_RRRRGGGG_", "_RRRRGGGG_",  //
          "_BBBBYYYY_", "_BBBBYYYY_", "_BBBBYYYY_", _, _}},
        {"flip x",
         {0, true, false, 1, 1},
         false,
         {_, _, "_GGGGRRRR_", "_GGGGRRRR_", "_GGGGRRRR_",  //
          "_YYYYBBBB_", "_YYYYBBBB_", "_YYYYBBBB_", _, _}},
        {"flip y",
         {0, false, true, 1, 1},
         false,
         {_, _, "_BBBBYYYY_", "_BBBBYYYY_", "_BBBBYYYY_",  //
          "_RRRRGGGG_", "_RRRRGGGG_", "_RRRRGGGG_", _, _}},
        {"both flips",
         {0, true, true, 1, 1},
         false,
         {_, _, "_YYYYBBBB_", "_YYYYBBBB_", "_YYYYBBBB_",  //
          "_GGGGRRRR_", "_GGGGRRRR_", "_GGGGRRRR_", _, _}},
        {"mirrored by scale x -1",
         {0, false, false, -1, 1},
         true,
         {_, _, "_GGGGRRRR_", "_GGGGRRRR_", "_GGGGRRRR_",  //
          "_YYYYBBBB_", "_YYYYBBBB_", "_YYYYBBBB_", _, _}},
        // Clockwise on screen: the top edge ends on the right, 6 wide and 8 tall.
        {"90",
         {90, false, false, 1, 1},
         true,
         {_, "__BBBRRR__", "__BBBRRR__", "__BBBRRR__", "__BBBRRR__",  //
          "__YYYGGG__", "__YYYGGG__", "__YYYGGG__", "__YYYGGG__", _}},
        {"180",
         {180, false, false, 1, 1},
         false,
         {_, _, "_YYYYBBBB_", "_YYYYBBBB_", "_YYYYBBBB_",  //
          "_GGGGRRRR_", "_GGGGRRRR_", "_GGGGRRRR_", _, _}},
        {"270",
         {270, false, false, 1, 1},
         true,
         {_, "__GGGYYY__", "__GGGYYY__", "__GGGYYY__", "__GGGYYY__",  //
          "__RRRBBB__", "__RRRBBB__", "__RRRBBB__", "__RRRBBB__", _}},
        {"-90 is 270",
         {-90, false, false, 1, 1},
         true,
         {_, "__GGGYYY__", "__GGGYYY__", "__GGGYYY__", "__GGGYYY__",  //
          "__RRRBBB__", "__RRRBBB__", "__RRRBBB__", "__RRRBBB__", _}},
        // The flip mirrors the picture first; the turn then carries the mirrored picture.
        {"90 with flip x",
         {90, true, false, 1, 1},
         true,
         {_, "__YYYGGG__", "__YYYGGG__", "__YYYGGG__", "__YYYGGG__",  //
          "__BBBRRR__", "__BBBRRR__", "__BBBRRR__", "__BBBRRR__", _}},
        {"90 mirrored by scale y -1",
         {90, false, false, 1, -1},
         true,
         {_, "__RRRBBB__", "__RRRBBB__", "__RRRBBB__", "__RRRBBB__",  //
          "__GGGYYY__", "__GGGYYY__", "__GGGYYY__", "__GGGYYY__", _}},
    };
    Sprite* sprite = Sprite::create(quadrants());
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(32, 24);  // anchored at its centre
    _scene->addChild(sprite);
    for (const TurnCase& c : cases) {
        if (c.copiesOnly && GetParam() == Path::Geometry) {
            continue;
        }
        SCOPED_TRACE(c.name);
        sprite->setRotation(c.turn.rotation);
        sprite->setFlippedX(c.turn.flipX);
        sprite->setFlippedY(c.turn.flipY);
        sprite->setScale(c.turn.scaleX, c.turn.scaleY);
        SdlImage image = frame();
        int y = 28;
        for (const char* row : c.rows) {
            expectCells(image, 27, y--, {row});
        }
    }
}

TEST_P(FramesTest, AnyAngleTurnsClockwise) {
    Sprite* bar =
        Sprite::create(picture("bar.png", {"WWWWWWWWWWWWWWWWWWWW", "WWWWWWWWWWWWWWWWWWWW"}));
    ASSERT_NE(bar, nullptr);
    bar->getTexture()->setFilter(TextureFilter::Nearest);
    bar->setPosition(32, 24);
    bar->setRotation(45);
    _scene->addChild(bar);
    SdlImage image = frame();
    // The right end goes down, the left end up; the other diagonal stays clear.
    EXPECT_EQ(at(image, 36, 19), colours::kWhite);
    EXPECT_EQ(at(image, 27, 28), colours::kWhite);
    EXPECT_EQ(at(image, 36, 28), colours::kClear);
    EXPECT_EQ(at(image, 27, 19), colours::kClear);
    EXPECT_EQ(at(image, 41, 24), colours::kClear);  // where it would reach unturned
}

TEST_P(FramesTest, TintMultipliesEachChannel) {
    Sprite* white = place(picture("white.png", {"WWWW", "WWWW"}), 10, 10);
    white->setColor(ColorRGB(200, 100, 50));
    Sprite* blue = place(quadrants(), 20, 10);
    blue->setColor(ColorRGB(128, 255, 64));
    SdlImage image = frame();
    EXPECT_EQ(at(image, 11, 11), (Pixel{200, 100, 50, 255}));
    // Blue (0, 0, 255) × (128, 255, 64) / 255 and yellow (255, 255, 0) likewise.
    EXPECT_TRUE(near(at(image, 21, 11), Pixel{0, 0, 64, 255}, 1));
    EXPECT_TRUE(near(at(image, 26, 11), Pixel{128, 255, 0, 255}, 1));
    EXPECT_EQ(at(image, 14, 11), colours::kClear);
}

struct OpacityCase {
    const char* name;
    uint8_t opacity;
    Pixel expected;
};

TEST_P(FramesTest, OpacityBlendsOverWhatIsBehind) {
    // result = source × a + behind × (1 − a), behind = the clear colour (51, 102, 153).
    const OpacityCase cases[] = {
        {"opaque", 255, {255, 255, 255, 255}},
        {"half", 128, {153, 178, 204, 255}},    // a = 128/255: 128 + 25.4, 128 + 50.8, 128 + 76.2
        {"quarter", 64, {102, 140, 178, 255}},  // a = 64/255: 64 + 38.2, 64 + 76.4, 64 + 114.6
        {"none", 0, colours::kClear},
    };
    Sprite* sprite = place(picture("white.png", {"WWWW", "WWWW"}), 10, 10);
    for (const OpacityCase& c : cases) {
        SCOPED_TRACE(c.name);
        sprite->setOpacity(c.opacity);
        EXPECT_TRUE(near(at(frame(), 11, 11), c.expected, 2));
    }
}

TEST_P(FramesTest, PictureAlphaAndOpacityMultiply) {
    SdlImage halfWhite(2, 2);
    for (int i = 0; i < 4; ++i) {
        halfWhite.setPixel(i % 2, i / 2, Pixel{255, 255, 255, 128});
    }
    std::string path = (_folder / "half.png").string();
    ASSERT_TRUE(halfWhite.savePng(path));
    Sprite* sprite = place(path, 10, 10);
    sprite->setOpacity(128);
    // a = 128/255 × 128/255 ≈ 0.252: 64 + 51 × 0.748, 64 + 102 × 0.748, 64 + 153 × 0.748.
    EXPECT_TRUE(near(at(frame(), 10, 10), Pixel{102, 140, 178, 255}, 2));
}

struct TileCase {
    const char* name;
    TextureWrap wrapS;
    TextureWrap wrapT;
    float rectX;
    bool flipX;
    // Cells x 10 … 15, y 15 … 10: the 6×6 rect drawn at (10, 10).
    std::vector<const char*> rows;
};

TEST_P(FramesTest, RepeatTilesAndClampStretchesTheEdge) {
    // A 2×2 picture (red green / blue yellow) under a rect three times its size.
    const TileCase cases[] = {
        {"repeat both",
         TextureWrap::Repeat,
         TextureWrap::Repeat,
         0,
         false,
         {"RGRGRG", "BYBYBY", "RGRGRG", "BYBYBY", "RGRGRG", "BYBYBY"}},
        {"repeat s, clamp t",
         TextureWrap::Repeat,
         TextureWrap::Clamp,
         0,
         false,
         {"RGRGRG", "BYBYBY", "BYBYBY", "BYBYBY", "BYBYBY", "BYBYBY"}},
        {"clamp s, repeat t",
         TextureWrap::Clamp,
         TextureWrap::Repeat,
         0,
         false,
         {"RGGGGG", "BYYYYY", "RGGGGG", "BYYYYY", "RGGGGG", "BYYYYY"}},
        {"rect starting inside a tile",
         TextureWrap::Repeat,
         TextureWrap::Repeat,
         1,
         false,
         {"GRGRGR", "YBYBYB", "GRGRGR", "YBYBYB", "GRGRGR", "YBYBYB"}},
        {"flipped: texels 7 … 1 from the left",
         TextureWrap::Repeat,
         TextureWrap::Repeat,
         1,
         true,
         {"RGRGRG", "BYBYBY", "RGRGRG", "BYBYBY", "RGRGRG", "BYBYBY"}},
    };
    Sprite* sprite = place(picture("tile.png", {"RG", "BY"}), 10, 10);
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.name);
        sprite->getTexture()->setWrap(c.wrapS, c.wrapT);
        sprite->setTextureRect(Rect(c.rectX, 0, 6, 6));
        sprite->setFlippedX(c.flipX);
        SdlImage image = frame();
        expectCells(image, 9, 16, {"________"});
        int y = 15;
        for (const char* row : c.rows) {
            std::string line = std::string("_") + row + "_";
            expectCells(image, 9, y--, {line.c_str()});
        }
        expectCells(image, 9, 9, {"________"});
    }
}

TEST_P(FramesTest, ScaledUpPictureSamplesNearestOrLinearAsTheTextureSays) {
    Sprite* sprite = place(picture("tiny.png", {"RG", "BY"}), 10, 10);
    sprite->setScale(8);  // 16×16, each texel an 8×8 block
    sprite->getTexture()->setFilter(TextureFilter::Nearest);
    SdlImage nearest = frame();
    expectCells(nearest, 9, 26, {"__________________", "_RRRRRRRRGGGGGGGG_", "_RRRRRRRRGGGGGGGG_"});
    expectCells(nearest, 9, 18, {"_RRRRRRRRGGGGGGGG_", "_BBBBBBBBYYYYYYYY_"});
    expectCells(nearest, 9, 10, {"_BBBBBBBBYYYYYYYY_", "__________________"});

    // SDL's software triangles sample nearest only; linear is for copies and GPUs.
    if (_renderer->effectiveBatchPath() == Path::Copies) {
        sprite->getTexture()->setFilter(TextureFilter::Linear);
        SdlImage linear = frame();
        // Each side of the red|green seam now mixes in some of the other colour.
        Pixel left = at(linear, 17, 22);
        Pixel right = at(linear, 18, 22);
        EXPECT_GT(left.g, 20);
        EXPECT_GT(right.r, 20);
        EXPECT_EQ(at(linear, 11, 24), colours::kRed);  // far from any seam
    }
}

TEST_P(FramesTest, RenderTextureFilledOnceShowsUprightAndMovesWithItsSprite) {
    RenderTexture* target = RenderTexture::create(16, 8);
    ASSERT_NE(target, nullptr);
    Sprite* red = Sprite::create(picture("red4.png", {"RRRR", "RRRR", "RRRR", "RRRR"}));
    ASSERT_NE(red, nullptr);
    red->setAnchorPoint(Vec2(0, 0));
    target->begin(ColorRGBA(0, 0, 1, 1));  // outside a frame: drawn at once
    target->visitNode(red);
    target->end();

    target->setPosition(20, 10);
    target->getSprite()->setPositionX(8);  // half its width to the right
    _scene->addChild(target);
    // The picture spans x 28 … 43, y 10 … 17, the red square at its bottom-left.
    expectCells(
        frame(), 19, 18,
        {"__________________________",  // y 18
         "_________BBBBBBBBBBBBBBBB_",  // y 17
         "_________BBBBBBBBBBBBBBBB_", "_________BBBBBBBBBBBBBBBB_", "_________BBBBBBBBBBBBBBBB_",
         "_________RRRRBBBBBBBBBBBB_",  // y 13
         "_________RRRRBBBBBBBBBBBB_", "_________RRRRBBBBBBBBBBBB_",
         "_________RRRRBBBBBBBBBBBB_",  // y 10
         "__________________________"});
}

// Redraws a render texture every frame, as the room transition does, before it is shown.
class Redraw : public Node {
public:
    static Redraw* create(RenderTexture* target, Node* content) {
        auto* node = new Redraw();
        node->init();
        node->_target = target;
        node->_content = content;
        return autoreleasedOrNull(node, true);
    }
    void visit(DrawList& list, const VisitState& state) override {
        _target->begin(ColorRGBA(0, 1, 0, 1));
        _target->visitNode(_content.get());
        _target->end();
        Node::visit(list, state);
    }

private:
    RenderTexture* _target = nullptr;
    RefPtr<Node> _content;
};

TEST_P(FramesTest, RenderTextureRedrawnInsideEachFrame) {
    RenderTexture* target = RenderTexture::create(8, 8);
    ASSERT_NE(target, nullptr);
    Sprite* red = Sprite::create(picture("red2.png", {"RR", "RR"}));
    ASSERT_NE(red, nullptr);
    red->setAnchorPoint(Vec2(0, 0));
    _scene->addChild(Redraw::create(target, red));
    target->setPosition(10, 10);
    _scene->addChild(target);

    expectCells(frame(), 9, 18,
                {"__________", "_GGGGGGGG_", "_GGGGGGGG_", "_GGGGGGGG_", "_GGGGGGGG_", "_GGGGGGGG_",
                 "_GGGGGGGG_", "_RRGGGGGG_", "_RRGGGGGG_", "__________"});
    red->setPosition(5, 3);  // the next frame clears the target and draws it there
    expectCells(frame(), 9, 18,
                {"__________", "_GGGGGGGG_", "_GGGGGGGG_", "_GGGGGGGG_", "_GGGGGRRG_", "_GGGGGRRG_",
                 "_GGGGGGGG_", "_GGGGGGGG_", "_GGGGGGGG_", "__________"});
}

INSTANTIATE_TEST_SUITE_P(BatchPaths, FramesTest, testing::Values(Path::Auto, Path::Geometry),
                         [](const testing::TestParamInfo<Path>& info) {
                             return info.param == Path::Auto ? "Auto" : "Geometry";
                         });

}  // namespace
