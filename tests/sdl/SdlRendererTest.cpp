// The renderer below the scene graph: hand-made draw lists, textures and their lifetime,
// batching by renderer, reading frames back, and the windowed renderer's exact fit.
#include "engine/sdl/SdlRenderer.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "HeadlessFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/sdl/SdlImage.h"
#include "engine/sdl/SdlImageFiles.h"
#include "engine/sdl/SdlTexture.h"

using namespace engine;
using colours::Pixel;

namespace {

class SdlRendererTest : public HeadlessFixture {
protected:
    RefPtr<Texture> texture(const std::string& name, std::initializer_list<const char*> rows) {
        return RefPtr<Texture>(_renderer->loadTexture(picture(name, rows)));
    }

    // A quad from corner points (bottom-left, bottom-right, top-left, top-right) showing the
    // whole of a w×h texture in one colour.
    static void addQuad(DrawList& list, Texture* texture, const Vec2 corners[4], int w, int h,
                        Pixel colour) {
        const float u[4] = {0, float(w), 0, float(w)};
        const float v[4] = {float(h), float(h), 0, 0};
        DrawVertex quad[4];
        for (int i = 0; i < 4; ++i) {
            quad[i] = DrawVertex{corners[i].x, corners[i].y, u[i],     v[i],
                                 colour.r,     colour.g,     colour.b, colour.a};
        }
        list.addQuad(texture, quad);
    }

    static void addBox(DrawList& list, Texture* texture, float x, float y, float w, float h,
                       Pixel colour = colours::kWhite) {
        const Vec2 corners[4] = {{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}};
        addQuad(list, texture, corners, texture->pixelsWide(), texture->pixelsHigh(), colour);
    }

    SdlImage draw(const DrawList& list) {
        _renderer->render(list, ColorRGBA(0.2f, 0.4f, 0.6f, 1));
        return _renderer->readLastFrame().value_or(SdlImage());
    }
};

TEST_F(SdlRendererTest, FractionalPositionsSnapToThePixelsWhoseCentresAreCovered) {
    // As a GPU fills: x from 10.6 to 18.6 covers the centres 11.5 … 18.5. (SDL's software
    // geometry truncates instead, which is one reason copies are the software path.)
    const struct {
        float x, y;
        int left, top;  // the cells around the picture
    } cases[] = {{10.4f, 5.4f, 9, 11}, {10.6f, 5.6f, 10, 12}};
    Sprite* sprite = Sprite::create(picture(
        "quadrants.png", {"RRRRGGGG", "RRRRGGGG", "RRRRGGGG", "BBBBYYYY", "BBBBYYYY", "BBBBYYYY"}));
    ASSERT_NE(sprite, nullptr);
    sprite->setAnchorPoint(Vec2(0, 0));
    _scene->addChild(sprite);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        sprite->setPosition(c.x, c.y);
        expectCells(frame(), c.left, c.top,
                    {"__________", "_RRRRGGGG_", "_RRRRGGGG_", "_RRRRGGGG_", "_BBBBYYYY_",
                     "_BBBBYYYY_", "_BBBBYYYY_", "__________"});
    }
}

