#include "desktop/ZUWindowPlacement.h"

#include <gtest/gtest.h>

namespace {

TEST(ZUWindowPlacementTest, ASavedWindowIsFittedToTheDisplaysOfThisRun) {
    const std::vector<SDL_Rect> displays{{0, 0, 1920, 1050}, {1920, 0, 1280, 1024}};
    const struct {
        const char* name;
        ZUWindowGeometry saved;
        ZUWindowGeometry fitted;
    } cases[] = {
        {"as it was", {1280, 720, 100, 50}, {1280, 720, 100, 50}},
        {"no place: centred",
         {1280, 720, std::nullopt, std::nullopt},
         {1280, 720, std::nullopt, std::nullopt}},
        {"larger than the screen keeps its shape", {3840, 2160, 0, 0}, {1866, 1050, 0, 0}},
        {"hanging off the edge moves in", {1280, 720, 1000, 600}, {1280, 720, 640, 330}},
        {"on the second display", {1000, 800, 2000, 100}, {1000, 800, 2000, 100}},
        {"on a display since unplugged",
         {1000, 800, 4000, 100},
         {1000, 800, std::nullopt, std::nullopt}},
        {"too tall for the second", {1280, 2048, 2000, 0}, {640, 1024, 2000, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZUWindowPlacement::fit(c.saved, displays), c.fitted) << c.name;
    }
    const ZUWindowGeometry any{800, 600, 5, 5};
    EXPECT_EQ(ZUWindowPlacement::fit(any, {}), any) << "no display known: left as saved";
}

}  // namespace
