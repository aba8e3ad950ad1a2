// Rooms drawn at another scale: the software renderer copies each picture 1:1 from a copy
// scaled once. The frames must be the very pixels of scaling every copy as it is drawn, for
// opaque, clear and half-transparent texels, tints, fades, flips and pictures cut by the edge.
#include <string>

#include "HeadlessFixture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

class ScaledCopiesTest : public HeadlessFixture {
protected:
    // 12 × 10 texels: opaque colours, clear texels and two partial alphas, no two rows alike,
    // so a dropped or doubled row or column shows.
    std::string mixedPicture() {
        SdlImage image(12, 10);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 12; ++x) {
                const int n = x * 7 + y * 13;
                const uint8_t alpha = n % 5 == 0 ? 0 : n % 7 == 0 ? 96 : n % 11 == 0 ? 200 : 255;
                image.setPixel(
                    x, y,
                    SdlImage::Pixel{uint8_t(n * 17), uint8_t(255 - n * 5), uint8_t(x * 20), alpha});
            }
        }
        const std::string path = (_folder / "mixed.png").string();
        EXPECT_TRUE(image.savePng(path));
        return path;
    }

    // A wholly opaque one, which the cache copies without blending.
    std::string opaquePicture() {
        return picture("opaque.png", {"RRGGBY", "RGBYWW", "YYBBGR", "WRGBYR"});
    }

    // A room layer at `scale` holding the two pictures in every way a room draws them.
    void layOut(float scale) {
        _scene->removeAllChildren();
        Node* layer = Node::create();
        layer->setScale(scale);
        layer->setPosition(0.37f, -0.21f);  // a camera between pixels
        _scene->addChild(layer);
        const std::string mixed = mixedPicture();
        const std::string opaque = opaquePicture();
        struct Placing {
            const std::string* file;
            float x, y;
            bool flipX, flipY;
            ColorRGB tint;
            uint8_t opacity;
        };
        const ColorRGB white = ColorRGB::white();
        const Placing placings[] = {
            {&mixed, 3, 4, false, false, white, 255},
            {&mixed, 18.5f, 4, true, false, white, 255},
            {&mixed, 33, 4.25f, false, true, white, 255},
            {&mixed, 3, 20, false, false, ColorRGB(255, 128, 64), 255},
            {&mixed, 18, 20, false, false, white, 140},
            {&mixed, 60, 30, true, true, white, 255},  // cut by the right edge
            {&opaque, 33, 22, false, false, white, 255},
            {&opaque, 44, 22, true, false, white, 255},
            {&opaque, 33, 30, false, false, ColorRGB(90, 255, 255), 255},
            {&opaque, 44, 30, false, false, white, 60},
            {&opaque, -2, 38, false, false, white, 255},  // cut by the left edge
        };
        for (const Placing& p : placings) {
            Sprite* sprite = Sprite::create(*p.file);
            ASSERT_NE(sprite, nullptr);
            sprite->getTexture()->setFilter(TextureFilter::Nearest);
            sprite->setAnchorPoint(Vec2(0, 0));
            sprite->setPosition(p.x, p.y);
            sprite->setFlippedX(p.flipX);
            sprite->setFlippedY(p.flipY);
            sprite->setColor(p.tint);
            sprite->setOpacity(p.opacity);
            layer->addChild(sprite);
        }
    }
};

TEST_F(ScaledCopiesTest, CachedScaledPicturesDrawTheSamePixelsAsScalingEachCopy) {
    for (float scale : {0.9375f, 1.25f, 0.5f}) {
        SCOPED_TRACE(scale);
        layOut(scale);
        _renderer->setScaledPictureCache(false);
        const SdlImage scaledEachTime = frame();
        EXPECT_EQ(_renderer->lastFrameStats().scaledPictureCopies, 0);
        _renderer->setScaledPictureCache(true);
        const SdlImage first = frame();  // makes the pictures
        const SdlImage later = frame();  // only copies them
        EXPECT_GT(_renderer->lastFrameStats().scaledPictureCopies, 0);
        for (const SdlImage* image : {&first, &later}) {
            ASSERT_EQ(image->width(), scaledEachTime.width());
            int differing = 0;
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    differing += image->pixel(x, y) == scaledEachTime.pixel(x, y) ? 0 : 1;
                }
            }
            EXPECT_EQ(differing, 0);
        }
    }
}

TEST_F(ScaledCopiesTest, APictureChangedUnderTheSameTextureIsScaledAnew) {
    // A texture that goes (a room left, its sheet released) takes its scaled pictures with
    // it: a new texture at the same address must not show the old one's.
    for (const char* rows : {"RRRR", "GGGG"}) {
        SCOPED_TRACE(rows);
        _scene->removeAllChildren();
        Director::instance().reset();
        Director::instance().setRenderer(_renderer.get());
        Director::instance().setDesignSize(Size(kWidth, kHeight));
        _scene = Scene::create();
        Director::instance().runWithScene(_scene);
        Sprite* sprite = Sprite::create(picture(std::string(rows) + ".png", {rows, rows}));
        ASSERT_NE(sprite, nullptr);
        sprite->getTexture()->setFilter(TextureFilter::Nearest);
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(10, 10);
        sprite->setScale(1.5f);
        _scene->addChild(sprite);
        frame();
        EXPECT_EQ(at(frame(), 11, 11), rows[0] == 'R' ? colours::kRed : colours::kGreen);
    }
}

}  // namespace