TEST_F(SdlRendererTest, CopyAfterATintedGeometryCallIsNotTinted) {
    RefPtr<Texture> white = texture("white.png", {"WWWW", "WWWW", "WWWW", "WWWW"});
    ASSERT_TRUE(white);
    // Quads that cannot be copies go as geometry: a slanted one, and an upright one showing
    // half texels (which SDL's software renderer itself turns into a tinted copy).
    const DrawVertex slanted[4] = {{10, 10, 0, 4, 255, 0, 0, 255},
                                   {20, 10, 4, 4, 255, 0, 0, 255},
                                   {14, 20, 0, 0, 255, 0, 0, 255},
                                   {24, 20, 4, 0, 255, 0, 0, 255}};
    const DrawVertex halfTexels[4] = {{10, 30, 0.5f, 3.5f, 255, 0, 0, 128},
                                      {20, 30, 3.5f, 3.5f, 255, 0, 0, 128},
                                      {10, 40, 0.5f, 0.5f, 255, 0, 0, 128},
                                      {20, 40, 3.5f, 0.5f, 255, 0, 0, 128}};
    for (const DrawVertex* tinted : {slanted, halfTexels}) {
        DrawList list;
        list.addQuad(white.get(), tinted);
        addBox(list, white.get(), 30, 10, 8, 8);  // untinted, opaque, the same texture: a copy
        SdlImage image = draw(list);
        EXPECT_EQ(_renderer->lastFrameStats().geometryCalls, 1);
        EXPECT_EQ(_renderer->lastFrameStats().copies, 1);
        EXPECT_EQ(at(image, 34, 14), colours::kWhite);
    }
}

TEST_F(SdlRendererTest, CornerColoursBlendAcrossTheQuad) {
    RefPtr<Texture> white = texture("white.png", {"WW", "WW"});
    ASSERT_TRUE(white);
    DrawVertex quad[4] = {
        {0, 0, 0, 2, 255, 0, 0, 255},
        {64, 0, 2, 2, 0, 0, 255, 255},
        {0, 48, 0, 0, 255, 0, 0, 255},
        {64, 48, 2, 0, 0, 0, 255, 255},
    };
    DrawList list;
    list.addQuad(white.get(), quad);
    SdlImage image = draw(list);
    // Red fades into blue from left to right: at the centre of cell x the blue share is
    // (x + 0.5) / 64.
    EXPECT_TRUE(near(at(image, 0, 20), Pixel{251, 0, 4, 255}, 4));
    EXPECT_TRUE(near(at(image, 31, 20), Pixel{129, 0, 125, 255}, 4));
    EXPECT_TRUE(near(at(image, 63, 20), Pixel{4, 0, 251, 255}, 4));
}

TEST_F(SdlRendererTest, BatchesByRenderer) {
    RefPtr<Texture> red = texture("red.png", {"RR", "RR"});
    RefPtr<Texture> blue = texture("blue.png", {"BB", "BB"});
    ASSERT_TRUE(red && blue);
    DrawList list;
    addBox(list, red.get(), 0, 0, 2, 2);
    addBox(list, red.get(), 4, 0, 2, 2);
    addBox(list, blue.get(), 8, 0, 2, 2);
    addBox(list, red.get(), 12, 0, 2, 2);
    ASSERT_EQ(list.commands().size(), 3u);  // red ×2, blue, red

    // The software renderer copies every rectangle…
    EXPECT_EQ(_renderer->effectiveBatchPath(), SdlRenderer::BatchPath::Copies);
    SdlImage copied = draw(list);
    EXPECT_EQ(_renderer->lastFrameStats().copies, 4);
    EXPECT_EQ(_renderer->lastFrameStats().geometryCalls, 0);

    // …while a GPU's path makes one geometry call per texture run, drawing the same.
    _renderer->setBatchPath(SdlRenderer::BatchPath::Geometry);
    SdlImage batched = draw(list);
    EXPECT_EQ(_renderer->lastFrameStats().copies, 0);
    EXPECT_EQ(_renderer->lastFrameStats().geometryCalls, 3);
    EXPECT_EQ(_renderer->lastFrameStats().geometryQuads, 4);
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(at(batched, x, 1), at(copied, x, 1)) << "cell " << x;
    }
}

TEST_F(SdlRendererTest, QuadsOffTheOutputAreSkipped) {
    RefPtr<Texture> red = texture("red.png", {"RR", "RR"});
    ASSERT_TRUE(red);
    DrawList list;
    addBox(list, red.get(), -40, 10, 8, 8);
    addBox(list, red.get(), 3e9f, 10, 8, 8);
    addBox(list, red.get(), 60, 44, 8, 8);  // partly on: drawn, clipped
    addBox(list, red.get(), std::nanf(""), 10, 8, 8);
    SdlImage image = draw(list);
    EXPECT_EQ(_renderer->lastFrameStats().copies, 1);
    EXPECT_EQ(at(image, 63, 47), colours::kRed);
}

