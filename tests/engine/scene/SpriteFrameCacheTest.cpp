/*
 * Checks how a sprite sheet list turns into named frames, and when a list is turned down. A load
 * goes through addSpriteFramesWithFile, which returns how many frames it added; lookups by name
 * then give a frame or null. One malformed entry costs only itself, while an unreadable list, a
 * picture outside the list's folder or out-of-range numbers cost the whole sheet. The caches and
 * the Platform are shared singletons, so a file service must be installed before a load; two tests
 * swap in a temporary folder holding lists they write themselves.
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
    // The base set-up runs first and the file service is replaced after it, so relative names such
    // as "sprites/sheet.plist" are looked up in the test data folder.
    void SetUp() override {
        EngineTest::SetUp();
        Platform::instance().setFiles(std::make_unique<LocalFiles>(BOPWICK_TEST_DATA));
    }
    // The base teardown runs while the services this test installed are still in place; only then
    // is the Platform reset, so that a replaced file service or log does not carry over into the
    // next test.
    void TearDown() override {
        EngineTest::TearDown();
        Platform::instance().reset();
    }
    SpriteFrameCache& cache() { return SpriteFrameCache::instance(); }
};

// What one well-formed entry must come out as. For an untrimmed frame the offset is zero and
// originalSize equals the size of rect.
struct GoodFrame {
    const char* name;
    Rect rect;
    Vec2 offset;
    Size originalSize;
};

TEST_F(SpriteFrameCacheTest, ReadsGoodEntriesAndSkipsMalformedOnes) {
    // The rects lie inside the 64 x 32 sheet checked below: "Spaced.png", for one, starts at 40
    // and is 23.5 wide, so it ends at 63.5. The fraction has to survive parsing, both in the rect
    // and in the original size taken from it.
    const GoodFrame good[] = {
        {"Coin.png", Rect(0, 0, 16, 16), Vec2(0, 0), Size(16, 16)},
        // keys in another order, trimmed
        {"Trimmed.png", Rect(16, 0, 10, 12), Vec2(1, -2), Size(16, 16)},
        // offset and source size left out: untrimmed
        {"Bare.png", Rect(32, 16, 8, 8), Vec2(0, 0), Size(8, 8)},
        // spaces and a decimal
        {"Spaced.png", Rect(40, 0, 23.5f, 16), Vec2(0, 0), Size(23.5f, 16)},
    };
    const char* malformed[] = {"Rotated.png",        "ShortFrame.png",  "TrailingJunk.png",
                               "NoFrame.png",        "BadOffset.png",   "BadSourceSize.png",
                               "FrameNotString.png", "EntryNotDict.png"};

    // The return value counts added frames, not entries read: four here, although the malformed
    // names are looked up in the same list.
    EXPECT_EQ(cache().addSpriteFramesWithFile("sprites/sheet.plist"), std::size(good));

    // The texture is keyed by its path from the file root, so the bare "sheet.png" named inside
    // the list has been joined to the list's own folder, "sprites/".
    Texture* sheet = TextureCache::instance().getTextureForKey("sprites/sheet.png");
    // An ASSERT, because the checks that follow dereference the pointer.
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->pixelsWide(), 64);
    EXPECT_EQ(sheet->pixelsHigh(), 32);
    for (const auto& expected : good) {
        SCOPED_TRACE(expected.name);
        SpriteFrame* frame = cache().getSpriteFrameByName(expected.name);
        ASSERT_NE(frame, nullptr);
        // Pointer equality: the frames share the one cached texture instead of each loading a
        // copy.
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
    // The failures differ in kind, yet each returns 0. The cache size is checked after the loop,
    // so a frame left behind by any of the five attempts would show up there.
    for (const char* file : files) {
        EXPECT_EQ(cache().addSpriteFramesWithFile(file), 0u) << file;
    }
    EXPECT_EQ(cache().size(), 0u);
    EXPECT_EQ(cache().getSpriteFrameByName("Coin.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, ASheetPictureOutsideTheListsFolderIsRefused) {
    // Copies of the good list, each naming the same real picture in another way.
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / ("SheetPaths-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "lists");
    // The picture is a real, loadable one placed one level above "lists", so a refusal can come
    // only from how the list names it and not from a missing file.
    std::filesystem::copy_file(std::string(BOPWICK_TEST_DATA) + "/sprites/sheet.png",
                               folder / "sheet.png",
                               std::filesystem::copy_options::overwrite_existing);
    std::ifstream in(std::string(BOPWICK_TEST_DATA) + "/sprites/sheet.plist");
    const std::string good((std::istreambuf_iterator<char>(in)), {});
    // Writes a copy of the good list whose picture entry is replaced and returns its absolute
    // path. The 26 is the length of the searched text: 8 for the opening tag, 9 for the file name,
    // 9 for the closing tag. If the text were not found, replace would throw instead of writing an
    // unchanged list. The temporary stream closes at the end of its statement, so the file is
    // complete before it is loaded.
    auto listNaming = [&](const std::string& picture, const std::string& name) {
        std::string text = good;
        text.replace(text.find("<string>sheet.png</string>"), 26,
                     "<string>" + picture + "</string>");
        std::ofstream(folder / name) << text;
        return (folder / name).string();
    };
    Platform::instance().setFiles(std::make_unique<LocalFiles>(folder.string()));
    auto recording = std::make_unique<RecordingLog>();
    // The raw pointer is taken before ownership moves to the Platform; it stays usable only while
    // this log is the installed one.
    RecordingLog* log = recording.get();
    Platform::instance().setLog(std::move(recording));

    // From "lists/", the "../" climbs to a file that does exist inside the file service's root.
    // Being within the root is therefore not enough; the list's folder is the limit.
    EXPECT_EQ(cache().addSpriteFramesWithFile(listNaming("../sheet.png", "lists/up.plist")), 0u);
    EXPECT_EQ(cache().addSpriteFramesWithFile(
                  listNaming((folder / "sheet.png").string(), "lists/absolute.plist")),
              0u);
    // One warning for each of the two refused lists. No problem string is passed in these calls,
    // so the reason goes to the log.
    EXPECT_EQ(log->warnings().size(), 2u) << testing::PrintToString(log->lines());
    EXPECT_EQ(cache().size(), 0u);
    // The same picture named from its own folder is fine.
    EXPECT_GT(cache().addSpriteFramesWithFile(listNaming("sheet.png", "beside.plist")), 0u);
    std::filesystem::remove_all(folder);
}

TEST_F(SpriteFrameCacheTest, FramesHoldTheirSheetAndResetEmptiesBothCaches) {
    cache().addSpriteFramesWithFile("sprites/sheet.plist");
    // The RefPtr takes its own reference; a plain pointer could dangle once the reset below drops
    // the cache's hold on the frame.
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
    // Each entry differs from base in exactly one property, in the order texture, rect, offset,
    // original size. A comparison that forgot one of them would fail on that entry alone.
    RefPtr<SpriteFrame> others[] = {
        SpriteFrame::create(b, Rect(0, 0, 8, 8), Vec2(1, 1), Size(10, 10)),
        SpriteFrame::create(a, Rect(8, 0, 8, 8), Vec2(1, 1), Size(10, 10)),
        SpriteFrame::create(a, Rect(0, 0, 8, 8), Vec2(0, 1), Size(10, 10)),
        SpriteFrame::create(a, Rect(0, 0, 8, 8), Vec2(1, 1), Size(10, 12)),
    };
    EXPECT_TRUE(base->isSameFrame(twin));
    for (const auto& other : others) {
        EXPECT_FALSE(base->isSameFrame(other));
    }
    // Comparing with null is allowed and answers false; creating a frame without a texture gives
    // null.
    EXPECT_FALSE(base->isSameFrame(nullptr));
    EXPECT_EQ(SpriteFrame::create(nullptr, Rect(0, 0, 8, 8)), nullptr);
}

}  // namespace

// A number a sheet cannot be drawn with refuses the whole sheet, with one reason naming the
// frame; a picture larger than its frames use is refused before it is decoded. Each case is a
// one-frame list over a small picture of the stated size (only its header is read first).
TEST_F(SpriteFrameCacheTest, NumbersBeyondThePictureOrTheBoundsRefuseTheSheet) {
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / ("SheetBounds-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Platform::instance().setFiles(std::make_unique<LocalFiles>(folder.string()));
    auto recording = std::make_unique<RecordingLog>();
    RecordingLog* log = recording.get();
    Platform::instance().setLog(std::move(recording));
    // A PNG signature and header stating `width` × `height`: all the null renderer reads.
    auto writePicture = [&](const std::string& name, uint32_t width, uint32_t height) {
        std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        for (uint32_t v : {width, height}) {
            // PNG stores numbers with the high byte first, so the shifts run 24, 16, 8, 0: a width
            // of 8192 becomes the bytes 0, 0, 32, 0.
            for (int shift = 24; shift >= 0; shift -= 8) {
                bytes += char((v >> shift) & 0xff);
            }
        }
        // Five header fields and four bytes in the checksum's place. With the two sizes, the
        // fields make up the 13 bytes announced above. No pixel data follows, which is why a
        // 100000 x 100000 picture costs nothing to write.
        bytes += std::string("\x08\x06\0\0\0\0\0\0\0", 9);
        std::ofstream(folder / name, std::ios::binary) << bytes;
    };
    // A case pairs one frame's keys with a picture size. The expected problem is matched as a
    // substring, so it may leave out the start or end of the message.
    struct Case {
        const char* entry;  // the keys of one frame
        uint32_t width, height;
        const char* problem;  // empty: the frame is added
    } const cases[] = {
        {"<key>frame</key><string>{{0,0},{16,16}}</string>"
         "<key>offset</key><string>{-8192,8192}</string>"
         "<key>sourceSize</key><string>{8192,0}</string>",
         16, 16, ""},
        {"<key>frame</key><string>{{60,0},{16,16}}</string>", 64, 32,
         "\"F.png\" has a frame {60, 0} {16, 16} is not inside the 64 x 32 picture"},
        {"<key>frame</key><string>{{8,8},{-4,4}}</string>", 16, 16,
         "\"F.png\" has a frame {8, 8} {-4, 4} is not inside"},
        {"<key>frame</key><string>{{0,0},{4,4}}</string>"
         "<key>sourceSize</key><string>{3e38,3e38}</string>",
         8, 8, "\"F.png\" has a sourceSize {3e+38, 3e+38} is not 0 to 8192 each way"},
        {"<key>frame</key><string>{{0,0},{4,4}}</string>"
         "<key>sourceSize</key><string>{-1,4}</string>",
         8, 8, "sourceSize {-1, 4} is not 0 to 8192"},
        {"<key>frame</key><string>{{0,0},{4,4}}</string>"
         "<key>offset</key><string>{0,-8193}</string>",
         8, 8, "\"F.png\" has a offset {0, -8193} is more than 8192 either way"},
        // Frames reaching 30 × 14 pixels come in at most 32 × 16.
        {"<key>frame</key><string>{{0,0},{30,14}}</string>", 32, 16, ""},
        {"<key>frame</key><string>{{0,0},{30,14}}</string>", 8192, 8192,
         "is 8192 x 8192 pixels, more than its frames use (32 x 16)"},
        {"<key>frame</key><string>{{0,0},{30,14}}</string>", 100000, 100000,
         "is 100000 x 100000 pixels, more than 8192 each way"},
        {"<key>frame</key><string>{{0,0},{30,14}}</string>", 32, 17,
         "is 32 x 17 pixels, more than its frames use (32 x 16)"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        cache().removeAll();
        // A new picture name for each case, so a texture cached under an earlier name cannot stand
        // in for the one just written. The list itself is overwritten under the same name.
        const std::string picture = "sheet" + std::to_string(++n) + ".png";
        writePicture(picture, c.width, c.height);
        std::ofstream(folder / "sheet.plist")
            << "<plist><dict><key>frames</key><dict><key>F.png</key><dict>" << c.entry
            << "</dict></dict><key>metadata</key><dict><key>textureFileName</key><string>"
            << picture << "</string></dict></dict></plist>";
        std::string problem;
        const size_t added = cache().addSpriteFramesWithFile("sheet.plist", &problem);
        if (*c.problem == '\0') {
            EXPECT_EQ(added, 1u) << problem;
        } else {
            EXPECT_EQ(added, 0u);
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
            // A single line means a single reason, even where a case breaks more than one limit.
            EXPECT_EQ(problem.find('\n'), std::string::npos);
            EXPECT_EQ(cache().getSpriteFrameByName("F.png"), nullptr);
        }
    }
    // The caller reports the reason: nothing else is said.
    EXPECT_TRUE(log->warnings().empty()) << testing::PrintToString(log->lines());
    std::filesystem::remove_all(folder);
}
