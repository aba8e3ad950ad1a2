// A room from a small level file drawn headless through the SDL renderer, checked pixel by
// pixel against colours worked out by hand from the flat fixture sheet in tests/data/rooms
// (white ground and corner pictures, so a tint shows as itself; green grass; a blue 16 px
// picture). At 512 × 384 the room layer has scale 1: cell (c, r) is the 16 × 16 pixels from
// column 16c and row 16r of the picture, rows counted from the top.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SdlImage.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZUHeadlessScreen.h"
#include "level/BWLevel.h"
#include "scenes/ZUGameScene.h"
#include "state/ZUGlobalData.h"

using engine::SdlImage;

namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 384;

class RoomScreenshotTest : public ZUGameTest {
protected:
    void SetUp() override {
        ZUGameTest::SetUp();
        useFiles(BOPWICK_TEST_DATA "/rooms");
        ASSERT_TRUE(_screen.open(kWidth, kHeight));
        ASSERT_EQ(loadSheet(), 5u);
    }

    void TearDown() override {
        _screen.close();
        ZUGameTest::TearDown();
    }

    // The centre pixel of a quarter of cell (c, r): qx, qy 0 for the left / top half.
    static SdlImage::Pixel cell(const SdlImage& image, int c, int r, int qx = 0, int qy = 0) {
        return image.pixel(16 * c + 4 + 8 * qx, 16 * r + 4 + 8 * qy);
    }

    ZUHeadlessScreen _screen;
};

testing::AssertionResult near(const SdlImage::Pixel& actual, const SdlImage::Pixel& expected) {
    return ZUHeadlessScreen::near(actual, expected);
}

TEST_F(RoomScreenshotTest, ARoomFromALevelFileDrawsEveryObjectInItsCellsAndColours) {
    engine::RefPtr<BWLevel> level = BWLevel::levelWithFilename("levels/screenshot_room.xml");
    ASSERT_EQ(level->_rooms.size(), 1u);
    ZUGlobalData::getInstance()->setCurrentLevel(level);
    engine::RefPtr<ZUGameScene> scene = ZUGameScene::createWithRoomAbstract(level->_rooms[0]);
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->_sizeInSubBlocks, engine::Size(32, 24));
    ASSERT_EQ(scene->roomLayer()->getScale(), 1.0f);
    engine::Director::instance().runWithScene(scene);
    engine::Director::instance().runFrames(1);
    std::optional<SdlImage> frame = _screen.renderer()->readLastFrame();
    ASSERT_TRUE(frame.has_value());
    const SdlImage& image = *frame;
    const std::string path =
        (std::filesystem::temp_directory_path() / "bopwick_room_screenshot.png").string();
    EXPECT_TRUE(image.savePng(path));
    std::cout << "room screenshot: " << path << "\n";

    using Pixel = SdlImage::Pixel;
    const Pixel clear{51, 102, 153, 255};  // the room's 0.2, 0.4, 0.6
    const Pixel orange{255, 170, 85, 255};
    const Pixel red{255, 20, 50, 255};
    const Pixel green{0, 255, 0, 255};
    struct Check {
        const char* what;
        int c, r, qx, qy;
        Pixel colour;
    };
    const std::vector<Check> checks = {
        {"sky", 0, 0, 0, 0, clear},
        {"tint 0", 0, 22, 0, 0, orange},
        {"tint 0, lower right", 1, 23, 1, 1, orange},
        {"tint 4", 2, 22, 1, 0, red},
        {"tint 9", 5, 23, 0, 1, {0, 25, 180, 255}},
        {"tint 16", 6, 22, 0, 0, {255, 255, 0, 255}},
        {"tint 2", 9, 23, 1, 1, {177, 255, 59, 255}},
        {"16 px picture fills 2 × 2 cells", 10, 22, 0, 0, {0, 0, 255, 255}},
        {"16 px picture, far corner", 11, 23, 1, 1, {0, 0, 255, 255}},
        {"invisible block", 12, 22, 0, 0, clear},
        {"invisible block", 13, 23, 1, 1, clear},
        {"after the invisible block", 14, 22, 0, 0, orange},
        {"above the floor", 4, 21, 0, 1, clear},
        // Orientation 0: open bottom-right.
        {"corner 0, top left", 2, 10, 0, 0, orange},
        {"corner 0, bottom left", 2, 11, 0, 0, orange},
        {"corner 0, open bottom right", 3, 11, 0, 0, clear},
        // Orientation 1, mirrored: open bottom-left.
        {"corner 1, top right", 7, 10, 0, 0, {177, 255, 59, 255}},
        {"corner 1, open bottom left", 6, 11, 0, 0, clear},
        {"corner 1, bottom right", 7, 11, 0, 0, {177, 255, 59, 255}},
        // Orientation 2, half a turn: open top-left.
        {"corner 2, open top left", 10, 10, 0, 0, clear},
        {"corner 2, top right", 11, 10, 0, 0, {199, 102, 51, 255}},
        {"corner 2, bottom left", 10, 11, 0, 0, {199, 102, 51, 255}},
        // Orientation 3: open top-right.
        {"corner 3, top left", 14, 10, 0, 0, {100, 50, 25, 255}},
        {"corner 3, open top right", 15, 10, 0, 0, clear},
        {"corner 3, bottom right", 15, 11, 0, 0, {100, 50, 25, 255}},
        // The red block over the grass's top row is hidden there, shown above it.
        {"block above the grass", 20, 17, 0, 0, red},
        {"grass in front of the block", 20, 18, 0, 0, green},
        {"grass in front of the block", 21, 18, 1, 1, green},
        {"grass below", 21, 20, 1, 1, green},
        {"beside the grass", 22, 19, 0, 0, clear},
    };
    for (const Check& check : checks) {
        EXPECT_TRUE(near(cell(image, check.c, check.r, check.qx, check.qy), check.colour))
            << check.what << " at cell (" << check.c << ", " << check.r << ")";
    }

    // What the picture shows is also what the grid holds; the block took the grass's open row.
    for (auto [c, r, isSolid] : std::vector<std::tuple<int, int, bool>>{{12, 22, true},
                                                                        {13, 23, true},
                                                                        {3, 11, false},
                                                                        {6, 11, false},
                                                                        {10, 10, false},
                                                                        {15, 10, false},
                                                                        {20, 18, true},
                                                                        {20, 19, true},
                                                                        {20, 17, true}}) {
        EXPECT_EQ(scene->getSubBlock(engine::Vec2(float(c), float(r)))->_isSolid, isSolid)
            << c << ", " << r;
    }
}

}  // namespace