TEST_F(SdlRendererTest, OffscreenListsDrawOnlyIntoTargets) {
    RefPtr<Texture> red = texture("red.png", {"RR", "RR"});
    RefPtr<Texture> target(_renderer->createRenderTarget(4, 4));
    ASSERT_TRUE(red && target);
    EXPECT_TRUE(target->isRenderTarget());
    SdlImage before = draw(DrawList());

    DrawList offscreen;
    addBox(offscreen, red.get(), 0, 0, 8, 8);  // outside any target: goes nowhere
    offscreen.beginTarget(target.get(), ColorRGBA(0, 1, 0, 1));
    addBox(offscreen, red.get(), 0, 0, 2, 2);
    offscreen.endTarget();
    offscreen.endTarget();                                    // unbalanced: ignored
    offscreen.beginTarget(red.get(), ColorRGBA(0, 0, 1, 1));  // not a target: its quads skipped
    addBox(offscreen, red.get(), 20, 20, 8, 8);
    offscreen.endTarget();
    _renderer->renderOffscreen(offscreen);

    SdlImage after = _renderer->readLastFrame().value_or(SdlImage());
    EXPECT_EQ(at(after, 1, 1), at(before, 1, 1));
    EXPECT_EQ(at(after, 22, 22), at(before, 22, 22));

    DrawList show;
    addBox(show, target.get(), 10, 10, 4, 4);
    SdlImage shown = draw(show);
    expectCells(shown, 9, 14, {"______", "_GGGG_", "_GGGG_", "_RRGG_", "_RRGG_", "______"});
}

TEST_F(SdlRendererTest, TexturesOutlivingTheirRendererStopDrawing) {
    RefPtr<Texture> kept = texture("red.png", {"RR", "RR"});
    ASSERT_TRUE(kept);
    auto* sdlTexture = dynamic_cast<SdlTexture*>(kept.get());
    ASSERT_NE(sdlTexture, nullptr);
    EXPECT_EQ(sdlTexture->owner(), _renderer.get());

    Director::instance().reset();
    Director::instance().setRenderer(nullptr);
    _renderer.reset();
    EXPECT_EQ(sdlTexture->handle(), nullptr);
    EXPECT_EQ(sdlTexture->owner(), nullptr);
    EXPECT_EQ(kept->pixelsWide(), 2);

    // A new renderer draws nothing with it rather than touching freed memory.
    _renderer = SdlRenderer::createHeadless(kWidth, kHeight);
    ASSERT_NE(_renderer, nullptr);
    DrawList list;
    addBox(list, kept.get(), 0, 0, 8, 8);
    EXPECT_EQ(at(draw(list), 1, 1), colours::kClear);
    kept = nullptr;  // released after its renderer: must not crash
}

TEST_F(SdlRendererTest, BlankWhiteTintsToAnyColourAtAnySize) {
    Texture* blank = TextureCache::instance().blankWhite();
    ASSERT_NE(blank, nullptr);
    EXPECT_TRUE(blank->isBlankWhite());
    EXPECT_NE(dynamic_cast<SdlTexture*>(blank), nullptr);
    Sprite* box = Sprite::create();
    box->setTextureRect(Rect(0, 0, 6, 3));  // far past the 1×1 picture
    box->setAnchorPoint(Vec2(0, 0));
    box->setPosition(10, 10);
    box->setColor(ColorRGB(0, 255, 0));
    _scene->addChild(box);
    expectCells(frame(), 9, 13, {"________", "_GGGGGG_", "_GGGGGG_", "_GGGGGG_", "________"});
}

