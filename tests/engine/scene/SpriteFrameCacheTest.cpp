/*
 * Checks that a sprite sheet's property list becomes named frames in a cache, and that bad input
 * adds nothing. Loading a list reads its entries, loads the picture it names through the texture
 * cache and answers how many frames were added; later lookups go by frame name. Both caches are
 * singletons shared by the tests, so the checks for a size of zero need them to be empty when a
 * test starts. File access comes from the platform, which must be set up before a list is loaded.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "EngineTest.h"
#include "engine/null/RecordingLog.h"
#include "engine/platform/LocalFiles.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

namespace {

class SpriteFrameCacheTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Platform::instance().setFiles(std::make_unique<LocalFiles>(BOPWICK_TEST_DATA));
    }
    // The platform is reset last, after the engine's own teardown, which is the reverse of the
    // order in SetUp.
    void TearDown() override {
        EngineTest::TearDown();
        Platform::instance().reset();
    }
    SpriteFrameCache& cache() { return SpriteFrameCache::instance(); }
};

struct GoodFrame {
    const char* name;
    Rect rect;
    Vec2 offset;
    Size originalSize;
};

TEST_F(SpriteFrameCacheTest, ReadsGoodEntriesAndSkipsMalformedOnes) {
    // What the cache should hold after parsing. Bare.png shows the defaults: with no offset or
    // source size in the list, the offset is zero and the original size is that of the rect, 8×8.
    const GoodFrame good[] = {
        {"Coin.png", Rect(0, 0, 16, 16), Vec2(0, 0), Size(16, 16)},
        // keys in another order, trimmed
        {"Trimmed.png", Rect(16, 0, 10, 12), Vec2(1, -2), Size(16, 16)},
        // offset and source size left out: untrimmed
        {"Bare.png", Rect(32, 16, 8, 8), Vec2(0, 0), Size(8, 8)},
        // spaces and a decimal
        {"Spaced.png", Rect(40, 0, 23.5f, 16), Vec2(0, 0), Size(23.5f, 16)},
    };
    // One bad entry must cost that entry alone. The good ones in the same list still load, and the
    // bad names look up as null.
    const char* malformed[] = {"Rotated.png",       "ShortFrame.png",    "TrailingJunk.png",
                               "PastSheetEdge.png", "NegativeSize.png",  "NoFrame.png",
                               "BadOffset.png",     "BadSourceSize.png", "FrameNotString.png",
                               "EntryNotDict.png"};

    // The answer counts the frames added, not the entries read, so the malformed ones are left
    // out.
    EXPECT_EQ(cache().addSpriteFramesWithFile("sprites/sheet.plist"), std::size(good));

    // The list names its picture as sheet.png, which is taken relative to the list's folder, hence
    // the key with "sprites/" in front.
    Texture* sheet = TextureCache::instance().getTextureForKey("sprites/sheet.png");
    ASSERT_NE(sheet, nullptr);
    // The good rects lie within these 64×32 pixels. Spaced.png comes closest to the right edge,
    // ending at 40 + 23.5 = 63.5.
    EXPECT_EQ(sheet->pixelsWide(), 64);
    EXPECT_EQ(sheet->pixelsHigh(), 32);
    for (const auto& expected : good) {
        SCOPED_TRACE(expected.name);
        SpriteFrame* frame = cache().getSpriteFrameByName(expected.name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getTexture(), sheet);
        EXPECT_EQ(frame->getRect(), expected.rect);
        EXPECT_EQ(frame->getOffset(), expected.offset);
        EXPECT_EQ(frame->getOriginalSize(), expected.originalSize);
    }
    for (const char* name : malformed) {
        EXPECT_EQ(cache().getSpriteFrameByName(name), nullptr) << name;
    }
    EXPECT_EQ(cache().getSpriteFrameByName("NotInTheSheet.png"), nullptr);
    EXPECT_EQ(cache().getSpriteFrameByName(""), nullptr);
}

TEST_F(SpriteFrameCacheTest, UnreadableFilesAddNothing) {
    const char* files[] = {
        "sprites/no_such.plist",
        "sprites/truncated.plist",      // not well-formed XML
        "sprites/missing_sheet.plist",  // its picture does not exist
        "sprites/sheet.png",            // not XML at all
        "",
    };
    for (const char* file : files) {
        EXPECT_EQ(cache().addSpriteFramesWithFile(file), 0u) << file;
    }
    // Checked after the whole loop, so frames left behind by a list that failed halfway would show
    // up here.
    EXPECT_EQ(cache().size(), 0u);
    EXPECT_EQ(cache().getSpriteFrameByName("Coin.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, ASheetPictureOutsideTheListsFolderIsRefused) {
    // Copies of the good list, each naming the same real picture in another way.
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / ("SheetPaths-" + std::to_string(::getpid()));
    // Makes the outer folder as well, which has to exist before the picture is copied into it.
    std::filesystem::create_directories(folder / "lists");
    std::filesystem::copy_file(std::string(BOPWICK_TEST_DATA) + "/sprites/sheet.png",
                               folder / "sheet.png",
                               std::filesystem::copy_options::overwrite_existing);
    std::ifstream in(std::string(BOPWICK_TEST_DATA) + "/sprites/sheet.plist");
    const std::string good((std::istreambuf_iterator<char>(in)), {});
    auto listNaming = [&](const std::string& picture, const std::string& name) {
        std::string text = good;
        // 26 is the length of the text being replaced: 8 for the opening tag, 9 for the name and 9
        // for the closing tag. The good list must contain exactly that text, since replace()
        // throws when find() has no match.
        text.replace(text.find("<string>sheet.png</string>"), 26,
                     "<string>" + picture + "</string>");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the cache opens the list.
        std::ofstream(folder / name) << text;
        return (folder / name).string();
    };
    // The file root is the outer folder, which holds the picture. The refusals below are therefore
    // about the list's own folder, not about a picture out of reach.
    Platform::instance().setFiles(std::make_unique<LocalFiles>(folder.string()));
    auto recording = std::make_unique<RecordingLog>();
    // Taken before the move hands the log to the platform. The pointer stays good while that log
    // is installed.
    RecordingLog* log = recording.get();
    Platform::instance().setLog(std::move(recording));

    EXPECT_EQ(cache().addSpriteFramesWithFile(listNaming("../sheet.png", "lists/up.plist")), 0u);
    EXPECT_EQ(cache().addSpriteFramesWithFile(
                  listNaming((folder / "sheet.png").string(), "lists/absolute.plist")),
              0u);
    // One warning for each refused list.
    EXPECT_EQ(log->warnings().size(), 2u) << testing::PrintToString(log->lines());
    EXPECT_EQ(cache().size(), 0u);
    // The same picture named from its own folder is fine.
    EXPECT_GT(cache().addSpriteFramesWithFile(listNaming("sheet.png", "beside.plist")), 0u);
    std::filesystem::remove_all(folder);
}

TEST_F(SpriteFrameCacheTest, FramesHoldTheirSheetAndResetEmptiesBothCaches) {
    cache().addSpriteFramesWithFile("sprites/sheet.plist");
    // The RefPtr adds a reference of its own, so the frame outlives the cache entry that reset()
    // drops.
    RefPtr<SpriteFrame> kept = cache().getSpriteFrameByName("Coin.png");
    ASSERT_TRUE(kept);

    Director::instance().reset();

    EXPECT_EQ(cache().getSpriteFrameByName("Coin.png"), nullptr);
    EXPECT_EQ(TextureCache::instance().getTextureForKey("sprites/sheet.png"), nullptr);
    // A frame still held keeps its sheet alive.
    ASSERT_NE(kept->getTexture(), nullptr);
    EXPECT_EQ(kept->getTexture()->pixelsWide(), 64);
}

TEST_F(SpriteFrameCacheTest, FramesCompareByTextureRectOffsetAndOriginalSize) {
    RefPtr<Texture> a = Texture::createPlain("a", 32, 32);
    RefPtr<Texture> b = Texture::createPlain("b", 32, 32);
    RefPtr<SpriteFrame> base = SpriteFrame::create(a, Rect(0, 0, 8, 8), Vec2(1, 1), Size(10, 10));
    RefPtr<SpriteFrame> twin = SpriteFrame::create(a, Rect(0, 0, 8, 8), Vec2(1, 1), Size(10, 10));
    // Each of these differs from the base in one respect: the texture, then the rect's x, the
    // offset's x and the original height. A comparison that left one out would call that pair
    // equal.
    RefPtr<SpriteFrame> others[] = {
        SpriteFrame::create(b, Rect(0, 0, 8, 8), Vec2(1, 1), Size(10, 10)),
        SpriteFrame::create(a, Rect(8, 0, 8, 8), Vec2(1, 1), Size(10, 10)),
        SpriteFrame::create(a, Rect(0, 0, 8, 8), Vec2(0, 1), Size(10, 10)),
        SpriteFrame::create(a, Rect(0, 0, 8, 8), Vec2(1, 1), Size(10, 12)),
    };
    // The twin is a separate object, so this compares values and not pointers.
    EXPECT_TRUE(base->isSameFrame(twin));
    for (const auto& other : others) {
        EXPECT_FALSE(base->isSameFrame(other));
    }
    EXPECT_FALSE(base->isSameFrame(nullptr));
    EXPECT_EQ(SpriteFrame::create(nullptr, Rect(0, 0, 8, 8)), nullptr);
}

}  // namespace
