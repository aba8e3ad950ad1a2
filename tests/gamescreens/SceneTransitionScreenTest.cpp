// A room change drawn headless through the SDL renderer and photographed halfway through the
// slide. The two rooms of tests/data/transition/two_rooms.xml differ in everything the picture
// can show: background colour (0.2, 0.4, 0.6 against 0.6, 0.2, 0.4), floor tint (orange
// against dark blue) and where a lone block hangs (column 24 against column 6). At 512 × 384
// the room layers have scale 1, so a room pixel is a screen pixel.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/sdl/SdlImage.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZUHeadlessScreen.h"
#include "level/BWLevel.h"
#include "scenes/ZUGameScene.h"
#include "scenes/ZUSceneTransition.h"
#include "state/ZUGlobalData.h"

using engine::SdlImage;
using Pixel = engine::SdlImage::Pixel;

namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 384;

const Pixel kFirstSky{51, 102, 153, 255};
const Pixel kFirstFloor{255, 170, 85, 255};  // tint 0
const Pixel kSecondSky{153, 51, 102, 255};
const Pixel kSecondFloor{0, 25, 180, 255};  // tint 9

testing::AssertionResult near(const Pixel& actual, const Pixel& expected) {
    return ZUHeadlessScreen::near(actual, expected);
}

class SceneTransitionScreenTest : public ZUGameTest {
protected:
    void SetUp() override {
        ZUGameTest::SetUp();
        useFiles(BOPWICK_TEST_DATA "/rooms");
        ASSERT_TRUE(_screen.open(kWidth, kHeight));
        ASSERT_EQ(loadSheet(), 5u);
        _level = BWLevel::levelWithFilename(BOPWICK_TEST_DATA "/transition/two_rooms.xml");
        ASSERT_EQ(_level->_rooms.size(), 2u);
        ZUGlobalData::getInstance()->setCurrentLevel(_level);
    }

    void TearDown() override {
        _screen.close();
        ZUGameTest::TearDown();
        _level = nullptr;
    }

    ZUHeadlessScreen _screen;
    engine::RefPtr<BWLevel> _level;
};

TEST_F(SceneTransitionScreenTest, HalfwayThroughASlideBothRoomsShowWithTheirOwnColours) {
    // A point of one room, in its own pixels from the top-left, and what it shows.
    struct Check {
        const char* what;
        bool incoming;
        int x, y;
        Pixel colour;
    };
    struct Case {
        const char* name;
        int direction;
        std::vector<Check> checks;
    };
    const std::vector<Case> cases = {
        {"right",
         kZUTransitionDirectionRight,
         {{"first room's sky", false, 300, 40, kFirstSky},
          {"first room's floor", false, 300, 360, kFirstFloor},
          {"first room's block", false, 400, 80, kFirstFloor},
          {"first room's sky beside the seam", false, 505, 40, kFirstSky},
          {"second room's sky", true, 200, 40, kSecondSky},
          {"second room's sky beside the seam", true, 4, 40, kSecondSky},
          {"second room's floor", true, 200, 360, kSecondFloor},
          {"second room's block", true, 112, 80, kSecondFloor}}},
        {"down",
         kZUTransitionDirectionDown,
         {{"first room's sky", false, 100, 250, kFirstSky},
          {"first room's floor", false, 100, 360, kFirstFloor},
          {"second room's sky", true, 200, 40, kSecondSky},
          {"second room's block", true, 112, 80, kSecondFloor}}},
    };

    engine::Director& director = engine::Director::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<ZUGameScene> first = ZUGameScene::createWithRoomAbstract(_level->_rooms[0]);
        engine::RefPtr<ZUGameScene> second = ZUGameScene::createWithRoomAbstract(_level->_rooms[1]);
        ASSERT_TRUE(first && second);
        ASSERT_EQ(first->roomLayer()->getScale(), 1.0f);
        director.runWithScene(first);
        director.runFrames(1);
        engine::RefPtr<ZUSceneTransition> transition =
            ZUSceneTransition::create(c.direction, 0.9375f, second);
        ASSERT_TRUE(transition);
        director.replaceScene(transition);
        // The frame it enters on, then 28 of the slide's 56.25 frames: just short of halfway.
        director.runFrames(29);
        ASSERT_EQ(director.getRunningScene(), transition.get());

        std::optional<SdlImage> frame = _screen.renderer()->readLastFrame();
        ASSERT_TRUE(frame.has_value());
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("bopwick_slide_" + std::string(c.name) + ".png"))
                                     .string();
        EXPECT_TRUE(frame->savePng(path));
        std::cout << "slide screenshot: " << path << "\n";

        // Where each room's top-left corner is on the screen (x right, y down), and the seam.
        const engine::Vec2 slide = transition->_slideNode->getPosition();
        const engine::Vec2 inOffset =
            transition->_inSceneTexture->getPosition() - engine::Vec2(kWidth / 2, kHeight / 2);
        const float outLeft = slide.x, outTop = -slide.y;
        const float inLeft = slide.x + inOffset.x, inTop = -(slide.y + inOffset.y);
        for (const Check& check : c.checks) {
            const float x = check.x + (check.incoming ? inLeft : outLeft);
            const float y = check.y + (check.incoming ? inTop : outTop);
            ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight)
                << check.what << " is off screen at " << x << ", " << y;
            // Clear of the seam, where half a point of overlap is either room's.
            const float seam = c.direction == kZUTransitionDirectionRight ? inLeft : inTop;
            const float along = c.direction == kZUTransitionDirectionRight ? x : y;
            ASSERT_GT(std::abs(along - seam), 3.0f) << check.what << " lies on the seam";
            EXPECT_TRUE(near(frame->pixel(int(x), int(y)), check.colour))
                << check.what << " at " << int(x) << ", " << int(y);
        }

        director.runFrames(29);
        EXPECT_EQ(director.getRunningScene(), second.get());
    }
}

}  // namespace