TEST_F(SdlRendererTest, SavedScreenshotReadsBackTheSame) {
    Sprite* red = Sprite::create(picture("red.png", {"RRRR", "RRRR", "RRRR", "RRRR"}));
    ASSERT_NE(red, nullptr);
    red->setPosition(12, 12);
    _scene->addChild(red);
    SdlImage shown = frame();
    std::string shot = (_folder / "shot.png").string();
    ASSERT_TRUE(_renderer->saveLastFrame(shot));
    std::optional<SdlImage> saved = SdlImage::load(shot);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->width(), kWidth);
    ASSERT_EQ(saved->height(), kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            ASSERT_EQ(saved->pixel(x, y), shown.pixel(x, y)) << x << ", " << y;
        }
    }
    EXPECT_EQ(at(*saved, 12, 12), colours::kRed);
    EXPECT_FALSE(_renderer->saveLastFrame((_folder / "no" / "such" / "folder.png").string()));
}

TEST_F(SdlRendererTest, UnreadablePicturesGiveNoTexture) {
    std::string text = (_folder / "not-a-picture.png").string();
    std::ofstream(text) << "hello";
    EXPECT_EQ(_renderer->loadTexture(text), nullptr);
    EXPECT_EQ(_renderer->loadTexture((_folder / "missing.png").string()), nullptr);
    EXPECT_EQ(Sprite::create((_folder / "missing.png").string()), nullptr);
    EXPECT_EQ(_renderer->createRenderTarget(0, 4), nullptr);
}

TEST_F(SdlRendererTest, SavedPngsReadBackPixelForPixel) {
    // Sizes with odd rows and single pixels, texels of every kind: clear, half and fully
    // opaque, rows alike (the filter's best case) and rows that differ in every byte.
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 9}, {13, 1}, {7, 5}, {640, 360}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        SdlImage image(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int n = (x / 16) * 31 + (y / 8) * 17 + (y % 3 == 0 ? x : 0);
                image.setPixel(x, y,
                               SdlImage::Pixel{uint8_t(n), uint8_t(n * 7), uint8_t(255 - n),
                                               uint8_t(n % 4 == 0 ? 0 : n * 13)});
            }
        }
        const std::string path = (_folder / "saved.png").string();
        ASSERT_TRUE(image.savePng(path));
        std::optional<SdlImage> back = SdlImage::load(path);
        ASSERT_TRUE(back.has_value());
        ASSERT_EQ(back->width(), w);
        ASSERT_EQ(back->height(), h);
        EXPECT_EQ(std::memcmp(back->data(), image.data(), size_t(w) * size_t(h) * 4), 0);
    }
    EXPECT_FALSE(SdlImage(2, 2).savePng((_folder / "no-such-folder" / "x.png").string()));
    EXPECT_FALSE(SdlImage().savePng((_folder / "empty.png").string()));
}

TEST_F(SdlRendererTest, PicturesBeyondTheLargestSideAreRefusedBeforeDecoding) {
    // A header claiming 65535 × 65535 once cost 16.8 GB and 109 s to decode.
    std::string claim("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\xff\xff\0\0\xff\xff\x08\x06\0\0\0", 29);
    claim += std::string(64, '\0');
    const std::string huge = (_folder / "huge.png").string();
    std::ofstream(huge, std::ios::binary) << claim;
    EXPECT_EQ(_renderer->loadTexture(huge), nullptr);

    // A real picture one pixel too wide, and one that just fits.
    const std::string wide = (_folder / "wide.png").string();
    ASSERT_TRUE(SdlImage(SdlImage::kMaxSide + 1, 1).savePng(wide));
    EXPECT_EQ(_renderer->loadTexture(wide), nullptr);
    ASSERT_TRUE(SdlImage(SdlImage::kMaxSide, 1).savePng(wide));
    RefPtr<Texture> fits(_renderer->loadTexture(wide));
    EXPECT_NE(fits.get(), nullptr);
}

