/*
 * Checks that the texture cache keeps one texture per picture file, with or without a renderer.
 * With none set, a picture's size is read from its PNG header; with one, the renderer loads the
 * file and the tests count its attempts. Failures are remembered as well, until the cache is
 * cleared. The last test feeds the header reader with bytes built by hand.
 */
#include "engine/scene/TextureCache.h"

#include <memory>
#include <string>

#include "EngineTest.h"
#include "engine/null/NullRenderer.h"
#include "engine/platform/LocalFiles.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/PngHeader.h"

using namespace engine;

namespace {

class TextureCacheTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Platform::instance().setFiles(std::make_unique<LocalFiles>(BOPWICK_TEST_DATA));
    }
    void TearDown() override {
        // Must come first: a test's renderer is a local of the test body and is already gone, so
        // the Director has to let go of its pointer before the engine is torn down.
        Director::instance().setRenderer(nullptr);
        EngineTest::TearDown();
        Platform::instance().reset();
    }
    TextureCache& cache() { return TextureCache::instance(); }
};

TEST_F(TextureCacheTest, WithoutRendererSizesComeFromThePngHeader) {
    Texture* tile = cache().addImage("sprites/tile.png");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->pixelsWide(), 16);
    EXPECT_EQ(tile->pixelsHigh(), 8);
    EXPECT_FALSE(tile->isBlankWhite());

    // One texture per file, whichever way it is named.
    EXPECT_EQ(cache().addImage("sprites/tile.png"), tile);
    // A relative name and the full path lead to the same file and so to the same entry, which is
    // why the size stays at 1.
    EXPECT_EQ(cache().addImage(std::string(BOPWICK_TEST_DATA) + "/sprites/tile.png"), tile);
    EXPECT_EQ(cache().getTextureForKey("sprites/tile.png"), tile);
    EXPECT_EQ(cache().size(), 1u);
}

TEST_F(TextureCacheTest, MissingOrNonPictureFilesGiveNull) {
    for (const char* path :
         {"sprites/no_such.png", "sprites/not_a_picture.png", "sprites/sheet.plist", ""}) {
        EXPECT_EQ(cache().addImage(path), nullptr) << path;
        EXPECT_EQ(cache().getTextureForKey(path), nullptr) << path;
    }
    // A failed picture does not count as an entry.
    EXPECT_EQ(cache().size(), 0u);
}

TEST_F(TextureCacheTest, LookupDoesNotLoad) {
    EXPECT_EQ(cache().getTextureForKey("sprites/tile.png"), nullptr);
    EXPECT_EQ(cache().size(), 0u);
}

TEST_F(TextureCacheTest, WithRendererPicturesLoadThroughItOnce) {
    NullRenderer renderer;
    Director::instance().setRenderer(&renderer);

    Texture* sheet = cache().addImage("sprites/sheet.png");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(cache().addImage("sprites/sheet.png"), sheet);
    EXPECT_EQ(renderer.texturesLoaded(), 1u);
    EXPECT_EQ(sheet->pixelsWide(), 64);
    EXPECT_EQ(sheet->pixelsHigh(), 32);
    EXPECT_EQ(sheet->path(), std::string(BOPWICK_TEST_DATA) + "/sprites/sheet.png");
    EXPECT_EQ(cache().addImage("sprites/not_a_picture.png"), nullptr);
}

TEST_F(TextureCacheTest, AFailedLoadIsNotTriedAgainUntilTheCacheIsCleared) {
    NullRenderer renderer;
    Director::instance().setRenderer(&renderer);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cache().addImage("sprites/not_a_picture.png"), nullptr);
        EXPECT_EQ(cache().addImage("sprites/no_such.png"), nullptr);
    }
    // Six calls for two names make two attempts, as the later rounds are answered from the
    // remembered failures.
    EXPECT_EQ(renderer.loadAttempts(), 2u);
    // Forgets the failures too, so the next call makes a third attempt.
    cache().removeAll();
    EXPECT_EQ(cache().addImage("sprites/no_such.png"), nullptr);
    EXPECT_EQ(renderer.loadAttempts(), 3u);
}

TEST_F(TextureCacheTest, BlankWhiteIsOneMarkedPixelWithOrWithoutRenderer) {
    Texture* plain = cache().blankWhite();
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->isBlankWhite());
    EXPECT_EQ(plain->pixelsWide(), 1);
    EXPECT_EQ(plain->pixelsHigh(), 1);
    EXPECT_EQ(cache().blankWhite(), plain);

    NullRenderer renderer;
    Director::instance().setRenderer(&renderer);
    // Drops the blank texture made without a renderer, so that the next request has to make a new
    // one.
    cache().removeAll();
    Texture* fromRenderer = cache().blankWhite();
    ASSERT_NE(fromRenderer, nullptr);
    EXPECT_TRUE(fromRenderer->isBlankWhite());
}

// Builds the start of a PNG file: an 8-byte signature, the chunk length, the chunk type, then
// width at byte 16 and height at byte 20.
std::string pngHeader(uint32_t width, uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    auto put32 = [&bytes](uint32_t v) {
        // Highest byte first, as PNG stores its numbers: 70000 becomes 00 01 11 70.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(char((v >> shift) & 0xff));
        }
    };
    put32(13);
    bytes += "IHDR";
    put32(width);
    put32(height);
    // The length is given because the text contains zero bytes, at the first of which a plain C
    // string would end.
    bytes += std::string("\x08\x06\x00\x00\x00", 5);
    return bytes;
}

TEST(PngHeaderTest, ReadsSizeAndRejectsWhatIsNotAPicture) {
    auto size = readPngSize(pngHeader(300, 70000));
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 300);
    EXPECT_EQ(size->height, 70000);

    std::string badSignature = pngHeader(4, 4);
    badSignature[1] = 'Q';
    std::string notIhdr = pngHeader(4, 4);
    // Byte 12 is the first letter of the chunk type, after 8 bytes of signature and 4 of length.
    notIhdr[12] = 'X';
    const std::string bad[] = {
        "",
        pngHeader(4, 4).substr(0, 23),  // cut inside the height
        badSignature,
        notIhdr,
        pngHeader(0, 4),
        pngHeader(4, 0),
        pngHeader(0x80000000u, 4),  // past what an int holds
    };
    for (const auto& bytes : bad) {
        EXPECT_FALSE(readPngSize(bytes).has_value());
    }
}

}  // namespace