TEST_F(SdlRendererTest, SurfacesBeyondTheLargestSideAreRefused) {
    EXPECT_EQ(_renderer->createRenderTarget(Renderer::kMaxSurfaceSide + 1, 4), nullptr);
    EXPECT_EQ(_renderer->createRenderTarget(4, 30000), nullptr);
    RefPtr<Texture> widest(_renderer->createRenderTarget(Renderer::kMaxSurfaceSide, 1));
    EXPECT_NE(widest.get(), nullptr);
    // Wide and flat once ended in a crash inside the software blit.
    EXPECT_EQ(SdlRenderer::createHeadless(200000, 5), nullptr);
    EXPECT_EQ(SdlRenderer::createHeadless(30000, 30000), nullptr);
    EXPECT_EQ(SdlRenderer::createHeadless(5, 0), nullptr);
}

// --- The windowed renderer, on SDL's dummy video driver -----------------------------------

class WindowedTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);  // a display named in the environment wins
    }
    void TearDown() override {
        Director::instance().reset();
        Director::instance().setRenderer(nullptr);
        _renderer.reset();
        EngineTest::TearDown();
    }

    // A red 8×8 box at (10, 5) in a 64×48 design, drawn in a window of the given size.
    SdlImage drawBoxInWindow(int width, int height) {
        SdlRenderer::WindowOptions options;
        options.width = width;
        options.height = height;
        options.designSize = Size(64, 48);
        options.vsync = false;
        _renderer = SdlRenderer::createWindowed(options);
        if (!_renderer) {
            ADD_FAILURE() << "no window: " << SDL_GetError();
            return SdlImage();
        }
        SdlImage red(8, 8);
        for (int i = 0; i < 64; ++i) {
            red.setPixel(i % 8, i / 8, colours::kRed);
        }
        // Each test runs in a process of its own, several at once: the name must be ours.
        std::string path =
            testing::TempDir() + "/bopwick_window_red_" + std::to_string(::getpid()) + ".png";
        red.savePng(path);
        RefPtr<Texture> texture(_renderer->loadTexture(path));
        std::remove(path.c_str());
        DrawList list;
        DrawVertex quad[4] = {{10, 5, 0, 8, 255, 255, 255, 255},
                              {18, 5, 8, 8, 255, 255, 255, 255},
                              {10, 13, 0, 0, 255, 255, 255, 255},
                              {18, 13, 8, 0, 255, 255, 255, 255}};
        list.addQuad(texture.get(), quad);
        _renderer->render(list, ColorRGBA(0, 0, 0, 1));
        EXPECT_FALSE(_renderer->readLastFrame()) << "a presented window frame is gone";
        _renderer->captureNextFrame();
        _renderer->render(list, ColorRGBA(0, 0, 0, 1));
        SdlImage captured = _renderer->readLastFrame().value_or(SdlImage());
        _renderer->render(list, ColorRGBA(0, 0, 0, 1));
        EXPECT_FALSE(_renderer->readLastFrame()) << "only the frame after the call is kept";
        return captured;
    }

    std::unique_ptr<SdlRenderer> _renderer;
};

TEST_F(WindowedTest, DesignAreaFillsTheWindowKeepingItsShape) {
    struct Case {
        int width, height;             // the window
        int shownWidth, shownHeight;   // the design area inside it
        int left, right, top, bottom;  // the box's pixels in it, rows from the top
    } const cases[] = {
        {64, 48, 64, 48, 10, 18, 35, 43},    // one pixel per point
        {128, 96, 128, 96, 20, 36, 70, 86},  // twice as large
        {128, 48, 64, 48, 10, 18, 35, 43},   // too wide: bars left and right, no stretch
        {64, 96, 64, 48, 10, 18, 35, 43},    // too tall: bars above and below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        SdlImage image = drawBoxInWindow(c.width, c.height);
        ASSERT_EQ(image.width(), c.shownWidth);
        ASSERT_EQ(image.height(), c.shownHeight);
        const Pixel black{0, 0, 0, 255};
        EXPECT_EQ(image.pixel(c.left, c.top), colours::kRed);
        EXPECT_EQ(image.pixel(c.right - 1, c.bottom - 1), colours::kRed);
        EXPECT_EQ(image.pixel(c.left - 1, c.top), black);
        EXPECT_EQ(image.pixel(c.right, c.top), black);
        EXPECT_EQ(image.pixel(c.left, c.top - 1), black);
        EXPECT_EQ(image.pixel(c.left, c.bottom), black);
        // Touches map through the bars onto the design area.
        Rect shown = _renderer->viewportInWindow();
        EXPECT_EQ(shown.size.width, float(c.shownWidth));
        EXPECT_EQ(_renderer->windowToWorld(shown.origin.x, shown.origin.y), Vec2(0, 48));
        _renderer.reset();
    }
}

// The room's clear colour fills the design area only; the bars around it are black.
TEST_F(WindowedTest, TheBarsOfALetterboxedWindowAreBlack) {
    struct Case {
        int width, height;
        int barX, barY;    // a pixel in a bar
        int areaX, areaY;  // a pixel of the design area, off the box
    } const cases[] = {
        {128, 48, 5, 20, 40, 40},     // bars left and right: the area is x 32 … 96
        {64, 96, 30, 10, 40, 60},     // bars above and below: the area is y 24 … 72
        {900, 700, 450, 5, 40, 300},  // 900 × 675 shown, 12 rows of bar above and below
    };
    const Pixel black{0, 0, 0, 255};
    const Pixel sky{51, 153, 230, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        drawBoxInWindow(c.width, c.height);
        ASSERT_NE(_renderer, nullptr);
        _renderer->captureNextWindow();
        _renderer->render(DrawList(), ColorRGBA(0.2f, 0.6f, 0.9f, 1.0f));
        SdlImage window = _renderer->readLastFrame().value_or(SdlImage());
        ASSERT_EQ(window.width(), c.width);
        ASSERT_EQ(window.height(), c.height);
        EXPECT_EQ(window.pixel(c.barX, c.barY), black);
        EXPECT_EQ(window.pixel(c.areaX, c.areaY), sky);
        window.savePng(testing::TempDir() + "/bopwick_letterbox_" + std::to_string(c.width) + "x" +
                       std::to_string(c.height) + ".png");
        _renderer.reset();
    }
}

TEST_F(WindowedTest, WindowPointsMapToWorldPointsWithYUp) {
    drawBoxInWindow(128, 96);
    ASSERT_NE(_renderer, nullptr);
    EXPECT_NE(_renderer->window(), nullptr);
    EXPECT_FALSE(_renderer->isHeadless());
    EXPECT_EQ(_renderer->windowToWorld(0, 0), Vec2(0, 48));
    EXPECT_EQ(_renderer->windowToWorld(128, 96), Vec2(64, 0));
    EXPECT_EQ(_renderer->windowToWorld(32, 72), Vec2(16, 12));
}

}  // namespace

namespace {

TEST(SdlImageFilesTest, CopiesAPictureAsPngAndFailsOnAMissingOne) {
    std::string dir = ::testing::TempDir() + "/bopwick_copy_" + std::to_string(::getpid()) + "_";
    engine::SdlImage picture(3, 2);
    picture.setPixel(2, 1, {10, 20, 30, 255});
    ASSERT_TRUE(picture.savePng(dir + "source.png"));
    engine::SdlImageFiles images;
    EXPECT_TRUE(images.copyAsPng(dir + "source.png", dir + "copy.png"));
    auto copy = engine::SdlImage::load(dir + "copy.png");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->width(), 3);
    EXPECT_EQ(copy->pixel(2, 1), (engine::SdlImage::Pixel{10, 20, 30, 255}));
    EXPECT_FALSE(images.copyAsPng(dir + "no-such-picture.png", dir + "never.png"));
    std::remove((dir + "source.png").c_str());
    std::remove((dir + "copy.png").c_str());
}

}  // namespace
